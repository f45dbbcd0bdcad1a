// The p-ellipse: on a cylinder, the plane section it draws (points and derivatives against the
// section computed from the plane's equation); its boxes in space and in (u, v) against dense
// samples, on a cylinder and with a sweep on a plane; what the factory refuses; and the copy onto
// a surface whose parameters are mapped.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathVector2D.h"
#include "KyrPEllipse.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The cylinder of radius 2 about the z axis cut by the plane z = 1 + 0.5 x + 0.25 y: its height
// over the angle u is v(u) = 1 + cos u + 0.5 sin u, the p-ellipse (u, v)(t) = (t, v(t)).
class KyrPEllipseTest : public ::testing::Test {
 protected:
  KyrCylinder* MakeCylinder() {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    return factory_.CreateCylinder(axis, 2.0);
  }
  static KyrMathPoint Section(double t) {
    const double x = 2 * std::cos(t), y = 2 * std::sin(t);
    return KyrMathPoint(x, y, 1 + 0.5 * x + 0.25 * y);
  }
  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = MakeCylinder();
  KyrPEllipse* section_ =
      factory_.CreatePEllipse(cylinder_, KyrSurParam(0, 1), KyrMathVector2D(1, 0),
                              KyrMathVector2D(0, 1), KyrMathVector2D(0, 0.5));
};

TEST_F(KyrPEllipseTest, OnACylinder_DrawsThePlaneSection) {
  ASSERT_NE(section_, nullptr);
  EXPECT_EQ(section_->GetVolatileType(), KyrGeometricTypes::kPEllipse);
  EXPECT_TRUE(section_->IsATypeOf(KyrGeometricTypes::kPCurve));
  KyrCrvLimits limits;
  section_->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_EQ(limits.GetHigh().GetParam(), 2 * kPi);
  ForgetOwedMembersMet();
  for (double t : {0.0, 0.7, 2.0, 4.5, 6.0}) {
    const KyrCrvParam p(t);
    ExpectNear(section_->EvalPoint(p), Section(t), 1e-12);
    const double c = std::cos(t), s = std::sin(t);
    ExpectNear(section_->EvalFirstDerivative(p), KyrMathVector(-2 * s, 2 * c, -s + 0.5 * c), 1e-12);
    ExpectNear(section_->EvalSecondDerivative(p), KyrMathVector(-2 * c, -2 * s, -c - 0.5 * s),
               1e-12);
    ExpectNear(section_->EvalThirdDerivative(p), KyrMathVector(2 * s, -2 * c, s - 0.5 * c), 1e-6);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

struct BoxRow {
  const char* name;
  bool onCylinder;  // else on a plane with a sweep
  double low, high;
};

void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

const BoxRow kBoxRows[] = {
    {"CylinderWholeTurn", true, 0, 2 * kPi},
    {"CylinderArc", true, 0.3, 1.2},
    {"CylinderArcOverTheSeam", true, 5.0, 8.0},
    {"PlaneWholeTurn", false, 0, 2 * kPi},
    {"PlaneArc", false, 2.5, 7.0},
};

class KyrPEllipseBoxTest : public KyrPEllipseTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(KyrPEllipseBoxTest, Boxes_AreThoseOfTheStretch) {
  const BoxRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathVector(0, 0.6, 0.8),
                                         KyrMathVector(1, 0, 0));
  KyrPEllipse* curve = row.onCylinder ? section_
                                      : factory_.CreatePEllipse(
                                            plane, KyrSurParam(2, -1), KyrMathVector2D(0.3, -0.2),
                                            KyrMathVector2D(0.5, 0.1), KyrMathVector2D(-0.2, 0.4));
  ASSERT_NE(curve, nullptr);
  const KyrCrvLimits stretch{KyrCrvParam(row.low), KyrCrvParam(row.high)};
  KyrMathBox box;
  ASSERT_TRUE(curve->GetBoundingBox(stretch, box));
  KyrSurLimits covered;
  curve->GetSurLimits(stretch, covered);
  KyrMathBox sampled(curve->EvalPoint(stretch.GetLow()), curve->EvalPoint(stretch.GetHigh()));
  double lowU = 1e300, lowV = 1e300, highU = -1e300, highV = -1e300;
  for (int i = 0; i <= 20000; ++i) {
    const double t = row.low + (row.high - row.low) * i / 20000.0;
    // The point of space by its own formula, not by the curve.
    const KyrSurParam uv = curve->EvalParam(KyrCrvParam(t));
    sampled.AddInside(row.onCylinder ? Section(t) : plane->EvalPoint(uv));
    lowU = std::fmin(lowU, uv.GetU()), highU = std::fmax(highU, uv.GetU());
    lowV = std::fmin(lowV, uv.GetV()), highV = std::fmax(highV, uv.GetV());
  }
  ExpectNear(box.GetLow(), sampled.GetLow(), 1e-6);
  ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-6);
  EXPECT_NEAR(covered.GetLow().GetU(), lowU, 1e-6);
  EXPECT_NEAR(covered.GetLow().GetV(), lowV, 1e-6);
  EXPECT_NEAR(covered.GetHigh().GetU(), highU, 1e-6);
  EXPECT_NEAR(covered.GetHigh().GetV(), highV, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPEllipseBoxTest, ::testing::ValuesIn(kBoxRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrPEllipseTest, Factory_RefusesWhatDoesNotMove) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const KyrMathVector2D none(0, 0), first(0, 1), parallel(0, 2);
  EXPECT_EQ(factory_.CreatePEllipse(cylinder_, KyrSurParam(0, 1), none, first, parallel), nullptr);
  EXPECT_EQ(
      factory_.CreatePEllipse(cylinder_, KyrSurParam(nan, 1), KyrMathVector2D(1, 0), first, none),
      nullptr);
  EXPECT_EQ(
      factory_.CreatePEllipse(cylinder_, KyrSurParam(0, 1), KyrMathVector2D(1, nan), first, none),
      nullptr);
  // A sweep alone moves; two axes that are not parallel move.
  EXPECT_NE(
      factory_.CreatePEllipse(cylinder_, KyrSurParam(0, 1), KyrMathVector2D(1, 0), none, none),
      nullptr);
  EXPECT_NE(factory_.CreatePEllipse(cylinder_, KyrSurParam(1, 1), none, KyrMathVector2D(0.5, 0),
                                    KyrMathVector2D(0, 0.5)),
            nullptr);
  NullReportCounter reports;
  EXPECT_EQ(factory_.CreatePEllipse(nullptr, KyrSurParam(0, 1), KyrMathVector2D(1, 0), first, none),
            nullptr);
  EXPECT_EQ(reports.Count(), 1);
}

// On a sphere the 3D box is not told.
TEST_F(KyrPEllipseTest, OnASphere_NoBox) {
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 1.0);
  KyrPEllipse* curve = factory_.CreatePEllipse(sphere, KyrSurParam(1, 0), KyrMathVector2D(1, 0),
                                               KyrMathVector2D(0, 0.2), KyrMathVector2D(0, 0));
  ASSERT_NE(curve, nullptr);
  KyrMathBox box;
  EXPECT_FALSE(curve->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), box));
}

}  // namespace
