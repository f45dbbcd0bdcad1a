// The probe of an edge's cuttings against its homogenisation table: a point solution that the
// table already accounts for (it meets a limit, or it falls in a zone) leaves the cuttings and
// is collected, with an untracked partner; the others stay, and the table keeps its intervals.
// Then the walks and the pairing of twin tables on the same table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Two limits stand for one place only when they lie at one parameter.
KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The reference edge (0,0,0)-(10,0,0) with a zone [0.2, 0.6] (a confused edge between its two
// limits) followed by a gap [0.6, 0.8] in its table.
class KyrSubdTableProbeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
    a_ = Linked(0.2);
    b_ = Linked(0.6);
    c_ = Linked(0.8);
    zone_ = new KyrSubdConfusedEdge();
    zoneModel_ = ModelEdge();
    zoneModel_->LinkOccurence(zone_);
    edge_->LinkIsoDimContent(zone_, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    zone_->LinkStart(start);
    zone_->LinkEnd(end);
    start->SetLimit(a_);
    end->SetLimit(b_);
    table_ = new KyrSubdHomogenizationTable(edge_, 1);
    table_->Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone_));
    table_->AddInterval(b_, c_, 1);
  }
  void TearDown() override {
    delete table_;
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    zoneModel_->RemoveOccurence(zone_, 0);
    edge_->UnlinkIsoDimContent(zone_, 0);
    // The zone's limit vertices were given their limits directly, which holds no corner link
    // on the limits: they forget them before the zone goes with them.
    for (KyrSubdBoundingVertex* end : {zone_->GetStart(), zone_->GetEnd()})
      if (KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr)
        limit->SetLimit(nullptr);
    KyrSubdOccurence* zone = zone_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(zone);
    for (KyrSubdIntersectionVertex* v : made_) v->SetInterLink(nullptr);
    TearDownEdge();
    // The twin edge goes once the vertices made on it are released.
    if (twinEdge_) twinEdge_->IsolateAndDelete();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Probes `cuttings` in a session of operation `kind` whose collector is `garbage_`; the
  // vertices the collector then holds leave the fixture's care (the collector deletes them).
  std::vector<KyrSubdIntersectionVertex*> Probe(KyrSubdArrayIntersectionVertexP* cuttings,
                                                KyrSubdOperation kind) {
    std::vector<KyrSubdIntersectionVertex*> collected;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = kind;
      parameters->_GarbageCollector = &garbage_;
      table_->ProbeCuttings(cuttings);
      parameters->_GarbageCollector = nullptr;
    });
    for (KyrSubdIntersectionVertex* v : std::vector<KyrSubdIntersectionVertex*>(made_)) {
      if (v->IsContainedInGlobalGarbageCollector() != KyrSubdBooleanTrue) continue;
      collected.push_back(v);
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      v->SetClass(nullptr);
      made_.erase(std::find(made_.begin(), made_.end(), v));
    }
    return collected;
  }
  std::vector<KyrSubdIntersectionVertex*> Limits() const {
    std::vector<KyrSubdIntersectionVertex*> limits;
    for (int i = 0; i < table_->GetIntervals().GetCount(); ++i) {
      limits.push_back(table_->GetIntervals()[i]->InfLimit);
      limits.push_back(table_->GetIntervals()[i]->SupLimit);
    }
    return limits;
  }

  KyrSubdIntersectionVertex* a_ = nullptr;
  KyrSubdIntersectionVertex* b_ = nullptr;
  KyrSubdIntersectionVertex* c_ = nullptr;
  KyrSubdConfusedEdge* zone_ = nullptr;
  KyrVqEdge* zoneModel_ = nullptr;
  KyrSubdEdgeCurve* twinEdge_ = nullptr;
  KyrSubdHomogenizationTable* table_ = nullptr;
  KyrSubdGarbageCollector garbage_;
};

}  // namespace

// Point solutions at one place each, probed under a boolean and under healing: at a limit's
// place it goes in both; inside the zone it goes, except under healing; in the gap or beyond the
// table it stays. The table ends as it was.
TEST_F(KyrSubdTableProbeTest, PointSolution_LeavesWhereTheTableAccountsForIt) {
  struct Row {
    const char* name;
    double at;
    KyrSubdOperation kind;
    bool leaves;
  };
  const Row rows[] = {
      {"at the zone's start", 0.2, KyrSubdOperationUnion, true},
      {"at the gap's end", 0.8, KyrSubdOperationUnion, true},
      {"inside the zone", 0.4, KyrSubdOperationUnion, true},
      {"inside the gap", 0.7, KyrSubdOperationUnion, false},
      {"beyond the table", 0.9, KyrSubdOperationUnion, false},
      {"at the zone's start, healing", 0.2, KyrSubdOperationHealing, true},
      {"inside the zone, healing", 0.4, KyrSubdOperationHealing, false},
      {"inside the gap, healing", 0.7, KyrSubdOperationHealing, false},
  };
  const std::vector<KyrSubdIntersectionVertex*> before = Limits();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* x = Linked(row.at);
    ASSERT_EQ(x->IsPointSolution(), KyrSubdBooleanTrue);
    KyrSubdArrayIntersectionVertexP cuttings;
    cuttings.Add(x);
    const auto collected = Probe(&cuttings, row.kind);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(cuttings.GetCount(), row.leaves ? 0 : 1);
    EXPECT_EQ(collected, row.leaves ? std::vector<KyrSubdIntersectionVertex*>{x}
                                    : std::vector<KyrSubdIntersectionVertex*>{});
    EXPECT_EQ(Limits(), before) << "a probe never changes the table";
  }
}

// The walk goes on at the index of a vertex that left: of three cuttings, the two that the
// table accounts for go and the one in the gap stays, whatever their order.
TEST_F(KyrSubdTableProbeTest, SeveralCuttings_EachIsProbed) {
  KyrSubdIntersectionVertex* atStart = Linked(0.2);
  KyrSubdIntersectionVertex* inGap = Linked(0.7);
  KyrSubdIntersectionVertex* inZone = Linked(0.4);
  KyrSubdArrayIntersectionVertexP cuttings;
  cuttings.Add(atStart);
  cuttings.Add(inZone);
  cuttings.Add(inGap);
  const auto collected = Probe(&cuttings, KyrSubdOperationUnion);
  ASSERT_EQ(cuttings.GetCount(), 1);
  EXPECT_EQ(cuttings[0], inGap);
  EXPECT_EQ(collected.size(), 2u);
}

// A point solution that goes takes its partner along when the partner is an untracked point
// solution too (no report); a partner that bounds a confusion stays. A partner that stands
// among the cuttings leaves them with it (the walk never meets it collected).
TEST_F(KyrSubdTableProbeTest, LeavingPointSolution_TakesItsUntrackedPartnerAlong) {
  struct Row {
    const char* name;
    bool partnerBounds;
    bool partnerListed;
  };
  const Row rows[] = {{"a free partner goes too", false, false},
                      {"a bounding partner stays", true, false},
                      {"a free partner among the cuttings", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* x = Linked(0.4);
    KyrSubdIntersectionVertex* partner = Linked(0.4);
    KyrSubdConfusionLimitVertex limit;
    limit.SetOriVsEdge(KyrSubdBooleanTrue);
    if (row.partnerBounds) partner->SetConfusionLimit(0, &limit);
    x->SetInterLink(partner);
    partner->SetInterLink(x);
    KyrSubdArrayIntersectionVertexP cuttings;
    cuttings.Add(x);
    if (row.partnerListed) cuttings.Add(partner);
    const auto collected = Probe(&cuttings, KyrSubdOperationUnion);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(cuttings.GetCount(), 0);
    const bool partnerWent =
        std::find(collected.begin(), collected.end(), partner) != collected.end();
    EXPECT_EQ(partnerWent, !row.partnerBounds);
    if (row.partnerBounds) {
      partner->UnlinkConfusionLimit(0);
      partner->SetInterLink(nullptr);
    }
  }
}

// A vertex that bounds a confusion is no point solution: it is offered to the zones as a
// missing vertex, and one that falls inside none of them stays. A null array does
// nothing; a dead cutting is refused.
TEST_F(KyrSubdTableProbeTest, OtherVertices_StayUnlessAZoneTakesThem_DeadOnesRefused) {
  KyrSubdIntersectionVertex* bounding = Linked(0.9);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  bounding->SetConfusionLimit(0, &limit);
  KyrSubdArrayIntersectionVertexP cuttings;
  cuttings.Add(bounding);
  Probe(&cuttings, KyrSubdOperationUnion);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(cuttings.GetCount(), 1);
  bounding->UnlinkConfusionLimit(0);

  Probe(nullptr, KyrSubdOperationUnion);
  KyrSubdArrayIntersectionVertexP holed;
  holed.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { table_->ProbeCuttings(&holed); }), kAbort);
}

// The walks of twin tables over a table none of whose limits needs the twin: intervals marked
// not to homogenise are passed over in both directions (an unknown direction walks none), so
// that a transfer without twin cuttings changes nothing; a marked interval must stand for a
// confusion, also when there are twin cuttings to take in.
TEST_F(KyrSubdTableProbeTest, TwinWalks_PassOverUnmarkedIntervals_MarkedGapRefused) {
  KyrSubdEdgeCurve* twinEdge = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdHomogenizationTable twin(twinEdge, 1);
  for (int i = 0; i < table_->GetIntervals().GetCount(); ++i)
    table_->GetIntervals()[i]->ToHomogenize = KyrSubdBooleanFalse;
  const std::vector<KyrSubdIntersectionVertex*> before = Limits();
  KyrSubdArrayIntersectionVertexP none, own;
  for (int direction : {1, -1, 2}) {
    SCOPED_TRACE(direction);
    InSession([&] {
      table_->TransferTwinCuttings(twinEdge, &none, &own, direction, &twin, nullptr);
      table_->HomogenizeMarkedIntervals(twinEdge, edge_, &twin, direction, nullptr);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(Limits(), before);
    EXPECT_EQ(twin.IsEmpty(), KyrSubdBooleanTrue);
  }

  table_->GetIntervals()[1]->ToHomogenize = KyrSubdBooleanTrue;  // the gap
  EXPECT_EQ(SubdCodeOf([&] {
              table_->HomogenizeMarkedIntervals(twinEdge, edge_, &twin, 1, nullptr);
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              table_->HomogenizeBothWays(&twin, edge_, twinEdge, 1, &own, nullptr, nullptr);
            }),
            kAbort);

  // With twin cuttings to take in, the marked gap is a pair without confusion: refused.
  KyrSubdIntersectionVertex* cutting = Linked(0.7);
  KyrSubdArrayIntersectionVertexP some;
  some.Add(cutting);
  unsigned code = 0;
  InSession([&] {
    code = SubdCodeOf(
        [&] { table_->TransferTwinCuttings(twinEdge, &some, &own, 1, &twin, nullptr); });
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(code, kAbort);
  twinEdge->IsolateAndDelete();
}

// The pairing of twin tables: gaps paired with gaps leave both tables, along or against each
// other; unequal interval counts print the trace with both counts and raise; an unset relative
// orientation pairs nothing and raises; two tables without interval are paired at once.
TEST_F(KyrSubdTableProbeTest, Pairing_DropsPairedGaps_RefusesUnequalCountsAndUnsetOrientation) {
  twinEdge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdEdgeCurve* twinEdge = twinEdge_;
  const auto gaps = [&](KyrSubdHomogenizationTable& t, KyrSubdEdge* on, int count) {
    for (int i = 0; i < count; ++i)
      t.AddInterval(Vertex(on, 7, 0.1 * i + 0.1), Vertex(on, 7, 0.1 * i + 0.15), i);
  };
  for (int orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    KyrSubdHomogenizationTable mine(edge_, 1), theirs(twinEdge, 1);
    gaps(mine, edge_, 2);
    gaps(theirs, twinEdge, 2);
    EXPECT_EQ(mine.HomogenizeWithTwin(&theirs, edge_, twinEdge, orientation, nullptr, nullptr),
              KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(mine.IsEmpty(), KyrSubdBooleanTrue);
    EXPECT_EQ(theirs.IsEmpty(), KyrSubdBooleanTrue);
  }

  KyrSubdHomogenizationTable theirs(twinEdge, 1);
  gaps(theirs, twinEdge, 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = SubdCodeOf(
      [&] { table_->HomogenizeWithTwin(&theirs, edge_, twinEdge, 1, nullptr, nullptr); });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, kAbort);
  EXPECT_NE(trace.find("Homogeneisation sur bord [0] KO : Nb intervalles incoherent (2 / 1)\n"),
            std::string::npos)
      << trace;

  gaps(theirs, twinEdge, 1);
  KyrSubdHomogenizationTable mine(edge_, 1);
  gaps(mine, edge_, 2);
  EXPECT_EQ(SubdCodeOf([&] {
              mine.HomogenizeWithTwin(&theirs, edge_, twinEdge, 2, nullptr, nullptr);
            }),
            0x20006u);
  EXPECT_EQ(mine.GetIntervals().GetCount(), 3) << "two gaps and the one between them, unpaired";

  KyrSubdHomogenizationTable empty0(edge_, 1), empty1(twinEdge, 1);
  EXPECT_EQ(empty0.HomogenizeWithTwin(&empty1, edge_, twinEdge, 2, nullptr, nullptr),
            KyrSubdBooleanTrue);
}

// The confused edges of the intervals: a table whose intervals all stand for live confused
// edges is left as it is, and so is a gap the table added beside them (it stays a gap for the
// pairing); a zone to homogenise without confused edge stops at the making of its confused edge.
TEST_F(KyrSubdTableProbeTest, CreateConfusedEdges_KeepsZonesAndGaps_ZoneWithoutEdgeStops) {
  KyrSubdHomogenizationTable zones(edge_, 1);
  zones.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone_));
  zones.CreateConfusedEdges(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(zones.GetIntervals().GetCount(), 1);
  EXPECT_EQ(zones.GetIntervals()[0]->Confusion, zone_);

  table_->CreateConfusedEdges(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(table_->GetIntervals().GetCount(), 2);
  EXPECT_EQ(table_->GetIntervals()[0]->Confusion, zone_);
  EXPECT_EQ(table_->GetIntervals()[1]->Confusion, nullptr);
  EXPECT_EQ(table_->GetIntervals()[1]->ToHomogenize, KyrSubdBooleanFalse);
  EXPECT_EQ(edge_->GetIsoDimContentsCount(), 1) << "no confused edge made for the gap";

  KyrSubdHomogenizationTable bare(edge_, 1);
  bare.Fill(new KyrSubdHomogenizationInterval(b_, c_));
  EXPECT_EQ(OwedMemberMetBy([&] { bare.CreateConfusedEdges(nullptr, nullptr); }),
            "KyrSubdHomogenizationTable::CreateConfusedEdges (a confused edge for a zone "
            "without one)");
}

namespace {

// A selection callback that records the ends it is asked for and chooses the vertices listed.
struct Selection {
  std::vector<KyrSubdIntersectionVertex*> ends;
  std::vector<KyrSubdIntersectionVertex*> chosen;
  KyrSubdArrayIntersectionVertexP* twinCuttings = nullptr;
};
Selection* selection = nullptr;
int Select(void* context, KyrSubdIntersectionVertex* vertex, KyrSubdEdge*, KyrSubdOccurence*,
           int* word) {
  auto* transfer = static_cast<KyrSubdTransferContext*>(context);
  selection->twinCuttings = transfer->TwinCuttings;
  if (selection->ends.empty() || selection->ends.back() != transfer->End)
    selection->ends.push_back(transfer->End);
  *word += 1;
  return std::find(selection->chosen.begin(), selection->chosen.end(), vertex) !=
                 selection->chosen.end()
             ? 1
             : 0;
}

}  // namespace

// The transfer with twin cuttings and the session's callback: the callback sees the twin
// cuttings and is asked for both ends of each marked pair and for no other; a pair marked not
// to homogenise is passed over; a point solution among the twin cuttings is never transferred
// by the final pass, and a dead twin cutting is refused there.
TEST_F(KyrSubdTableProbeTest, Transfer_SelectsForMarkedPairsOnly_PointSolutionsStay) {
  twinEdge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdHomogenizationTable twin(twinEdge_, 1);
  for (int i = 0; i < table_->GetIntervals().GetCount(); ++i)
    table_->GetIntervals()[i]->ToHomogenize = KyrSubdBooleanFalse;
  const std::vector<KyrSubdIntersectionVertex*> before = Limits();
  KyrSubdIntersectionVertex* point = Linked(0.7);
  ASSERT_EQ(point->IsPointSolution(), KyrSubdBooleanTrue);
  KyrSubdArrayIntersectionVertexP twinCuttings, own;
  twinCuttings.Add(point);
  Selection seen;
  selection = &seen;
  InSession([&] {
    KyrSubdSession::GetParameters()->_SelectionCallback = &Select;
    table_->TransferTwinCuttings(twinEdge_, &twinCuttings, &own, 1, &twin, nullptr);
    KyrSubdSession::GetParameters()->_SelectionCallback = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(seen.ends.empty()) << "no pair is marked";
  ASSERT_EQ(twinCuttings.GetCount(), 1);
  EXPECT_EQ(twinCuttings[0], point);
  EXPECT_EQ(Limits(), before);
  EXPECT_EQ(twin.IsEmpty(), KyrSubdBooleanTrue);

  // The zone marked: the callback is asked for its two ends, in order, with the twin cuttings
  // (the ends' own homogenisation then needs a face that this edge lacks, and stops).
  table_->GetIntervals()[0]->ToHomogenize = KyrSubdBooleanTrue;
  std::string member;
  InSession([&] {
    KyrSubdSession::GetParameters()->_SelectionCallback = &Select;
    member = OwedMemberMetBy([&] {
      SubdCodeOf([&] {
        table_->TransferTwinCuttings(twinEdge_, &twinCuttings, &own, 1, &twin, nullptr);
      });
    });
    KyrSubdSession::GetParameters()->_SelectionCallback = nullptr;
  });
  EXPECT_EQ(seen.ends, (std::vector<KyrSubdIntersectionVertex*>{a_, b_})) << member;
  EXPECT_EQ(seen.twinCuttings, &twinCuttings);

  // A dead twin cutting is refused by the final pass.
  table_->GetIntervals()[0]->ToHomogenize = KyrSubdBooleanFalse;
  KyrSubdArrayIntersectionVertexP holed;
  holed.Add(nullptr);
  unsigned code = 0;
  InSession([&] {
    KyrSubdSession::GetParameters()->_SelectionCallback = &Select;
    code = SubdCodeOf(
        [&] { table_->TransferTwinCuttings(twinEdge_, &holed, &own, 1, &twin, nullptr); });
    KyrSubdSession::GetParameters()->_SelectionCallback = nullptr;
  });
  EXPECT_EQ(code, kAbort);
  selection = nullptr;
  ForgetOwedMembersMet();
}

// Without a selection callback in the session the transfer chooses no twin cutting for any
// end: an unmarked table keeps its limits and the twin cuttings that are point solutions stay
// where they are; a marked zone goes straight to the homogenisation of its ends, with nothing
// selected, and takes no twin cutting for them.
TEST_F(KyrSubdTableProbeTest, Transfer_WithoutSelectionCallback_ChoosesNoTwinCutting) {
  twinEdge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdHomogenizationTable twin(twinEdge_, 1);
  for (int i = 0; i < table_->GetIntervals().GetCount(); ++i)
    table_->GetIntervals()[i]->ToHomogenize = KyrSubdBooleanFalse;
  const std::vector<KyrSubdIntersectionVertex*> before = Limits();
  KyrSubdIntersectionVertex* point = Linked(0.7);
  KyrSubdIntersectionVertex* other = Linked(0.3);
  KyrSubdArrayIntersectionVertexP twinCuttings, own;
  twinCuttings.Add(point);
  twinCuttings.Add(other);
  InSession([&] {
    ASSERT_EQ(KyrSubdSession::GetParameters()->_SelectionCallback, nullptr);
    table_->TransferTwinCuttings(twinEdge_, &twinCuttings, &own, 1, &twin, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(twinCuttings.GetCount(), 2);
  EXPECT_EQ(Limits(), before);
  EXPECT_EQ(twin.IsEmpty(), KyrSubdBooleanTrue);

  table_->GetIntervals()[0]->ToHomogenize = KyrSubdBooleanTrue;
  std::string member;
  unsigned code = 0;
  InSession([&] {
    member = OwedMemberMetBy([&] {
      code = SubdCodeOf([&] {
        table_->TransferTwinCuttings(twinEdge_, &twinCuttings, &own, 1, &twin, nullptr);
      });
    });
  });
  // The end's homogenisation needs the frame of a face that this edge lacks, and raises there.
  EXPECT_EQ(member, "");
  EXPECT_EQ(code, kAbort);
  EXPECT_EQ(twinCuttings.GetCount(), 2) << "no twin cutting was taken for an end";
  EXPECT_EQ(Limits(), before);
  ForgetOwedMembersMet();
}
