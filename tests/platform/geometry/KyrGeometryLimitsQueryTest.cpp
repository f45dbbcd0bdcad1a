// A useful-limits query that reaches geometry with limits: an edge curve offers each member the
// stretch read through its map, a limited curve offers its basis the stretch itself, and the
// curves and surfaces made of no other geometry end the walk.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {
KyrCrvLimits Limits(double low, double high) {
  return KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
}

// One curve limits record expected: the object and its stretch.
struct Offer {
  KyrCurve* curve;
  double low, high;
};

// The curve records of `query` after its first one (the stretch given to the start curve), in
// the order made.
void ExpectOffers(const KyrOrxQueryManager& query, const std::vector<Offer>& expected) {
  const auto& records = query.GetLimits();
  ASSERT_EQ(records.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& record = records[i + 1];
    EXPECT_FALSE(record.onSurface);
    EXPECT_EQ(record.object, expected[i].curve->GetInterface());
    EXPECT_NEAR(record.curve.GetLow().GetParam(), expected[i].low, 1e-12);
    EXPECT_NEAR(record.curve.GetHigh().GetParam(), expected[i].high, 1e-12);
  }
}

// Runs the query of `kind` from `curve` with the stretch [0.2, 0.7] as the model's edges do:
// the curve is offered the stretch and, accepted, propagates it.
void Offer27(KyrOrxQueryManager& query, KyrCurve* curve) {
  const KyrCrvLimits stretch = Limits(0.2, 0.7);
  if (query.AcceptLimits(curve->GetInterface(), stretch))
    curve->PropagateQuery(nullptr, &query, stretch);
}

class KyrGeometryLimitsQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    // The same segment parametrised from 1 to 3, and from 1 back to 0.
    stretched_ = factory_.CreateLine(KyrMathPoint(-0.5, 0, 0), KyrMathPoint(0, 0, 0));
    reversed_ = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrLine* stretched_ = nullptr;
  KyrLine* reversed_ = nullptr;
};
}  // namespace

// Each member is offered the stretch through its map, low end first when the map reverses it;
// a member edge curve goes on to its own members.
TEST_F(KyrGeometryLimitsQueryTest, EdgeCurve_OffersEachMemberTheStretchThroughItsMap) {
  KyrEdgeCurve* inner = factory_.CreateEdgeCurve(line_);
  ASSERT_TRUE(inner->AddCurve(reversed_, KyrMapX(-1, 1)));
  KyrEdgeCurve* outer = factory_.CreateEdgeCurve(line_);
  ASSERT_TRUE(outer->AddCurve(stretched_, KyrMapX(2, 1)));
  ASSERT_TRUE(outer->AddCurve(inner));
  KyrOrxQueryManager query(KyrOrxQueryManager::kUsefulLimits);
  Offer27(query, outer);
  ExpectOffers(query, {{line_, 0.2, 0.7},
                       {stretched_, 1.4, 2.4},
                       {inner, 0.2, 0.7},
                       {line_, 0.2, 0.7},
                       {reversed_, 0.3, 0.8}});
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A limited curve offers its basis the stretch itself; a line, and a plane given surface
// limits, end the walk. A member that the query refuses goes no further.
TEST_F(KyrGeometryLimitsQueryTest, LimitedCurveLineAndPlane_BasisOnlyThenTheWalkEnds) {
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line_);
  KyrLimitedCurve* limited = KyrCreateLimitedCurve(&factory_, edgeCurve, Limits(0, 1));
  ASSERT_NE(limited, nullptr);
  KyrOrxQueryManager query(KyrOrxQueryManager::kUsefulLimits);
  Offer27(query, limited);
  ExpectOffers(query, {{edgeCurve, 0.2, 0.7}, {line_, 0.2, 0.7}});

  KyrOrxQueryManager alone(KyrOrxQueryManager::kUsefulLimits);
  Offer27(alone, line_);
  ExpectOffers(alone, {});

  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const KyrSurLimits box(0, 0, 1, 1);
  KyrOrxQueryManager surface(KyrOrxQueryManager::kUsefulLimits);
  ASSERT_TRUE(surface.AcceptLimits(plane->GetInterface(), box));
  plane->PropagateQuery(nullptr, &surface, box);
  EXPECT_EQ(surface.GetLimits().size(), 1u);
  EXPECT_EQ(surface.GetReached().size(), 1u);

  // A query that refuses the curves' limits hears of the first member only.
  struct Refusing : KyrOrxQueryManager {
    Refusing() : KyrOrxQueryManager(kUsefulLimits) {}
    bool AcceptLimits(KyrIOrxUnknown* object, const KyrCrvLimits& limits) override {
      ++offers;
      KyrOrxQueryManager::AcceptLimits(object, limits);
      return offers == 1;
    }
    int offers = 0;
  } refusing;
  Offer27(refusing, limited);
  EXPECT_EQ(refusing.offers, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Only a useful-limits query goes on from a curve; without a manager a null report.
TEST_F(KyrGeometryLimitsQueryTest, OtherKindsStopAndANullManagerIsReported) {
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line_);
  for (auto kind : {KyrOrxQueryManager::kUsefulDependencies, KyrOrxQueryManager::kUnExtrapolate,
                    KyrOrxQueryManager::kNegativeOffsets}) {
    KyrOrxQueryManager query(kind);
    edgeCurve->PropagateQuery(nullptr, &query, Limits(0.2, 0.7));
    EXPECT_TRUE(query.GetLimits().empty()) << kind;
    EXPECT_TRUE(query.GetReached().empty()) << kind;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  edgeCurve->PropagateQuery(nullptr, nullptr, Limits(0.2, 0.7));
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  plane->PropagateQuery(nullptr, nullptr, KyrSurLimits(0, 0, 1, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}
