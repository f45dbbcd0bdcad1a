// The points that engine edges make on edge curves: a parameter read by a projection that falls
// outside the curve's limits by a rounding is taken at the limit; one farther outside is refused.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdEdgePointsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFactory(&factory_); }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Each limit of the edge's curve, reached from outside by a rounding (an angle of -1e-15 at
// the start of a circle), by a hundred times the rounding, and by 1e-3: the first two give the
// point at the limit, on either overload; the last is refused as before.
TEST_F(KyrSubdEdgePointsTest, BuildPOEC_TakesAParameterOutsideByARoundingAtTheLimit) {
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  ASSERT_NE(model, nullptr);
  KyrEdgeCurve* edgeCurve = model->GetCurve();
  ASSERT_NE(edgeCurve, nullptr);
  KyrCurve* curve = edgeCurve->GetCurve(1);
  ASSERT_NE(curve, nullptr);
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  ASSERT_TRUE(std::isfinite(low) && std::isfinite(high) && low < high);
  const double rounding = 8.8817841970012523e-16 * (std::fabs(low) + 1.0);
  struct Case {
    const char* name;
    double param;
    double expected;  // NaN: refused
  };
  const Case cases[] = {
      {"below the start by a rounding", low - rounding, low},
      {"below the start by a hundred roundings", low - 100 * rounding, low},
      {"beyond the end by a rounding", high + 8.8817841970012523e-16 * (std::fabs(high) + 1.0),
       high},
      {"inside", 0.5 * (low + high), 0.5 * (low + high)},
      {"below the start by 1e-3", low - 1e-3, std::nan("")},
      {"beyond the end by 1e-3", high + 1e-3, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::isnan(c.expected)) {
      EXPECT_THROW(KyrSubdEdge::BuildPOEC(edgeCurve, curve, KyrCrvParam(c.param)),
                   KyrSubdInternalError);
      continue;
    }
    KyrPointOnEdgeCurve* point = nullptr;
    EXPECT_NO_THROW(point = KyrSubdEdge::BuildPOEC(edgeCurve, curve, KyrCrvParam(c.param)));
    if (point) {
      KyrCrvParam read;
      EXPECT_TRUE(point->GetParam(curve, read));
      EXPECT_EQ(read.GetParam(), c.expected);
    }
  }
}

}  // namespace
