// Evaluation of the curves: lines, p-lines on planes and edge curves, their derivatives, limits
// and boxes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrTolerance.h"

namespace {
// Each case stores a builder rather than a finished curve, so every test makes its own curve in
// its own factory. Only the point-and-derivative test reads t, point and derivative; the other
// parameterised tests call make alone and choose their own parameters.
struct CurveCase {
  std::string name;
  std::function<KyrCurve*(KyrGeoFactory&)> make;
  double t;
  KyrMathPoint point;
  KyrMathVector derivative;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the case name
// instead of the bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// The vectors passed in have lengths 2 * sqrt 2 and 3, yet the expected values count u and v in
// unit lengths: u = 2 moves x by 2 * kS, not by 4.
KyrPlane* TiltedPlane(KyrGeoFactory& f) {
  // The plane x + z = 2 through (1, 0, 1), u along (1, 0, -1) / sqrt 2, v along y.
  return f.CreatePlane(KyrMathPoint(1, 0, 1), KyrMathVector(2, 0, -2), KyrMathVector(0, 3, 0));
}

const double kS = 0.70710678118654752440;  // 1 / sqrt 2

std::vector<CurveCase> Cases() {
  return {
      {"LineFromTwoPoints_Start",
       [](KyrGeoFactory& f) { return f.CreateLine(KyrMathPoint(1, 2, 3), KyrMathPoint(3, 2, -1)); },
       0.0, KyrMathPoint(1, 2, 3), KyrMathVector(2, 0, -4)},
      {"LineFromTwoPoints_End",
       [](KyrGeoFactory& f) { return f.CreateLine(KyrMathPoint(1, 2, 3), KyrMathPoint(3, 2, -1)); },
       1.0, KyrMathPoint(3, 2, -1), KyrMathVector(2, 0, -4)},
      {"LineFromTwoPoints_Beyond",
       [](KyrGeoFactory& f) { return f.CreateLine(KyrMathPoint(1, 2, 3), KyrMathPoint(3, 2, -1)); },
       -0.5, KyrMathPoint(0, 2, 5), KyrMathVector(2, 0, -4)},
      {"LineAlongDirection_IsParametrisedByLength",
       [](KyrGeoFactory& f) {
         // The direction (0, 3, 4) has length 5 and is normalised to (0, 0.6, 0.8), so t = 5 lands
         // on (0, 0, 1) + (0, 3, 4) = (0, 3, 5).
         return f.CreateLine(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 3, 4));
       },
       5.0, KyrMathPoint(0, 3, 5), KyrMathVector(0, 0.6, 0.8)},
      {"PLineOnAxisPlane",
       [](KyrGeoFactory& f) {
         KyrPlane* p = f.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1));
         // The derivative is end minus start in (u, v), here (2, 1). Halfway the parameters are
         // (2, 1.5), and the plane adds z = 2.
         return f.CreatePLine(p, KyrSurParam(1, 1), KyrSurParam(3, 2));
       },
       0.5, KyrMathPoint(2, 1.5, 2), KyrMathVector(2, 1, 0)},
      {"PLineOnTiltedPlane",
       [](KyrGeoFactory& f) {
         return f.CreatePLine(TiltedPlane(f), KyrSurParam(0, 0), KyrSurParam(2, 1));
       },
       1.0, KyrMathPoint(1 + 2 * kS, 1, 1 - 2 * kS), KyrMathVector(2 * kS, 1, -2 * kS)},
      {"EdgeCurveThroughAReversedMap",
       [](KyrGeoFactory& f) -> KyrCurve* {
         // The line has x = 4t. At s = 1 the map gives t = 0.5, hence x = 2, and the chain rule
         // multiplies the slope 4 by -0.5, which gives -2.
         KyrLine* line = f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
         // Edge curve parameter s reads the line at t = 1 - s / 2.
         return f.CreateEdgeCurve(line, KyrMapX(-0.5, 1.0));
       },
       1.0, KyrMathPoint(2, 0, 0), KyrMathVector(-2, 0, 0)},
  };
}

class KyrCurveEvalTest : public ::testing::TestWithParam<CurveCase> {
 protected:
  // GoogleTest builds a new fixture for each test, so curves from one case never meet those of
  // another. The tests do not delete the curves they get from it.
  KyrGeoFactory factory_;
};
}  // namespace

TEST_P(KyrCurveEvalTest, PointAndDerivative_MatchTheCase) {
  const CurveCase& c = GetParam();
  KyrCurve* curve = c.make(factory_);
  ASSERT_NE(curve, nullptr);
  ExpectNear(curve->EvalPoint(KyrCrvParam(c.t)), c.point);
  ExpectNear(curve->EvalFirstDerivative(KyrCrvParam(c.t)), c.derivative);
}

// These curves are linear in t, so the central difference has no truncation error and only
// rounding is left for the 1e-9 to absorb. The parameters -2.0 and 1.0 + h also check evaluation
// outside the stretch from 0 to 1.
TEST_P(KyrCurveEvalTest, Derivative_MatchesTheCentralDifference) {
  KyrCurve* curve = GetParam().make(factory_);
  ASSERT_NE(curve, nullptr);
  const double h = 1e-3;
  for (double t : {-2.0, 0.0, 0.3, 1.0}) {
    const KyrMathVector difference =
        (curve->EvalPoint(KyrCrvParam(t + h)) - curve->EvalPoint(KyrCrvParam(t - h))) * (0.5 / h);
    ExpectNear(curve->EvalFirstDerivative(KyrCrvParam(t)), difference, 1e-9);
  }
}

TEST_P(KyrCurveEvalTest, Box_HoldsThePointsBetweenTheLimits) {
  KyrCurve* curve = GetParam().make(factory_);
  ASSERT_NE(curve, nullptr);
  // The limits reach past 0 and 1 on both sides, so a box built from the defining end points alone
  // would fail.
  const KyrCrvLimits limits(KyrCrvParam(-0.25), KyrCrvParam(1.5));
  KyrMathBox box;
  ASSERT_TRUE(curve->GetBoundingBox(limits, box));
  // The step 0.125 is exact in binary, so the loop does reach 1.5 and tests 15 points, both ends
  // included.
  for (double t = -0.25; t <= 1.5; t += 0.125) {
    EXPECT_TRUE(box.IsContaining(curve->EvalPoint(KyrCrvParam(t)), 1e-12)) << t;
  }
  // The curves here are straight: the box is exactly that of the two ends.
  EXPECT_EQ(box, KyrMathBox(curve->EvalPoint(limits.GetLow()), curve->EvalPoint(limits.GetHigh())));
}

// The reach is a length in space, not a parameter: a curve with a longer derivative needs a
// shorter parameter range. It is measured from the middle to each end, so the whole curve spans
// twice the infinite length.
TEST_P(KyrCurveEvalTest, MaximalLimits_ReachTheInfiniteLength) {
  KyrCurve* curve = GetParam().make(factory_);
  ASSERT_NE(curve, nullptr);
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  const double reach = factory_.GetTolerance().GetInfiniteLength();
  const KyrMathPoint low = curve->EvalPoint(limits.GetLow());
  const KyrMathPoint high = curve->EvalPoint(limits.GetHigh());
  KyrCrvParam centre;
  // The ratio 0.5 picks the middle parameter, which is also the middle point in space because the
  // curves are linear in t.
  centre.SetParam(0.5, limits.GetLow(), limits.GetHigh());
  const KyrMathPoint middle = curve->EvalPoint(centre);
  EXPECT_NEAR(middle.DistanceTo(low), reach, reach * 1e-12);
  EXPECT_NEAR(middle.DistanceTo(high), reach, reach * 1e-12);
}

// Four parameterised tests over seven cases give 28 tests. The case name becomes part of the test
// name, so it must be unique and hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, KyrCurveEvalTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CurveCase>& info) {
                           return info.param.name;
                         });

TEST(KyrLineTest, Accessors_GiveOriginVectorDirectionAndScale) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 4, 5));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetOrigin(), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(line->GetVector(), KyrMathVector(0, 3, 4));
  EXPECT_EQ(line->GetScale(), 5.0);
  ExpectNear(line->GetDirection().GetVector(), KyrMathVector(0, 0.6, 0.8));
  // The point need not lie on the line, as it is projected first: (6, 3, 4) . (0, 3, 4) / 25 = 1.
  // The next point gives (4.5 + 8) / 25 = 0.5.
  EXPECT_EQ(line->InvertPoint(KyrMathPoint(7, 4, 5)).GetParam(), 1.0);
  EXPECT_NEAR(line->InvertPoint(KyrMathPoint(0, 2.5, 3)).GetParam(), 0.5, 1e-15);
}

TEST(KyrLineTest, Creation_RefusesPointsCloserThanTheResolutionAndANullDirection) {
  KyrGeoFactory factory;
  // The two lengths, 0.0005 and 0.002, bracket the resolution from below and above.
  EXPECT_EQ(factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0.0005, 0, 0)), nullptr);
  EXPECT_NE(factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0.002, 0, 0)), nullptr);
  KyrOrxnullHooks::Reset();
  const KyrMathDirection none(0, 0, 0);
  EXPECT_EQ(factory.CreateLine(KyrMathPoint(), none), nullptr);
  KyrOrxnullHooks::Reset();
}

// At 0.5 the tolerance lies between 5e-11 and 5e-10; at 1e6 it lies between 5e-5 and 5e-4, a
// million times wider.
TEST(KyrCurveTest, IsEqualForCrvParam_IsRelativeAboveOne) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(), KyrMathPoint(1, 0, 0));
  EXPECT_TRUE(line->IsEqualForCrvParam(KyrCrvParam(0.5), KyrCrvParam(0.5 + 5e-11)));
  EXPECT_FALSE(line->IsEqualForCrvParam(KyrCrvParam(0.5), KyrCrvParam(0.5 + 5e-10)));
  EXPECT_TRUE(line->IsEqualForCrvParam(KyrCrvParam(1e6), KyrCrvParam(1e6 + 5e-5)));
  EXPECT_FALSE(line->IsEqualForCrvParam(KyrCrvParam(1e6), KyrCrvParam(1e6 + 5e-4)));
}

TEST(KyrPLineTest, SurLimits_AreTheBoxOfTheCoveredSegment) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(2, 1), KyrSurParam(0, 3));
  ASSERT_NE(pline, nullptr);
  EXPECT_EQ(pline->GetSurface(), plane);
  KyrSurLimits covered;
  pline->GetSurLimits(KyrCrvLimits(KyrCrvParam(0.5), KyrCrvParam(1.0)), covered);
  // The arguments run low u, low v, high u, high v. From t = 0.5 to 1 the p-line goes from (1, 2)
  // to (0, 3), so u covers 0 to 1 and v covers 2 to 3, although u decreases along the curve.
  EXPECT_EQ(covered, KyrSurLimits(0, 2, 1, 3));
  EXPECT_EQ(pline->EvalParam(KyrCrvParam(0.25)), KyrSurParam(1.5, 1.5));
  double du = 0, dv = 0;
  pline->EvalParamFirstDerivative(KyrCrvParam(0.7), du, dv);
  EXPECT_EQ(du, -2);
  EXPECT_EQ(dv, 2);
}

TEST(KyrPLineTest, Creation_RefusesEqualEndsAndEndsOutsideTheSurface) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  EXPECT_EQ(factory.CreatePLine(plane, KyrSurParam(1, 1), KyrSurParam(1, 1)), nullptr);
  EXPECT_EQ(factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2e7, 0)), nullptr);
  // The counter starts after the two refusals above, so the single report expected belongs to the
  // null plane.
  NullReportCounter reports;
  EXPECT_EQ(factory.CreatePLine(nullptr, KyrSurParam(0, 0), KyrSurParam(1, 0)), nullptr);
  EXPECT_EQ(reports.Count(), 1);
}

// A p-line with no surface still answers: each of the three calls makes one null report and
// returns the origin, the zero vector or false instead of failing.
TEST(KyrPLineTest, BlankPLine_AnswersWithNullReports) {
  KyrGeoFactory factory;
  KyrPLine blank(nullptr);
  NullReportCounter reports;
  EXPECT_EQ(blank.EvalPoint(KyrCrvParam(0.5)), KyrMathPoint());
  EXPECT_EQ(blank.EvalFirstDerivative(KyrCrvParam(0.5)), KyrMathVector());
  KyrMathBox box;
  EXPECT_FALSE(blank.GetBoundingBox(KyrCrvLimits(), box));
  EXPECT_EQ(reports.Count(), 3);
}
