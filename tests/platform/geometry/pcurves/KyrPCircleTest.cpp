// The p-circle: its points and derivatives on a plane are those of the circle of space it draws,
// its boxes are exact, the factory refuses what is not a p-circle, and a p-circle of a plane with
// orthogonal axes of one length is a circle for the users of circular curves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "KyrCircle.h"
#include "KyrCircularCurve.h"
#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The plane through (1, 2, 3) spanned by (0, 0.6, 0.8) and (1, 0, 0), and on it the p-circle of
// radius 0.5 about (2, -1) whose angle 0 points along u + v: the circle of space about the
// plane's point at (2, -1) in the plane's directions.
class KyrPCircleTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* plane_ = factory_.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathVector(0, 0.6, 0.8),
                                          KyrMathVector(1, 0, 0));
  const double r_ = 0.5;
  const KyrMathVector2D first_{r_ * std::sqrt(0.5), r_* std::sqrt(0.5)};
  const KyrMathVector2D second_{-r_ * std::sqrt(0.5), r_* std::sqrt(0.5)};
  KyrPCircle* pcircle_ = factory_.CreatePCircle(plane_, KyrSurParam(2, -1), first_, second_);

  // The same circle as a circle of space.
  KyrMathVector Axis(const KyrMathVector2D& a) const {
    return plane_->GetFirstDirection() * a.GetU() + plane_->GetSecondDirection() * a.GetV();
  }
  KyrMathPoint Centre() const { return plane_->EvalPoint(KyrSurParam(2, -1)); }
  KyrMathPoint At(double t) const {
    return Centre() + Axis(first_) * std::cos(t) + Axis(second_) * std::sin(t);
  }
};

TEST_F(KyrPCircleTest, PointsAndDerivatives_AreThoseOfItsCircle) {
  ASSERT_NE(pcircle_, nullptr);
  EXPECT_EQ(pcircle_->GetVolatileType(), KyrGeometricTypes::kPCircle);
  EXPECT_TRUE(pcircle_->IsATypeOf(KyrGeometricTypes::kPCurve));
  KyrCrvLimits limits;
  pcircle_->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_EQ(limits.GetHigh().GetParam(), 2 * kPi);
  ForgetOwedMembersMet();
  for (double t : {0.0, 0.7, 2.0, 4.5}) {
    const KyrCrvParam p(t);
    ExpectNear(pcircle_->EvalPoint(p), At(t), 1e-12);
    const KyrMathVector d1 = Axis(second_) * std::cos(t) - Axis(first_) * std::sin(t);
    ExpectNear(pcircle_->EvalFirstDerivative(p), d1, 1e-12);
    ExpectNear(pcircle_->EvalSecondDerivative(p), (At(t) - Centre()) * -1.0, 1e-12);
    ExpectNear(pcircle_->EvalThirdDerivative(p), d1 * -1.0, 1e-12);
    double duu = 0.0, dvv = 0.0;
    pcircle_->EvalParamSecondDerivative(p, duu, dvv);
    EXPECT_NEAR(duu, -(first_.GetU() * std::cos(t) + second_.GetU() * std::sin(t)), 1e-12);
    EXPECT_NEAR(dvv, -(first_.GetV() * std::cos(t) + second_.GetV() * std::sin(t)), 1e-12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The boxes of arcs: the same as those of the circle of space, in 3D and in (u, v).
TEST_F(KyrPCircleTest, Boxes_AreThoseOfTheArc) {
  KyrCircle* circle =
      factory_.CreateCircle(Centre(), KyrMathDirection(Axis(first_).Cross(Axis(second_))), r_);
  ASSERT_NE(circle, nullptr);
  // The circle's angle 0 need not be the p-circle's: compare over samples instead.
  for (auto [low, high] : {std::pair{0.0, 2 * kPi}, std::pair{0.3, 1.2}, std::pair{2.5, 7.0}}) {
    const KyrCrvLimits arc{KyrCrvParam(low), KyrCrvParam(high)};
    KyrMathBox box;
    ASSERT_TRUE(pcircle_->GetBoundingBox(arc, box));
    KyrSurLimits covered;
    pcircle_->GetSurLimits(arc, covered);
    KyrMathBox sampled(At(low), At(high));
    double lowU = 1e300, lowV = 1e300, highU = -1e300, highV = -1e300;
    for (int i = 0; i <= 20000; ++i) {
      const double t = low + (high - low) * i / 20000.0;
      sampled.AddInside(At(t));
      const KyrSurParam uv = pcircle_->EvalParam(KyrCrvParam(t));
      lowU = std::fmin(lowU, uv.GetU()), highU = std::fmax(highU, uv.GetU());
      lowV = std::fmin(lowV, uv.GetV()), highV = std::fmax(highV, uv.GetV());
    }
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-7);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-7);
    EXPECT_NEAR(covered.GetLow().GetU(), lowU, 1e-7);
    EXPECT_NEAR(covered.GetLow().GetV(), lowV, 1e-7);
    EXPECT_NEAR(covered.GetHigh().GetU(), highU, 1e-7);
    EXPECT_NEAR(covered.GetHigh().GetV(), highV, 1e-7);
  }
}

TEST_F(KyrPCircleTest, Factory_RefusesWhatIsNoPCircle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(factory_.CreatePCircle(plane_, KyrSurParam(0, 0), KyrMathVector2D(1, 1),
                                   KyrMathVector2D(-2, -2)),
            nullptr);
  EXPECT_EQ(factory_.CreatePCircle(plane_, KyrSurParam(0, 0), KyrMathVector2D(0, 0),
                                   KyrMathVector2D(0, 1)),
            nullptr);
  EXPECT_EQ(factory_.CreatePCircle(plane_, KyrSurParam(nan, 0), first_, second_), nullptr);
  EXPECT_EQ(factory_.CreatePCircle(plane_, KyrSurParam(1e9, 0), first_, second_), nullptr);
  NullReportCounter reports;
  EXPECT_EQ(factory_.CreatePCircle(nullptr, KyrSurParam(0, 0), first_, second_), nullptr);
  EXPECT_EQ(reports.Count(), 1);
}

// A p-circle of a plane with orthogonal axes of one length is circular; one with other axes (an
// ellipse) or on another surface is not.
TEST_F(KyrPCircleTest, Circular_OnlyAsACircleOfAPlane) {
  EXPECT_TRUE(KyrIsCircularCurve(*pcircle_));
  KyrMathPoint centre;
  KyrMathVector normal;
  ASSERT_TRUE(KyrGetCircleOfCurve(*pcircle_, centre, normal));
  ExpectNear(centre, Centre(), 1e-9);
  KyrPCircle* ellipse = factory_.CreatePCircle(plane_, KyrSurParam(2, -1), first_, second_ * 0.5);
  EXPECT_FALSE(KyrIsCircularCurve(*ellipse));
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(), 2.0);
  KyrPCircle* onSphere = factory_.CreatePCircle(sphere, KyrSurParam(1, 0.2),
                                                KyrMathVector2D(0.1, 0), KyrMathVector2D(0, 0.1));
  ASSERT_NE(onSphere, nullptr);
  EXPECT_FALSE(KyrIsCircularCurve(*onSphere));
  KyrMathBox box;
  EXPECT_FALSE(onSphere->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), box));
}

}  // namespace
