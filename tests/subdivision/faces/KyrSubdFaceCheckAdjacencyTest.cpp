// The fast proof that two planar faces joined along a straight line do not cross, the side of
// a set of points against a line, and the filter of the face pairs to check.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayVqCellP.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

using Corners = std::vector<std::pair<double, double>>;

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

class KyrSubdFaceCheckAdjacencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  // A face of the plane z = 0 with one loop through `corners`.
  KyrSubdFace* Flat(const Corners& corners) {
    return brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {corners})->GetSubdFace();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdFaceCheckAdjacencyTest, ComputeSideOfLine_PointsAgainstTheXAxis) {
  // The line is the x axis, in the plane z = 0 of normal +z.
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector d(1, 0, 0);
  const KyrMathVector n(0, 0, 1);
  const double t = 0.001;
  struct Case {
    const char* name;
    std::vector<KyrMathPoint> points;
    KyrSubdBoolean answer;
    int side;
  };
  const Case cases[] = {
      {"none", {}, kT, 0},
      {"all above", {{0, 1, 0}, {3, 0.5, 0}}, kT, -1},
      {"all below", {{0, -1, 0}, {-2, -0.5, 0}}, kT, 1},
      {"both sides", {{0, 1, 0}, {0, -1, 0}}, kF, 0},
      {"too close", {{0, 1, 0}, {5, 0.1, 0}}, kF, -1},
      {"just far enough", {{5, 0.1001, 0}}, kT, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdBoolean side = static_cast<KyrSubdBoolean>(7);
    EXPECT_EQ(KyrSubdFace::ComputeSideOfLine(c.points.data(), static_cast<int>(c.points.size()),
                                             origin, d, n, t, side),
              c.answer);
    EXPECT_EQ(static_cast<int>(side), c.side);
  }
}

TEST_F(KyrSubdFaceCheckAdjacencyTest, IsValidPlanarAdjacency_CoplanarSquaresOnBothSides) {
  KyrSubdFace* a = Flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrSubdFace* b = Flat({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(a, b, nullptr), kT);
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(b, a, nullptr), kT);
}

TEST_F(KyrSubdFaceCheckAdjacencyTest, IsValidPlanarAdjacency_FoldedOrCloseFacesAreNotProved) {
  struct Case {
    const char* name;
    Corners second;
  };
  const Case cases[] = {
      // On the same side of the common edge x = 1 as the square.
      {"folded", {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}},
      // Its apex lies within 100 tolerances of the common line.
      {"close apex", {{1, 0}, {1.05, 0.5}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrSubdFace* a =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
            ->GetSubdFace();
    KyrSubdFace* b = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {c.second})->GetSubdFace();
    EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(a, b, nullptr), kF);
  }
  SetFactory(&factory_);
}

TEST_F(KyrSubdFaceCheckAdjacencyTest, IsValidPlanarAdjacency_FacesAtAnAngleAreProved) {
  KyrSubdFace* a = Flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The square of the plane x = 1 above the common edge (1,0,0)-(1,1,0), u along y, v along z.
  KyrSubdFace* b =
      brep_.MakeFace({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}})
          ->GetSubdFace();
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(a, b, nullptr), kT);
  // Given the common edge as cells, the same.
  KyrSubdArrayVqCellP cells;
  cells.Add(brep_.Edge({1, 0, 0}, {1, 1, 0}));
  cells.Add(brep_.Vertex({1, 0, 0}));
  cells.Add(brep_.Vertex({1, 1, 0}));
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(a, b, &cells), kT);
  // An error inside the proof does not reach the caller: the pair is only not proved.
  cells.Add(nullptr);
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(a, b, &cells), kF);
}

// The common edge lies on the hole of the square [0, 3]^2: that face's side is not examined. The
// square filling the hole, on the same plane, leaves nothing to prove the pair by; a wall
// standing on the hole's edge (1, 1, 0)-(2, 1, 0), on the plane y = 1, decides by its own side.
TEST_F(KyrSubdFaceCheckAdjacencyTest, IsValidPlanarAdjacency_ACommonEdgeOnAHole) {
  KyrSubdFace* holed =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}})
          ->GetSubdFace();
  KyrSubdFace* plug = Flat({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(holed, plug, nullptr), kF);
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(plug, holed, nullptr), kF);
  KyrSubdFace* wall =
      brep_.MakeFace({1, 1, 0}, {1, 0, 0}, {0, 0, 1}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
          ->GetSubdFace();
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(holed, wall, nullptr), kT);
  EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(wall, holed, nullptr), kT);
}

TEST_F(KyrSubdFaceCheckAdjacencyTest, IsPairToCheck_ByRepairAndRegularisationModes) {
  KyrSubdFace* a = Flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrSubdFace* b = Flat({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  KyrSubdFace* apart = brep_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0},
                                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                           ->GetSubdFace();
  KyrSubdArrayVqCellP none;
  KyrSubdArrayVqCellP edge;
  edge.Add(brep_.Edge({1, 0, 0}, {1, 1, 0}));
  {
    KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);  // check mode: every pair
    EXPECT_EQ(KyrSubdFace::IsPairToCheck(a, &check, apart, &none), kT);
    check.SetRepairMode();
    check.SetRegularizatorMode(kT);  // regularisation: every pair
    EXPECT_EQ(KyrSubdFace::IsPairToCheck(a, &check, apart, &none), kT);
    check.SetRegularizatorMode(kF);  // repair only: a common edge, or one support
    EXPECT_EQ(KyrSubdFace::IsPairToCheck(a, &check, b, &edge), kT);
    EXPECT_EQ(KyrSubdFace::IsPairToCheck(a, &check, apart, &none), kF);
    EXPECT_EQ(KyrSubdFace::IsPairToCheck(a, &check, a, &none), kT);
    check.SetRegularizatorMode(static_cast<KyrSubdBoolean>(2));
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdFace::IsPairToCheck(a, &check, b, &none); }), 0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdFace::IsPairToCheck(a, &check, b, nullptr); }), 0x2000du);
  }
}

// The autocheck of the occurrence check asks the proof first: the coplanar squares are accepted
// as they stand, without the intersection of two faces on one plane being computed.
TEST_F(KyrSubdFaceCheckAdjacencyTest, OccurrenceAutocheck_AcceptsAProvedPairAtOnce) {
  KyrSubdFace* a = Flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrSubdFace* b = Flat({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  KyrSubdCheckParameters check(&factory_, kF, kF, nullptr);
  KyrSubdBoolean result = static_cast<KyrSubdBoolean>(0);
  const std::string owed = OwedMemberMetBy([&] {
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      result = a->CheckGeometricIntersectionNoBox(&check, b, nullptr, nullptr, nullptr, nullptr,
                                                  kF, nullptr, 1);
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(result, kT);
  EXPECT_EQ(a->GetIsoDimContentsCount() + b->GetIsoDimContentsCount(), 0);
}
