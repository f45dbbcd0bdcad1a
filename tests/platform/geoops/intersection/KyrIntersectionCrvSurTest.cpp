// Curve/plane intersection: a line through a face, along it, missing it, with curve limits and
// a search box; every straight curve on one line; circles crossing, touching and missing; the
// type codes of the hits and the refusal of other curve kinds.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrIntersectionSurSur.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {

// Compares by coordinate, so a failure shows which one is off.
void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

// The face is z = 0 with x, y in [0, 2]; the line runs from `from` (parameter 0) to `to` (1).
struct LineRow {
  const char* name;
  KyrMathPoint from, to;
  bool limited;  // curve limits [0, 1] set
  // At most one of the two counts is 1 in a row: a hit, a stretch, or neither.
  int points;
  int curves;
  double t0, t1;          // the hit's parameter (t0), or the curve's limits
  KyrMathPoint at0, at1;  // the hit, or the ends of the curve
};

void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class KyrLinePlaneTest : public ::testing::TestWithParam<LineRow> {
 protected:
  KyrGeoFactory factory_;
};

// Sets the face as surface limits, runs, and then checks the single hit or the single stretch. A
// row with neither ends at the two counts, so its remaining fields are not read.
TEST_P(KyrLinePlaneTest, Solutions_AreTheHitOrTheLineInsideTheFace) {
  const LineRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrLine* line = factory_.CreateLine(row.from, row.to);
  ASSERT_NE(line, nullptr);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane, 1);
  // Without limits the line counts over its whole length, beyond its two points too.
  // HitBeyondTheCurveLimits meets z = 0 at parameter -1 and is dropped because of this call alone.
  if (row.limited) op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  // The plane has no border of its own; these limits, taken from two opposite corners, make it the
  // face.
  op->SetLimits(LimitsCovering(*plane, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), row.points);
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  if (row.points == 1) {
    ASSERT_TRUE(op->NextPoint());
    EXPECT_NEAR(op->GetCrvParam().GetParam(), row.t0, 1e-12);
    EXPECT_EQ(op->GetPointType(), KyrIntersectionCrvSur::kPointTransversal);
    ExpectAt(plane->EvalPoint(op->GetSurParam()), row.at0);
    // The surface parameter and the curve parameter are checked apart, as either could be wrong
    // while the other is right.
    ExpectAt(line->EvalPoint(op->GetCrvParam()), row.at0);
    EXPECT_FALSE(op->NextPoint());
  }
  if (row.curves == 1) {
    ASSERT_TRUE(op->NextCurve());
    const KyrCrvLimits limits = op->GetCrvLimits();
    EXPECT_NEAR(limits.GetLow().GetParam(), row.t0, 1e-12);
    EXPECT_NEAR(limits.GetHigh().GetParam(), row.t1, 1e-12);
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), plane);
    // The p-curve has its own range, 0 to 1 over the stretch found, so it is not evaluated at t0
    // and t1. For AlongTheFace, 0 on it is 0.25 on the line.
    ExpectAt(pcurve->EvalPoint(KyrCrvParam(0.0)), row.at0);
    ExpectAt(pcurve->EvalPoint(KyrCrvParam(1.0)), row.at1);
    EXPECT_FALSE(op->NextCurve());
  }
  op->Remove();
}

// Fills the point fields that the test does not read for a row.
const KyrMathPoint kO;
// In AlongTheFace x = -1 + 4 t, which is within [0, 2] for t from 0.25 to 0.75. Backwards, x = 3 -
// 4 t gives the same parameters, but the stretch then starts at x = 2, so at0 and at1 change
// places. A hit or a stretch on the border of the face counts as inside.
const LineRow kLineRows[] = {
    {"ThroughTheFace", {1, 1, -1}, {1, 1, 1}, false, 1, 0, 0.5, 0, {1, 1, 0}, kO},
    {"ObliqueThroughTheFace", {0.5, 0.5, -1}, {1.5, 1.5, 1}, false, 1, 0, 0.5, 0, {1, 1, 0}, kO},
    {"ThroughAnEdgeOfTheFace", {2, 1, -1}, {2, 1, 1}, false, 1, 0, 0.5, 0, {2, 1, 0}, kO},
    {"HitBeyondTheCurveLimits", {1, 1, 1}, {1, 1, 2}, true, 0, 0, 0, 0, kO, kO},
    {"HitOutsideTheFace", {3, 1, -1}, {3, 1, 1}, false, 0, 0, 0, 0, kO, kO},
    {"ParallelAbove", {0, 0, 1}, {1, 1, 1}, false, 0, 0, 0, 0, kO, kO},
    {"AlongTheFace", {-1, 1, 0}, {3, 1, 0}, false, 0, 1, 0.25, 0.75, {0, 1, 0}, {2, 1, 0}},
    {"AlongTheFaceBackwards", {3, 1, 0}, {-1, 1, 0}, false, 0, 1, 0.25, 0.75, {2, 1, 0}, {0, 1, 0}},
    {"AlongTheFaceWithinLimits", {0.5, 1, 0}, {1, 1, 0}, true, 0, 1, 0, 1, {0.5, 1, 0}, {1, 1, 0}},
    {"AlongAnEdgeOfTheFace", {-1, 2, 0}, {3, 2, 0}, false, 0, 1, 0.25, 0.75, {0, 2, 0}, {2, 2, 0}},
    {"InThePlaneMissingTheFace", {-1, 3, 0}, {3, 3, 0}, false, 0, 0, 0, 0, kO, kO},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrLinePlaneTest, ::testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrLinePlaneRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  // Must stay below factory_: members are initialised in the order they are declared, and this one
  // uses the factory.
  KyrPlane* plane_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
};

// The hit is at (1, 1, 0). The first box spans x from 0.5 to 1.5 and holds it; the second spans
// 1.5 to 2.5 and does not. The surface is left unlimited, so the box alone decides.
TEST_F(KyrLinePlaneRulesTest, SearchBox_DropsAHitOutsideIt) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1));
  for (bool inside : {true, false}) {
    KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane_, 1);
    const double x = inside ? 0.5 : 1.5;
    op->SetSearchBox(KyrMathBox(KyrMathPoint(x, 0, -1), KyrMathPoint(x + 1, 2, 1)));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfPoints(), inside ? 1 : 0);
    op->Remove();
  }
}

// Covers refusals at two moments: a curve of no usable kind or a null surface when the
// intersection is created, and a reading out of turn on a valid operator.
TEST_F(KyrLinePlaneRulesTest, OtherCurveKinds_AreRefused) {
  // An edge curve without member has no straight carrier.
  KyrEdgeCurve blank(nullptr);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIntersection(&factory_, nullptr, &blank, plane_, 1); }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(GeoOpsErrorOf([&] {
              // The cast selects the surface overload, which nullptr by itself cannot.
              KyrCreateIntersection(&factory_, nullptr, line, static_cast<KyrSurface*>(nullptr), 1);
            }),
            KyrGeoOperatorsError::kBadArgument);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane_, 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfPoints(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  // The run did find a hit, but neither NextPoint nor NextCurve has been called, so no solution is
  // current.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCrvParam(); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPCurve(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

}  // namespace

namespace {

// The straight curves that lie on one line: the line itself, an edge curve over it, the
// intersection curve of two planes through it, and a p-line of one of those planes. Each
// meets the plane z = 0 at the point of the line, transversally, with the same surface
// parameter.
TEST(KyrStraightCurvePlaneTest, EveryStraightCurveOnALine_HitsThePlaneWhereTheLineDoes) {
  KyrGeoFactory factory;
  KyrPlane* floor = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // The planes x = 1 and y = 1 meet in the vertical line through (1, 1, 0), the one that `line`
  // runs on.
  KyrPlane* wallX = MakePlane(factory, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  KyrPlane* wallY = MakePlane(factory, KyrMathPoint(0, 1, 0), KyrMathVector(0, 1, 0));
  const KyrMathPoint from(1, 1, -1), to(1, 1, 3), hit(1, 1, 0);
  KyrLine* line = factory.CreateLine(from, to);
  KyrEdgeCurve* overLine = factory.CreateEdgeCurve(line);
  // The (u, v) of both ends on the first wall serve twice: as the ends of the p-line and as the
  // corners of the limits for the intersection of the walls.
  KyrSurParam onWall0, onWall1;
  wallX->InvertPoint(from, onWall0);
  wallX->InvertPoint(to, onWall1);
  KyrPLine* pline = factory.CreatePLine(wallX, onWall0, onWall1);
  KyrIntersectionSurSur walls(&factory, nullptr, wallX, wallY, 1);
  walls.SetLimits(wallX, KyrSurLimits(onWall0, onWall1));
  ASSERT_EQ(walls.Run(), 0);
  ASSERT_TRUE(walls.NextCurve());
  KyrEdgeCurve* intersection = walls.GetEdgeCurve();
  ASSERT_TRUE(line && overLine && pline && intersection);

  KyrSurParam expected;
  // The expected surface parameter comes from the plane itself and is shared by all four curves.
  floor->InvertPoint(hit, expected);
  const std::pair<const char*, KyrCurve*> curves[] = {{"line", line},
                                                      {"edge curve", overLine},
                                                      {"p-line", pline},
                                                      {"intersection curve", intersection}};
  for (const auto& [name, curve] : curves) {
    SCOPED_TRACE(name);
    KyrIntersectionCrvSur op(&factory, nullptr, curve, floor, 1);
    ASSERT_EQ(op.Run(), 0);
    ASSERT_EQ(op.GetNumberOfPoints(), 1);
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    ASSERT_TRUE(op.NextPoint());
    EXPECT_EQ(op.GetPointType(), KyrIntersectionCrvSur::kPointTransversal);
    // Each curve may have its own parametrisation of the line, so the place is compared and not
    // the curve parameter.
    ExpectAt(curve->EvalPoint(op.GetCrvParam()), hit);
    EXPECT_NEAR(op.GetSurParam().GetU(), expected.GetU(), 1e-9);
    EXPECT_NEAR(op.GetSurParam().GetV(), expected.GetV(), 1e-9);
  }
}

// A circle against the plane z = 0, with its limits.
struct CirclePlaneRow {
  const char* name;
  KyrMathPoint centre;
  KyrMathVector normal;
  double radius;
  // The curve limits, from the angle of the circle's highest point; low == high: the circle's
  // own limits.
  double low, high;
  int points;
  // A row without points still needs a value here, but it is not read.
  int type;  // of every point
};

void PrintTo(const CirclePlaneRow& row, std::ostream* os) { *os << row.name; }

constexpr int kCross = KyrIntersectionCrvSur::kPointTransversal;
constexpr int kTouch = KyrIntersectionCrvSur::kPointTangent;

// With the centre at z = 0.5 and radius 1 the crossings lie 120 and 240 degrees from the top. The
// half circle 0 to 180 keeps the first; the arc 180 to 540 keeps 240 and, one turn later, 120 +
// 360 = 480. At height 1.0005 the lowest point is 0.0005 off the plane and still counts as a
// touch. At 1 - 1e-8 the crossings are 2 sqrt(2e-8), about 2.8e-4, apart and merge into one touch,
// while at 0.999 they are about 0.09 apart and stay two.
const CirclePlaneRow kCirclePlaneRows[] = {
    {"CrossingTwice", {0, 0, 0.5}, {1, 0, 0}, 1.0, 0, 0, 2, kCross},
    {"CrossingTwiceTilted", {0, 0, 0.2}, {1, 0, 1}, 1.0, 0, 0, 2, kCross},
    {"CrossingTwiceNearTheTop", {0, 0, 0.999}, {1, 0, 0}, 1.0, 0, 0, 2, kCross},
    {"Touching", {0, 0, 1}, {1, 0, 0}, 1.0, 0, 0, 1, kTouch},
    {"TouchingFromBelow", {0, 0, -1}, {0, 1, 0}, 1.0, 0, 0, 1, kTouch},
    {"TouchingWithinResolutionAbove", {0, 0, 1.0005}, {1, 0, 0}, 1.0, 0, 0, 1, kTouch},
    {"CrossingsCloserThanResolution", {0, 0, 1 - 1e-8}, {1, 0, 0}, 1.0, 0, 0, 1, kTouch},
    {"Missing", {0, 0, 2}, {1, 0, 0}, 1.0, 0, 0, 0, kCross},
    {"ParallelApart", {0, 0, 1}, {0, 0, 1}, 1.0, 0, 0, 0, kCross},
    {"HalfCircleKeepsOneCrossing", {0, 0, 0.5}, {1, 0, 0}, 1.0, 0, M_PI, 1, kCross},
    {"ArcPastTheTurnKeepsBoth", {0, 0, 0.5}, {1, 0, 0}, 1.0, M_PI, 3 * M_PI, 2, kCross},
};

class KyrCirclePlaneTest : public ::testing::TestWithParam<CirclePlaneRow> {};

// Finds the circle's highest point, turns the row's limits into parameters of the circle, and then
// checks number, type, order and place of the points.
TEST_P(KyrCirclePlaneTest, Circle_GivesThePointsTheGeometrySays) {
  const CirclePlaneRow& row = GetParam();
  KyrGeoFactory factory;
  KyrPlane* floor = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrCircle* circle = factory.CreateCircle(row.centre, KyrMathDirection(row.normal), row.radius);
  ASSERT_NE(circle, nullptr);
  KyrIntersectionCrvSur op(&factory, nullptr, circle, floor, 1);
  // The height along the circle is the centre's z plus radius times (cos t * first.z + sin t *
  // second.z), which is greatest at this angle. Measuring from there frees the rows from the frame
  // the circle picks for its normal.
  double top = std::atan2(circle->GetSecondDirection().GetZ(), circle->GetFirstDirection().GetZ());
  if (top < 0.0) top += 2 * M_PI;
  const double low = top + row.low, high = top + row.high;
  // Equal low and high mark a row that keeps the circle's own limits; passing them on would ask
  // for an arc of no length.
  if (row.low != row.high) op.SetLimits(KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high)));
  ASSERT_EQ(op.Run(), 0);
  ASSERT_EQ(op.GetNumberOfPoints(), row.points);
  EXPECT_EQ(op.GetNumberOfCurves(), 0);
  // Below any angle, so the first point passes; after it the parameters must strictly rise, which
  // also rules out a point given twice.
  double previous = -1e300;
  while (op.NextPoint()) {
    EXPECT_EQ(op.GetPointType(), row.type);
    const double t = op.GetCrvParam().GetParam();
    EXPECT_GT(t, previous);
    previous = t;
    if (row.low != row.high) {
      // The parameter must lie in the limits as they were set, not brought back into the first
      // turn: with the arc that starts half a turn after the top, the second crossing is at top +
      // 480 degrees, not top + 120.
      EXPECT_GE(t, low);
      EXPECT_LE(t, high);
    }
    // The point is on the plane, where the surface parameter says.
    const KyrMathPoint point = circle->EvalPoint(KyrCrvParam(t));
    // The resolution is the bound here, not 1e-9, because a touch may be reported up to that far
    // off the plane, as in the row at height 1.0005.
    EXPECT_LE(std::fabs(point.GetZ()), factory.GetResolution());
    const KyrMathPoint onPlane = floor->EvalPoint(op.GetSurParam());
    EXPECT_LE(point.DistanceTo(onPlane), factory.GetResolution());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCirclePlaneTest, ::testing::ValuesIn(kCirclePlaneRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle of radius 1 about (1, 1) lying in the plane z = 0 (2e-4 above it, within the
// resolution), the plane's (u, v) being (x, y): its arcs inside the limits and the box.
struct CircleInPlaneRow {
  const char* name;
  KyrSurLimits limits;  // empty: the plane's own
  KyrMathBox box;       // empty: none
  // 0 stands for a row that must give no arc of any length.
  double kept;          // the angle kept, all arcs together
};

void PrintTo(const CircleInPlaneRow& row, std::ostream* os) { *os << row.name; }

class KyrCircleInPlaneTest : public ::testing::TestWithParam<CircleInPlaneRow> {};

// A circle in the plane gives stretches instead of points. The test adds up their angles and
// checks samples of each against its p-curve, the limits and the box.
TEST_P(KyrCircleInPlaneTest, Arcs_AreTheCurveSolutionsWithAPCircle) {
  const CircleInPlaneRow& row = GetParam();
  KyrGeoFactory factory;
  // The axes are given here rather than left to MakePlane, so that the limits in the table can be
  // written as x and y.
  KyrPlane* floor =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(1, 1, 2e-4), KyrMathDirection(0, 0, 1), 1);
  KyrIntersectionCrvSur op(&factory, nullptr, circle, floor, 1);
  if (!row.limits.IsEmpty()) op.SetLimits(row.limits);
  if (!row.box.IsEmpty()) op.SetSearchBox(row.box);
  // Clears the record just before the run, so that the check after it speaks for the run alone.
  ForgetOwedMembersMet();
  ASSERT_EQ(op.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op.GetNumberOfPoints(), 0);
  const double resolution = factory.GetResolution();
  double kept = 0.0;
  while (op.NextCurve()) {
    const KyrCrvLimits arc = op.GetCrvLimits();
    // The total is compared, not the number of arcs, so a stretch split where the circle's own
    // parameter starts would pass as well.
    kept += arc.GetParamLength();
    KyrPCurve* pcurve = op.GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetVolatileType(), KyrGeometricTypes::kPCircle);
    EXPECT_EQ(pcurve->GetSurface(), floor);
    // Takes both ends, where a cut by the limits or the box shows, and two places inside.
    for (double ratio : {0.0, 0.3, 0.5, 1.0}) {
      const KyrCrvParam t = arc.GetParamAt(ratio);
      const KyrMathPoint point = circle->EvalPoint(t);
      // The p-circle runs with the circle's angle, and the arc stays in the limits and the box.
      EXPECT_LE(point.DistanceTo(pcurve->EvalPoint(t)), resolution) << ratio;
      if (!row.limits.IsEmpty()) {
        // The small slack is for the ends of a cut arc, which lie on the limit itself up to
        // rounding.
        EXPECT_TRUE(row.limits.IsContaining(pcurve->EvalParam(t), 1e-9)) << ratio;
      }
      if (!row.box.IsEmpty()) {
        EXPECT_TRUE(row.box.IsContaining(point, 1e-9)) << ratio;
      }
    }
  }
  EXPECT_NEAR(kept, row.kept, 1e-9);
}

// The circle's x is 1 + cos a, so x <= 1.5 drops 60 degrees on each side of a = 0 and keeps 240,
// or 4 pi / 3. The box with y from 1 to 3 keeps the upper half. With x <= 1e-7 the half angle left
// is about sqrt(2e-7), an arc of some 9e-4, which is dropped as too short. The last limits start
// at 5, while the circle ends at 2.
const CircleInPlaneRow kCircleInPlaneRows[] = {
    {"WholeTurn", KyrSurLimits(), KyrMathBox(), 2 * M_PI},
    // x <= 1.5 leaves out the third of the turn where cos > 1/2.
    {"CutByTheLimits", KyrSurLimits(-5, -5, 1.5, 5), KyrMathBox(), 4 * M_PI / 3},
    {"CutByTheBox", KyrSurLimits(), KyrMathBox(KyrMathPoint(-1, 1, -1), KyrMathPoint(3, 3, 1)),
     M_PI},
    {"ArcShorterThanTheResolution", KyrSurLimits(-5, -5, 1e-7, 5), KyrMathBox(), 0.0},
    {"OutsideTheLimits", KyrSurLimits(5, 5, 6, 6), KyrMathBox(), 0.0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrCircleInPlaneTest, ::testing::ValuesIn(kCircleInPlaneRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
