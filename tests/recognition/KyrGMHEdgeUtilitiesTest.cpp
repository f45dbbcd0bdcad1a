// The orientation of an edge on a face for the H-edge conventions: the face's orientation in
// its shell times the edge's side on the face, 2 for each factor that is unknown.

#include <gtest/gtest.h>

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

}  // namespace
