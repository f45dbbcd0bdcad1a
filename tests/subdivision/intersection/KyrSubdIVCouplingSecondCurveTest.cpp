// The coupling edge built on one edge with a second curve: the inter-linked intersection edge
// made on that curve in the sense it has in the computed edge curve, lying in the receiving
// occurrence; and the refusals of a second curve outside the computed edge curve or without a
// receiving occurrence.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdIVCouplingSecondCurveTest : public ::testing::Test,
                                         public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    // Each coupling edge made (found through the confusion it lies on) goes with its inter-linked
    // edge, before the edge and the vertices go.
    while (edge_->GetIsoDimContentsCount() > 0) {
      KyrSubdOccurence* content = edge_->GetIsoDimContents()->Data()[0];
      KyrSubdEdge* confused = content->CastToEdge();
      KyrSubdEdge* lying = confused ? confused->GetConfusedEdge() : nullptr;
      KyrSubdIntersectionEdge* coupling = lying ? lying->CastToIntersectionEdge() : nullptr;
      if (coupling) {
        coupling->UnlinkConfusedEdge();
        if (KyrSubdIntersectionEdge* linked = coupling->GetInter()) {
          coupling->SetInter(nullptr);
          linked->SetInter(nullptr);
          if (KyrSubdOccurence* holder = linked->GetContainer())
            holder->UnlinkLowerDimContent(linked, 0);
          Drop(linked);
        }
        Drop(coupling);
      }
      if (confused && confused->GetClass()) confused->GetClass()->RemoveOccurence(confused, 0);
      edge_->UnlinkIsoDimContent(content, 0);
      if (confused) confused->IsolateAndDelete();
    }
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An edge made by the coupling leaves its model edge, its end vertices leave their model
  // vertices and the intersection vertices bound to them, and it is deleted.
  static void Drop(KyrSubdIntersectionEdge* edge) {
    if (KyrVqCell* model = edge->GetClass()) model->RemoveOccurence(edge, 0);
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      if (!end) continue;
      if (KyrSubdIntersectionVertex* bound = end->GetTwinData() ? end->GetTwinInter() : nullptr)
        bound->UnlinkBoundingVertex(end);
      if (KyrVqVertex* model = end->GetVqVertex()) model->RemoveOccurence(end, 0);
    }
    edge->IsolateAndDelete();
  }
};

}  // namespace

// The second curve runs along the computed edge curve (sense 1) or against it (-1): the
// inter-linked edge runs from the first end to the second or back, and the model vertices of
// the ends take its ends accordingly; it is a coupling merged curve of sign 5, positions 4 and
// redressed state 1, with twin data at both ends, in the receiving face. No wire/wire join is
// made on the way.
TEST_F(KyrSubdIVCouplingSecondCurveTest, InterLinkedEdgeFollowsTheSecondCurvesSense) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    bool against;
  };
  for (const Row& row : {Row{"along", false}, Row{"against", true}}) {
    SCOPED_TRACE(row.name);
    KyrPLine* second = row.against
                           ? factory_.CreatePLine(plane_, KyrSurParam(10, 0), KyrSurParam(0, 0))
                           : factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(10, 0));
    // The ends' points lie on the fixture's edge curve, which takes the second curve too.
    KyrEdgeCurve* computed = curve_;
    ASSERT_TRUE(computed->AddCurve(second, row.against ? KyrMapX(-1, 1) : KyrMapX()));
    ASSERT_EQ(computed->GetOrientation(second), row.against ? -1 : 1);
    KyrSubdIntersectionVertex* b = Linked(0.6);
    KyrSubdIntersectionVertex* a = Linked(0.3);
    for (KyrSubdIntersectionVertex* v : {a, b})
      v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrPointOnEdgeCurve* pA = Point(0.3);
    KyrPointOnEdgeCurve* pB = Point(0.6);
    auto* receiving = new KyrSubdFace();
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    record.SetFirstGeometry(pA);
    record.SetSecondGeometry(pB);
    record.SetComputedEdgeCurve(computed);
    record.SetAuxiliaryCurve(second);
    record.SetReceivingOccurrence(receiving);
    const int before = edge_->GetIsoDimContentsCount();
    KyrSubdIntersectionEdge* coupling = nullptr;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = brep.Body();
      coupling = KyrSubdIntersectionVertex::BuildCouplingEdge(a, b, &record, edge_, nullptr, 1);
      parameters->_ContainerBody = nullptr;
    });
    ASSERT_NE(coupling, nullptr);
    EXPECT_EQ(edge_->GetIsoDimContentsCount(), before + 1) << "the coupling's confusion only";
    EXPECT_EQ(coupling->GetProjectionSources(), nullptr);
    KyrSubdIntersectionEdge* linked = coupling->GetInter();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetInter(), coupling);
    EXPECT_EQ(linked->RetrieveCurve(), second);
    EXPECT_EQ(linked->GetIntersectionSign(), 5);
    EXPECT_EQ(linked->GetTopoStatus(), 1);
    EXPECT_EQ(linked->GetBeforVsBefor(), 4);
    EXPECT_EQ(linked->GetAfterVsAfter(), 4);
    EXPECT_EQ(linked->GetIsCouplingMergedCrv(), KyrSubdBooleanTrue);
    ASSERT_EQ(receiving->GetLowerDimContentsCount(), 1);
    EXPECT_EQ(receiving->GetLowerDimContents()->Data()[0], linked);
    KyrSubdBoundingVertex* first = row.against ? linked->GetEnd() : linked->GetStart();
    KyrSubdBoundingVertex* last = row.against ? linked->GetStart() : linked->GetEnd();
    EXPECT_EQ(first->GetPOEC(), pA) << "the first point at the first end's side";
    EXPECT_EQ(last->GetPOEC(), pB);
    EXPECT_EQ(first->GetVqVertex(), a->GetVqVertex());
    EXPECT_EQ(last->GetVqVertex(), b->GetVqVertex());
    EXPECT_NE(linked->GetStart()->GetTwinData(), nullptr);
    EXPECT_NE(linked->GetEnd()->GetTwinData(), nullptr);
    Release(record);
    // The record does not own its receiving occurrence: it goes here, without its content.
    receiving->UnlinkLowerDimContent(linked, 0);
    KyrSubdOccurence* occurrence = receiving;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  edge_->SetClass(nullptr);
}

// A second curve that the computed edge curve does not hold, or one without an occurrence to
// receive its edge, is refused.
TEST_F(KyrSubdIVCouplingSecondCurveTest, SecondCurveOutsideTheEdgeCurveOrWithoutReceiver) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrPLine* elsewhere = factory_.CreatePLine(plane_, KyrSurParam(0, 1), KyrSurParam(10, 1));
  struct Row {
    const char* name;
    bool inEdgeCurve;
    bool receiver;
  };
  for (const Row& row : {Row{"outside the edge curve", false, true}, Row{"no receiver", true, false}}) {
    SCOPED_TRACE(row.name);
    KyrEdgeCurve* computed = curve_;
    KyrPLine* second = row.inEdgeCurve
                           ? factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(10, 0))
                           : elsewhere;
    if (row.inEdgeCurve) {
      ASSERT_TRUE(computed->AddCurve(second, KyrMapX()));
    }
    KyrSubdIntersectionVertex* b = Linked(0.6);
    KyrSubdIntersectionVertex* a = Linked(0.3);
    for (KyrSubdIntersectionVertex* v : {a, b})
      v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    record.SetFirstGeometry(Point(0.3));
    record.SetSecondGeometry(Point(0.6));
    record.SetComputedEdgeCurve(computed);
    record.SetAuxiliaryCurve(second);
    KyrSubdFace* receiving = row.receiver ? new KyrSubdFace() : nullptr;
    if (receiving) record.SetReceivingOccurrence(receiving);
    unsigned code = 0;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = brep.Body();
      code = SubdCodeOf(
          [&] { KyrSubdIntersectionVertex::BuildCouplingEdge(a, b, &record, edge_, nullptr, 1); });
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, kAbort);
    Release(record);
    // The record does not own its receiving occurrence: it goes here.
    KyrSubdOccurence* occurrence = receiving;
    if (occurrence) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  edge_->SetClass(nullptr);
}
