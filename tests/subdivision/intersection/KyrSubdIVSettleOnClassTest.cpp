// The settling of an intersection vertex on a model cell: a vertex inside an edge at the point
// of the edge's extremity of that cell moves onto the extremity; anywhere else it stays.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Runs the settling on an intersection vertex linked inside one edge of an open shell, and reads
// the outcome from the vertex's container. The fixture supplies the edge and a model vertex that
// is neither of its ends. One test walks a table of point and cell pairs, with a new vertex per
// row; the other passes a null cell, then a null vertex, and expects the abort code.
class KyrSubdIVSettleOnClassTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    KyrVqEdge* bottom = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edge_ = bottom->GetSubdEdges()[0];
    model_ = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // Declared before brep_, which is built from it and so must also be destroyed first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdEdge* edge_ = nullptr;
  KyrVqVertex* model_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdIVSettleOnClassTest, OnlyAVertexStandingAtTheExtremityOfTheCellMoves) {
  KyrSubdBoundingVertex* start = edge_->GetStart();
  KyrSubdBoundingVertex* end = edge_->GetEnd();
  KyrMathPoint atStart, atEnd;
  ASSERT_EQ(start->ComputeMathPoint(atStart), nullptr);
  ASSERT_EQ(end->ComputeMathPoint(atEnd), nullptr);
  struct Row {
    const char* name;
    KyrMathPoint at;
    KyrVqCell* cell;
    KyrSubdOccurence* container;  // after the settling; null: the edge
  };
  // Point and cell must agree: atStart with the start's cell moves the vertex, while the same
  // point with the end's cell leaves it on the edge, although it coincides with an extremity.
  const Row rows[] = {
      {"at the start, on the start's vertex", atStart, start->GetClass(), start},
      {"at the end, on the end's vertex", atEnd, end->GetClass(), end},
      {"at the start, on the end's vertex", atStart, end->GetClass(), nullptr},
      {"inside, on the start's vertex", {0.5, 0, 0}, start->GetClass(), nullptr},
      {"on the edge's own class", atStart, edge_->GetClass(), nullptr},
      {"on a vertex of no extremity", atStart, model_, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex vertex;
    vertex.SetCuttingKind(7);
    vertex.LinkOnEdgeByKind(edge_);
    // The vertex's own class is model_ throughout, so the cell passed in, not this class, decides
    // the rows that move.
    vertex.SetClass(model_);
    vertex.SetSupportPoint(factory_.CreateCartesianPoint(row.at));
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      KyrSubdIntersectionVertex::SettleOnClass(&vertex, row.cell);
    });
    EXPECT_EQ(vertex.GetContainer(), row.container ? row.container : edge_);
    // True once the container is a bounding vertex, of the same dimension as the vertex; false
    // while it is still the edge.
    EXPECT_EQ(vertex.GetIsoDimContainer(),
              row.container ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    // The vertex is a local that shares the fixture's edge and model vertex, so its links are
    // undone before it goes out of scope.
    vertex.SetSupportPoint(nullptr);
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
}

TEST_F(KyrSubdIVSettleOnClassTest, RefusesADeadVertexOrNoCell) {
  KyrSubdIntersectionVertex vertex;
  // Linked as in the table test, so the null cell is the only thing wrong in the first call.
  vertex.SetCuttingKind(7);
  vertex.LinkOnEdgeByKind(edge_);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::SettleOnClass(&vertex, nullptr); }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::SettleOnClass(nullptr, edge_->GetStart()->GetClass());
            }),
            kAbort);
  vertex.RemoveFromContainer();
}
