// The orientation codes of the edges of the splitting wires: the setting and merging rules of a
// record, the table built from the wires of a body, the codes passed through an attached wire
// and those taken from associated edges.

#include <gtest/gtest.h>

#include <vector>

#include "CellHashTableAssocList.h"
#include "EdgeOrientationTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSplittingWiresFixture.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kInternal = 0x2000du;

class EdgeOrientationTableTest : public KyrTestSplittingWiresFixture {};

TEST_F(EdgeOrientationTableTest, RecordRules_SetAndMerge) {
  struct Step {
    int wire, value, expected;
  };
  // Two wires: a 0 takes the value, an equal value stays, a different one gives 2 for good.
  const Step steps[] = {{0, 1, 1}, {0, 1, 1}, {0, -1, 2}, {0, 1, 2}, {1, -1, -1}};
  EdgeOrientationRecord record(2, nullptr, 1);
  for (const Step& step : steps) {
    record.SetCode(step.wire, step.value);
    EXPECT_EQ(record.GetCode(step.wire), step.expected);
  }
  EXPECT_EQ(SubdCodeOf([&] { record.SetCode(2, 1); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { record.SetCode(-1, 1); }), kInternal);

  struct Merge {
    const char* what;
    std::vector<int> other;
    int factor;
    std::vector<int> into;
    std::vector<int> expected;
  };
  const Merge merges[] = {
      {"factor 1 copies", {1, -1, 0}, 1, {0, 0, 0}, {1, -1, 0}},
      {"factor -1 turns", {1, -1, 0}, -1, {0, 0, 0}, {-1, 1, 0}},
      {"factor 2 conflicts", {1, 0, -1}, 2, {0, 0, 0}, {2, 0, 2}},
      {"a 2 stays 2", {2, 0, 0}, -1, {0, 0, 0}, {2, 0, 0}},
      {"opposite of what is there", {1, 1, 0}, -1, {1, -1, 1}, {2, -1, 1}},
  };
  for (const Merge& m : merges) {
    SCOPED_TRACE(m.what);
    EdgeOrientationRecord other(3, nullptr, 1), into(3, nullptr, 1);
    for (int k = 0; k < 3; ++k) {
      if (m.other[k]) other.SetCode(k, m.other[k]);
      if (m.into[k]) into.SetCode(k, m.into[k]);
    }
    into.Merge(other, m.factor);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(into.GetCode(k), m.expected[k]) << k;
  }
}

TEST_F(EdgeOrientationTableTest, Build_CodesOfEachWireEdge) {
  KyrVqEdge* a = Edge(0, 0, 1, 0);
  KyrVqEdge* b = Edge(1, 0, 1, 1);
  KyrVqEdge* c = Edge(2, 0, 3, 0);
  Wire({{a, 1}, {b, 1}});
  Wire({{c, -1}});
  AddArray({a, b});
  AddArray({c});
  EdgeOrientationTable* table = EdgeOrientationTable::Build(brep_.Body(), &arrays_);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetNbWires(), 2);
  EXPECT_EQ(table->GetNbRecords(), 3);
  EXPECT_EQ(table->GetCode(a, 0), 1);
  EXPECT_EQ(table->GetCode(b, 0), 1);
  EXPECT_EQ(table->GetCode(a, 1), 0);
  // The second wire runs against its edge.
  EXPECT_EQ(table->GetCode(c, 1), -1);
  EXPECT_EQ(table->GetCode(c, 0), 0);
  // An edge without record, and a wire index beyond the wires, are refused.
  KyrVqEdge* free = Edge(5, 5, 6, 5);
  EXPECT_EQ(SubdCodeOf([&] { table->GetCode(free, 0); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { table->SetCode(a, 2, 1); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { table->GetOrCreateRecord(nullptr); }), kInternal);
  EXPECT_EQ(SubdCodeOf([&] { table->MergeFromEdge(a, free, 1); }), kInternal);
  table->Release();

  EXPECT_EQ(EdgeOrientationTable::Build(nullptr, &arrays_), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { EdgeOrientationTable::Build(brep_.Body(), nullptr); }), kInternal);
  // An edge held by two wire arrays has no one wire.
  AddArray({b});
  EXPECT_EQ(SubdCodeOf([&] { EdgeOrientationTable::Build(brep_.Body(), &arrays_); }), kInternal);
}

// A wire that runs along an edge and back gives that edge both orientations: code 2.
TEST_F(EdgeOrientationTableTest, Build_AnEdgeMetBothWaysByOneWireConflicts) {
  KyrVqEdge* a = Edge(0, 0, 1, 0);
  KyrVqEdge* b = Edge(1, 0, 1, 1);
  Wire({{a, 1}, {b, 1}, {b, -1}});
  AddArray({a, b});
  EdgeOrientationTable* table = EdgeOrientationTable::Build(brep_.Body(), &arrays_);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetCode(a, 0), 1);
  EXPECT_EQ(table->GetCode(b, 0), 2);
  table->Release();
}

TEST_F(EdgeOrientationTableTest, PropagateThroughWire_SignOfTheAttachment) {
  // V runs (0,0) -> (1,0) with code 1 for wire 0 and -1 for wire 1. Each case has an edge of
  // its own (the fixture shares edges by position).
  KyrVqEdge* v = Edge(0, 0, 1, 0);
  struct Case {
    const char* what;
    double x0, y0, x1, y1;
    int sign;
  };
  const Case cases[] = {
      {"starts where V ends", 1, 0, 1, 1, 1},
      {"ends where V starts", -1, 0, 0, 0, 1},
      {"ends where V ends", 1, -1, 1, 0, -1},
      {"starts where V starts", 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EdgeOrientationTable table(2, 4);
    table.SetCode(v, 0, 1);
    table.SetCode(v, 1, -1);
    KyrVqEdge* e = Edge(c.x0, c.y0, c.x1, c.y1);
    table.PropagateThroughWire(Wire({{e, 1}}), v);
    EXPECT_EQ(table.GetCode(e, 0), c.sign);
    EXPECT_EQ(table.GetCode(e, 1), -c.sign);
  }
  EdgeOrientationTable table(1, 4);
  table.SetCode(v, 0, 1);
  KyrVqWire* apart = Wire({{Edge(4, 4, 5, 4), 1}});
  EXPECT_EQ(SubdCodeOf([&] { table.PropagateThroughWire(apart, v); }), kInternal);
  // A V without record has nothing to pass.
  KyrVqEdge* unrecorded = Edge(5, 4, 6, 4);
  EXPECT_EQ(SubdCodeOf([&] { table.PropagateThroughWire(apart, unrecorded); }), kInternal);
}

TEST_F(EdgeOrientationTableTest, CompleteFromAssociations_MergesAssociatedRecords) {
  KyrVqEdge* p1 = Edge(0, 0, 1, 0);
  KyrVqEdge* p2 = Edge(1, 0, 2, 0);
  KyrVqEdge* x = Edge(0, 1, 2, 1);
  KyrVqEdge* y = Edge(0, 2, 2, 2);
  EdgeOrientationTable table(1, 4);
  table.SetCode(p1, 0, 1);
  table.SetCode(p2, 0, 1);
  CellHashTableAssocList list;
  list.AddAssoc(Pub(x), Pub(p1));
  list.AddAssoc(Pub(y), Pub(p1));
  list.AddAssoc(Pub(y), Pub(p2));
  AddArray({x});
  AddArray({p1, y});
  // p1, already recorded, is left as it is; x takes p1's code turned by their relative
  // orientation; y takes p1 and p2, which agree with each other.
  table.CompleteFromAssociations(&arrays_, nullptr, list);
  EXPECT_EQ(table.GetCode(p1, 0), 1);
  const int turned = table.FindRecord(p1)->RelativeOrientationTo(x);
  EXPECT_EQ(std::abs(turned), 1);
  EXPECT_EQ(table.GetCode(x, 0), turned);
  EXPECT_EQ(table.GetCode(y, 0), table.FindRecord(p1)->RelativeOrientationTo(y));

  // Associated edges that disagree give 2; an edge without associated edge is refused.
  EdgeOrientationTable conflict(1, 4);
  conflict.SetCode(p1, 0, 1);
  conflict.SetCode(p2, 0, -1);
  KyrSubdArrayArrayVqEdgePP only(0);
  auto* ys = new KyrSubdArrayVqEdgeP(0);
  ys->Add(y);
  only.Add(ys);
  conflict.CompleteFromAssociations(&only, nullptr, list);
  EXPECT_EQ(conflict.GetCode(y, 0), 2);
  KyrVqEdge* lone = Edge(0, 3, 2, 3);
  ys->Add(lone);
  EXPECT_EQ(SubdCodeOf([&] { conflict.CompleteFromAssociations(&only, nullptr, list); }),
            kInternal);
  delete ys;
}

}  // namespace
