// The orientation of an edge on a face for the H-edge conventions: the face's orientation in
// its shell times the edge's side on the face, 2 for each factor that is unknown.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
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
    auto* edge = static_cast<KyrEdge*>(
        (bottom ? brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))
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

}  // namespace
