// Adjacency at the limits: the face across a free border edge (an open shell) or a non-manifold
// edge (two cubes sharing a face) is none; two adjacent input faces are each other's neighbours;
// the common cells of no list or of one list; the common vertices of one edge; the common
// neighbours of no face.

#include <gtest/gtest.h>

#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrVertex.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"

namespace {

constexpr int kBottom = 0, kTop = 1, kFront = 2, kLeft = 4;

class KyrGMTessformAdjacencyEdgeCasesTest : public KyrTessformCubeTest {};

TEST_F(KyrGMTessformAdjacencyEdgeCasesTest, AdjacentFace_NoneAcrossAFreeOrNonManifoldEdge) {
  {
    KyrGeoFactory factory;
    KyrTestBrep open(factory);
    // The cube without its face x = 1; its first face is z = 0.
    KyrListPtrKyrCell cells;
    open.MakeOpenShell()->GetAllCells(cells, 2);
    ASSERT_EQ(cells.Size(), 5);
    auto* bottom = dynamic_cast<KyrFace*>(cells[1]);
    ASSERT_NE(bottom, nullptr);
    KyrEdge* free = static_cast<KyrEdge*>(
        open.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
    KyrFace* other = bottom;
    KyrGMTessformUtilities::GetAdjacentFace(*bottom, *free, *open.BodyItf(), other);
    EXPECT_EQ(other, nullptr) << "one face on the edge";
  }
  {
    KyrGeoFactory factory;
    KyrTestBrep two(factory);
    KyrTestBrep::Solid cubes = two.MakeTwoCubes();
    // The edge (1, 0, 0)-(1, 1, 0) bounds the bottoms of both cubes and the shared face x = 1.
    KyrEdge* shared = static_cast<KyrEdge*>(
        two.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
    KyrFace* bottom = static_cast<KyrFace*>(cubes.faces[0]->GetInterface());
    KyrFace* other = bottom;
    KyrGMTessformUtilities::GetAdjacentFace(*bottom, *shared, *two.BodyItf(), other);
    EXPECT_EQ(other, nullptr) << "three faces on the edge";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMTessformAdjacencyEdgeCasesTest, Neighbours_TwoAdjacentInputsAndEmptyLists) {
  KyrListPtrKyrFace out;
  KyrGMTessformUtilities::GetAdjacentFaces(Faces({kBottom, kFront}), Body(), out);
  EXPECT_NE(out.Locate(F(kBottom)), 0) << "the bottom next to the front";
  EXPECT_NE(out.Locate(F(kFront)), 0) << "the front next to the bottom";

  KyrListPtrKyrFace untouched = Faces({kTop});
  KyrGMTessformUtilities::GetCommonAdjacentFaces(KyrListPtrKyrFace(), Body(), untouched);
  EXPECT_EQ(untouched, Faces({kTop}));

  KyrListPtrKyrEdge one;
  one.Append(E(o_, x_));
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetCommonVerticeFromEdges(one, vertices);
  EXPECT_EQ(vertices.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMTessformAdjacencyEdgeCasesTest, CommonCells_OfNoListAndOfOneList) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell faces;
  faces.Append(F(kBottom));
  faces.Append(F(kLeft));
  KyrListPtrKyrCellManifold lists[1];
  lists[0].Append(live->CreateCellManifold(faces));
  KyrListPtrKyrCell common;
  common.Append(F(kTop));
  KyrGMTessformUtilities::GetCommonCells(0, lists, 1, common);
  EXPECT_EQ(common.Size(), 0);
  KyrGMTessformUtilities::GetCommonCells(1, lists, 1, common);
  EXPECT_EQ(common.Size(), 7) << "the edges of the bottom and the left, the shared one once";
  KyrGMTessformUtilities::GetCommonCells(1, lists, 2, common);
  EXPECT_EQ(common.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells the bottom shares with the front and the left, by dimension: every dimension takes
// the shared edges and their vertices, as the bottom's own list holds its edges and vertices.
TEST_F(KyrGMTessformAdjacencyEdgeCasesTest, CommonCells_EveryDimensionIncludesTheSharedBoundary) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell bottom, sides;
  bottom.Append(F(kBottom));
  sides.Append(F(kFront));
  sides.Append(F(kLeft));
  KyrListPtrKyrCellManifold lists[2];
  lists[0].Append(live->CreateCellManifold(bottom));
  lists[1].Append(live->CreateCellManifold(sides));
  struct Row {
    int dimension;
    int edges, vertices;
  };
  for (const Row& row : {Row{1, 2, 0}, Row{0, 0, 3}, Row{2, 0, 0}, Row{-1, 2, 3}}) {
    SCOPED_TRACE(row.dimension);
    KyrListPtrKyrCell common;
    KyrGMTessformUtilities::GetCommonCells(2, lists, row.dimension, common);
    int edges = 0, vertices = 0;
    for (KyrCell* cell : common) {
      if (dynamic_cast<KyrEdge*>(cell)) ++edges;
      if (dynamic_cast<KyrVertex*>(cell)) ++vertices;
    }
    EXPECT_EQ(common.Size(), row.edges + row.vertices);
    EXPECT_EQ(edges, row.edges);
    EXPECT_EQ(vertices, row.vertices);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The common border edges of cell manifolds: a later cell manifold of vertices has no border
// edges to compare and is a fault of the list; one of faces or of edges is read.
TEST_F(KyrGMTessformAdjacencyEdgeCasesTest, CommonEdgesOfCellManifolds_AVertexManifoldIsAnError) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell bottom, front, corner, edge;
  bottom.Append(F(kBottom));
  front.Append(F(kFront));
  corner.Append(V(o_));
  edge.Append(E(o_, x_));
  KyrCellManifold* faces[2] = {live->CreateCellManifold(bottom), live->CreateCellManifold(front)};
  KyrCellManifold* ofVertex = live->CreateCellManifold(corner);
  KyrCellManifold* ofEdge = live->CreateCellManifold(edge);
  ASSERT_NE(ofVertex, nullptr);
  ASSERT_NE(ofEdge, nullptr);
  KyrListPtrKyrCellManifold lists[3];
  for (KyrCellManifold* manifold : {faces[0], faces[1]}) lists[0].Append(manifold);
  for (KyrCellManifold* manifold : {faces[0], ofEdge}) lists[1].Append(manifold);
  for (KyrCellManifold* manifold : {faces[0], ofVertex}) lists[2].Append(manifold);
  KyrListPtrKyrEdge out;
  KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(lists[0], out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], E(o_, x_));
  KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(lists[1], out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], E(o_, x_));
  EXPECT_THROW(KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(lists[2], out), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The faces around a vertex are those of that vertex alone, whatever the output held: at each of
// the eight corners, a list loaded with the three faces away from the corner (twice over) comes
// back as exactly the three faces that have the corner among their vertices.
class KyrGMTessformRadialFacesTest : public KyrTessformConfiguredCubeTest {
 protected:
  bool HasVertex(KyrFace* face, KyrVertex* vertex) {
    KyrListPtrKyrVertex vertices;
    KyrGMTessformUtilities::GetCommonVertices(*face, *face, vertices);
    return vertices.Locate(vertex) != 0;
  }
};

TEST_F(KyrGMTessformRadialFacesTest, FacesAroundEachCorner_OutputEmptiedFirst) {
  for (int corner = 0; corner < 8; ++corner) {
    const KyrMathPoint p(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
    KyrVertex* vertex = V(p);
    ASSERT_NE(vertex, nullptr) << corner;
    KyrListPtrKyrFace out;
    int away = 0;
    for (int i = 0; i < 6; ++i)
      if (!HasVertex(F(i), vertex)) {
        out.Append(F(i));
        out.Append(F(i));
        ++away;
      }
    ASSERT_EQ(away, 3) << corner;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration_, vertex, &Body(), out);
    ASSERT_EQ(out.Size(), 3) << "corner " << corner;
    for (KyrFace* face : out) EXPECT_TRUE(HasVertex(face, vertex)) << "corner " << corner;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The faces an edge list bounds are added once each over the whole output, so that the caller's
// own repeated entries are merged too; and with every end's faces wanted, the faces at both ends
// of the edge reach the table, the second end adding to the first.
TEST_F(KyrGMTessformRadialFacesTest, FacesOfEdges_NoDuplicatesOverTheWholeOutput) {
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, x_));
  KyrListPtrKyrFace out = Faces({kTop, kTop});
  KyrGMTessformUtilities::GetAdjacentFaces(configuration_, edges, &Body(), out);
  ASSERT_EQ(out.Size(), 3);
  EXPECT_EQ(out[1], F(kTop));
  EXPECT_NE(out.Locate(F(kBottom)), 0);
  EXPECT_NE(out.Locate(F(kFront)), 0);

  KyrEdgeHashTable table;
  table.Insert(E(o_, x_));
  KyrFaceHashTable atEnds;
  KyrGMTessformUtilities::GetAdjacentFaces(configuration_, table, Body(), atEnds, 1);
  EXPECT_EQ(atEnds.Size(), 4) << "three faces at each end, two of them shared";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A null edge in the edge list or the edge table of the faces an edge set bounds is a fault of
// the caller: both forms raise the invalid-internal-data error.
TEST_F(KyrGMTessformRadialFacesTest, FacesOfEdges_ANullEdgeIsAnInternalError) {
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, x_));
  edges.Append(nullptr);
  KyrListPtrKyrFace out;
  EXPECT_THROW(KyrGMTessformUtilities::GetAdjacentFaces(configuration_, edges, &Body(), out),
               KyrError);
  KyrEdgeHashTable table;
  table.Insert(E(o_, x_));
  table.Insert(nullptr);
  KyrFaceHashTable faces;
  if (table.Size() == 2) {
    EXPECT_THROW(KyrGMTessformUtilities::GetAdjacentFaces(configuration_, table, Body(), faces, 0),
                 KyrError);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
