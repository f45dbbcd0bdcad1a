// The orientation of an edge on a face for the H-edge conventions: the face's orientation in
// its shell times the edge's side on the face, 2 for each factor that is unknown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {

TEST(KyrGMHEdgeUtilities, EdgeOrientationOnFace_OppositeOnItsTwoFacesUnknownFactorsAreTwo) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrGMHEdgeUtilities utilities(&configuration);
  KyrBody* body = brep.BodyItf();
  // Every edge of the cube is used forwards by one of its faces and backwards by the other,
  // all faces facing outwards: the two orientations are 1 and -1.
  for (const char* name : {"bottomAgainstFront", "topAgainstBack"}) {
    SCOPED_TRACE(name);
    const bool bottom = std::string(name) == "bottomAgainstFront";
    auto* edge =
        static_cast<KyrEdge*>((bottom ? brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))
                                      : brep.Edge(KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1)))
                                  ->GetInterface());
    KyrListPtrKyrFace faces;
    TopologicalBasic::GetBnddFaces(edge, body, faces);
    ASSERT_EQ(faces.Size(), 2);
    const short first = utilities.ComputeEdgeOrientationOnFace(edge, faces[1], body);
    const short second = utilities.ComputeEdgeOrientationOnFace(edge, faces[2], body);
    EXPECT_TRUE(first == 1 || first == -1) << first;
    EXPECT_EQ(second, -first);
    // Without face both factors are unknown; without body the shell's.
    EXPECT_EQ(utilities.ComputeEdgeOrientationOnFace(edge, nullptr, body), 4);
    EXPECT_EQ(utilities.ComputeEdgeOrientationOnFace(edge, faces[1], nullptr), 2 * first);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The conventional orientation of the edge between the bottom and the front of the cube: with
// two sides, the orientation on the side-0 face, counted the other way when only the side-1
// face tells; with one side, the orientation of the edge's curve on the first side face it
// bounds (1 when it bounds none).
TEST(KyrGMHEdgeUtilities, ConventionalOrientation_TwoSidesAndOneSide) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  KyrGMHEdgeUtilities utilities(&configuration);
  auto* edge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(edge, body, bounded);
  ASSERT_EQ(bounded.Size(), 2);
  KyrFace* a = bounded[1];
  KyrFace* b = bounded[2];
  auto* far = static_cast<KyrFace*>(solid.faces[1]->GetInterface());  // z = 1: no border
  const short onA = utilities.ComputeEdgeOrientationOnFace(edge, a, body);
  struct Row {
    const char* name;
    std::vector<KyrFace*> side0, side1;
    short expected;
  };
  const Row rows[] = {
      {"side0Tells", {a}, {b}, onA},
      {"side1TellsTheOtherWay", {far}, {b}, static_cast<short>(onA)},
      {"noSideFaceBoundsIt", {far}, {far}, 1},
      {"oneSideBoundingNothing", {far}, {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace sides[2];
    for (KyrFace* face : row.side0) sides[0].Append(face);
    for (KyrFace* face : row.side1) sides[1].Append(face);
    EXPECT_EQ(utilities.ComputeEdgeOrientation(edge, body, sides), row.expected);
  }
  // One side holding a face the edge bounds: the orientation of its curve there.
  KyrListPtrKyrFace oneSide[2];
  oneSide[0].Append(a);
  const short curve = utilities.ComputeEdgeOrientation(edge, body, oneSide);
  EXPECT_TRUE(curve == 1 || curve == -1) << curve;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cube of the fixture with the edges and faces the chain tests name.
class KyrGMHEdgeChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  KyrEdge* E(double ax, double ay, double az, double bx, double by, double bz) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(ax, ay, az), KyrMathPoint(bx, by, bz))->GetInterface());
  }
  KyrFace* F(int index) { return static_cast<KyrFace*>(solid_.faces[index]->GetInterface()); }
  KyrBody* Body() { return brep_.BodyItf(); }
  // Whether each chain runs on: every edge, turned by its orientation, starts where the one
  // before it ends.
  static void ExpectConnected(int count, KyrListPtrKyrEdge* chains, KyrRawCollint* orientations) {
    for (int c = 0; c < count; ++c) {
      ASSERT_EQ(chains[c].Size(), orientations[c].Size());
      KyrVertex* end = nullptr;
      for (int i = 1; i <= chains[c].Size(); ++i) {
        KyrVertex *v0 = nullptr, *v1 = nullptr;
        chains[c][i]->GetVertices(&v0, &v1);
        const int o = orientations[c][i];
        ASSERT_TRUE(o == 1 || o == -1) << o;
        if (i > 1) {
          EXPECT_EQ(o == 1 ? v0 : v1, end) << "chain " << c << " edge " << i;
        }
        end = o == 1 ? v1 : v0;
      }
    }
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrGMHEdgeChainsTest, SortByDistance_FarthestFromTheVerticesFirst) {
  KyrGMHEdgeUtilities utilities(&configuration_);
  KyrEdge* near1 = E(0, 0, 0, 1, 0, 0);  // middle at 0.5 from the origin
  KyrEdge* mid = E(1, 0, 0, 1, 1, 0);    // at sqrt(1.25)
  KyrEdge* far = E(0, 1, 1, 1, 1, 1);    // at 1.5
  KyrEdge* near2 = E(0, 1, 0, 0, 0, 0);  // at 0.5
  KyrListPtrKyrEdge edges;
  for (KyrEdge* edge : std::vector<KyrEdge*>{near1, mid, nullptr, far, near2}) edges.Append(edge);
  KyrListPtrKyrVertex origin;
  origin.Append(static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface()));
  KyrListPtrKyrEdge sorted(edges);
  utilities.SortEdgesByDistanceToVertices(sorted, origin);
  ASSERT_EQ(sorted.Size(), 4) << "the null edge drops out";
  EXPECT_EQ(sorted[1], far);
  EXPECT_EQ(sorted[2], mid);
  EXPECT_TRUE((sorted[3] == near1 && sorted[4] == near2) ||
              (sorted[3] == near2 && sorted[4] == near1));
  // Without vertices nothing changes, not even the null edge.
  KyrListPtrKyrEdge unchanged(edges);
  utilities.SortEdgesByDistanceToVertices(unchanged, KyrListPtrKyrVertex());
  EXPECT_EQ(unchanged.Size(), 5);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMHEdgeChainsTest, ChainEdges_LoopsRunsAndTheOneSidedLink) {
  KyrGMHEdgeUtilities utilities(&configuration_);
  KyrListPtrKyrFace bothSides[2], oneSide[2];
  bothSides[0].Append(F(0));
  bothSides[1].Append(F(2));
  oneSide[0].Append(F(0));
  KyrListPtrKyrEdge* chains = reinterpret_cast<KyrListPtrKyrEdge*>(1);
  KyrRawCollint* orientations = reinterpret_cast<KyrRawCollint*>(1);
  EXPECT_EQ(utilities.ChainEdges(KyrListPtrKyrEdge(), bothSides, Body(), chains, orientations), 0);
  EXPECT_EQ(chains, nullptr);
  EXPECT_EQ(orientations, nullptr);

  // The bottom loop given out of order closes into one chain of its four edges, whether the
  // link is one-sided or not.
  KyrListPtrKyrEdge loop;
  for (KyrEdge* edge :
       {E(1, 1, 0, 0, 1, 0), E(0, 0, 0, 1, 0, 0), E(0, 1, 0, 0, 0, 0), E(1, 0, 0, 1, 1, 0)})
    loop.Append(edge);
  for (KyrListPtrKyrFace* sides : {bothSides, oneSide}) {
    SCOPED_TRACE(sides == oneSide ? "oneSided" : "twoSided");
    const int count = utilities.ChainEdges(loop, sides, Body(), chains, orientations);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(chains[0].Size(), 4);
    ExpectConnected(count, chains, orientations);
    // The first edge opens the chain; a one-sided link only grows it at its tail.
    if (sides == oneSide) {
      EXPECT_EQ(chains[0][1], loop[1]);
    }
    delete[] chains;
    delete[] orientations;
  }

  // Two runs that share no vertex make two chains; an edge that only joins the head of an open
  // chain is put in front of it by a two-sided link.
  KyrListPtrKyrEdge runs;
  for (KyrEdge* edge : {E(1, 0, 0, 1, 1, 0), E(0, 1, 1, 1, 1, 1), E(0, 0, 0, 1, 0, 0)})
    runs.Append(edge);
  const int count = utilities.ChainEdges(runs, bothSides, Body(), chains, orientations);
  EXPECT_EQ(count, 2);
  ExpectConnected(count, chains, orientations);
  EXPECT_EQ(chains[0].Size(), 2);
  EXPECT_EQ(chains[1].Size(), 1);
  EXPECT_EQ(chains[1][1], runs[2]);
  delete[] chains;
  delete[] orientations;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The walk along the chain (0,0,0) (1,0,0) (1,1,0), then after a gap of sqrt(2) the edge from
// (0,1,1) to (1,1,1): each edge runs along its curve, of length 1.
TEST_F(KyrGMHEdgeChainsTest, SolveOnEdgeChains_RatiosDistancesReferencesAndGaps) {
  KyrGMHEdgeUtilities utilities(&configuration_);
  // Each edge runs along its curve from its start vertex, which the fixture chooses: the chain
  // orientation turns it to the walk's sense, and a place at a fraction t of the walk along an
  // edge lies at t or 1 - t from its start vertex.
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), xy(1, 1, 0), yz(0, 1, 1), xyz(1, 1, 1);
  KyrEdge* first = E(0, 0, 0, 1, 0, 0);
  KyrEdge* second = E(1, 0, 0, 1, 1, 0);
  KyrEdge* beyond = E(0, 1, 1, 1, 1, 1);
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
  struct Row {
    const char* name;
    KyrCell* reference;
    double referenceParameter;
    short direction;
    int mode;
    double value;
    bool found;
    KyrEdge* cell;
    double parameter;
  } const rows[] = {
      {"ratioOnTheSecondEdge", nullptr, 0.0, 1, 0, 0.75, true, second, 0.5},
      {"distanceOnTheFirstEdge", nullptr, 0.0, 1, 1, 0.25, true, first, along(e1, 0.25)},
      {"distanceFromAReference", second, 0.5, 1, 1, 0.25, true, second, along(e2, 0.75)},
      {"backwardsFromTheEnd", nullptr, 0.0, -1, 1, 0.25, true, second, along(e2, 0.75)},
      {"beyondTheLastEdge", nullptr, 0.0, 1, 1, 3.0, false, nullptr, 0.5},
      {"referenceNeverMet", beyond, 0.0, 1, 1, 0.25, false, nullptr, 0.5},
      {"invalidMode", nullptr, 0.0, 1, 2, 0.25, false, nullptr, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCell* cell = beyond;
    double parameter = -1.0;
    EXPECT_EQ(utilities.SolveOnEdgeChains(1e-6, 1, one, oneOrientations, row.reference,
                                          row.referenceParameter, row.direction, row.mode,
                                          row.value, cell, parameter),
              row.found);
    EXPECT_EQ(cell, static_cast<KyrCell*>(row.cell));
    EXPECT_NEAR(parameter, row.parameter, 1e-9);
  }
  // A target that falls in the gap between two chains is not found; one past the gap is, on
  // the far chain.
  KyrListPtrKyrEdge two[2];
  KyrRawCollint twoOrientations[2];
  two[0].Append(first);
  two[0].Append(second);
  twoOrientations[0].Append(e1);
  twoOrientations[0].Append(e2);
  two[1].Append(beyond);
  twoOrientations[1].Append(e3);
  KyrCell* cell = nullptr;
  double parameter = 0.0;
  EXPECT_FALSE(utilities.SolveOnEdgeChains(1e-6, 2, two, twoOrientations, nullptr, 0.0, 1, 1, 3.0,
                                           cell, parameter));
  EXPECT_EQ(cell, nullptr);
  const double gap = std::sqrt(2.0);
  EXPECT_TRUE(utilities.SolveOnEdgeChains(1e-6, 2, two, twoOrientations, nullptr, 0.0, 1, 1,
                                          2.0 + gap + 0.5, cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(beyond));
  EXPECT_NEAR(parameter, 0.5, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the face-orientation convention, the orientation against two sides is the sign of the
// triple product of the side-0 normal, the side-1 normal and the edge's tangent.
TEST_F(KyrGMHEdgeChainsTest, ConventionalOrientation_GeometricConventionOfOlderLevels) {
  KyrSoftwareConfiguration older(KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention - 1);
  KyrGMHEdgeUtilities utilities(&older);
  // The edge between the bottom (normal -z) and the front (-y): (-z) x (-y) = -x against its
  // tangent, +x when it runs from the origin.
  KyrEdge* edge = E(0, 0, 0, 1, 0, 0);
  const short sign = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)) ? -1 : 1;
  struct Row {
    const char* name;
    std::vector<KyrFace*> side0, side1;
    short expected;
  } const rows[] = {
      {"bottomThenFront", {F(0)}, {F(2)}, sign},
      {"frontThenBottom", {F(2)}, {F(0)}, static_cast<short>(-sign)},
      {"bothOnOneSide", {F(0), F(2)}, {F(1)}, 1},
      {"aFaceOnNoSide", {F(0)}, {F(1)}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace sides[2];
    for (KyrFace* face : row.side0) sides[0].Append(face);
    for (KyrFace* face : row.side1) sides[1].Append(face);
    EXPECT_EQ(utilities.ComputeEdgeOrientation(edge, Body(), sides), row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
