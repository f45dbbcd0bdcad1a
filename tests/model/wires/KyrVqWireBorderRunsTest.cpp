// The runs of laid edges along one border edge of a shell, as the simplification of a wire laid
// down on the unit cube finds them: each laid edge along an edge of the cube is asked whether its
// end falls on a vertex of the cube, through the confused edge it lies on. Edges that continue
// each other along one cube edge make a run, replaced by one edge along the cube edge between the
// run's two ends and journalled as absorbing the wire's edges of the run; an edge ending on a
// vertex of the cube starts none, and an edge leaving the border ends the run.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

struct Row {
  const char* name;
  std::vector<KyrMathPoint> wire;  // laid on the unit cube
  // The result wire: the points its edges run through, in order (one more than its edges).
  std::vector<KyrMathPoint> result;
  int absorbed;  // laid edges the one merged edge absorbs, 0 when no run is replaced
  int merged;    // the merged edge's place in the result wire (from 1), 0 when none
  // Why the row waits, "" when it runs.
  const char* waits = "";
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqWireBorderRunsTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (op_) op_->Release();
    journal_.ClearFrom(nullptr);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

TEST_P(KyrVqWireBorderRunsTest, LaidEdgesAlongOneCubeEdgeMakeARun) {
  const Row& row = GetParam();
  if (*row.waits) GTEST_SKIP() << row.waits;
  shell_.MakeClosedCube();
  KyrVqWire* laid = wires_.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < row.wire.size(); ++i)
    laid->AddCellImpl(wires_.Edge(row.wire[i], row.wire[i + 1]), 1);
  wires_.Body()->AddDomain(static_cast<KyrDomain*>(laid->GetInterface()), 3);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, static_cast<KyrBody*>(wires_.Body()->GetInterface()),
      static_cast<KyrBody*>(shell_.Body()->GetInterface())));
  op_->SetSimplificationMode(1);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);

  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  const int edges = static_cast<int>(row.result.size()) - 1;
  ASSERT_EQ(wire->GetNbCellUses(), edges);

  // Each edge of the result runs between its two points, in the wire's order.
  std::vector<KyrVqEdge*> made;
  for (int i = 1; i <= edges; ++i) {
    auto* edge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i));
    ASSERT_NE(edge, nullptr);
    made.push_back(edge);
    KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
    edge->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
    ASSERT_TRUE(ends[0] && ends[1]);
    const KyrMathPoint a = ends[0]->GetMathPoint();
    const KyrMathPoint b = ends[1]->GetMathPoint();
    const KyrMathPoint& from = row.result[i - 1];
    const KyrMathPoint& to = row.result[i];
    EXPECT_TRUE((Near(a, from) && Near(b, to)) || (Near(a, to) && Near(b, from)))
        << "edge " << i << " runs from (" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ()
        << ") to (" << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
  }
  // Consecutive edges share their vertex.
  EXPECT_EQ(wire->IsClosed(), 0);
  for (int i = 1; i < edges; ++i) {
    KyrVqVertex* a[2] = {nullptr, nullptr};
    KyrVqVertex* b[2] = {nullptr, nullptr};
    made[i - 1]->GetVerticesImpl(&a[0], &a[1]);
    made[i]->GetVerticesImpl(&b[0], &b[1]);
    EXPECT_TRUE(a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1]) << "junction " << i;
  }

  // The merged edge is journalled as absorbing the wire's edges of the run.
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  int absorptions = 0;
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (item->GetType() != 25 || lasts.Size() != 1 || !dynamic_cast<KyrEdge*>(lasts[1])) continue;
    ++absorptions;
    // The run's laid edges stand in the lay-down's journal for the wire's edges they come from.
    KyrListPtrKyrCell wireEdges;
    wires_.Body()->GetAllCells(wireEdges, 1);
    int absorbed = 0;
    for (int k = 1; k <= firsts.Size(); ++k) {
      for (int i = 1; i <= wireEdges.Size(); ++i)
        if (static_cast<KyrIOrxObject*>(wireEdges[i]) == firsts[k]) ++absorbed;
    }
    EXPECT_EQ(absorbed, row.absorbed);
    ASSERT_GE(row.merged, 1);
    EXPECT_EQ(lasts[1], made[row.merged - 1]->GetInterface());
  }
  EXPECT_EQ(absorptions, row.absorbed > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrVqWireBorderRunsTest,
    ::testing::Values(
        Row{"two edges along one cube edge",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.8, 0, 0)},
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.8, 0, 0)},
            2,
            1},
        Row{"three edges along one cube edge",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.4, 0, 0), KyrMathPoint(0.6, 0, 0),
             KyrMathPoint(0.8, 0, 0)},
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.8, 0, 0)},
            3,
            1},
        // Against the cube edge's direction: the merged edge still joins the run's two ends.
        Row{"two edges against the cube edge",
            {KyrMathPoint(0.8, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.2, 0, 0)},
            {KyrMathPoint(0.8, 0, 0), KyrMathPoint(0.2, 0, 0)},
            2,
            1},
        // The run ends with the edge that reaches the cube's vertex; the edge after it, on the
        // next cube edge, is kept, as a copy that starts on the merged edge's end.
        Row{"two edges up to a cube vertex, then on",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.6, 0, 0), KyrMathPoint(1, 0, 0),
             KyrMathPoint(1, 0.5, 0)},
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
            2,
            1},
        // The first edge ends on the cube's vertex: no run may start on it.
        Row{"around a cube vertex",
            {KyrMathPoint(0.5, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
            {KyrMathPoint(0.5, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
            0,
            0},
        // The second edge leaves the border for the inside of a face: the run has one edge.
        Row{"from the border into a face",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0)},
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0)},
            0,
            0},
        // A kept edge inside a face, then a run along the border: the kept edge is copied so
        // that its end at the junction goes into the merged edge's start.
        Row{"from a face onto the border, then two edges along it",
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0),
             KyrMathPoint(0.8, 0, 0)},
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.8, 0, 0)},
            2,
            2}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

}  // namespace
