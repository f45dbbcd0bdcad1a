// Steps of the road of coincident faces taken one at a time: a model edge whose engine edges
// include a confused edge takes a new curve without asking that edge for its wire.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLine.h"
#include "KyrSimCurve.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdCoincidentRoadTest : public ::testing::Test {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
};

// The copy of a face's loop onto a confused face hangs its confused edges on the model edges it
// makes; setting the curve of such an edge used to ask the confused edge for its wire, which it
// refuses (an internal error). The wire edges still take the curve.
TEST_F(KyrSubdCoincidentRoadTest, ModelEdgeWithAConfusedEdge_TakesItsCurve) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrVqEdge* edge = box_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrGeoFactoryProtected protectedFactory(&factory_);
  KyrEdgeCurve* curve = protectedFactory.CreateSimCurve(
      factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  ASSERT_NE(curve, nullptr);
  const short orientation = 1;
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    auto* confused = new KyrSubdConfusedEdge();
    edge->LinkOccurence(confused);
    EXPECT_NO_THROW(edge->SetGeometry(curve, orientation));
    EXPECT_EQ(edge->GetCurve(), curve);
    edge->RemoveUpwardLink(confused);
    KyrSubdOccurence* collected = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
