// The cutting vertices of a projected edge carried along the projection's direction onto the
// confused edge it was projected on: one new cutting vertex each, inside the confused edge.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

// The source runs from the origin to (2, 0, 0) with a cutting vertex at (0.5, 0, 0); the confused
// edge runs above it from (0.5, -1, 2) to (0.5, 1, 2); the projection goes up.
class KyrSubdCEReportProjectedTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    target_ = brep_.Edge(KyrMathPoint(0.5, -1, 2), KyrMathPoint(0.5, 1, 2));
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrEdgeCurve* curve = model->GetCurve();
    KyrEdgeCurve* above = target_->GetCurve();
    source_.edge.SetClass(model);
    source_.edge.SetOriVsClass(KyrSubdBooleanTrue);
    cutting_ = KyrSubdIntersectionVertex::Create(
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve), nullptr, 7);
    cutting_->LinkOnEdgeByKind(&source_.edge);
    confused_ = new KyrSubdConfusedEdge(
        above, factory_.CreatePointOnEdgeCurve(above, KyrCrvParam(0), above),
        factory_.CreatePointOnEdgeCurve(above, KyrCrvParam(1), above), KyrSubdBooleanTrue);
    confused_->SetClass(target_);
    confused_->SetOriVsClass(KyrSubdBooleanTrue);
  }
  // Every engine object the test made leaves its pool.
  void TearDown() override {
    std::vector<KyrSubdOccurence*> dead;
    if (KyrSubdArrayOccurenceP* contents = confused_->GetLowerDimContents())
      for (int i = 0; i < contents->GetCount(); ++i) dead.push_back((*contents)[i]);
    dead.push_back(confused_->GetExtremityLimit(1));
    dead.push_back(confused_->GetExtremityLimit(-1));
    dead.push_back(confused_);
    dead.push_back(cutting_);
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  void Report(KyrSubdEdge* onto, KyrSubdBoolean walk) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = body_;
      onto->ReportProjectedContents(&source_.edge, walk, KyrMathDirection(0, 0, 1));
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* target_ = nullptr;
  KyrVqBody* body_ = nullptr;
  EdgeWithEnds source_;
  KyrSubdIntersectionVertex* cutting_ = nullptr;
  KyrSubdConfusedEdge* confused_ = nullptr;
};

TEST_F(KyrSubdCEReportProjectedTest, EachCuttingVertex_CutsTheConfusedEdgeAboveIt) {
  const int before = confused_->GetLowerDimContentsCount();
  Report(confused_, KyrSubdBooleanUnset);
  EXPECT_EQ(confused_->GetLowerDimContentsCount(), before);
  Report(confused_, KyrSubdBooleanTrue);
  ASSERT_EQ(confused_->GetLowerDimContentsCount(), before + 1);
  KyrSubdOccurence* made = (*confused_->GetLowerDimContents())[before];
  KyrSubdIntersectionVertex* reported = made ? made->CastToIntersectionVertex() : nullptr;
  ASSERT_NE(reported, nullptr);
  ASSERT_NE(reported->GetSupportPoint(), nullptr);
  EXPECT_LT(reported->GetSupportPoint()->GetMathPoint().DistanceTo(KyrMathPoint(0.5, 0, 2)), 1e-9);
  EXPECT_EQ(reported->GetCuttingKind(), 7);
  EXPECT_NE(reported->GetVqVertex(), nullptr);
  EXPECT_NE(reported->GetVqVertex(), cutting_->GetVqVertex());
}

// Only a confused edge takes the report.
TEST_F(KyrSubdCEReportProjectedTest, OntoAnotherKindOfEdge_InternalError) {
  EdgeWithEnds other;
  other.edge.SetClass(target_);
  other.edge.SetOriVsClass(KyrSubdBooleanTrue);
  EXPECT_EQ(SubdCodeOf([&] { Report(&other.edge, KyrSubdBooleanTrue); }), kAbort);
  other.edge.SetClass(nullptr);
}

}  // namespace
