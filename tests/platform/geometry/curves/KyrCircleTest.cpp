// The circle: its frame made by the factory, evaluation with derivatives, inversion, the exact
// box of an arc, the factory's refusals, and its images under similarities.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrPlane.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"

namespace {
// Checks circles against hand-computed points, finite differences and dense sampling. One fixture
// makes two circles: a flat one with round numbers, whose expected values can be written down
// directly, and a tilted one that brings in all three coordinates. Parameterized fixtures derive
// from it and add a table of rows for evaluation, inversion, arc boxes and images, while the
// factory's refusals use a factory of their own. The parameter is an angle in radians throughout,
// and it may lie outside one turn for evaluation and boxes but not in the answer of an inversion.
constexpr double kPi = std::numbers::pi;

class KyrCircleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Normal +z: the frame is x, y (the plane's rule), so the angle is the usual polar angle.
    flat_ = factory_.CreateCircle(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), 2.0);
    // The normal (1, -2, 2) has length 3, so this circle also shows that a normal need not be
    // given with unit length.
    tilted_ = factory_.CreateCircle(KyrMathPoint(-1, 0.5, 2), KyrMathDirection(1, -2, 2), 0.75);
    ASSERT_NE(flat_, nullptr);
    ASSERT_NE(tilted_, nullptr);
  }
  KyrGeoFactory factory_;
  KyrCircle* flat_ = nullptr;
  KyrCircle* tilted_ = nullptr;
};

// The expected values follow from centre (1, 2, 3) and radius 2: the point is the centre + 2 (cos
// a, sin a, 0) and the tangent is 2 (-sin a, cos a, 0). A quarter turn gives (1, 4, 3) and (-2, 0,
// 0).
struct EvalRow {
  const char* name;
  double angle;
  KyrMathPoint point;
  KyrMathVector tangent;
};
void PrintTo(const EvalRow& row, std::ostream* os) { *os << row.name; }
// WithParamInterface adds the row to the existing fixture. TestWithParam would bring in a second
// Test base beside the one KyrCircleTest already has.
class KyrCircleEvalTest : public KyrCircleTest, public ::testing::WithParamInterface<EvalRow> {};
}  // namespace

TEST_P(KyrCircleEvalTest, Point_AndTangent_TurnCounterclockwiseAboutTheNormal) {
  const EvalRow& row = GetParam();
  ExpectNear(flat_->EvalPoint(KyrCrvParam(row.angle)), row.point);
  ExpectNear(flat_->EvalFirstDerivative(KyrCrvParam(row.angle)), row.tangent);
  // The second derivative points to the centre with the length of the radius.
  ExpectNear(flat_->EvalSecondDerivative(KyrCrvParam(row.angle)), (flat_->GetCentre() - row.point));
}

// FullTurn repeats the values of Zero, and NegativeQuarter those of ThreeQuarters: evaluation
// takes angles on either side of the first turn.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleEvalTest,
    ::testing::Values(EvalRow{"Zero", 0.0, {3, 2, 3}, {0, 2, 0}},
                      EvalRow{"Quarter", kPi / 2, {1, 4, 3}, {-2, 0, 0}},
                      EvalRow{"Half", kPi, {-1, 2, 3}, {0, -2, 0}},
                      EvalRow{"ThreeQuarters", 3 * kPi / 2, {1, 0, 3}, {2, 0, 0}},
                      EvalRow{"FullTurn", 2 * kPi, {3, 2, 3}, {0, 2, 0}},
                      EvalRow{"NegativeQuarter", -kPi / 2, {1, 0, 3}, {2, 0, 0}}),
    [](const ::testing::TestParamInfo<EvalRow>& info) { return std::string(info.param.name); });

TEST_F(KyrCircleTest, Frame_IsRightHandedOrthonormalAboutTheGivenNormal) {
  // The given normal divided by its length 3. Its equality with first × second is what fixes the
  // sense in which the angle grows.
  const KyrMathVector normal(1.0 / 3, -2.0 / 3, 2.0 / 3);
  ExpectNear(tilted_->GetNormal(), normal);
  ExpectNear(tilted_->GetFirstDirection().Cross(tilted_->GetSecondDirection()), normal);
  EXPECT_NEAR(tilted_->GetFirstDirection().Dot(tilted_->GetSecondDirection()), 0.0, 1e-15);
  EXPECT_NEAR(tilted_->GetFirstDirection().Norm(), 1.0, 1e-15);
  KyrMathPlane plane;
  tilted_->GetMathPlane(plane);
  for (double t = 0.0; t < 2 * kPi; t += 0.3) {
    const KyrMathPoint p = tilted_->EvalPoint(KyrCrvParam(t));
    // The two distances together place a point on the circle: zero to the plane, and the radius
    // 0.75 to the centre.
    EXPECT_NEAR(plane.SignedDistanceTo(p), 0.0, 1e-14);
    EXPECT_NEAR(p.DistanceTo(tilted_->GetCentre()), 0.75, 1e-14);
  }
  // The same frame as the plane about that normal.
  KyrPlane* frame = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(1, -2, 2));
  // The plane passes through another point, so only the direction is compared. With the normal
  // equal as well, the second direction follows from the right-handed frame.
  ExpectNear(tilted_->GetFirstDirection(), frame->GetFirstDirection());
}

TEST_F(KyrCircleTest, Derivatives_AgreeWithFiniteDifferences) {
  const double h = 1e-5;
  // The range runs past one turn at both ends. With h = 1e-5 a central difference is off by about
  // h² / 6 of the radius plus rounding near 1e-11, well inside 1e-9.
  for (double t = -1.0; t < 7.0; t += 0.7) {
    const KyrMathVector d1 = tilted_->EvalFirstDerivative(KyrCrvParam(t));
    const KyrMathVector fd1 =
        (tilted_->EvalPoint(KyrCrvParam(t + h)) - tilted_->EvalPoint(KyrCrvParam(t - h))) *
        (0.5 / h);
    ExpectNear(d1, fd1, 1e-9);
    const KyrMathVector d2 = tilted_->EvalSecondDerivative(KyrCrvParam(t));
    const KyrMathVector fd2 = (tilted_->EvalFirstDerivative(KyrCrvParam(t + h)) -
                               tilted_->EvalFirstDerivative(KyrCrvParam(t - h))) *
                              (0.5 / h);
    ExpectNear(d2, fd2, 1e-9);
  }
}

TEST_F(KyrCircleTest, Limits_AreOneTurnAndTheTypeIsACurveAndAConic) {
  KyrCrvLimits limits;
  flat_->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), 2 * kPi);
  EXPECT_EQ(flat_->GetVolatileType(), KyrGeometricTypes::kCircle);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kConic), 1);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kCurve), 1);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kLine), 0);
  EXPECT_EQ(flat_->IsATypeOf(KyrGeometricTypes::kEdgeCurve), 0);
}

namespace {
struct InvertRow {
  const char* name;
  KyrMathPoint point;
  double angle;
};
void PrintTo(const InvertRow& row, std::ostream* os) { *os << row.name; }
class KyrCircleInvertTest : public KyrCircleTest,
                            public ::testing::WithParamInterface<InvertRow> {};
}  // namespace

TEST_P(KyrCircleInvertTest, Inversion_AnswersTheAngleInOneTurn) {
  const InvertRow& row = GetParam();
  // The result must lie in the turn starting at 0, so an angle found as negative has to be raised
  // by 2π.
  EXPECT_NEAR(flat_->InvertPoint(row.point).GetParam(), row.angle, 1e-12);
}

// Height above the plane and distance from the axis do not matter: (-5, 2, 40) lies at (-6, 0)
// from the centre, which is the angle π. JustBelowZero has the raw angle -1e-9 / 2 = -0.5e-9, so
// the answer is just under 2π; the tolerance of 1e-12 is fine enough to tell it from 2π itself. On
// the axis no direction exists, and 0 is the agreed answer.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleInvertTest,
    ::testing::Values(InvertRow{"OnTheCircle", {3, 2, 3}, 0.0},
                      InvertRow{"InsideAtAQuarter", {1, 2.5, 3}, kPi / 2},
                      InvertRow{"OutsideAbovePlane", {-5, 2, 40}, kPi},
                      InvertRow{"BelowTheXAxisIsNotNegative", {1, 1, 3}, 3 * kPi / 2},
                      InvertRow{"JustBelowZero", {3, 2 - 1e-9, 3}, 2 * kPi - 0.5e-9},
                      InvertRow{"OnTheAxis", {1, 2, -7}, 0.0}),
    [](const ::testing::TestParamInfo<InvertRow>& info) { return std::string(info.param.name); });

namespace {
// The angles are a stretch of the parameter, not reduced to one turn: low may be negative and high
// may pass 2π.
struct ArcRow {
  const char* name;
  double low;
  double high;
};
void PrintTo(const ArcRow& row, std::ostream* os) { *os << row.name; }
class KyrCircleBoxTest : public KyrCircleTest, public ::testing::WithParamInterface<ArcRow> {};
}  // namespace

// The exact box of an arc is that of a dense sampling, up to the sampling's sag.
TEST_P(KyrCircleBoxTest, ArcBox_IsTheBoxOfTheArcPoints) {
  const ArcRow& row = GetParam();
  for (KyrCircle* circle : {flat_, tilted_}) {
    KyrMathBox box;
    ASSERT_TRUE(
        circle->GetBoundingBox(KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)), box));
    KyrMathBox sampled;
    // The longest row spans about 8.28 radians, a step of 4.1e-4. An extreme lies at most half a
    // step from a sample, so on the radius 2 it is missed by at most 2 · (2.1e-4)² / 2, about
    // 4.3e-8. That stays below the 1e-7 used for the corners; fewer samples or longer arcs would
    // need a wider tolerance.
    const int samples = 20000;
    for (int i = 0; i <= samples; ++i) {
      const double t = row.low + (row.high - row.low) * i / samples;
      const KyrMathPoint p = circle->EvalPoint(KyrCrvParam(t));
      sampled.AddInside(p);
      // This proves the box is large enough; the corner comparison after the loop proves it is no
      // larger than needed.
      EXPECT_TRUE(box.IsContaining(p, 1e-12)) << t;
    }
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-7);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-7);
  }
}

// The ends alone do not decide a box. AcrossZero on the flat circle reaches its largest x, 3, at
// angle 0 inside the arc, and SecondHalf its lowest y, 0, at 3π/2. In SmallArcWithoutExtreme the
// flat circle's box in x and y comes from the ends only, and SingleAngle shrinks to a point.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleBoxTest,
    ::testing::Values(ArcRow{"FullTurn", 0.0, 2 * kPi}, ArcRow{"FirstQuarter", 0.0, kPi / 2},
                      ArcRow{"SmallArcWithoutExtreme", 0.2, 0.4}, ArcRow{"AcrossZero", -0.5, 0.5},
                      ArcRow{"SecondHalf", kPi, 2 * kPi},
                      ArcRow{"MoreThanATurn", -1.0, 2 * kPi + 1.0},
                      ArcRow{"SingleAngle", 1.0, 1.0}),
    [](const ::testing::TestParamInfo<ArcRow>& info) { return std::string(info.param.name); });

namespace {
// The spline tests have a struct of the same name; the unnamed namespaces keep the two apart when
// both files are linked into one program.
struct RefusalRow {
  const char* name;
  KyrMathDirection normal;
  double radius;
  bool made;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrCircleFactoryTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

TEST_P(KyrCircleFactoryTest, CreateCircle_RefusesDegenerateArguments) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  const int before = factory.Size();
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), row.normal, row.radius);
  EXPECT_EQ(circle != nullptr, row.made);
  EXPECT_EQ(factory.Size(), before + (row.made ? 1 : 0));
  if (circle) {
    // Compared exactly: the radius is kept as given, with no rounding or scaling.
    EXPECT_EQ(circle->GetRadius(), row.radius);
  }
}

// The resolution itself is refused and twice the resolution accepted, so the bound is strict. The
// last two rows need care: NaN slips past a check of the form radius <= limit because the
// comparison is false, and infinity passes any lower bound.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleFactoryTest,
    ::testing::Values(RefusalRow{"Valid", KyrMathDirection(0, 1, 0), 1.0, true},
                      RefusalRow{"NullNormal", KyrMathDirection(0, 0, 0), 1.0, false},
                      RefusalRow{"ZeroRadius", KyrMathDirection(0, 0, 1), 0.0, false},
                      RefusalRow{"NegativeRadius", KyrMathDirection(0, 0, 1), -2.0, false},
                      RefusalRow{"RadiusAtResolution", KyrMathDirection(0, 0, 1),
                                 KyrTolerance::kDefaultResolution, false},
                      RefusalRow{"RadiusJustAboveResolution", KyrMathDirection(0, 0, 1),
                                 2 * KyrTolerance::kDefaultResolution, true},
                      RefusalRow{"NotANumber", KyrMathDirection(0, 0, 1),
                                 std::numeric_limits<double>::quiet_NaN(), false},
                      RefusalRow{"Infinite", KyrMathDirection(0, 0, 1),
                                 std::numeric_limits<double>::infinity(), false}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

namespace {
// ratio is the factor by which the transformation scales lengths, and so the radius: 0.75 becomes
// 2.25 under Scaling and stays as it is under the other rows.
struct SimilarityRow {
  const char* name;
  KyrMathTransformation transformation;
  double ratio;
};
void PrintTo(const SimilarityRow& row, std::ostream* os) { *os << row.name; }
class KyrCircleImageTest : public KyrCircleTest,
                           public ::testing::WithParamInterface<SimilarityRow> {};

KyrMathTransformation Matrix(const KyrMathVector& c1, const KyrMathVector& c2,
                             const KyrMathVector& c3, const KyrMathVector& t = KyrMathVector()) {
  return KyrMathTransformation(c1, c2, c3, t);
}
}  // namespace

// The image keeps the parameter: at every angle it is the image of the source's point.
TEST_P(KyrCircleImageTest, CopyAndMove_KeepTheParameter) {
  const SimilarityRow& row = GetParam();
  const KyrMathTransformation& t = row.transformation;
  KyrGeoFactory target;
  KyrTransfoManager copier(t, &target, KyrTransfoManager::kCopyType, nullptr);
  copier.Add(tilted_);
  copier.Run();
  auto* copy = dynamic_cast<KyrCircle*>(copier.ReadImage(tilted_));
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetRadius(), 0.75 * row.ratio, 1e-12);
  // Comparing at equal angles is stricter than comparing shapes. A mirror turns a right-handed
  // frame into a left-handed one, so an image rebuilt from the mirrored normal alone would run the
  // other way round and fail here.
  for (double a = 0.0; a < 2 * kPi; a += 0.5) {
    ExpectNear(copy->EvalPoint(KyrCrvParam(a)), t * tilted_->EvalPoint(KyrCrvParam(a)), 1e-12);
  }
  // Kept before the move, which changes tilted_ in place; the copy above had to be compared while
  // tilted_ was still the source.
  const KyrMathPoint before = tilted_->EvalPoint(KyrCrvParam(1.25));
  KyrTransfoManager mover(t, nullptr, KyrTransfoManager::kMoveType, nullptr);
  mover.Add(tilted_);
  mover.Run();
  ExpectNear(tilted_->EvalPoint(KyrCrvParam(1.25)), t * before, 1e-12);
  EXPECT_NEAR(tilted_->GetRadius(), 0.75 * row.ratio, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleImageTest,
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

// An arc of many turns has the box of one turn, found without walking the turns.
TEST_F(KyrCircleTest, ArcOfManyTurns_HasTheBoxOfOneTurn) {
  KyrMathBox turn;
  KyrMathBox many;
  ASSERT_TRUE(tilted_->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(2 * kPi)), turn));
  // The arc covers about 3.2e8 turns, so stepping through it quarter by quarter would take over
  // 1.2e9 steps. A box that stops at one full turn answers at once.
  ASSERT_TRUE(tilted_->GetBoundingBox(KyrCrvLimits(KyrCrvParam(-1e9), KyrCrvParam(1e9)), many));
  ExpectNear(many.GetLow(), turn.GetLow(), 1e-9);
  ExpectNear(many.GetHigh(), turn.GetHigh(), 1e-9);
}
