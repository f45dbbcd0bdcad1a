// The cutting vertices of a projected edge carried along the projection's direction onto the
// confused edge it was projected on: one new cutting vertex each, inside the confused edge.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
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
    source_.start.SetSupportPoint(nullptr);
    source_.end.SetSupportPoint(nullptr);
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

// A lay-down reports a cutting vertex that has a model vertex onto that same model vertex only
// from the level of "LayDown_ReportSameClass", which no configuration reaches unless the switch
// is overridden; below it every reported vertex gets a model vertex of its own.
TEST_F(KyrSubdCEReportProjectedTest, LayDownBelowTheSameClassLevel_GivesNewModelVertices) {
  struct Row {
    const char* name;
    bool overridden;  // the switch forced to level 0
    bool sameClass;   // the reported vertex joins the source vertex's model vertex
  };
  for (const Row& row : {Row{"no override", false, false}, Row{"overridden", true, true}}) {
    SCOPED_TRACE(row.name);
    KyrOrxVersionningHooks::UnforceAll();
    if (row.overridden) KyrOrxVersionningHooks::Force("LayDown_ReportSameClass", 0);
    KyrReadOnceHooks::ForgetAll();
    const int before = confused_->GetLowerDimContentsCount();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = body_;
      parameters->_OperationType = KyrSubdOperationPosage;
      if (!cutting_->GetVqVertex()) cutting_->CreateVqVertex();
      confused_->ReportProjectedContents(&source_.edge, KyrSubdBooleanTrue,
                                         KyrMathDirection(0, 0, 1));
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    KyrOrxVersionningHooks::UnforceAll();
    ASSERT_EQ(confused_->GetLowerDimContentsCount(), before + 1);
    KyrSubdOccurence* made = (*confused_->GetLowerDimContents())[before];
    KyrSubdIntersectionVertex* reported = made ? made->CastToIntersectionVertex() : nullptr;
    ASSERT_NE(reported, nullptr);
    ASSERT_NE(cutting_->GetVqVertex(), nullptr);
    ASSERT_NE(reported->GetVqVertex(), nullptr);
    EXPECT_EQ(reported->GetVqVertex() == cutting_->GetVqVertex(), row.sameClass);
  }
}

// Only a confused edge takes the report.
TEST_F(KyrSubdCEReportProjectedTest, OntoAnotherKindOfEdge_InternalError) {
  EdgeWithEnds other;
  other.edge.SetClass(target_);
  other.edge.SetOriVsClass(KyrSubdBooleanTrue);
  EXPECT_EQ(SubdCodeOf([&] { Report(&other.edge, KyrSubdBooleanTrue); }), kAbort);
  other.edge.SetClass(nullptr);
}

// ---- Through the projection's mapping -------------------------------------------------------

// Through the mapping each cutting vertex lands where it stands between the source's ends, taken
// between the confused edge's ends in the order of its class: at a quarter of the way from the
// class's start, whichever way the confused edge runs, and not above the vertex as a projection
// along a direction would put it. A walk neither forwards nor backwards reports nothing.
TEST_F(KyrSubdCEReportProjectedTest, ThroughTheMapping_EachVertexKeepsItsPlaceBetweenTheEnds) {
  KyrEdgeCurve* curve = source_.edge.GetVqEdge()->GetCurve();
  source_.start.SetSupportPoint(factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0), curve));
  source_.end.SetSupportPoint(factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(1), curve));
  struct Row {
    KyrSubdBoolean confusedVsClass;
    KyrSubdBoolean walk;
    int reported;
    double y;
  };
  const KyrMapX mapping;
  for (const Row& row : {Row{KyrSubdBooleanTrue, KyrSubdBooleanUnset, 0, 0.0},
                         Row{KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, -0.5},
                         Row{KyrSubdBooleanFalse, KyrSubdBooleanFalse, 1, 0.5}}) {
    SCOPED_TRACE(testing::Message()
                 << "orientation " << row.confusedVsClass << " walk " << row.walk);
    confused_->SetOriVsClass(row.confusedVsClass);
    const int before = confused_->GetLowerDimContentsCount();
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = body_;
      confused_->ReportContentsUsingProjectionMapping(
          &source_.edge, row.walk, const_cast<KyrMapX*>(&mapping), KyrMathDirection(0, 0, 1));
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    ASSERT_EQ(confused_->GetLowerDimContentsCount(), before + row.reported);
    if (row.reported == 0) continue;
    KyrSubdOccurence* made = (*confused_->GetLowerDimContents())[before];
    KyrSubdIntersectionVertex* reported = made ? made->CastToIntersectionVertex() : nullptr;
    ASSERT_NE(reported, nullptr);
    ASSERT_NE(reported->GetSupportPoint(), nullptr);
    EXPECT_LT(reported->GetSupportPoint()->GetMathPoint().DistanceTo(KyrMathPoint(0.5, row.y, 2)),
              1e-9);
    EXPECT_EQ(reported->GetCuttingKind(), 7);
    EXPECT_NE(reported->GetVqVertex(), nullptr);
    EXPECT_NE(reported->GetVqVertex(), cutting_->GetVqVertex());
  }
}

// The report needs a confused or intersection edge to receive it and a session configuration;
// a source without cutting vertex asks for neither.
TEST_F(KyrSubdCEReportProjectedTest, ThroughTheMapping_RefusesWhatItCannotReport) {
  KyrEdgeCurve* curve = source_.edge.GetVqEdge()->GetCurve();
  source_.start.SetSupportPoint(factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0), curve));
  source_.end.SetSupportPoint(factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(1), curve));
  KyrMapX mapping;
  EdgeWithEnds other;
  other.edge.SetClass(target_);
  other.edge.SetOriVsClass(KyrSubdBooleanTrue);
  other.start.SetSupportPoint(confused_->GetStart()->GetPOEC());
  other.end.SetSupportPoint(confused_->GetEnd()->GetPOEC());
  EXPECT_EQ(SubdCodeOf([&] {
              RunInConfiguredSession([&] {
                other.edge.ReportContentsUsingProjectionMapping(
                    &source_.edge, KyrSubdBooleanTrue, &mapping, KyrMathDirection(0, 0, 1));
              });
            }),
            kAbort);
  other.edge.SetClass(nullptr);
  other.start.SetSupportPoint(nullptr);
  other.end.SetSupportPoint(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
                confused_->ReportContentsUsingProjectionMapping(
                    &source_.edge, KyrSubdBooleanTrue, &mapping, KyrMathDirection(0, 0, 1));
              });
            }),
            kAbort);
  EdgeWithEnds bare;
  EXPECT_NO_THROW(confused_->ReportContentsUsingProjectionMapping(
      &bare.edge, KyrSubdBooleanTrue, &mapping, KyrMathDirection(0, 0, 1)));
  EXPECT_EQ(confused_->GetLowerDimContentsCount(), 0);
}

// ---- Display -------------------------------------------------------------------------------

// The display of a confused edge shows the intersection vertex its start limit stands on, then
// the one of its end; an edge without limit vertices, or limits without intersection vertices,
// cannot be shown.
TEST(KyrSubdCEDisplayTest, VisuEdge_ShowsTheStartThenTheEndIntersectionVertex) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrSubdVisuGarbage* holder = GetVisuGarbage(1);
  holder->Flush();
  auto* edge = new KyrSubdConfusedEdge();
  EXPECT_EQ(SubdCodeOf([&] { edge->VisuEdge(1, 2, 3); }), kAbort);
  auto* startLimit = new KyrSubdConfusionLimitVertex(nullptr);
  auto* endLimit = new KyrSubdConfusionLimitVertex(nullptr);
  edge->LinkStart(startLimit);
  edge->LinkEnd(endLimit);
  EXPECT_EQ(SubdCodeOf([&] { edge->VisuEdge(1, 2, 3); }), kAbort);
  KyrSubdIntersectionVertex* at[2];
  int side = 0;
  for (KyrSubdConfusionLimitVertex* limit : {startLimit, endLimit}) {
    at[side] = KyrSubdIntersectionVertex::CreateOnPoint(
        factory.CreateCartesianPoint(KyrMathPoint(side, 2, 0)), nullptr, 9);
    limit->SetLimit(at[side++]);
  }
  edge->VisuEdge(1, 2, 3);
  ASSERT_EQ(holder->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* shown = dynamic_cast<KyrPoint*>(holder->Get(i));
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->GetMathPoint().GetX(), i) << "point " << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
  holder->Flush();
  startLimit->SetLimit(nullptr);
  endLimit->SetLimit(nullptr);
  std::vector<KyrSubdOccurence*> dead{startLimit, endLimit, edge, at[0], at[1]};
  for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
  for (KyrSubdOccurence* occurrence : dead)
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  SetFactory(nullptr);
}

}  // namespace
