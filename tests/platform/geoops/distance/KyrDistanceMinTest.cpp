// Minimum distances: point/line and point/segment (the nearer end beyond the limits), point/arc,
// segment/segment (crossing, touching, parallel facing or apart, skew), and point/plane with
// limits (the nearest point of the border when the foot lies outside).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrDistanceMinCrvCrv.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrDistanceMinPtSur.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTorus.h"

namespace {

// Lines built from two points have parameter 0 at the first and 1 at the second, so these limits
// cut such a line down to the segment between them.
const KyrCrvLimits kUnit(KyrCrvParam(0.0), KyrCrvParam(1.0));

// Compares coordinate by coordinate, so a failure shows which axis is off. The margin of 1e-9 is
// wider than the 1e-12 used for most distances in these tests.
void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

// The segment runs from (0, 0, 0) at 0 to (4, 0, 0) at 1.
struct PointCurveRow {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  KyrMathPoint point;
  bool limited;  // limits [0, 1], else the whole line
  double distance;
  // Parameter of the line, not a length: the line is 4 long, so a foot at x = 1 gives 0.25 and one
  // at x = 7 gives 1.75.
  double param;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row's namespace.
// Without it a failing row is printed as raw bytes.
void PrintTo(const PointCurveRow& row, std::ostream* os) { *os << row.name; }

class KyrDistancePtCrvTest : public ::testing::TestWithParam<PointCurveRow> {
 protected:
  // GoogleTest builds a new fixture object for each row, so no geometry is carried from one row to
  // the next.
  KyrGeoFactory factory_;
};

// Reads the answer in three ways that must agree: the distance, the parameter on the line and the
// point in space.
TEST_P(KyrDistancePtCrvTest, Nearest_IsTheFootOrTheNearerEnd) {
  const PointCurveRow& row = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
  KyrDistanceMinPtCrv* op = KyrCreateDistanceMin(&factory_, nullptr, row.point, line, 0);
  // Must come before Run. For the point (7, 0, 4) the limits move the nearest point back to the
  // end (4, 0, 0), at distance 5; without them the foot (7, 0, 0) is kept, at distance 4.
  if (row.limited) op->SetLimits(kUnit);
  // An assertion rather than an expectation: the readings below need a successful run, which
  // returns 0.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  EXPECT_NEAR(op->GetParam().GetParam(), row.param, 1e-12);
  EXPECT_NEAR(op->GetMathPoint().DistanceTo(row.point), row.distance, 1e-12);
  // No tolerance is set here, so even a nearest point 5 away counts as a solution.
  EXPECT_EQ(op->GetNumberOfSolutions(), 1);
  op->Remove();
}

// In BeforeTheStart the foot of (-3, 4, 0) is at x = -3, parameter -0.75, which the limits raise
// to 0; the distance to the origin is then 5, from legs 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDistancePtCrvTest,
    ::testing::Values(PointCurveRow{"AsideTheMiddle", {2, 3, 0}, true, 3.0, 0.5},
                      PointCurveRow{"OnTheSegment", {1, 0, 0}, true, 0.0, 0.25},
                      PointCurveRow{"BeforeTheStart", {-3, 4, 0}, true, 5.0, 0.0},
                      PointCurveRow{"BeyondTheEnd", {7, 0, 4}, true, 5.0, 1.0},
                      PointCurveRow{"BeyondTheEndOnTheLine", {7, 0, 4}, false, 4.0, 1.75}),
    [](const auto& info) { return std::string(info.param.name); });

// The point lies 0.5 from the line. A tolerance of 0.1 leaves no solution and 0.6 gives one, while
// the distance can be read in the first case too.
TEST(KyrDistancePtCrvRules, Tolerance_DecidesTheSolutionNotTheDistance) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
  KyrDistanceMinPtCrv* op =
      KyrCreateDistanceMin(&factory, nullptr, KyrMathPoint(2, 0.5, 0), line, 1);
  op->SetTolerance(0.1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfSolutions(), 0);
  EXPECT_NEAR(op->GetDistance(), 0.5, 1e-12);
  // Changing the tolerance discards the previous result: until the next Run, reading the distance
  // is refused with kNotRun, so an old answer cannot be taken for one under the new tolerance.
  op->SetTolerance(0.6);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetDistance(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfSolutions(), 1);
  op->Remove();
  // A helix is neither straight nor circular.
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  // Going from (0, 0) to (1, 1) in the cylinder's parameters turns by one radian while rising by
  // one, which makes the p-line a helix.
  KyrPLine* helix =
      factory.CreatePLine(factory.CreateCylinder(axis, 1.0), KyrSurParam(0, 0), KyrSurParam(1, 1));
  // The refusal comes from the creation itself, not from Run, so there is no operator to remove
  // afterwards.
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateDistanceMin(&factory, nullptr, KyrMathPoint(), helix, 1); }),
      KyrGeoOperatorsError::kUnsupportedOperands);
}

// The unit circle about z (the parameter is the angle from x), limited to its first quarter or
// whole: the nearest point is the foot of the point on the circle when the foot lies in the
// limits, the nearer end of the arc otherwise.
TEST(KyrDistancePtCrvRules, OnACircle_TheFootOrTheNearerEndOfTheArc) {
  constexpr double kPi = KyrPI;
  KyrGeoFactory factory;
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(circle, nullptr);
  const KyrCrvLimits quarter(KyrCrvParam(0.0), KyrCrvParam(kPi / 2));
  // The point of OutsideTheMiddle is 2 from the axis and 1 above the circle's plane: a radial gap
  // of 1 and a height of 1 give the square root of 2. The point (-1, 1, 0) lies at angle 3π/4,
  // past the quarter, so the arc answers with its end (0, 1, 0) at distance 1; the whole circle
  // answers at 3π/4 with the square root of 2, less 1.
  const struct {
    const char* name;
    KyrMathPoint point;
    bool limited;
    double distance;
    double param;
  } rows[] = {
      {"OutsideTheMiddle",
       {2 * std::cos(kPi / 4), 2 * std::sin(kPi / 4), 1},
       true,
       std::sqrt(2.0),
       kPi / 4},
      {"InsideNearTheStart", {0.5, 0.1, 0}, true, 1 - std::hypot(0.5, 0.1), std::atan2(0.1, 0.5)},
      {"BeyondTheEnd", {-1, 1, 0}, true, 1.0, kPi / 2},
      {"BeyondTheEndOnTheWholeCircle", {-1, 1, 0}, false, std::sqrt(2.0) - 1, 3 * kPi / 4},
  };
  for (const auto& row : rows) {
    // The rows share one test, so the trace is what tells which of them failed.
    SCOPED_TRACE(row.name);
    KyrDistanceMinPtCrv* op = KyrCreateDistanceMin(&factory, nullptr, row.point, circle, 0);
    if (row.limited) op->SetLimits(quarter);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
    EXPECT_NEAR(op->GetParam().GetParam(), row.param, 1e-12);
    EXPECT_NEAR(op->GetMathPoint().DistanceTo(row.point), row.distance, 1e-12);
    op->Remove();
  }
}

// Two segments, each from its `from` (0) to its `to` (1).
struct SegmentsRow {
  const char* name;
  KyrMathPoint from1, to1, from2, to2;
  double distance;
  // Parameters on the first and second segment. Where parallel segments face each other,
  // infinitely many pairs are equally near, and the rows fix which one is expected.
  double t1, t2;
};

void PrintTo(const SegmentsRow& row, std::ostream* os) { *os << row.name; }

class KyrDistanceCrvCrvTest : public ::testing::TestWithParam<SegmentsRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrDistanceCrvCrvTest, NearestPair_OfTwoSegments) {
  const SegmentsRow& row = GetParam();
  KyrLine* first = factory_.CreateLine(row.from1, row.to1);
  KyrLine* second = factory_.CreateLine(row.from2, row.to2);
  KyrDistanceMinCrvCrv* op = KyrCreateDistanceMin(&factory_, nullptr, first, second, 1);
  // The limits are given in the order in which the curves were passed at creation.
  op->SetLimits(kUnit, kUnit);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->HasSolution());
  EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  // Curves are counted from 1: index 1 is the first one passed to the creation, 2 the second.
  EXPECT_NEAR(op->GetParam(1).GetParam(), row.t1, 1e-12);
  EXPECT_NEAR(op->GetParam(2).GetParam(), row.t2, 1e-12);
  EXPECT_NEAR(op->GetMathPoint(1).DistanceTo(op->GetMathPoint(2)), row.distance, 1e-12);
  op->Remove();
}

// In ParallelFacing the segments cover x from 0 to 4 and from 3 to 7. They share 3 to 4, whose
// middle 3.5 gives 3.5 / 4 = 0.875 on the first and 0.5 / 4 = 0.125 on the second.
// ParallelOpposedFacing shares 1 to 2, so the middle 1.5 gives 0.375 and, on a segment running
// backwards from 2, 0.5. ParallelApart shares nothing, so the ends (1, 0, 0) and (3, 4, 0) answer.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDistanceCrvCrvTest,
    ::testing::Values(
        SegmentsRow{"Crossing", {0, 0, 0}, {2, 0, 0}, {0.5, -1, 0}, {0.5, 1, 0}, 0.0, 0.25, 0.5},
        SegmentsRow{"TouchingAtEnds", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 1, 0}, 0.0, 1.0, 0.0},
        SegmentsRow{"SkewFeetInside", {0, 0, 0}, {2, 0, 0}, {1, -1, 3}, {1, 1, 3}, 3.0, 0.5, 0.5},
        // The common perpendicular's foot lies beyond the second segment: its start is nearest.
        SegmentsRow{"SkewFootBeyondAnEnd",
                    {0, 0, 0},
                    {2, 0, 0},
                    {1, 1, 2},
                    {1, 3, 2},
                    std::sqrt(5.0),
                    0.5,
                    0.0},
        // Facing parallel segments: the middle of the facing part of the first.
        SegmentsRow{
            "ParallelFacing", {0, 0, 0}, {4, 0, 0}, {3, 1, 0}, {7, 1, 0}, 1.0, 0.875, 0.125},
        SegmentsRow{
            "ParallelOpposedFacing", {0, 0, 0}, {4, 0, 0}, {2, 0, 1}, {1, 0, 1}, 1.0, 0.375, 0.5},
        SegmentsRow{
            "ParallelApart", {0, 0, 0}, {1, 0, 0}, {3, 4, 0}, {5, 4, 0}, std::sqrt(20.0), 1.0, 0.0},
        SegmentsRow{
            "CollinearOverlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.0, 0.75, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

// The curves pass each other 0.2 apart: too far for a tolerance of 0.1, near enough for 0.25. The
// distance is reported even when the pair is no solution.
TEST(KyrDistanceCrvCrvRules, Gap_DecidesWhetherThePairIsASolution) {
  KyrGeoFactory factory;
  KyrLine* first = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0.2), KyrMathVector(0, 0, 1));
  // A p-line 0.2 above the line, crossing it in projection.
  KyrPLine* second = factory.CreatePLine(plane, KyrSurParam(1, -1), KyrSurParam(1, 1));
  KyrDistanceMinCrvCrv* op = KyrCreateDistanceMin(&factory, nullptr, first, second, 1);
  op->SetTolerance(0.1);
  op->SetLimits(kUnit, kUnit);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_FALSE(op->HasSolution());
  EXPECT_EQ(op->GetNumberOfSolutions(), 0);
  EXPECT_NEAR(op->GetDistance(), 0.2, 1e-12);
  op->SetTolerance(0.25);
  // The new tolerance takes effect through a second Run of the same operator.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->HasSolution());
  EXPECT_NEAR(op->GetParam(1).GetParam(), 0.5, 1e-12);
  EXPECT_NEAR(op->GetParam(2).GetParam(), 0.5, 1e-12);
  // With two curves, 3 is out of range and is refused as a bad argument.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetParam(3); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

// Circles against lines and circles (the unit circle about z, its parameter the angle from x):
// a vertical line beside it is nearest at the circle's point towards it, a line across its disc
// meets it, two circles linked like a chain's rings are nearest where they face each other, an
// arc whose foot lies beyond its limits is nearest at its end, and a line without limits is read
// where it passes the circle.
TEST(KyrDistanceCrvCrvRules, CirclesWithLinesAndCircles_TheirNearestPairs) {
  constexpr double kPi = KyrPI;
  KyrGeoFactory factory;
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  // In the plane y = 0 about (3, 0, 0): its point (2, 0, 0) faces the first circle's (1, 0, 0).
  KyrCircle* linked = factory.CreateCircle(KyrMathPoint(3, 0, 0), KyrMathDirection(0, 1, 0), 1.0);
  KyrLine* beside = factory.CreateLine(KyrMathPoint(2, 0, -1), KyrMathPoint(2, 0, 1));
  // Crosses the circle twice, at x = ±√0.75, so two pairs are equally near at distance 0.
  KyrLine* across = factory.CreateLine(KyrMathPoint(-2, 0.5, 0), KyrMathPoint(2, 0.5, 0));
  ASSERT_TRUE(circle && linked && beside && across);
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(2 * kPi));
  // Runs from (0, 1, 0) to (-1, 0, 0), leaving out the foot (1, 0, 0). The end (0, 1, 0) is then
  // nearest to (2, 0, 0) on the line beside, at √(4 + 1) = √5.
  const KyrCrvLimits secondQuarter(KyrCrvParam(kPi / 2), KyrCrvParam(kPi));
  const struct {
    const char* name;
    KyrCurve* other;
    KyrCrvLimits circleLimits, otherLimits;
    // When false, neither curve is given limits, and the two limits held in the row go unused.
    bool limited;
    double distance;
    KyrMathPoint onCircle;
  } rows[] = {
      {"LineBeside", beside, whole, kUnit, true, 1.0, {1, 0, 0}},
      {"LineAcross", across, whole, kUnit, true, 0.0, {std::sqrt(0.75), 0.5, 0}},
      {"LinkedCircle", linked, whole, whole, true, 1.0, {1, 0, 0}},
      {"ArcPastItsEnd", beside, secondQuarter, kUnit, true, std::sqrt(5.0), {0, 1, 0}},
      {"UnboundedLineBeside", beside, whole, kUnit, false, 1.0, {1, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Runs the pair both ways round: the answer must not depend on which curve comes first.
    for (int order = 0; order < 2; ++order) {
      KyrDistanceMinCrvCrv* op =
          order ? KyrCreateDistanceMin(&factory, nullptr, row.other, circle, 1)
                : KyrCreateDistanceMin(&factory, nullptr, circle, row.other, 1);
      // The limits have to be swapped together with the curves, or the circle would be cut to the
      // line's range and the line to the circle's.
      if (row.limited)
        order ? op->SetLimits(row.otherLimits, row.circleLimits)
              : op->SetLimits(row.circleLimits, row.otherLimits);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_NEAR(op->GetDistance(), row.distance, 1e-10);
      EXPECT_NEAR(op->GetMathPoint(1).DistanceTo(op->GetMathPoint(2)), row.distance, 1e-10);
      // The circle is the second curve when the order is swapped, so its point is then read at
      // index 2.
      const KyrMathPoint onCircle = op->GetMathPoint(order ? 2 : 1);
      // A meeting at distance 0 may be at either crossing of the line across, so the point is
      // compared only where the curves stay apart.
      if (row.distance > 0) ExpectAt(onCircle, row.onCircle);
      op->Remove();
    }
  }
}

// The face is z = 0 with x, y in [0, 2].
struct PointPlaneRow {
  const char* name;
  KyrMathPoint point;
  // Flags handed to the operator. With withLimits at 0 the limits are still passed but have no
  // effect: the foot (3, 1) is kept although the face ends at u = 2.
  int withLimits, borderAllowed;
  double distance;
  double u, v;
  // True when the foot lies outside and a border point replaces it. A foot that falls exactly on
  // the border, such as (2, 1), is expected to read false.
  bool onBorder;
  // Drops to 0 when the nearest point is a border point and those are refused; distance,
  // parameters and onBorder still describe that point.
  int solutions;
};

void PrintTo(const PointPlaneRow& row, std::ostream* os) { *os << row.name; }

class KyrDistancePtSurTest : public ::testing::TestWithParam<PointPlaneRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrDistancePtSurTest, Nearest_IsTheFootOrTheNearestBorderPoint) {
  const PointPlaneRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // The surface limits are given as low u, low v, high u, high v.
  KyrDistanceMinPtSur* op = KyrCreateDistanceMinLim(&factory_, nullptr, row.point, plane,
                                                    KyrSurLimits(0.0, 0.0, 2.0, 2.0),
                                                    row.withLimits, row.borderAllowed, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  EXPECT_NEAR(op->GetSurParam().GetU(), row.u, 1e-12);
  EXPECT_NEAR(op->GetSurParam().GetV(), row.v, 1e-12);
  EXPECT_NEAR(op->GetMathPoint().DistanceTo(row.point), row.distance, 1e-12);
  EXPECT_EQ(op->IsOnBorder(), row.onBorder);
  EXPECT_EQ(op->GetNumberOfSolutions(), row.solutions);
  op->Remove();
}

// In FootBeyondACorner the point (3, 4, 2) is nearest to the corner (2, 2, 0): offsets of 1, 2 and
// 2 give a distance of 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDistancePtSurTest,
    ::testing::Values(PointPlaneRow{"FootInside", {1, 1.5, 3}, 1, 1, 3.0, 1, 1.5, false, 1},
                      PointPlaneRow{"FootBeyondAnEdge", {3, 1, 0}, 1, 1, 1.0, 2, 1, true, 1},
                      PointPlaneRow{"FootBeyondACorner", {3, 4, 2}, 1, 1, 3.0, 2, 2, true, 1},
                      PointPlaneRow{"FootOnTheBorder", {2, 1, 1}, 1, 1, 1.0, 2, 1, false, 1},
                      // Border points refused: the distance is still the border point's.
                      PointPlaneRow{
                          "FootOutsideBorderRefused", {3, 1, 0}, 1, 0, 1.0, 2, 1, true, 0},
                      PointPlaneRow{"LimitsIgnored", {3, 1, 1}, 0, 1, 1.0, 3, 1, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrDistancePtSurRules, OwnLimitsOfThePlane_AreTheDefault) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                        KyrSurLimits(0.0, 0.0, 1.0, 1.0));
  ASSERT_NE(plane, nullptr);
  // No limits are passed here, so the plane's own must apply: (4, 0.5, 0) is brought to (1, 0.5,
  // 0), 3 away. On an unlimited plane the distance would be 0, as the point lies in it.
  KyrDistanceMinPtSur* op =
      KyrCreateDistanceMin(&factory, nullptr, KyrMathPoint(4, 0.5, 0), plane, 1, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_NEAR(op->GetDistance(), 3.0, 1e-12);
  ExpectAt(op->GetMathPoint(), KyrMathPoint(1, 0.5, 0));
  op->Remove();
}

// ---- Elementary surfaces: the nearest point within limits against a dense sampling.

struct ElementaryRow {
  const char* name;
  // A maker rather than a surface, because the rows are built before the test that owns the
  // factory starts.
  std::function<KyrSurface*(KyrGeoFactory&)> make;
  KyrSurLimits limits;
  KyrMathPoint point;
  bool onBorder;
};
void PrintTo(const ElementaryRow& row, std::ostream* os) { *os << row.name; }

class KyrDistanceMinPtElementaryTest : public ::testing::TestWithParam<ElementaryRow> {};

// Brackets the answer with a grid of points on the surface, so the rows need no distance worked
// out by hand.
TEST_P(KyrDistanceMinPtElementaryTest, NearestPoint_IsTheSamplingsLowestAndInTheLimits) {
  const ElementaryRow& row = GetParam();
  KyrGeoFactory factory;
  KyrSurface* surface = row.make(factory);
  ASSERT_NE(surface, nullptr);
  KyrDistanceMinPtSur* op =
      KyrCreateDistanceMinLim(&factory, nullptr, row.point, surface, row.limits, 1, 1, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->IsOnBorder(), row.onBorder);
  EXPECT_EQ(op->GetNumberOfSolutions(), 1);
  const KyrSurParam param = op->GetSurParam();
  // The margin lets a parameter placed on a limit differ from it by rounding.
  EXPECT_TRUE(row.limits.IsContaining(param, 1e-12));
  // Evaluates the surface at the returned parameters, which ties them to the reported distance.
  EXPECT_NEAR(op->GetDistance(), row.point.DistanceTo(surface->EvalPoint(param)), 1e-12);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  row.limits.GetExtremities(lowU, lowV, highU, highV);
  // Negative means that nothing has been sampled yet, since a distance is never below 0.
  double sampled = -1.0;
  const int n = 500;
  // Both ends are included, so the grid covers the borders and corners, where the nearest point of
  // the border rows lies.
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      // The range, a double, is multiplied by the index before the division; i / n alone would be
      // an integer division and give 0 up to the last step.
      const double d = row.point.DistanceTo(surface->EvalPoint(
          KyrSurParam(lowU + (highU - lowU) * i / n, lowV + (highV - lowV) * j / n)));
      if (sampled < 0.0 || d < sampled) sampled = d;
    }
  // No sample may be nearer than the answer, which catches a wrong border or a merely local
  // minimum.
  EXPECT_LE(op->GetDistance(), sampled + 1e-12);
  // The grid may miss the true foot slightly. In CylinderFootInside the u step is 2π / 500, about
  // 0.0126, so a sample lies within 0.0063 radians of the foot and its distance is only about 1e-4
  // too large, inside the 1e-3 allowed.
  EXPECT_GT(op->GetDistance(), sampled - 1e-3);
  op->Remove();
}

constexpr double kPi = KyrPI;

// Radius 2 about z, with u the angle and v the height, so limits of 0 to 4 in v keep z between 0
// and 4.
KyrSurface* Cylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
}
KyrSurface* Cone(KyrGeoFactory& f) {
  return f.CreateCone(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0, 0.5);
}
// Centred away from the origin, so an answer that left out the centre's offset would fail.
KyrSurface* Sphere(KyrGeoFactory& f) { return f.CreateSphere(KyrMathPoint(1, 1, 1), 2.0); }
KyrSurface* Torus(KyrGeoFactory& f) {
  return f.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 3.0, 1.0);
}

// In CylinderFootInTheNextTurn the point is at angle π/2 but the limits run from 2π to 3π, so the
// foot must be found one turn on, at 5π/2, and not be taken for a border point. In
// CylinderBesideTheArc the point's angle is about -1.89, nearer to the arc's start at 0 than to
// its end at 1, so the start answers.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDistanceMinPtElementaryTest,
    ::testing::Values(ElementaryRow{"CylinderFootInside", &Cylinder, KyrSurLimits(0, 0, 2 * kPi, 4),
                                    KyrMathPoint(3, 1, 2), false},
                      ElementaryRow{"CylinderFootInTheNextTurn", &Cylinder,
                                    KyrSurLimits(2 * kPi, 0, 3 * kPi, 4), KyrMathPoint(0, 3, 2),
                                    false},
                      ElementaryRow{"CylinderAboveTheTop", &Cylinder,
                                    KyrSurLimits(0, 0, 2 * kPi, 4), KyrMathPoint(3, 1, 6), true},
                      ElementaryRow{"CylinderBesideTheArc", &Cylinder, KyrSurLimits(0, 0, 1, 4),
                                    KyrMathPoint(-1, -3, 2), true},
                      ElementaryRow{"CylinderInsideBehindTheArc", &Cylinder,
                                    KyrSurLimits(0, 0, 1, 4), KyrMathPoint(-0.5, -0.5, 5), true},
                      ElementaryRow{"ConeBelowItsBand", &Cone, KyrSurLimits(0, 1, 2 * kPi, 3),
                                    KyrMathPoint(4, 0, -1), true},
                      ElementaryRow{"ConeBesideItsArc", &Cone, KyrSurLimits(0, 0, 2, 3),
                                    KyrMathPoint(0, -3, 1), true},
                      ElementaryRow{"SphereCap", &Sphere, KyrSurLimits(0, 1.0, 2 * kPi, 0.5 * kPi),
                                    KyrMathPoint(5, 1, 1), true},
                      ElementaryRow{"SpherePatchAcrossTheCentre", &Sphere,
                                    KyrSurLimits(0.2, -0.5, 1.0, 0.5), KyrMathPoint(0, 0, 1), true},
                      ElementaryRow{"SphereFootInside", &Sphere, KyrSurLimits(0, -1, 2 * kPi, 1),
                                    KyrMathPoint(4, 1, 1.5), false},
                      ElementaryRow{"TorusOuterBand", &Torus, KyrSurLimits(0, -0.5, 2 * kPi, 0.5),
                                    KyrMathPoint(0, 0, 3), true},
                      ElementaryRow{"TorusPatchAcrossTheAxis", &Torus, KyrSurLimits(0, 1, 1, 2),
                                    KyrMathPoint(-4, -1, 0.5), true},
                      ElementaryRow{"TorusFootInside", &Torus, KyrSurLimits(0, 0, 2 * kPi, 2 * kPi),
                                    KyrMathPoint(5, 1, 0.3), false}),
    [](const ::testing::TestParamInfo<ElementaryRow>& info) {
      return std::string(info.param.name);
    });
}  // namespace
