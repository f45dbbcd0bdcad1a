// The simplification of a wire laid down on a shell, run by the lay-down in its simplification
// mode: consecutive laid edges inside one face of the cube that continue each other become one
// edge, journalled as absorbing the wire's edges they were laid from, the wire's ends as
// modified; a wire with nothing to merge comes out as it was laid.

#include <gtest/gtest.h>

#include <map>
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
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTestSimplifyingLayDown.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrLayDownTest::SimplifyingLayDown;
using KyrLayDownTest::WireAlong;

struct Row {
  const char* name;
  std::vector<KyrMathPoint> wire;  // on the face z = 0 of the unit cube
  const char* stop;                // the owed member the run meets, "" for none
  int edges;                       // edges of the result wire
  int absorbed;                    // laid edges absorbed into the one merged edge, 0: none
  int merged = 1;                  // the place of the merged edge in the result wire, from 1
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqWireSimplifyOnShellTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (op_) op_->Release();
    journal_.ClearFrom(nullptr);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  KyrVqWire* MakeWire(const std::vector<KyrMathPoint>& points) {
    return WireAlong(wires_, points);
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

// The number of `objects` that are edges of `wires`: the laid edges an item of the merge names
// stand in the lay-down's journal for the wire's edges they were laid from.
int WireEdgesAmong(const KyrListPtrKyrIOrxObject& objects, KyrVqBody* wires) {
  KyrListPtrKyrCell edges;
  wires->GetAllCells(edges, 1);
  int count = 0;
  for (int k = 1; k <= objects.Size(); ++k) {
    for (int i = 1; i <= edges.Size(); ++i)
      if (static_cast<KyrIOrxObject*>(edges[i]) == objects[k]) ++count;
  }
  return count;
}

TEST_P(KyrVqWireSimplifyOnShellTest, LaidEdgesContinuingEachOtherInAFaceBecomeOne) {
  const Row& row = GetParam();
  shell_.MakeClosedCube();
  MakeWire(row.wire);
  // The cube's vertices: the duplication of the shell body journals each copy it makes of them.
  KyrListPtrKyrCell cubeVertices;
  shell_.Body()->GetAllCells(cubeVertices, 0);
  auto isCubeVertex = [&](KyrIOrxObject* object) {
    for (int i = 1; i <= cubeVertices.Size(); ++i)
      if (static_cast<KyrIOrxObject*>(cubeVertices[i]) == object) return true;
    return false;
  };
  op_ = SimplifyingLayDown(factory_, data_, wires_, shell_);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), row.stop);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  if (*row.stop) return;

  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  ASSERT_EQ(wire->GetNbCellUses(), row.edges);
  EXPECT_EQ(wire->IsClosed() != 0, Near(row.wire.front(), row.wire.back()));
  // The result runs from the wire's first point to its last one.
  KyrVqEdge* firstEdge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(1));
  KyrVqEdge* lastEdge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(row.edges));
  ASSERT_TRUE(firstEdge && lastEdge);
  KyrPointOnEdgeCurve* a[2] = {nullptr, nullptr};
  KyrPointOnEdgeCurve* b[2] = {nullptr, nullptr};
  firstEdge->GetVerticesPointsOnEdgeCurve(&a[0], &a[1]);
  lastEdge->GetVerticesPointsOnEdgeCurve(&b[0], &b[1]);
  ASSERT_TRUE(a[0] && a[1] && b[0] && b[1]);
  const KyrMathPoint& from = row.wire.front();
  const KyrMathPoint& to = row.wire.back();
  EXPECT_TRUE(Near(a[0]->GetMathPoint(), from) || Near(a[1]->GetMathPoint(), from));
  EXPECT_TRUE(Near(b[0]->GetMathPoint(), to) || Near(b[1]->GetMathPoint(), to));
  // Its start vertex is at the first point and its end vertex at the last one, also where a
  // border run goes against the border's direction.
  KyrVqVertex* startVertex = wire->GetStartVertex();
  KyrVqVertex* endVertex = wire->GetEndVertex();
  ASSERT_TRUE(startVertex && endVertex && startVertex->GetPoint() && endVertex->GetPoint());
  EXPECT_TRUE(Near(startVertex->GetPoint()->GetMathPoint(), from));
  EXPECT_TRUE(Near(endVertex->GetPoint()->GetMathPoint(), to));

  // Each merged edge is journalled as absorbing the laid edges it replaces, and then the ends
  // of the open wire as modified into the ends of the new wire.
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  int absorptions = 0;
  std::vector<KyrIOrxObject*> modifiedFrom;
  std::vector<KyrIOrxObject*> modifiedInto;
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (item->GetType() == 25 && lasts.Size() == 1 && dynamic_cast<KyrEdge*>(lasts[1])) {
      ++absorptions;
      EXPECT_EQ(WireEdgesAmong(firsts, wires_.Body()), row.absorbed);
      EXPECT_EQ(lasts[1], wire->GetCellImpl(row.merged)->GetInterface());
    }
    if (item->GetType() == 23 && firsts.Size() == 1 && lasts.Size() == 1 &&
        dynamic_cast<KyrVertex*>(firsts[1]) && !isCubeVertex(firsts[1])) {
      modifiedFrom.push_back(firsts[1]);
      modifiedInto.push_back(lasts[1]);
    }
  }
  EXPECT_EQ(absorptions, row.absorbed > 0 ? 1 : 0);
  // Followed from item to item, every vertex a modification names ends in a vertex of the new
  // wire: a kept laid edge that the merged edge meets is copied, and the copy's vertex at the
  // junction goes into the merged edge's end. The ends of an open wire that was simplified are
  // modified into the ends of the new wire, last.
  std::map<KyrIOrxObject*, KyrIOrxObject*> next;
  for (size_t i = 0; i < modifiedFrom.size(); ++i) next[modifiedFrom[i]] = modifiedInto[i];
  auto inNewWire = [&](KyrIOrxObject* object) {
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i))->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* end : ends)
        if (end && end->GetInterface() == object) return true;
    }
    return false;
  };
  for (KyrIOrxObject* into : modifiedInto) {
    KyrIOrxObject* last = into;
    for (int steps = 0; next.count(last) && steps < 16; ++steps) last = next[last];
    EXPECT_TRUE(inNewWire(last));
  }
  if (row.absorbed > 0 && !wire->IsClosed()) {
    ASSERT_GE(modifiedInto.size(), 2u);
    EXPECT_EQ(modifiedInto[modifiedInto.size() - 2], wire->GetStartVertex()->GetInterface());
    EXPECT_EQ(modifiedInto.back(), wire->GetEndVertex()->GetInterface());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrVqWireSimplifyOnShellTest,
    ::testing::Values(
        Row{"two collinear edges",
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
            "",
            1,
            2},
        Row{"three collinear edges",
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.4, 0.5, 0), KyrMathPoint(0.6, 0.5, 0),
             KyrMathPoint(0.8, 0.5, 0)},
            "",
            1,
            3},
        // Nothing merges: the laid wire is the result as it is.
        Row{"a corner",
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.8, 0)},
            "",
            2,
            0},
        // Across the edge x = 1, z = 0 of the cube: one laid edge in each face, nothing merges.
        Row{"a corner across an edge of the cube",
            {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(1, 0.5, 0), KyrMathPoint(1, 0.5, 0.5)},
            "",
            2,
            0},
        // The merged edge meets a kept laid edge: the vertex merged at the junction is cleaned
        // of its redundant intersection vertices, and the kept edge follows the merged one.
        Row{"two collinear edges then a corner",
            {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.4, 0.5, 0), KyrMathPoint(0.6, 0.5, 0),
             KyrMathPoint(0.6, 0.8, 0)},
            "",
            2,
            2},
        // A closed wire: the merged edge meets the kept edges at its junctions the same way.
        Row{"a closed wire with two collinear edges",
            {KyrMathPoint(0.2, 0.2, 0), KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.8, 0.2, 0),
             KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.2, 0.2, 0)},
            "",
            3,
            2},
        // Along the cube's edge y = 0, z = 0: the two laid edges meet inside that border edge.
        Row{"two edges along a border edge",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.8, 0, 0)},
            "",
            1,
            2},
        // The same border edge run the other way: one of the two runs goes against the border.
        Row{"two edges along a border edge the other way",
            {KyrMathPoint(0.8, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.2, 0, 0)},
            "",
            1,
            2},
        // A closed wire whose merged run comes last: the closing junction, between the merged
        // last edge and the kept first edge, is merged like the others.
        Row{"a closed wire ending with two collinear edges",
            {KyrMathPoint(0.8, 0.2, 0), KyrMathPoint(0.5, 0.8, 0), KyrMathPoint(0.2, 0.2, 0),
             KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.8, 0.2, 0)},
            "",
            3,
            2,
            3},
        // The last edge goes on into the first one, across the closure: a run never passes the
        // first edge, so nothing merges.
        Row{"a closed wire continuing across its closure",
            {KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.8, 0.2, 0), KyrMathPoint(0.5, 0.8, 0),
             KyrMathPoint(0.2, 0.2, 0), KyrMathPoint(0.5, 0.2, 0)},
            "",
            4,
            0}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// Runs that follow each other: a face run then a border run become two merged edges meeting at
// one vertex, each journalled as absorbing the wire's edges of its run; a kept edge between two
// face runs stands between the two merged edges as a copy of the laid edge, journalled from the
// wire's edge it was laid from.
TEST_F(KyrVqWireSimplifyOnShellTest, RunsThatFollowEachOtherShareTheirJunction) {
  struct Case {
    const char* name;
    std::vector<KyrMathPoint> wire;
    std::vector<int> merged;  // the places of the merged edges in the result, from 1
    int kept;                 // the place of a kept edge between merged ones, 0: none
  };
  const Case cases[] = {
      {"a face run then a border run",
       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.6, 0.5, 0), KyrMathPoint(1, 0.5, 0),
        KyrMathPoint(1, 0.7, 0), KyrMathPoint(1, 0.9, 0)},
       {1, 2},
       0},
      {"a kept edge between two face runs",
       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.4, 0.5, 0), KyrMathPoint(0.6, 0.5, 0),
        KyrMathPoint(0.7, 0.6, 0), KyrMathPoint(0.8, 0.6, 0), KyrMathPoint(0.9, 0.6, 0)},
       {1, 3},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    {
      KyrOrxJournalList journal(configuration);
      KyrTopData data(configuration, &journal);
      KyrTestBrep shell(factory);
      KyrTestBrep wires(factory);
      shell.MakeClosedCube();
      WireAlong(wires, c.wire);
      KyrTopLayDownWiresOnShellOrx* op = SimplifyingLayDown(factory, data, wires, shell);
      EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
      KyrBody* result = op->GetResult();
      KyrVqWire* wire = result && result->GetNbDomains() == 1
                            ? KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1))
                            : nullptr;
      EXPECT_NE(wire, nullptr);
      const int edges = static_cast<int>(c.merged.size()) + (c.kept ? 1 : 0);
      if (wire && wire->GetNbCellUses() == edges) {
        // Consecutive edges of the new wire meet at one vertex.
        for (int i = 1; i < edges; ++i) {
          KyrVqEdge* one = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i));
          KyrVqEdge* next = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i + 1));
          KyrVqVertex* a[2] = {nullptr, nullptr};
          KyrVqVertex* b[2] = {nullptr, nullptr};
          one->GetVerticesImpl(&a[0], &a[1]);
          next->GetVerticesImpl(&b[0], &b[1]);
          EXPECT_TRUE(a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1]) << i;
        }
        std::vector<KyrOrxJournalItem*> items;
        journal.CollectItems(items);
        std::vector<KyrIOrxObject*> absorbing;
        bool keptCopied = false;
        for (KyrOrxJournalItem* item : items) {
          const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
          const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
          if (lasts.Size() != 1 || !dynamic_cast<KyrEdge*>(lasts[1])) continue;
          if (item->GetType() == 25) {
            EXPECT_EQ(WireEdgesAmong(firsts, wires.Body()), 2);
            absorbing.push_back(lasts[1]);
          }
          if (c.kept && item->GetType() != 25 && WireEdgesAmong(firsts, wires.Body()) == 1 &&
              lasts[1] == wire->GetCellImpl(c.kept)->GetInterface())
            keptCopied = true;
        }
        std::vector<KyrIOrxObject*> expected;
        for (int place : c.merged) expected.push_back(wire->GetCellImpl(place)->GetInterface());
        EXPECT_EQ(absorbing, expected);
        EXPECT_EQ(keptCopied, c.kept != 0);
      } else {
        ADD_FAILURE() << "the new wire has " << (wire ? wire->GetNbCellUses() : -1) << " edges";
      }
      op->Release();
      journal.ClearFrom(nullptr);
    }
    configuration->Release();
    ::SetFactory(nullptr);
  }
}

// Without a journal nothing is reported, and the merged wire is still built.
TEST(KyrVqWireSimplifyOnShellNoJournalTest, TheMergedWireIsBuiltWithoutAJournal) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrGeoFactory factory;
    KyrTopData data(configuration, nullptr);
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    shell.MakeClosedCube();
    WireAlong(wires, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                      KyrMathPoint(0.8, 0.5, 0)});
    KyrTopLayDownWiresOnShellOrx* op = SimplifyingLayDown(factory, data, wires, shell);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrVqWire* simplified = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
    ASSERT_NE(simplified, nullptr);
    EXPECT_EQ(simplified->GetNbCellUses(), 1);
    op->Release();
    ::SetFactory(nullptr);
  }
  configuration->Release();
}

}  // namespace
