// An edge seen from one of its faces (point, tangent, normal at a normalised parameter), smooth
// skins of a face set, and faces that are rectangles of their parameter plane.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrEdgeCurve.h"
#include "KyrPlane.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "TopologicalBasic.h"

namespace {
constexpr std::int32_t kFailed = static_cast<std::int32_t>(0x80004005u);

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected, const char* what) {
  EXPECT_NEAR((actual - expected).Norm(), 0.0, 1e-12)
      << what << " (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

// Every edge of the closed unit cube seen from each of its two faces (the edge runs one way in
// one face's loop and the other way in the other's): t = 0 and 1 are its start and end, the
// tangent runs from start to end with the edge's length, and the face's normal points out of
// the cube, perpendicular to the edge.
TEST(TopologicalBasicEvalTest, CubeEdges_FromEitherFace_FollowTheEdgeAndTheOutwardNormal) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const KyrMathPoint centre(0.5, 0.5, 0.5);
  const std::vector<std::pair<KyrMathPoint, KyrMathPoint>> edges = {
      {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 0}}, {{0, 0, 1}, {1, 0, 1}}, {{1, 0, 1}, {1, 1, 1}},
      {{1, 1, 1}, {0, 1, 1}}, {{0, 1, 1}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}},
      {{1, 0, 0}, {1, 0, 1}}, {{1, 1, 0}, {1, 1, 1}}, {{0, 1, 0}, {0, 1, 1}}};
  for (const auto& [a, b] : edges) {
    KyrVqEdge* edge = brep.Edge(a, b);
    const KyrMathPoint start = brep.RunsFrom(a, b) ? a : b;
    const KyrMathPoint end = brep.RunsFrom(a, b) ? b : a;
    int faces = 0;
    for (KyrVqFace* face : cube.faces) {
      if (!KyrTestBrep::PLineOf(edge, face)) continue;
      ++faces;
      KyrMathPoint point;
      KyrMathVector tangent;
      KyrMathVector normal;
      bool tangentFlag = true;
      bool normalFlag = true;
      EXPECT_EQ(TopologicalBasic::Eval(0.0, EdgeItf(edge), FaceItf(face), &point, &tangent,
                                       &normal, &tangentFlag, &normalFlag),
                0);
      ExpectNear(point, start, "start");
      EXPECT_FALSE(tangentFlag);
      EXPECT_FALSE(normalFlag);
      EXPECT_NEAR((tangent - (end - start)).Norm(), 0.0, 1e-12);
      EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
      EXPECT_NEAR(normal.Dot(tangent), 0.0, 1e-12);
      // The middle of a cube edge is half a unit out of the centre along each face's normal.
      KyrMathPoint middle;
      EXPECT_EQ(TopologicalBasic::Eval(0.5, EdgeItf(edge), FaceItf(face), &middle, nullptr,
                                       &normal, nullptr, nullptr),
                0);
      EXPECT_NEAR(normal.Dot(middle - centre), 0.5, 1e-12);
      EXPECT_EQ(TopologicalBasic::Eval(1.0, EdgeItf(edge), FaceItf(face), &point, nullptr,
                                       nullptr, nullptr, nullptr),
                0);
      ExpectNear(point, end, "end");
    }
    EXPECT_EQ(faces, 2);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face turned against its plane turns its normal; the edge's points and tangent stay.
TEST(TopologicalBasicEvalTest, FaceAgainstItsPlane_TurnsTheNormalOnly) {
  ForgetOwedMembersMet();
  for (const short orientation : {1, -1}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                                    orientation);
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    KyrMathPoint point;
    KyrMathVector tangent;
    KyrMathVector normal;
    EXPECT_EQ(TopologicalBasic::Eval(0.25, EdgeItf(edge), FaceItf(face), &point, &tangent,
                                     &normal, nullptr, nullptr),
              0);
    ExpectNear(point, forward ? KyrMathPoint(0.5, 0, 0) : KyrMathPoint(1.5, 0, 0), "quarter");
    EXPECT_NEAR(tangent.GetX(), forward ? 2.0 : -2.0, 1e-12) << orientation;
    EXPECT_NEAR(normal.GetZ(), orientation, 1e-12) << orientation;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A p-curve that runs against the edge (its map onto the edge curve reverses the parameter)
// still gives the edge's start at 0 and its end at 1, and the tangent along the edge.
TEST(TopologicalBasicEvalTest, PCurveRunningAgainstTheEdge_StillFollowsTheEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_TRUE(brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  // Parameter s on the reversed line is 1 - t on the edge curve.
  KyrPLine* reversed = factory.CreatePLine(KyrTestBrep::PlaneOf(face), KyrSurParam(2, 0),
                                           KyrSurParam(0, 0));
  ASSERT_TRUE(edge->GetCurve()->AddCurve(reversed, KyrMapX(-1.0, 1.0)));
  const short side = edge->GetSideOnFace(FaceItf(face));
  edge->SetGeometryOnFace(FaceItf(face), side, reversed);
  short orientation = 0;
  ASSERT_EQ(edge->GetGeometryOnFace(FaceItf(face), side, &orientation), reversed);
  ASSERT_EQ(orientation, -1);
  for (const double t : {0.0, 0.25, 1.0}) {
    KyrMathPoint point;
    KyrMathVector tangent;
    EXPECT_EQ(TopologicalBasic::Eval(t, EdgeItf(edge), FaceItf(face), &point, &tangent, nullptr,
                                     nullptr, nullptr),
              0);
    ExpectNear(point, KyrMathPoint(2 * t, 0, 0), "along");
    EXPECT_NEAR(tangent.GetX(), 2.0, 1e-12) << t;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Nothing asked answers 1; an edge that does not bound the face, or no edge, cannot be
// evaluated there (0x80004005) and leaves the outputs alone.
TEST(TopologicalBasicEvalTest, NothingAskedOrNoGeometryOnTheFace) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* other = brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bool flag = true;
  EXPECT_EQ(TopologicalBasic::Eval(0.5, EdgeItf(edge), FaceItf(face), nullptr, nullptr, nullptr,
                                   &flag, nullptr),
            1);
  EXPECT_FALSE(flag);
  KyrMathPoint point(7, 7, 7);
  EXPECT_EQ(TopologicalBasic::Eval(0.5, EdgeItf(edge), FaceItf(other), &point, nullptr, nullptr,
                                   nullptr, nullptr),
            kFailed);
  EXPECT_EQ(TopologicalBasic::Eval(0.5, nullptr, FaceItf(face), &point, nullptr, nullptr,
                                   nullptr, nullptr),
            kFailed);
  ExpectNear(point, KyrMathPoint(7, 7, 7), "untouched");
  EXPECT_TRUE(NoOwedMemberMet());
}

// An empty face list gives no skin (the list handed in is emptied); a face in no shell is a
// skin of its own.
TEST(TopologicalBasicSmoothSkinsTest, EmptyListGivesNoSkin_ALooseFaceIsItsOwnSkin) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrListPtrListPOfKyrFace skins;
  KyrListPtrKyrFace stale;
  skins.Append(&stale);
  KyrListPtrKyrFace faces;
  ForgetOwedMembersMet();
  TopologicalBasic::GetSmoothSkins(nullptr, &factory, faces, brep.BodyItf(), skins);
  EXPECT_EQ(skins.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // A face in no shell propagates nowhere: its skin is itself.
  faces.Append(FaceItf(face));
  TopologicalBasic::GetSmoothSkins(nullptr, &factory, faces, brep.BodyItf(), skins);
  ASSERT_EQ(skins.Size(), 1);
  ASSERT_EQ(skins[1]->Size(), 1);
  EXPECT_EQ((*skins[1])[1], FaceItf(face));
  delete skins[1];
  EXPECT_TRUE(NoOwedMemberMet());
}

// The faces of a cube meet only at sharp edges: one skin per face, in the order of the list; a
// face listed twice is one skin holding it once.
TEST(TopologicalBasicSmoothSkinsTest, SharpEdgesOnly_OneSkinPerFaceAndDuplicatesOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrFace faces;
  for (KyrVqFace* face : cube.faces) faces.Append(FaceItf(face));
  faces.Append(FaceItf(cube.faces[0]));
  KyrListPtrListPOfKyrFace skins;
  ForgetOwedMembersMet();
  TopologicalBasic::GetSmoothSkins(nullptr, &factory, faces, brep.BodyItf(), skins);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(skins.Size(), 6);
  for (int i = 1; i <= skins.Size(); ++i) {
    ASSERT_EQ(skins[i]->Size(), 1) << i;
    EXPECT_EQ((*skins[i])[1], FaceItf(cube.faces[i - 1])) << i;
    delete skins[i];
  }
}

// Rectangles of the parameter plane: four iso edges; a side split in two collinear iso edges
// only from the level Fillet_FastSplitEdge on; other shapes never. The limits receive the
// rectangle widened by 1e-6 times the resolution on every side.
TEST(TopologicalBasicRectangleTest, IsoLoops_AndTheLimitsTheyGive) {
  using Loop = std::vector<std::pair<double, double>>;
  struct Row {
    const char* name;
    std::vector<Loop> loops;
    int level;
    bool rectangular;
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
  };
  const int split = KyrOrxVersionLevel_Fillet_FastSplitEdge;
  const std::vector<Row> rows = {
      {"square", {{{1, 2}, {3, 2}, {3, 5}, {1, 5}}}, split - 1, true, 1, 2, 3, 5},
      {"clockwise", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, split - 1, true, 0, 0, 1, 1},
      {"split side", {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}}, split, true, 0, 0, 1, 1},
      {"split side, older level", {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}}, split - 1, false},
      {"L shape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, split, false},
      {"slanted side", {{{0, 0}, {2, 0}, {1, 1}, {0, 1}}}, split, false},
      {"triangle", {{{0, 0}, {1, 0}, {0, 1}}}, split, false},
      {"hole",
       {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
       split,
       false},
  };
  for (const Row& row : rows) {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(0, 0, 1), row.loops);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrSurLimits limits;
    EXPECT_EQ(TopologicalBasic::IsRectangularShape(configuration, FaceItf(face), limits),
              row.rectangular)
        << row.name;
    configuration->Release();
    if (row.rectangular) {
      const double e = 1e-6 * factory.GetResolution();
      double lowU = 0, lowV = 0, highU = 0, highV = 0;
      limits.GetExtremities(lowU, lowV, highU, highV);
      EXPECT_DOUBLE_EQ(lowU, row.lowU - e) << row.name;
      EXPECT_DOUBLE_EQ(lowV, row.lowV - e) << row.name;
      EXPECT_DOUBLE_EQ(highU, row.highU + e) << row.name;
      EXPECT_DOUBLE_EQ(highV, row.highV + e) << row.name;
      EXPECT_LT(lowU, row.lowU) << row.name;
      EXPECT_GT(highV, row.highV) << row.name;
    } else {
      EXPECT_TRUE(limits.IsEmpty()) << row.name;
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// The rectangle is added to what the limits already hold; a null face is a null report.
TEST(TopologicalBasicRectangleTest, LimitsGrow_NullFaceReported) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSurLimits limits(5, 5, 6, 6);
  EXPECT_TRUE(TopologicalBasic::IsRectangularShape(nullptr, FaceItf(face), limits));
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_LT(lowU, 0.0);
  EXPECT_EQ(highU, 6.0);
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(TopologicalBasic::IsRectangularShape(nullptr, nullptr, limits));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
}  // namespace
