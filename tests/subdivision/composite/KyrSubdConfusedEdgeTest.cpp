// The confused edge: its registration in the session, the report ring (join, merge, leave),
// the container protocol, the point on edge curve it holds, and the accessors of its limits.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kMissingLink = 0x2000c;

// Lone confused edges, deleted at the end of the test.
class KyrSubdConfusedEdgeRing : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (auto*& edge : edges_) edge = new KyrSubdConfusedEdge;
  }
  void TearDown() override {
    for (KyrSubdConfusedEdge* edge : edges_) {
      edge->SetReport(nullptr);
      delete edge;
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// The members of the ring of `edge` in ring order, starting with `edge`.
  static std::vector<KyrSubdConfusedEdge*> Ring(KyrSubdConfusedEdge* edge) {
    std::vector<KyrSubdConfusedEdge*> members{edge};
    for (KyrSubdConfusedEdge* m = edge->GetReport(); m && m != edge && members.size() < 10;
         m = m->GetReport())
      members.push_back(m);
    return members;
  }
  KyrSubdConfusedEdge* edges_[5] = {};
};

}  // namespace

TEST_F(KyrSubdConfusedEdgeRing, TwoLoneEdges_MakeARingOfTwo) {
  KyrSubdConfusedEdge* a = edges_[0];
  KyrSubdConfusedEdge* b = edges_[1];
  EXPECT_EQ(a->GetReport(), nullptr);
  KyrSubdConfusedEdge::MergeConfusionRings(a, b);
  EXPECT_EQ(a->GetReport(), b);
  EXPECT_EQ(b->GetReport(), a);
  EXPECT_EQ(a->IsInReportRing(b), KyrSubdBooleanTrue);
  EXPECT_EQ(a->IsInReportRing(a), KyrSubdBooleanTrue);
  EXPECT_EQ(a->IsInReportRing(edges_[2]), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdConfusedEdgeRing, LoneEdge_GoesRightAfterTheMemberOfTheRing) {
  KyrSubdConfusedEdge* a = edges_[0];
  KyrSubdConfusedEdge::MergeConfusionRings(a, edges_[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(a, edges_[2]);
  ASSERT_EQ(Ring(a).size(), 3u);
  // Lone second argument: right after the first.
  KyrSubdConfusedEdge::MergeConfusionRings(a, edges_[3]);
  EXPECT_EQ(Ring(a).size(), 4u);
  EXPECT_EQ(a->GetReport(), edges_[3]);
  // Lone first argument: right after the second.
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[4], edges_[1]);
  EXPECT_EQ(Ring(a).size(), 5u);
  EXPECT_EQ(edges_[1]->GetReport(), edges_[4]);
  for (KyrSubdConfusedEdge* edge : edges_) EXPECT_EQ(a->IsInReportRing(edge), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdConfusedEdgeRing, TwoRings_BecomeOneAndMembersOfOneRingStay) {
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[2], edges_[3]);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[2], edges_[4]);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[2]);
  EXPECT_EQ(Ring(edges_[0]).size(), 5u);
  for (KyrSubdConfusedEdge* edge : edges_) EXPECT_EQ(Ring(edge).size(), 5u);
  // Two members of the same ring: the same members, still one ring.
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[3], edges_[1]);
  for (KyrSubdConfusedEdge* edge : edges_) {
    EXPECT_EQ(Ring(edge).size(), 5u);
    EXPECT_EQ(edges_[3]->IsInReportRing(edge), KyrSubdBooleanTrue);
  }
}

TEST_F(KyrSubdConfusedEdgeRing, SelfMergeAndSelfLink_AreRefused) {
  KyrSubdConfusedEdge* a = edges_[0];
  EXPECT_EQ(CodeOf([&] { KyrSubdConfusedEdge::MergeConfusionRings(a, a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdConfusedEdge::MergeConfusionRings(a, nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a->SetReport(a); }), kAbort);
  EXPECT_EQ(a->GetReport(), nullptr);
}

TEST_F(KyrSubdConfusedEdgeRing, Leaving_RingOfTwoLeavesTheOtherAloneAndRingOfThreeCloses) {
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[1]);
  edges_[0]->LeaveReportRing();
  EXPECT_EQ(edges_[0]->GetReport(), nullptr);
  EXPECT_EQ(edges_[1]->GetReport(), nullptr);

  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[2]);
  edges_[2]->Isolate();
  EXPECT_EQ(edges_[2]->GetReport(), nullptr);
  EXPECT_EQ(Ring(edges_[0]).size(), 2u);
  EXPECT_EQ(edges_[0]->IsInReportRing(edges_[2]), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdConfusedEdgeRing, Leaving_ARingThatNeverComesBackIsRefusedInsteadOfLooping) {
  // a -> b -> c -> b: the walk from a never meets a again.
  edges_[0]->SetReport(edges_[1]);
  edges_[1]->SetReport(edges_[2]);
  edges_[2]->SetReport(edges_[1]);
  EXPECT_EQ(CodeOf([&] { edges_[0]->LeaveReportRing(); }), kAbort);
  EXPECT_EQ(edges_[0]->GetReport(), edges_[1]);
}

TEST_F(KyrSubdConfusedEdgeRing, FindInRingBySupport_SkipsThisEdgeAndFindsTheContainer) {
  KyrSubdTest::Occurrence first("first", 1), second("second", 1);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[1]);
  edges_[0]->SetContainer(&first);
  edges_[1]->SetContainer(&second);
  EXPECT_EQ(edges_[0]->FindInRingBySupport(&second), edges_[1]);
  EXPECT_EQ(edges_[0]->FindInRingBySupport(&first), nullptr);
  EXPECT_EQ(edges_[1]->FindInRingBySupport(&first), edges_[0]);
  edges_[0]->SetContainer(nullptr);
  edges_[1]->SetContainer(nullptr);
}

TEST_F(KyrSubdConfusedEdgeRing, ContainerFaceWalk_CrossesTheRingOnlyWhileTheFlagIsClear) {
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(edges_[0], edges_[2]);
  edges_[0]->SetConfusedEdge(edges_[3]);
  edges_[3]->SetConfusedEdge(edges_[0]);
  KyrSubdTest::Occurrence container("container", 1);
  edges_[1]->SetContainer(&container);
  for (unsigned char flag : {0, 1}) {
    KyrOrxHashTable faces, visited;
    edges_[0]->_GetAllContainerFaces(0, faces, visited, flag);
    EXPECT_EQ(visited.Size(), flag ? 2 : 4) << int(flag);
    EXPECT_NE(visited.Locate(edges_[3]), nullptr);
    EXPECT_EQ(visited.Locate(edges_[1]) != nullptr, flag == 0);
    EXPECT_EQ(visited.Locate(edges_[4]), nullptr);
  }
  edges_[1]->SetContainer(nullptr);
  edges_[0]->SetConfusedEdge(nullptr);
  edges_[3]->SetConfusedEdge(nullptr);
}

TEST(KyrSubdConfusedEdge, Registration_OnlyInsideASessionWhoseParametersHoldTheArray) {
  ForgetOwedMembersMet();
  // Outside any session nothing is touched.
  auto* outside = new KyrSubdConfusedEdge;
  KyrSubdOccurence* dead = outside;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);

  KyrSubdArrayOccurenceP confusions(0);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdOccurence* without = new KyrSubdConfusedEdge;
    parameters->_ConfusionOccurences = &confusions;
    auto* registered = new KyrSubdConfusedEdge;
    EXPECT_EQ(confusions.GetCount(), 1);
    EXPECT_EQ(confusions.Find(registered), 0);
    parameters->_ConfusionOccurences = nullptr;
    delete registered;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(without);
  });
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedEdge"), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedEdge, Container_SameAcceptedWhileContainedOtherRefused) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1), other("other", 1);
  auto* edge = new KyrSubdConfusedEdge;
  EXPECT_EQ(edge->GetContainerDimension(), -1);
  container.LinkIsoDimContent(edge, 0);
  EXPECT_EQ(edge->GetContainer(), &container);
  EXPECT_EQ(edge->ReturnContainer(), &container);
  EXPECT_EQ(edge->IsContainedInSomeDimContents(), 1);
  edge->SetContainer(&container);
  EXPECT_EQ(CodeOf([&] { edge->SetContainer(&other); }), kAbort);
  EXPECT_EQ(CodeOf([&] { edge->SetContainerDimension(1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { edge->ChangeContainerOfContent(&other, &container, 0); }), kAbort);
  EXPECT_EQ(CodeOf([&] { edge->ChangeContainerOfContent(&container, &other, 1); }), kAbort);
  edge->ChangeContainerOfContent(&container, &other, 0);
  EXPECT_EQ(edge->GetContainer(), &other);
  edge->ChangeContainerOfContent(&other, &container, 0);
  // Isolation takes the edge out of its container's contents.
  edge->Isolate();
  EXPECT_EQ(edge->GetContainer(), nullptr);
  EXPECT_EQ(edge->IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge lies on no face: asked for its shells beside the edge curves of its class (as
// the walk for the uses that will face a cutting asks), it has none, contained or not.
TEST(KyrSubdConfusedEdge, Shells_NoneWithoutAFace) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1);
  auto* edge = new KyrSubdConfusedEdge;
  KyrVqShell* marker = reinterpret_cast<KyrVqShell*>(&container);
  for (bool contained : {false, true}) {
    SCOPED_TRACE(contained ? "contained" : "alone");
    if (contained) container.LinkIsoDimContent(edge, 0);
    KyrVqShell* left = marker;
    KyrVqShell* right = marker;
    EXPECT_EQ(CodeOf([&] { edge->RetrieveShells(left, right); }), 0u);
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(right, nullptr);
    KyrVqShell* one = marker;
    EXPECT_EQ(CodeOf([&] { one = edge->RetrieveShell(); }), 0u);
    EXPECT_EQ(one, nullptr);
  }
  edge->Isolate();
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedEdge, OwnedPoint_FollowsTheReference) {
  KyrSubdConfusedEdge edge;
  auto* point = reinterpret_cast<KyrPointOnEdgeCurve*>(0x40);
  auto* reference = reinterpret_cast<KyrPointOnEdgeCurve*>(0x80);
  edge.SetOwnedPOEC(point, point);
  EXPECT_EQ(edge.GetPOEC(), point);
  EXPECT_EQ(edge.GetPOECOwned(), KyrSubdBooleanFalse);
  edge.SetOwnedPOEC(reference, point);
  EXPECT_EQ(edge.GetPOECOwned(), KyrSubdBooleanTrue);
  // An edge that says it owns a point must hold one when it is replaced.
  edge.SetPOECOwned(KyrSubdBooleanFalse);
  edge.SetPOEC(nullptr);
  edge.SetPOECOwned(KyrSubdBooleanTrue);
  EXPECT_EQ(CodeOf([&] { edge.SetOwnedPOEC(point, point); }), kAbort);
  edge.SetPOECOwned(KyrSubdBooleanFalse);
}

TEST(KyrSubdConfusedEdge, Limits_ExtremityAndClosedOnOneVertex) {
  ForgetOwedMembersMet();
  KyrSubdConfusedEdge edge;
  EXPECT_EQ(CodeOf([&] { edge.GetExtremityLimit(1); }), kMissingLink);
  auto* start = new KyrSubdConfusionLimitVertex;
  auto* end = new KyrSubdConfusionLimitVertex;
  edge.LinkStart(start);
  edge.LinkEnd(end);
  KyrSubdIntersectionVertex first, second;
  start->SetLimit(&first);
  end->SetLimit(&second);
  EXPECT_EQ(edge.GetExtremityLimit(1), &first);
  EXPECT_EQ(edge.GetExtremityLimit(-1), &second);
  EXPECT_EQ(CodeOf([&] { edge.GetExtremityLimit(0); }), kMissingLink);
  EXPECT_EQ(CodeOf([&] { edge.GetExtremityLimit(2); }), kMissingLink);
  EXPECT_EQ(edge.IsClosedOnOneVertex(), KyrSubdBooleanTrue);
  end->SetLimit(&first);
  EXPECT_EQ(edge.IsClosedOnOneVertex(), KyrSubdBooleanFalse);
  start->SetLimit(nullptr);
  end->SetLimit(nullptr);
  EXPECT_EQ(edge.IsClosedOnOneVertex(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge.GetProjectionResultEdge(), nullptr);
  edge.SetProjectionResult(&first);
  EXPECT_EQ(edge.GetProjectionResultVertex(), &first);
  EXPECT_EQ(edge.GetProjectionResultEdge(), nullptr);
  edge.SetProjectionResult(nullptr);
  edge.LinkStart(nullptr);
  edge.LinkEnd(nullptr);
  delete start;
  delete end;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedEdge, CloneSelf_LiesInTheSameContainerWithCopiedProjectionData) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1);
  auto* edge = new KyrSubdConfusedEdge;
  EXPECT_EQ(CodeOf([&] { edge->CloneSelf(); }), kMissingLink);
  container.LinkIsoDimContent(edge, 0);
  edge->SetDistance(0.25);
  edge->SetProjectionDirection(new KyrMathDirection(0, 0, 1));
  edge->SetOriVsClass(KyrSubdBooleanFalse);
  auto* clone = static_cast<KyrSubdConfusedEdge*>(edge->CloneSelf());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetContainer(), &container);
  EXPECT_EQ(clone->IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(container.GetIsoDimContentsCount(), 2);
  EXPECT_EQ(clone->GetDistance(), 0.25);
  EXPECT_EQ(clone->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->GetReport(), nullptr);
  EXPECT_EQ(clone->GetConfusedEdge(), nullptr);
  // A clone of an edge that is not lying on is refused.
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  EXPECT_EQ(CodeOf([&] { edge->Clone(manager, map); }), kAbort);
  for (KyrSubdConfusedEdge* made : {edge, clone}) {
    made->Isolate();
    delete made;
  }
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedEdge, CheckReportCycle_JoinsTheRingsOfOneConfusion) {
  // The ring met through the partner intersection edge's linked edge joins when that ring's
  // edge has the same model edge; on a multi-confused edge, every confused edge of the model
  // edge that is in a ring joins.
  struct Row {
    const char* name;
    bool throughPartner;  // else through the multi-confused model edge
    bool eligible;        // same model edge / multi-confused
  };
  const Row rows[] = {{"partner, same model edge", true, true},
                      {"partner, another model edge", true, false},
                      {"multi-confused", false, true},
                      {"not multi-confused", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    auto* model = new KyrVqEdge(&factory);
    model->AddRef();
    KyrSubdConfusedEdge edge, member, other;
    KyrSubdIntersectionEdge partner, linked;
    KyrSubdBoundingVertex start, end;
    edge.SetClass(model);
    KyrSubdConfusedEdge::MergeConfusionRings(&member, &other);
    if (row.throughPartner) {
      partner.SetInter(&linked);
      linked.SetInter(&partner);
      edge.SetConfusedEdge(&partner);
      linked.SetConfusedEdge(&member);
      if (row.eligible) member.SetClass(model);
    } else {
      model->LinkOccurence(&member);
      // The state as the engine edge stores it, on the edge and its two vertices (the confused
      // edge's own writer belongs to a later step).
      edge.LinkStart(&start);
      edge.LinkEnd(&end);
      if (row.eligible) edge.KyrSubdEdge::SetMultiConfused(KyrSubdBooleanTrue);
    }
    edge.CheckReportCycle();
    EXPECT_EQ(edge.IsInReportRing(&member), row.eligible ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(member.IsInReportRing(&other), KyrSubdBooleanTrue);
    // Checking again changes nothing: members of one ring stay as they are.
    edge.CheckReportCycle();
    EXPECT_EQ(edge.IsInReportRing(&other), row.eligible ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    for (KyrSubdConfusedEdge* e : {&edge, &member, &other}) e->SetReport(nullptr);
    if (!row.throughPartner) model->RemoveOccurence(&member, 0);
    edge.LinkStart(nullptr);
    edge.LinkEnd(nullptr);
    edge.SetConfusedEdge(nullptr);
    linked.SetConfusedEdge(nullptr);
    partner.SetInter(nullptr);
    linked.SetInter(nullptr);
    edge.SetClass(nullptr);
    member.SetClass(nullptr);
    model->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdConfusedEdge lone;
  EXPECT_EQ(CodeOf([&] { lone.CheckReportCycle(); }), kAbort);
}

// Both limits of the edge bound to one intersection vertex: the destruction releases that
// vertex once, and every object it made goes back to its pool.
TEST(KyrSubdConfusedEdge, Destroy_ReleasesAVertexSharedByBothLimitsOnce) {
  ForgetOwedMembersMet();
  constexpr const char* kPools[3] = {"KyrSubdConfusedEdge", "KyrSubdIntersectionVertex",
                                     "KyrSubdConfusionLimitVertex"};
  KyrSubdSession::GetUnsetCLV();  // the session's unset marker, made once, is no leftover
  long live[3] = {};
  for (int i = 0; i < 3; ++i) live[i] = KyrOrxPoolStats::Live(kPools[i]);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    auto* edge = new KyrSubdConfusedEdge;
    auto* start = new KyrSubdConfusionLimitVertex;
    auto* end = new KyrSubdConfusionLimitVertex;
    auto* vertex = new KyrSubdIntersectionVertex;
    edge->LinkStart(start);
    edge->LinkEnd(end);
    vertex->SetStartConfusionLimits(start, 1);
    vertex->SetEndConfusionLimits(end, -1);
    EXPECT_EQ(edge->IsClosedOnOneVertex(), KyrSubdBooleanFalse);
    EXPECT_EQ(CodeOf([&] { edge->Destroy(nullptr); }), 0u);
    KyrSubdOccurence* released = vertex;
    EXPECT_FALSE(KyrSubdOccurence::IsLive(released));
    KyrSubdOccurence* occurrence = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live[i]) << "pool " << kPools[i];
  EXPECT_TRUE(NoOwedMemberMet());
}

// A clone already recorded in the table is the answer, before the lying-on edge is required:
// a second clone with the same table is the first one; an edge not recorded and not lying on
// is refused.
TEST(KyrSubdConfusedEdge, Clone_RecordedInTheTableIsGivenAgain) {
  ForgetOwedMembersMet();
  KyrSubdConfusedEdge edge, recorded;
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  EXPECT_EQ(CodeOf([&] { edge.Clone(manager, map); }), kAbort);
  map.Insert(&edge, &recorded);
  EXPECT_EQ(edge.Clone(manager, map), &recorded);
  EXPECT_EQ(edge.Clone(manager, map), &recorded);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The flattening of a multi-confused class asks every subdivision edge of the class for its
// border in the reference face; a confused edge joins a class by the merge of two confusions
// and answers none of its own (its container answers for itself), where the edge base refuses.
TEST(KyrSubdConfusedEdge, BorderInReference_NoneOfItsOwnAndNoRefusal) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1);
  auto* edge = new KyrSubdConfusedEdge;
  container.LinkIsoDimContent(edge, 0);
  KyrSubdArrayOccurenceP borders;
  EXPECT_EQ(CodeOf([&] { edge->RetrieveBorderInRef(nullptr, nullptr, borders); }), 0u);
  EXPECT_EQ(borders.GetCount(), 0);
  edge->Isolate();
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}
