// The live-edit face utilities on the unit cube: borders, the face across an edge, the surface
// behind a face.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
// Checks, on one closed cube, how KyrGMTessformUtilities walks from a face to its edges, across an
// edge to the next face, and from cells to surfaces and faces. The two helpers here turn the
// cube's implementation objects into the interface pointers that the utilities take and return, so
// results can be compared by pointer. Null inputs are tried as well and give an empty list or a
// null surface.
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

class KyrGMTessformUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { cube_ = brep_.MakeClosedCube(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrGMTessformUtilitiesTest, BordersOfAFace_InLoopOrder) {
  KyrListPtrKyrEdge edges;
  edges.Append(nullptr);
  KyrGMTessformUtilities::GetBorders(FaceItf(cube_.faces[0]), edges);
  ASSERT_EQ(edges.Size(), 4) << "emptied first, then the four edges of the square";
  // The list counts from 1, so i % 4 + 1 gives the next edge and wraps round: 1 goes to 2, and 4
  // goes back to 1.
  for (int i = 1; i <= 4; ++i) {
    KyrVertex* ends[2][2] = {};
    edges[i]->GetVertices(&ends[0][0], &ends[0][1]);
    edges[i % 4 + 1]->GetVertices(&ends[1][0], &ends[1][1]);
    // Neighbouring edges may run in opposite directions, so each end of one is compared with each
    // end of the other.
    const bool touch = ends[0][0] == ends[1][0] || ends[0][0] == ends[1][1] ||
                       ends[0][1] == ends[1][0] || ends[0][1] == ends[1][1];
    EXPECT_TRUE(touch) << "edge " << i << " and the next share a vertex";
  }
  KyrGMTessformUtilities::GetBorders(static_cast<KyrFace*>(nullptr), edges);
  EXPECT_EQ(edges.Size(), 0);
}

TEST_F(KyrGMTessformUtilitiesTest, AdjacentFace_AcrossACubeEdge) {
  KyrEdge* edge = EdgeItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  // The output starts as face 5, which neither call should return, so a call that left it
  // untouched would fail, including the second one, which must set it to null.
  KyrFace* other = FaceItf(cube_.faces[5]);
  KyrGMTessformUtilities::GetAdjacentFace(*FaceItf(cube_.faces[0]), *edge, *brep_.BodyItf(), other);
  EXPECT_EQ(other, FaceItf(cube_.faces[2])) << "z = 0 meets y = 0 along the x axis";
  KyrGMTessformUtilities::GetAdjacentFace(*FaceItf(cube_.faces[1]), *edge, *brep_.BodyItf(), other);
  EXPECT_EQ(other, nullptr) << "the top face is not on that edge";
}

TEST_F(KyrGMTessformUtilitiesTest, UnderlyingSurfaceAndFacesOfCells) {
  KyrFace* face = FaceItf(cube_.faces[3]);
  EXPECT_EQ(KyrGMTessformUtilities::RetrieveUnderlyingSurface(face), face->GetSurface())
      << "a plane is its own underlying surface";
  EXPECT_EQ(KyrGMTessformUtilities::RetrieveUnderlyingSurface(static_cast<KyrFace*>(nullptr)),
            nullptr);
  // An edge is a cell without an underlying surface, so the lookup answers null instead of
  // failing.
  KyrEdge* edge = EdgeItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  EXPECT_EQ(KyrGMTessformUtilities::RetrieveUnderlyingSurface(static_cast<KyrCell*>(edge)),
            nullptr);
  KyrListPtrKyrCell cells;
  // The edge is dropped because it is no face, while the face listed twice comes out twice.
  cells.Append(edge);
  cells.Append(face);
  cells.Append(face);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  ASSERT_EQ(faces.Size(), 2) << "duplicates kept";
  EXPECT_EQ(faces[1], face);
}
}  // namespace
