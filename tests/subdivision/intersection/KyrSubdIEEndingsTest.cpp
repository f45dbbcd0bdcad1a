// The life of an intersection edge beyond its cuts: its clone, the cleaner's unhooking, and
// what it ends together with itself (the confused edge of a degenerated edge and the other
// members of its confused edge's report ring).

#include <gtest/gtest.h>

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

long LiveConfusedEdges() { return KyrOrxPoolStats::Live("KyrSubdConfusedEdge"); }

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Only the check of self-intersections destroys the confused edge of a degenerated edge; every
// other operation detaches it on both sides and leaves it live.
TEST(KyrSubdIEEndingsTest, DegeneratedEdge_DestroysItsConfusedEdgeOnlyForTheSelfCheck) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    long confusedLeft;
  };
  for (const Row& row : {Row{"self-intersection check", KyrSubdOperationCheckAutoIntersection, 0},
                         Row{"union", KyrSubdOperationUnion, 1}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    const long before = LiveConfusedEdges();
    auto* edge = new KyrSubdIntersectionEdge();
    auto* confused = new KyrSubdConfusedEdge();
    edge->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = row.operation;
      edge->DestroyDegeneratedEdge(nullptr);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge->GetConfusedEdge(), nullptr);
    EXPECT_EQ(LiveConfusedEdges(), before + row.confusedLeft);
    if (row.confusedLeft) {
      EXPECT_EQ(confused->GetConfusedEdge(), nullptr) << "no back link";
      Collect(confused);
    }
    Collect(edge);
    EXPECT_EQ(LiveConfusedEdges(), before);
  }
}

TEST(KyrSubdIEEndingsTest, DegeneratedEdge_RefusesAConfusedEdgeThatIsNoConfusedEdge) {
  auto* edge = new KyrSubdIntersectionEdge();
  auto* other = new KyrSubdIntersectionEdge();
  edge->SetConfusedEdge(other);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->DestroyDegeneratedEdge(nullptr); }), 0x2000du);
  edge->SetConfusedEdge(nullptr);
  Collect(other);
  Collect(edge);
}

// The other members of the confused edge's ring go; the confused edge itself, and the edge,
// stay. A confused edge alone has nothing to report to.
TEST(KyrSubdIEEndingsTest, Reports_TheOtherMembersOfTheRingGo) {
  for (int members : {1, 3}) {
    SCOPED_TRACE(members);
    ForgetOwedMembersMet();
    const long before = LiveConfusedEdges();
    auto* edge = new KyrSubdIntersectionEdge();
    auto* confused = new KyrSubdConfusedEdge();
    edge->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
    for (int k = 1; k < members; ++k)
      KyrSubdConfusedEdge::MergeConfusionRings(confused, new KyrSubdConfusedEdge());
    ASSERT_EQ(LiveConfusedEdges(), before + members);

    edge->DestroyReports();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(LiveConfusedEdges(), before + 1);
    EXPECT_EQ(edge->GetConfusedEdge(), confused);
    EXPECT_EQ(confused->GetReport(), nullptr) << "the ring is left with one member";

    edge->UnlinkConfusedEdge();
    Collect(confused);
    Collect(edge);
  }
}

// The cleaner unhooks what points back and answers FALSE for a link that does not, clearing
// that field all the same; the edge at the other end of a broken link keeps its own field.
TEST(KyrSubdIEEndingsTest, Cleaner_AnswersFalseForALinkThatDoesNotPointBack) {
  struct Row {
    const char* name;
    bool linkedPointsBack;
    bool flattenedPointsBack;
    KyrSubdBoolean answer;
  };
  for (const Row& row : {Row{"both point back", true, true, KyrSubdBooleanTrue},
                         Row{"linked edge elsewhere", false, true, KyrSubdBooleanFalse},
                         Row{"flattened edge elsewhere", true, false, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* edge = new KyrSubdIntersectionEdge();
    auto* linked = new KyrSubdIntersectionEdge();
    auto* elsewhere = new KyrSubdIntersectionEdge();
    auto* flattened = new KyrSubdConfusedEdge();
    edge->SetInter(linked);
    linked->SetInter(row.linkedPointsBack ? edge : elsewhere);
    edge->_FlattenedCE = flattened;
    flattened->SetFlattenedIE(row.flattenedPointsBack ? edge : elsewhere);

    EXPECT_EQ(edge->IsolateCleaner(), row.answer);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge->GetInter(), nullptr);
    EXPECT_EQ(edge->GetFlattenedCE(), nullptr);
    EXPECT_EQ(linked->GetInter(), row.linkedPointsBack ? nullptr : elsewhere);
    EXPECT_EQ(flattened->GetFlattenedIE(), row.flattenedPointsBack ? nullptr : elsewhere);

    linked->SetInter(nullptr);
    flattened->SetFlattenedIE(nullptr);
    for (KyrSubdOccurence* occurrence :
         {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(linked),
          static_cast<KyrSubdOccurence*>(elsewhere), static_cast<KyrSubdOccurence*>(flattened)})
      Collect(occurrence);
  }
}

// The limits that no edge domain holds go, and so does a multi-confused linked edge that lies
// nowhere; a linked edge that is not multi-confused stays.
TEST(KyrSubdIEEndingsTest, IsolatedLimitsAndALooseMultiConfusedLinkedEdgeGo) {
  for (KyrSubdBoolean multi : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(multi == KyrSubdBooleanTrue ? "multi-confused" : "plain");
    ForgetOwedMembersMet();
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdGarbageCollector garbage;
    KyrSubdIntersectionTest::InSession({false, false, true}, edges, vertices, garbage,
                                       [&](KyrSubdParameters*) {
      auto* edge = new KyrSubdIntersectionEdge();
      auto* linked = new KyrSubdIntersectionEdge();
      linked->LinkStart(new KyrSubdBoundingVertex());
      linked->LinkEnd(new KyrSubdBoundingVertex());
      linked->SetMultiConfused(multi);
      edge->SetInter(linked);
      linked->SetInter(edge);
      auto* limit = new KyrSubdConfusionLimitEdge();
      edge->LinkConfusionLimit(0, limit);

      edge->DestroyIsolatedCLEAndIE();
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_FALSE(KyrSubdOccurence::IsLive(limit));
      EXPECT_EQ(edge->GetConfusionLimit(0), nullptr) << "the isolated limit left its corner";
      EXPECT_EQ(KyrSubdOccurence::IsLive(linked), multi != KyrSubdBooleanTrue);
      EXPECT_EQ(edge->GetInter(), multi == KyrSubdBooleanTrue ? nullptr : linked);

      edge->DetachConfusionLimit(0);
      if (multi != KyrSubdBooleanTrue) {
        linked->Isolate();
        Collect(linked);
      }
      edge->Isolate();
      Collect(edge);
    });
  }
}

// The multi-confusion reaches the linked edge and the confused edge, which does not come back
// and keeps its link; every edge marked forgets its sides.
TEST(KyrSubdIEEndingsTest, MultiConfusion_ReachesTheLinkedAndTheConfusedEdgesAndClearsTheSides) {
  ForgetOwedMembersMet();
  auto withEnds = [] {
    auto* e = new KyrSubdIntersectionEdge();
    e->LinkStart(new KyrSubdBoundingVertex());
    e->LinkEnd(new KyrSubdBoundingVertex());
    e->SetSidePositions(1, 0, 0, -1);
    e->SetTopoStatus(1, 1, 1);
    return e;
  };
  KyrSubdIntersectionEdge* edge = withEnds();
  KyrSubdIntersectionEdge* linked = withEnds();
  KyrSubdIntersectionEdge* confused = withEnds();
  edge->SetInter(linked);
  linked->SetInter(edge);
  edge->SetConfusedEdge(confused);
  confused->SetConfusedEdge(edge);

  edge->PropagateMultiConfused(KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdIntersectionEdge* e : {edge, linked, confused}) {
    EXPECT_EQ(e->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(e->GetIntersectionSign(), 5);
    EXPECT_EQ(e->GetIntersectionCrossing(), 5);
    EXPECT_EQ(e->GetBeforVsBefor(), 4);
    EXPECT_EQ(e->GetAfterVsAfter(), 4);
  }
  EXPECT_EQ(confused->GetConfusedEdge(), edge) << "its link is given back";

  edge->SetConfusedEdge(nullptr);
  confused->SetConfusedEdge(nullptr);
  edge->SetInter(nullptr);
  linked->SetInter(nullptr);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(linked),
        static_cast<KyrSubdOccurence*>(confused)}) {
    occurrence->Isolate();
    Collect(occurrence);
  }
}

// The unhooking of the linked edges refuses a linked edge that does not point back, before
// anything changes; otherwise both sides forget each other.
TEST(KyrSubdIEEndingsTest, UnlinkLinkedEdges_RefusesABrokenBackLinkBeforeChangingAnything) {
  auto* edge = new KyrSubdIntersectionEdge();
  auto* linked = new KyrSubdIntersectionEdge();
  auto* elsewhere = new KyrSubdIntersectionEdge();
  auto* flattened = new KyrSubdConfusedEdge();
  edge->SetInter(linked);
  linked->SetInter(elsewhere);
  edge->_FlattenedCE = flattened;
  flattened->SetFlattenedIE(edge);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->UnlinkLinkedEdges(); }), 0x2000cu);
  EXPECT_EQ(edge->GetInter(), linked);
  EXPECT_EQ(edge->GetFlattenedCE(), flattened) << "nothing changed";
  linked->SetInter(edge);
  edge->UnlinkLinkedEdges();
  EXPECT_EQ(edge->GetInter(), nullptr);
  EXPECT_EQ(linked->GetInter(), nullptr);
  EXPECT_EQ(edge->GetFlattenedCE(), nullptr);
  EXPECT_EQ(flattened->GetFlattenedIE(), nullptr);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(linked),
        static_cast<KyrSubdOccurence*>(elsewhere), static_cast<KyrSubdOccurence*>(flattened)})
    Collect(occurrence);
}

// A clone copies the sides and the tri-states, and clones the linked edge once, linked to the
// clone; only an edge lying on another cell is cloned.
TEST(KyrSubdIEEndingsTest, Clone_CopiesTheSidesAndClonesTheLinkedEdgeOnce) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  auto* edge = new KyrSubdIntersectionEdge();
  auto* linked = new KyrSubdIntersectionEdge();
  edge->SetInter(linked);
  linked->SetInter(edge);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  for (KyrSubdIntersectionEdge* e : {edge, linked}) {
    e->SetSupportCurve(line);
    e->LinkStart(new KyrSubdBoundingVertex());
    e->LinkEnd(new KyrSubdBoundingVertex());
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->Clone(manager, map); }), 0x2000du)
      << "not lying on another cell";
  for (KyrSubdIntersectionEdge* e : {edge, linked}) e->SetLyingOnFlag(KyrSubdBooleanTrue);
  edge->SetSidePositions(1, 0, 0, -1);
  edge->SetTopoStatus(1, 2, 3);
  edge->SetNonManifold(KyrSubdBooleanTrue);
  edge->SetIsDegeneratedCF(KyrSubdBooleanFalse);

  KyrSubdOccurence* made = edge->Clone(manager, map);
  KyrSubdIntersectionEdge* clone = made ? made->CastToIntersectionEdge() : nullptr;
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NE(clone, edge);
  EXPECT_EQ(clone->GetBeforVsBefor(), 1);
  EXPECT_EQ(clone->GetAfterVsAfter(), -1);
  EXPECT_EQ(clone->GetIntersectionSign(), edge->GetIntersectionSign());
  EXPECT_EQ(clone->GetTopoStatus(), edge->GetTopoStatus());
  EXPECT_EQ(clone->GetIntersectionCrossing(), edge->GetIntersectionCrossing());
  EXPECT_EQ(clone->GetNonManifold(), KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* pair = clone->GetInter();
  ASSERT_NE(pair, nullptr);
  EXPECT_NE(pair, linked);
  EXPECT_EQ(pair->GetInter(), clone);
  EXPECT_EQ(linked->Clone(manager, map), pair) << "cloned once";
  EXPECT_EQ(edge->Clone(manager, map), clone);

  for (KyrSubdIntersectionEdge* e : {edge, clone, linked, pair}) e->SetSupportCurve(nullptr);
  for (KyrSubdIntersectionEdge* e : {edge, clone}) {
    e->SetInter(nullptr);
    e->SetLyingOnFlag(KyrSubdBooleanFalse);
  }
  for (KyrSubdIntersectionEdge* e : {linked, pair}) {
    e->SetInter(nullptr);
    e->SetLyingOnFlag(KyrSubdBooleanFalse);
  }
  // Each edge is isolated, which takes along the bounding vertices only it holds (the clones'
  // ends are clones of their own).
  for (KyrSubdIntersectionEdge* e : {edge, linked, clone, pair}) e->IsolateAndDelete();
}

}  // namespace
