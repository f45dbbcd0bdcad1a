// A frozen model edge that its uncut edge curve keeps whole is replaced, inside the cut session,
// by a modifiable copy that takes over its occurrences, curve, vertices and states.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdFrozenEdgeCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* model_ = nullptr;
};

}  // namespace

// The uncut edge curve of a frozen edge: its class becomes a new model edge of the result body
// on the same curve and between the same vertices, that holds every occurrence and the report
// and scar states; the frozen edge keeps no occurrence, its states are -1 and it is untouched.
TEST_F(KyrSubdFrozenEdgeCopyTest, UncutEdgeCurveOfAFrozenEdge_MovesToAModifiableCopy) {
  const int count = model_->GetSubdEdgesCount();
  ASSERT_GT(count, 0);
  KyrSubdEdgeCurve* curve = model_->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  KyrVqVertex *start = nullptr, *end = nullptr;
  model_->GetVerticesImpl(&start, &end);
  short orientation = 0;
  KyrEdgeCurve* geometry = model_->GetCurve(&orientation);
  model_->SetReportDone(1);
  model_->SetIsScar(0);
  model_->SetTouched(true);
  model_->SetStateBits(KyrOrxObject::kFrozen1);
  model_->GetInterface()->AddRef();  // looked at after the copy took its place
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    curve->DuplicateClassIfNecessary();
  });
  ASSERT_TRUE(NoOwedMemberMet());
  auto* copy = curve->GetVqEdge();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, model_);
  EXPECT_FALSE(copy->IsFrozen());
  EXPECT_EQ(copy->GetSubdEdgesCount(), count);
  EXPECT_EQ(model_->GetSubdEdgesCount(), 0);
  short copyOrientation = 0;
  EXPECT_EQ(copy->GetCurve(&copyOrientation), geometry);
  EXPECT_EQ(copyOrientation, orientation);
  KyrVqVertex *copyStart = nullptr, *copyEnd = nullptr;
  copy->GetVerticesImpl(&copyStart, &copyEnd);
  EXPECT_EQ(copyStart, start);
  EXPECT_EQ(copyEnd, end);
  EXPECT_EQ(copy->GetReportDone(), 1);
  EXPECT_EQ(copy->GetIsScar(), 0);
  EXPECT_EQ(model_->GetReportDone(), -1);
  EXPECT_EQ(model_->GetIsScar(), -1);
  EXPECT_FALSE(model_->IsTouched());
  model_->GetInterface()->Release();
}

// An edge that is not frozen keeps its class; outside a session the copy is a null report and
// changes nothing.
TEST_F(KyrSubdFrozenEdgeCopyTest, ModifiableEdgeKeepsItsClass_NoSessionMakesNoCopy) {
  KyrSubdEdgeCurve* curve = model_->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    curve->DuplicateClassIfNecessary();
  });
  EXPECT_EQ(curve->GetVqEdge(), model_);

  model_->SetStateBits(KyrOrxObject::kFrozen1);
  const long reports = KyrOrxnullHooks::Count();
  model_->DuplicateAndGetMerged();
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(curve->GetVqEdge(), model_);
}
