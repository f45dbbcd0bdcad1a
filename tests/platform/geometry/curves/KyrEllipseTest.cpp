// The ellipse of space: evaluation with derivatives, the nearest point (inversion), the exact box
// of an arc, the factory's two makers and their refusals, and its images under similarities.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrEllipse.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"

namespace {
constexpr double kPi = std::numbers::pi;

class KyrEllipseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Normal +z, major axis along x: the angle is the usual eccentric angle.
    flat_ = factory_.CreateEllipse(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1),
                                   KyrMathDirection(1, 0, 0), 3.0, 1.5);
    tilted_ = factory_.CreateEllipse(KyrMathPoint(-1, 0.5, 2), KyrMathDirection(1, -2, 2),
                                     KyrMathDirection(1, 1, 0), 0.75, 0.25);
    ASSERT_NE(flat_, nullptr);
    ASSERT_NE(tilted_, nullptr);
  }
  KyrGeoFactory factory_;
  KyrEllipse* flat_ = nullptr;
  KyrEllipse* tilted_ = nullptr;
};

struct EvalRow {
  const char* name;
  double angle;
  KyrMathPoint point;
  KyrMathVector tangent;
};
void PrintTo(const EvalRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseEvalTest : public KyrEllipseTest, public ::testing::WithParamInterface<EvalRow> {};
}  // namespace

TEST_P(KyrEllipseEvalTest, Point_AndDerivatives_RunCounterclockwiseThroughTheAxesEnds) {
  const EvalRow& row = GetParam();
  const KyrCrvParam t(row.angle);
  ExpectNear(flat_->EvalPoint(t), row.point);
  ExpectNear(flat_->EvalFirstDerivative(t), row.tangent);
  // C'' = C - P and C''' = -C' for P(t) = C + a cos t X + b sin t Y.
  ExpectNear(flat_->EvalSecondDerivative(t), flat_->GetCentre() - row.point);
  ExpectNear(flat_->EvalThirdDerivative(t), row.tangent * -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseEvalTest,
    ::testing::Values(EvalRow{"Zero", 0.0, {4, 2, 3}, {0, 1.5, 0}},
                      EvalRow{"Quarter", kPi / 2, {1, 3.5, 3}, {-3, 0, 0}},
                      EvalRow{"Half", kPi, {-2, 2, 3}, {0, -1.5, 0}},
                      EvalRow{"ThreeQuarters", 3 * kPi / 2, {1, 0.5, 3}, {3, 0, 0}},
                      EvalRow{"FullTurn", 2 * kPi, {4, 2, 3}, {0, 1.5, 0}},
                      EvalRow{"NegativeQuarter", -kPi / 2, {1, 0.5, 3}, {3, 0, 0}}),
    [](const ::testing::TestParamInfo<EvalRow>& info) { return std::string(info.param.name); });

// Every point lies in the plane and on the ellipse's equation in its frame; the derivatives
// agree with central differences of the order below.
TEST_F(KyrEllipseTest, TiltedEllipse_LiesOnItsEquationAndDerivativesAgreeWithDifferences) {
  const KyrMathVector normal(1.0 / 3, -2.0 / 3, 2.0 / 3);
  ExpectNear(tilted_->GetNormal(), normal);
  EXPECT_NEAR(tilted_->GetFirstDirection().Dot(tilted_->GetSecondDirection()), 0.0, 1e-15);
  EXPECT_NEAR(tilted_->GetFirstDirection().Dot(normal), 0.0, 1e-15);
  KyrMathPlane plane;
  tilted_->GetMathPlane(plane);
  const double h = 1e-5;
  for (double t = -1.0; t < 2 * kPi + 1.0; t += 0.37) {
    const KyrMathPoint p = tilted_->EvalPoint(KyrCrvParam(t));
    EXPECT_NEAR(plane.SignedDistanceTo(p), 0.0, 1e-14);
    const KyrMathVector offset = p - tilted_->GetCentre();
    const double x = offset.Dot(tilted_->GetFirstDirection()) / 0.75;
    const double y = offset.Dot(tilted_->GetSecondDirection()) / 0.25;
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-14);
    auto difference = [&](auto eval) {
      return (eval(KyrCrvParam(t + h)) - eval(KyrCrvParam(t - h))) * (0.5 / h);
    };
    ExpectNear(tilted_->EvalFirstDerivative(KyrCrvParam(t)), difference([&](const KyrCrvParam& at) {
                 return tilted_->EvalPoint(at) - KyrMathPoint();
               }),
               1e-9);
    ExpectNear(tilted_->EvalSecondDerivative(KyrCrvParam(t)),
               difference([&](const KyrCrvParam& at) { return tilted_->EvalFirstDerivative(at); }),
               1e-9);
    ExpectNear(tilted_->EvalThirdDerivative(KyrCrvParam(t)),
               difference([&](const KyrCrvParam& at) { return tilted_->EvalSecondDerivative(at); }),
               1e-9);
  }
}

TEST_F(KyrEllipseTest, Limits_AreOneTurnAndTheTypeIsAConicButNotACircle) {
  KyrCrvLimits limits;
  flat_->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), 2 * kPi);
  EXPECT_EQ(flat_->GetVolatileType(), KyrGeometricTypes::kEllipse);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kConic), 1);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kCurve), 1);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kCircle), 0);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kLine), 0);
}

namespace {
struct InvertRow {
  const char* name;
  // The point in the flat ellipse's frame (x along the major axis, y, height above the plane).
  double x, y, z;
  // The expected angle, or NaN where only the nearest-point property is checked.
  double angle;
};
void PrintTo(const InvertRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseInvertTest : public KyrEllipseTest,
                             public ::testing::WithParamInterface<InvertRow> {};

// The foot of (1, 0) on x^2 / 9 + y^2 / 2.25 = 1 lies off the major axis, the point being
// nearer to the centre than the centre of curvature of the axis's end (9 - 2.25) / 3 = 2.25:
// x0 = 9 / 6.75 = 4 / 3, y0 = 1.5 sqrt(1 - 16 / 81) = sqrt(65) / 6, at the angle
// atan2(y0 / 1.5, x0 / 3) = atan2(sqrt(65) / 9, 4 / 9).
const double kOffAxisAngle = std::atan2(std::sqrt(65.0) / 9.0, 4.0 / 9.0);
}  // namespace

// The answer is the nearest point: the offset from it is normal to the ellipse there, and no
// point of a dense sampling is nearer.
TEST_P(KyrEllipseInvertTest, Inversion_AnswersTheNearestPointInOneTurn) {
  const InvertRow& row = GetParam();
  const KyrMathPoint point = flat_->GetCentre() + KyrMathVector(row.x, row.y, row.z);
  const double t = flat_->InvertPoint(point).GetParam();
  EXPECT_GE(t, 0.0);
  EXPECT_LT(t, 2 * kPi);
  if (!std::isnan(row.angle)) {
    EXPECT_NEAR(t, row.angle, 1e-12);
  }
  const KyrMathPoint foot = flat_->EvalPoint(KyrCrvParam(t));
  const KyrMathVector tangent = flat_->EvalFirstDerivative(KyrCrvParam(t));
  EXPECT_NEAR((point - foot).Dot(tangent), 0.0, 1e-12 * (1.0 + point.DistanceTo(foot)));
  const double distance = point.DistanceTo(foot);
  const int samples = 20000;
  for (int i = 0; i < samples; ++i) {
    const double s = 2 * kPi * i / samples;
    EXPECT_LE(distance, point.DistanceTo(flat_->EvalPoint(KyrCrvParam(s))) + 1e-12) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseInvertTest,
    ::testing::Values(InvertRow{"OnTheEllipse", 3 * std::cos(2.0), 1.5 * std::sin(2.0), 0.0, 2.0},
                      InvertRow{"MajorEnd", 5.0, 0.0, 0.0, 0.0},
                      InvertRow{"OppositeMajorEnd", -4.0, 0.0, 1.0, kPi},
                      InvertRow{"MinorEndFromOutside", 0.0, 4.0, 0.0, kPi / 2},
                      InvertRow{"MinorEndFromInside", 0.0, -0.5, 0.0, 3 * kPi / 2},
                      InvertRow{"Centre", 0.0, 0.0, 0.0, kPi / 2},
                      InvertRow{"OnTheMajorAxisInsideTheEvolute", 1.0, 0.0, 0.0, kOffAxisAngle},
                      InvertRow{"AboveThePlane", 1.0, 0.0, 7.0, kOffAxisAngle},
                      InvertRow{"OnTheMajorAxisBeyondTheEvolute", 2.5, 0.0, 0.0, 0.0},
                      InvertRow{"FarOutside", 40.0, -30.0, 2.0, std::nan("")},
                      InvertRow{"InsideNearTheMinorAxis", 0.1, 1.2, 0.0, std::nan("")},
                      InvertRow{"InsideThirdQuadrant", -2.0, -0.7, 0.0, std::nan("")},
                      InvertRow{"OutsideFourthQuadrant", 2.9, -3.0, -1.0, std::nan("")}),
    [](const ::testing::TestParamInfo<InvertRow>& info) { return std::string(info.param.name); });

namespace {
struct ArcRow {
  const char* name;
  double low;
  double high;
};
void PrintTo(const ArcRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseBoxTest : public KyrEllipseTest, public ::testing::WithParamInterface<ArcRow> {};
}  // namespace

// The exact box of an arc is that of a dense sampling, up to the sampling's sag.
TEST_P(KyrEllipseBoxTest, ArcBox_IsTheBoxOfTheArcPoints) {
  const ArcRow& row = GetParam();
  for (KyrEllipse* ellipse : {flat_, tilted_}) {
    KyrMathBox box;
    ASSERT_TRUE(
        ellipse->GetBoundingBox(KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)), box));
    KyrMathBox sampled;
    const int samples = 20000;
    for (int i = 0; i <= samples; ++i) {
      const double t = row.low + (row.high - row.low) * i / samples;
      const KyrMathPoint p = ellipse->EvalPoint(KyrCrvParam(t));
      sampled.AddInside(p);
      EXPECT_TRUE(box.IsContaining(p, 1e-12)) << t;
    }
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-6);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseBoxTest,
    ::testing::Values(ArcRow{"FullTurn", 0.0, 2 * kPi}, ArcRow{"FirstQuarter", 0.0, kPi / 2},
                      ArcRow{"SmallArcWithoutExtreme", 0.2, 0.4}, ArcRow{"AcrossZero", -0.5, 0.5},
                      ArcRow{"SecondHalf", kPi, 2 * kPi},
                      ArcRow{"MoreThanATurn", -1.0, 2 * kPi + 1.0},
                      ArcRow{"SingleAngle", 1.0, 1.0}),
    [](const ::testing::TestParamInfo<ArcRow>& info) { return std::string(info.param.name); });

namespace {
struct RefusalRow {
  const char* name;
  KyrMathDirection normal;
  KyrMathDirection major;
  double majorRadius;
  double minorRadius;
  bool made;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseFactoryTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

TEST_P(KyrEllipseFactoryTest, CreateEllipse_RefusesDegenerateArguments) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  const int before = factory.Size();
  KyrEllipse* ellipse = factory.CreateEllipse(KyrMathPoint(0, 0, 0), row.normal, row.major,
                                              row.majorRadius, row.minorRadius);
  EXPECT_EQ(ellipse != nullptr, row.made);
  EXPECT_EQ(factory.Size(), before + (row.made ? 1 : 0));
  if (ellipse) {
    EXPECT_EQ(ellipse->GetMajorRadius(), row.majorRadius);
    EXPECT_EQ(ellipse->GetMinorRadius(), row.minorRadius);
    // The major direction is the given one made orthogonal to the normal.
    const KyrMathVector& n = row.normal.GetVector();
    KyrMathVector expected = row.major.GetVector() - n * row.major.GetVector().Dot(n);
    expected.Normalize();
    ExpectNear(ellipse->GetFirstDirection(), expected, 1e-15);
  }
}

constexpr double kResolution = KyrTolerance::kDefaultResolution;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseFactoryTest,
    ::testing::Values(
        RefusalRow{"Valid", {0, 0, 1}, {1, 0, 0}, 2.0, 1.0, true},
        RefusalRow{"SlantedMajorDirection", {0, 0, 1}, {1, 1, 5}, 2.0, 1.0, true},
        RefusalRow{"EqualRadii", {0, 1, 0}, {1, 0, 0}, 1.0, 1.0, true},
        RefusalRow{"NullNormal", {0, 0, 0}, {1, 0, 0}, 2.0, 1.0, false},
        RefusalRow{"NullMajorDirection", {0, 0, 1}, {0, 0, 0}, 2.0, 1.0, false},
        RefusalRow{"MajorAlongTheNormal", {0, 0, 1}, {0, 0, -3}, 2.0, 1.0, false},
        RefusalRow{"MajorBelowMinor", {0, 0, 1}, {1, 0, 0}, 1.0, 2.0, false},
        RefusalRow{"MinorAtResolution", {0, 0, 1}, {1, 0, 0}, 1.0, kResolution, false},
        RefusalRow{"MinorJustAboveResolution", {0, 0, 1}, {1, 0, 0}, 1.0, 2 * kResolution, true},
        RefusalRow{"NegativeMinor", {0, 0, 1}, {1, 0, 0}, 1.0, -1.0, false},
        RefusalRow{"NotANumber", {0, 0, 1}, {1, 0, 0}, kNaN, 1.0, false},
        RefusalRow{"Infinite", {0, 0, 1}, {1, 0, 0}, kInfinity, 1.0, false}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

namespace {
struct DiametersRow {
  const char* name;
  KyrMathVector a;
  KyrMathVector b;
  // The radii the principal axes must have (by the invariants |A|^2 + |B|^2 = M^2 + m^2 and
  // |A x B| = M m).
  double major;
  double minor;
};
void PrintTo(const DiametersRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseDiametersTest : public ::testing::TestWithParam<DiametersRow> {};
}  // namespace

// The ellipse of two conjugate half diameters is C + A cos s + B sin s read at s = t + shift,
// on its principal axes, turning about A x B.
TEST_P(KyrEllipseDiametersTest, ConjugateDiameters_GiveThePrincipalAxesAndTheShift) {
  const DiametersRow& row = GetParam();
  KyrGeoFactory factory;
  const KyrMathPoint centre(0.5, -1, 2);
  double shift = 99.0;
  KyrEllipse* ellipse = factory.CreateEllipse(centre, row.a, row.b, shift);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_GT(shift, -kPi / 2);
  EXPECT_LE(shift, kPi / 2);
  EXPECT_NEAR(ellipse->GetMajorRadius(), row.major, 1e-12);
  EXPECT_NEAR(ellipse->GetMinorRadius(), row.minor, 1e-12);
  EXPECT_NEAR(ellipse->GetFirstDirection().Dot(ellipse->GetSecondDirection()), 0.0, 1e-15);
  KyrMathVector turn = row.a.Cross(row.b);
  turn.Normalize();
  ExpectNear(ellipse->GetNormal(), turn, 1e-12);
  for (double t = 0.0; t < 2 * kPi; t += 0.4) {
    const double s = t + shift;
    ExpectNear(ellipse->EvalPoint(KyrCrvParam(t)),
               centre + row.a * std::cos(s) + row.b * std::sin(s), 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseDiametersTest,
    ::testing::Values(
        DiametersRow{"AlreadyPrincipal", {3, 0, 0}, {0, 1, 0}, 3.0, 1.0},
        DiametersRow{"MajorAlongTheSecond", {0, 0, 1}, {0, 2, 0}, 2.0, 1.0},
        DiametersRow{"Circle", {0, 2, 0}, {0, 0, 2}, 2.0, 2.0},
        // A cylinder of radius 1 about z cut by the plane z = x tan(30 deg).
        DiametersRow{
            "CylinderSection", {1, 0, std::tan(kPi / 6)}, {0, 1, 0}, 1.0 / std::cos(kPi / 6), 1.0},
        // |A|^2 + |B|^2 = 4, |A x B| = sqrt(3): M^2 and m^2 are the roots of x^2 - 4x + 3.
        DiametersRow{"Skew", {1, 1, 0}, {0, 1, 1}, std::sqrt(3.0), 1.0},
        // A.B < 0; |A|^2 + |B|^2 = 6, |A x B| = 1: the roots of x^2 - 6x + 1.
        DiametersRow{"NegativeShift",
                     {2, -1, 0},
                     {-1, 0, 0},
                     std::sqrt((6 + std::sqrt(32.0)) / 2),
                     std::sqrt((6 - std::sqrt(32.0)) / 2)}),
    [](const ::testing::TestParamInfo<DiametersRow>& info) {
      return std::string(info.param.name);
    });

TEST(KyrEllipseDiametersRefusalTest, ParallelOrNullDiameters_AreRefusedAndTheShiftIsLeft) {
  KyrGeoFactory factory;
  const int before = factory.Size();
  double shift = 7.0;
  EXPECT_EQ(
      factory.CreateEllipse(KyrMathPoint(), KyrMathVector(1, 2, 3), KyrMathVector(2, 4, 6), shift),
      nullptr);
  EXPECT_EQ(
      factory.CreateEllipse(KyrMathPoint(), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 0), shift),
      nullptr);
  EXPECT_EQ(factory.CreateEllipse(KyrMathPoint(), KyrMathVector(kNaN, 0, 0), KyrMathVector(0, 1, 0),
                                  shift),
            nullptr);
  EXPECT_EQ(shift, 7.0);
  EXPECT_EQ(factory.Size(), before);
}

namespace {
struct SimilarityRow {
  const char* name;
  KyrMathTransformation transformation;
  double ratio;
};
void PrintTo(const SimilarityRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseImageTest : public KyrEllipseTest,
                            public ::testing::WithParamInterface<SimilarityRow> {};

KyrMathTransformation Matrix(const KyrMathVector& c1, const KyrMathVector& c2,
                             const KyrMathVector& c3, const KyrMathVector& t = KyrMathVector()) {
  return KyrMathTransformation(c1, c2, c3, t);
}
}  // namespace

// The image keeps the parameter: at every angle it is the image of the source's point.
TEST_P(KyrEllipseImageTest, CopyAndMove_KeepTheParameter) {
  const SimilarityRow& row = GetParam();
  const KyrMathTransformation& t = row.transformation;
  KyrGeoFactory target;
  KyrTransfoManager copier(t, &target, KyrTransfoManager::kCopyType, nullptr);
  copier.Add(tilted_);
  copier.Run();
  auto* copy = dynamic_cast<KyrEllipse*>(copier.ReadImage(tilted_));
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetMajorRadius(), 0.75 * row.ratio, 1e-12);
  EXPECT_NEAR(copy->GetMinorRadius(), 0.25 * row.ratio, 1e-12);
  for (double a = 0.0; a < 2 * kPi; a += 0.5) {
    ExpectNear(copy->EvalPoint(KyrCrvParam(a)), t * tilted_->EvalPoint(KyrCrvParam(a)), 1e-12);
  }
  const KyrMathPoint before = tilted_->EvalPoint(KyrCrvParam(1.25));
  KyrTransfoManager mover(t, nullptr, KyrTransfoManager::kMoveType, nullptr);
  mover.Add(tilted_);
  mover.Run();
  ExpectNear(tilted_->EvalPoint(KyrCrvParam(1.25)), t * before, 1e-12);
  EXPECT_NEAR(tilted_->GetMajorRadius(), 0.75 * row.ratio, 1e-12);
  EXPECT_NEAR(tilted_->GetMinorRadius(), 0.25 * row.ratio, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseImageTest,
    ::testing::Values(
        SimilarityRow{"Translation", KyrMathTransformation::Translation({1, -2, 5}), 1.0},
        SimilarityRow{
            "Rotation",
            KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0), KyrMathDirection(0, 1, 1), 0.7),
            1.0},
        SimilarityRow{"Scaling", Matrix({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 1, 0}), 3.0},
        SimilarityRow{"Mirror", Matrix({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0}),
    [](const ::testing::TestParamInfo<SimilarityRow>& info) {
      return std::string(info.param.name);
    });
