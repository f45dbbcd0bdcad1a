// Adjacency on the unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1): the connection
// tests, the faces and edges next to others, the cells that faces, edges and cell manifolds
// share, and the vertices and bounding cells of cell sets.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"

namespace {
// Asks static queries of KyrGMTessformUtilities about one cube and compares the results with
// counts that can be worked out by hand. The constants index the faces and must keep the fixture's
// face order, since F and Faces pick faces by them. Output lists are often reused from one call to
// the next, so many expected sizes also show whether a query replaces or extends what it is given.
// Each test ends by checking NoOwedMemberMet.
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

class CubeAdjacency : public KyrTessformCubeTest {};

TEST_F(CubeAdjacency, ConnectionTests) {
  struct Row {
    const char* name;
    bool got, expected;
  };
  // All the queries run while this array is built; the loop below only compares the stored
  // results, so one failing row does not hide the others.
  const Row rows[] = {
      {"EdgesAtACorner", KyrGMTessformUtilities::AreConnected(*E(o_, x_), *E(o_, y_)), true},
      {"OppositeEdges", KyrGMTessformUtilities::AreConnected(*E(o_, x_), *E(y_, xy_)), false},
      {"FacesAcrossAnEdge", KyrGMTessformUtilities::AreConnected(*F(kBottom), *F(kFront)), true},
      {"OppositeFaces", KyrGMTessformUtilities::AreConnected(*F(kBottom), *F(kTop)), false},
      {"FaceAndTheBorderOfASet",
       KyrGMTessformUtilities::AreConnected(*F(kTop), Faces({kBottom, kFront})), true},
      {"FaceInsideTheSetOnlyAtItsBorder",
       KyrGMTessformUtilities::AreConnected(*F(kBottom), Faces({kBottom})), true},
      {"FaceSetsThroughBorders",
       KyrGMTessformUtilities::AreConnected(Faces({kBottom}), Faces({kLeft, kTop})), true},
      {"FaceSetsApart", KyrGMTessformUtilities::AreConnected(Faces({kBottom}), Faces({kTop})),
       false},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;

  KyrListPtrKyrEdge a, b;
  a.Append(E(o_, x_));
  b.Append(E(x_, xy_));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(a, b)) << "edge sets through a vertex";
  // One touching pair is enough for two sets. The corner (0,0,0) is off the plane z = 1, so the
  // sets are apart until (1,1,1), a corner of the top, joins the list.
  KyrListPtrKyrCell top, corner;
  top.Append(F(kTop));
  corner.Append(V(o_));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(top, corner));
  corner.Append(V(KyrMathPoint(1, 1, 1)));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(top, corner)) << "cell sets through a vertex";

  // This overload also collects the faces that touch. The top shares no edge with the bottom and
  // is left out; the others keep their input order.
  KyrListPtrKyrFace touching;
  EXPECT_TRUE(
      KyrGMTessformUtilities::AreConnected(*F(kBottom), Faces({kTop, kFront, kLeft}), touching));
  EXPECT_EQ(touching, Faces({kFront, kLeft}));
  // A list entry made from index -1 makes this query throw, whereas GetCommonBoundingEdges below
  // accepts one.
  EXPECT_THROW(KyrGMTessformUtilities::AreConnected(*F(kBottom), Faces({-1}), touching), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeAdjacency, NeighboursOfFacesAndEdges) {
  KyrListPtrKyrFace out;
  KyrGMTessformUtilities::GetAdjacentFaces(Faces({kBottom}), Body(), out);
  EXPECT_EQ(out.Size(), 4);
  // Positions in these lists start at 1, so a Locate result of 0 means absent.
  EXPECT_EQ(out.Locate(F(kTop)), 0);
  out.RemoveAll();
  // The back touches the bottom but not the front, and the top touches the front but not the
  // bottom, which leaves the left and the right.
  KyrGMTessformUtilities::GetCommonAdjacentFaces(Faces({kBottom, kFront}), Body(), out);
  ASSERT_EQ(out.Size(), 2) << "the faces next to the bottom that also touch the front";
  EXPECT_NE(out.Locate(F(kLeft)), 0);
  EXPECT_NE(out.Locate(F(kRight)), 0);

  KyrListPtrKyrEdge edges;
  // Three edges meet at each cube corner, so each end of this edge adds two others: 2 + 2 = 4.
  KyrGMTessformUtilities::GetAdjacentEdges(nullptr, *E(o_, x_), Body(), edges);
  EXPECT_EQ(edges.Size(), 4) << "two more edges at each end";
  EXPECT_EQ(edges.Locate(E(o_, x_)), 0);
  KyrListPtrKyrEdge reference, candidates, found;
  reference.Append(E(o_, x_));
  candidates.Append(E(o_, y_));
  candidates.Append(E(y_, xy_));
  KyrGMTessformUtilities::GetAdjacentEdgeList(reference, candidates, found);
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], E(o_, y_));
  EXPECT_EQ(KyrGMTessformUtilities::GetOtherFace(E(o_, x_), F(kBottom), &Body(), nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeAdjacency, CommonEdgesAndVertices) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetCommonEdges(*F(kBottom), *F(kFront), edges);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], E(o_, x_));
  EXPECT_EQ(KyrGMTessformUtilities::GetCommonEdgeFromFaces(Faces({kBottom, kFront})), E(o_, x_));
  EXPECT_EQ(KyrGMTessformUtilities::GetCommonEdgeFromFaces(Faces({kBottom, kTop})), nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::GetCommonEdgeFromFaces(Faces({kBottom})), nullptr);
  // The pairs are bottom-front, bottom-left and front-left, each sharing one edge.
  KyrGMTessformUtilities::GetCommonEdgesBetweenTwofaces(Faces({kBottom, kFront, kLeft}), edges);
  EXPECT_EQ(edges.Size(), 3) << "one edge per touching pair";
  KyrListPtrKyrFace firstFaces, secondFaces;
  // The three outputs run in parallel: edge k lies between firstFaces[k] and secondFaces[k], so
  // the front appears twice. The -1 entry adds no pair. The list held three edges before the call
  // and holds two after it, so it is emptied first.
  KyrGMTessformUtilities::GetCommonBoundingEdges(Faces({kBottom, kTop}), Faces({kFront, -1}), edges,
                                                 firstFaces, secondFaces);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_EQ(firstFaces, Faces({kBottom, kTop}));
  EXPECT_EQ(secondFaces, Faces({kFront, kFront}));

  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetCommonVertices(*F(kBottom), *F(kFront), *F(kLeft), vertices);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_EQ(vertices[1], V(o_));
  KyrGMTessformUtilities::GetCommonVertices(Faces({kBottom, kFront, kLeft}), vertices);
  ASSERT_EQ(vertices.Size(), 1);
  // The vertex left by the previous call must disappear, so an empty result still clears the list.
  KyrGMTessformUtilities::GetCommonVertices(Faces({kBottom, kTop}), vertices);
  EXPECT_EQ(vertices.Size(), 0);
  KyrListPtrKyrEdge chain;
  chain.Append(E(o_, x_));
  chain.Append(E(x_, xy_));
  chain.Append(E(o_, y_));
  // The edges form the path (0,1,0), (0,0,0), (1,0,0), (1,1,0), whose two middle points each
  // belong to two edges.
  KyrGMTessformUtilities::GetCommonVerticeFromEdges(chain, vertices);
  EXPECT_EQ(vertices.Size(), 2) << "the inner vertices of the chain";
  const KyrListPtrKyrFace sides[2] = {Faces({kBottom}), Faces({kLeft})};
  // The bottom and the left meet along x = 0, z = 0, so the result is the two ends of that edge.
  KyrGMTessformUtilities::GetCommonBoundingVertices(sides, vertices);
  EXPECT_EQ(vertices.Size(), 2);

  KyrListPtrListPOfKyrEdge lists;
  // The null list is skipped in the search but still counts in the numbering, so the chain is list
  // 2.
  lists.Append(nullptr);
  lists.Append(&chain);
  int list = 0, position = 0;
  EXPECT_TRUE(KyrGMTessformUtilities::LocateEdge(E(x_, xy_), lists, list, position));
  EXPECT_EQ(list, 2);
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(KyrGMTessformUtilities::LocateEdge(E(y_, xy_), lists, list, position));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeAdjacency, CellsSharedByCellManifoldsAndVerticesOfSets) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
  ASSERT_NE(live, nullptr);
  auto manifold = [&](std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(F(i));
    return live->CreateCellManifold(cells);
  };
  KyrCellManifold* bottom = manifold({kBottom});
  KyrCellManifold* sides = manifold({kFront, kLeft});
  KyrListPtrKyrCellManifold lists[2];
  lists[0].Append(bottom);
  lists[1].Append(sides);
  KyrListPtrKyrCell common;
  // The third argument is the dimension of the cells wanted: 1 for edges here, 0 for vertices
  // below.
  KyrGMTessformUtilities::GetCommonCells(2, lists, 1, common);
  EXPECT_EQ(common.Size(), 2) << "the two bottom edges of the front and the left";
  // Of the bottom's four corners only (1,1,0) lies on neither the front nor the left, which leaves
  // 3. The two edges found before are gone from the list.
  KyrGMTessformUtilities::GetCommonCells(2, lists, 0, common);
  EXPECT_EQ(common.Size(), 3);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrCellManifold both;
  both.Append(bottom);
  both.Append(sides);
  // The edge between the front and the left is not counted, because both faces belong to the same
  // manifold.
  KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(both, edges);
  EXPECT_EQ(edges.Size(), 2);

  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(Faces({kBottom, kTop}), vertices);
  EXPECT_EQ(vertices.Size(), 8);
  EXPECT_THROW(KyrGMTessformUtilities::GetVerticesFromFaces(Faces({kBottom, -1}), vertices),
               KyrError);
  KyrListPtrKyrCell cells;
  cells.Append(F(kBottom));
  cells.Append(E(z_, KyrMathPoint(1, 0, 1)));
  cells.Append(V(o_));
  KyrListPtrKyrVertex all;
  KyrGMTessformUtilities::GetAllVertices(cells, all);
  EXPECT_EQ(all.Size(), 6) << "four of the face, two of the edge, the vertex already met";
  KyrListPtrKyrCell bounding;
  // The null entry is there to show that the call keeps existing content: 1 + 4 + 2 = 7. The
  // vertex in the input has no bounding cells and adds nothing.
  bounding.Append(nullptr);
  KyrGMTessformUtilities::GetBoundingCells(cells, bounding);
  EXPECT_EQ(bounding.Size(), 7) << "appended: the four edges of the face, the two ends of the edge";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
