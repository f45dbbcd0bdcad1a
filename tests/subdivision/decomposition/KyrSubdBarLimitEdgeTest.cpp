// Bars over confusion limit edges: the two limits that stand for a cutting of a confused face
// are laid as the two cutting bars of the face's graph (the second backward, the first
// forward). A limit edge has no class of its own; its bars are recorded on its limit's model
// edge, each reads its own edge's orientation, and their ends are the connectors' vertices.

#include <gtest/gtest.h>

#include "../core/KyrSubdTestOccurrence.h"
#include "../faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBar.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kNoModelEdge = 0x2000a;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdBarLimitEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(square);
    face_ = new KyrSubdConfusedFace(plane_);
    partner_ = new KyrSubdConfusedFace(plane_);
    partner_->SetOriVsClass(F);
    face_->SetConfusedFace(partner_);
    partner_->SetConfusedFace(face_);
  }
  void TearDown() override {
    face_->SetConfusedFace(nullptr);
    partner_->SetConfusedFace(nullptr);
    for (KyrSubdOccurence* collected : {static_cast<KyrSubdOccurence*>(face_),
                                        static_cast<KyrSubdOccurence*>(partner_)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    SetFactory(nullptr);
  }

  // A cutting of the confused face from (0.2, 0.5) to (0.8, 0.5) on a model edge of its own,
  // with its p-line on the plane and the given orientation against the model edge.
  KyrSubdIntersectionEdge* Cutting(KyrSubdBoolean orientation) {
    const KyrMathPoint from(0.2, 0.5, 0), to(0.8, 0.5, 0);
    model_ = brep_.Edge(from, to);
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model_);
    KyrPLine* pline = factory_.CreatePLine(plane_, KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
    model_->GetCurve()->AddCurve(pline);
    edge->SetSupportCurve(pline);
    edge->SetOriVsClass(orientation);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }

  static void Collect(KyrSubdIntersectionEdge* cutting) {
    cutting->Isolate();
    KyrSubdOccurence* collected = cutting;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrSubdConfusedFace* face_ = nullptr;
  KyrSubdConfusedFace* partner_ = nullptr;
  KyrVqEdge* model_ = nullptr;
};

// Whatever the cutting's orientation against its model edge and the face's against its
// partner, bar A on the second limit (-1) runs from the end vertex to the start vertex and bar
// B on the first (+1) from the start to the end; the model edge of the cutting holds the record,
// the opposite reads it reversed, and removing the bars clears it.
TEST_F(KyrSubdBarLimitEdgeTest, CuttingBars_OverTheTwoLimits_RunBetweenTheirConnectors) {
  struct Row {
    KyrSubdBoolean cutting;
    KyrSubdBoolean face;
  };
  for (const Row& row : {Row{T, T}, Row{T, F}, Row{F, T}, Row{F, F}}) {
    SCOPED_TRACE(::testing::Message() << "cutting " << row.cutting << " face " << row.face);
    face_->SetOriVsClass(row.face);
    KyrSubdIntersectionEdge* cutting = Cutting(row.cutting);
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    KyrSubdConnector startConnector;
    KyrSubdConnector endConnector;
    start->LinkGraphObject(&startConnector, 0);
    end->LinkGraphObject(&endConnector, 0);
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    KyrSubdBar a;
    KyrSubdBar b;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      face_->CreateTwinEdges(cutting, first, second);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      a.SetEdge(second, -1);
      b.SetEdge(first, 1);
      a.SetConnector(&endConnector);
      a._EndConnector = &startConnector;
      b.SetConnector(&startConnector);
      b._EndConnector = &endConnector;
      b.LinkOpposite(&a);

      EXPECT_EQ(model_->GetGraphObject(), &b);
      EXPECT_EQ(a.GetEdgeOrientation(second), -1);
      EXPECT_EQ(b.GetEdgeOrientation(first), 1);
      KyrVqCell* startCell = start;
      KyrVqCell* endCell = end;
      EXPECT_EQ(a.GetExtremityVertex(T)->GetClass(), endCell);
      EXPECT_EQ(a.GetExtremityVertex(F)->GetClass(), startCell);
      EXPECT_EQ(b.GetExtremityVertex(T)->GetClass(), startCell);
      EXPECT_EQ(b.GetExtremityVertex(F)->GetClass(), endCell);
      EXPECT_EQ(a.IsEndVertex(start), T);
      EXPECT_EQ(b.IsEndVertex(end), T);

      b.Remove(1);
      EXPECT_EQ(model_->GetGraphObject(), nullptr);
      a.Remove(1);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    start->UnlinkGraphObject(&startConnector);
    end->UnlinkGraphObject(&endConnector);
    Collect(cutting);
  }
}

// A limit edge that follows no limit has no model edge: a bar refuses it as it refuses any
// edge without one.
TEST_F(KyrSubdBarLimitEdgeTest, LimitEdgeWithoutLimit_IsRefused) {
  auto* limit = new KyrSubdConfusionLimitEdge();
  KyrSubdBar bar;
  EXPECT_EQ(CodeOf([&] { bar.SetEdge(limit, 1); }), kNoModelEdge);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrSubdOccurence* collected = limit;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

}  // namespace
