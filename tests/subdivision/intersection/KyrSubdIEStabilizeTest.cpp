// The orientation an intersection edge proposes for the wire it is chained into, at the newest
// level: no proposal from a multi-confused edge or from an edge without confused edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

class KyrSubdIEStabilizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdIEStabilizeTest, MultiConfusedOrWithoutConfusedEdge_ProposesNothing) {
  struct Row {
    const char* name;
    bool confused;
    bool multi;
  };
  for (const Row& row : {Row{"without confused edge", false, false},
                         Row{"multi-confused, without confused edge", false, true},
                         Row{"multi-confused, with a confused edge", true, true}}) {
    SCOPED_TRACE(row.name);
    auto* edge =
        KyrSubdIntersectionTest::OnModel(new KyrSubdIntersectionEdge(), model_, KyrSubdBooleanTrue);
    if (row.confused) {
      auto* zone =
          KyrSubdIntersectionTest::OnModel(new KyrSubdConfusedEdge(), model_, KyrSubdBooleanTrue);
      KyrSubdIntersectionTest::OnModel(new KyrSubdEdgeCurve(), model_, KyrSubdBooleanTrue)
          ->LinkIsoDimContent(zone, 0);
      edge->SetConfusedEdge(zone);
      zone->SetConfusedEdge(edge);
    }
    int along = -2, against = -2;
    RunInConfiguredSession([&] {
      if (row.multi) edge->SetMultiConfused(KyrSubdBooleanTrue);
      along = edge->StabilizeOrientation(KyrSubdBooleanTrue);
      against = edge->StabilizeOrientation(KyrSubdBooleanFalse);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(along, 0);
    EXPECT_EQ(against, 0);
  }
}

// Below the stabilisation level an edge without confused edge proposes by its one confusion
// limit: the product of its orientation against its class, of its model edge's geometry
// orientation (before the second step of the behaviour), of the orientation asked and of its
// orientation against the material (a limit in no loop answers 1). The level of the
// stabilisation switch alone decides both steps: the second switch's own level is not read.
TEST_F(KyrSubdIEStabilizeTest, BelowTheLevel_TheOneLimitProposesAndOneSwitchDecidesBothSteps) {
  const int first = KyrOrxVersionLevel_Intersect_StabilizeOrientation;
  ASSERT_LT(first, KyrOrxVersionLevel_Intersect_StabilizeOrientation2);
  struct Row {
    const char* name;
    int level;       // of the first switch; every other name at its newest
    bool secondOld;  // the second switch forced below its level as well
    KyrSubdBoolean orientation;
    int expected;
  };
  for (const Row& row : {Row{"both switches old, along", first - 1, true, KyrSubdBooleanTrue, -1},
                         Row{"both switches old, against", first - 1, true, KyrSubdBooleanFalse, 1},
                         Row{"only the first old", first - 1, false, KyrSubdBooleanTrue, -1}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    // The edge runs against its model edge (whose geometry runs along its curve).
    auto* edge = KyrSubdIntersectionTest::OnModel(new KyrSubdIntersectionEdge(), model_,
                                                  KyrSubdBooleanFalse);
    auto* limit = new KyrSubdConfusionLimitEdge;
    limit->SetOriVsClass(KyrSubdBooleanTrue);
    edge->LL = limit;
    int answer = -2;
    RunInConfiguredSession([&] {
      KyrSoftwareConfiguration* configuration =
          KyrSubdSession::GetParameters()->_SoftwareConfiguration;
      configuration->SetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation", row.level);
      if (row.secondOld)
        configuration->SetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2", row.level);
      answer = edge->StabilizeOrientation(row.orientation);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.expected);
    edge->LL = nullptr;
    KyrSubdOccurence* dead = limit;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}
