// A curve restricted to limits of its own: creation, what it answers of its basis, the reference
// it keeps on the basis, and that it is never written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"

namespace {

// Each test builds a line or circle in a local factory, wraps it with KyrCreateLimitedCurve over
// an interval made by Limits, and compares the result with the basis itself. The limits are in the
// basis's own parameter, so the same value goes to both curves without conversion. The limited
// curve refers to its basis rather than replacing it, which is why both can be queried side by
// side and why the order of removal matters in the last test.
KyrCrvLimits Limits(double low, double high) {
  return KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
}

TEST(KyrLimitedCurve, Creation_FiniteLimitsInsideTheBasisOnly) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  // The line's two points are one unit apart, so its parameter is a length and a high limit of 2 *
  // reach is twice the factory's infinite length.
  const double reach = factory.GetTolerance().GetInfiniteLength();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double turn = 2.0 * std::numbers::pi;
  struct Row {
    const char* name;
    KyrCurve* basis;
    KyrCrvLimits limits;
    bool made;
  };
  // Limits equal to the ends of the basis are accepted, as the whole circle shows. The circle row
  // from 1.0 to turn + 0.5 spans only about 5.78, less than a turn, and is still refused: what
  // counts is where the limits lie, not how long the stretch is.
  const Row rows[] = {
      {"AStretchOfALine", line, Limits(0.25, 0.75), true},
      {"TheWholeCircle", circle, Limits(0.0, turn), true},
      {"PastTheCircleEnd", circle, Limits(1.0, turn + 0.5), false},
      {"PastTheLinesReach", line, Limits(0.0, 2.0 * reach), false},
      {"NotANumber", line, Limits(0.0, nan), false},
      {"NoBasis", nullptr, Limits(0.0, 1.0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrLimitedCurve* limited = KyrCreateLimitedCurve(&factory, row.basis, row.limits);
    EXPECT_EQ(limited != nullptr, row.made);
    if (limited) factory.Remove(limited);
  }
  EXPECT_EQ(KyrCreateLimitedCurve(nullptr, line, Limits(0, 1)), nullptr);
}

TEST(KyrLimitedCurve, Answers_TheBasisBetweenItsOwnLimits) {
  KyrGeoFactory factory;
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  const double quarter = std::numbers::pi / 2.0;
  KyrLimitedCurve* arc = KyrCreateLimitedCurve(&factory, circle, Limits(0.0, quarter));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetBasis(), circle);
  EXPECT_TRUE(arc->IsATypeOf(KyrGeometricTypes::kCurve));
  // The circle's own type does not show through, so code that picks out circles by type must go
  // through GetBasis.
  EXPECT_FALSE(arc->IsATypeOf(KyrGeometricTypes::kCircle));
  KyrCrvLimits limits;
  arc->GetLimits(limits);
  EXPECT_DOUBLE_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), quarter);
  for (double t : {0.0, 0.3, quarter}) {
    SCOPED_TRACE(t);
    const KyrMathPoint a = arc->EvalPoint(KyrCrvParam(t));
    const KyrMathPoint b = circle->EvalPoint(KyrCrvParam(t));
    EXPECT_NEAR(a.DistanceTo(b), 0.0, 1e-15);
    EXPECT_NEAR((arc->EvalFirstDerivative(KyrCrvParam(t)) -
                 circle->EvalFirstDerivative(KyrCrvParam(t))).Norm(),
                0.0, 1e-15);
  }
  KyrMathBox own, basis;
  ASSERT_TRUE(arc->GetBoundingBox(limits, own));
  ASSERT_TRUE(circle->GetBoundingBox(limits, basis));
  EXPECT_NEAR(own.GetLow().DistanceTo(basis.GetLow()), 0.0, 1e-15);
  EXPECT_NEAR(own.GetHigh().DistanceTo(basis.GetHigh()), 0.0, 1e-15);
  // Starting at 1 lets the later check for 0 prove that the call wrote the flag.
  unsigned char flag = 1;
  EXPECT_FALSE(arc->_IsStreamable(0, flag));
  EXPECT_EQ(flag, 0);
  factory.Remove(arc);
}

TEST(KyrLimitedCurve, Basis_OutlivesItsRemovalWhileTheHolderLives) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 3));
  KyrLimitedCurve* part = KyrCreateLimitedCurve(&factory, line, Limits(0.0, 1.0));
  ASSERT_NE(part, nullptr);
  // The holder's reference keeps the removed basis alive: its points are still the line's.
  factory.Remove(line);
  // Parameter 1 of a line made from two points is its second point, here 3 units along z.
  EXPECT_NEAR(part->EvalPoint(KyrCrvParam(1.0)).DistanceTo(KyrMathPoint(0, 0, 3)), 0.0, 1e-15);
  factory.Remove(part);
}

}  // namespace
