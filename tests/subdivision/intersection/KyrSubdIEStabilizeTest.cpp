// The orientation an intersection edge proposes for the wire it is chained into, at the newest
// level: no proposal from a multi-confused edge or from an edge without confused edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdConfusedEdge.h"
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
