// The H-edge utilities on the edge cases of their conventions: orientations of edges that bound
// one face only, chains of two separate loops, and walks by ratio and backwards over several
// chains.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrGMHEdgeUtilitiesCasesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
};

// An edge around the hole of the open box bounds one face: in both conventions of two sides its
// orientation is 1.
TEST_F(KyrGMHEdgeUtilitiesCasesTest, AnEdgeBoundingOneFaceHasOrientationOne) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  ASSERT_NE(shell, nullptr);
  KyrEdge* free = E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  for (int level : {0, KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention - 1}) {
    SCOPED_TRACE(level == 0 ? "face convention" : "geometric convention");
    KyrSoftwareConfiguration configuration;
    if (level != 0) configuration.SetOrxLevel("", level);
    KyrGMHEdgeUtilities utilities(&configuration);
    KyrListPtrKyrFace sides[2];
    sides[0].Append(Itf(brep_.Faces()[0]));  // the bottom, which the edge bounds
    sides[1].Append(Itf(brep_.Faces()[2]));
    EXPECT_EQ(utilities.ComputeEdgeOrientation(free, brep_.BodyItf(), sides), 1);
  }
}

// The bottom and the top loops of the cube, mixed, make two closed chains of four edges, each
// ending where it starts.
TEST_F(KyrGMHEdgeUtilitiesCasesTest, TwoLoopsMakeTwoClosedChains) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrGMHEdgeUtilities utilities(&configuration_);
  KyrListPtrKyrFace oneSide[2];
  oneSide[0].Append(Itf(solid.faces[0]));
  KyrListPtrKyrEdge loops;
  for (double z : {0.0, 1.0}) {
    loops.Append(E(KyrMathPoint(0, 0, z), KyrMathPoint(1, 0, z)));
    loops.Append(E(KyrMathPoint(1, 1, z), KyrMathPoint(0, 1, z)));
  }
  for (double z : {0.0, 1.0}) {
    loops.Append(E(KyrMathPoint(1, 0, z), KyrMathPoint(1, 1, z)));
    loops.Append(E(KyrMathPoint(0, 1, z), KyrMathPoint(0, 0, z)));
  }
  KyrListPtrKyrEdge* chains = nullptr;
  KyrRawCollint* orientations = nullptr;
  const int count = utilities.ChainEdges(loops, oneSide, brep_.BodyItf(), chains, orientations);
  ASSERT_EQ(count, 2);
  for (int c = 0; c < count; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(chains[c].Size(), 4);
    KyrVertex* head = nullptr;
    KyrVertex* end = nullptr;
    for (int i = 1; i <= 4; ++i) {
      KyrVertex *v0 = nullptr, *v1 = nullptr;
      chains[c][i]->GetVertices(&v0, &v1);
      const bool forwards = orientations[c][i] == 1;
      if (i == 1) head = forwards ? v0 : v1;
      if (i > 1) {
        EXPECT_EQ(forwards ? v0 : v1, end) << i;
      }
      end = forwards ? v1 : v0;
    }
    EXPECT_EQ(end, head) << "the last edge ends at the head of the first";
  }
  delete[] chains;
  delete[] orientations;
}

// The chain (0,0,0) (1,0,0) (1,1,0), then after a gap of sqrt(2) the edge from (0,1,1) to
// (1,1,1). By ratio, 0 is the start of the walk on the first edge and 1 its end on the last.
// Backwards (direction -1) the walk takes the last chain first, each chain from its last edge.
TEST_F(KyrGMHEdgeUtilitiesCasesTest, SolveByRatioAtTheEndsAndBackwardsOverTwoChains) {
  brep_.MakeClosedCube();
  KyrGMHEdgeUtilities utilities(&configuration_);
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), xy(1, 1, 0), yz(0, 1, 1), xyz(1, 1, 1);
  KyrEdge* first = E(o, x);
  KyrEdge* second = E(x, xy);
  KyrEdge* beyond = E(yz, xyz);
  const int e1 = brep_.RunsFrom(o, x) ? 1 : -1;
  const int e2 = brep_.RunsFrom(x, xy) ? 1 : -1;
  const int e3 = brep_.RunsFrom(yz, xyz) ? 1 : -1;
  auto along = [](int e, double t) { return e == 1 ? t : 1.0 - t; };
  KyrListPtrKyrEdge one[1];
  KyrRawCollint oneOrientations[1];
  one[0].Append(first);
  one[0].Append(second);
  oneOrientations[0].Append(e1);
  oneOrientations[0].Append(e2);
  KyrCell* cell = nullptr;
  double parameter = -1.0;
  ASSERT_TRUE(utilities.SolveOnEdgeChains(1e-6, 1, one, oneOrientations, nullptr, 0.0, 1, 0, 0.0,
                                          cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(first));
  EXPECT_NEAR(parameter, along(e1, 0.0), 1e-9);
  ASSERT_TRUE(utilities.SolveOnEdgeChains(1e-6, 1, one, oneOrientations, nullptr, 0.0, 1, 0, 1.0,
                                          cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(second));
  EXPECT_NEAR(parameter, along(e2, 1.0), 1e-9);

  KyrListPtrKyrEdge two[2];
  KyrRawCollint twoOrientations[2];
  two[0] = one[0];
  twoOrientations[0] = oneOrientations[0];
  two[1].Append(beyond);
  twoOrientations[1].Append(e3);
  ASSERT_TRUE(utilities.SolveOnEdgeChains(1e-6, 2, two, twoOrientations, nullptr, 0.0, -1, 1, 0.25,
                                          cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(beyond));
  EXPECT_NEAR(parameter, along(e3, 0.75), 1e-9);
  const double gap = std::sqrt(2.0);
  ASSERT_TRUE(utilities.SolveOnEdgeChains(1e-6, 2, two, twoOrientations, nullptr, 0.0, -1, 1,
                                          1.0 + gap + 0.25, cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(second));
  EXPECT_NEAR(parameter, along(e2, 0.75), 1e-9);
}

// Below the face convention the orientation is the sign of a triple product: two coplanar faces
// across the edge make it 0, which counts as 1, whichever face is on side 0.
TEST_F(KyrGMHEdgeUtilitiesCasesTest, GeometricConvention_CoplanarFacesGiveOne) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* a = brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* b = brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(a, 1);
  shell->AddCellImpl(b, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrSoftwareConfiguration older(KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention - 1);
  KyrGMHEdgeUtilities utilities(&older);
  KyrEdge* shared = E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  for (bool swap : {false, true}) {
    KyrListPtrKyrFace sides[2];
    sides[swap ? 1 : 0].Append(Itf(a));
    sides[swap ? 0 : 1].Append(Itf(b));
    EXPECT_EQ(utilities.ComputeEdgeOrientation(shared, brep_.BodyItf(), sides), 1) << swap;
  }
}

}  // namespace
