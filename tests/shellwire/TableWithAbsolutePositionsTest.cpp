// The absolute positions of the edges of the splitting wires beyond the wires themselves: the
// wires attached at the ends of a recorded wire, on which side they are recorded and in which
// direction they are numbered, and the positions taken from associated edges.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSplittingWiresFixture.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "TableWithAbsolutePositions.h"

namespace {

using KyrTestModel::SubdCodeOf;

class TableWithAbsolutePositionsTest : public KyrTestSplittingWiresFixture {};

// The recorded wire A runs (0,0) -> (1,0) -> (2,0) on edges a1, a2. A wire B of two edges
// attached at A's start is recorded on the start side of a1, one attached at A's end on the end
// side of a2; B is numbered from 3 on, walked away from A: forward when its start touches A,
// backward when its end does.
TEST_F(TableWithAbsolutePositionsTest, AttachedWire_SideAndDirectionOfTheWalk) {
  struct Case {
    const char* what;
    bool atStart;           // B meets A's start (else A's end)
    bool startTouches;      // B's start is the shared vertex
  };
  const Case cases[] = {
      {"at A's start, B starting there", true, true},
      {"at A's start, B ending there", true, false},
      {"at A's end, B starting there", false, true},
      {"at A's end, B ending there", false, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row takes edges of its own (the fixture shares edges by position).
    const double y = 10.0 * ++row;
    KyrVqEdge* a1 = Edge(0, y, 1, y);
    KyrVqEdge* a2 = Edge(1, y, 2, y);
    KyrVqWire* a = Wire({{a1, 1}, {a2, 1}});
    const double x = c.atStart ? 0 : 2;  // the shared vertex
    // B's two edges: near touches the shared vertex, far runs on from it.
    KyrVqEdge* near = c.startTouches ? Edge(x, y, x, y + 1) : Edge(x, y + 1, x, y);
    KyrVqEdge* far = c.startTouches ? Edge(x, y + 1, x, y + 2) : Edge(x, y + 2, x, y + 1);
    KyrVqWire* b = c.startTouches ? Wire({{near, 1}, {far, 1}}) : Wire({{far, 1}, {near, 1}});
    KyrSubdArrayArrayVqEdgePP arrays(0);
    auto* edges = new KyrSubdArrayVqEdgeP(0);
    edges->Add(a1);
    edges->Add(a2);
    arrays.Add(edges);
    TableWithAbsolutePositions* table = TableWithAbsolutePositions::Build(&arrays);
    ASSERT_EQ(SubdCodeOf([&] { table->SetAttachedWire(a, b); }), 0u);
    const KyrSubdArrayVqWireP* starts = table->GetStartAttachedWires();
    const KyrSubdArrayVqWireP* ends = table->GetEndAttachedWires();
    ASSERT_NE(starts, nullptr);
    ASSERT_NE(ends, nullptr);
    ASSERT_EQ(starts->GetCount(), 2);
    ASSERT_EQ(ends->GetCount(), 2);
    const int at = c.atStart ? 0 : 1;  // the entry of a1 or a2
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ((*starts)[k], c.atStart && k == at ? b : nullptr) << k;
      EXPECT_EQ((*ends)[k], !c.atStart && k == at ? b : nullptr) << k;
    }
    ASSERT_EQ(SubdCodeOf([&] { table->NumberAttachedWires(); }), 0u);
    EXPECT_EQ(table->PositionOf(a1), 1);
    EXPECT_EQ(table->PositionOf(a2), 2);
    EXPECT_EQ(table->PositionOf(near), 3);  // walked from the shared vertex away from A
    EXPECT_EQ(table->PositionOf(far), 4);
    delete table;
    delete edges;
  }
}

// A wire that meets A at both ends, or at neither, cannot be attached to it.
TEST_F(TableWithAbsolutePositionsTest, AttachedWire_MeetingBothOrNoEndRefused) {
  KyrVqEdge* a1 = Edge(0, 0, 1, 0);
  KyrVqWire* a = Wire({{a1, 1}});
  KyrVqWire* both = Wire({{Edge(1, 0, 0.5, 1), 1}, {Edge(0.5, 1, 0, 0), 1}});
  KyrVqWire* apart = Wire({{Edge(5, 5, 6, 5), 1}});
  AddArray({a1});
  TableWithAbsolutePositions* table = TableWithAbsolutePositions::Build(&arrays_);
  EXPECT_EQ(SubdCodeOf([&] { table->SetAttachedWire(a, both); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { table->SetAttachedWire(a, apart); }), 0x2000du);
  delete table;
}

// An edge without position takes the smallest position of its associated edges, but an
// associated edge without position met after one with a position gives 0, and one met first is
// passed over by the next position.
TEST_F(TableWithAbsolutePositionsTest, CompleteFromAssociations_SmallestPositionInOrder) {
  // Seven recorded edges on one wire array give the positions 1 to 7.
  std::vector<KyrVqEdge*> recorded;
  for (int k = 0; k < 7; ++k) recorded.push_back(Edge(k, 0, k + 1, 0));
  AddArray(recorded);
  TableWithAbsolutePositions* table = TableWithAbsolutePositions::Build(&arrays_);
  KyrVqEdge* p3 = recorded[2];
  KyrVqEdge* p5 = recorded[4];
  KyrVqEdge* p7 = recorded[6];
  KyrVqEdge* none = Edge(0, 5, 1, 5);  // no position
  struct Case {
    const char* what;
    std::vector<KyrVqEdge*> associated;
    int position;
  };
  const Case cases[] = {
      {"7 then 3", {p7, p3}, 3},
      {"3 then none", {p3, none}, 0},
      {"none then 5", {none, p5}, 5},
  };
  int row = 0;
  CellHashTableAssocList list;
  KyrSubdArrayArrayVqEdgePP derived(0);
  std::vector<std::pair<KyrVqEdge*, int>> expected;
  for (const Case& c : cases) {
    const double y = 10.0 + ++row;
    KyrVqEdge* x = Edge(0, y, 1, y);
    for (KyrVqEdge* other : c.associated) list.AddAssoc(Pub(x), Pub(other));
    auto* array = new KyrSubdArrayVqEdgeP(0);
    array->Add(x);
    derived.Add(array);
    expected.emplace_back(x, c.position);
  }
  table->CompleteFromAssociations(&derived, nullptr, list);
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(table->PositionOf(expected[k].first), expected[k].second);
  }
  for (int i = 0; i < derived.GetCount(); ++i) delete derived[i];
  delete table;
}

}  // namespace
