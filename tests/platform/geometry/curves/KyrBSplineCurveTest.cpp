// The B-spline curve of space and the p-spline: evaluation with derivatives against an
// independent evaluation (the Cox-de Boor recursion of the basis functions), the quarter circle
// of a rational spline, inversion, boxes, reversal, the factory's refusals, and images under
// moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPSpline.h"
#include "KyrSplineData.h"
#include "KyrSurLimits.h"
#include "KyrTransfoManager.h"

namespace {
// Checks the spline curves by comparing what they return with values worked out here by other
// means: basis recursion, finite differences, dense sampling or closed formulas. The table kRows
// feeds the space curve fixture, which builds a fresh curve for each test, and two later tests
// pick rows from that table by index. A second table pairs raw spline data with the expected
// verdict and drives both the factory and the stream reader, so the two are held to the same
// rules. The last fixture puts a plane spline on a cylinder and checks it both in (u, v) and in
// space.
const double kHalfRoot2 = std::sqrt(0.5);

// N(i, p)(t) by the recursion of its definition (0 / 0 read as 0), on half-open spans; at the
// end of the domain the last span is closed.
double Basis(const std::vector<double>& k, int i, int p, double t, double high) {
  // At degree 0 one span answers 1. With knots 0 0 0 1 1 1 and t = 1, no half-open span holds t,
  // so the second test picks i = 2, the span from 0 to 1. Its condition k[i] < t keeps the empty
  // spans at 1 from counting as well.
  if (p == 0) {
    if (k[i] <= t && t < k[i + 1]) return 1.0;
    return t == high && k[i] < t && k[i + 1] == high ? 1.0 : 0.0;
  }
  double value = 0.0;
  // Repeated knots make the divisor zero, and skipping the term is what reads 0 / 0 as 0. Without
  // the two guards a clamped knot vector would put NaN into the sum.
  if (k[i + p] > k[i]) value += (t - k[i]) / (k[i + p] - k[i]) * Basis(k, i, p - 1, t, high);
  if (k[i + p + 1] > k[i + 1])
    value += (k[i + p + 1] - t) / (k[i + p + 1] - k[i + 1]) * Basis(k, i + 1, p - 1, t, high);
  return value;
}

// The point of the spline at t by the definition: sum N w P / sum N w.
KyrMathPoint ByDefinition(const KyrSplineData& data, double t) {
  const std::vector<double>& k = data.GetKnots();
  double x = 0, y = 0, z = 0, w = 0;
  for (int i = 0; i < data.GetPoleCount(); ++i) {
    const double weight = data.IsRational() ? data.GetWeights()[i] : 1.0;
    // The weight is folded into n, so w gathers the sum of N w while x, y and z gather the
    // numerators. The poles lie flat, three numbers each, hence the stride of 3.
    const double n = Basis(k, i, data.GetDegree(), t, data.GetHigh()) * weight;
    x += n * data.GetPoles()[3 * i];
    y += n * data.GetPoles()[3 * i + 1];
    z += n * data.GetPoles()[3 * i + 2];
    w += n;
  }
  // The division matters without weights too. In UnclampedQuartic the knots run on past the
  // domain's end at 6, where both the closed last span and the next half-open one count in Basis.
  // All four sums then double and the quotient stays right.
  return KyrMathPoint(x / w, y / w, z / w);
}

// Poles are x, y, z triples in one flat list. An empty weights list means a polynomial spline;
// otherwise there is one weight for each pole.
struct SplineRow {
  const char* name;
  int degree;
  std::vector<double> knots;
  std::vector<double> poles;
  std::vector<double> weights;
};
// GoogleTest finds this overload through the row's own namespace and prints the name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const SplineRow& row, std::ostream* os) { *os << row.name; }

KyrSplineData DataOf(const SplineRow& row) {
  return KyrSplineData(3, row.degree, row.knots, row.poles, row.weights);
}

// Each row keeps the rule knots = poles + degree + 1: UniformCubic has 6 poles and degree 3, so 10
// knots. Other tests take kRows[0] as a valid space spline and kRows[5] as the quarter circle, so
// a new row belongs at the end, or those indices must change with it.
const SplineRow kRows[] = {
    {"Polyline", 1, {0, 0, 1, 3, 3}, {0, 0, 0, 1, 2, 0, 4, 2, 1}, {}},
    {"QuadraticBezier", 2, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 0, 2, 0, 1}, {}},
    {"UniformCubic",
     3,
     {0, 0, 0, 0, 1, 2, 3, 3, 3, 3},
     {0, 0, 0, 1, 1, 0, 2, -1, 1, 3, 0, 2, 4, 2, 1, 5, 1, 0},
     {}},
    {"CubicWithADoubleKnotOffTheOrigin",
     3,
     {-2, -2, -2, -2, -0.5, -0.5, 1.25, 4, 4, 4, 4},
     {0, 0, 0, 1, 3, 0, 2, 1, 1, 3, 3, 2, 4, 0, 1, 6, 1, 0, 7, 2, 2},
     {}},
    {"UnclampedQuartic",
     4,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {0, 0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4, 0, 0, 5, 1, 2},
     {}},
    {"RationalQuarterCircle",
     2,
     {0, 0, 0, 1, 1, 1},
     {1, 0, 0, 1, 1, 0, 0, 1, 0},
     {1, kHalfRoot2, 1}},
    {"RationalCubicWithInteriorKnot",
     3,
     {0, 0, 0, 0, 0.4, 1, 1, 1, 1},
     {0, 0, 0, 1, 2, 1, 3, 2, 0, 4, 0, 1, 5, 1, 1},
     {1, 2, 0.5, 3, 1}},
};

class KyrBSplineCurveTest : public ::testing::TestWithParam<SplineRow> {
 protected:
  // A failed ASSERT here stops the test body from running, so the tests use curve_ without
  // checking it again. The limits are read once; Low and High keep giving the domain of the curve
  // as it was made.
  void SetUp() override {
    curve_ = factory_.CreateBSplineCurve(DataOf(GetParam()));
    ASSERT_NE(curve_, nullptr);
    curve_->GetLimits(limits_);
  }
  double Low() const { return limits_.GetLow().GetParam(); }
  double High() const { return limits_.GetHigh().GetParam(); }
  // Parameters spread over the domain, its ends and its knots among them.
  std::vector<double> Params() const {
    std::vector<double> at;
    for (int i = 0; i <= 40; ++i) at.push_back(Low() + (High() - Low()) * i / 40.0);
    // Knots are where the polynomial pieces meet, and the 41 even steps can miss them. The filter
    // is needed for UnclampedQuartic, whose knots run from 0 to 10 around the domain 4 to 6.
    // Repeated knots just repeat a parameter.
    for (double k : GetParam().knots)
      if (k >= Low() && k <= High()) at.push_back(k);
    return at;
  }
  KyrGeoFactory factory_;
  KyrBSplineCurve* curve_ = nullptr;
  KyrCrvLimits limits_;
};
}  // namespace

TEST_P(KyrBSplineCurveTest, Points_AgreeWithTheDefinitionOfTheBasis) {
  // The definition is fed the data held by the curve, not the row, so both sides work from the
  // same knots, poles and weights.
  for (double t : Params())
    ExpectNear(curve_->EvalPoint(KyrCrvParam(t)), ByDefinition(curve_->GetData(), t), 1e-13);
}

// Each derivative agrees with central differences of the order below, inside each span (the
// derivatives of a spline jump at its knots).
TEST_P(KyrBSplineCurveTest, Derivatives_AgreeWithDifferencesInsideTheSpans) {
  const std::vector<double>& knots = GetParam().knots;
  const double h = 1e-5;
  for (size_t s = 0; s + 1 < knots.size(); ++s) {
    // Clipping to the domain turns spans outside it into empty or negative lengths, which the next
    // test skips together with the zero spans of repeated knots. The shortest span left in the
    // table is 0.4, so the nearest sample is 0.08 from a knot and t ± h stays inside one
    // polynomial piece.
    const double a = std::max(knots[s], Low()), b = std::min(knots[s + 1], High());
    if (!(b - a > 4 * h)) continue;
    for (double r : {0.2, 0.5, 0.8}) {
      const KyrCrvParam t(a + (b - a) * r);
      auto difference = [&](auto eval) {
        return (eval(KyrCrvParam(t.GetParam() + h)) - eval(KyrCrvParam(t.GetParam() - h))) *
               (0.5 / h);
      };
      // Differences lose about 1e-9 of the derivative's size to the step and to rounding.
      auto check = [&](const KyrMathVector& exact, const KyrMathVector& differenced) {
        // The tolerance is relative with a floor: a derivative of length 50 may be off by 5e-7, a
        // zero one by 1e-8.
        ExpectNear(exact, differenced, 1e-8 * std::max(1.0, exact.Norm()));
      };
      // Subtracting the origin turns the points into vectors, so the same difference helper serves
      // all three orders. The orders form a chain: each derivative is held against the one below,
      // and the first against points, which the definition test covers.
      check(curve_->EvalFirstDerivative(t), difference([&](const KyrCrvParam& at) {
              return curve_->EvalPoint(at) - KyrMathPoint();
            }));
      check(curve_->EvalSecondDerivative(t),
            difference([&](const KyrCrvParam& at) { return curve_->EvalFirstDerivative(at); }));
      check(curve_->EvalThirdDerivative(t),
            difference([&](const KyrCrvParam& at) { return curve_->EvalSecondDerivative(at); }));
    }
  }
}

TEST_P(KyrBSplineCurveTest, Box_HoldsEveryPointOfTheStretch) {
  // The stretches are fractions of the domain. On UniformCubic, 0.3 to 0.35 is the stretch 0.9 to
  // 1.05, which crosses the knot at 1. Only containment is asked: a box larger than the stretch
  // passes.
  for (const auto& [from, to] : {std::pair{0.0, 1.0}, std::pair{0.3, 0.35}, std::pair{0.5, 0.9}}) {
    const double a = Low() + (High() - Low()) * from, b = Low() + (High() - Low()) * to;
    KyrMathBox box;
    ASSERT_TRUE(curve_->GetBoundingBox(KyrCrvLimits(KyrCrvParam(a), KyrCrvParam(b)), box));
    for (int i = 0; i <= 500; ++i) {
      const KyrMathPoint p = curve_->EvalPoint(KyrCrvParam(a + (b - a) * i / 500));
      EXPECT_TRUE(box.IsContaining(p, 1e-12)) << i;
    }
  }
}

// A point of the curve comes back at its own parameter; a point off the curve at the foot of its
// normal, nearer than every sample.
TEST_P(KyrBSplineCurveTest, Inversion_FindsTheNearestPoint) {
  for (double r : {0.0, 0.13, 0.5, 0.77, 1.0}) {
    const double t = Low() + (High() - Low()) * r;
    const KyrMathPoint on = curve_->EvalPoint(KyrCrvParam(t));
    // The points are compared, not the parameters, so a curve that meets the same point at two
    // parameters may answer either.
    EXPECT_NEAR(curve_->EvalPoint(curve_->InvertPoint(on)).DistanceTo(on), 0.0, 1e-12) << t;
    const KyrMathVector tangent = curve_->EvalFirstDerivative(KyrCrvParam(t));
    // The cross product is perpendicular to the tangent, so off lies on the normal through on.
    // This needs a tangent that is neither zero nor parallel to the fixed vector, or side could
    // not be normalized.
    KyrMathVector side = tangent.Cross(KyrMathVector(0.3, -0.2, 1.0));
    side.Normalize();
    const KyrMathPoint off = on + side * 0.01;
    const double found = curve_->InvertPoint(off).GetParam();
    const double distance = curve_->EvalPoint(KyrCrvParam(found)).DistanceTo(off);
    // The answer need not be t, since another part of the curve may pass nearer to off. It only
    // has to be at least as near as 2001 samples over the whole domain.
    for (int i = 0; i <= 2000; ++i) {
      const double s = Low() + (High() - Low()) * i / 2000;
      EXPECT_LE(distance, curve_->EvalPoint(KyrCrvParam(s)).DistanceTo(off) + 1e-12) << s;
    }
  }
}

TEST_P(KyrBSplineCurveTest, Reverse_RunsTheSamePointsTheOtherWay) {
  // A second curve from the same data is reversed, so curve_ stays as the reference.
  KyrBSplineCurve* reversed = factory_.CreateBSplineCurve(curve_->GetData());
  ASSERT_NE(reversed, nullptr);
  reversed->Reverse();
  KyrCrvLimits limits;
  reversed->GetLimits(limits);
  EXPECT_DOUBLE_EQ(limits.GetLow().GetParam(), Low());
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), High());
  for (double t : Params()) {
    // Reversal keeps the domain and mirrors it: on -2 to 4, the parameter -0.5 goes to 2.5.
    const KyrCrvParam mirrored(Low() + High() - t);
    ExpectNear(reversed->EvalPoint(mirrored), curve_->EvalPoint(KyrCrvParam(t)), 1e-12);
    // At a knot the derivative may jump, and reversal swaps the side it is taken from, so knots
    // and ends are left out. UnclampedQuartic shows the need for the search: its middle sample is
    // exactly the knot 5. Elsewhere the chain rule gives the factor -1.
    if (t > Low() && t < High() &&
        std::find(GetParam().knots.begin(), GetParam().knots.end(), t) == GetParam().knots.end())
      ExpectNear(reversed->EvalFirstDerivative(mirrored),
                 curve_->EvalFirstDerivative(KyrCrvParam(t)) * -1.0, 1e-10);
  }
}

TEST_P(KyrBSplineCurveTest, CopyAndMove_MapEveryPoint) {
  const KyrMathTransformation t =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0), KyrMathDirection(0, 1, 1), 0.7);
  KyrGeoFactory target;
  KyrTransfoManager copier(t, &target, KyrTransfoManager::kCopyType, nullptr);
  copier.Add(curve_);
  copier.Run();
  auto* copy = dynamic_cast<KyrBSplineCurve*>(copier.ReadImage(curve_));
  ASSERT_NE(copy, nullptr);
  // Taken before the move, which changes curve_ itself. For the same reason the copy is compared
  // with curve_ first, while curve_ still holds the original points.
  const KyrMathPoint before = curve_->EvalPoint(KyrCrvParam(0.5 * (Low() + High())));
  for (double s : Params())
    ExpectNear(copy->EvalPoint(KyrCrvParam(s)), t * curve_->EvalPoint(KyrCrvParam(s)), 1e-12);
  KyrTransfoManager mover(t, nullptr, KyrTransfoManager::kMoveType, nullptr);
  mover.Add(curve_);
  mover.Run();
  ExpectNear(curve_->EvalPoint(KyrCrvParam(0.5 * (Low() + High()))), t * before, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrBSplineCurveTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SplineRow>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique, which binds the name field of the rows.
                           return std::string(info.param.name);
                         });

// The rational quadratic of weights 1, cos 45 degrees, 1 is exactly a quarter of the unit circle,
// run at the speed 2 at its ends (the polynomial Bezier with the same poles is no circle).
TEST(KyrBSplineCurveCircle, RationalQuarter_IsExactlyOnTheUnitCircle) {
  KyrGeoFactory factory;
  KyrBSplineCurve* arc = factory.CreateBSplineCurve(DataOf(kRows[5]));
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->GetData().IsRational());
  for (int i = 0; i <= 64; ++i) {
    const KyrCrvParam t(i / 64.0);
    const KyrMathPoint p = arc->EvalPoint(t);
    EXPECT_NEAR(p.DistanceTo(KyrMathPoint()), 1.0, 1e-15) << i;
    // Tangent to the circle, and the acceleration's normal part is the speed squared.
    const KyrMathVector radius = p - KyrMathPoint();
    const KyrMathVector d1 = arc->EvalFirstDerivative(t);
    const KyrMathVector d2 = arc->EvalSecondDerivative(t);
    // Both checks come from differentiating C·C = 1 with the centre at the origin: once gives C·C'
    // = 0, twice gives C·C'' = -C'·C'. They hold at any speed along the arc, so no parametrization
    // by angle is assumed.
    EXPECT_NEAR(radius.Dot(d1), 0.0, 1e-14);
    EXPECT_NEAR(-radius.Dot(d2), d1.SquareNorm(), 1e-13);
  }
  // At 0.5 the basis is 0.25, 0.5, 0.25, so x = (0.25 + 0.5 · 0.7071) / (0.5 + 0.5 · 0.7071) =
  // 0.7071, and y is the same by symmetry.
  ExpectNear(arc->EvalPoint(KyrCrvParam(0.5)), KyrMathPoint(kHalfRoot2, kHalfRoot2, 0), 1e-15);
  // At the start the derivative is degree · w1 / w0 · (P1 - P0), here 2 · 0.7071 · (0, 1, 0).
  ExpectNear(arc->EvalFirstDerivative(KyrCrvParam(0.0)), KyrMathVector(0, 2 * kHalfRoot2, 0),
             1e-15);
  EXPECT_EQ(arc->GetVolatileType(), KyrGeometricTypes::kBSplineCurve);
  // The type follows the representation, not the shape: this arc is a circle in space, yet it does
  // not count as a conic.
  EXPECT_EQ(arc->IsATypeOf(KyrGeometricTypes::kCurve), 1);
  EXPECT_EQ(arc->IsATypeOf(KyrGeometricTypes::kConic), 0);
  EXPECT_EQ(arc->IsATypeOf(KyrGeometricTypes::kPCurve), 0);
}

namespace {
// NaN makes every ordered comparison false, so a check that only looks for a decreasing knot would
// let it through. The rows that use it ask for a check of its own.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The pieces are kept raw so that both tests can build the data themselves; made tells whether a
// curve is expected.
struct RefusalRow {
  const char* name;
  int dimension;
  int degree;
  std::vector<double> knots;
  std::vector<double> poles;
  std::vector<double> weights;
  bool made;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrBSplineCurveFactoryTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

TEST_P(KyrBSplineCurveFactoryTest, CreateBSplineCurve_RefusesDataThatMakeNoSpline) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  // The size is compared before and after, so a refused call must leave nothing behind in the
  // factory and a good one must add exactly one object.
  const int before = factory.Size();
  const KyrSplineData data(row.dimension, row.degree, row.knots, row.poles, row.weights);
  KyrBSplineCurve* curve = factory.CreateBSplineCurve(data);
  EXPECT_EQ(curve != nullptr, row.made);
  EXPECT_EQ(factory.Size(), before + (row.made ? 1 : 0));
}

// The record of data the factory refuses (made here by the constructor, which trusts them) is
// refused when read: with the count-out-of-range error, or as data left unread when the knots
// written are more than the degree and the poles ask for.
TEST_P(KyrBSplineCurveFactoryTest, RecordOfRefusedData_IsRefusedWhenRead) {
  const RefusalRow& row = GetParam();
  if (row.dimension != 3) GTEST_SKIP() << "a record of space poles only";
  KyrGeoFactory source;
  // Built with new because the factory would return null for these rows and there would be nothing
  // to write.
  auto* curve =
      new KyrBSplineCurve(&source, KyrSplineData(3, row.degree, row.knots, row.poles, row.weights));
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  out.WriteObjects({curve});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  if (row.made) {
    const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
    ASSERT_EQ(roots.size(), 1u);
    auto* read = dynamic_cast<KyrBSplineCurve*>(roots[0]);
    ASSERT_NE(read, nullptr);
    // Knots and poles must come back exactly, with no tolerance. The early return below keeps the
    // valid row out of the part that expects an exception.
    EXPECT_EQ(read->GetData().GetKnots(), row.knots);
    EXPECT_EQ(read->GetData().GetPoles(), row.poles);
    return;
  }
  try {
    in.ReadObjects(target);
    // Reached only if ReadObjects did not throw. ADD_FAILURE records the failure without throwing,
    // so the handler below does not run after it.
    ADD_FAILURE() << "the record was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_TRUE(error.GetNumber() == KyrOrxStreamError::kCountOutOfRange ||
                error.GetNumber() == KyrOrxStreamError::kUnreadData)
        << error.GetText();
  }
}

// Most bad rows keep the other counts consistent so that the named defect is reached. EmptyDomain
// has 2 poles, degree 1 and 4 knots as it should, but its domain runs from knot 1 to knot 2, both
// equal to 1. KnotRepeatedBeyondTheOrder has the right 6 knots for 4 poles, with 1 standing three
// times where the order is 2. KnotCountDisagrees has 5 knots where 2 poles of degree 1 need 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrBSplineCurveFactoryTest,
    ::testing::Values(
        RefusalRow{"Valid", 3, 2, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 2, 0, 0}, {}, true},
        RefusalRow{"TwoCoordinates", 2, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, false},
        RefusalRow{"DegreeZero", 3, 0, {0, 1, 2}, {0, 0, 0, 1, 1, 0}, {}, false},
        RefusalRow{"DegreeTooHigh",
                   3,
                   26,
                   std::vector<double>(54, 0.0),
                   std::vector<double>(81, 0.0),
                   {},
                   false},
        RefusalRow{"TooFewPoles", 3, 2, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0}, {}, false},
        RefusalRow{"KnotCountDisagrees", 3, 1, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 0}, {}, false},
        RefusalRow{
            "DecreasingKnots", 3, 1, {0, 0, 2, 1, 3}, {0, 0, 0, 1, 1, 0, 2, 0, 0}, {}, false},
        RefusalRow{"KnotRepeatedBeyondTheOrder",
                   3,
                   1,
                   {0, 0, 1, 1, 1, 2},
                   {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 0, 0},
                   {},
                   false},
        RefusalRow{"EmptyDomain", 3, 1, {0, 1, 1, 2}, {0, 0, 0, 1, 1, 0}, {}, false},
        RefusalRow{"PoleNotANumber", 3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, kNaN, 0}, {}, false},
        RefusalRow{"KnotNotANumber", 3, 1, {0, 0, kNaN, 1}, {0, 0, 0, 1, 1, 0}, {}, false},
        RefusalRow{"PoleCoordinatesMissing", 3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 1}, {}, false},
        RefusalRow{"WeightsCountDisagrees", 3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0}, {1}, false},
        RefusalRow{"ZeroWeight", 3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0}, {1, 0}, false},
        RefusalRow{"NegativeWeight", 3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 1, 0}, {1, -2}, false}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

namespace {
// A p-spline on the cylinder of radius 2 about z: a cubic in (u, v) that turns past the seam.
class KyrPSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cylinder_ = factory_.CreateCylinder(KyrMathPoint(1, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
    ASSERT_NE(cylinder_, nullptr);
    // Here the poles are (u, v) pairs, so 10 numbers make 5 poles, and with degree 3 that needs 9
    // knots. At t = 0.5 the basis is 0.25, 0.5, 0.25 on the middle poles, so u = 6.5, already past
    // one turn at 6.283.
    const KyrSplineData data(2, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                             {5.5, -1, 6.0, 0.5, 6.5, 0.0, 7.0, 1.5, 7.2, 2.0}, {});
    pspline_ = factory_.CreatePSpline(cylinder_, data);
    ASSERT_NE(pspline_, nullptr);
  }
  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
  KyrPSpline* pspline_ = nullptr;
};
}  // namespace

TEST_F(KyrPSplineTest, PointsAndDerivatives_AreTheSurfacesAlongTheSpline) {
  const double h = 1e-5;
  for (double t : {0.0, 0.1, 0.3, 0.45, 0.6, 0.9, 1.0}) {
    const KyrSurParam uv = pspline_->EvalParam(KyrCrvParam(t));
    // The cylinder's point at (u, v), by its formula.
    const KyrMathPoint expected(1 + 2 * std::cos(uv.GetU()), 2 * std::sin(uv.GetU()), uv.GetV());
    ExpectNear(pspline_->EvalPoint(KyrCrvParam(t)), expected, 1e-14);
    // At the ends t ± h would leave the domain 0 to 1, so only the point is checked there.
    if (t == 0.0 || t == 1.0 || t == 0.5) continue;
    double du = 0, dv = 0, duu = 0, dvv = 0;
    pspline_->EvalParamFirstDerivative(KyrCrvParam(t), du, dv);
    pspline_->EvalParamSecondDerivative(KyrCrvParam(t), duu, dvv);
    const KyrSurParam plus = pspline_->EvalParam(KyrCrvParam(t + h));
    const KyrSurParam minus = pspline_->EvalParam(KyrCrvParam(t - h));
    EXPECT_NEAR(du, (plus.GetU() - minus.GetU()) / (2 * h), 1e-8);
    EXPECT_NEAR(dv, (plus.GetV() - minus.GetV()) / (2 * h), 1e-8);
    double du1 = 0, dv1 = 0, du0 = 0, dv0 = 0;
    pspline_->EvalParamFirstDerivative(KyrCrvParam(t + h), du1, dv1);
    pspline_->EvalParamFirstDerivative(KyrCrvParam(t - h), du0, dv0);
    EXPECT_NEAR(duu, (du1 - du0) / (2 * h), 1e-7);
    EXPECT_NEAR(dvv, (dv1 - dv0) / (2 * h), 1e-7);
    const KyrMathVector tangent = pspline_->EvalFirstDerivative(KyrCrvParam(t));
    // The chain rule on the cylinder: the surface's u derivative (-2 sin u, 2 cos u, 0) times du,
    // plus its v derivative (0, 0, 1) times dv.
    ExpectNear(tangent,
               KyrMathVector(-2 * std::sin(uv.GetU()) * du, 2 * std::cos(uv.GetU()) * du, dv),
               1e-13);
  }
}

TEST_F(KyrPSplineTest, Boxes_HoldTheStretchInTheSurfaceAndInSpace) {
  const KyrCrvLimits stretch(KyrCrvParam(0.2), KyrCrvParam(0.7));
  KyrSurLimits covered;
  pspline_->GetSurLimits(stretch, covered);
  KyrMathBox box;
  ASSERT_TRUE(pspline_->GetBoundingBox(stretch, box));
  for (int i = 0; i <= 400; ++i) {
    const KyrCrvParam t(0.2 + 0.5 * i / 400);
    const KyrSurParam uv = pspline_->EvalParam(t);
    // These four comparisons have no tolerance, and u is compared unwrapped. Limits folded back
    // into one turn would fail, because u passes 6.283 within this stretch.
    EXPECT_GE(uv.GetU(), covered.GetLow().GetU());
    EXPECT_LE(uv.GetU(), covered.GetHigh().GetU());
    EXPECT_GE(uv.GetV(), covered.GetLow().GetV());
    EXPECT_LE(uv.GetV(), covered.GetHigh().GetV());
    EXPECT_TRUE(box.IsContaining(pspline_->EvalPoint(t), 1e-12)) << i;
  }
  EXPECT_EQ(pspline_->GetVolatileType(), KyrGeometricTypes::kPSpline);
  EXPECT_EQ(pspline_->IsATypeOf(KyrGeometricTypes::kPCurve), 1);
}

TEST_F(KyrPSplineTest, ReverseAndMove_KeepThePoints) {
  KyrPSpline* reversed = factory_.CreatePSpline(cylinder_, pspline_->GetData());
  ASSERT_NE(reversed, nullptr);
  reversed->Reverse();
  for (double t : {0.0, 0.25, 0.5, 0.8, 1.0})
    ExpectNear(reversed->EvalPoint(KyrCrvParam(1.0 - t)), pspline_->EvalPoint(KyrCrvParam(t)),
               1e-13);
  const KyrMathTransformation move = KyrMathTransformation::Translation({1, -2, 5});
  KyrGeoFactory target;
  KyrTransfoManager copier(move, &target, KyrTransfoManager::kCopyType, nullptr);
  copier.Add(pspline_);
  copier.Run();
  auto* copy = dynamic_cast<KyrPSpline*>(copier.ReadImage(pspline_));
  ASSERT_NE(copy, nullptr);
  // Only the p-spline was added to the copier, yet its copy must lie on a surface of its own
  // rather than on the source's cylinder.
  EXPECT_NE(copy->GetSurface(), cylinder_);
  for (double t : {0.0, 0.25, 0.5, 0.8, 1.0})
    ExpectNear(copy->EvalPoint(KyrCrvParam(t)), move * pspline_->EvalPoint(KyrCrvParam(t)), 1e-13);
}

TEST_F(KyrPSplineTest, CreatePSpline_RefusesWithoutSurfaceOrWithSpaceData) {
  const int before = factory_.Size();
  EXPECT_EQ(factory_.CreatePSpline(nullptr, pspline_->GetData()), nullptr);
  // The data are a valid spline of space, so it is the three coordinates per pole that get
  // refused: a p-spline needs pairs.
  EXPECT_EQ(factory_.CreatePSpline(cylinder_, DataOf(kRows[0])), nullptr);
  EXPECT_EQ(
      factory_.CreatePSpline(cylinder_, KyrSplineData(2, 1, {0, 0, 1, 1}, {0, 0, kNaN, 1}, {})),
      nullptr);
  EXPECT_EQ(factory_.Size(), before);
}
