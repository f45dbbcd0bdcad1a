// The topology utilities over the faces of a closed cube (each edge shared by two faces): border
// and internal edges, boundary cells, common edges, vertices and border cells, extremities of
// edge chains, the previous and next edge, and extractions by type.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTableOrx.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrVqVertex.h"
#include "KyrVqEdge.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqFace.h"

namespace {

class KyrGMTopoUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = box_.MakeClosedCube();
    // A face adjacent to face 0 and the one opposite it, found by their common edges.
    for (int i = 1; i < 6; ++i) {
      KyrEdgeHashTable common;
      KyrGMTopoUtilities::GetCommonEdges(Face(0), Face(i), common);
      if (common.Size() == 1 && adjacent_ < 0) adjacent_ = i;
      if (common.Size() == 0) opposite_ = i;
    }
    ASSERT_GE(adjacent_, 0);
    ASSERT_GE(opposite_, 0);
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrFaceHashTable Faces(std::initializer_list<int> indices) {
    KyrFaceHashTable table;
    for (int i : indices) table.Insert(Face(i));
    return table;
  }
  // The edges of face i, in boundary order.
  KyrEdgeHashTable EdgesOf(int i) {
    KyrEdgeHashTable edges;
    KyrGMTopoUtilities::GetBoundaryCells(Face(i), edges);
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  int adjacent_ = -1, opposite_ = -1;
};

TEST_F(KyrGMTopoUtilitiesTest, BorderEdges_SharedEdgesAreInternal) {
  struct Row {
    const char* label;
    int count;  // faces 0, adjacent, opposite, then the others
    int borders, internal;
  };
  for (const Row& row : {Row{"one face", 1, 4, 0}, Row{"two adjacent faces", 2, 6, 1},
                         Row{"the whole cube", 6, 0, 12}}) {
    SCOPED_TRACE(row.label);
    KyrFaceHashTable faces;
    faces.Insert(Face(0));
    if (row.count >= 2) faces.Insert(Face(adjacent_));
    for (int i = 1; i < 6 && row.count == 6; ++i) faces.Insert(Face(i));
    KyrEdgeHashTable borders, internal;
    KyrFaceHashTable borderFaces;
    KyrOrxHashTableWithAssoc edgeToFace;
    KyrGMTopoUtilities::GetBorderEdges(faces, borders, &internal, &borderFaces, &edgeToFace);
    EXPECT_EQ(borders.Size(), row.borders);
    EXPECT_EQ(internal.Size(), row.internal);
    EXPECT_EQ(borderFaces.Size(), row.count == 6 ? 0 : row.count);
    EXPECT_EQ(edgeToFace.Size(), row.borders);
    KyrCellHashTable generic, genericBorders;
    for (int i = 0; i < faces.Size(); ++i) generic.Insert(faces.Get(i));
    KyrGMTopoUtilities::GetBorders(generic, genericBorders);
    EXPECT_EQ(genericBorders.Size(), row.borders) << "the same rule on any table";
  }
  // The edge-to-face table is filled only with the border faces.
  KyrFaceHashTable pair = Faces({0});
  pair.Insert(Face(adjacent_));
  KyrEdgeHashTable borders;
  KyrOrxHashTableWithAssoc edgeToFace;
  KyrGMTopoUtilities::GetBorderEdges(pair, borders, nullptr, nullptr, &edgeToFace);
  EXPECT_EQ(edgeToFace.Size(), 0);
}

TEST_F(KyrGMTopoUtilitiesTest, CommonCells_OfAdjacentAndOppositeFaces) {
  KyrFaceHashTable a = Faces({0}), b = Faces({adjacent_}), c = Faces({opposite_});
  KyrEdgeHashTable common;
  KyrGMTopoUtilities::GetCommonEdges(a, b, common);
  EXPECT_EQ(common.Size(), 1);
  common.RemoveAll();
  KyrGMTopoUtilities::GetCommonEdges(a, c, common);
  EXPECT_EQ(common.Size(), 0);
  KyrFaceHashTable three = Faces({0});
  three.Insert(Face(adjacent_));
  three.Insert(Face(opposite_));
  KyrGMTopoUtilities::GetCommonEdges(three, common);
  EXPECT_EQ(common.Size(), 0) << "no edge common to every face";

  KyrCellHashTable cells;
  KyrGMTopoUtilities::GetCommonBorderCells(a, b, 1, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_NE(dynamic_cast<KyrEdge*>(cells.Get(0)), nullptr);
  cells.RemoveAll();
  KyrGMTopoUtilities::GetCommonBorderCells(a, c, 2, cells);
  EXPECT_EQ(cells.Size(), 0) << "opposite faces share no vertex";
  KyrEdgeHashTable edges = EdgesOf(0);
  EXPECT_THROW(KyrGMTopoUtilities::GetCommonBorderCells(a, edges, 1, cells), KyrError);

  KyrVertexHashTable vertices;
  KyrGMTopoUtilities::GetCommonVertices(Face(0), Face(adjacent_), vertices);
  EXPECT_EQ(vertices.Size(), 2);
  vertices.RemoveAll();
  KyrGMTopoUtilities::GetCommonBorderVertices(a, b, vertices);
  EXPECT_EQ(vertices.Size(), 2);
  vertices.RemoveAll();
  KyrGMTopoUtilities::GetCommonBoundingVertices(a, c, vertices);
  EXPECT_EQ(vertices.Size(), 0);

  KyrCellHashTable empty, out;
  KyrGMTopoUtilities::IntersectionBetweenCellHashTables(a, empty, out);
  EXPECT_EQ(out.Size(), 0);
}

// Three faces meeting at a corner: one vertex is on all three, four on two of them at least.
TEST_F(KyrGMTopoUtilitiesTest, CommonVertices_AllOrAtLeastTwo) {
  int third = -1;
  for (int i = 1; i < 6 && third < 0; ++i) {
    if (i == adjacent_ || i == opposite_) continue;
    KyrEdgeHashTable withAdjacent;
    KyrGMTopoUtilities::GetCommonEdges(Face(adjacent_), Face(i), withAdjacent);
    if (withAdjacent.Size() == 1) third = i;
  }
  ASSERT_GE(third, 0);
  KyrFaceHashTable corner = Faces({0, adjacent_, third});
  KyrVertexHashTable all, some;
  KyrGMTopoUtilities::GetCommonVertices(corner, true, all);
  KyrGMTopoUtilities::GetCommonVertices(corner, false, some);
  EXPECT_EQ(all.Size(), 1);
  EXPECT_EQ(some.Size(), 4);
}

TEST_F(KyrGMTopoUtilitiesTest, Extremities_OfOpenAndClosedChains) {
  KyrEdgeHashTable loop = EdgesOf(0);
  ASSERT_EQ(loop.Size(), 4);
  KyrVertexHashTable extremities, inner;
  KyrEdgeHashTable extremityEdges;
  KyrGMTopoUtilities::GetExtremities(loop, extremities, &inner, &extremityEdges);
  EXPECT_EQ(extremities.Size(), 0);
  EXPECT_EQ(inner.Size(), 4);
  KyrEdgeHashTable chain;
  for (int i = 0; i < 3; ++i) chain.Insert(loop.Get(i));
  KyrGMTopoUtilities::GetExtremities(chain, extremities, &inner, &extremityEdges);
  EXPECT_EQ(extremities.Size(), 2);
  EXPECT_EQ(inner.Size(), 2) << "emptied first";
  EXPECT_EQ(extremityEdges.Size(), 2);

  KyrVertexHashTable ends;
  KyrGMTopoUtilities::GetVertices(loop, ends);
  EXPECT_EQ(ends.Size(), 4);
  std::unique_ptr<KyrCellHashTableOrx> boundary(KyrGMTopoUtilities::GetBoundaryCells(loop));
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->GetDimType(), 0);
  EXPECT_EQ(boundary->Size(), 4);
  EXPECT_EQ(KyrGMTopoUtilities::GetBoundaryCells(ends), nullptr) << "nothing below vertices";
}

TEST_F(KyrGMTopoUtilitiesTest, PreviousAndNext_AmongTheLoop) {
  KyrEdgeHashTable loop = EdgesOf(0);
  auto* edge = dynamic_cast<KyrEdge*>(loop.Get(1));
  KyrCellHashTable others;
  for (int i = 0; i < loop.Size(); ++i)
    if (loop.Get(i) != edge) others.Insert(loop.Get(i));
  KyrCell *previous = nullptr, *next = nullptr;
  unsigned char unique = 9;
  KyrGMTopoUtilities::GetPreviousAndNextEdge(edge, others, previous, next, &unique);
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(previous, next);
  EXPECT_EQ(unique, 1);
  // With the edge itself among the candidates, it matches both of its vertices.
  KyrCellHashTable all;
  for (int i = 0; i < loop.Size(); ++i) all.Insert(loop.Get(i));
  KyrGMTopoUtilities::GetPreviousAndNextEdge(edge, all, previous, next, &unique);
  EXPECT_EQ(unique, 0);
  EXPECT_FALSE(KyrGMTopoUtilities::HasFreeBorderEdge(Face(0), box_.BodyItf()));
  KyrFaceHashTable faces;
  KyrGMTopoUtilities::GetBoundedCells(edge, box_.BodyItf(), faces);
  EXPECT_EQ(faces.Size(), 2);
}

TEST_F(KyrGMTopoUtilitiesTest, Connection_AndGroupsOfConnectedFaces) {
  KyrFaceHashTable empty;
  EXPECT_TRUE(KyrGMTopoUtilities::AreConnected(empty));
  EXPECT_FALSE(KyrGMTopoUtilities::AreConnected(empty, empty));
  KyrFaceHashTable pair = Faces({0, adjacent_}), apart = Faces({0, opposite_});
  EXPECT_TRUE(KyrGMTopoUtilities::AreConnected(pair));
  EXPECT_FALSE(KyrGMTopoUtilities::AreConnected(apart));
  EXPECT_TRUE(KyrGMTopoUtilities::AreConnected(Faces({0}), Faces({adjacent_})));
  EXPECT_FALSE(KyrGMTopoUtilities::AreConnected(Faces({0}), Faces({opposite_})));

  // Face 0 and its opposite are two groups; with a face next to both they are one, found ring
  // after ring from the seed.
  KyrFaceHashTable* groups = nullptr;
  unsigned int count = 0;
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(apart, groups, count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(groups[0].Get(0), Face(0));
  EXPECT_EQ(groups[1].Get(0), Face(opposite_));
  delete[] groups;
  KyrFaceHashTable three = Faces({0, opposite_, adjacent_});
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(three, groups, count);
  ASSERT_EQ(count, 1u);
  ASSERT_EQ(groups[0].Size(), 3);
  EXPECT_EQ(groups[0].Get(0), Face(0));
  EXPECT_EQ(groups[0].Get(1), Face(adjacent_));
  EXPECT_EQ(groups[0].Get(2), Face(opposite_));
  delete[] groups;
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(empty, groups, count);
  EXPECT_EQ(groups, nullptr);
  EXPECT_EQ(count, 0u);
}

TEST_F(KyrGMTopoUtilitiesTest, Adjacency_OfEdgesAndFaces) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrEdgeHashTable loop = EdgesOf(0);
  auto* edge = dynamic_cast<KyrEdge*>(loop.Get(0));
  KyrEdgeHashTable around;
  KyrGMTopoUtilities::GetAdjacentEdges(configuration, edge, box_.BodyItf(), around);
  EXPECT_EQ(around.Size(), 4) << "two more edges at each end of a cube's edge";
  EXPECT_EQ(around.Locate(edge), nullptr);
  KyrFaceHashTable faces;
  KyrEdgeHashTable one;
  one.Insert(edge);
  KyrGMTopoUtilities::GetAdjacentFaces(configuration, box_.BodyItf(), one, faces);
  EXPECT_EQ(faces.Size(), 2);
  KyrFaceHashTable all = Faces({0, 1, 2, 3, 4, 5}), byEdge, byVertex;
  KyrGMTopoUtilities::GetAdjacentFaceHT(edge, all, byEdge, false);
  KyrGMTopoUtilities::GetAdjacentFaceHT(edge, all, byVertex, true);
  EXPECT_EQ(byEdge.Size(), 2);
  EXPECT_EQ(byVertex.Size(), 4) << "every face but the one opposite each of the two";
  configuration->Release();
}

// An edge, an edge sharing a vertex with it and a face touching neither make two groups; a
// cell that links the two merges them.
TEST_F(KyrGMTopoUtilitiesTest, MultiDimensionGroups_MergeWhenLinked) {
  KyrEdgeHashTable loop = EdgesOf(0);
  KyrCell* first = loop.Get(0);
  KyrCell* next = nullptr;
  KyrCell* previous = nullptr;
  KyrGMTopoUtilities::GetPreviousAndNextEdge(dynamic_cast<KyrEdge*>(first), loop, previous, next);
  KyrListPtrKyrCell cells;
  cells.Append(first);
  cells.Append(next == first ? previous : next);
  cells.Append(Face(opposite_));
  KyrListPtrListPOfKyrCell groups;
  KyrGMTopoUtilities::GetGroupsOfMultiDimConnexCells(cells, groups);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups[1]->Size(), 2);
  EXPECT_EQ(groups[2]->Size(), 1);
  for (KyrListPtrKyrCell* group : groups) delete group;
  groups.RemoveAll();
  // A face next to both links the edge group and the opposite face.
  cells.Append(Face(adjacent_));
  KyrGMTopoUtilities::GetGroupsOfMultiDimConnexCells(cells, groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1]->Size(), 4);
  for (KyrListPtrKyrCell* group : groups) delete group;
}

// The four edges of a face form one closed chain; a T of three edges started on its stem
// branches and leaves the two others; a face as start fails without change.
TEST_F(KyrGMTopoUtilitiesTest, EdgeOrdering_ChainsOrFails) {
  KyrEdgeHashTable loop = EdgesOf(0);
  KyrCellHashTable square;
  for (int i : {0, 2, 1, 3}) square.Insert(loop.Get(i));
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(square, nullptr), 0);
  ASSERT_EQ(square.Size(), 4);
  for (int i = 0; i + 1 < 4; ++i) {
    KyrVertexHashTable a, b, common;
    KyrEdgeHashTable one, two;
    one.Insert(square.Get(i));
    two.Insert(square.Get(i + 1));
    KyrGMTopoUtilities::GetVertices(one, a);
    KyrGMTopoUtilities::GetVertices(two, b);
    KyrGMTopoUtilities::IntersectionBetweenCellHashTables(a, b, common);
    EXPECT_EQ(common.Size(), 1) << "consecutive edges of the chain meet, at " << i;
  }
  // A T: an edge of face 0 with the two edges that leave its start vertex on other faces.
  auto* stem = dynamic_cast<KyrEdge*>(loop.Get(0));
  KyrVertex *s = nullptr, *e = nullptr;
  stem->GetVertices(&s, &e);
  KyrEdgeHashTable atStart;
  KyrGMTopoUtilities::GetBoundedCells(s, box_.BodyItf(), atStart);
  ASSERT_EQ(atStart.Size(), 3);
  KyrCellHashTable t;
  for (int i = 0; i < atStart.Size(); ++i) t.Insert(atStart.Get(i));
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(t, stem), 0x80004005L);
  EXPECT_EQ(t.Size(), 2);
  EXPECT_EQ(t.Locate(stem), nullptr);
  KyrCellHashTable withFace;
  withFace.Insert(Face(0));
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(withFace, nullptr), 0x80004005L);
  EXPECT_EQ(withFace.Size(), 1);
  KyrCellHashTable none;
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(none, nullptr), 0);
  // A start outside a non-empty table takes nothing into the chain: a failure, table unchanged.
  KyrCellHashTable three;
  for (int i = 0; i < 3; ++i) three.Insert(loop.Get(i));
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(three, loop.Get(3)), 0x80004005L);
  EXPECT_EQ(three.Size(), 3);
}

// A chain that branches on one side of its start: the growth on the other side still runs, so
// the table keeps only the edge that neither growth took (the branch's far edge).
TEST_F(KyrGMTopoUtilitiesTest, EdgeOrdering_ABranchOnOneSideStillGrowsTheOther) {
  auto edge = [this](const KyrMathPoint& a, const KyrMathPoint& b) -> KyrCell* {
    return dynamic_cast<KyrEdge*>(box_.Edge(a, b)->GetInterface());
  };
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(1, 1, 0), f(0, 1, 1), g(0, 0, 1);
  KyrCell* start = edge(a, b);
  KyrCell* far = edge(f, g);
  KyrCellHashTable table;
  for (KyrCell* cell : {start, edge(a, c), edge(b, d), edge(c, d), edge(c, f), far})
    table.Insert(cell);
  EXPECT_EQ(KyrGMTopoUtilities::FastEdgeOrdering(table, start), 0x80004005L);
  ASSERT_EQ(table.Size(), 1) << "every edge but the far one joined the chain";
  EXPECT_EQ(table.Get(0), far);
}

// The radial walks around a corner of the cube: three edges and three faces meet there.
TEST_F(KyrGMTopoUtilitiesTest, RadialWalks_AroundVertices) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrBody* body = box_.BodyItf();
  auto* edge = dynamic_cast<KyrEdge*>(EdgesOf(0).Get(0));
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  KyrEdgeHashTable edges;
  KyrFaceHashTable faces;
  KyrGMTopoUtilities::GetAdjacentCells(configuration, start, body, edges, faces);
  EXPECT_EQ(edges.Size(), 3);
  EXPECT_EQ(faces.Size(), 3);
  EXPECT_NE(edges.Locate(edge), nullptr);
  KyrFaceHashTable around;
  KyrGMTopoUtilities::GetAdjacentFaces(configuration, start, body, around);
  EXPECT_EQ(around.Size(), 3);
  KyrVertexHashTable ends;
  ends.Insert(start);
  ends.Insert(end);
  KyrEdgeHashTable atEnds;
  KyrGMTopoUtilities::GetAdjacentEdges(configuration, ends, body, atEnds);
  EXPECT_EQ(atEnds.Size(), 5) << "the edge itself and two more at each end";
  // Null inputs give nothing.
  KyrEdgeHashTable none;
  KyrFaceHashTable noFaces;
  KyrGMTopoUtilities::GetAdjacentCells(nullptr, start, body, none, noFaces);
  KyrGMTopoUtilities::GetAdjacentFaces(configuration, nullptr, body, noFaces);
  KyrGMTopoUtilities::GetAdjacentEdges(configuration, ends, nullptr, none);
  EXPECT_EQ(none.Size() + noFaces.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

// Connection through a face's own border edges, and the faces next to a set.
TEST_F(KyrGMTopoUtilitiesTest, ConnectedAndAdjacentFaces_ToEdgesAndFaces) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrBody* body = box_.BodyItf();
  KyrEdgeHashTable loop = EdgesOf(0);
  auto* edge = dynamic_cast<KyrEdge*>(loop.Get(0));
  KyrEdgeHashTable one;
  one.Insert(edge);
  KyrFaceHashTable all = Faces({0, 1, 2, 3, 4, 5});
  struct Row {
    const char* label;
    bool byVertex;
    int expected;
  };
  for (const Row& row : {Row{"through the edge", false, 2}, Row{"through its vertices", true, 4}}) {
    SCOPED_TRACE(row.label);
    KyrFaceHashTable found;
    KyrGMTopoUtilities::GetConnectedFaceHT(all, one, found, row.byVertex);
    EXPECT_EQ(found.Size(), row.expected);
  }
  KyrFaceHashTable byEdge;
  KyrGMTopoUtilities::GetConnectedFaceHT(all, edge, byEdge);
  EXPECT_EQ(byEdge.Size(), 2);

  for (const Row& row : {Row{"across edges", false, 4}, Row{"across vertices", true, 4}}) {
    SCOPED_TRACE(row.label);
    KyrFaceHashTable adjacent;
    KyrGMTopoUtilities::FindAdjacentFacesToFaces(configuration, body, Faces({0}), adjacent,
                                                 row.byVertex, false);
    EXPECT_EQ(adjacent.Size(), row.expected);
    EXPECT_EQ(adjacent.Locate(Face(0)), nullptr) << "the input faces are removed";
    EXPECT_EQ(adjacent.Locate(Face(opposite_)), nullptr);
  }
  // The tangency growth from the four sides of a box stays on them (every edge is sharp), and
  // never gives back an input face.
  KyrFaceHashTable grown;
  KyrGMTopoUtilities::FindAdjacentFacesToFaces(configuration, body, Faces({0}), grown, false, true);
  EXPECT_EQ(grown.Size(), 4);
  EXPECT_EQ(grown.Locate(Face(0)), nullptr);
  KyrFaceHashTable nothing;
  KyrGMTopoUtilities::FindAdjacentFacesToFaces(nullptr, body, Faces({0}), nothing, false, false);
  EXPECT_EQ(nothing.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

// A seam is not a border edge of its face, so the face is not connected through it.
TEST(KyrGMTopoUtilitiesSeam, ConnectedFace_NotThroughItsSeam) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrFace* face = dynamic_cast<KyrFace*>(brep.MakeSeamFace()->GetInterface());
  brep.Reactivate();
  auto* seam = dynamic_cast<KyrEdge*>(brep.SeamEdge()->GetInterface());
  KyrFaceHashTable candidates, found;
  candidates.Insert(face);
  KyrGMTopoUtilities::GetConnectedFaceHT(candidates, seam, found);
  EXPECT_EQ(found.Size(), 0);
  KyrEdgeHashTable border;
  KyrGMTopoUtilities::GetEdgesFromOuterLoop(face, border);
  EXPECT_EQ(border.Size(), 5) << "the four sides and the seam, once";
  KyrGMTopoUtilities::GetConnectedFaceHT(candidates, border, found, false);
  EXPECT_EQ(found.Size(), 1);
}

// The groups that the body makes: face 0 and its opposite apart, two opposite sides of a square
// apart, two consecutive ones together.
TEST_F(KyrGMTopoUtilitiesTest, BodyGroups_OfFacesAndEdges) {
  ForgetOwedMembersMet();
  KyrBody* body = box_.BodyItf();
  KyrFaceHashTable* faceGroups = nullptr;
  unsigned int count = 0;
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(body, Faces({0, opposite_}), faceGroups, count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(faceGroups[0].Size() + faceGroups[1].Size(), 2);
  delete[] faceGroups;
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(body, Faces({0, opposite_, adjacent_}), faceGroups,
                                                count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(faceGroups[0].Size(), 3);
  delete[] faceGroups;

  KyrEdgeHashTable loop = EdgesOf(0);
  auto* first = dynamic_cast<KyrEdge*>(loop.Get(0));
  KyrCell *previous = nullptr, *next = nullptr;
  KyrCellHashTable others;
  for (int i = 1; i < loop.Size(); ++i) others.Insert(loop.Get(i));
  KyrGMTopoUtilities::GetPreviousAndNextEdge(first, others, previous, next);
  KyrCell* facing = nullptr;
  for (int i = 1; i < loop.Size(); ++i)
    if (loop.Get(i) != previous && loop.Get(i) != next) facing = loop.Get(i);
  ASSERT_NE(facing, nullptr);
  struct Row {
    const char* label;
    KyrCell* second;
    unsigned int groups;
  };
  for (const Row& row : {Row{"opposite sides", facing, 2u}, Row{"consecutive sides", next, 1u}}) {
    SCOPED_TRACE(row.label);
    KyrEdgeHashTable pair;
    pair.Insert(first);
    pair.Insert(row.second);
    KyrEdgeHashTable* edgeGroups = nullptr;
    KyrGMTopoUtilities::GetGroupsOfConnectedEdges(body, pair, edgeGroups, count);
    ASSERT_EQ(count, row.groups);
    int total = 0;
    for (unsigned int g = 0; g < count; ++g) total += edgeGroups[g].Size();
    EXPECT_EQ(total, 2);
    delete[] edgeGroups;
  }
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(nullptr, Faces({0}), faceGroups, count);
  EXPECT_EQ(faceGroups, nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edges of the outer and inner loops of a square with a square hole.
TEST(KyrGMTopoUtilitiesLoops, OuterAndInnerLoopEdges) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrFace* face = dynamic_cast<KyrFace*>(brep.MakeFaceWithHole()->GetInterface());
  KyrFaceHashTable faces;
  faces.Insert(face);
  KyrEdgeHashTable outer, inner, first;
  KyrGMTopoUtilities::GetEdgesFromOuterLoop(faces, outer);
  KyrGMTopoUtilities::GetEdgesFromInnerLoop(faces, inner);
  KyrGMTopoUtilities::GetEdgesFromOuterLoop(face, first);
  ASSERT_EQ(outer.Size(), 4);
  ASSERT_EQ(inner.Size(), 4);
  for (int i = 0; i < inner.Size(); ++i) EXPECT_EQ(outer.Locate(inner.Get(i)), nullptr);
  EXPECT_EQ(first.Size(), 4);
  EXPECT_NE(first.Locate(outer.Get(0)), nullptr) << "the first loop is the outer one";
  KyrEdgeHashTable none;
  KyrGMTopoUtilities::GetEdgesFromOuterLoop(static_cast<KyrFace*>(nullptr), none);
  EXPECT_EQ(none.Size(), 0);
}

// The free edges of an open shell are the four around its missing face: their four vertices.
TEST(KyrGMTopoUtilitiesSkin, BorderVertices_OfAnOpenShellOnly) {
  KyrGeoFactory factory;
  KyrTestBrep open(factory), closed(factory);
  open.MakeOpenShell();
  closed.MakeClosedCube();
  KyrVertexHashTable vertices;
  KyrGMTopoUtilities::GetSkinBorderVertices(open.BodyItf(), vertices);
  EXPECT_EQ(vertices.Size(), 4);
  for (const KyrMathPoint& corner : {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0),
                                     KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1)})
    EXPECT_NE(vertices.Locate(static_cast<KyrCell*>(open.Vertex(corner)->GetInterface())), nullptr)
        << "a corner of the missing face x = 1";
  KyrVertexHashTable none;
  KyrGMTopoUtilities::GetSkinBorderVertices(closed.BodyItf(), none);
  EXPECT_EQ(none.Size(), 0) << "a volumic body has no skin border";
  KyrGMTopoUtilities::GetSkinBorderVertices(nullptr, none);
  EXPECT_EQ(none.Size(), 0);
}

}  // namespace
