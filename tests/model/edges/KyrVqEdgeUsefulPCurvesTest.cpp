// The useful p-curves of an edge whose two uses stand on the same p-curve: it is listed once,
// whatever the level, and nothing is paired.

#include <gtest/gtest.h>

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "model/edges/KyrVqEdgeSimplifiedCurveFixture.h"

namespace {

class KyrVqEdgeUsefulPCurvesTest : public KyrVqEdgeSimplifiedCurveTest {};

TEST_F(KyrVqEdgeUsefulPCurvesTest, TwoUsesOnOnePCurve_OneUsefulPCurve) {
  KyrSubdArrayMemEdgeP& uses = shared_->GetOccurences();
  ASSERT_EQ(uses.GetCount(), 2);
  KyrPCurve* kept = uses[0]->RetrievePCurve();
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(uses[1]->RetrievePCurve(), kept);
  KyrSubdBoundingEdge* second = uses[1]->CastToBoundingEdge();
  ASSERT_NE(second, nullptr);
  second->ChangeGeometricalSupport(kept, KyrSubdBooleanTrue);
  ASSERT_EQ(uses[1]->RetrievePCurve(), kept);
  for (int level : {-1, kBeforeFatEdge}) {
    SCOPED_TRACE(level);
    InSession(level, [&] {
      KyrSubdArrayCurveP useful(4);
      ASSERT_EQ(shared_->FindUsefulPCurves(useful, nullptr, nullptr), 1);
      ASSERT_EQ(useful.GetCount(), 1);
      EXPECT_EQ(useful[0], kept);
    });
  }
}

}  // namespace
