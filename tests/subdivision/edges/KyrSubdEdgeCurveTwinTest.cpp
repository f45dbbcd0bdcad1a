// The edge curve on a scar: entering and leaving the scar of an intersection skin, the
// to-simplify mark spread over the class, and the other uses of the class across the running
// shell.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoTwinData = 0x2000c;

class KyrSubdEdgeCurveTwinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    class_ = held_(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  ~KyrSubdEdgeCurveTwinTest() override {
    skin_.TakeOffScars();
    other_.TakeOffScars();
    for (KyrSubdEdgeCurve* curve : made_) curve->IsolateAndDelete();
  }

  // An edge curve of the test's model edge, with twin data made with `side` unless it is 0.
  KyrSubdEdgeCurve* Curve(int side) {
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    class_->LinkOccurence(curve);
    if (side != 0) curve->BecomeTwin(side);
    made_.push_back(curve);
    return curve;
  }

  KyrGeoFactory factory_;
  KyrTestModel::HeldCells held_;
  KyrVqEdge* class_ = nullptr;
  KyrSubdIntersectionSkin skin_;
  KyrSubdIntersectionSkin other_;
  std::vector<KyrSubdEdgeCurve*> made_;
};

}  // namespace

TEST_F(KyrSubdEdgeCurveTwinTest, AddInScarThenRemoveFromScar_CountsTheScarOnceEach) {
  KyrSubdEdgeCurve* curve = Curve(0);
  curve->AddInScar(&skin_, KyrSubdBooleanFalse);
  // The edge curve got twin data to enter the scar.
  ASSERT_NE(curve->GetTwinData(), nullptr);
  EXPECT_EQ(curve->GetScarCount(), 1);
  EXPECT_EQ(skin_.GetScar().Find(curve), 0);
  KyrSubdBoolean toSimplify = KyrSubdBooleanUnset;
  EXPECT_EQ(curve->RemoveFromScar(&skin_, toSimplify), 1);
  EXPECT_EQ(toSimplify, KyrSubdBooleanFalse);
  EXPECT_EQ(curve->GetScarCount(), 0);
  EXPECT_EQ(skin_.GetScar().GetCount(), 0);
  EXPECT_EQ(curve->RemoveFromScar(&skin_, toSimplify), 0);
  // Without twin data nothing is taken out.
  EXPECT_EQ(Curve(0)->RemoveFromScar(&skin_, toSimplify), 0);
  // A scar of another skin than the one the curve is shared by is a broken state.
  curve->AddInScar(&other_, KyrSubdBooleanTrue);
  curve->SetShared(&skin_);
  EXPECT_EQ(CodeOf([&] { curve->RemoveFromScar(&other_, toSimplify); }), kAbort);
  curve->SetShared(nullptr);
  EXPECT_EQ(curve->RemoveFromScar(&other_, toSimplify), 1);
  EXPECT_EQ(CodeOf([&] { curve->AddInScar(nullptr, KyrSubdBooleanTrue); }), kAbort);
}

// A skin that does not hold the edge curve is refused below the switch and passed over at or
// above it; a held curve leaves the scar and, when not to simplify, takes the class with it.
TEST_F(KyrSubdEdgeCurveTwinTest, CleanScar_AcceptsAForeignSkinOnlyFromTheSwitchOn) {
  struct Row {
    const char* name;
    int level;
    unsigned code;
  };
  const int threshold = KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins;
  for (const Row& row : {Row{"below", threshold - 1, kAbort}, Row{"at", threshold, 0u}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve* curve = Curve(1);
    curve->SetToSimplify(KyrSubdBooleanUnset);
    RunInConfiguredSession(
        [&] { EXPECT_EQ(CodeOf([&] { curve->CleanScar(&skin_); }), row.code); }, row.level);
  }
  KyrSubdEdgeCurve* held = Curve(0);
  KyrSubdEdgeCurve* sibling = Curve(1);
  held->AddInScar(&skin_, KyrSubdBooleanFalse);
  held->SetShared(&skin_);
  RunInConfiguredSession([&] { held->CleanScar(&skin_); });
  EXPECT_EQ(skin_.GetScar().GetCount(), 0);
  EXPECT_EQ(held->GetScarCount(), 0);
  EXPECT_EQ(held->GetTwinData()->GetShared(), nullptr);
  EXPECT_EQ(sibling->IsToSimplify(), KyrSubdBooleanFalse);
  // A curve to simplify must be on the scar it leaves, whatever the level.
  KyrSubdEdgeCurve* toSimplify = Curve(1);
  RunInConfiguredSession([&] { EXPECT_EQ(CodeOf([&] { toSimplify->CleanScar(&skin_); }), kAbort); },
                         threshold);
  // Outside any session an edge curve without twin data has nothing to leave.
  EXPECT_EQ(CodeOf([&] { Curve(0)->CleanScar(&skin_); }), 0u);
}

TEST_F(KyrSubdEdgeCurveTwinTest, PropagateIsToSimplify_MarksEveryCurveWithTwinData) {
  KyrSubdEdgeCurve* first = Curve(1);
  KyrSubdEdgeCurve* second = Curve(-1);
  KyrSubdEdgeCurve* bare = Curve(0);
  first->PropagateIsToSimplify(KyrSubdBooleanFalse);
  EXPECT_EQ(first->IsToSimplify(), KyrSubdBooleanFalse);
  EXPECT_EQ(second->IsToSimplify(), KyrSubdBooleanFalse);
  EXPECT_EQ(bare->GetTwinData(), nullptr);
  KyrSubdEdgeCurve lone;
  EXPECT_EQ(CodeOf([&] { lone.PropagateIsToSimplify(KyrSubdBooleanTrue); }), kNoTwinData);
}

TEST_F(KyrSubdEdgeCurveTwinTest, IsManifold_ClearsBothOutputsAtAThirdUse) {
  KyrVqShell* shell = held_(KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell());
  KyrSubdEdgeCurve* curve = Curve(1);
  KyrSubdEdgeCurve* first = nullptr;
  KyrSubdEdgeCurve* second = nullptr;
  // Without a session shell the question has no sense.
  RunInConfiguredSession(
      [&] { EXPECT_EQ(CodeOf([&] { curve->IsManifold(first, second); }), kAbort); });
  auto ask = [&] {
    first = second = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_CurrentShell = shell;
      answer = curve->IsManifold(first, second);
    });
    return answer;
  };
  KyrSubdEdgeCurve* a = Curve(1);
  KyrSubdEdgeCurve* b = Curve(-1);
  EXPECT_EQ(ask(), KyrSubdBooleanTrue);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  Curve(1);
  EXPECT_EQ(ask(), KyrSubdBooleanFalse);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  // Another use without twin data is a broken state.
  class_ = held_(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
  curve = Curve(1);
  Curve(0);
  EXPECT_EQ(CodeOf([&] { ask(); }), kAbort);
}

TEST_F(KyrSubdEdgeCurveTwinTest, CleanBoundaryTwinOutOfScar_OnlyWithoutTwinData) {
  KyrSubdEdgeCurve* curve = Curve(0);
  // Without twin data the extremities drop theirs; with twin data they keep them.
  for (KyrSubdBoundingVertex* vertex : {curve->GetStart(), curve->GetEnd()}) vertex->CreateTwinData();
  curve->CleanBoundaryTwinOutOfScar();
  EXPECT_EQ(curve->GetStart()->GetTwinData(), nullptr);
  EXPECT_EQ(curve->GetEnd()->GetTwinData(), nullptr);
  KyrSubdEdgeCurve* twin = Curve(1);
  twin->GetStart()->CreateTwinData();
  twin->CleanBoundaryTwinOutOfScar();
  EXPECT_NE(twin->GetStart()->GetTwinData(), nullptr);
}

// A unit cube and the two uses (edge curves) of its edge from (0,0,0) to (1,0,0).
class KyrSubdEdgeCurveTwinOnACube : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube = brep.MakeClosedCube();
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(model->GetSubdEdgesCount(), 2);
    a = model->GetSubdEdges()[0]->CastToEdgeCurve();
    b = model->GetSubdEdges()[1]->CastToEdgeCurve();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
  }

  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube;
  KyrSubdEdgeCurve* a = nullptr;
  KyrSubdEdgeCurve* b = nullptr;
};

// On a cube, the other face's use of an edge borders the running shell: it is the future
// adjacent edge of the cutting, and linking with the cutting puts it on the intersection.
TEST_F(KyrSubdEdgeCurveTwinOnACube, LinkWithCutting_GivesTheOtherUseTwinDataOfUnknownPosition) {
  KyrSubdArrayEdgeCurveP future;
  EXPECT_EQ(CodeOf([&] { a->RetrieveFutureAdjacent(a, nullptr, nullptr); }), kAbort);
  RunInConfiguredSession([&] {
    // No session shell: nobody will face the cutting.
    a->RetrieveFutureAdjacent(a, nullptr, &future);
    EXPECT_EQ(future.GetCount(), 0);
    KyrSubdSession::GetParameters()->_CurrentShell = cube.shells[0];
    a->RetrieveFutureAdjacent(a, nullptr, &future);
    ASSERT_EQ(future.GetCount(), 1);
    EXPECT_EQ(future[0], b);
    future.Reset();
    a->RetrieveFutureAdjacent(a, b, &future);
    EXPECT_EQ(future.GetCount(), 0);
    a->LinkWithCutting(a, nullptr);
  });
  ASSERT_NE(b->GetTwinData(), nullptr);
  EXPECT_EQ(b->GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionUnknown);
  EXPECT_EQ(a->GetTwinData(), nullptr);
  // The border in a reference face is the edge curve of that face only.
  KyrSubdArrayOccurenceP border;
  a->RetrieveBorderInRef(a->RetrieveFace(), nullptr, border);
  b->RetrieveBorderInRef(a->RetrieveFace(), nullptr, border);
  ASSERT_EQ(border.GetCount(), 1);
  EXPECT_EQ(border[0], a);
  b->CleanTwin(KyrSubdBooleanFalse);
  // Each use faces the other across the cube's shell: neither needs a record of its own.
  KyrSubdArrayEdgeCurveP adjacent;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    a->RetrieveAdjacentEdges(adjacent);
    EXPECT_EQ(a->RetrieveSingleAdjacentEdge(), b);
    EXPECT_EQ(b->RetrieveSingleAdjacentEdge(), a);
    EXPECT_EQ(a->MustBeLogged(), KyrSubdBooleanFalse);
  });
  ASSERT_EQ(adjacent.GetCount(), 1);
  EXPECT_EQ(adjacent[0], b);
  // An edge curve of no face borders no shell and is recorded for itself.
  KyrSubdEdgeCurve lone;
  EXPECT_EQ(lone.MustBeLogged(), KyrSubdBooleanTrue);
  EXPECT_EQ(lone.RetrieveSingleAdjacentEdge(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The skins around a class are those that share its edge curves through their faces, each
// once; their 3D bars likewise.
TEST_F(KyrSubdEdgeCurveTwinOnACube, RetrieveIncidentISs_GathersTheSkinsOfTheFacesOnce) {
  KyrSubdIntersectionSkin first;
  KyrSubdIntersectionSkin second;
  a->BecomeTwin(1);
  b->BecomeTwin(1);
  struct Row {
    const char* name;
    KyrSubdIntersectionSkin* ofA;
    KyrSubdIntersectionSkin* ofB;
    int count;
  };
  for (const Row& row : {Row{"two skins", &first, &second, 2}, Row{"one skin", &first, &first, 1}}) {
    SCOPED_TRACE(row.name);
    a->RetrieveFace()->SetShared(row.ofA);
    b->RetrieveFace()->SetShared(row.ofB);
    KyrSubdArrayIntersectionSkinP skins;
    KyrSubdArray3DBarP bars;
    a->RetrieveIncidentISs(skins);
    b->RetrieveIncident3DBars(bars);
    ASSERT_EQ(skins.GetCount(), row.count);
    EXPECT_EQ(skins[0], row.ofA);
    EXPECT_EQ(skins[row.count - 1], row.ofB);
    EXPECT_EQ(bars.GetCount(), 0) << "no skin has a 3D bar yet";
  }
  a->RetrieveFace()->SetShared(nullptr);
  b->RetrieveFace()->SetShared(nullptr);
  a->CleanTwin(KyrSubdBooleanFalse);
  b->CleanTwin(KyrSubdBooleanFalse);
  KyrSubdEdgeCurve lone;
  KyrSubdArray3DBarP bars;
  EXPECT_EQ(CodeOf([&] { lone.RetrieveIncident3DBars(bars); }), kNoTwinData);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeCurveTwinTest, PropagateMultiConfused_AsksThePartnerAndGivesItsLinkBack) {
  KyrSubdEdgeCurve* lone = Curve(0);
  lone->PropagateMultiConfused(KyrSubdBooleanTrue);
  EXPECT_EQ(lone->GetMultiConfused(), KyrSubdBooleanTrue);
  KyrSubdEdgeCurve* curve = Curve(0);
  KyrSubdConfusedEdge partner;
  curve->SetConfusedEdge(&partner);
  partner.SetConfusedEdge(curve);
  // A bare partner (no limit vertices, no container) refuses the state; its link back is given
  // back all the same.
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { curve->PropagateMultiConfused(KyrSubdBooleanTrue); }),
            0x2000du);
  ForgetOwedMembersMet();
  EXPECT_EQ(curve->GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(partner.GetConfusedEdge(), curve);
  curve->SetConfusedEdge(nullptr);
  partner.SetConfusedEdge(nullptr);
}
