// The two sides of a cutting edge of a confused face: two new confusion limit edges on the
// cutting's curve, one on each side of it, the cutting leaving the confused face.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSubdConfusedSquareFixture.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceDisconnectConfusedTest : public KyrSubdConfusedSquareFixture {
 protected:
  void SetUp() override {
    KyrSubdConfusedSquareFixture::SetUp();
    face_->SetOriVsClass(KyrSubdBooleanTrue);
  }
  void TearDown() override {
    if (partnerEdge_) {
      KyrSubdOccurence* collected = partnerEdge_;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    KyrSubdConfusedSquareFixture::TearDown();
  }

  // The cutting with orientation 1 and a partner intersection edge.
  KyrSubdIntersectionEdge* Cutting() {
    KyrSubdIntersectionEdge* edge = KyrSubdConfusedSquareFixture::Cutting(KyrSubdBooleanTrue);
    partnerEdge_ = new KyrSubdIntersectionEdge();
    edge->SetInter(partnerEdge_);
    partnerEdge_->SetInter(edge);
    return edge;
  }

  KyrSubdIntersectionEdge* partnerEdge_ = nullptr;
};

// Both limits lie on the cutting's curve between occurrences of its model vertices and run
// like the cutting against its class (the graph's two cutting bars read them so); the face's
// orientation against its partner picks the partner's side: the first on the cutting's left
// (LL with 1, LR with -1), the second on its right with the opposite (RR with 1, RL with -1).
// The cutting leaves the face (which has no container) and its partner.
TEST_F(KyrSubdFaceDisconnectConfusedTest, Cutting_BecomesALimitOnEachSide) {
  struct Row {
    KyrSubdBoolean faceOrientation;  // the partner runs against the class
    int firstCorner;
    int secondCorner;
  };
  for (const Row& row : {Row{KyrSubdBooleanTrue, 1, 2}, Row{KyrSubdBooleanFalse, 0, 3}}) {
    SCOPED_TRACE(::testing::Message() << "face orientation " << row.faceOrientation);
    face_->SetOriVsClass(row.faceOrientation);
    KyrSubdIntersectionEdge* cutting = Cutting();
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      face_->CreateTwinEdges(cutting, first, second);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->IsCLE(), KyrSubdBooleanTrue);
    EXPECT_EQ(second->IsCLE(), KyrSubdBooleanTrue);
    for (int corner = 0; corner < 4; ++corner) {
      KyrSubdEdge* expected = corner == row.firstCorner    ? first
                              : corner == row.secondCorner ? second
                                                           : nullptr;
      EXPECT_EQ(cutting->GetConfusionLimit(corner), expected) << "corner " << corner;
    }
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    for (KyrSubdEdge* limit : {first, second}) {
      EXPECT_EQ(limit->GetOriVsClass(), cutting->GetOriVsClass());
      EXPECT_EQ(limit->CastToCLE()->RetrieveOriVsLimit(), KyrSubdBooleanTrue);
      EXPECT_EQ(limit->RetrieveClass(), model_);
      EXPECT_EQ(limit->GetSupportCurve(), cutting->GetSupportCurve());
      EXPECT_EQ(limit->GetStart()->GetVqVertex(), start);
      EXPECT_EQ(limit->GetEnd()->GetVqVertex(), end);
    }
    EXPECT_EQ(cutting->GetInter(), nullptr);
    EXPECT_EQ(partnerEdge_->GetInter(), nullptr);
    EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(cutting->GetContainer(), nullptr);
    Collect(cutting);
    KyrSubdOccurence* collected = partnerEdge_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    partnerEdge_ = nullptr;
  }
}

// A cutting that a confused edge stands for (an edge of the other operand lying in the face)
// leaves the face, which has no container, held by its confused edge again: container
// dimension 0, answered through the confused edge, as the loop duplication makes such edges.
TEST_F(KyrSubdFaceDisconnectConfusedTest, CuttingOfAConfusedEdge_IsHeldByItAgain) {
  KyrSubdIntersectionEdge* cutting = Cutting();
  auto* confused = new KyrSubdConfusedEdge();
  cutting->SetConfusedEdge(confused);
  confused->SetConfusedEdge(cutting);
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    face_->CreateTwinEdges(cutting, first, second);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(cutting->GetContainer(), nullptr);
  EXPECT_EQ(cutting->GetContainerDimension(), 0);
  EXPECT_EQ(cutting->GetIsoDimContainer(), KyrSubdBooleanTrue);
  cutting->SetConfusedEdge(nullptr);
  confused->SetConfusedEdge(nullptr);
  KyrSubdOccurence* collected = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  Collect(cutting);
  collected = partnerEdge_;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  partnerEdge_ = nullptr;
}

// Only an intersection edge of this face can be replaced, and only with a set orientation.
TEST_F(KyrSubdFaceDisconnectConfusedTest, CreateTwinEdges_RefusesWhatItCannotReplace) {
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  KyrSubdIntersectionEdge* cutting = Cutting();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { face_->CreateTwinEdges(nullptr, first, second); }), kAbort);
    EXPECT_EQ(CodeOf([&] { partner_->CreateTwinEdges(cutting, first, second); }), kAbort)
        << "an edge of another face";
    face_->SetOriVsClass(KyrSubdBooleanUnset);
    EXPECT_EQ(CodeOf([&] { face_->CreateTwinEdges(cutting, first, second); }), kAbort)
        << "no side on the partner";
    face_->SetOriVsClass(KyrSubdBooleanTrue);
    cutting->SetOriVsClass(KyrSubdBooleanUnset);
    EXPECT_EQ(CodeOf([&] { face_->CreateTwinEdges(cutting, first, second); }), kAbort);
  });
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(cutting->GetInter(), partnerEdge_) << "a refusal changes nothing";
  face_->UnlinkLowerDimContent(cutting, 0);
  cutting->SetInter(nullptr);
  partnerEdge_->SetInter(nullptr);
  Collect(cutting);
}

}  // namespace

namespace {

// Limits that the cutting held in no loop go when it is replaced: only the two new limits are
// left alive, at their corners.
TEST_F(KyrSubdFaceDisconnectConfusedTest, CreateTwinEdges_LimitsInNoLoopGo) {
  const long before = KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge");
  KyrSubdIntersectionEdge* cutting = Cutting();
  for (int corner : {0, 3}) cutting->LinkConfusionLimit(corner, new KyrSubdConfusionLimitEdge);
  ASSERT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge"), before + 2);
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    face_->CreateTwinEdges(cutting, first, second);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge"), before + 2);
  int held = 0;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdEdge* limit = cutting->GetConfusionLimit(corner);
    if (!limit) continue;
    ++held;
    EXPECT_TRUE(limit == first || limit == second) << "corner " << corner;
  }
  EXPECT_EQ(held, 2);
  Collect(cutting);
  KyrSubdOccurence* collected = partnerEdge_;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  partnerEdge_ = nullptr;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge"), before);
}

}  // namespace

namespace {

// A confused face identical to its twin stays whole whatever separates it: the status 1 and the
// face itself the one piece, through either separator's question.
TEST_F(KyrSubdFaceDisconnectConfusedTest, IdenticalFace_StaysWholeWhateverSeparatesIt) {
  face_->SetIdentical(KyrSubdBooleanTrue);
  KyrSubdFaceSurface surface;
  for (int by = 0; by < 2; ++by) {
    SCOPED_TRACE(by == 0 ? "a face surface" : "a confused face");
    KyrSubdArrayOccurenceP pieces(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      status = by == 0 ? face_->IsSeparatedByFaceSurface(&surface, pieces)
                       : face_->IsSeparatedByConfusedFace(partner_, pieces);
    });
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces[0], face_);
    EXPECT_EQ(face_->GetIdentical(), KyrSubdBooleanTrue);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  face_->SetIdentical(KyrSubdBooleanFalse);
}

}  // namespace

namespace {

// A limit with no vertex inside stays as it is: it is its own one piece and answers 1; its one
// piece being its limit's own model edge, the journal receives nothing. Held by no loop it is
// refused.
TEST_F(KyrSubdFaceDisconnectConfusedTest, LimitWithoutVertexInside_IsItsOwnPieceUnjournalled) {
  for (bool inLoop : {true, false}) {
    SCOPED_TRACE(inLoop ? "in a loop" : "in no loop");
    KyrSubdIntersectionEdge* cutting = Cutting();
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    KyrSubdConfusedLoop* loop = nullptr;
    KyrOrxJournalList journal;
    KyrSubdArrayOccurenceP pieces(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      face_->CreateTwinEdges(cutting, first, second);
      ASSERT_NE(first, nullptr);
      if (inLoop) {
        loop = dynamic_cast<KyrSubdConfusedLoop*>(face_->CreateLoop());
        ASSERT_NE(loop, nullptr);
        face_->AddExternalLoop(loop, 1);
        loop->LinkBoundary(first->CastToBoundingEdge(), KyrSubdBooleanTrue);
      }
      parameters->_Journal = &journal;
      parameters->_JournalMode = 1;
      code = CodeOf([&] { status = first->CastToCLE()->DisconnectInterior(pieces); });
      parameters->_Journal = nullptr;
    });
    if (inLoop) {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(status, KyrSubdStatusKept);
      ASSERT_EQ(pieces.GetCount(), 1);
      EXPECT_EQ(pieces[0], first);
    } else {
      EXPECT_EQ(code, kAbort);
    }
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_EQ(items.size(), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    // The loop takes its limit with it; the limits left outside go with the cutting.
    if (loop) {
      cutting->DetachConfusionLimits();
      loop->IsolateCleaner();
      KyrSubdOccurence* collected = second;
      collected->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    Collect(cutting);
    KyrSubdOccurence* collected = partnerEdge_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    partnerEdge_ = nullptr;
  }
}

}  // namespace
