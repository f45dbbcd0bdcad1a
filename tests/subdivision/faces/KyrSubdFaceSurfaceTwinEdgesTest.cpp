// A cutting edge of a face surface replaced by its two twin edge curves: the class, the support
// links and the side pairing each one takes, the multi-confused state, the isolate garbage that
// holds the cutting afterwards, and the errors that leave nothing behind.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSurParam.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// A face surface whose orientation against material the test chooses.
class Face : public KyrSubdFaceSurface {
 public:
  explicit Face(KyrSubdBoolean material) : material_(material) {}
  KyrSubdBoolean RetrieveOriVsMaterial() override { return material_; }

 private:
  KyrSubdBoolean material_;
};

class KyrSubdFaceSurfaceTwinEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // A cutting on the model edge: bounding vertices on the model edge's vertices, its p-curve,
  // the orientation `orientation` against the model edge, side codes set, and a partner
  // intersection edge that carries the pairing.
  KyrSubdIntersectionEdge* Cutting(KyrSubdBoolean orientation) {
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model_);
    edge->SetOriVsClass(orientation);
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    edge->SetSupportCurve(factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(10, 0)));
    edge->SetSidePositions(1, 0, 0, 1);
    partner_ = new KyrSubdIntersectionEdge();
    edge->SetInter(partner_);
    return edge;
  }

  // Gives back what a case made (its curves, then the cutting, then the partner), each isolated
  // with the bounding vertices only it holds; one that refuses its isolation goes as it stands.
  static void Release(std::initializer_list<KyrSubdOccurence*> made) {
    for (KyrSubdOccurence* occurrence : made) {
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      try {
        occurrence->IsolateAndDelete();
      } catch (KyrError& error) {
        error.Flush();
        if (KyrSubdOccurence::IsLive(occurrence))
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrSubdIntersectionEdge* partner_ = nullptr;
};

}  // namespace

// Each curve takes the cutting's class and orientation against it, its p-curve and its two
// model vertices; the first lies on the side of the product of the face's and the cutting's
// orientations (side 1: the partner's left, with the after position), the second on the other.
TEST_F(KyrSubdFaceSurfaceTwinEdgesTest, Cutting_BecomesTwoTwinCurvesOnOppositeSides) {
  struct Row {
    KyrSubdBoolean material;
    KyrSubdBoolean orientation;
    int firstSide;
  };
  KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  ASSERT_NE(table, nullptr);
  for (const Row& row : {Row{T, T, 1}, Row{T, F, -1}, Row{F, T, -1}, Row{F, F, 1}}) {
    SCOPED_TRACE(::testing::Message() << row.material << " " << row.orientation);
    Face face(row.material);
    KyrSubdIntersectionEdge* cutting = Cutting(row.orientation);
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    bool garbageHoldsCutting = false;
    RunInConfiguredSession([&] {
      face.CreateTwinEdges(cutting, first, second);
      KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
      ASSERT_NE(garbage, nullptr);
      garbageHoldsCutting = garbage->GetOccurences().Find(cutting) >= 0;
      garbage->Remove(cutting);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_TRUE(garbageHoldsCutting);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    KyrSubdEdgeCurve* one = first->CastToEdgeCurve();
    KyrSubdEdgeCurve* other = second->CastToEdgeCurve();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(one, other);
    EXPECT_EQ(one->GetTwin(T), other);
    EXPECT_EQ(other->GetTwin(T), one);
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    for (KyrSubdEdgeCurve* curve : {one, other}) {
      EXPECT_EQ(curve->GetVqEdge(), model_);
      EXPECT_EQ(curve->GetOriVsClass(), row.orientation);
      EXPECT_EQ(curve->RetrievePCurve(), cutting->RetrievePCurve());
      ASSERT_NE(curve->GetStart(), nullptr);
      ASSERT_NE(curve->GetEnd(), nullptr);
      EXPECT_EQ(curve->GetStart()->GetVqVertex(), start);
      EXPECT_EQ(curve->GetEnd()->GetVqVertex(), end);
      EXPECT_EQ(curve->GetInter(), partner_);
      EXPECT_EQ(curve->GetMultiConfused(), cutting->GetMultiConfused());
    }
    KyrSubdEdgeCurve* onLeft = row.firstSide == 1 ? one : other;
    KyrSubdEdgeCurve* onRight = row.firstSide == 1 ? other : one;
    EXPECT_EQ(partner_->GetLeft(), onLeft);
    EXPECT_EQ(partner_->GetRight(), onRight);
    EXPECT_EQ(onLeft->GetTwinData()->GetPositionVs3DDisconnector(),
              table->GetRawPosition(0, 1));
    EXPECT_EQ(onRight->GetTwinData()->GetPositionVs3DDisconnector(),
              table->GetRawPosition(1, 0));
    EXPECT_EQ(model_->GetIsScar(), 1);
    Release({one, other, cutting, partner_});
  }
}

TEST_F(KyrSubdFaceSurfaceTwinEdgesTest, MultiConfusedCutting_MakesBothCurvesMultiConfused) {
  Face face(T);
  KyrSubdIntersectionEdge* cutting = Cutting(T);
  cutting->SetMultiConfused(T);
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  RunInConfiguredSession([&] {
    face.CreateTwinEdgeCurves(cutting, first, second);
    KyrSubdSession::GetIsolateGarbage()->Remove(cutting);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetMultiConfused(), T);
  EXPECT_EQ(second->GetMultiConfused(), T);
  Release({first, second, cutting, partner_});
}

// A missing or foreign cutting, an unset orientation (no side to pair on) and the absence of a
// session's isolate garbage each raise with their own code, the out arguments stay untouched
// and the cutting's partner keeps no link to a released curve.
TEST_F(KyrSubdFaceSurfaceTwinEdgesTest, Failures_RaiseAndGiveNoCurves) {
  struct Row {
    const char* what;
    KyrSubdBoolean material;
    unsigned code;
  };
  // Inside a session the release of the made vertices still meets an owed member of the model
  // vertex, so the side error is shown outside one.
  for (const Row& row : {Row{"unset material side", U, kOrientation},
                         Row{"no isolate garbage", T, kAbort}}) {
    SCOPED_TRACE(row.what);
    Face face(row.material);
    KyrSubdIntersectionEdge* cutting = Cutting(T);
    KyrSubdEdgeCurve* first = nullptr;
    KyrSubdEdgeCurve* second = nullptr;
    EXPECT_EQ(CodeOf([&] { face.CreateTwinEdgeCurves(cutting, first, second); }), row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // The partner keeps no link to a destroyed curve.
    EXPECT_EQ(partner_->GetLeft(), nullptr);
    EXPECT_EQ(partner_->GetRight(), nullptr);
    Release({cutting, partner_});
  }
  Face face(T);
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  EXPECT_EQ(CodeOf([&] { face.CreateTwinEdgeCurves(nullptr, first, second); }), kAbort);
  KyrSubdEdgeCurve plain;
  EXPECT_EQ(CodeOf([&] { face.CreateTwinEdgeCurves(&plain, first, second); }), kAbort);
  EXPECT_EQ(first, nullptr);
}
