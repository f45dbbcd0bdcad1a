// The driver seen from a whole run on squares laid in a row on one plane, in an open shell: the
// faces given to merge decide the edges removed, the merge dimensions decide whether the edges
// left split by useless vertices merge afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellTagHashTable.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

int CellCount(KyrVqBody* body, short dimension) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, dimension);
  return cells.Size();
}

using KyrSimplifyDriverRunTest = KyrSimplifyTest;

// `squares` unit squares side by side along x on one plane, the square i over [i, i + 1] x
// [0, 1], in one open shell of the body; the run merges the faces of `given` (indices) with
// each other under the dimension mask. Rows: the faces left, the edges left, the edges of the
// face that holds the first square.
TEST_F(KyrSimplifyDriverRunTest, SquaresInARow_FacesGivenAndDimensionsDecideWhatMerges) {
  struct Row {
    const char* name;
    int squares;
    std::vector<int> given;
    uint32_t dimensions;
    int faces, edges, firstLoopUses;
  };
  const Row rows[] = {
      // The two shared edges go; the vertices then left between collinear edges go with the
      // edge step that the face step's next cells feed.
      {"ThreeAllDimensions", 3, {0, 1, 2}, 7, 1, 4, 4},
      // Faces only: the outline stays split at the four vertices of the removed edges.
      {"ThreeFacesOnly", 3, {0, 1, 2}, 2, 1, 8, 8},
      // The edge between the third and the fourth square bounds only one of the faces given: it
      // is no candidate and the fourth square stays.
      {"ThreeOfFour", 4, {0, 1, 2}, 7, 2, 7, 4},
      // Two squares apart (the first and the third): no edge is shared, nothing merges.
      {"NotNeighbours", 3, {0, 2}, 7, 3, 10, 4},
      // Edges only: no face step, so no edge is removed and no vertex becomes useless.
      {"EdgesOnly", 3, {0, 1, 2}, 1, 3, 10, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSimplifyCase c(factory_);
    KyrTestBrep& brep = c.brep;
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    std::vector<KyrVqFace*> faces;
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (int i = 0; i < row.squares; ++i) {
      const double x = i;
      faces.push_back(brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0),
                                           {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}}));
      shell->AddCellImpl(faces.back(), 1);
    }
    brep.Body()->AddDomain(Itf(shell), 3);
    ASSERT_EQ(CellCount(brep.Body(), 1), 3 * row.squares + 1);
    KyrCellHashTable merge;
    for (int i : row.given) merge.Insert(Itf(faces[i]));
    KyrCell* left = Itf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
    c.op.SimplifyCells(&merge);
    c.op.SetDimensionToSimplify(row.dimensions);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(c.op.Run(), 0); }), "");
    EXPECT_EQ(shell->GetNbCellUses(), row.faces);
    EXPECT_EQ(CellCount(brep.Body(), 2), row.faces);
    EXPECT_EQ(CellCount(brep.Body(), 1), row.edges);
    // The face holding the first square's corner at the origin.
    KyrVqFace* first = nullptr;
    for (int i = 1; i <= shell->GetNbCellUses(); ++i) {
      KyrVqFace* face = shell->GetCellImpl(i)->CastToFace();
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
        for (int u = 1; u <= loop->GetNbCellUses(); ++u)
          if (loop->GetCell(u) == left) first = face;
    }
    ASSERT_TRUE(first);
    ASSERT_EQ(KyrTestBrep::Loops(first).size(), 1u);
    EXPECT_EQ(KyrTestBrep::Loops(first)[0]->GetNbCellUses(), row.firstLoopUses);
  }
}

// Cells to remove in a wire of four edges on one line: the face step is skipped for a wire, so
// an edge given stays; a vertex given with it that does not bound it is removed by the edge step
// (its two edges become one), one that bounds it goes with the edge and is never tried.
TEST_F(KyrSimplifyDriverRunTest, WireCellsToRemove_EdgesStayVerticesApartFromThemGo) {
  struct Row {
    const char* name;
    std::vector<int> edges, vertices;  // indices into the wire's edges and vertices
    int edgesLeft;
    bool firstEdgeKept;
  };
  const Row rows[] = {
      {"EdgeOnly", {0}, {}, 4, true},
      {"EdgeAndAVertexApart", {0}, {2}, 3, true},
      {"EdgeAndItsOwnVertex", {0}, {1}, 4, true},
      {"TwoVerticesOnly", {}, {1, 3}, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSimplifyCase c(factory_);
    KyrSimplifyMergeTesting::OneCurveWire wire(factory_, c.brep, 4);
    KyrCellHashTable remove;
    for (int e : row.edges) remove.Insert(Itf(wire.edges[e]));
    for (int v : row.vertices) remove.Insert(Itf(wire.vertices[v]));
    KyrCell* first = Itf(wire.edges[0]);
    c.op.SimplifyByCells(&remove);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(c.op.Run(), 0); }), "");
    ASSERT_EQ(wire.wire->GetNbCellUses(), row.edgesLeft);
    EXPECT_EQ(CellCount(c.brep.Body(), 1), row.edgesLeft);
    EXPECT_EQ(wire.wire->GetCell(1) == first, row.firstEdgeKept);
  }
}

// A domain of dimension 0 (a vertex in volume) is never simplified: a run over the whole body,
// or one asked to remove its vertex, leaves it as it is, beside a wire whose two collinear
// edges the same whole run merges.
TEST_F(KyrSimplifyDriverRunTest, VertexDomain_LeftAsItIs) {
  for (const bool byCells : {false, true}) {
    SCOPED_TRACE(byCells ? "its vertex to remove" : "whole body");
    KyrSimplifyCase c(factory_);
    KyrVqVertex* alone = c.brep.Vertex(KyrMathPoint(4, 4, 4));
    KyrVqVertexInVolume* point = c.brep.Body()->CreateVertexInVolumeInContainer();
    point->AddCellImpl(alone, 1);
    c.brep.Body()->AddDomain(Itf(point), 3);
    KyrSimplifyMergeTesting::OneCurveWire wire(factory_, c.brep, 2);
    KyrCellHashTable remove;
    remove.Insert(Itf(alone));
    if (byCells) c.op.SimplifyByCells(&remove);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(c.op.Run(), 0); }), "");
    ASSERT_EQ(point->GetNbCellUses(), 1);
    EXPECT_EQ(point->GetCellImpl(1), alone);
    EXPECT_EQ(wire.wire->GetNbCellUses(), byCells ? 2 : 1);
  }
}

// A face step with next cells, on two squares merged across their shared edge, the edge itself
// already waiting in the next-cells table: from the level that drops the waiting cells the step
// deleted, the edge leaves the table; below it, it stays. Either way the corners of the merged
// face join the table.
TEST_F(KyrSimplifyDriverRunTest, NextCells_DeletedWaitingCellDroppedFromTheLevel) {
  const int threshold = KyrOrxVersionLevel_Simplify_RemoveNextSimplificationCellsNotInBody;
  for (const int level : {threshold - 1, threshold}) {
    SCOPED_TRACE(level);
    KyrSimplifyCase c(factory_, level);
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    KyrVqShell* shell = c.brep.Body()->CreateShellInContainer(3);
    for (double x : {0.0, 1.0})
      shell->AddCellImpl(c.brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0),
                                                KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                                {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}}),
                         1);
    c.brep.Body()->AddDomain(Itf(shell), 3);
    KyrCell* shared = Itf(c.brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
    KyrCellTagHashTable cells, next;
    cells.Insert(shared);
    next.Insert(shared);
    EXPECT_EQ(OwedMemberMetBy([&] { c.op.SimplifyCellsOfOneDomain(2, Itf(shell), &cells, &next); }),
              "");
    ASSERT_EQ(shell->GetNbCellUses(), 1);
    EXPECT_EQ(next.Locate(shared) != nullptr, level < threshold);
    for (double x : {0.0, 1.0, 2.0})
      for (double y : {0.0, 1.0})
        EXPECT_NE(next.Locate(Itf(c.brep.Vertex(KyrMathPoint(x, y, 0)))), nullptr);
    EXPECT_EQ(next.Size(), level < threshold ? 7 : 6);
  }
}

// A chain of three edges on one circle, from the angle 0 to 3 (two free ends): its two inner
// vertices given to remove, the chain becomes one edge from the first vertex to the last.
TEST_F(KyrSimplifyDriverRunTest, OpenChainOnACircle_MergedIntoOneEdge) {
  KyrSimplifyCase c(factory_);
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
  KyrVqWire* wire = c.brep.Body()->CreateWireInContainer();
  std::vector<KyrVqVertex*> vertices;
  std::vector<KyrPointOnEdgeCurve*> points;
  for (int i = 0; i <= 3; ++i) {
    KyrVqVertex* vertex =
        KyrOrxTopologyImpl::GetImplementVqVertex(c.brep.BodyItf()->CreateVertex());
    vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    points.push_back(factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(i), curve));
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(points.back());
    vertices.push_back(vertex);
  }
  for (int i = 0; i < 3; ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(c.brep.BodyItf()->CreateEdge());
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(vertices[i], 1);
    edge->SetEndVertex(vertices[i + 1], 1);
    edge->SetVerticesPointsOnEdgeCurve(points[i], points[i + 1]);
    wire->AddCellImpl(edge, 1);
  }
  c.brep.Body()->AddDomain(Itf(wire), 3);
  KyrCellHashTable remove;
  remove.Insert(Itf(vertices[1]));
  remove.Insert(Itf(vertices[2]));
  c.op.SimplifyByCells(&remove);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(c.op.Run(), 0); }), "");
  ASSERT_EQ(wire->GetNbCellUses(), 1);
  short orientation = 0;
  KyrVqEdge* merged = wire->GetCellImpl(1, &orientation)->CastToEdge();
  ASSERT_TRUE(merged);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  if (orientation < 0) std::swap(start, end);
  EXPECT_EQ(start, vertices[0]);
  EXPECT_EQ(end, vertices[3]);
}

}  // namespace
