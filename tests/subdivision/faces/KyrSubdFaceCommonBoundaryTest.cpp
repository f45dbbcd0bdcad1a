// What two engine faces share on their boundaries: the common model edges with their vertices,
// the vertices where they only touch, and the occurrence of a model edge on a face.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

// Checks the boundary queries of KyrSubdFace on small planar faces that one builder makes in
// shared space, so that faces meeting at the same coordinates have model vertices and edges in
// common. The expected cells are fetched from the builder by position and compared by pointer with
// what a query puts in the caller's arrays or its reference argument. Refused arguments are read
// as an error code through CodeOf and compared with kAbort. The fixture resets the global hook
// state before a test and checks it afterwards, so a test can fail there even when its answers
// were right.
constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceCommonBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both records are reached without an object and outlast a fixture, so leftovers of an earlier
    // test would otherwise be counted in TearDown.
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  // Runs while brep_ and factory_ still exist, because gtest destroys the fixture only afterwards;
  // what their destructors do is not covered by these checks.
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  /// The unit square of the plane z = 0 moved by (dx, dy).
  KyrSubdFace* Square(double dx, double dy) {
    // The shift goes into the plane's origin and the corners stay in plane coordinates: Square(1,
    // 1) has its corner {0, 0} at (1, 1, 0), which is corner {1, 1} of Square(0, 0).
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(dx, dy, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return face->GetSubdFace();
  }
  KyrVqVertex* VertexAt(double x, double y, double z) {
    return brep_.Vertex(KyrMathPoint(x, y, z));
  }

  // Must stay declared before brep_, which is built from it and, by reverse order of destruction,
  // goes first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdFaceCommonBoundaryTest, AdjacentFaces_ShareOneEdgeWithBothVerticesStartFirst) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  bottom->RetrieveCommonEdgesWith(front, vertices, edges, KyrSubdBooleanFalse);
  KyrVqEdge* shared = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], shared);
  ASSERT_EQ(vertices.GetCount(), 2);
  // Either order passes: the check fixes that the two different ends come back, one each.
  EXPECT_TRUE((vertices[0] == VertexAt(0, 0, 0) && vertices[1] == VertexAt(1, 0, 0)) ||
              (vertices[0] == VertexAt(1, 0, 0) && vertices[1] == VertexAt(0, 0, 0)));

  // The occurrence of the shared edge on each face is that face's own.
  KyrSubdEdge* onFront = nullptr;
  EXPECT_EQ(front->RetrieveEdgeOnVertex(shared, onFront), KyrSubdBooleanTrue);
  ASSERT_NE(onFront, nullptr);
  // Going through the loop to its face tells this occurrence from the one the bottom face has of
  // the same model edge.
  EXPECT_EQ(onFront->ReturnLoop()->GetOwningSubdFace(), front);
  // A non-null pointer that is never dereferenced, so that the null check below proves the query
  // clears its output when it answers no.
  KyrSubdEdge* onTop = reinterpret_cast<KyrSubdEdge*>(&factory_);
  EXPECT_EQ(cube.faces[1]->GetSubdFace()->RetrieveEdgeOnVertex(shared, onTop), KyrSubdBooleanFalse);
  EXPECT_EQ(onTop, nullptr);

  // Opposite faces share nothing.
  KyrSubdArrayVqVertexP none;
  KyrSubdArrayVqEdgeP noEdge;
  bottom->RetrieveCommonEdgesWith(cube.faces[1]->GetSubdFace(), none, noEdge, KyrSubdBooleanFalse);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(noEdge.GetCount(), 0);
}

TEST_F(KyrSubdFaceCommonBoundaryTest, StopAtFirst_EndsAfterTheFirstSharedEdge) {
  // An L-shaped face wrapped around the unit square shares two of its edges.
  KyrSubdFace* square = Square(0, 0);
  // The side from (0, 1) to (1, 1) is the square's top and the closing side from (1, 1) to (1, 0)
  // is its right side; the other four lie away from the square.
  KyrVqFace* wrap =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}, {1, 1}}});
  struct Row {
    KyrSubdBoolean stopAtFirst;
    int edges;
    int vertices;
  };
  // Two edges have four ends, but (1, 1, 0) belongs to both and is expected once, which leaves 3
  // vertices. Stopping at the first edge leaves that edge with its own 2 ends. The arrays are made
  // anew for each row, so the counts do not add up.
  for (const Row& row : {Row{KyrSubdBooleanFalse, 2, 3}, Row{KyrSubdBooleanTrue, 1, 2}}) {
    SCOPED_TRACE(row.stopAtFirst);
    KyrSubdArrayVqVertexP vertices;
    KyrSubdArrayVqEdgeP edges;
    square->RetrieveCommonEdgesWith(wrap->GetSubdFace(), vertices, edges, row.stopAtFirst);
    EXPECT_EQ(edges.GetCount(), row.edges);
    EXPECT_EQ(vertices.GetCount(), row.vertices);
  }
}

TEST_F(KyrSubdFaceCommonBoundaryTest, FacesTouchingAtAVertex_GiveTheVertexAndNoEdge) {
  KyrSubdFace* first = Square(0, 0);
  KyrSubdFace* second = Square(1, 1);
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  first->RetrieveCommonEdgesWith(second, vertices, edges, KyrSubdBooleanTrue);
  EXPECT_EQ(edges.GetCount(), 0);
  ASSERT_EQ(vertices.GetCount(), 1) << "a shared vertex alone does not stop the walk";
  EXPECT_EQ(vertices[0], VertexAt(1, 1, 0));

  KyrSubdBoundingVertex* at = nullptr;
  EXPECT_EQ(second->RetrieveBoundingEdgeAtVertex(VertexAt(1, 1, 0), at), KyrSubdBooleanTrue);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->GetClass(), static_cast<KyrVqCell*>(VertexAt(1, 1, 0)));
  // (0, 0, 0) is a corner of the first square only. The variable still holds the vertex found
  // above, so the null check shows that a failed search resets it.
  EXPECT_EQ(second->RetrieveBoundingEdgeAtVertex(VertexAt(0, 0, 0), at), KyrSubdBooleanFalse);
  EXPECT_EQ(at, nullptr);
}

TEST_F(KyrSubdFaceCommonBoundaryTest,
       Queries_RefuseMissingArgumentsAndAnswerNoForAFaceWithoutLoops) {
  // With no loop to walk, a valid vertex is simply not found, while a null argument is still
  // refused: the argument check does not depend on the face having a boundary.
  KyrSubdFaceSurface bare;
  KyrSubdBoundingVertex* at = nullptr;
  KyrVqVertex* vertex = VertexAt(0, 0, 0);
  EXPECT_EQ(bare.RetrieveBoundingEdgeAtVertex(vertex, at), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { bare.RetrieveBoundingEdgeAtVertex(nullptr, at); }), kAbort);
  KyrSubdEdge* occurrence = nullptr;
  EXPECT_EQ(CodeOf([&] { bare.RetrieveEdgeOnVertex(nullptr, occurrence); }), kAbort);
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  EXPECT_EQ(
      CodeOf([&] { bare.RetrieveCommonEdgesWith(nullptr, vertices, edges, KyrSubdBooleanFalse); }),
      kAbort);
}

// A model edge whose occurrence on the face is an intersection edge lying in it, neither an edge
// curve nor a confusion limit edge, is not found on the face; its edge curve in the face's loop
// is.
TEST_F(KyrSubdFaceCommonBoundaryTest, EdgeOnVertex_OnlyEdgeCurvesAndConfusionLimitsCount) {
  KyrSubdFace* square = Square(0, 0);
  KyrVqEdge* boundary = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // Made directly from the factory and not through brep_, so no loop runs along it and its only
  // occurrence is the one linked below.
  KyrVqEdge* crossing = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdIntersectionEdge lying;
  crossing->LinkOccurence(&lying);
  square->LinkLowerDimContent(&lying, 0);
  // Starts on the very occurrence that must be rejected, so an output left untouched would fail
  // the null check.
  KyrSubdEdge* occurrence = &lying;
  EXPECT_EQ(square->RetrieveEdgeOnVertex(crossing, occurrence), KyrSubdBooleanFalse);
  EXPECT_EQ(occurrence, nullptr);
  EXPECT_EQ(square->RetrieveEdgeOnVertex(boundary, occurrence), KyrSubdBooleanTrue);
  ASSERT_NE(occurrence, nullptr);
  EXPECT_EQ(occurrence->IsEC(), KyrSubdBooleanTrue);
  // Both links are undone while the local is still alive: the face and the model edge outlive this
  // test body and would otherwise keep a pointer to an ended object.
  lying.RemoveFromContainerContents();
  crossing->RemoveOccurence(&lying, 0);
}

TEST_F(KyrSubdFaceCommonBoundaryTest, FreeEdgesAtCommonVertices_AskEachVertexInTurn) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(1, 1);
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(a, b, vertices, edges);
  EXPECT_EQ(edges.GetCount(), 0) << "no vertex, nothing asked";
  // The faces are the same as in the call that passed with an empty array, so the abort comes from
  // this entry being visited.
  vertices.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(a, b, vertices, edges); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(a, nullptr, vertices, edges);
            }),
            kAbort);
}

// Every corner of a cube face ends one of its bounding edges in the loop's direction, also where
// the loop runs along an edge against the edge's own direction.
TEST_F(KyrSubdFaceCommonBoundaryTest, BoundingEdgeAtVertex_FindsEveryCornerOfEveryCubeFace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  for (KyrVqFace* face : cube.faces) {
    KyrSubdFace* subd = face->GetSubdFace();
    int found = 0;
    for (double x : {0.0, 1.0})
      for (double y : {0.0, 1.0})
        for (double z : {0.0, 1.0}) {
          KyrVqVertex* corner = VertexAt(x, y, z);
          KyrSubdBoundingVertex* at = nullptr;
          // A no is expected for the four cube corners off this face, so it is skipped here and
          // the count after the loops catches a corner wrongly missed or wrongly found.
          if (subd->RetrieveBoundingEdgeAtVertex(corner, at) != KyrSubdBooleanTrue) continue;
          ++found;
          ASSERT_NE(at, nullptr);
          EXPECT_EQ(at->GetClass(), static_cast<KyrVqCell*>(corner));
        }
    EXPECT_EQ(found, 4) << "a cube face has four corners";
  }
}

}  // namespace
