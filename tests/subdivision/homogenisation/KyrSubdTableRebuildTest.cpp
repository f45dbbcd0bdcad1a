// The homogenisation table rebuilt from the live confused edges of its reference edge, and the
// model vertices its limits stand on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr uint16_t kCollected = 1;

// A reference edge on the segment (0,0,0)-(10,0,0), parameters 0 to 1, and confusion zones
// lying on it between limits made inside it.
class KyrSubdTableRebuildTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    edge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  }
  void TearDown() override {
    // The zones leave the edge (their collector marks put back) and go, with their limit
    // vertices, before the edge and the vertices their limits stand for.
    for (KyrSubdConfusedEdge* zone : zones_) {
      zone->SetCollectorMark(0);
      edge_->UnlinkIsoDimContent(zone, 0);
      for (KyrSubdVertex* end : {zone->GetStart(), zone->GetEnd()})
        if (auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end)) limit->SetLimit(nullptr);
      zone->IsolateAndDelete();
    }
    ReleaseVertices();
    edge_->IsolateAndDelete();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdIntersectionVertex* Inside(double t, KyrVqVertex* model = nullptr) {
    return Vertex(edge_, 7, t, model);
  }
  // A confused edge lying on the reference edge from `inf` to `sup` (its limit vertices stand
  // for them).
  KyrSubdConfusedEdge* Zone(KyrSubdIntersectionVertex* inf, KyrSubdIntersectionVertex* sup) {
    auto* zone = new KyrSubdConfusedEdge();
    edge_->LinkIsoDimContent(zone, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    zone->LinkStart(start);
    zone->LinkEnd(end);
    start->SetLimit(inf);
    end->SetLimit(sup);
    zones_.push_back(zone);
    return zone;
  }
  // A confused edge lying on the reference edge between limit vertices that it and the
  // intersection vertices `inf` and `sup` hold both ways, their support points at `ti` and `ts`;
  // an occurrence of `model` when given, with material on its side when `oriented`.
  KyrSubdConfusedEdge* LinkedZone(KyrSubdIntersectionVertex* inf, KyrSubdIntersectionVertex* sup,
                                  double ti = 0.1, double ts = 0.3, bool oriented = true,
                                  KyrVqEdge* model = nullptr) {
    auto* zone = new KyrSubdConfusedEdge();
    if (model) model->LinkOccurence(zone);
    if (oriented) zone->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkIsoDimContent(zone, 0);
    zone->CreateLimitVertices(pline_, inf, sup, KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(Point(ti));
    zone->GetEnd()->SetSupportPoint(Point(ts));
    zones_.push_back(zone);
    return zone;
  }
  // Intersection vertices at 0.1 and 0.3 and two more at the same places on the same two model
  // vertices: the limits of a zone and of its duplicate.
  std::array<KyrSubdIntersectionVertex*, 4> DuplicateLimits() {
    KyrSubdIntersectionVertex* a = Inside(0.1);
    KyrSubdIntersectionVertex* b = Inside(0.3);
    return {a, b, Inside(0.1, a->GetVqVertex()), Inside(0.3, b->GetVqVertex())};
  }
  static std::vector<KyrSubdConfusedEdge*> Confusions(KyrSubdHomogenizationTable& table) {
    std::vector<KyrSubdConfusedEdge*> confusions;
    for (int i = 0; i < table.GetIntervals().GetCount(); ++i)
      confusions.push_back(table.GetIntervals()[i]->Confusion);
    return confusions;
  }

  KyrSubdEdgeCurve* edge_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
};

}  // namespace

// A zone the collector took leaves the table; the zones of the edge that no interval stands for
// come in at their place, except those the collector holds too.
TEST_F(KyrSubdTableRebuildTest, Rebuild_ReplacesCollectedZonesByTheEdgesLiveOnes) {
  KyrSubdConfusedEdge* first = Zone(Inside(0.1), Inside(0.3));
  KyrSubdConfusedEdge* gone = Zone(Inside(0.5), Inside(0.7));
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(first));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(gone));
  KyrSubdConfusedEdge* later = Zone(Inside(0.4), Inside(0.45));
  KyrSubdConfusedEdge* deadToo = Zone(Inside(0.8), Inside(0.9));
  gone->SetCollectorMark(kCollected);
  deadToo->SetCollectorMark(kCollected);

  table.Rebuild();
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{first, later}));
  // Once rebuilt, a second pass finds nothing collected and changes nothing.
  table.Rebuild();
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{first, later}));
}

// A table that lost no zone is left as it is, even with zones on the edge it does not hold.
TEST_F(KyrSubdTableRebuildTest, Rebuild_OfATableThatLostNothing_KeepsIt) {
  KyrSubdConfusedEdge* held = Zone(Inside(0.1), Inside(0.3));
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(held));
  table.AddInterval(Inside(0.3), Inside(0.4), 1);  // a gap, without confusion
  Zone(Inside(0.5), Inside(0.7));
  table.Rebuild();
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  EXPECT_EQ(table.GetIntervals()[0]->Confusion, held);
  EXPECT_EQ(table.GetIntervals()[1]->Confusion, nullptr);
}

// Both limits of each interval whose limits differ, once each; a degenerate interval adds
// nothing; an unset array or a limit without model vertex is refused.
TEST_F(KyrSubdTableRebuildTest, CollectLimitVertices_OncePerModelVertexOfNonDegenerateIntervals) {
  KyrVqVertex* shared = ModelVertex();
  KyrSubdIntersectionVertex* a = Inside(0.1);
  KyrSubdIntersectionVertex* b = Inside(0.3, shared);
  KyrSubdIntersectionVertex* c = Inside(0.5);
  KyrSubdIntersectionVertex* d = Inside(0.6);
  KyrSubdIntersectionVertex* e = Inside(0.6, d->GetVqVertex());
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(a, b, 0);
  table.AddInterval(Inside(0.3, shared), c, 1);
  table.AddInterval(d, e, 2);  // degenerate: one model vertex

  KyrSubdArrayVqVertexP vertices;
  vertices.Add(c->GetVqVertex());  // already there: not added again
  table.CollectLimitVertices(&vertices);
  std::vector<KyrVqVertex*> got;
  for (int i = 0; i < vertices.GetCount(); ++i) got.push_back(vertices[i]);
  EXPECT_EQ(got, (std::vector<KyrVqVertex*>{c->GetVqVertex(), a->GetVqVertex(), shared}));

  EXPECT_EQ(SubdCodeOf([&] { table.CollectLimitVertices(nullptr); }), kAbort);
  KyrVqVertex* model = a->GetVqVertex();
  a->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { table.CollectLimitVertices(&vertices); }), kAbort);
  a->SetClass(model);
}

// Two zones with the same limits in opposite order are no duplicates: the reduction leaves them
// (and their shared limits) as they are.
TEST_F(KyrSubdTableRebuildTest, ReduceDuplicateConfusions_OppositeOrderIsNoDuplicate) {
  KyrSubdIntersectionVertex* a = Inside(0.1);
  KyrSubdIntersectionVertex* b = Inside(0.3);
  KyrSubdHomogenizationTable table(edge_);
  KyrSubdConfusedEdge* along = Zone(a, b);
  KyrSubdConfusedEdge* against = Zone(b, a);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(along));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(against));
  table.ReduceDuplicateConfusions(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>> limits;
  for (int i = 0; i < 2; ++i)
    limits.emplace_back(table.GetIntervals()[i]->InfLimit, table.GetIntervals()[i]->SupLimit);
  EXPECT_NE(std::find(limits.begin(), limits.end(), std::make_pair(a, b)), limits.end());
  EXPECT_NE(std::find(limits.begin(), limits.end(), std::make_pair(b, a)), limits.end());

}

// A true duplicate (other limits on the same two model vertices, in the same order) is absorbed
// into the confusion it repeats: neither has a partner, so the later of the two in the table is
// destroyed, its interval removed and its limits let go; the first one stays whole.
TEST_F(KyrSubdTableRebuildTest, ReduceDuplicateConfusions_ATrueDuplicateIsAbsorbed) {
  const auto [a, b, a2, b2] = DuplicateLimits();
  KyrSubdConfusedEdge* first = LinkedZone(a, b);
  KyrSubdConfusedEdge* duplicate = LinkedZone(a2, b2);
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(first));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(duplicate));
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  const bool duplicateFirst = table.GetIntervals()[0]->Confusion == duplicate;
  KyrSubdConfusedEdge* stays = duplicateFirst ? duplicate : first;
  KyrSubdConfusedEdge* goes = duplicateFirst ? first : duplicate;
  KyrSubdGarbageCollector garbage;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    table.ReduceDuplicateConfusions(nullptr, nullptr);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{stays}));
  EXPECT_TRUE(KyrSubdOccurence::IsLive(stays));
  EXPECT_EQ(goes->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  EXPECT_EQ(stays->GetStart()->CastToCLV()->GetTwinInter()->HasConfusionLimit(),
            KyrSubdBooleanTrue);
  // The limits of the one gone are free and went to the collector with it.
  int freed = 0;
  for (KyrSubdIntersectionVertex* v : {a, b, a2, b2})
    if (v->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue) {
      ++freed;
      Forget(v);
    }
  EXPECT_EQ(freed, 2);
  zones_.erase(std::find(zones_.begin(), zones_.end(), goes));
}

// The earlier of two duplicates is the one to go when only the later has a partner, or when
// both have intersection edges as partners and only the later is the reference: the table drops
// it (destroyed with its partner and collected, its interval removed), so that it does not stay
// behind on the edge, nor its partner among the cuttings.
TEST_F(KyrSubdTableRebuildTest, ReduceDuplicateConfusions_TheEarlierIsDroppedWithItsPartner) {
  struct Row {
    const char* name;
    bool earlierPartner;
    KyrSubdBoolean laterMark;
  };
  const Row rows[] = {{"only the later has a partner", false, KyrSubdBooleanFalse},
                      {"the later is the reference", true, KyrSubdBooleanTrue}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto [a, b, a2, b2] = DuplicateLimits();
    const int before = edge_->GetIsoDimContentsCount();
    KyrSubdConfusedEdge* one = LinkedZone(a, b);
    KyrSubdConfusedEdge* two = LinkedZone(a2, b2);
    KyrSubdHomogenizationTable table(edge_);
    table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(one));
    table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(two));
    ASSERT_EQ(table.GetIntervals().GetCount(), 2);
    KyrSubdConfusedEdge* goes = table.GetIntervals()[0]->Confusion;
    KyrSubdConfusedEdge* stays = table.GetIntervals()[1]->Confusion;
    const auto partnerOf = [](KyrSubdConfusedEdge* zone) {
      auto* partner = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      partner->SetConfusedEdge(zone);
      zone->SetConfusedEdge(partner);
      return partner;
    };
    KyrSubdIntersectionEdge* kept = partnerOf(stays);
    KyrSubdIntersectionEdge* dropped = row.earlierPartner ? partnerOf(goes) : nullptr;
    stays->SetRedondancyReference(row.laterMark);
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &garbage;
      table.ReduceDuplicateConfusions(nullptr, nullptr);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{stays}));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(stays));
    EXPECT_EQ(stays->GetConfusedEdge(), kept);
    EXPECT_EQ(goes->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    if (dropped) {
      EXPECT_EQ(dropped->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue)
          << "the partner went with it";
    }
    EXPECT_EQ(edge_->GetIsoDimContentsCount(), before + 1)
        << "only the kept confusion lies on the edge";
    for (KyrSubdIntersectionVertex* v : {a, b, a2, b2})
      if (v->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue) Forget(v);
    zones_.erase(std::find(zones_.begin(), zones_.end(), goes));
    kept->SetConfusedEdge(nullptr);
    stays->SetConfusedEdge(nullptr);
    kept->IsolateAndDelete();  // its own end vertices go with it
  }
}

// The join of duplicate confusions: zones apart are left as they are; the second of two zones
// over one stretch on one model edge goes (its interval removed, the confused edge collected,
// its limits unlinked) and the first stays with its limits.
TEST_F(KyrSubdTableRebuildTest, JoinConfusions_TheSecondDuplicateGoes) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  model->SetGeometry(curve_, 1);
  KyrSubdIntersectionVertex* a = Inside(0.1);
  KyrSubdIntersectionVertex* b = Inside(0.3);
  KyrSubdIntersectionVertex* c = Inside(0.5);
  KyrSubdIntersectionVertex* d = Inside(0.7);
  KyrSubdConfusedEdge* first = LinkedZone(a, b, 0.1, 0.3, true, model);
  KyrSubdConfusedEdge* apart = LinkedZone(c, d, 0.5, 0.7, true, model);
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(first));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(apart));
  KyrSubdGarbageCollector garbage;
  const auto join = [&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &garbage;
      table.JoinConfusions();
      parameters->_GarbageCollector = nullptr;
    });
  };
  join();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{first, apart}));

  KyrSubdIntersectionVertex* a2 = Inside(0.1, a->GetVqVertex());
  KyrSubdIntersectionVertex* b2 = Inside(0.3, b->GetVqVertex());
  KyrSubdConfusedEdge* duplicate = LinkedZone(a2, b2, 0.1, 0.3, true, model);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(duplicate));
  ASSERT_EQ(table.GetIntervals().GetCount(), 3);
  // The later of the two in the table goes.
  const bool duplicateFirst = table.GetIntervals()[0]->Confusion == duplicate;
  KyrSubdConfusedEdge* stays = duplicateFirst ? duplicate : first;
  KyrSubdConfusedEdge* goes = duplicateFirst ? first : duplicate;
  KyrSubdIntersectionVertex* freed = duplicateFirst ? a : a2;
  join();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{stays, apart}));
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, duplicateFirst ? a2 : a);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, duplicateFirst ? b2 : b);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(stays));
  EXPECT_EQ(goes->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  EXPECT_EQ(freed->HasConfusionLimit(), KyrSubdBooleanFalse) << "the limits of the second go free";
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit->HasConfusionLimit(), KyrSubdBooleanTrue);
  zones_.erase(std::find(zones_.begin(), zones_.end(), goes));
  for (KyrSubdConfusedEdge* zone : {stays, apart}) model->RemoveOccurence(zone, 0);
}

// Duplicates whose confusions lie in two confused edges carried by one container: the second
// zone only goes (its limits unlinked, its interval removed, its confused edge collected); its
// container stays, and the first zone keeps its own.
TEST_F(KyrSubdTableRebuildTest, JoinConfusions_ContainersOnOneContainer_OnlyTheSecondGoes) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  model->SetGeometry(curve_, 1);
  const auto limits = DuplicateLimits();
  KyrSubdConfusedEdge* holders[2] = {new KyrSubdConfusedEdge(), new KyrSubdConfusedEdge()};
  KyrSubdConfusedEdge* zones[2] = {};
  for (int k = 0; k < 2; ++k) {
    edge_->LinkIsoDimContent(holders[k], 0);
    zones[k] = new KyrSubdConfusedEdge();
    model->LinkOccurence(zones[k]);
    zones[k]->SetOriVsClass(KyrSubdBooleanTrue);
    zones[k]->SetContainer(holders[k]);
    zones[k]->CreateLimitVertices(pline_, limits[2 * k], limits[2 * k + 1], KyrSubdBooleanTrue);
    zones[k]->GetStart()->SetSupportPoint(Point(0.1));
    zones[k]->GetEnd()->SetSupportPoint(Point(0.3));
  }
  ASSERT_EQ(zones[0]->GetContainer(), holders[0]);
  ASSERT_EQ(holders[0]->GetContainer(), edge_);
  ASSERT_EQ(holders[1]->GetContainer(), edge_);
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zones[0]));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zones[1]));
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  const int second = table.GetIntervals()[0]->Confusion == zones[0] ? 1 : 0;
  KyrSubdConfusedEdge* goes = zones[second];
  KyrSubdConfusedEdge* stays = zones[1 - second];
  KyrSubdGarbageCollector garbage;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    table.JoinConfusions();
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet()) << "the zones share a container: nothing to separate";
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{stays}));
  EXPECT_EQ(goes->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(holders[second])) << "the second zone's container stays";
  EXPECT_EQ(stays->GetContainer(), holders[1 - second]);
  EXPECT_EQ(limits[2 * second]->HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_EQ(limits[2 * (1 - second)]->HasConfusionLimit(), KyrSubdBooleanTrue);

  // What stays leaves the edge before the fixture's own clean-up; the collected zone goes first.
  garbage.Flush();
  model->RemoveOccurence(stays, 0);
  stays->ResetContainer();
  for (KyrSubdVertex* end : {stays->GetStart(), stays->GetEnd()})
    if (auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end)) limit->SetLimit(nullptr);
  stays->IsolateAndDelete();
  for (KyrSubdConfusedEdge* holder : holders) {
    edge_->UnlinkIsoDimContent(holder, 0);
    holder->IsolateAndDelete();
  }
}

// The orientation of the confusions on a free border: a confusion of the reference edge's class
// without orientation takes the reference edge's in the table's direction; a set orientation, a
// confusion of another class and a reference edge without orientation change nothing.
TEST_F(KyrSubdTableRebuildTest, OrientIntervals_UnsetConfusionsOfTheEdgesClassTakeItsOrientation) {
  constexpr KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse, U = KyrSubdBooleanUnset;
  struct Row {
    int direction;
    KyrSubdBoolean reference, own;
    bool sameClass;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {1, T, U, true, T},   {-1, T, U, true, F}, {1, F, U, true, F},  {-1, F, U, true, T},
      {1, T, F, true, F},   {-1, T, T, true, T}, {1, T, U, false, U}, {1, U, U, true, U},
  };
  KyrVqEdge* model = ModelEdge();
  KyrVqEdge* other = ModelEdge();
  model->LinkOccurence(edge_);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "direction " << row.direction << " reference "
                                    << row.reference << " own " << row.own << " same class "
                                    << row.sameClass);
    edge_->SetOriVsClass(row.reference);
    KyrSubdConfusedEdge* zone = Zone(Inside(0.2), Inside(0.6));
    (row.sameClass ? model : other)->LinkOccurence(zone);
    zone->SetOriVsClass(row.own);
    KyrSubdHomogenizationTable table(edge_, row.direction);
    table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone));
    table.OrientIntervals();
    EXPECT_EQ(zone->GetOriVsClass(), row.expected);
    (row.sameClass ? model : other)->RemoveOccurence(zone, 0);
  }
  model->RemoveOccurence(edge_, 0);
}

// The join of duplicate lay-down confusions: without a projection onto an edge for the second
// nothing joins; otherwise the second goes and the first takes its place as the projection of
// the intersection edge (whose record of the second goes with it) and its flattened
// intersection edge, the vertex the first was projected onto drops its record, and the
// intersection edge becomes multi-confused.
TEST_F(KyrSubdTableRebuildTest, JoinLayDownConfusions_TheFirstTakesTheProjectionOfTheSecond) {
  const auto [a, b, a2, b2] = DuplicateLimits();
  KyrSubdIntersectionVertex* projectedOnto = Inside(0.8);
  KyrSubdConfusedEdge* first = LinkedZone(a, b, 0.1, 0.3, false);
  KyrSubdConfusedEdge* second = LinkedZone(a2, b2, 0.1, 0.3, false);
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(first));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(second));
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  const bool secondFirst = table.GetIntervals()[0]->Confusion == second;
  KyrSubdConfusedEdge* ci = secondFirst ? second : first;
  KyrSubdConfusedEdge* cj = secondFirst ? first : second;
  KyrSubdGarbageCollector garbage;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  const auto join = [&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_GarbageCollector = &garbage;
      table.JoinLayDownConfusions();
      parameters->_GarbageCollector = nullptr;
    });
  };
  join();
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{ci, cj}))
      << "no projection onto an edge for the second: nothing joins";

  auto* projection = new KyrSubdIntersectionEdge(pline_, Point(0.1), Point(0.3));
  auto* flattened = new KyrSubdIntersectionEdge();
  projection->LinkProjectionData(new KyrSubdProjectionData(nullptr, cj));
  projectedOnto->LinkProjectionData(new KyrSubdProjectionData(nullptr, ci));
  cj->SetFlattenedIE(flattened);
  flattened->SetFlattenedCE(cj);
  join();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Confusions(table), (std::vector<KyrSubdConfusedEdge*>{ci}));
  EXPECT_EQ(cj->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  EXPECT_EQ(ci->GetProjectionResultEdge(), projection);
  ASSERT_NE(projection->GetProjectionSources(), nullptr);
  ASSERT_EQ(projection->GetProjectionSources()->GetCount(), 1);
  EXPECT_EQ((*projection->GetProjectionSources())[0]->GetConfusedEdge(), ci);
  EXPECT_EQ(projectedOnto->GetProjectionSources(), nullptr);
  EXPECT_EQ(ci->GetFlattenedIE(), flattened);
  EXPECT_EQ(flattened->GetFlattenedCE(), ci);
  EXPECT_EQ(projection->GetMultiConfused(), KyrSubdBooleanTrue);

  zones_.erase(std::find(zones_.begin(), zones_.end(), cj));
  projection->UnlinkProjectionData(ci);
  ci->SetFlattenedIE(nullptr);
  flattened->SetFlattenedCE(nullptr);
  projection->IsolateAndDelete();
  flattened->IsolateAndDelete();
  configuration->Release();
}
