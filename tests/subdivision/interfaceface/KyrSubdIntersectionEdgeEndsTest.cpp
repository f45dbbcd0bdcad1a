// The model edge and the model vertices that linked intersection edges share at their ends,
// through the table indexed by the operator's starting points.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdIntersectionEdgeEndsTest : public KyrSubdPlanarPairTest {
 protected:
  void SetUp() override {
    KyrSubdPlanarPairTest::SetUp();
    floor_ = Floor();
    wall_ = Wall();
  }
  ~KyrSubdIntersectionEdgeEndsTest() override { driver_.reset(); }

  /// Runs `body` in the session, after the driver of the floor and the wall has found their
  /// curve.
  void InSession(const std::function<void()>& body) {
    KyrSubdPlanarPairTest::InSession([&](KyrSubdParameters*) {
      driver_ = std::make_unique<KyrSubdInterFaceFace>(&factory_, configuration_, floor_, wall_,
                                                       shell_, shell_);
      driver_->Compute();
      body();
    });
  }

  /// A new linked pair on the driver's curve, without model vertices yet.
  KyrSubdIntersectionEdge* NewPair() {
    KyrEdgeCurve* curve = driver_->GetEdgeCurves()[1];
    KyrPCurve* onFloor = nullptr;
    KyrPCurve* onWall = nullptr;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
      if (pcurve && pcurve->GetSurface() == floor_->GetSupportSurface()) onFloor = pcurve;
      if (pcurve && pcurve->GetSurface() == wall_->GetSupportSurface()) onWall = pcurve;
    }
    return KyrSubdEdge::CreateLinkedIntersectionEdges(onWall, onFloor, curve, -1, 1, 1, 1,
                                                     wall_, floor_);
  }

  static KyrVqVertex* ModelOf(KyrSubdBoundingVertex* vertex) {
    return dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  }

  KyrSubdFaceSurface* floor_ = nullptr;
  KyrSubdFaceSurface* wall_ = nullptr;
  std::unique_ptr<KyrSubdInterFaceFace> driver_;
};

// Two pairs that name one starting point share one model vertex there; indices the table never
// reached, and slots left between stored ones, read as no vertex.
TEST_F(KyrSubdIntersectionEdgeEndsTest, ShareEndVertices_OneModelVertexPerStartingPoint) {
  InSession([&] {
    KyrSubdArrayVqVertexP table;
    KyrSubdIntersectionEdge* first = NewPair();
    KyrSubdIntersectionEdge* second = NewPair();
    ASSERT_NE(first->GetClass(), nullptr);
    EXPECT_EQ(first->GetInter()->GetClass(), first->GetClass()) << "one model edge a pair";
    EXPECT_EQ(first->GetTopoStatus(), -1);
    EXPECT_EQ(first->GetIntersectionSign(), -1);
    EXPECT_EQ(first->GetInter()->GetIntersectionSign(), 1);

    first->ShareEndVertices(3, 1, &table);
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table[0], nullptr);
    EXPECT_EQ(table[2], nullptr);
    second->ShareEndVertices(0, 3, &table);

    KyrVqVertex* shared = ModelOf(first->GetStart());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(ModelOf(first->GetInter()->GetStart()), shared);
    EXPECT_EQ(ModelOf(second->GetEnd()), shared) << "index 3 names one model vertex";
    EXPECT_EQ(ModelOf(second->GetInter()->GetEnd()), shared);
    EXPECT_EQ(table[3], shared);
    KyrVqVertex* fresh = ModelOf(second->GetStart());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, shared);
    EXPECT_NE(fresh, ModelOf(first->GetEnd()));
    EXPECT_EQ(table[0], fresh);
    EXPECT_EQ(table[2], nullptr);
    auto* point = dynamic_cast<KyrMacroPoint*>(shared->GetGeometry());
    ASSERT_NE(point, nullptr);
    EXPECT_GT(point->Locate(first->GetStart()->GetPOEC()), 0);
    EXPECT_GT(point->Locate(second->GetEnd()->GetPOEC()), 0);

    auto* edge = dynamic_cast<KyrVqEdge*>(second->GetClass());
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    EXPECT_EQ(start, fresh);
    EXPECT_EQ(end, shared);

    // Indices beyond the table read no vertex: new model vertices, stored there.
    KyrSubdIntersectionEdge* third = NewPair();
    third->ShareEndVertices(9, 7, &table);
    EXPECT_EQ(table.GetCount(), 10);
    EXPECT_EQ(table[9], ModelOf(third->GetStart()));
    EXPECT_EQ(table[7], ModelOf(third->GetEnd()));
    EXPECT_EQ(table[8], nullptr);
    EXPECT_NE(table[9], shared);

    EXPECT_EQ(CodeOf([&] { second->ShareEndVertices(5, 6, &table); }), 0x2000du)
        << "its vertices have model vertices already";
    EXPECT_EQ(CodeOf([&] { NewPair()->ShareEndVertices(0, 1, nullptr); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { first->CreateVqEdge(driver_->GetEdgeCurves()[1], 1, nullptr,
                                               nullptr); }),
              0x2000du)
        << "a second model edge";
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdIntersectionEdgeEndsTest, CornerLimits_FreeCornersAndOrientationRules) {
  InSession([&] {
    KyrSubdIntersectionEdge* edge = NewPair();
    KyrSubdIntersectionEdge* linked = edge->GetInter();
    EXPECT_EQ(edge->CountConfusionLimits(), 0);
    EXPECT_EQ(edge->GetAnyConfusionLimit(nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(edge->RetrieveOriVsMaterial(), KyrSubdBooleanTrue) << "no limit, no confusion";
    EXPECT_EQ(edge->FindFreeCorner(1, 1), 1);
    EXPECT_EQ(CodeOf([&] { edge->FindFreeCorner(4, 1); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { edge->FindFreeCorner(0, 0); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { edge->GetConfusionLimitCorner(nullptr); }), 0x2000cu);

    // Limits placed directly at corners (their orientation against the class is 1).
    auto* a = new KyrSubdConfusionLimitEdge;
    auto* b = new KyrSubdConfusionLimitEdge;
    a->SetOriVsClass(KyrSubdBooleanTrue);
    b->SetOriVsClass(KyrSubdBooleanFalse);
    edge->LL = a;
    EXPECT_EQ(edge->FindFreeCorner(1, 1), 1) << "only LL is taken";
    edge->LR = b;
    EXPECT_EQ(edge->FindFreeCorner(1, 1), 2);
    EXPECT_EQ(edge->GetConfusionLimitCorner(b), 1);
    KyrSubdConfusionLimitEdge* any = nullptr;
    EXPECT_EQ(edge->GetAnyConfusionLimit(&any), KyrSubdBooleanTrue);
    EXPECT_EQ(any, b) << "the last present";
    EXPECT_EQ(edge->CountConfusionLimits(), 2);
    EXPECT_EQ(edge->RetrieveOriVsMaterial(), 0) << "two limits leave the side undecided";
    edge->RR = a;
    EXPECT_EQ(CodeOf([&] { edge->CountConfusionLimits(); }), 0x2000du) << "three limits";
    edge->RR = nullptr;
    edge->LR = nullptr;
    // With d = -1 a corner whose match on the linked edge holds a limit is taken.
    linked->RL = b;
    EXPECT_EQ(edge->FindFreeCorner(1, -1), 2);
    EXPECT_EQ(edge->FindFreeCorner(1, 1), 1);
    linked->RL = nullptr;

    // A flip of the edge's orientation reverses its limits; the same orientation changes
    // nothing.
    const KyrSubdBoolean own = edge->GetOriVsClass();
    edge->UpdateOriVsClass(own);
    EXPECT_EQ(a->GetOriVsClass(), KyrSubdBooleanTrue);
    edge->UpdateOriVsClass(static_cast<KyrSubdBoolean>(-own));
    EXPECT_EQ(edge->GetOriVsClass(), -own);
    EXPECT_EQ(a->GetOriVsClass(), KyrSubdBooleanFalse);
    EXPECT_EQ(CodeOf([&] { edge->UpdateOriVsClass(KyrSubdBooleanUnset); }), 0x20006u);
    edge->LL = nullptr;

    // Linking at an occupied corner: from the clean-old level on the old limit lets go of the
    // edge; below it, it still names the edge.
    edge->LinkConfusionLimit(0, a);
    EXPECT_EQ(a->GetLimit(), edge);
    edge->LinkConfusionLimit(0, b);
    EXPECT_EQ(a->GetLimit(), nullptr);
    EXPECT_EQ(b->GetLimit(), edge);
    configuration_->SetOrxLevel("Orx_Versionning_LinlCLEFromType_CleanOldCLE", 0);
    edge->LinkConfusionLimit(0, a);
    EXPECT_EQ(b->GetLimit(), edge) << "below the level the old limit keeps its container";
    EXPECT_EQ(edge->LL, a);
    EXPECT_EQ(edge->FindConfusionLimitOnFace(0, a->RetrieveFace()), a);
    KyrVqLoop* loop = reinterpret_cast<KyrVqLoop*>(1);
    edge->RetrieveLimitLoop(loop);
    EXPECT_EQ(loop, a->ReturnLoop());
    EXPECT_EQ(CodeOf([&] { edge->LinkConfusionLimit(4, a); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { edge->AttachLeftConfusionLimit(a, 0, KyrSubdBooleanTrue); }),
              0x2000du);
    edge->DetachConfusionLimits();
    EXPECT_EQ(edge->HasConfusionLimit(), KyrSubdBooleanFalse);
    EXPECT_EQ(a->GetLimit(), nullptr);
    KyrSubdEdgeSetContainer(b, nullptr);
    KyrSubdOccurence* dead[2] = {a, b};
    for (KyrSubdOccurence* limit : dead) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(limit);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}


TEST_F(KyrSubdIntersectionEdgeEndsTest, Containment_FaceOrientationAndCleaningReferences) {
  InSession([&] {
    KyrSubdIntersectionEdge* edge = NewPair();
    KyrSubdIntersectionEdge* linked = edge->GetInter();
    EXPECT_EQ(CodeOf([&] { edge->RetrieveContainerFace(nullptr); }), 0x2000du)
        << "neither container nor confused edge";
    edge->SetContainerAndDimension(wall_, 1);
    linked->SetContainerAndDimension(floor_, 1);
    EXPECT_EQ(edge->RetrieveContainerFace(nullptr), wall_);
    EXPECT_EQ(edge->RetrieveInterContainerFace(), floor_);
    EXPECT_EQ(edge->GetOrientationVsInter(), 1);
    EXPECT_EQ(edge->_IsMultiConfusedReference(), KyrSubdBooleanTrue) << "the partner is held";
    edge->ResetContainer();
    linked->ResetContainer();

    KyrSubdArrayVqVertexP table;
    edge->ShareEndVertices(0, 1, &table);
    KyrListPtrKyrVqCell edges, vertices;
    edge->StartCleaning(edges, vertices);
    edge->StartCleaning(edges, vertices);
    linked->StartCleaning(edges, vertices);
    EXPECT_EQ(edges.Size(), 1) << "one model edge for the pair";
    EXPECT_EQ(vertices.Size(), 2);
    for (KyrListPtrKyrVqCell* list : {&edges, &vertices})
      for (int i = 1; i <= list->Size(); ++i) (*list)[i]->Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}


TEST_F(KyrSubdIntersectionEdgeEndsTest, AdequatEdgeAndCloneSelf) {
  InSession([&] {
    KyrSubdIntersectionEdge* edge = NewPair();
    KyrSubdArrayVqVertexP table;
    EXPECT_EQ(CodeOf([&] { edge->ComputeAdequatEdge(); }), 0x2000du) << "no model vertices";
    edge->ShareEndVertices(0, 1, &table);
    EXPECT_EQ(edge->ComputeAdequatEdge(), edge->GetClass());
    EXPECT_EQ(edge->GetInter()->ComputeAdequatEdge(), edge->GetClass());

    // A frozen model edge is replaced: the frozen one is marked reported and no scar, and a new
    // edge on its curve absorbs it, the intersection edges that move with it answering their
    // lying-on state.
    auto* frozen = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    ASSERT_NE(frozen, nullptr);
    frozen->SetIsScar(1);
    frozen->SetStateBits(KyrOrxObject::kFrozen1);
    EXPECT_EQ(KyrSubdTest::NotYetBuiltMember([&] { edge->ComputeAdequatEdge(); }), "");
    ForgetOwedMembersMet();
    EXPECT_EQ(frozen->GetIsScar(), -1);
    EXPECT_EQ(frozen->GetReportDone(), -1);
    frozen->ClearStateBits(KyrOrxObject::kFrozen1);

    // A clone inside a face that homogenises marks the face.
    edge->SetContainerAndDimension(wall_, 1);
    edge->SetHomogenize(KyrSubdBooleanTrue);
    edge->SetSidePositions(0, 1, 2, 3);
    auto* clone = static_cast<KyrSubdIntersectionEdge*>(edge->CloneSelf());
    EXPECT_EQ(clone->GetSupportCurve(), edge->GetSupportCurve());
    EXPECT_EQ(clone->GetOriVsClass(), edge->GetOriVsClass());
    EXPECT_EQ(clone->GetAfterVsAfter(), 3);
    EXPECT_EQ(clone->GetTopoStatus(), -1);
    EXPECT_EQ(clone->GetContainer(), wall_);
    EXPECT_EQ(wall_->GetHomogenize(), KyrSubdBooleanTrue);
    clone->RemoveFromContainerContents();
    edge->ResetContainer();
    KyrSubdOccurence* dead = clone;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The two edges of a new pair: each the other's linked edge, both not yet redressed, between the
// same two points of the edge curve, on the one model edge made for the first.
TEST_F(KyrSubdIntersectionEdgeEndsTest, NewPair_TwoLinkedEdgesBetweenTheSamePoints) {
  InSession([&] {
    KyrSubdIntersectionEdge* first = NewPair();
    KyrSubdIntersectionEdge* second = first->GetInter();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInter(), first);
    EXPECT_EQ(first->GetTopoStatus(), -1);
    EXPECT_EQ(second->GetTopoStatus(), -1);
    ASSERT_NE(first->GetStart()->RetrievePOEC(), nullptr);
    EXPECT_EQ(first->GetStart()->RetrievePOEC(), second->GetStart()->RetrievePOEC());
    EXPECT_EQ(first->GetEnd()->RetrievePOEC(), second->GetEnd()->RetrievePOEC());
    EXPECT_NE(first->GetStart()->RetrievePOEC(), first->GetEnd()->RetrievePOEC());
    EXPECT_EQ(dynamic_cast<KyrVqEdge*>(second->GetClass()), first->GetVqEdge());
  });
}

}  // namespace
