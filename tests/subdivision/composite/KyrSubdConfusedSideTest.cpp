// The confusion side's members that reach the intersection objects: a confused loop destroyed
// with its face takes the container edges it alone holds, its self-check runs in check mode, a
// limit edge hands the confusion computation to the other edge, leaves its loop at a dead end
// and marks its homologue, and a confused face collects the container faces of its limits.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCollectingSession.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestConfusionCall.h"
#include "KyrTestHeldEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kMissingLink = 0x2000c;
constexpr unsigned kNotOffered = 0x20002;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;
using KyrSubdCompositeTest::InCollectingSession;
using KyrSubdCompositeTest::LiveCounts;
using KyrSubdCompositeTest::LiveOf;

}  // namespace

// ---- Destruction of a confused loop ---------------------------------------------------------

// Three limits on three container edges; the middle container also holds a limit of another
// loop. The containers held by this loop alone go, with the intersection vertex that only they
// held; a multi-confused vertex stays linked. The shared container keeps its limit below the
// level and lets go of it from the level on.
TEST(KyrSubdConfusedSide, LoopDestroy_TakesTheContainersItAloneHolds) {
  struct Row {
    const char* name;
    bool configured;
    bool unlinksShared;
  } rows[] = {{"no configuration: level 0", false, false}, {"newest configuration", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdIntersectionVertex", "KyrSubdConfusionLimitEdge"});
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    InCollectingSession(row.configured, [&] {
      KyrSubdIntersectionEdge* containers[3];
      KyrSubdConfusionLimitEdge* limits[3];
      for (int i = 0; i < 3; ++i) {
        containers[i] = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        limits[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        containers[i]->SetOriVsClass(T);
        limits[i]->SetOriVsClass(T);
        Attach(containers[i], 0, limits[i]);
        loop->LinkBoundary(limits[i], T);
      }
      auto* elsewhere = new KyrSubdConfusionLimitEdge;
      auto* other = new KyrSubdConfusedLoop(&factory);
      other->LinkBoundary(elsewhere, T);
      Attach(containers[1], 3, elsewhere);
      auto* freed = new KyrSubdIntersectionVertex();
      auto* multi = new KyrSubdIntersectionVertex();
      freed->SetMultiConfused(F);
      multi->SetMultiConfused(T);
      freed->LinkBoundingVertex(limits[0]->GetStart());
      multi->LinkBoundingVertex(limits[2]->GetStart());
      ASSERT_EQ(limits[0]->GetStart()->GetTwinInter(), freed);

      KyrSubdArrayOccurenceP pieces(2);
      loop->Destroy(pieces);
      EXPECT_EQ(pieces.GetCount(), 0);
      EXPECT_EQ(containers[0]->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(containers[2]->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(containers[1]->IsContainedInGlobalGarbageCollector(), F);
      EXPECT_EQ(freed->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(multi->IsContainedInGlobalGarbageCollector(), F);
      EXPECT_EQ(multi->GetBoundingLink(1), limits[2]->GetStart()) << "multi-confused: kept";
      EXPECT_EQ(containers[1]->GetConfusionLimit(3), elsewhere);
      if (row.unlinksShared) {
        EXPECT_EQ(containers[1]->GetConfusionLimit(0), nullptr);
        EXPECT_EQ(limits[1]->GetLimit(), nullptr);
      } else {
        EXPECT_EQ(containers[1]->GetConfusionLimit(0), limits[1]);
        EXPECT_EQ(limits[1]->GetLimit(), containers[1]);
      }
      EXPECT_EQ(loop->GetFirstEdge(), limits[0]) << "the limit edges stay with the loop";

      multi->UnlinkBoundingVertex(limits[2]->GetStart());
      multi->Isolate();
      Collect(multi);
      EXPECT_EQ(loop->IsolateCleaner(), T);
      EXPECT_EQ(other->IsolateCleaner(), T);
      containers[1]->Isolate();
      Collect(containers[1]);
    });
    live.ExpectSame();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A container edge with a twin. The pair stays when it is more than this confusion (both sides
// lie on confused edges, either side is redressed, or the limit was flattened): the twin goes on
// as a piece, both sides are to be positioned again and their four vertices lose the position
// the confusion gave them. A pair that was only this confusion is taken apart: the sides forget
// each other and the container edge goes, the twin staying. A pair that stays with a side on a
// confused edge but held by nothing is kept the same way.
TEST(KyrSubdConfusedSide, LoopDestroy_AContainerWithATwinStaysOnlyWhenItIsMoreThanTheConfusion) {
  enum Outcome { kKept, kDissolved };
  struct Row {
    const char* name;
    bool containerConfused, twinConfused;
    int containerStatus, twinStatus;
    bool flattened;
    bool twinHeld;  // a side on a confused edge is held by it (container dimension 0)
    Outcome outcome;
  } rows[] = {
      {"both sides on confused edges", true, true, -1, -1, false, true, kKept},
      {"the container redressed", true, false, 1, -1, false, true, kKept},
      {"the twin's status not -1", true, false, -1, 2, false, true, kKept},
      {"the limit flattened", false, false, -1, -1, true, true, kKept},
      {"only the container on a confused edge", true, false, -1, -1, false, true, kDissolved},
      {"neither on a confused edge", false, false, -1, -1, false, true, kDissolved},
      {"kept, the twin on a confused edge held by nothing", true, true, -1, -1, false, false,
       kKept},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdConfusionLimitEdge"});
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    InCollectingSession(true, [&] {
      auto* container = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* twin = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* partner = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* lying = new KyrSubdConfusedEdge;
      container->SetOriVsClass(T);
      limit->SetOriVsClass(T);
      Attach(container, 0, limit);
      loop->LinkBoundary(limit, T);
      container->SetInter(twin);
      twin->SetInter(container);
      container->SetTopoStatus(row.containerStatus);
      twin->SetTopoStatus(row.twinStatus);
      if (row.containerConfused) {
        container->SetConfusedEdge(lying);
        container->_ContainerDimension = 0;
      }
      if (row.twinConfused) {
        twin->SetConfusedEdge(lying);
        if (row.twinHeld) twin->_ContainerDimension = 0;
      }
      if (row.flattened) limit->SetFlattened(partner);
      container->SetSidePositions(1, -1, 1, -1);
      twin->SetSidePositions(-1, 1, -1, 1);
      KyrSubdBoundingVertex* vertices[] = {container->GetStart(), container->GetEnd(),
                                           twin->GetStart(), twin->GetEnd()};
      for (KyrSubdBoundingVertex* vertex : vertices) {
        vertex->CreateTwinData();
        vertex->SetPosiVs2DDisco(KyrSubdPositionBoundary);
      }

      KyrSubdArrayOccurenceP pieces(2);
      loop->Destroy(pieces);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.outcome == kKept) {
        ASSERT_EQ(pieces.GetCount(), 1);
        EXPECT_EQ(pieces[0], static_cast<KyrSubdOccurence*>(twin));
        EXPECT_EQ(container->IsContainedInGlobalGarbageCollector(), F);
        EXPECT_EQ(container->GetInter(), twin);
        EXPECT_EQ(twin->GetInter(), container);
        for (KyrSubdIntersectionEdge* side : {container, twin}) {
          EXPECT_EQ(side->GetBeforVsBefor(), 5);
          EXPECT_EQ(side->GetBeforVsAfter(), 5);
          EXPECT_EQ(side->GetAfterVsBefor(), 5);
          EXPECT_EQ(side->GetAfterVsAfter(), 5);
        }
        for (KyrSubdBoundingVertex* vertex : vertices)
          EXPECT_EQ(vertex->GetTwinData()->GetPositionCode(),
                    static_cast<uint32_t>(KyrSubdPositionUnset));
        // A second destruction does not append the twin again.
        loop->Destroy(pieces);
        EXPECT_EQ(pieces.GetCount(), 1);
      }
      if (row.outcome == kDissolved) {
        EXPECT_EQ(pieces.GetCount(), 0);
        EXPECT_EQ(container->IsContainedInGlobalGarbageCollector(), T);
        EXPECT_EQ(twin->IsContainedInGlobalGarbageCollector(), F);
        EXPECT_EQ(twin->GetInter(), nullptr);
        EXPECT_EQ(twin->GetBeforVsBefor(), -1) << "the twin is left as it was";
      }

      limit->SetFlattened(nullptr);
      EXPECT_EQ(loop->IsolateCleaner(), T);
      for (KyrSubdIntersectionEdge* side : {container, twin}) {
        side->SetConfusedEdge(nullptr);
        if (side->IsContainedInGlobalGarbageCollector() == T) continue;
        side->SetInter(nullptr);
        for (int corner = 0; corner < 4; ++corner)
          if (side->GetConfusionLimit(corner)) side->DetachConfusionLimit(corner);
        side->Isolate();
        Collect(side);
      }
      partner->Isolate();
      Collect(partner);
      // The container edge's destruction takes the confused edge it lay on with it.
      if (lying->IsContainedInGlobalGarbageCollector() != T) delete lying;
    });
    live.ExpectSame();
  }
}

// A pair that was only the confusion, on the first of two limit edges whose container edges
// meet: the intersection vertex at the end of the first container lets go of it for the start of
// the next container edge (the one the border continues on through the adjacent limit vertex).
// At the start nothing continues the border: the intersection vertex that the twin holds at the
// swapped corner (LL stays LL, LR becomes RL; at the start of its limit edge) takes over, letting
// go of its own bounding vertex and taking the first one's other link, and goes on as a piece;
// without it the first vertex keeps its links, and loses the one to the container edge with that
// edge. Where another intersection vertex at that point already holds the start of the next
// container, that vertex stands for the point: the first one only lets go of the container edge
// (moved there, one bounding vertex would hold two intersection vertices; this stopped the
// union of a box with a box beside part of its side). So does the first one when it holds that
// start already as its other link: it keeps it once (taken again on the freed side, a later
// take-over moved one side and left the other naming a bounding vertex that no longer names it
// back; the union of a box with one beside the lower half of its side stopped there).
TEST(KyrSubdConfusedSide, LoopDestroy_TheIntersectionVertexMovesToTheEdgeThatContinuesTheBorder) {
  enum Outcome { kContinued, kTakenOver, kStays, kHeldThere, kHeldByItself };
  struct Row {
    const char* name;
    bool atStart;      // the intersection vertex holds the container's start, where nothing
                       // continues
    int corner;        // of the limit edge on the container
    int facingCorner;  // where the twin holds a limit edge with a vertex at its start, -1: none
    Outcome outcome;
    bool nextHeld = false;     // another intersection vertex holds the next container's start
    bool otherIsNext = false;  // the vertex's other link is the next container's start
  } rows[] = {
      {"vertex at the end: the next container continues", false, 0, -1, kContinued},
      {"vertex at the end: the next container's start is held by another vertex", false, 0, -1,
       kHeldThere, true},
      {"vertex at the end: it holds the next container's start already", false, 0, -1,
       kHeldByItself, false, true},
      {"vertex at the start: the twin's vertex at LL takes over", true, 0, 0, kTakenOver},
      {"vertex at the start, limit at LR: the twin's vertex at RL takes over", true, 1, 2,
       kTakenOver},
      {"vertex at the start, nothing at the twin's corner: it stays", true, 0, -1, kStays},
      {"vertex at the start, limit at LR, the twin's vertex at LR: it stays", true, 1, 1, kStays},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdIntersectionVertex", "KyrSubdConfusionLimitEdge"});
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    InCollectingSession(true, [&] {
      auto* first = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* twin = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* next = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* e1 = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* e2 = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* elsewhere = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* facing = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      for (KyrSubdEdge* edge : std::initializer_list<KyrSubdEdge*>{first, next, e1, e2})
        edge->SetOriVsClass(T);
      Attach(first, row.corner, e1);
      Attach(next, 0, e2);
      Attach(next, 3, elsewhere);  // the next container stays: it holds another limit
      if (row.facingCorner >= 0) Attach(twin, row.facingCorner, facing);
      loop->LinkBoundary(e1, T);
      loop->LinkBoundary(e2, T);
      first->SetInter(twin);
      twin->SetInter(first);
      first->SetTopoStatus(-1);
      twin->SetTopoStatus(-1);
      e1->GetEnd()->SetAdjacentVertex(e2->GetStart());
      ASSERT_EQ(e2->GetStart()->GetOriVsEdge(), T);
      KyrSubdBoundingVertex* held = row.atStart ? first->GetStart() : first->GetEnd();
      auto* inter = new KyrSubdIntersectionVertex();
      inter->SetMultiConfused(T);  // kept by the no-twin destruction of the next container
      inter->LinkBoundingVertex(held);
      const int side = inter->GetBoundingLink(1) == held ? 1 : -1;
      // Its other link names the end of the next container, which stays.
      KyrSubdBoundingVertex* far = row.otherIsNext ? next->GetStart() : next->GetEnd();
      inter->SetBoundingLink(-side, far);
      far->CreateTwinData();
      far->GetTwinData()->SetInter(inter);
      KyrSubdIntersectionVertex* holder = nullptr;
      if (row.nextHeld) {
        holder = new KyrSubdIntersectionVertex();
        holder->LinkBoundingVertex(next->GetStart());
        ASSERT_EQ(next->GetStart()->GetTwinInter(), holder);
      }
      KyrSubdIntersectionVertex* taker = nullptr;
      if (row.facingCorner >= 0) {
        taker = new KyrSubdIntersectionVertex();
        taker->LinkBoundingVertex(facing->GetStart());
        ASSERT_EQ(facing->GetStart()->GetTwinInter(), taker);
      }

      KyrSubdArrayOccurenceP pieces(2);
      loop->Destroy(pieces);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(twin->GetInter(), nullptr);
      EXPECT_EQ(twin->IsContainedInGlobalGarbageCollector(), F);
      EXPECT_EQ(next->IsContainedInGlobalGarbageCollector(), F);
      if (row.outcome == kContinued) {
        EXPECT_EQ(first->IsContainedInGlobalGarbageCollector(), T);
        EXPECT_EQ(inter->GetBoundingLink(side), next->GetStart());
        EXPECT_EQ(next->GetStart()->GetTwinInter(), inter);
        EXPECT_EQ(inter->GetBoundingLink(-side), far);
        EXPECT_EQ(pieces.GetCount(), 0);
        inter->UnlinkBoundingVertex(next->GetStart());
      } else if (row.outcome == kHeldThere) {
        EXPECT_EQ(first->IsContainedInGlobalGarbageCollector(), T);
        EXPECT_EQ(inter->IsContainedInGlobalGarbageCollector(), F);
        EXPECT_EQ(inter->GetBoundingLink(side), nullptr);
        EXPECT_EQ(inter->GetBoundingLink(-side), far);
        EXPECT_EQ(next->GetStart()->GetTwinInter(), holder);
        EXPECT_EQ(pieces.GetCount(), 0);
        holder->UnlinkBoundingVertex(next->GetStart());
      } else if (row.outcome == kHeldByItself) {
        EXPECT_EQ(first->IsContainedInGlobalGarbageCollector(), T);
        EXPECT_EQ(inter->IsContainedInGlobalGarbageCollector(), F);
        EXPECT_EQ(inter->GetBoundingLink(side), nullptr) << "not held on both sides";
        EXPECT_EQ(inter->GetBoundingLink(-side), far);
        EXPECT_EQ(far->GetTwinInter(), inter);
        EXPECT_EQ(pieces.GetCount(), 0);
      } else if (row.outcome == kTakenOver) {
        EXPECT_EQ(first->IsContainedInGlobalGarbageCollector(), T);
        EXPECT_EQ(inter->GetBoundingLink(1), nullptr);
        EXPECT_EQ(inter->GetBoundingLink(-1), nullptr);
        EXPECT_EQ(taker->GetBoundingLink(-side), far);
        EXPECT_EQ(far->GetTwinInter(), taker);
        EXPECT_EQ(taker->GetBoundingLink(side), nullptr);
        EXPECT_EQ(facing->GetStart()->GetTwinInter(), nullptr);
        ASSERT_EQ(pieces.GetCount(), 1);
        EXPECT_EQ(pieces[0], static_cast<KyrSubdOccurence*>(taker));
        taker->UnlinkBoundingVertex(far);
      } else {
        EXPECT_EQ(pieces.GetCount(), 0);
        EXPECT_EQ(first->IsContainedInGlobalGarbageCollector(), T);
        // Its link to the container edge went with that edge; the other one stays.
        EXPECT_EQ(inter->IsContainedInGlobalGarbageCollector(), F);
        EXPECT_EQ(inter->GetBoundingLink(side), nullptr);
        EXPECT_EQ(inter->GetBoundingLink(-side), far) << "nothing moved";
        EXPECT_EQ(far->GetTwinInter(), inter);
        if (taker) {
          EXPECT_EQ(facing->GetStart()->GetTwinInter(), taker);
        }
      }
      if (KyrSubdOccurence::IsLive(static_cast<KyrSubdOccurence*>(inter))) {
        if (inter->GetBoundingLink(-side) == far) inter->UnlinkBoundingVertex(far);
        if (inter->GetBoundingLink(side) == held) inter->UnlinkBoundingVertex(held);
      }
      if (first->IsContainedInGlobalGarbageCollector() != T) {
        first->SetInter(nullptr);
        first->DetachConfusionLimit(row.corner);
        first->Isolate();
        Collect(first);
      }
      EXPECT_EQ(loop->IsolateCleaner(), T);
      for (KyrSubdIntersectionEdge* edge : {twin, next}) {
        edge->SetInter(nullptr);
        for (int corner = 0; corner < 4; ++corner)
          if (edge->GetConfusionLimit(corner)) edge->DetachConfusionLimit(corner);
        edge->Isolate();
        Collect(edge);
      }
      for (KyrSubdConfusionLimitEdge* limit : {elsewhere, facing}) {
        limit->Isolate();
        Collect(limit);
      }
      for (KyrSubdIntersectionVertex* vertex : {inter, taker, holder}) {
        KyrSubdOccurence* occurrence = vertex;
        if (!KyrSubdOccurence::IsLive(occurrence)) continue;
        vertex->Isolate();
        Collect(vertex);
      }
    });
    live.ExpectSame();
  }
}

// ---- Self-check of a confused loop ----------------------------------------------------------

// Without parameters the check refuses; a hermetised loop records its diagnosis; the session's
// check mode is back as it was after the check, whether the edge domain check passed or not.
TEST(KyrSubdConfusedSide, LoopSubdCheck_RecordsAHermetisedLoopAndRestoresTheCheckMode) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
  loop->LinkBoundary(limit, T);
  EXPECT_EQ(CodeOf([&] { loop->_SubdCheck(nullptr); }), kAbort);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CheckMode = 7;
    KyrSubdCheckParameters check(&factory, T, F, nullptr);
    CodeOf([&] { loop->_SubdCheck(&check); });
    EXPECT_EQ(parameters->_CheckMode, 7);

    loop->SetIsHermetic();
    KyrSubdCheckParameters hermetic(&factory, T, F, nullptr);
    CodeOf([&] { loop->_SubdCheck(&hermetic); });
    ASSERT_NE(hermetic.GetDiagnosisList(), nullptr);
    EXPECT_TRUE(hermetic.GetDiagnosisList()->MustThrow());
    EXPECT_EQ(parameters->_CheckMode, 7);
    // The loop's own check throws once its list asks to.
    SetFactory(&factory);
    EXPECT_EQ(CodeOf([&] { loop->SubdCheck(); }), kAbort);
    SetFactory(nullptr);
    loop->UnsetIsHermetic();
  });
  EXPECT_EQ(loop->IsolateCleaner(), T);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The confusion computation, handed to the other edge --------------------------------------

namespace {

// An intersection edge that records what the confusion computation hands it.
class RecordingEdge : public KyrTestHeldEdge<KyrSubdIntersectionEdge>, public KyrTestConfusionCall {
 public:
  KyrSubdBoolean ConfusionIsCalculatedOnEdge(KyrSubdEdge* other, KyrPointOnEdgeCurve* p1,
                                             KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                             KyrPointOnEdgeCurve* q2,
                                             KyrSubdIntersectionVertex* limit, int limitType,
                                             KyrSubdIntersectionVertex*& vertex,
                                             KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
                                             KyrSubdBoolean& result) override {
    return Take(other, p1, q1, p2, q2, limit, limitType, vertex, a, b, result, T);
  }
};

}  // namespace

// The other edge computes from the intersection vertex of the given vertex at the swapped
// corner; its two output points come back exchanged and the vertex it found is given as its
// twin. Missing or bare vertices are refused; the plain engine edge refuses the question.
TEST(KyrSubdConfusedSide, CalculateConfusion_DelegatesWithTheRolesExchanged) {
  ForgetOwedMembersMet();
  auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
  RecordingEdge other;
  KyrSubdIntersectionVertex inter, found, foundTwin;
  KyrSubdBoundingVertex vertex, bare;
  inter.LinkBoundingVertex(&vertex);
  found.SetInterLink(&foundTwin);
  auto* pa = reinterpret_cast<KyrPointOnEdgeCurve*>(0x10);
  auto* pb = reinterpret_cast<KyrPointOnEdgeCurve*>(0x20);
  KyrPointOnEdgeCurve* p[4] = {
      reinterpret_cast<KyrPointOnEdgeCurve*>(0x1), reinterpret_cast<KyrPointOnEdgeCurve*>(0x2),
      reinterpret_cast<KyrPointOnEdgeCurve*>(0x3), reinterpret_cast<KyrPointOnEdgeCurve*>(0x4)};
  struct Row {
    int corner;
    int swapped;
    bool finds;
  } rows[] = {{1, 2, true}, {2, 1, false}, {0, 0, true}, {3, 3, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.corner);
    other.found_ = row.finds ? &found : nullptr;
    other.a_ = pa;
    other.b_ = pb;
    KyrSubdVertex* oVertex = nullptr;
    KyrPointOnEdgeCurve* o1 = nullptr;
    KyrPointOnEdgeCurve* o2 = nullptr;
    KyrSubdBoolean status = F;
    EXPECT_EQ(limit->CalculateConfusion(&other, p[0], p[1], p[2], p[3], &vertex, row.corner,
                                        oVertex, o1, o2, status),
              T);
    EXPECT_EQ(other.other_, limit);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(other.points_[i], p[i]) << i;
    EXPECT_EQ(other.limit_, &inter);
    EXPECT_EQ(other.limitType_, row.swapped);
    EXPECT_EQ(o1, pb);
    EXPECT_EQ(o2, pa);
    EXPECT_EQ(status, T);
    EXPECT_EQ(oVertex, row.finds ? static_cast<KyrSubdVertex*>(&foundTwin) : nullptr);
  }
  KyrSubdVertex* oVertex = nullptr;
  KyrPointOnEdgeCurve* o1 = nullptr;
  KyrPointOnEdgeCurve* o2 = nullptr;
  KyrSubdBoolean status = F;
  EXPECT_EQ(CodeOf([&] {
              limit->CalculateConfusion(&other, p[0], p[1], p[2], p[3], &bare, 0, oVertex, o1, o2,
                                        status);
            }),
            kMissingLink);
  EXPECT_EQ(CodeOf([&] {
              limit->CalculateConfusion(&other, p[0], p[1], p[2], p[3], nullptr, 0, oVertex, o1, o2,
                                        status);
            }),
            kAbort);
  EXPECT_EQ(CodeOf([&] {
              limit->CalculateConfusion(nullptr, p[0], p[1], p[2], p[3], &vertex, 0, oVertex, o1,
                                        o2, status);
            }),
            kAbort);
  // A confused edge keeps the engine edge's answer (intersection edges and edge curves answer
  // with their own computation).
  KyrSubdConfusedEdge plain;
  EXPECT_EQ(CodeOf([&] {
              static_cast<KyrSubdEdge&>(plain).CalculateConfusion(
                  limit, p[0], p[1], p[2], p[3], &vertex, 0, oVertex, o1, o2, status);
            }),
            kNotOffered);
  inter.UnlinkBoundingVertex(&vertex);
  found.SetInterLink(nullptr);
  Collect(limit);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Leaving the loop at a dead end ---------------------------------------------------------

// A limit edge at a dead end leaves the loop that chains it; its limit must be there. Taken
// from its intersection edge, a limit the edge does not hold is refused, and without a named
// limit every limit of the edge leaves its loop.
TEST(KyrSubdConfusedSide, DestroyImpasse_TakesTheLimitEdgeOutOfItsLoop) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrTestHeldEdge<KyrSubdIntersectionEdge> container;
  KyrSubdConfusionLimitEdge* limits[3];
  for (int i = 0; i < 3; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    loop->LinkBoundary(limits[i], T);
  }
  Attach(&container, 0, limits[0]);
  Attach(&container, 3, limits[1]);
  limits[0]->DestroyImpasse(0, nullptr, nullptr, T);
  EXPECT_EQ(limits[0]->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(loop->GetFirstEdge(), limits[1]);
  EXPECT_EQ(limits[0]->GetLimit(), &container) << "only the loop is left";
  EXPECT_EQ(CodeOf([&] { limits[2]->DestroyImpasse(0, nullptr, nullptr, T); }), kAbort);
  EXPECT_EQ(limits[2]->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdIntersectionEdge::RemoveFromEdgeDomain(&container, limits[2], nullptr);
            }),
            kMissingLink);
  Attach(&container, 1, limits[2]);
  KyrSubdIntersectionEdge::RemoveFromEdgeDomain(&container, nullptr, nullptr);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  for (KyrSubdConfusionLimitEdge* limit : limits) {
    EXPECT_EQ(limit->RetrieveEdgeDomain(), nullptr);
    limit->Isolate();
    Collect(limit);
  }
  EXPECT_EQ(
      CodeOf([&] { KyrSubdIntersectionEdge::RemoveFromEdgeDomain(nullptr, nullptr, nullptr); }),
      kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The homologue on the twin face ---------------------------------------------------------

// A limit edge of a loop of one confused face, on an intersection edge of a model edge (the
// limit edge's class is its intersection edge's); another intersection edge of that model edge
// holds, at the swapped corner, a limit of the twin face's loop: that one takes the state. When the
// model edge has no other intersection edge, nothing happens at the newest level and the older
// levels refuse.
TEST(KyrSubdConfusedSide, SetMultiConfusedOnHomologue_MarksTheLimitOnTheTwinFace) {
  struct Row {
    const char* name;
    bool homologue;
    bool configured;
    unsigned code;
  } rows[] = {{"homologue found", true, true, 0},
              {"none, newest level", false, true, 0},
              {"none, level 0", false, false, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    auto* model = new KyrVqEdge(&factory);
    model->AddRef();
    InCollectingSession(row.configured, [&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* twin = new KyrSubdConfusedFace(nullptr);
      face->SetConfusedFace(twin);
      twin->SetConfusedFace(face);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      auto* twinLoop = new KyrSubdConfusedLoop(&factory);
      loop->SetFace(face);
      twinLoop->SetFace(twin);
      auto* container = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* other = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* homologue = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      loop->LinkBoundary(limit, T);
      twinLoop->LinkBoundary(homologue, T);
      Attach(container, 1, limit);
      Attach(other, 2, homologue);
      container->SetClass(model);
      other->SetClass(model);
      model->LinkOccurence(container);
      if (row.homologue) model->LinkOccurence(other);
      homologue->KyrSubdEdge::SetMultiConfused(F);
      EXPECT_EQ(CodeOf([&] { limit->SetMultiConfusedOnHomologue(T); }), row.code);
      EXPECT_EQ(homologue->GetMultiConfused(), row.homologue ? T : F);

      model->RemoveOccurence(container, 0);
      if (row.homologue) model->RemoveOccurence(other, 0);
      container->SetClass(nullptr);
      other->SetClass(nullptr);
      face->SetConfusedFace(nullptr);
      twin->SetConfusedFace(nullptr);
      EXPECT_EQ(loop->IsolateCleaner(), T);
      EXPECT_EQ(twinLoop->IsolateCleaner(), T);
      for (KyrSubdOccurence* occurrence :
           {static_cast<KyrSubdOccurence*>(container), static_cast<KyrSubdOccurence*>(other)}) {
        occurrence->Isolate();
        Collect(occurrence);
      }
      Collect(face);
      Collect(twin);
    });
    model->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- Container faces of a confused face -----------------------------------------------------

// Each face's loops give the faces that hold their limits' intersection edges, once each: those
// of this face go to the second array and those of the twin to the third; a face without twin
// is refused.
TEST(KyrSubdConfusedSide, RetrieveAdjacentContainerFaces_CollectsEachSideOnce) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* twin = new KyrSubdConfusedFace(nullptr);
  KyrSubdFaceSurface holderA, holderB;
  KyrTestHeldEdge<KyrSubdIntersectionEdge> edges[3];
  holderA.LinkLowerDimContent(&edges[0], 0);
  holderA.LinkLowerDimContent(&edges[1], 0);
  holderB.LinkLowerDimContent(&edges[2], 0);
  auto* loop = new KyrSubdConfusedLoop(&factory);
  auto* twinLoop = new KyrSubdConfusedLoop(&factory);
  face->AddLoop(loop, 1);
  twin->AddLoop(twinLoop, 1);
  KyrSubdConfusionLimitEdge* limits[3];
  for (int i = 0; i < 3; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    Attach(&edges[i], 0, limits[i]);
    (i < 2 ? loop : twinLoop)->LinkBoundary(limits[i], T);
  }
  KyrSubdArrayFaceP first(2), second(2), third(2);
  EXPECT_EQ(CodeOf([&] { face->RetrieveAdjacentContainerFaces(first, second, third); }), kAbort);
  face->SetConfusedFace(twin);
  twin->SetConfusedFace(face);
  face->RetrieveAdjacentContainerFaces(first, second, third);
  EXPECT_EQ(first.GetCount(), 0);
  ASSERT_EQ(second.GetCount(), 1);
  EXPECT_EQ(second[0], &holderA);
  ASSERT_EQ(third.GetCount(), 1);
  EXPECT_EQ(third[0], &holderB);

  face->SetConfusedFace(nullptr);
  twin->SetConfusedFace(nullptr);
  for (int i = 0; i < 3; ++i) {
    edges[i].DetachConfusionLimit(0);
    (i < 2 ? &holderA : &holderB)->UnlinkLowerDimContent(&edges[i], 0);
  }
  EXPECT_EQ(loop->IsolateCleaner(), T);
  EXPECT_EQ(twinLoop->IsolateCleaner(), T);
  face->RemoveLoop(loop);
  twin->RemoveLoop(twinLoop);
  Collect(face);
  Collect(twin);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Position of a limit edge settled by its end vertices -------------------------------------

// An unset edge takes a definite side from either end (contradicting ends throw), two undecided
// ends of one kind make it Unknown, a set edge is left alone and a code out of the table is
// refused. The end vertices hold their positions in their twin data.
TEST(KyrSubdConfusedSide, PropagatePosition_SettlesAnUnsetEdgeFromItsEnds) {
  constexpr KyrSubdPosition In = KyrSubdPositionIn, Out = KyrSubdPositionOut,
                            Unknown = KyrSubdPositionUnknown, Boundary = KyrSubdPositionBoundary,
                            Unset = KyrSubdPositionUnset;
  struct Row {
    int start, end;
    KyrSubdPosition initial, expected;
    unsigned code;
  } rows[] = {
      {In, In, Unset, In, 0},
      {In, Unknown, Unset, In, 0},
      {Unset, Out, Unset, Out, 0},
      {In, Out, Unset, In, 0x20006},
      {Out, Boundary, Unset, Out, kAbort},
      {Unknown, Unknown, Unset, Unknown, 0},
      {Boundary, Boundary, Unset, Unknown, 0},
      {Unknown, Unset, Unset, Unset, 0},
      {Unknown, Boundary, Unset, Unset, 0},
      {9, Unknown, Unset, Unset, 0x20003},
      {Out, Out, In, In, 0},
      {Out, Out, KyrSubdPositionError, KyrSubdPositionError, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.start << " " << row.end << " " << row.initial);
    ForgetOwedMembersMet();
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    KyrSubdIntersectionVertex atStart, atEnd;
    atStart.LinkBoundingVertex(edge->GetStart());
    atEnd.LinkBoundingVertex(edge->GetEnd());
    edge->GetStart()->SetPosiVs2DDisco(row.start);
    edge->GetEnd()->SetPosiVs2DDisco(row.end);
    edge->SetPropagPosiVs2DDisco(row.initial);
    EXPECT_EQ(CodeOf([&] { edge->PropagatePositionVs2DDisco(); }), row.code);
    EXPECT_EQ(edge->RetrievePositionVs2DDisconnector(), row.expected);
    atStart.UnlinkBoundingVertex(edge->GetStart());
    atEnd.UnlinkBoundingVertex(edge->GetEnd());
    Collect(edge);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Through a junction without twin data the side travels on: the end vertex hands the work to
// the next limit edge of the loop, whose start is its adjacent vertex, and that one takes the
// side too. A junction with neither twin data nor adjacent vertex throws 0x20007.
TEST(KyrSubdConfusedSide, PropagatePosition_TravelsAlongTheLoopThroughJunctions) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrSubdConfusionLimitEdge* edges[2];
  KyrTestHeldEdge<KyrSubdIntersectionEdge> containers[2];
  for (int i = 0; i < 2; ++i) {
    edges[i] = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    edges[i]->SetOriVsClass(T);
    loop->LinkBoundary(edges[i], T);
    Attach(&containers[i], 0, edges[i]);
  }
  KyrSubdIntersectionVertex atStart, atEnd;
  atStart.LinkBoundingVertex(edges[0]->GetStart());
  atEnd.LinkBoundingVertex(edges[1]->GetEnd());
  edges[0]->GetStart()->SetPosiVs2DDisco(KyrSubdPositionIn);
  edges[1]->GetEnd()->SetPosiVs2DDisco(KyrSubdPositionUnset);
  EXPECT_EQ(CodeOf([&] { edges[0]->PropagatePositionVs2DDisco(); }), 0x20007u);
  edges[0]->SetPropagPosiVs2DDisco(KyrSubdPositionUnset);
  edges[0]->GetEnd()->SetAdjacentVertex(edges[1]->GetStart());
  loop->PropagateLimitPositions();
  EXPECT_EQ(edges[0]->RetrievePositionVs2DDisconnector(), KyrSubdPositionIn);
  EXPECT_EQ(edges[1]->RetrievePositionVs2DDisconnector(), KyrSubdPositionIn);
  atStart.UnlinkBoundingVertex(edges[0]->GetStart());
  atEnd.UnlinkBoundingVertex(edges[1]->GetEnd());
  for (KyrSubdIntersectionEdge& container : containers) container.DetachConfusionLimit(0);
  EXPECT_EQ(loop->IsolateCleaner(), T);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Side of a limit edge against a confused face -------------------------------------------

// A confusion of its own (a confused edge, or the multi-confusion) puts the edge on the boundary
// and caches it; a cached In puts the limit among the face's contents (again when asked again),
// a cached Out takes the edge out of its loop, and a cached boundary is refused (0x20010).
TEST(KyrSubdConfusedSide, PositionByConfusedFace_FromItsOwnConfusionOrTheCache) {
  enum Setup { kConfused, kMulti, kCachedIn, kCachedOut, kCachedBoundary };
  struct Row {
    const char* name;
    Setup setup;
    KyrSubdPosition answer;
    unsigned code;
  } rows[] = {{"confused edge", kConfused, KyrSubdPositionBoundary, 0},
              {"multi-confused", kMulti, KyrSubdPositionBoundary, 0},
              {"cached In", kCachedIn, KyrSubdPositionIn, 0},
              {"cached Out", kCachedOut, KyrSubdPositionOut, 0},
              {"cached boundary", kCachedBoundary, KyrSubdPositionUnset, 0x20010}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* loop = new KyrSubdConfusedLoop(&factory);
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    KyrTestHeldEdge<KyrSubdIntersectionEdge> container;
    KyrTestHeldEdge<KyrSubdIntersectionEdge> confused;
    loop->LinkBoundary(edge, T);
    Attach(&container, 0, edge);
    if (row.setup == kConfused) edge->SetConfusedEdge(&confused);
    if (row.setup == kMulti) edge->KyrSubdEdge::SetMultiConfused(T);
    if (row.setup == kCachedIn) edge->SetPropagPosiVs2DDisco(KyrSubdPositionIn);
    if (row.setup == kCachedOut) edge->SetPropagPosiVs2DDisco(KyrSubdPositionOut);
    if (row.setup == kCachedBoundary) edge->SetPropagPosiVs2DDisco(KyrSubdPositionBoundary);
    KyrSubdPosition answer = KyrSubdPositionUnset;
    EXPECT_EQ(CodeOf([&] { answer = edge->IsPositionnedByConfusedFace(face); }), row.code);
    EXPECT_EQ(answer, row.answer);
    if (row.code == 0) {
      EXPECT_EQ(edge->RetrievePositionVs2DDisconnector(), row.answer);
    }
    EXPECT_EQ(container.GetContainer(), row.setup == kCachedIn ? face : nullptr);
    EXPECT_EQ(edge->RetrieveEdgeDomain() == nullptr, row.setup == kCachedOut);
    if (row.setup == kCachedIn) {
      EXPECT_EQ(edge->IsPositionnedByConfusedFace(face), KyrSubdPositionIn);
      face->UnlinkLowerDimContent(&container, 0);
    }
    EXPECT_EQ(CodeOf([&] { edge->IsPositionnedByConfusedFace(nullptr); }), kAbort);
    edge->SetConfusedEdge(nullptr);
    container.DetachConfusionLimit(0);
    if (row.setup == kCachedOut) edge->SetEdgeDomain(loop);
    EXPECT_EQ(loop->IsolateCleaner(), T);
    Collect(face);
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A limit edge whose two ends stand for one model vertex is eliminated as degenerated (the shared
// vertex decides at the newest level): it answers Out, records it, and leaves its loop.
TEST(KyrSubdConfusedSide, PositionByConfusedFace_BothEndsOnOneModelVertexIsOut) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrVqVertex* model = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  ASSERT_NE(model, nullptr);
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* loop = new KyrSubdConfusedLoop(&factory);
  auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
  KyrTestHeldEdge<KyrSubdIntersectionEdge> container;
  loop->LinkBoundary(edge, T);
  Attach(&container, 0, edge);
  model->LinkOccurence(edge->GetStart());
  model->LinkOccurence(edge->GetEnd());
  KyrSubdPosition answer = KyrSubdPositionUnset;
  unsigned code = 0;
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    code = CodeOf([&] { answer = edge->IsPositionnedByConfusedFace(face); });
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(answer, KyrSubdPositionOut);
  EXPECT_EQ(edge->RetrievePositionVs2DDisconnector(), KyrSubdPositionOut);
  EXPECT_EQ(edge->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(container.GetContainer(), nullptr);
  model->RemoveOccurence(edge->GetStart(), 0);
  model->RemoveOccurence(edge->GetEnd(), 0);
  container.DetachConfusionLimit(0);
  edge->SetEdgeDomain(loop);
  EXPECT_EQ(loop->IsolateCleaner(), T);
  Collect(face);
  model->Release();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Destruction of a limit edge with its limit ---------------------------------------------

// At the start, the intersection vertex of the limit's vertex and the one of the edge's own
// vertex let go of them and become twins; the limit goes to the garbage and the edge isolates
// itself. A link that names another vertex is refused (0x2000c); an edge without limit only
// isolates itself.
TEST(KyrSubdConfusedSide, LimitEdgeDestroy_RelinksTheEndsAndTakesTheLimit) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdConfusionLimitEdge"});
  InCollectingSession(false, [&] {
    auto* limit = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    Attach(limit, 2, edge);
    KyrSubdIntersectionVertex iv, tv;
    iv.LinkBoundingVertex(limit->GetStart());
    tv.LinkBoundingVertex(edge->GetStart());
    ASSERT_EQ(iv.GetBoundingLink(1), limit->GetStart());
    edge->Destroy(nullptr);
    EXPECT_EQ(limit->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(edge->GetLimit(), nullptr);
    EXPECT_EQ(edge->IsContainedInGlobalGarbageCollector(), F) << "the caller collects it";
    EXPECT_EQ(iv.GetBoundingLink(1), nullptr);
    EXPECT_EQ(tv.GetBoundingLink(1), nullptr);
    EXPECT_EQ(iv.GetInterLink(), &tv);
    EXPECT_EQ(tv.GetInterLink(), &iv);
    iv.SetInterLink(nullptr);
    tv.SetInterLink(nullptr);
    Collect(edge);

    auto* refused = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    auto* other = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    Attach(other, 0, refused);
    KyrSubdBoundingVertex stranger;
    KyrSubdIntersectionVertex wrong;
    wrong.LinkBoundingVertex(other->GetStart());
    wrong.SetBoundingLink(1, &stranger);
    EXPECT_EQ(CodeOf([&] { refused->Destroy(nullptr); }), kMissingLink);
    wrong.ClearBoundingLink(1);
    other->GetStart()->GetTwinData()->SetInter(nullptr);
    other->DetachConfusionLimit(0);
    other->Isolate();
    Collect(other);

    refused->Destroy(nullptr);
    EXPECT_EQ(refused->GetLimit(), nullptr);
    Collect(refused);
  });
  live.ExpectSame();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A degenerated edge without confused edge leaves its loop and loses its limit, whose twin's
// limit leaves its loop too. The limit's confused link is cut first, so its confused edge
// survives the limit, except in healing (operation 8), where it goes with the limit.
TEST(KyrSubdConfusedSide, DestroyDegeneratedEdge_LeavesTheLoopAndTakesTheLimit) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    bool confusedSurvives;
  } rows[] = {{"unset operation", KyrSubdOperationUnset, true},
              {"healing", static_cast<KyrSubdOperation>(8), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionEdge", "KyrSubdConfusionLimitEdge", "KyrSubdConfusedEdge"});
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    auto* twinLoop = new KyrSubdConfusedLoop(&factory);
    InCollectingSession(false, [&] {
      KyrSubdSession::GetParameters()->_OperationType = row.operation;
      auto* limit = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      auto* twin = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      limit->SetInter(twin);
      twin->SetInter(limit);
      auto* edge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      auto* twinEdge = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      loop->LinkBoundary(edge, T);
      twinLoop->LinkBoundary(twinEdge, T);
      Attach(limit, 1, edge);
      Attach(twin, 2, twinEdge);
      auto* confused = new KyrSubdConfusedEdge;
      limit->SetConfusedEdge(confused);
      confused->SetConfusedEdge(limit);

      edge->DestroyDegeneratedEdge(nullptr);
      EXPECT_EQ(edge->GetLimit(), nullptr);
      EXPECT_EQ(edge->RetrieveEdgeDomain(), nullptr);
      EXPECT_EQ(loop->GetFirstEdge(), nullptr);
      EXPECT_EQ(twinLoop->GetFirstEdge(), nullptr);
      EXPECT_EQ(limit->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(twin->IsContainedInGlobalGarbageCollector(), T);
      EXPECT_EQ(confused->IsContainedInGlobalGarbageCollector(), row.confusedSurvives ? F : T);
      EXPECT_EQ(edge->IsContainedInGlobalGarbageCollector(), F);
      if (row.confusedSurvives) {
        EXPECT_EQ(confused->GetConfusedEdge(), nullptr);
        Collect(confused);
      }
      edge->Isolate();
      Collect(edge);
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnset;
    });
    live.ExpectSame();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- Limit vertices of a confused edge ------------------------------------------------------

// The limits made on the support go into the start corners of the start vertex with the
// orientation and into the end corners of the end vertex with the opposite one; a second
// support is refused.
TEST(KyrSubdConfusedSide, CreateLimitVertices_BindsByOrientation) {
  struct Row {
    KyrSubdBoolean orientation;
    int startCorner, endCorner;
  } rows[] = {{T, 0, 3}, {F, 1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.orientation);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const LiveCounts live({"KyrSubdIntersectionVertex", "KyrSubdConfusionLimitVertex"});
    KyrGeoFactory factory;
    KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    InCollectingSession(true, [&] {
      auto* edge = new KyrSubdConfusedEdge;
      auto* start = new KyrSubdIntersectionVertex;
      auto* end = new KyrSubdIntersectionVertex;
      edge->CreateLimitVertices(line, start, end, row.orientation);
      EXPECT_EQ(edge->GetSupportCurve(), static_cast<KyrCurve*>(line));
      ASSERT_NE(edge->GetStart()->CastToCLV(), nullptr);
      EXPECT_EQ(start->GetConfusionLimit(row.startCorner), edge->GetStart()->CastToCLV());
      EXPECT_EQ(end->GetConfusionLimit(row.endCorner), edge->GetEnd()->CastToCLV());
      EXPECT_EQ(edge->GetExtremityLimit(1), start);
      EXPECT_EQ(edge->GetExtremityLimit(-1), end);
      EXPECT_EQ(CodeOf([&] { edge->CreateLimitVertices(line, nullptr, nullptr, T); }), kAbort);
      edge->Destroy(nullptr);
      Collect(edge);
    });
    live.ExpectSame();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// At given corners: orientation 1 puts the start limit at the corner of the first vertex,
// -1 crosswise, 2 binds nothing; the limits take the start and end side codes of the side.
TEST(KyrSubdConfusedSide, LimitVerticesAtCorners_BindCrosswiseOnMinusOne) {
  struct Row {
    KyrSubdBoolean orientation;
    KyrSubdBoolean side;
    int startSide, endSide;
  } rows[] = {{T, T, 0, 3}, {F, T, 0, 3}, {T, F, 1, 2}, {KyrSubdBooleanUnset, T, 0, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.orientation << " " << row.side);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const long limitsBefore = LiveOf("KyrSubdConfusionLimitVertex");
    KyrGeoFactory factory;
    KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    InCollectingSession(false, [&] {
      auto* edge = new KyrSubdConfusedEdge;
      KyrSubdIntersectionVertex a, b;
      EXPECT_EQ(CodeOf([&] {
                  edge->CreateLimitVerticesAtCorners(line, &a, nullptr, 1, 2, row.orientation,
                                                     row.side);
                }),
                kAbort);
      edge->CreateLimitVerticesAtCorners(line, &a, &b, 1, 2, row.orientation, row.side);
      auto* startLimit = edge->GetStart()->CastToCLV();
      auto* endLimit = edge->GetEnd()->CastToCLV();
      ASSERT_NE(startLimit, nullptr);
      EXPECT_EQ(startLimit->GetSide(), row.startSide);
      EXPECT_EQ(endLimit->GetSide(), row.endSide);
      KyrSubdConfusionLimitVertex* atA = a.GetSetConfusionLimit(1);
      KyrSubdConfusionLimitVertex* atB = b.GetSetConfusionLimit(2);
      if (row.orientation == T) {
        EXPECT_EQ(atA, startLimit);
        EXPECT_EQ(atB, endLimit);
      } else if (row.orientation == F) {
        EXPECT_EQ(atA, endLimit);
        EXPECT_EQ(atB, startLimit);
      } else {
        EXPECT_EQ(atA, nullptr);
        EXPECT_EQ(atB, nullptr);
      }
      for (KyrSubdIntersectionVertex* v : {&a, &b})
        for (int corner = 0; corner < 4; ++corner)
          if (v->GetSetConfusionLimit(corner)) v->UnlinkConfusionLimit(corner);
      edge->Isolate();
      Collect(edge);
    });
    EXPECT_EQ(LiveOf("KyrSubdConfusionLimitVertex"), limitsBefore);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- Position of a confused face against a face ---------------------------------------------

// The confused loops decide: a loop whose limit vertex lies In moves the face into the other
// face with the container edges of its loops; Out stays out. Two loops that disagree are
// refused except in the compatible operation, where the first decision holds. A face without
// loops is out from the level that ignores mashed faces and refused below it.
TEST(KyrSubdConfusedSide, FacePosition_TheLoopsDecideAndInsideMovesIntoTheFace) {
  constexpr KyrSubdPosition In = KyrSubdPositionIn, Out = KyrSubdPositionOut;
  struct Row {
    const char* name;
    std::vector<int> loops;  // the side of each loop's limit vertex
    bool configured;
    KyrSubdOperation operation;
    KyrSubdPosition answer;
    unsigned code;
  } rows[] = {
      {"no loop, newest level", {}, true, KyrSubdOperationUnset, Out, 0},
      {"no loop, level 0", {}, false, KyrSubdOperationUnset, KyrSubdPositionUnset, 0x20003},
      {"one loop in", {In}, true, KyrSubdOperationUnset, In, 0},
      {"one loop out", {Out}, true, KyrSubdOperationUnset, Out, 0},
      {"in and out", {In, Out}, true, KyrSubdOperationUnset, KyrSubdPositionUnset, 0x20003},
      {"in and out, compatible", {In, Out}, true, KyrSubdOperationCompatible, In, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    InCollectingSession(row.configured, [&] {
      KyrSubdSession::GetParameters()->_OperationType = row.operation;
      auto* face = new KyrSubdConfusedFace(nullptr);
      KyrSubdFaceSurface other;
      const int count = static_cast<int>(row.loops.size());
      std::vector<KyrSubdConfusedLoop*> loops;
      std::vector<KyrSubdIntersectionEdge*> containers;
      std::vector<KyrSubdIntersectionVertex*> inters;
      for (int i = 0; i < count; ++i) {
        auto* loop = new KyrSubdConfusedLoop(&factory);
        face->AddLoop(loop, 1);
        auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        loop->LinkBoundary(limit, T);
        auto* container = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        Attach(container, 0, limit);
        auto* inter = new KyrSubdIntersectionVertex;
        inter->LinkBoundingVertex(limit->GetStart());
        limit->GetStart()->SetPosiVs2DDisco(row.loops[i]);
        loops.push_back(loop);
        containers.push_back(container);
        inters.push_back(inter);
      }
      KyrSubdPosition answer = KyrSubdPositionUnset;
      EXPECT_EQ(CodeOf([&] { answer = face->IsPositionnedByFaceSurface(&other); }), row.code);
      EXPECT_EQ(answer, row.answer);
      const bool inside = row.answer == In;
      EXPECT_EQ(face->GetContainer(), inside ? static_cast<KyrSubdOccurence*>(&other) : nullptr);
      for (KyrSubdIntersectionEdge* container : containers)
        EXPECT_EQ(container->GetContainer(),
                  inside ? static_cast<KyrSubdOccurence*>(&other) : nullptr);
      // Asked through the dispatch, another confused face answers for itself.
      if (count == 0 && row.configured) {
        auto* asker = new KyrSubdConfusedFace(nullptr);
        KyrSubdPosition out = KyrSubdPositionUnset;
        EXPECT_EQ(asker->Position(face, out), Out);
        EXPECT_EQ(out, Out);
        Collect(asker);
      }

      if (inside) other.UnlinkIsoDimContent(face, 0);
      for (int i = 0; i < count; ++i) {
        if (inside) other.UnlinkLowerDimContent(containers[i], 0);
        KyrSubdBoundingEdge* limit = loops[i]->GetFirstEdge();
        inters[i]->UnlinkBoundingVertex(limit->GetStart());
        inters[i]->Isolate();
        Collect(inters[i]);
        containers[i]->DetachConfusionLimit(0);
        containers[i]->Isolate();
        Collect(containers[i]);
        EXPECT_EQ(loops[i]->IsolateCleaner(), T);
        face->RemoveLoop(loops[i]);
      }
      Collect(face);
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnset;
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Closing the boundaries needs loops on both faces.
TEST(KyrSubdConfusedSide, CloseBoundary_RefusesFacesWithoutLoops) {
  ForgetOwedMembersMet();
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* twin = new KyrSubdConfusedFace(nullptr);
  EXPECT_EQ(CodeOf([&] { face->CloseBoundary(); }), kAbort);
  face->SetConfusedFace(twin);
  EXPECT_EQ(CodeOf([&] { face->CloseBoundary(); }), kAbort);
  face->SetConfusedFace(nullptr);
  Collect(face);
  Collect(twin);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside two coincident infinite planes each confused loop hands the bars and connectors to
// its container edges (none here); a face loop that is no confused loop is refused.
TEST(KyrSubdConfusedSide, FaceBarsAndConnectors_GoThroughTheConfusedLoops) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* loop = new KyrSubdConfusedLoop(&factory);
  face->AddLoop(loop, 1);
  KyrSubdArrayConnectorP connectors(2);
  KyrSubdArrayBarP bars(2);
  face->AddConnectorsAndBars(T, connectors, bars);
  EXPECT_EQ(connectors.GetCount(), 0);
  EXPECT_EQ(bars.GetCount(), 0);
  auto* plain = new KyrVqLoop(&factory);
  face->AddLoop(plain, -1);
  EXPECT_EQ(CodeOf([&] { face->AddConnectorsAndBars(T, connectors, bars); }), kAbort);
  face->RemoveLoop(plain);
  face->RemoveLoop(loop);
  Collect(face);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Disconnection, homogenisation choice and validation of a confused face -------------------

// An untouched confused face stays whole: it is its own piece, so the homogenisation choice
// keeps a held confused face, with the face among the pieces.
TEST(KyrSubdConfusedSide, DisconnectClass_AnUntouchedFaceIsItsOwnPiece) {
  ForgetOwedMembersMet();
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* held = new KyrSubdConfusedFace(nullptr);
  ASSERT_EQ(face->IsTouched(), F);
  KyrSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(face->DisconnectClass(T, &pieces), KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], face);
  EXPECT_EQ(CodeOf([&] { face->DisconnectClass(T, nullptr); }), kAbort);
  KyrSubdOccurence* occurrence = held;
  KyrSubdArrayOccurenceP produced(2);
  EXPECT_EQ(face->HomogenizationSelect(occurrence, produced), T);
  EXPECT_EQ(occurrence, held);
  ASSERT_EQ(produced.GetCount(), 1);
  EXPECT_EQ(produced[0], held);
  KyrSubdOccurence* none = nullptr;
  EXPECT_EQ(CodeOf([&] { face->HomogenizationSelect(none, produced); }), kAbort);
  Collect(held);
  Collect(face);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Between two confused faces the intersection vertices found go to the garbage and the faces
// found become flattened pairs with their confused faces; the answer says whether anything is
// left. The question reaches the other face through the dispatch.
TEST(KyrSubdConfusedSide, IntersectionBetweenConfusedFaces_KeepsOnlyFlattenedFaces) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
  InCollectingSession(false, [&] {
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* other = new KyrSubdConfusedFace(nullptr);
    auto* found = new KyrSubdConfusedFace(nullptr);
    auto* partner = new KyrSubdConfusedFace(nullptr);
    found->SetConfusedFace(partner);
    partner->SetConfusedFace(found);
    auto* vertex = new KyrSubdIntersectionVertex;
    KyrSubdArrayOccurenceP results(2);
    results.Add(vertex);
    results.Add(found);
    EXPECT_EQ(face->ValidateIntersection(other, results), T);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], found);
    EXPECT_EQ(vertex->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(found->GetConfusedFace(), nullptr);
    EXPECT_EQ(partner->GetConfusedFace(), nullptr);
    EXPECT_EQ(found->GetFlattenedFace(), partner);

    auto* alone = new KyrSubdIntersectionVertex;
    KyrSubdArrayOccurenceP vertices(2);
    vertices.Add(alone);
    EXPECT_EQ(face->IntersectionIsValidatedByConfusedFace(other, &vertices), F);
    EXPECT_EQ(vertices.GetCount(), 0);
    EXPECT_EQ(CodeOf([&] { face->IntersectionIsValidatedByConfusedFace(other, nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { face->ValidateIntersection(nullptr, results); }), kAbort);
    found->SetFlattenedFace(nullptr);
    partner->SetFlattenedFace(nullptr);
    for (KyrSubdOccurence* f :
         {static_cast<KyrSubdOccurence*>(face), static_cast<KyrSubdOccurence*>(other),
          static_cast<KyrSubdOccurence*>(found), static_cast<KyrSubdOccurence*>(partner)})
      Collect(f);
  });
  EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The touched marks of the loops of both containers are cleared; a face without twin, or
// containers without loops, are refused.
TEST(KyrSubdConfusedSide, CleanTouched_ClearsTheLoopsOfBothContainers) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* twin = new KyrSubdConfusedFace(nullptr);
  KyrSubdFaceSurface mine, theirs;
  EXPECT_EQ(CodeOf([&] { face->CleanTouched(); }), kAbort);
  face->SetConfusedFace(twin);
  twin->SetConfusedFace(face);
  face->SetContainer(&mine);
  twin->SetContainer(&theirs);
  EXPECT_EQ(CodeOf([&] { face->CleanTouched(); }), kAbort) << "containers without loops";
  auto* a = new KyrVqLoop(&factory);
  auto* b = new KyrVqLoop(&factory);
  mine.AddLoop(a, 1);
  theirs.AddLoop(b, 1);
  a->SetTouched(true);
  b->SetTouched(true);
  face->CleanTouched();
  EXPECT_FALSE(a->IsTouched());
  EXPECT_FALSE(b->IsTouched());
  mine.RemoveLoop(a);
  theirs.RemoveLoop(b);
  face->SetContainer(nullptr);
  twin->SetContainer(nullptr);
  face->SetConfusedFace(nullptr);
  twin->SetConfusedFace(nullptr);
  Collect(face);
  Collect(twin);
  EXPECT_TRUE(NoOwedMemberMet());
}

// After healing, a limit standing for no living intersection edge is refused below the level of
// the healer's multiple fixes and passed over from it on; the face then stays (1).
TEST(KyrSubdConfusedSide, HealingPostTreatment_ALimitWithoutContainerDependsOnTheLevel) {
  struct Row {
    const char* name;
    bool configured;
    unsigned code;
  } rows[] = {{"level 0", false, kAbort}, {"newest level", true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    InCollectingSession(row.configured, [&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      face->AddLoop(loop, 1);
      loop->LinkBoundary(new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr), T);
      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = face->HealingPostTreatment(T); }), row.code);
      if (row.code == 0) {
        EXPECT_EQ(status, KyrSubdStatusKept);
      }
      EXPECT_EQ(loop->IsolateCleaner(), T);
      face->RemoveLoop(loop);
      Collect(face);
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- Separation and position of a confused edge by an edge ----------------------------------

// The ends of the confusion that start or end the separating edge join that end's vertex; kind
// 7 stays; crossed kinds wait for the second positioning fix (0x20005 before it). The edge
// stays whole.
TEST(KyrSubdConfusedSide, ConfusedEdgeSeparation_JoinsTheEndsToTheSeparatorsVertices) {
  enum Where { kNone, kStart, kEnd };
  struct Row {
    int startKind, endKind;
    bool configured;
    Where startGoes, endGoes;
    unsigned code;
  } rows[] = {{1, 2, false, kStart, kEnd, 0},
              {7, 7, false, kNone, kNone, 0},
              {2, 1, true, kEnd, kStart, 0},
              {2, 7, false, kNone, kNone, 0x20005},
              {7, 1, false, kNone, kNone, 0x20005}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.startKind << " " << row.endKind << " " << row.configured);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
    InCollectingSession(row.configured, [&] {
      auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      KyrSubdIntersectionVertex* start = edge->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* end = edge->GetExtremityLimit(-1);
      start->SetCuttingKind(row.startKind);
      end->SetCuttingKind(row.endKind);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      KyrSubdConfusionLimitEdge& separator = *limit;
      KyrSubdArrayOccurenceP pieces(2);
      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = edge->IsSeparatedByConfusionLimitEdge(limit, pieces); }),
                row.code);
      const auto vertexOf = [&](Where where) -> KyrSubdOccurence* {
        return where == kStart ? static_cast<KyrSubdOccurence*>(separator.GetStart())
               : where == kEnd ? static_cast<KyrSubdOccurence*>(separator.GetEnd())
                               : nullptr;
      };
      if (row.code == 0) {
        EXPECT_EQ(status, KyrSubdStatusKept);
        ASSERT_EQ(pieces.GetCount(), 1);
        EXPECT_EQ(pieces[0], edge);
        EXPECT_EQ(start->GetContainer(), vertexOf(row.startGoes));
        EXPECT_EQ(end->GetContainer(), vertexOf(row.endGoes));
      }
      for (KyrSubdIntersectionVertex* v : {start, end})
        if (KyrSubdOccurence* holder = v->GetContainer()) holder->UnlinkIsoDimContent(v, 0);
      edge->Destroy(nullptr);
      Collect(edge);
      Collect(limit);
    });
    EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Positioned by an edge, the confusion is inside it: its free intersection vertices become the
// edge's lower contents and the confused edge an iso content. Through the dispatch, another
// confused edge answers the same for itself.
TEST(KyrSubdConfusedSide, ConfusedEdgePosition_IsInsideTheEdge) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
  InCollectingSession(false, [&] {
    auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    auto* asker = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    KyrSubdIntersectionVertex* start = edge->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* end = edge->GetExtremityLimit(-1);
    KyrTestHeldEdge<KyrSubdIntersectionEdge> holder;
    EXPECT_EQ(edge->IsPositionnedByIntersectionEdge(&holder), KyrSubdPositionIn);
    EXPECT_EQ(start->GetContainer(), &holder);
    EXPECT_EQ(end->GetContainer(), &holder);
    EXPECT_EQ(edge->GetContainer(), &holder);
    EXPECT_EQ(edge->IsDegeneratedProjection(), F) << "no projection vertex";
    KyrSubdPosition position = KyrSubdPositionUnset;
    EXPECT_EQ(edge->Position(asker, position), KyrSubdPositionIn);
    EXPECT_EQ(position, KyrSubdPositionIn);
    EXPECT_EQ(asker->GetExtremityLimit(1)->GetContainer(), edge) << "asked of the other edge";
    EXPECT_EQ(asker->GetContainer(), edge);
    EXPECT_EQ(CodeOf([&] { edge->IsPositionnedByIntersectionEdge(nullptr); }), kAbort);
    for (KyrSubdConfusedEdge* e : {asker, edge}) {
      SCOPED_TRACE(e == asker ? "asker" : "edge");
      for (int side : {1, -1}) {
        KyrSubdIntersectionVertex* v = e->GetExtremityLimit(side);
        if (KyrSubdOccurence* c = v->GetContainer()) c->UnlinkLowerDimContent(v, 0);
      }
      if (KyrSubdOccurence* c = e->GetContainer()) c->UnlinkIsoDimContent(e, 0);
      e->Destroy(nullptr);
      Collect(e);
    }
  });
  EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A degenerated confusion takes the partner of its ring successor out of the working list and
// to the garbage, the two letting go of each other; without a successor nothing happens.
TEST(KyrSubdConfusedSide, ConfusedEdgeDegenerated_TakesTheSuccessorsPartner) {
  ForgetOwedMembersMet();
  InCollectingSession(false, [&] {
    KyrSubdArrayOccurenceP working(2);
    KyrSubdSession::GetParameters()->_CurrentOccurences = &working;
    auto* edge = new KyrSubdConfusedEdge;
    auto* next = new KyrSubdConfusedEdge;
    auto* partner = new KyrSubdConfusedEdge;
    edge->DestroyDegeneratedEdge(nullptr);
    KyrSubdConfusedEdge::MergeConfusionRings(edge, next);
    next->SetConfusedEdge(partner);
    partner->SetConfusedEdge(next);
    working.Add(partner);
    edge->DestroyDegeneratedEdge(nullptr);
    EXPECT_EQ(next->GetConfusedEdge(), nullptr);
    EXPECT_EQ(partner->GetConfusedEdge(), nullptr);
    EXPECT_EQ(partner->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(working.GetCount(), 0);
    edge->SetReport(nullptr);
    next->SetReport(nullptr);
    Collect(edge);
    Collect(next);
    KyrSubdSession::GetParameters()->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Healing a confusion: mode FALSE only releases the pair; mode TRUE keeps it when the ends do
// not collapse onto one side; another mode is refused.
TEST(KyrSubdConfusedSide, ComputeHealedResult_ReleasesOrKeepsByTheEnds) {
  struct Row {
    const char* name;
    int mode;
    int sv, ev, st, et;  // container dimensions: 0 in a vertex, 1 in an edge
    KyrSubdStatus status;
    bool released;
    unsigned code;
  } rows[] = {
      {"mode FALSE", F, 1, 1, 1, 1, KyrSubdStatusKept, true, 0},
      {"start inside on both sides", T, 1, 1, 1, 1, KyrSubdStatusKept, false, 0},
      {"start at vertices on both sides", T, 0, 0, 0, 0, KyrSubdStatusKept, false, 0},
      {"start moves, end stays on both", T, 1, 0, 0, 0, KyrSubdStatusKept, false, 0},
      {"unset mode", KyrSubdBooleanUnset, 1, 1, 1, 1, KyrSubdStatusUnset, false, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
    InCollectingSession(false, [&] {
      auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      auto* partner = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      KyrTestHeldEdge<KyrSubdIntersectionEdge> a, b;
      edge->SetContainer(&a);
      partner->SetContainer(&b);
      edge->SetConfusedEdge(partner);
      partner->SetConfusedEdge(edge);
      KyrSubdIntersectionVertex* sv = edge->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* ev = edge->GetExtremityLimit(-1);
      KyrSubdIntersectionVertex* st = partner->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* et = partner->GetExtremityLimit(-1);
      sv->SetInterLink(st);
      ev->SetInterLink(et);
      sv->StoreContainerDimension(row.sv);
      ev->StoreContainerDimension(row.ev);
      st->StoreContainerDimension(row.st);
      et->StoreContainerDimension(row.et);
      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = edge->ComputeHealedResult(&a, &b, row.mode); }), row.code);
      EXPECT_EQ(status, row.status);
      EXPECT_EQ(edge->GetConfusedEdge() == nullptr, row.released);
      EXPECT_EQ(partner->GetConfusedEdge() == nullptr, row.released);
      // Another first edge than the container (or a released pair) is refused.
      EXPECT_EQ(CodeOf([&] { edge->ComputeHealedResult(&b, &b, F); }), kAbort);
      edge->UnlinkConfusedEdge();
      for (KyrSubdIntersectionVertex* v : {sv, ev, st, et}) {
        v->SetInterLink(nullptr);
        v->StoreContainerDimension(-1);
      }
      for (KyrSubdConfusedEdge* e : {edge, partner}) {
        e->SetContainer(nullptr);
        e->Destroy(nullptr);
        Collect(e);
      }
    });
    EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Healing a confusion whose start moves into the first edge while its end lies on a vertex of
// the first edge and its twin on a vertex of the second: the two vertices must stand for one
// model vertex, else the pair is kept; then the first edge (free, not in a loop) keeps the
// healed result: the pair is released, the end pair loses its inter links and the partner goes.
TEST(KyrSubdConfusedSide, ComputeHealedResult_KeptOnTheFirstEdgeWhenTheEndsShareAVertex) {
  KyrGeoFactory factory;
  KyrVqVertex* shared = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* other = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  for (bool sameVertex : {false, true}) {
    SCOPED_TRACE(sameVertex ? "one model vertex" : "two model vertices");
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
    InCollectingSession(false, [&] {
      auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      auto* partner = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      KyrSubdEdgeCurve a, b;
      KyrSubdBoundingVertex onA, onB;
      onA.SetClass(shared);
      onB.SetClass(sameVertex ? shared : other);
      edge->SetContainer(&a);
      partner->SetContainer(&b);
      edge->SetConfusedEdge(partner);
      partner->SetConfusedEdge(edge);
      // Both run the same way along their class, the start limit at the start of its edge.
      edge->SetOriVsClass(T);
      partner->SetOriVsClass(T);
      edge->GetStart()->SetOriVsEdge(T);
      KyrSubdIntersectionVertex* sv = edge->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* ev = edge->GetExtremityLimit(-1);
      KyrSubdIntersectionVertex* st = partner->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* et = partner->GetExtremityLimit(-1);
      sv->SetInterLink(st);
      ev->SetInterLink(et);
      sv->StoreContainerDimension(1);
      ev->SetContainer(&onA);
      ev->StoreContainerDimension(0);
      st->SetContainer(&onB);
      st->StoreContainerDimension(0);
      et->StoreContainerDimension(1);
      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = edge->ComputeHealedResult(&a, &b, T); }), 0u);
      EXPECT_EQ(status, KyrSubdStatusKept);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(edge->GetConfusedEdge() == nullptr, sameVertex);
      EXPECT_EQ(ev->GetInterLink() == nullptr, sameVertex);
      EXPECT_NE(sv->GetInterLink(), nullptr);
      EXPECT_EQ(partner->IsContainedInGlobalGarbageCollector() == T, sameVertex);
      ev->SetContainer(nullptr);
      st->SetContainer(nullptr);
      edge->UnlinkConfusedEdge();
      for (KyrSubdIntersectionVertex* v : {sv, ev, st, et}) {
        v->SetInterLink(nullptr);
        v->StoreContainerDimension(-1);
      }
      for (KyrSubdConfusedEdge* e : {edge, partner}) {
        if (e == partner && sameVertex) continue;
        e->SetContainer(nullptr);
        e->Destroy(nullptr);
        Collect(e);
      }
      // The partner went without its start vertex, the twin the kept start held: no edge
      // reaches it any more, it is the session's to collect.
      if (sameVertex) Collect(st);
      onA.SetClass(nullptr);
      onB.SetClass(nullptr);
    });
    EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
  }
}

// ---- Coincident confusions --------------------------------------------------------------------

// The next ring member's partner answers the confusion-limit state when it is an intersection
// edge; the partner's ring is released member by member.
TEST(KyrSubdConfusedSide, Ring_NextLimitStateAndPartnerRelease) {
  ForgetOwedMembersMet();
  InCollectingSession(false, [&] {
    auto* edge = new KyrSubdConfusedEdge;
    auto* next = new KyrSubdConfusedEdge;
    EXPECT_EQ(edge->NextReportHasConfusionLimit(), F) << "no ring";
    KyrSubdConfusedEdge::MergeConfusionRings(edge, next);
    EXPECT_EQ(edge->NextReportHasConfusionLimit(), F) << "no partner";
    auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    next->SetConfusedEdge(inter);
    EXPECT_EQ(edge->NextReportHasConfusionLimit(), F);
    auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    Attach(inter, 1, limit);
    EXPECT_EQ(edge->NextReportHasConfusionLimit(), T);
    inter->DetachConfusionLimit(1);
    Collect(limit);
    next->SetConfusedEdge(nullptr);
    inter->Isolate();
    Collect(inter);

    auto* partner = new KyrSubdConfusedEdge;
    auto* member = new KyrSubdConfusedEdge;
    KyrSubdConfusedEdge::MergeConfusionRings(partner, member);
    edge->SetConfusedEdge(partner);
    edge->ReleasePartnerRing();
    EXPECT_EQ(partner->IsContainedInGlobalGarbageCollector(), T);
    EXPECT_EQ(member->IsContainedInGlobalGarbageCollector(), T);
    edge->SetConfusedEdge(nullptr);
    edge->SetReport(nullptr);
    next->SetReport(nullptr);
    Collect(edge);
    Collect(next);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Set-aside edges: one alone only leaves its field; two in one container leave the other's to
// the garbage; two in different containers both go.
TEST(KyrSubdConfusedSide, MergePotentiallyRemoved_KeepsOrDropsTheSetAsideEdges) {
  struct Row {
    const char* name;
    bool mine, theirs, apart;
    bool mineGoes, theirsGoes;
  } rows[] = {{"none", false, false, false, false, false},
              {"mine only", true, false, false, false, false},
              {"theirs only", false, true, false, false, false},
              {"both in one container", true, true, false, false, true},
              {"both apart", true, true, true, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    InCollectingSession(false, [&] {
      auto* keep = new KyrSubdConfusedEdge;
      auto* drop = new KyrSubdConfusedEdge;
      auto* mine = new KyrSubdConfusedEdge;
      auto* theirs = new KyrSubdConfusedEdge;
      KyrTestHeldEdge<KyrSubdIntersectionEdge> here, there;
      mine->SetContainer(&here);
      theirs->SetContainer(row.apart ? &there : &here);
      if (row.mine) keep->SetPotentiallyRemoved(mine);
      if (row.theirs) drop->SetPotentiallyRemoved(theirs);
      keep->MergePotentiallyRemoved(drop);
      EXPECT_EQ(keep->GetPotentiallyRemoved(), nullptr);
      EXPECT_EQ(drop->GetPotentiallyRemoved(), nullptr);
      EXPECT_EQ(mine->IsContainedInGlobalGarbageCollector(), row.mineGoes ? T : F);
      EXPECT_EQ(theirs->IsContainedInGlobalGarbageCollector(), row.theirsGoes ? T : F);
      EXPECT_EQ(CodeOf([&] { keep->MergePotentiallyRemoved(nullptr); }), kAbort);
      for (KyrSubdConfusedEdge* e : {mine, theirs}) {
        if (e->IsContainedInGlobalGarbageCollector() == T) continue;
        e->SetContainer(nullptr);
        Collect(e);
      }
      Collect(keep);
      Collect(drop);
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The confusion's face: the face that holds the partner's linked intersection edge, when the
// partner's limit lies in a loop of a confused face contained in that face; else none.
TEST(KyrSubdConfusedSide, GetConfusionFace_TheFaceHoldingBothSides) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  InCollectingSession(false, [&] {
    auto* edge = new KyrSubdConfusedEdge;
    EXPECT_EQ(edge->GetConfusionFace(), nullptr) << "no partner";
    KyrSubdFaceSurface holder;
    auto* face = new KyrSubdConfusedFace(nullptr);
    face->SetContainer(&holder);
    auto* loop = new KyrSubdConfusedLoop(&factory);
    loop->SetFace(face);
    auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* linked = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    inter->SetInter(linked);
    linked->SetInter(inter);
    auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    auto* other = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
    loop->LinkBoundary(limit, T);
    Attach(inter, 0, limit);
    Attach(linked, 3, other);
    edge->SetConfusedEdge(inter);
    EXPECT_EQ(edge->GetConfusionFace(), nullptr) << "linked edge in no face";
    holder.LinkLowerDimContent(linked, 0);
    EXPECT_EQ(edge->GetConfusionFace(), &holder);
    face->SetContainer(nullptr);
    EXPECT_EQ(edge->GetConfusionFace(), nullptr) << "confused face elsewhere";

    holder.UnlinkLowerDimContent(linked, 0);
    edge->SetConfusedEdge(nullptr);
    inter->DetachConfusionLimit(0);
    linked->DetachConfusionLimit(3);
    Collect(other);
    EXPECT_EQ(loop->IsolateCleaner(), T);
    inter->SetInter(nullptr);
    linked->SetInter(nullptr);
    for (KyrSubdOccurence* o :
         {static_cast<KyrSubdOccurence*>(inter), static_cast<KyrSubdOccurence*>(linked)}) {
      o->Isolate();
      Collect(o);
    }
    Collect(face);
    Collect(edge);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Shrinking degenerated confused faces ---------------------------------------------------

// Without confused faces among the touched faces nothing is done; a null entry is refused; a
// confused face without twin and without loops neither collapses nor shrinks.
TEST(KyrSubdConfusedSide, ShrinkConfusedFaces_LeavesOrdinaryFacesAlone) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdFaceSurface plain;
  KyrSubdArrayOccurenceP touched(2);
  touched.Add(&plain);
  EXPECT_EQ(KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
            F);
  EXPECT_EQ(touched.GetCount(), 1);
  auto* face = new KyrSubdConfusedFace(nullptr);
  touched.Add(face);
  EXPECT_EQ(KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
            F);
  EXPECT_EQ(touched.GetCount(), 2);
  touched.Add(nullptr);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory);
            }),
            kAbort);
  Collect(face);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A lens of two limits on two model edges shrinks to its intersection edges when seven edge
// domains (its own loop and six others) hold limits on those model edges, and only from the
// level of the shrink to an edge; with six it stays. The topology intersection's step
// (ComputeConfusedFaces) shrinks it the same way.
TEST(KyrSubdConfusedSide, ShrinkConfusedFaces_ALensMetBySevenDomainsBecomesItsEdges) {
  struct Row {
    const char* name;
    int others;
    bool configured;
    bool shrinks;
    bool intersectionStep;
  } rows[] = {{"six other loops", 6, true, true, false},
              {"five other loops", 5, true, false, false},
              {"level 0", 6, false, false, false},
              {"six other loops, the intersection's step", 6, true, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    auto* first = new KyrVqEdge(&factory);
    auto* second = new KyrVqEdge(&factory);
    first->AddRef();
    second->AddRef();
    KyrSoftwareConfiguration* configuration =
        row.configured ? new KyrSoftwareConfiguration() : nullptr;
    InCollectingSession(false, [&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      face->AddLoop(loop, 1);
      std::vector<KyrSubdIntersectionEdge*> edges;
      std::vector<KyrSubdConfusedLoop*> loops{loop};
      for (int i = 0; i < 2 + row.others; ++i) {
        auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        KyrVqEdge* model = i == 1 ? second : first;
        edge->SetClass(model);
        model->LinkOccurence(edge);
        auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        Attach(edge, 0, limit);
        KyrSubdConfusedLoop* holder = loop;
        if (i >= 2) {
          holder = new KyrSubdConfusedLoop(&factory);
          loops.push_back(holder);
        }
        holder->LinkBoundary(limit, T);
        edges.push_back(edge);
      }
      KyrSubdArrayOccurenceP touched(2);
      touched.Add(face);
      if (row.intersectionStep)
        KyrSubdConfusedFace::ComputeConfusedFaces(configuration, &touched, &factory);
      else
        EXPECT_EQ(
            KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
            row.shrinks ? T : F);
      if (row.shrinks) {
        EXPECT_EQ(face->IsContainedInGlobalGarbageCollector(), T);
        ASSERT_EQ(touched.GetCount(), 2) << "the face left, its two edges joined";
        EXPECT_GE(touched.Find(edges[0]), 0);
        EXPECT_GE(touched.Find(edges[1]), 0);
        EXPECT_EQ(edges[0]->GetConfusionLimit(0), nullptr);
        // The face's own loop had no use but the face's: it went with the face.
        loops.erase(loops.begin());
      } else {
        EXPECT_EQ(face->IsContainedInGlobalGarbageCollector(), F);
        // The loop's only use is the face's, which its removal would take with it: the test
        // holds a use of its own until the loop's clean-up below.
        loop->RestrictivedTemporaryLock(1, 1);
        face->RemoveLoop(loop);
        Collect(face);
      }
      for (KyrSubdIntersectionEdge* edge : edges) {
        KyrVqCell* model = edge->GetClass();
        static_cast<KyrVqEdge*>(model)->RemoveOccurence(edge, 0);
        edge->SetClass(nullptr);
        edge->DetachConfusionLimits();
      }
      for (KyrSubdConfusedLoop* held : loops) EXPECT_EQ(held->IsolateCleaner(), T);
      if (!row.shrinks) loop->RestrictivedTemporaryLock(0, 1);
      for (KyrSubdIntersectionEdge* edge : edges) {
        edge->Isolate();
        Collect(edge);
      }
    });
    if (configuration) configuration->Release();
    first->Release();
    second->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A lens met by seven edge domains shrinks to its edges only while its two sides stay within
// what a merge of two cuttings may bridge: two sides 0.02 apart make a thin lens, two sides 3
// apart (the lune between two seams of one sphere is such a face) hold area and stay.
TEST(KyrSubdConfusedSide, ShrinkConfusedFaces_ALensWhoseSidesRunApartStays) {
  struct Row {
    const char* name;
    double apart;
    bool shrinks;
  } rows[] = {{"sides 0.02 apart", 0.02, true}, {"sides 3 apart", 3, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    InCollectingSession(true, [&] {
      auto* face = new KyrSubdConfusedFace(nullptr);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      face->AddLoop(loop, 1);
      // The lens's two sides, on model edges of their own, supported by their edges' lines.
      auto side = [&](double y) {
        KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(4, y, 0));
        auto* made = new KyrSubdIntersectionEdge();
        KyrSubdFaceTest::LinkEndsOnModelEdge(made, edge);
        KyrEdgeCurveIterator curves(edge->GetCurve());
        made->SetSupportCurve(curves.Next());
        made->SetOriVsClass(T);
        return made;
      };
      KyrSubdIntersectionEdge* sides[2] = {side(1), side(1 + row.apart)};
      std::vector<KyrSubdConfusedLoop*> loops{loop};
      for (KyrSubdIntersectionEdge* side : sides) {
        auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        Attach(side, 0, limit);
        loop->LinkBoundary(limit, T);
      }
      // Six other loops hold limits on the first side's model edge.
      KyrVqEdge* model = sides[0]->GetClass()->CastToEdge();
      std::vector<KyrSubdIntersectionEdge*> others;
      for (int i = 0; i < 6; ++i) {
        auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
        edge->SetClass(model);
        model->LinkOccurence(edge);
        auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
        Attach(edge, 0, limit);
        auto* holder = new KyrSubdConfusedLoop(&factory);
        loops.push_back(holder);
        holder->LinkBoundary(limit, T);
        others.push_back(edge);
      }
      KyrSubdArrayOccurenceP touched(2);
      touched.Add(face);
      EXPECT_EQ(
          KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
          row.shrinks ? T : F);
      EXPECT_EQ(face->IsContainedInGlobalGarbageCollector(), row.shrinks ? T : F);
      if (row.shrinks) {
        loops.erase(loops.begin());
      } else {
        EXPECT_EQ(touched.GetCount(), 1) << "the face stays alone";
        loop->RestrictivedTemporaryLock(1, 1);
        face->RemoveLoop(loop);
        Collect(face);
      }
      for (KyrSubdIntersectionEdge* edge : others) {
        model->RemoveOccurence(edge, 0);
        edge->SetClass(nullptr);
        edge->DetachConfusionLimits();
      }
      for (KyrSubdIntersectionEdge* side : sides) side->DetachConfusionLimits();
      for (KyrSubdConfusedLoop* held : loops) EXPECT_EQ(held->IsolateCleaner(), T);
      if (!row.shrinks) loop->RestrictivedTemporaryLock(0, 1);
      for (KyrSubdIntersectionEdge* edge : others) {
        edge->Isolate();
        Collect(edge);
      }
    });
    configuration->Release();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Without vertices reported onto its limit vertices the boundary stays; with some, a partner
// that is no confused edge is refused.
TEST(KyrSubdConfusedSide, ConfusedEdgeBoundary_NeedsReportsAndAConfusedPartner) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
  InCollectingSession(false, [&] {
    auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrTestHeldEdge<KyrSubdIntersectionEdge> partner;
    edge->SetConfusedEdge(&partner);
    edge->DisconnectBoundary(T);
    EXPECT_EQ(edge->GetStart(), start);
    auto* reported = new KyrSubdIntersectionVertex;
    start->LinkIsoDimContent(reported, 0);
    EXPECT_EQ(CodeOf([&] { edge->DisconnectBoundary(T); }), kAbort);
    start->UnlinkIsoDimContent(reported, 0);
    reported->Isolate();
    Collect(reported);
    edge->SetConfusedEdge(nullptr);
    edge->Destroy(nullptr);
    Collect(edge);
  });
  EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The multi-confusion state goes to the bound intersection vertices and to the edge; values
// past the tri-state are kept as undecided (2). An edge without container, or a session
// without configuration, is refused.
TEST(KyrSubdConfusedSide, ConfusedEdgeMultiConfusion_ReachesTheBoundVertices) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
  InCollectingSession(true, [&] {
    auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    EXPECT_EQ(CodeOf([&] { edge->SetMultiConfused(T); }), kAbort) << "no container";
    KyrTestHeldEdge<KyrSubdIntersectionEdge> holder;
    edge->SetContainer(&holder);
    edge->SetMultiConfused(T);
    EXPECT_EQ(edge->GetMultiConfused(), T);
    EXPECT_EQ(edge->GetExtremityLimit(1)->GetMultiConfused(), T);
    EXPECT_EQ(edge->GetExtremityLimit(-1)->GetMultiConfused(), T);
    edge->SetMultiConfused(static_cast<KyrSubdBoolean>(5));
    EXPECT_EQ(edge->GetMultiConfused(), KyrSubdBooleanUnset);
    edge->SetMultiConfused(F);
    EXPECT_EQ(edge->GetExtremityLimit(1)->GetMultiConfused(), F);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
    parameters->_SoftwareConfiguration = nullptr;
    EXPECT_EQ(CodeOf([&] { edge->SetMultiConfused(T); }), kAbort) << "no configuration";
    parameters->_SoftwareConfiguration = configuration;
    edge->SetContainer(nullptr);
    edge->Destroy(nullptr);
    Collect(edge);
  });
  EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// An intersection edge whose dead-end criterion is fixed.
class DecidingEdge : public KyrTestHeldEdge<KyrSubdIntersectionEdge> {
 public:
  void DeadEndCriteria(KyrSubdBoolean& verdict) override { verdict = KyrSubdBooleanTrue; }
};

}  // namespace

// A projected confusion is no dead end (0); otherwise the partner of the first ring member in a
// container of the same class decides by its own criterion; with nothing to decide, the older
// levels refuse.
TEST(KyrSubdConfusedSide, ConfusedEdgeDeadEnd_AskedOfTheIntersectionEdgeThatStandsForIt) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* model = new KyrVqEdge(&factory);
  model->AddRef();
  InCollectingSession(true, [&] {
    auto* edge = new KyrSubdConfusedEdge;
    auto* member = new KyrSubdConfusedEdge;
    KyrTestHeldEdge<KyrSubdIntersectionEdge> holder, other;
    holder.SetClass(model);
    other.SetClass(model);
    edge->SetClass(model);
    edge->SetContainer(&holder);
    member->SetContainer(&other);
    KyrTestHeldEdge<KyrSubdIntersectionEdge> projected;
    edge->SetProjectionResult(&projected);
    EXPECT_EQ(edge->IsADeadEnd(), 0);
    edge->SetProjectionResult(nullptr);
    EXPECT_EQ(CodeOf([&] { edge->IsADeadEnd(); }), kAbort) << "nothing decides";
    KyrSubdConfusedEdge::MergeConfusionRings(edge, member);
    DecidingEdge deciding;
    member->SetConfusedEdge(&deciding);
    EXPECT_EQ(edge->IsADeadEnd(), static_cast<int>(T));
    member->SetConfusedEdge(nullptr);
    edge->SetReport(nullptr);
    member->SetReport(nullptr);
    edge->SetClass(nullptr);
    holder.SetClass(nullptr);
    other.SetClass(nullptr);
    edge->SetContainer(nullptr);
    member->SetContainer(nullptr);
    Collect(edge);
    Collect(member);
  });
  model->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge hands its bars and connectors to the engine edge's own building, which refuses
// a bare edge (no extremities) without building anything.
TEST(KyrSubdConfusedSide, ConfusedEdgeBars_GoToTheEngineEdge) {
  ForgetOwedMembersMet();
  auto* edge = new KyrSubdConfusedEdge;
  KyrSubdArrayConnectorP connectors(2);
  KyrSubdArrayBarP bars(2);
  EXPECT_EQ(CodeOf([&] { edge->AddConnectorsAndBars(T, connectors, bars); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(connectors.GetCount(), 0);
  EXPECT_EQ(bars.GetCount(), 0);
  Collect(edge);
}

// Of the two vertices bound to a confused edge's limits, the one kept is the first whose
// container stands for the class of the witness's container; without one, none. A missing
// container is an internal error.
TEST(KyrSubdConfusedSide, ChooseVertexByContainerClass_TheFirstOnTheWitnessClass) {
  KyrGeoFactory factory;
  KyrVqCell* left = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* right = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* elsewhere = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdTest::Occurrence onLeft("left", 1), onRight("right", 1), onElsewhere("elsewhere", 1);
  onLeft.SetClass(left);
  onRight.SetClass(right);
  onElsewhere.SetClass(elsewhere);
  KyrSubdIntersectionVertex start, end, witness;
  start.SetContainer(&onLeft);
  end.SetContainer(&onRight);
  struct Row {
    const char* name;
    KyrSubdOccurence* witnessContainer;
    KyrSubdIntersectionVertex* chosen;
  };
  const Row rows[] = {{"start's class", &onLeft, &start},
                      {"end's class", &onRight, &end},
                      {"neither", &onElsewhere, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    witness.SetContainer(row.witnessContainer);
    EXPECT_EQ(KyrSubdConfusedEdge::ChooseVertexByContainerClass(&start, &end, &witness),
              row.chosen);
  }
  KyrSubdIntersectionVertex loose;
  EXPECT_EQ(
      CodeOf([&] { KyrSubdConfusedEdge::ChooseVertexByContainerClass(&start, &loose, &witness); }),
      kAbort);
  for (KyrSubdIntersectionVertex* v : {&start, &end, &witness}) v->SetContainer(nullptr);
  for (KyrSubdTest::Occurrence* o : {&onLeft, &onRight, &onElsewhere}) o->SetClass(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// Separated by a gap edge, the confusion's start joins the gap's start when it starts there
// (kind 1) and stays inside (kind 7); its end must end there (kind 2) and joins the gap's end:
// an end inside (kind 7) or a start at the end (kind 2) is the cutting error 0x20005.
TEST(KyrSubdConfusedSide, ConfusedEdgeSeparationByAGap_NeedsTheEndAtTheGapsEnd) {
  const struct {
    int startKind, endKind;
    unsigned code;
  } rows[] = {{1, 2, 0}, {7, 2, 0}, {1, 7, 0x20005}, {2, 2, 0x20005}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.startKind << " " << row.endKind);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    const long verticesBefore = LiveOf("KyrSubdIntersectionVertex");
    InCollectingSession(false, [&] {
      auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      KyrSubdIntersectionVertex* start = edge->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* end = edge->GetExtremityLimit(-1);
      start->SetCuttingKind(row.startKind);
      end->SetCuttingKind(row.endKind);
      auto* gapStart = new KyrSubdConfusionLimitVertex;
      auto* gapEnd = new KyrSubdConfusionLimitVertex;
      auto* gap = new KyrSubdVirtualEdge(gapStart, gapEnd);
      KyrSubdArrayOccurenceP pieces(2);
      KyrSubdStatus status = KyrSubdStatusUnset;
      EXPECT_EQ(CodeOf([&] { status = edge->IsSeparatedByVirtualEdge(gap, pieces); }), row.code);
      if (row.code == 0) {
        EXPECT_EQ(status, KyrSubdStatusKept);
        ASSERT_EQ(pieces.GetCount(), 1);
        EXPECT_EQ(pieces[0], edge);
        EXPECT_EQ(start->GetContainer(),
                  row.startKind == 1 ? static_cast<KyrSubdOccurence*>(gapStart) : nullptr);
        EXPECT_EQ(end->GetContainer(), gapEnd);
      } else {
        EXPECT_EQ(end->GetContainer(), nullptr);
      }
      for (KyrSubdIntersectionVertex* v : {start, end})
        if (KyrSubdOccurence* holder = v->GetContainer()) holder->UnlinkIsoDimContent(v, 0);
      edge->Destroy(nullptr);
      Collect(edge);
      gap->Isolate();
      Collect(gap);
    });
    EXPECT_EQ(LiveOf("KyrSubdIntersectionVertex"), verticesBefore);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace

namespace {

// A confusion along an edge of a face counts among the face's flattened edges while it is
// multi-confused: TRUE raises the face's count by one and FALSE lowers it again (the switch
// that keeps multi-confusions is never on); a state past the tri-state is refused by the face.
TEST(KyrSubdConfusedSide, ConfusedEdgeMultiConfusion_CountsOnTheContainersFace) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdEdgeCurve* container =
      KyrTestBrep::Loops(cube.faces[0])[0]->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(container, nullptr);
  KyrSubdBoundingFace* face = container->RetrieveFace();
  ASSERT_NE(face, nullptr);
  const int before = face->GetFlattened();
  InCollectingSession(true, [&] {
    auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    edge->SetContainer(container);
    edge->SetMultiConfused(T);
    EXPECT_EQ(edge->GetMultiConfused(), T);
    EXPECT_EQ(face->GetFlattened(), before + 1);
    edge->SetMultiConfused(F);
    EXPECT_EQ(edge->GetMultiConfused(), F);
    EXPECT_EQ(face->GetFlattened(), before);
    EXPECT_NE(CodeOf([&] { edge->SetMultiConfused(KyrSubdBooleanUnset); }), 0u);
    EXPECT_EQ(face->GetFlattened(), before);
    edge->ResetContainer();
    edge->Destroy(nullptr);
    Collect(edge);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A confusion on a model edge that a wire already carries makes no wire of its own.
TEST(KyrSubdConfusedSide, ConfusedEdgeIntersectionBody_NoneOnAnEdgeOfAWire) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdEdgeCurve* inWire = wire->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(inWire, nullptr);
  ASSERT_NE(inWire->ReturnWire(), nullptr);
  auto* model = dynamic_cast<KyrVqEdge*>(inWire->GetClass());
  ASSERT_NE(model, nullptr);
  KyrSubdConfusedEdge edge;
  model->LinkOccurence(&edge);
  KyrVqWire* made = reinterpret_cast<KyrVqWire*>(1);
  EXPECT_EQ(CodeOf([&] { made = edge.ComputeIntersectionBody(brep.Body(), 0); }), 0u);
  EXPECT_EQ(made, nullptr);
  model->RemoveOccurence(&edge, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A lens whose two limits stand on one model edge is no thin lens between two edges: however
// many loops meet that edge, it stays.
TEST(KyrSubdConfusedSide, ShrinkConfusedFaces_ALensOnOneModelEdgeStays) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* model = new KyrVqEdge(&factory);
  model->AddRef();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  InCollectingSession(false, [&] {
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* loop = new KyrSubdConfusedLoop(&factory);
    face->AddLoop(loop, 1);
    std::vector<KyrSubdIntersectionEdge*> edges;
    std::vector<KyrSubdConfusedLoop*> loops{loop};
    for (int i = 0; i < 8; ++i) {
      auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      edge->SetClass(model);
      model->LinkOccurence(edge);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      Attach(edge, 0, limit);
      KyrSubdConfusedLoop* holder = loop;
      if (i >= 2) {
        holder = new KyrSubdConfusedLoop(&factory);
        loops.push_back(holder);
      }
      holder->LinkBoundary(limit, T);
      edges.push_back(edge);
    }
    KyrSubdArrayOccurenceP touched(2);
    touched.Add(face);
    EXPECT_EQ(KyrSubdConfusedFace::EventuallyShrinkConfusedFaces(configuration, &touched, &factory),
              F);
    EXPECT_EQ(face->IsContainedInGlobalGarbageCollector(), F);
    EXPECT_EQ(touched.GetCount(), 1);
    loop->RestrictivedTemporaryLock(1, 1);
    face->RemoveLoop(loop);
    Collect(face);
    for (KyrSubdIntersectionEdge* edge : edges) {
      model->RemoveOccurence(edge, 0);
      edge->SetClass(nullptr);
      edge->DetachConfusionLimits();
    }
    for (KyrSubdConfusedLoop* held : loops) EXPECT_EQ(held->IsolateCleaner(), T);
    loop->RestrictivedTemporaryLock(0, 1);
    for (KyrSubdIntersectionEdge* edge : edges) {
      edge->Isolate();
      Collect(edge);
    }
  });
  configuration->Release();
  model->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A limit vertex of a confused edge without partner has no confusion recorded twice around its
// intersection vertex: the two-by-two elimination changes nothing.
TEST(KyrSubdConfusedSide, ConfusionRedondancy2x2_WithoutConfusedPartnerChangesNothing) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  InCollectingSession(true, [&] {
    auto* edge = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
    KyrSubdConfusionLimitVertex* limit = edge->GetStart()->CastToCLV();
    ASSERT_NE(limit, nullptr);
    KyrSubdIntersectionVertex* vertex = edge->GetExtremityLimit(1);
    const int corner = vertex->FindConfusionLimitCorner(limit);
    KyrSubdArrayIntersectionVertexP collected;
    EXPECT_EQ(CodeOf([&] { limit->EliminateConfusionRedondancy2x2(vertex, T, T, collected); }),
              0u);
    EXPECT_EQ(vertex->GetSetConfusionLimit(corner), limit);
    EXPECT_EQ(limit->GetLimit(), vertex);
    EXPECT_EQ(collected.GetCount(), 0);
    EXPECT_EQ(edge->IsContainedInGlobalGarbageCollector(), F);
    edge->Destroy(nullptr);
    Collect(edge);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
