// The journal step of a confusion limit edge's interior disconnection: which model edges of its
// pieces are told their vertices, read from the bits 0x2000 and 0x4000 of the model edge's own
// flag word (the two low bits of its count of uses by loops and wires), not from its freeze
// marks.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

struct UsageRow {
  const char* name;
  int uses;        // uses of the limit's model edge by loops and wires
  bool frozen;     // the model edge carries a freeze mark
  bool refreshed;  // the model edge takes the limit edge's vertices
};
void PrintTo(const UsageRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionLimitEdgeJournalTest : public ::testing::TestWithParam<UsageRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    limit_ = KyrSubdIntersectionTest::OnModel(new KyrSubdIntersectionEdge(), model_,
                                              KyrSubdBooleanTrue);
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrSubdIntersectionEdge* limit_ = nullptr;
  KyrOrxJournalList journal_;
};

// A limit edge with no vertex inside it stays whole; its model edge (its limit's) is told the
// limit edge's vertices only while the low bits 0x2000 and 0x4000 of its flag word are clear,
// that is while no loop or wire uses it yet; a used edge keeps its vertices, frozen or not. The
// limit edge lies in no loop here, so the end of the step refuses it after the journal step.
TEST_P(KyrSubdConfusionLimitEdgeJournalTest, KeptEdge_RefreshesOnlyAnUnusedModelEdge) {
  const UsageRow& row = GetParam();
  KyrVqVertex* first = brep_.Vertex(KyrMathPoint(0, 1, 0));
  KyrVqVertex* second = brep_.Vertex(KyrMathPoint(10, 1, 0));
  KyrVqVertex *start = nullptr, *end = nullptr;
  model_->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  model_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);

  auto* edge = new KyrSubdConfusionLimitEdge();
  KyrSubdBoundingVertex* ends[2] = {new KyrSubdBoundingVertex(), new KyrSubdBoundingVertex()};
  first->LinkOccurence(ends[0]);
  second->LinkOccurence(ends[1]);
  ends[0]->SetSupportPoint(startPoint);
  ends[1]->SetSupportPoint(endPoint);
  edge->LinkStart(ends[0]);
  edge->LinkEnd(ends[1]);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  limit_->LinkConfusionLimit(0, edge);

  for (int i = 0; i < row.uses; ++i) model_->AddTopologyUsage();
  if (row.frozen) model_->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_Journal = &journal_;
    code = CodeOf([&] { edge->EdgeDisconnectInterior(pieces, nullptr, nullptr); });
  });
  model_->ClearStateBits(KyrOrxObject::kFrozen1);
  for (int i = 0; i < row.uses; ++i) model_->RemoveTopologyUsage();

  EXPECT_EQ(code, kAbort) << "no edge domain";
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], edge);
  KyrVqVertex *nowStart = nullptr, *nowEnd = nullptr;
  model_->GetVerticesImpl(&nowStart, &nowEnd);
  EXPECT_EQ(nowStart, row.refreshed ? first : start);
  EXPECT_EQ(nowEnd, row.refreshed ? second : end);
  EXPECT_TRUE(NoOwedMemberMet());

  // The limit edge and its limit go back to the pools.
  RunInConfiguredSession([&] {
    limit_->DetachConfusionLimits();
    for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(edge),
                                         static_cast<KyrSubdOccurence*>(limit_)}) {
      occurrence->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    UsesOfTheModelEdge, KyrSubdConfusionLimitEdgeJournalTest,
    ::testing::Values(UsageRow{"Unused", 0, false, true}, UsageRow{"UsedOnce", 1, false, false},
                      UsageRow{"UsedTwice", 2, false, false},
                      UsageRow{"UsedThreeTimes", 3, false, false},
                      UsageRow{"UsedTwiceAndFrozen", 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
