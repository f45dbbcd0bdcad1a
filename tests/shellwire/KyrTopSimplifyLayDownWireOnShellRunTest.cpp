// The simplification of laid-down wires run on the result of a lay-down: a wire whose edges
// cannot be merged comes out unchanged and nothing counts as simplified, one whose edges continue
// each other is simplified, and either way the run's journal passes its check; the caller's result
// body receives the wires and stays past the operator; with a shell support, the wires laid on
// another shell are left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrTopSimplifyLayDownWireOnShell.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

class KyrTopSimplifyLayDownWireOnShellRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journals hold their references
  }
  void TearDown() override {
    if (op_) op_->Release();
    if (layDown_) layDown_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// Lays down on the fixture's shell body one wire per entry of `wires` (straight edges between
  /// consecutive points) and answers the lay-down's result, taken.
  KyrBody* LayDown(const std::vector<std::vector<KyrMathPoint>>& wires) {
    for (const std::vector<KyrMathPoint>& points : wires) {
      KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
      for (size_t i = 0; i + 1 < points.size(); ++i)
        wire->AddCellImpl(wires_.Edge(points[i], points[i + 1]), 1);
      wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    }
    layDown_ = KyrCreateLayDownWiresOnShell(&factory_, &layDownData_, nullptr, Itf(wires_.Body()),
                                            Itf(shells_.Body()));
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { layDown_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    return layDown_->GetResult();
  }

  /// The number of edges of each wire of `body`, in domain order.
  static std::vector<int> EdgesPerWire(KyrBody* body) {
    std::vector<int> counts;
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(body->GetDomain(i));
      counts.push_back(wire ? wire->GetNbCellUses() : -1);
    }
    return counts;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrOrxJournalList layDownJournal_{configuration_};
  KyrTopData layDownData_{configuration_, &layDownJournal_};
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep shells_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopLayDownWiresOnShell* layDown_ = nullptr;
  KyrTopSimplifyLayDownWireOnShell* op_ = nullptr;
};

struct MergeCase {
  const char* name;
  std::vector<KyrMathPoint> wire;
  int laidEdges;
  int resultEdges;
  bool simplified;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class KyrTopSimplifyMergeTest : public KyrTopSimplifyLayDownWireOnShellRunTest,
                                public ::testing::WithParamInterface<MergeCase> {};

// A wire whose laid edges turn a corner cannot be merged: it comes into the result as it is and
// the operator says nothing was simplified. Laid edges that continue each other are merged.
TEST_P(KyrTopSimplifyMergeTest, LaidWire_MergedOnlyWhereEdgesContinueEachOther) {
  const MergeCase& c = GetParam();
  shells_.MakeClosedCube();
  KyrBody* laid = LayDown({c.wire});
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(EdgesPerWire(laid), std::vector<int>{c.laidEdges});
  KyrVqWire* laidWire = KyrOrxTopologyImpl::GetImplementVqWire(laid->GetDomain(1));
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, Itf(shells_.Body()));
  ASSERT_NE(op_, nullptr);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_EQ(op_->IsSimplified(), c.simplified);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(EdgesPerWire(result), std::vector<int>{c.resultEdges});
  if (!c.simplified) {
    // The laid wire itself.
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1)), laidWire);
  }
}

// The journal of the simplification, checked by the run against the shell body and the laid
// wire's body: it passes, whether the edges were merged or the wire came in as it was (its edges
// then reported kept).
TEST_P(KyrTopSimplifyMergeTest, LaidWire_TheJournalPassesItsCheck) {
  const MergeCase& c = GetParam();
  shells_.MakeClosedCube();
  KyrBody* laid = LayDown({c.wire});
  ASSERT_NE(laid, nullptr);
  KyrListPtrKyrCell laidEdges;
  laid->GetAllCells(laidEdges, 1);
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, Itf(shells_.Body()));
  ASSERT_NE(op_, nullptr);
  op_->SetCheckJournal(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(op_->IsSimplified(), c.simplified);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(EdgesPerWire(result), std::vector<int>{c.resultEdges});
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  int keptEdges = 0;
  for (KyrOrxJournalItem* item : items)
    if (item->IsActive() && item->GetType() == KyrOrxJournal::Keep &&
        laidEdges.Locate(dynamic_cast<KyrCell*>(item->GetKeptObject())) > 0)
      ++keptEdges;
  EXPECT_EQ(keptEdges, c.simplified ? 0 : c.laidEdges);
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrTopSimplifyMergeTest,
    ::testing::Values(
        MergeCase{"Corner",
                  {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.8, 0)},
                  2,
                  2,
                  false},
        MergeCase{"Straight",
                  {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
                  2,
                  1,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller's result body receives the wires: the operator makes no body, and its destruction
// leaves the caller's body in the factory.
TEST_F(KyrTopSimplifyLayDownWireOnShellRunTest, CallersResultBody_ReceivesTheWiresAndStays) {
  shells_.MakeClosedCube();
  KyrBody* laid = LayDown({{KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}});
  ASSERT_NE(laid, nullptr);
  KyrBody* target = factory_.CreateBody(1, "target");
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, target, laid, Itf(shells_.Body()));
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(op_->GetResult(), target);
  EXPECT_EQ(EdgesPerWire(target), std::vector<int>{1});
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(target->GetNbDomains(), 1);
}

// A frozen wire body that shares nothing with the shell body is not duplicated (the activation
// duplicates only what the shell body shares): the merged wire goes into the result body, the
// one body the run makes, and the caller's laid wire keeps its edges, before and after the
// operator goes.
TEST_F(KyrTopSimplifyLayDownWireOnShellRunTest, FrozenWireBody_LeftAsItWas) {
  shells_.MakeClosedCube();
  KyrBody* laid =
      LayDown({{KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}});
  ASSERT_NE(laid, nullptr);
  KyrVqBody* vqLaid = KyrOrxTopologyImpl::GetImplementVqBody(laid);
  if (!vqLaid->IsFrozen()) vqLaid->Freeze();
  ASSERT_TRUE(vqLaid->IsFrozen());
  KyrVqWire* laidWire = KyrOrxTopologyImpl::GetImplementVqWire(laid->GetDomain(1));
  KyrVqCell* laidEdges[2] = {laidWire->GetCellImpl(1), laidWire->GetCellImpl(2)};
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, Itf(shells_.Body()));
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_TRUE(op_->IsSimplified());
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, laid);
  EXPECT_EQ(EdgesPerWire(result), std::vector<int>{1});
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  auto laidAsItWas = [&] {
    return EdgesPerWire(laid) == std::vector<int>{2} && laidWire->GetCellImpl(1) == laidEdges[0] &&
           laidWire->GetCellImpl(2) == laidEdges[1];
  };
  EXPECT_TRUE(laidAsItWas()) << "after the run";
  op_->Release();
  op_ = nullptr;
  EXPECT_TRUE(laidAsItWas()) << "once the operator is gone";
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(EdgesPerWire(result), std::vector<int>{1});
}

// Two cubes as two lumps of the shell body, a wire laid on each: with the shell of the first
// cube as the support, only the wire on it comes into the result.
TEST_F(KyrTopSimplifyLayDownWireOnShellRunTest, ShellSupport_WiresOnOtherShellsLeftOut) {
  KyrTestBrep::Solid first = shells_.MakeClosedCube();
  shells_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrBody* laid = LayDown({{KyrMathPoint(3.2, 0.5, 0), KyrMathPoint(3.8, 0.5, 0)},
                           {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)}});
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(EdgesPerWire(laid), (std::vector<int>{1, 1}));
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, Itf(shells_.Body()));
  op_->SetShellSupport(static_cast<KyrShell*>(first.shells[0]->GetInterface()));
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(EdgesPerWire(result), std::vector<int>{1});
  KyrVqWire* kept = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  static_cast<KyrVqEdge*>(kept->GetCellImpl(1))->GetVerticesImpl(&ends[0], &ends[1]);
  for (KyrVqVertex* end : ends) EXPECT_LT(end->GetPoint()->GetMathPoint().GetX(), 1.0);
}

// A laid wire the shell body shares (one of its domains) is duplicated by the activation, with the
// lying-on links of its edges to the shell: the duplicate is what is simplified, and the run's
// journal passes its check against the wire body as given. The merges and the wire's ends name the
// laid cells, not the duplicate's (the activation's own items make the duplicate's cells from
// them). The result holds the duplicate wire, or the merged one; the laid wire keeps its edges,
// and once the operator is gone only the result taken stays.
TEST_P(KyrTopSimplifyMergeTest, SharedLaidWire_DuplicatedAndSimplifiedWithATracedJournal) {
  const MergeCase& c = GetParam();
  KyrTestBrep::Solid cube = shells_.MakeClosedCube();
  KyrBody* laid = LayDown({c.wire});
  ASSERT_NE(laid, nullptr);
  KyrVqWire* laidWire = KyrOrxTopologyImpl::GetImplementVqWire(laid->GetDomain(1));
  KyrListPtrKyrCell laidCells;
  laid->GetAllCells(laidCells, -1);
  // The bodies given to the lay-down are frozen: the shell body that shares the laid wire is
  // made apart, holding the cube and the laid wire.
  KyrBody* shellBody = factory_.CreateBody(1, "shared");
  shellBody->AddDomainWithLocation(static_cast<KyrDomain*>(cube.lump->GetInterface()), 3);
  shellBody->AddDomainWithLocation(laid->GetDomain(1), 3);
  KyrOrxTopologyImpl::GetImplementVqBody(shellBody)->Completed(1, "Test", &data_);
  const int bodies = KyrTestBodiesIn(factory_);
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, shellBody);
  ASSERT_NE(op_, nullptr);
  op_->SetCheckJournal(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(op_->IsSimplified(), c.simplified);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(EdgesPerWire(result), std::vector<int>{c.resultEdges});
  EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1)), laidWire);
  // Every merge and every modified end starts from laid cells.
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  int consuming = 0;
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || (item->GetType() != KyrOrxJournal::Absorption &&
                              item->GetType() != KyrOrxJournal::Modification))
      continue;
    ++consuming;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    for (int k = 1; k <= firsts.Size(); ++k)
      EXPECT_GT(laidCells.Locate(dynamic_cast<KyrCell*>(firsts[k])), 0) << "item " << consuming;
  }
  EXPECT_EQ(consuming, c.simplified ? 3 : 0) << "one merge and the two ends";
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(EdgesPerWire(result), std::vector<int>{c.resultEdges});
  EXPECT_EQ(EdgesPerWire(laid), std::vector<int>{c.laidEdges});
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(laid->GetDomain(1)), laidWire);
  EXPECT_EQ(shellBody->GetNbDomains(), 2);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// The journal of the simplification of a laid wire the shell body shares, item by item: each edge
// of the result and each end of its wire is made (created, modified or absorbed into) from laid
// cells of its own dimension, the duplicate wire that comes in as it is being traced by the
// activation's creations alone; nothing is reported kept (the laid cells are not in the result,
// the duplicate's cells are in no input) and nothing deleted.
TEST_P(KyrTopSimplifyMergeTest, SharedLaidWire_EachResultCellMadeFromLaidCellsAndNoneKept) {
  const MergeCase& c = GetParam();
  KyrTestBrep::Solid cube = shells_.MakeClosedCube();
  KyrBody* laid = LayDown({c.wire});
  ASSERT_NE(laid, nullptr);
  KyrListPtrKyrCell laidEdges;
  KyrListPtrKyrCell laidVertices;
  laid->GetAllCells(laidEdges, 1);
  laid->GetAllCells(laidVertices, 0);
  KyrBody* shellBody = factory_.CreateBody(1, "shared");
  shellBody->AddDomainWithLocation(static_cast<KyrDomain*>(cube.lump->GetInterface()), 3);
  shellBody->AddDomainWithLocation(laid->GetDomain(1), 3);
  KyrOrxTopologyImpl::GetImplementVqBody(shellBody)->Completed(1, "Test", &data_);
  op_ = KyrCreateSimplifyLayDownWireOnShell(&factory_, &data_, nullptr, laid, shellBody);
  ASSERT_NE(op_, nullptr);
  op_->SetCheckJournal(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(op_->IsSimplified(), c.simplified);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(EdgesPerWire(result), std::vector<int>{c.resultEdges});

  // The result's edges, and its ends: the vertices that bound one edge of the open wire.
  KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  std::vector<KyrCell*> edges;
  std::vector<KyrVqVertex*> bounds;
  for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(wire->GetCellImpl(i));
    edges.push_back(static_cast<KyrCell*>(edge->GetInterface()));
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    bounds.insert(bounds.end(), ends, ends + 2);
  }
  std::vector<KyrCell*> ends;
  for (KyrVqVertex* v : bounds)
    if (std::count(bounds.begin(), bounds.end(), v) == 1)
      ends.push_back(static_cast<KyrCell*>(v->GetInterface()));
  ASSERT_EQ(ends.size(), 2u);

  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  auto madeFrom = [&](KyrCell* cell, const KyrListPtrKyrCell& sources) {
    int makers = 0;
    for (KyrOrxJournalItem* item : items) {
      const int type = item->GetType();
      if (!item->IsActive() || !item->HasLast(cell) ||
          (type != KyrOrxJournal::Creation && type != KyrOrxJournal::Modification &&
           type != KyrOrxJournal::Absorption))
        continue;
      ++makers;
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      EXPECT_GT(firsts.Size(), 0);
      for (int k = 1; k <= firsts.Size(); ++k)
        EXPECT_GT(sources.Locate(dynamic_cast<KyrCell*>(firsts[k])), 0)
            << KyrOrxJournal::TypeName(type) << " from a cell of no laid wire";
    }
    return makers;
  };
  for (KyrCell* edge : edges) EXPECT_GE(madeFrom(edge, laidEdges), 1) << "an edge";
  for (KyrCell* end : ends) EXPECT_GE(madeFrom(end, laidVertices), 1) << "an end";
  int kept = 0;
  int deleted = 0;
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive()) continue;
    if (item->GetType() == KyrOrxJournal::Keep) ++kept;
    if (item->GetType() == KyrOrxJournal::Deletion) ++deleted;
  }
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(deleted, 0);
}

}  // namespace
