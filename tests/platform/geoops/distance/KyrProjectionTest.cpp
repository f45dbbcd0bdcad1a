// Projections: a point on a plane (along the normal or a direction, within the limits) and on
// a line within limits, orthogonally or along a direction; a segment on a plane as a p-line (its
// ends, parameters, map, distance), cut by the limits or by a distance, a segment along the normal
// as a point; a circle or an arc on a plane as a p-circle; the report of points between a segment
// and its projection.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrEllipse.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoOperatorsError.h"
#include "KyrInclusionPtSur.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrProjectionCrvSur.h"
#include "KyrProjectionPtCrv.h"
#include "KyrProjectionPtSur.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrTestOwedMembers.h"

namespace {

// A KyrLine made from two points runs from parameter 0 at the first to 1 at the second, so these
// limits hold the whole segment of each line they are passed with.
const KyrCrvLimits kUnit(KyrCrvParam(0.0), KyrCrvParam(1.0));
// The bounds are ordered low u, low v, high u, high v. On the plane through the origin with normal
// z, u and v read as x and y, so the point (3, 1, 0) has u = 3 and lies outside.
const KyrSurLimits kFace(0.0, 0.0, 2.0, 2.0);

// Compares coordinate by coordinate with non-fatal checks, so one failure still reports the other
// two. The tolerance of 1e-9 is looser than the 1e-12 used below for parameters and distances.
void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

// The face is z = 0 with x, y in [0, 2].
struct PointPlaneRow {
  // Becomes the suffix of the generated test's name, so it must be unique within its suite and
  // hold nothing but letters, digits and underscores.
  const char* name;
  KyrMathPoint point;
  // Empty means the projection goes along the plane's normal: the test then passes a null
  // direction. A vector here need not have unit length.
  std::optional<KyrMathVector> direction;
  // When false the test expects a run that succeeds with zero solutions, and the image and
  // distance of the row are not read.
  bool projected;
  KyrMathPoint image;
  // Measured from the point to its image, without sign: the point at z = -2 has distance 2, and
  // going from (0, 1, 1) to (1, 1, 0) along a slant gives sqrt(2), not the height 1.
  double distance;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes, so it must stay in the namespace of the row type.
void PrintTo(const PointPlaneRow& row, std::ostream* os) { *os << row.name; }

class KyrProjectionPtSurTest : public ::testing::TestWithParam<PointPlaneRow> {
 protected:
  // GoogleTest builds a new fixture for each row, so the geometry made for one row is not shared
  // with the next.
  KyrGeoFactory factory_;
};

// Makes the operator, bounds it by the face, runs it, then steps to the solution and reads it. The
// count is asserted before anything is read, because reading needs a current solution.
TEST_P(KyrProjectionPtSurTest, Image_IsTheFootAlongTheDirectionInsideTheLimits) {
  const PointPlaneRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // The converted direction is kept in a local that lives to the end of the test, since the
  // operator is given its address. Taking the address of a temporary would leave a dangling
  // pointer.
  std::optional<KyrMathDirection> direction;
  if (row.direction) direction = KyrMathDirection(*row.direction);
  KyrProjectionPtSur* op = KyrCreateProjection(&factory_, nullptr, row.point, plane,
                                               direction ? &*direction : nullptr, 1);
  // Set between creation and Run, so that the run itself leaves out a foot beyond the face: (3, 1,
  // 1) falls on (3, 1, 0), whose u of 3 exceeds 2, and gives no solution.
  op->SetLimits(kFace);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfSolutions(), row.projected ? 1 : 0);
  if (row.projected) {
    // Steps to the first solution; the reads that follow are of the solution it made current.
    ASSERT_TRUE(op->Next());
    ExpectAt(op->GetMathPoint(), row.image);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
    // GetPoint hands out a geometric object held by the factory, which is why the test can have
    // the factory remove it again. The plain coordinates from GetMathPoint need no such clean-up.
    KyrPointOnSurface* point = op->GetPoint();
    ASSERT_NE(point, nullptr);
    ExpectAt(point->GetMathPoint(), row.image);
    EXPECT_TRUE(factory_.Remove(point));
    // With a single solution the second step must answer false, which is how a caller's loop over
    // the solutions ends.
    EXPECT_FALSE(op->Next());
  }
  op->Remove();
}

// The direction is a line with no sense: (1, 0, -1) and (-1, 0, 1) both take (0, 1, 1) to (1, 1,
// 0). From (1, 1, 1) along (2, 0, -1) the plane is met at (3, 1, 0), off the face. A direction
// parallel to the plane finds nothing from height 1, but from a point already on the plane the
// answer is that point at distance 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrProjectionPtSurTest,
    ::testing::Values(
        PointPlaneRow{"AlongTheNormal", {1, 1.5, 3}, std::nullopt, true, {1, 1.5, 0}, 3.0},
        PointPlaneRow{"FromBelow", {1, 1.5, -2}, std::nullopt, true, {1, 1.5, 0}, 2.0},
        PointPlaneRow{
            "AlongADirection", {0, 1, 1}, KyrMathVector(1, 0, -1), true, {1, 1, 0}, std::sqrt(2.0)},
        PointPlaneRow{"AlongADirectionPointingAway",
                      {0, 1, 1},
                      KyrMathVector(-1, 0, 1),
                      true,
                      {1, 1, 0},
                      std::sqrt(2.0)},
        PointPlaneRow{"FootOutsideTheLimits", {3, 1, 1}, std::nullopt, false, {}, 0},
        PointPlaneRow{"DirectionOutOfTheLimits", {1, 1, 1}, KyrMathVector(2, 0, -1), false, {}, 0},
        PointPlaneRow{"DirectionAlongThePlane", {1, 1, 1}, KyrMathVector(1, 0, 0), false, {}, 0},
        PointPlaneRow{"DirectionAlongThePlaneFromThePlane",
                      {1, 1, 0},
                      KyrMathVector(1, 0, 0),
                      true,
                      {1, 1, 0},
                      0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The segment runs from (0, 0, 0) at 0 to (4, 0, 0) at 1, limited to [0, 1].
struct PointLineRow {
  const char* name;
  KyrMathPoint point;
  bool projected;
  // The segment is 4 long, so the parameter of a foot is its x divided by 4: a foot at x = 2 is at
  // 0.5.
  double param;
  // Measured to the reported foot. When the foot is brought back to the end of the segment, the
  // distance is to that end and not to the unbounded line.
  double distance;
};

void PrintTo(const PointLineRow& row, std::ostream* os) { *os << row.name; }

class KyrProjectionPtCrvTest : public ::testing::TestWithParam<PointLineRow> {
 protected:
  KyrGeoFactory factory_;
};

// Here the limits are given when the operator is made, not through a setter as for the surface.
// They decide whether the perpendicular foot counts as a solution at all: a point past the end
// does not fall back to the nearest end.
TEST_P(KyrProjectionPtCrvTest, Foot_IsASolutionOnlyInsideTheLimits) {
  const PointLineRow& row = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
  KyrProjectionPtCrv* op =
      KyrCreateProjection(&factory_, nullptr, row.point, line, &kUnit, nullptr, 0);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfSolutions(), row.projected ? 1 : 0);
  if (row.projected) {
    ASSERT_TRUE(op->Next());
    EXPECT_NEAR(op->GetParam().GetParam(), row.param, 1e-12);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
    KyrPointOnCurve* point = op->GetPoint();
    ASSERT_NE(point, nullptr);
    // The point refers to the very line that was projected on, not to a copy, so pointer equality
    // is the right check.
    EXPECT_EQ(point->GetCurve(), line);
    EXPECT_TRUE(factory_.Remove(point));
  }
  op->Remove();
}

// The last rows bracket the slack at the ends. A foot at x = 4.0008 overshoots by 0.0008 and is
// accepted, but brought back to parameter 1, hence the distance sqrt(1 + 0.0008 squared). At x =
// 4.002 the overshoot is 0.002 and the foot is refused, as is the one a whole unit before the
// start.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrProjectionPtCrvTest,
    ::testing::Values(PointLineRow{"AsideTheMiddle", {2, 3, 0}, true, 0.5, 3.0},
                      PointLineRow{"AtTheStart", {0, 0, 1}, true, 0.0, 1.0},
                      PointLineRow{"BeyondTheEndWithinResolution",
                                   {4.0008, 1, 0},
                                   true,
                                   1.0,
                                   std::sqrt(1.0 + 0.0008 * 0.0008)},
                      PointLineRow{"BeyondTheEnd", {4.002, 1, 0}, false, 0, 0},
                      PointLineRow{"BeforeTheStart", {-1, 1, 0}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Along a direction, on the segment of the rows above: the foot is where the line through the
// point along the direction meets the segment.
struct PointLineDirectionRow {
  const char* name;
  KyrMathPoint point;
  // Not optional as in the rows for the plane: its address goes straight to the operator, and the
  // row outlives the test body.
  KyrMathDirection direction;
  bool projected;
  double param;
  // The length from the point to the foot on the segment, which includes any small offset by which
  // the line passes beside it.
  double distance;
};

void PrintTo(const PointLineDirectionRow& row, std::ostream* os) { *os << row.name; }

class KyrProjectionPtCrvDirectionTest : public ::testing::TestWithParam<PointLineDirectionRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrProjectionPtCrvDirectionTest, Foot_IsWhereTheLineAlongTheDirectionMeetsTheCurve) {
  const PointLineDirectionRow& row = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
  // The reset comes before the operator is made and the matching check after it is removed, so the
  // check covers creation, run, reading and removal for this row alone.
  ForgetOwedMembersMet();
  KyrProjectionPtCrv* op =
      KyrCreateProjection(&factory_, nullptr, row.point, line, &kUnit, &row.direction, 0);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfSolutions(), row.projected ? 1 : 0);
  if (row.projected) {
    ASSERT_TRUE(op->Next());
    EXPECT_NEAR(op->GetParam().GetParam(), row.param, 1e-12);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  }
  op->Remove();
  EXPECT_TRUE(NoOwedMemberMet());
}

// For the slanted row, (1, 3, 3) minus (-1, 3, 3) is (2, 0, 0): parameter 0.5 at sqrt(1 + 9 + 9) =
// sqrt(19). A line passing 1 above the segment misses it, while one passing 0.0008 above still
// counts. Going down from x = 6 meets the carrier line at parameter 1.5, beyond the limits. A line
// lying along the segment meets it everywhere, so there is no single foot and the count is 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrProjectionPtCrvDirectionTest,
    ::testing::Values(
        PointLineDirectionRow{"Across", {2, 3, 0}, KyrMathDirection(0, -1, 0), true, 0.5, 3.0},
        // Either sense of the direction reaches the foot.
        PointLineDirectionRow{
            "Slanted", {1, 3, 3}, KyrMathDirection(-1, 3, 3), true, 0.5, std::sqrt(19.0)},
        PointLineDirectionRow{
            "MissingTheCurve", {2, 3, 1}, KyrMathDirection(0, -1, 0), false, 0, 0},
        PointLineDirectionRow{"WithinTheResolution",
                              {2, 3, 0.0008},
                              KyrMathDirection(0, -1, 0),
                              true,
                              0.5,
                              std::sqrt(9.0 + 0.0008 * 0.0008)},
        PointLineDirectionRow{
            "BeyondTheLimits", {6, 3, 0}, KyrMathDirection(0, -1, 0), false, 0, 0},
        PointLineDirectionRow{"AlongTheCurve", {2, 0, 0}, KyrMathDirection(1, 0, 0), false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the same operator on a curve that lives on a surface, with null limits, in three ways:
// orthogonally, along the curve and along a crossing direction. Each operator is removed before
// the pointer is used for the next.
TEST(KyrProjectionPtCrvRules, PLine_AndADirectionAlongIt) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 1), KyrSurParam(2, 1));
  KyrProjectionPtCrv* op =
      KyrCreateProjection(&factory, nullptr, KyrMathPoint(0.5, 3, 2), pline, nullptr, nullptr, 0);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->Next());
  // The p-line runs from (0, 1) to (2, 1), so the foot (0.5, 1, 0) lies a quarter of the way along
  // it.
  EXPECT_NEAR(op->GetParam().GetParam(), 0.25, 1e-12);
  ExpectAt(op->GetMathPoint(), KyrMathPoint(0.5, 1, 0));
  op->Remove();
  // From (0.5, 3, 2) this direction runs parallel to the p-line without meeting it. That is an
  // ordinary empty result: Run still returns 0.
  const KyrMathDirection along(1, 0, 0);
  op = KyrCreateProjection(&factory, nullptr, KyrMathPoint(0.5, 3, 2), pline, nullptr, &along, 0);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfSolutions(), 0);
  op->Remove();
  // Two steps of (0, -1, -1) from (0.5, 3, 2) reach (0.5, 1, 0), the same foot as the orthogonal
  // case, so the parameter must again be 0.25.
  const KyrMathDirection down(0, -1, -1);
  op = KyrCreateProjection(&factory, nullptr, KyrMathPoint(0.5, 3, 2), pline, nullptr, &down, 0);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->Next());
  EXPECT_NEAR(op->GetParam().GetParam(), 0.25, 1e-12);
  op->Remove();
}

// A segment from `from` (0) to `to` (1) projected on the face z = 0, x, y in [0, 2].
struct SegmentRow {
  const char* name;
  KyrMathPoint from, to;
  std::optional<KyrMathVector> direction;
  // Chooses whether an image crossing the edge of the face is cut there or kept whole. It does not
  // decide whether an image fully outside is dropped: that gives nothing either way.
  bool clip;
  // The counts expected from the run. No row has both: a segment's image is either one p-line, one
  // point, or nothing.
  int curves, points;
  KyrSurParam start, end;  // the p-line's ends, or the point solution
  double first, second;    // the part of the segment projected
  // The largest distance between the projected part and its image: for a segment rising from
  // height 1 to 3 it is 3, and for one going from -1 through the face to 0.5 it is 1.
  double distance;
};

void PrintTo(const SegmentRow& row, std::ostream* os) { *os << row.name; }

class KyrProjectionCrvSurTest : public ::testing::TestWithParam<SegmentRow> {
 protected:
  KyrGeoFactory factory_;
};

// Reads the p-line or the point through its own stepping method, then compares the projected part
// of the segment in one place for both.
TEST_P(KyrProjectionCrvSurTest, Image_IsAPLineOrAPoint) {
  const SegmentRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrLine* line = factory_.CreateLine(row.from, row.to);
  ASSERT_NE(line, nullptr);
  std::optional<KyrMathDirection> direction;
  if (row.direction) direction = KyrMathDirection(*row.direction);
  KyrProjectionCrvSur* op = KyrCreateProjection(&factory_, nullptr, line, &kUnit, plane, &kFace,
                                                direction ? &*direction : nullptr, 1);
  // Must come before Run, which is where the cut is made.
  if (row.clip) op->SetClipToSurfaceLimits();
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  ASSERT_EQ(op->GetNumberOfPoints(), row.points);
  // Declared outside the two branches because either may fill them: a curve solution from
  // GetParams, a point solution from its limits.
  KyrCrvParam first, second;
  if (row.curves == 1) {
    ASSERT_TRUE(op->NextCurve());
    // The operator returns the general p-curve type; the cast checks that a straight segment gives
    // a true p-line and gives access to its end parameters.
    auto* pline = dynamic_cast<KyrPLine*>(op->GetPCurve());
    ASSERT_NE(pline, nullptr);
    EXPECT_EQ(pline->GetSurface(), plane);
    EXPECT_NEAR(pline->GetStartParam().GetU(), row.start.GetU(), 1e-12);
    EXPECT_NEAR(pline->GetStartParam().GetV(), row.start.GetV(), 1e-12);
    EXPECT_NEAR(pline->GetEndParam().GetU(), row.end.GetU(), 1e-12);
    EXPECT_NEAR(pline->GetEndParam().GetV(), row.end.GetV(), 1e-12);
    EXPECT_EQ(op->GetCurve(), line);
    op->GetParams(first, second);
    // The map sends each parameter of the segment to the p-line's parameter of its image.
    const KyrMapX* mapping = op->GetMapping();
    ASSERT_NE(mapping, nullptr);
    // Samples the ends and the middle of the projected part, not of the whole segment. In the
    // clipped row the part is [0, 0.5]: at t = 0.25 the source is at x = 1.5, and the map must
    // send t to 0.5 on the p-line running from u = 1 to u = 2.
    for (double t :
         {first.GetParam(), 0.5 * (first.GetParam() + second.GetParam()), second.GetParam()}) {
      const KyrMathPoint image = pline->EvalPoint(mapping->Apply(KyrCrvParam(t)));
      const KyrMathPoint source = line->EvalPoint(KyrCrvParam(t));
      // Without a direction the image keeps x and y of its source, so it can be checked point for
      // point. With one the image is shifted, and here the check is that it lies in the plane; the
      // row's end parameters cover the shift.
      if (!row.direction) {
        ExpectAt(image, KyrMathPoint(source.GetX(), source.GetY(), 0));
      }
      EXPECT_NEAR(image.GetZ(), 0.0, 1e-12);
    }
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
    EXPECT_FALSE(op->NextCurve());
  }
  if (row.points == 1) {
    ASSERT_TRUE(op->NextPoint());
    EXPECT_NEAR(op->GetSurParam().GetU(), row.start.GetU(), 1e-12);
    EXPECT_NEAR(op->GetSurParam().GetV(), row.start.GetV(), 1e-12);
    // A point solution still stands for a stretch of the segment, and its limits tell which: a
    // segment along the normal collapses as a whole, so they are 0 and 1.
    first = op->GetLimits().GetLow();
    second = op->GetLimits().GetHigh();
    EXPECT_NE(op->GetPoint(), nullptr);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  }
  // With no solution neither variable has been filled in, so there is nothing to compare.
  if (row.curves + row.points > 0) {
    EXPECT_NEAR(first.GetParam(), row.first, 1e-12);
    EXPECT_NEAR(second.GetParam(), row.second, 1e-12);
  }
  op->Remove();
}

// The clipped segment has x = 1 + 2t and reaches the edge x = 2 at t = 0.5. An image 0.0005 long
// becomes a point at its middle, 1.00025. At the corner the segment covers 1.0004 in x and y, of
// which 0.0004 is on the face: the part ends at 0.0004 / 1.0004 and the point is at the middle,
// 1.9998.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrProjectionCrvSurTest,
    ::testing::Values(
        SegmentRow{"AboveTheFace",
                   {0.5, 0.5, 1},
                   {1.5, 1.5, 3},
                   std::nullopt,
                   false,
                   1,
                   0,
                   {0.5, 0.5},
                   {1.5, 1.5},
                   0,
                   1,
                   3.0},
        SegmentRow{"ThroughTheFace",
                   {0.5, 1, -1},
                   {1.5, 1, 0.5},
                   std::nullopt,
                   false,
                   1,
                   0,
                   {0.5, 1},
                   {1.5, 1},
                   0,
                   1,
                   1.0},
        SegmentRow{"LeavingTheFaceClipped",
                   {1, 1, 1},
                   {3, 1, 1},
                   std::nullopt,
                   true,
                   1,
                   0,
                   {1, 1},
                   {2, 1},
                   0,
                   0.5,
                   1.0},
        SegmentRow{"LeavingTheFaceKeptWhole",
                   {1, 1, 1},
                   {3, 1, 1},
                   std::nullopt,
                   false,
                   1,
                   0,
                   {1, 1},
                   {3, 1},
                   0,
                   1,
                   1.0},
        SegmentRow{
            "MissingTheFace", {3, 3, 1}, {4, 3, 1}, std::nullopt, true, 0, 0, {}, {}, 0, 0, 0},
        SegmentRow{"MissingTheFaceUnclipped",
                   {3, 3, 1},
                   {4, 3, 1},
                   std::nullopt,
                   false,
                   0,
                   0,
                   {},
                   {},
                   0,
                   0,
                   0},
        SegmentRow{"AlongADirection",
                   {0.5, 0, 1},
                   {1.5, 0, 1},
                   KyrMathVector(0, 1, -1),
                   true,
                   1,
                   0,
                   {0.5, 1},
                   {1.5, 1},
                   0,
                   1,
                   std::sqrt(2.0)},
        SegmentRow{"DirectionAlongThePlane",
                   {0.5, 0.5, 1},
                   {1.5, 0.5, 1},
                   KyrMathVector(1, 0, 0),
                   true,
                   0,
                   0,
                   {},
                   {},
                   0,
                   0,
                   0},
        // A segment along the normal is a point; its farther end sets the distance.
        SegmentRow{"AlongTheNormalIsAPoint",
                   {1, 1, -1},
                   {1, 1, 2},
                   std::nullopt,
                   true,
                   0,
                   1,
                   {1, 1},
                   {},
                   0,
                   1,
                   2.0},
        SegmentRow{"ImageShorterThanTheResolution",
                   {1, 1, 1},
                   {1.0005, 1, 3},
                   std::nullopt,
                   true,
                   0,
                   1,
                   {1.00025, 1},
                   {},
                   0,
                   1,
                   3.0},
        // Cut by the limits to a part not longer than the resolution.
        SegmentRow{"TouchingACorner",
                   {1.9996, 1.9996, 1},
                   {3, 3, 1},
                   std::nullopt,
                   true,
                   0,
                   1,
                   {1.9998, 1.9998},
                   {},
                   0,
                   0.0004 / 1.0004,
                   1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A circle (or an arc of it from the angle 0) projected on the plane z = 0 through the origin.
// Its image is the foot of each of its points along the direction (the normal by default), and
// the box of the image is that of the ellipse it makes: exact corners per row.
struct CircleRow {
  const char* name;
  KyrMathPoint centre;
  // Any length will do, as it is turned into a direction before the circle is made: (0, -1, 1)
  // stands for a tilt of 45 degrees.
  KyrMathVector normal;
  double radius;
  double turn;  // the arc's angle
  std::optional<KyrMathVector> direction;
  double maxDistance;  // 0: no bound
  int error;           // the KyrGeoOperatorsError number Run raises, 0 when none
  int curves;
  // Left empty in the rows without a curve, where the test does not read them.
  KyrMathPoint low, high;  // the image's box
  // The distance of the farthest point of the arc from its image, so for a tilted circle it comes
  // from its highest point and not from its centre.
  double distance;
};

void PrintTo(const CircleRow& row, std::ostream* os) { *os << row.name; }

class KyrProjectionCircleOnPlaneTest : public ::testing::TestWithParam<CircleRow> {
 protected:
  KyrGeoFactory factory_;
};

// Compares the image with feet computed here independently, point by point through the operator's
// map, and then checks its extent by the box.
TEST_P(KyrProjectionCircleOnPlaneTest, Image_IsTheFootOfEachPointInsideTheEllipsesBox) {
  const CircleRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrCircle* circle = factory_.CreateCircle(row.centre, KyrMathDirection(row.normal), row.radius);
  ASSERT_NE(circle, nullptr);
  // The factor 2 keeps the edge curve's parameter apart from the circle's angle. For a full turn
  // the reported part must end at pi; an operator answering with the circle's own parameter would
  // say 2 pi and fail.
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(circle, KyrMapX(2.0, 0.0));
  ASSERT_NE(edgeCurve, nullptr);
  // The edge curve runs the circle at twice its angle: the arc is [0, turn / 2] of it.
  const KyrCrvLimits arc(KyrCrvParam(0.0), KyrCrvParam(0.5 * row.turn));
  std::optional<KyrMathDirection> direction;
  if (row.direction) direction = KyrMathDirection(*row.direction);
  // The plane gets no limits here, so an image may lie anywhere on it: the slanted half turn
  // reaches x = 2.5.
  KyrProjectionCrvSur* op = KyrCreateProjection(&factory_, nullptr, edgeCurve, &arc, plane, nullptr,
                                                direction ? &*direction : nullptr, 1);
  if (row.maxDistance > 0) op->SetMaxDistance(row.maxDistance);
  // The run is wrapped so that a raised error becomes a number to compare with the row. An
  // expected 0 also makes an unexpected error stop the test before any result is read.
  ASSERT_EQ(GeoOpsErrorOf([&] { op->Run(); }), row.error);
  // A refused run leaves no solutions to read, so these rows finish here after removing the
  // operator.
  if (row.error != 0) {
    op->Remove();
    return;
  }
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  if (row.curves == 1) {
    ASSERT_TRUE(op->NextCurve());
    KyrPCurve* image = op->GetPCurve();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSurface(), plane);
    KyrCrvParam first, second;
    op->GetParams(first, second);
    EXPECT_NEAR(first.GetParam(), 0.0, 1e-12);
    EXPECT_NEAR(second.GetParam(), 0.5 * row.turn, 1e-12);
    const KyrMapX* mapping = op->GetMapping();
    ASSERT_NE(mapping, nullptr);
    // The vector can stay unnormalised: the step computed below divides by its z, which cancels
    // its length.
    const KyrMathVector along = row.direction ? *row.direction : KyrMathVector(0, 0, 1);
    // Seventeen samples, both ends of the arc included.
    for (int k = 0; k <= 16; ++k) {
      const KyrCrvParam t(0.5 * row.turn * k / 16);
      const KyrMathPoint source = edgeCurve->EvalPoint(t);
      // The number of steps along the direction that bring the source to z = 0. From height 1
      // along (1, 0, -1) it is -1 / -1 = 1, so the foot moves by 1 in x. The z component must not
      // be 0; rows whose image is refused have returned before this point.
      const double s = -source.GetZ() / along.GetZ();
      ExpectAt(image->EvalPoint(mapping->Apply(t)),
               KyrMathPoint(source.GetX() + s * along.GetX(), source.GetY() + s * along.GetY(), 0));
    }
    KyrMathBox box;
    // The image has a parameter of its own, so the ends of the part go through the map before they
    // can serve as its limits. The box is then that of the arc: the half turn keeps y within [1,
    // 1.5] where the full circle would start at 0.5.
    ASSERT_TRUE(
        image->GetBoundingBox(KyrCrvLimits(mapping->Apply(first), mapping->Apply(second)), box));
    ExpectAt(box.GetLow(), row.low);
    ExpectAt(box.GetHigh(), row.high);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
  }
  op->Remove();
}

// The cosine of 45 degrees. A circle of radius 0.5 tilted by that angle has a half width of about
// 0.354 in y and spans the same amount in height, so its y runs from about 0.646 to 1.354.
constexpr double kHalfRoot2 = 0.70710678118654752440;

// The three bounded rows cover each way a bound can fall. At height 2 a bound of 1.5 excludes the
// whole circle, giving no curve and no error, and 2.5 includes it all. The tilted circle has
// heights from about 0.646 to 1.354, so a bound of 1 cuts it, and the run raises the unsupported
// error instead of returning a shortened result.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrProjectionCircleOnPlaneTest,
    ::testing::Values(
        CircleRow{"ParallelAlongTheNormal",
                  {1, 1, 2},
                  {0, 0, 1},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  0,
                  0,
                  1,
                  {0.5, 0.5, 0},
                  {1.5, 1.5, 0},
                  2.0},
        // Tilted by 45 degrees about x: an ellipse of half axes 0.5 along x and 0.5 / sqrt 2
        // along y; the circle's height runs 1 -+ 0.5 / sqrt 2.
        CircleRow{"TiltedAlongTheNormal",
                  {1, 1, 1},
                  {0, -1, 1},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  0,
                  0,
                  1,
                  {0.5, 1 - 0.5 * kHalfRoot2, 0},
                  {1.5, 1 + 0.5 * kHalfRoot2, 0},
                  1 + 0.5 * kHalfRoot2},
        // Along (1, 0, -1) the image is the circle moved by its height 1 along x, each point
        // sqrt 2 from its image; the half turn from the angle 0 keeps y on one side.
        CircleRow{"HalfTurnAlongASlantedDirection",
                  {1, 1, 1},
                  {0, 0, 1},
                  0.5,
                  KyrPI,
                  KyrMathVector(1, 0, -1),
                  0,
                  0,
                  1,
                  {1.5, 1, 0},
                  {2.5, 1.5, 0},
                  std::sqrt(2.0)},
        CircleRow{"FartherThanTheMaxDistance",
                  {1, 1, 2},
                  {0, 0, 1},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  1.5,
                  0,
                  0,
                  {},
                  {},
                  0},
        CircleRow{"WithinTheMaxDistance",
                  {1, 1, 2},
                  {0, 0, 1},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  2.5,
                  0,
                  1,
                  {0.5, 0.5, 0},
                  {1.5, 1.5, 0},
                  2.0},
        // Partly within the distance: the pieces are not followed.
        CircleRow{"PartlyWithinTheMaxDistance",
                  {1, 1, 1},
                  {0, -1, 1},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  1.0,
                  KyrGeoOperatorsError::kUnsupportedOperands,
                  0,
                  {},
                  {},
                  0},
        // Standing along the direction: a segment run to and fro.
        CircleRow{"PlaneHoldsTheDirection",
                  {1, 1, 1},
                  {1, 0, 0},
                  0.5,
                  2 * KyrPI,
                  std::nullopt,
                  0,
                  KyrGeoOperatorsError::kUnsupportedOperands,
                  0,
                  {},
                  {},
                  0}),
    [](const ::testing::TestParamInfo<CircleRow>& info) { return std::string(info.param.name); });

// Tries the operator's settings one at a time on a single segment whose height equals its x, so
// every expected cut can be read off directly: at parameter t both are 2t.
class KyrProjectionCrvSurModes : public ::testing::Test {
 protected:
  // The segment rises from the face z = 0 at (0, 1, 0) to the height 2 at (2, 1, 2).
  KyrProjectionCrvSur* MakeRising() {
    // The plane is made here and not in a SetUp, so a test that uses the member directly must call
    // this method first.
    plane_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    line_ = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(2, 1, 2));
    return KyrCreateProjection(&factory_, nullptr, line_, &kUnit, plane_, &kFace, nullptr, 1);
  }
  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrLine* line_ = nullptr;
};

// The height 2t stays within the bound of 1 up to t = 0.5, which is the part reported; the
// distance is then the bound itself, reached at the cut.
TEST_F(KyrProjectionCrvSurModes, MaxDistance_ProjectsOnlyTheNearPart) {
  KyrProjectionCrvSur* op = MakeRising();
  op->SetMaxDistance(1.0);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ASSERT_TRUE(op->NextCurve());
  KyrCrvParam first, second;
  op->GetParams(first, second);
  EXPECT_NEAR(first.GetParam(), 0.0, 1e-12);
  EXPECT_NEAR(second.GetParam(), 0.5, 1e-12);
  EXPECT_NEAR(op->GetDistance(), 1.0, 1e-12);
  // The p-line has its own range from 0 to 1, so 1 is its end at the cut, x = 1, and not the end
  // of the segment.
  ExpectAt(op->GetPCurve()->EvalPoint(KyrCrvParam(1.0)), KyrMathPoint(1, 1, 0));
  op->Remove();
}

// The segment is within 0.001 of the face up to t = 0.0005. The image of that part is 0.001 long,
// too short to be a curve, so it is reported as a point at its middle, u = 0.0005.
TEST_F(KyrProjectionCrvSurModes, OnSurfaceOnly_KeepsThePointWhereTheSegmentLeavesTheFace) {
  KyrProjectionCrvSur* op = MakeRising();
  op->SetOnSurfaceOnly();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  ASSERT_TRUE(op->NextPoint());
  // The part kept starts at the segment's own start, which makes the point one at a vertex.
  EXPECT_TRUE(op->IsOnVertex());
  // The small addition allows for rounding where the distance comes out at the bound itself.
  EXPECT_LE(op->GetDistance(), 0.001 + 1e-12);
  EXPECT_NEAR(op->GetSurParam().GetU(), 0.0005, 1e-12);
  op->Remove();
}

// Same situation as the test before, but with point solutions switched off: the short image must
// vanish and not come back as a tiny curve.
TEST_F(KyrProjectionCrvSurModes, PointSolutionsOff_DropsTheDegenerateImage) {
  KyrProjectionCrvSur* op = MakeRising();
  op->SetOnSurfaceOnly();
  op->SetPointSolutions(0);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves() + op->GetNumberOfPoints(), 0);
  op->Remove();
}

TEST_F(KyrProjectionCrvSurModes, VertexIndices_NumberTheExtremitiesWhenAsked) {
  KyrProjectionCrvSur* op = MakeRising();
  // Neither starting value is -1, so the first pair of checks shows that the call writes both
  // indices.
  int first = 0, second = 0;
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextCurve());
  op->GetVertexIndices(first, second);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(second, -1);
  // Changing the setting takes effect with another Run on the same operator. That run also starts
  // the reading afresh, so NextCurve must be called again before the indices are read.
  op->SetVertexIndices(1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextCurve());
  op->GetVertexIndices(first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  op->Remove();
}

// Follows the reading protocol step by step: before the run, after it but before stepping, on a
// curve, and past the last one. The first refusal has its own error number; the others are bad
// arguments.
TEST_F(KyrProjectionCrvSurModes, Reading_WithoutCurrentSolutionOrOfTheWrongKind_IsRefused) {
  KyrProjectionCrvSur* op = MakeRising();
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfCurves(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetDistance(); }), KyrGeoOperatorsError::kBadArgument);
  ASSERT_TRUE(op->NextCurve());
  // The current solution is a curve, and the surface parameter belongs to point solutions, so the
  // call is refused and does not answer with some point of the curve.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetSurParam(); }), KyrGeoOperatorsError::kBadArgument);
  // Stepping past the last curve also drops the current one, so the p-curve that was readable a
  // moment ago is refused next.
  EXPECT_FALSE(op->NextCurve());
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPCurve(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
  // Neither straight nor circular: refused when made.
  KyrEllipse* ellipse = factory_.CreateEllipse(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                               KyrMathDirection(1, 0, 0), 2.0, 1.0);
  // Makes sure the operand is a real ellipse, so that the error below comes from its kind and not
  // from a null pointer.
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              // The refusal is raised while creating, so no operator is handed back and there is
              // nothing to run or remove.
              KyrCreateProjection(&factory_, nullptr, ellipse, nullptr, plane_, nullptr, nullptr,
                                  1);
            }),
            KyrGeoOperatorsError::kUnsupportedOperands);
}

// The segment (0, 0, 1)-(2, 0, 1) and its image (0, 0)-(2, 0) on the plane z = 0, each as an
// edge curve between two points.
class KyrProjectionReportTest : public ::testing::Test {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so the tests can use the members
  // without checking them again.
  void SetUp() override {
    KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(2, 0, 1));
    pline_ = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
    source_ = factory_.CreateEdgeCurve(line_);
    // The image's edge curve runs over [0, 4]: its own parameter differs from the source's.
    image_ = factory_.CreateEdgeCurve(pline_, KyrMapX(0.25, 0.0));
    ASSERT_NE(source_, nullptr);
    ASSERT_NE(image_, nullptr);
    // The parameter given is that of the underlying curve, not of the edge curve: the end of the
    // image is at 1 on the p-line although its edge curve ends at 4 there.
    sourceStart_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.0), source_);
    sourceEnd_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(1.0), source_);
    imageStart_ = factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(0.0), image_);
    imageEnd_ = factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(1.0), image_);
  }
  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* source_ = nullptr;
  KyrEdgeCurve* image_ = nullptr;
  KyrPointOnEdgeCurve *sourceStart_ = nullptr, *sourceEnd_ = nullptr;
  KyrPointOnEdgeCurve *imageStart_ = nullptr, *imageEnd_ = nullptr;
};

TEST_F(KyrProjectionReportTest, EquivalentPoint_LiesAtTheSameRatioOnTheOtherSide) {
  // Relates the line and the p-line themselves, which both run over [0, 1] at the same pace, so it
  // is the identity in spite of the differing edge curve.
  const KyrMapX mapping(1.0, 0.0);
  // The report is a plain local object, not an operator from a creation function, so it needs
  // neither Run nor Remove.
  KyrProjectionReportEdgeCrvSur report(&factory_, nullptr, &mapping, source_, sourceStart_,
                                       sourceEnd_, image_, imageStart_, imageEnd_, pline_);
  KyrPointOnEdgeCurve* inner = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.25), source_);
  // The point is at 0.25 of the line, x = 0.5. The same quarter of the p-line gives (0.5, 0, 0),
  // which on the image's edge curve is parameter 1 and not 0.25.
  KyrPointOnEdgeCurve* image = report.GetEquivalentPoint(inner);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetEdgeCurve(), image_);
  ExpectAt(image->GetMathPoint(), KyrMathPoint(0.5, 0, 0));
  // And back, through the explicit form.
  KyrPointOnEdgeCurve* back = nullptr;
  // This form names the curve the point comes from and the one to reach, and hands the new point
  // back through its argument, with the return value telling whether there is one.
  ASSERT_TRUE(report.ReportPoint(image, image_, source_, back, pline_));
  ExpectAt(back->GetMathPoint(), KyrMathPoint(0.5, 0, 1));
  // The ends answer the other side's ends themselves.
  EXPECT_EQ(report.GetEquivalentPoint(sourceEnd_), imageEnd_);
  EXPECT_EQ(report.GetEquivalentPoint(imageStart_, image_, source_, nullptr), sourceStart_);
}

TEST_F(KyrProjectionReportTest, PointOnNeitherCurve_HasNoEquivalent) {
  // This constructor takes neither a map nor a p-curve, so the report has the two edge curves and
  // their end points to work from.
  KyrProjectionReportEdgeCrvSur report(&factory_, nullptr, source_, sourceStart_, sourceEnd_,
                                       image_, imageStart_, imageEnd_);
  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
  KyrEdgeCurve* elsewhere = factory_.CreateEdgeCurve(other);
  KyrPointOnEdgeCurve* stray = factory_.CreatePointOnEdgeCurve(other, KyrCrvParam(0.5), elsewhere);
  EXPECT_EQ(report.GetEquivalentPoint(stray), nullptr);
  // Naming the source as both sides gives no pair to cross between, so the answer is null even for
  // a point that is one of the known ends.
  EXPECT_EQ(report.GetEquivalentPoint(sourceStart_, source_, source_, nullptr), nullptr);
  EXPECT_EQ(report.GetConfiguration(), nullptr);
}

// A circle of radius 1 at the height 1 and its image along the axis, a parallel of the coaxial
// cylinder of radius 2: the equivalent point keeps its angle about the axis.
TEST(KyrProjectionReportCircleTest, CoaxialCircles_KeepTheAngleAboutTheAxis) {
  KyrGeoFactory factory;
  const KyrMathDirection z(0, 0, 1);
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 1), z, 1.0);
  KyrCylinder* cylinder = factory.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.0);
  // The p-line covers the angles 0 to pi at height 0, so its parameter is the angle divided by pi.
  KyrPLine* parallel = factory.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(KyrPI, 0));
  ASSERT_TRUE(circle && cylinder && parallel);
  KyrEdgeCurve* source = factory.CreateEdgeCurve(circle);
  // The map makes the edge curve run backwards at half pace: its parameter 0 is at angle pi and 2
  // is at angle 0. Copying a parameter from one edge curve to the other would therefore land at a
  // wrong angle.
  KyrEdgeCurve* image = factory.CreateEdgeCurve(parallel, KyrMapX(-0.5, 1.0));
  ASSERT_TRUE(source && image);
  // Takes an angle, so that both sides can be described alike; the division turns it into the
  // p-line's parameter.
  auto onImage = [&](double angle) {
    return factory.CreatePointOnEdgeCurve(parallel, KyrCrvParam(angle / KyrPI), image);
  };
  // On the circle the parameter is the angle itself. The ends at 0.5 and 2 match those given for
  // the image, and the point tested, at 1.2, lies between them.
  KyrPointOnEdgeCurve* sourceStart =
      factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.5), source);
  KyrPointOnEdgeCurve* sourceEnd = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(2.0), source);
  KyrProjectionReportEdgeCrvSur report(&factory, nullptr, source, sourceStart, sourceEnd, image,
                                       onImage(0.5), onImage(2.0));
  ForgetOwedMembersMet();
  KyrPointOnEdgeCurve* inner = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(1.2), source);
  KyrPointOnEdgeCurve* equivalent = report.GetEquivalentPoint(inner);
  ASSERT_NE(equivalent, nullptr);
  EXPECT_EQ(equivalent->GetEdgeCurve(), image);
  // The expected point is read from the cylinder at the same angle. Circle and cylinder are both
  // made from z alone, so this relies on their angles starting in the same direction.
  ExpectAt(equivalent->GetMathPoint(), cylinder->EvalPoint(KyrSurParam(1.2, 0)));
  // Starts from the point just found and uses the one-argument form again: the report tells from
  // the point's own edge curve which way to go.
  KyrPointOnEdgeCurve* back = report.GetEquivalentPoint(equivalent);
  ASSERT_NE(back, nullptr);
  ExpectAt(back->GetMathPoint(), circle->EvalPoint(KyrCrvParam(1.2)));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A helix on the cylinder of radius 1 and its orthogonal image on the coaxial cylinder of
// radius 2, a helix of the same (u, v), parametrised backwards through its edge curve's map:
// neither is straight nor a circle, and the equivalent point keeps its (u, v) both ways.
TEST(KyrProjectionReportHelixTest, OrthogonalImage_KeepsTheFoot) {
  KyrGeoFactory factory;
  const KyrMathDirection z(0, 0, 1);
  KyrCylinder* inner = factory.CreateCylinder(KyrMathPoint(), z, 1.0);
  KyrCylinder* outer = factory.CreateCylinder(KyrMathPoint(), z, 2.0);
  ASSERT_TRUE(inner && outer);
  // At parameter s this helix has u = pi s and v = s. The image has the same ends in (u, v) on the
  // wider cylinder, so equal parameters lie on a common radius.
  KyrPLine* helix = factory.CreatePLine(inner, KyrSurParam(0, 0), KyrSurParam(KyrPI, 1));
  KyrPLine* image = factory.CreatePLine(outer, KyrSurParam(0, 0), KyrSurParam(KyrPI, 1));
  ASSERT_TRUE(helix && image);
  KyrEdgeCurve* source = factory.CreateEdgeCurve(helix);
  // Reverses the edge curve, whose parameter is 1 minus that of the p-line: the point at u = 0.35
  // pi is at 0.35 on the p-line but at 0.65 on this edge curve.
  KyrEdgeCurve* onOuter = factory.CreateEdgeCurve(image, KyrMapX(-1.0, 1.0));
  ASSERT_TRUE(source && onOuter);
  // The parts: the source from u = 0.3 pi to 0.9 pi, the image over the same u.
  auto atU = [&](KyrPLine* pline, KyrEdgeCurve* curve, double u) {
    return factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(u / KyrPI), curve);
  };
  KyrProjectionReportEdgeCrvSur report(
      &factory, nullptr, source, atU(helix, source, 0.3 * KyrPI), atU(helix, source, 0.9 * KyrPI),
      onOuter, atU(image, onOuter, 0.3 * KyrPI), atU(image, onOuter, 0.9 * KyrPI));
  ForgetOwedMembersMet();
  // All three values lie strictly inside the parts, so the foot has to be computed; a value at 0.3
  // pi or 0.9 pi could be answered with a stored end point.
  for (double u : {0.35 * KyrPI, 0.5 * KyrPI, 0.85 * KyrPI}) {
    KyrPointOnEdgeCurve* there = report.GetEquivalentPoint(atU(helix, source, u));
    ASSERT_NE(there, nullptr) << u;
    EXPECT_EQ(there->GetEdgeCurve(), onOuter);
    ExpectAt(there->GetMathPoint(), outer->EvalPoint(KyrSurParam(u, u / KyrPI)));
    // Starts from an image point made independently and not from the one just found, so an error
    // in one direction cannot cancel out in the other.
    KyrPointOnEdgeCurve* back = report.GetEquivalentPoint(atU(image, onOuter, u));
    ASSERT_NE(back, nullptr) << u;
    EXPECT_EQ(back->GetEdgeCurve(), source);
    ExpectAt(back->GetMathPoint(), inner->EvalPoint(KyrSurParam(u, u / KyrPI)));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A plane whose parameters are not coordinates: through (1, 1, 1) with the normal (1, 1, 1).
// Every measure must read the same foot there.
TEST(KyrMeasuresOnATiltedPlane, InclusionDistanceAndProjections_AgreeOnTheFoot) {
  KyrGeoFactory factory;
  const KyrMathPoint origin(1, 1, 1);
  // Going through a direction gives the vector unit length, so the factors 2 and 0.0005 below are
  // true distances from the plane.
  const KyrMathVector unitNormal = KyrMathDirection(1, 1, 1).GetVector();
  KyrPlane* plane = MakePlane(factory, origin, KyrMathVector(1, 1, 1));
  const KyrMathPoint above = origin + unitNormal * 2.0;

  KyrProjectionPtSur* projection = KyrCreateProjection(&factory, nullptr, above, plane, nullptr, 1);
  ASSERT_EQ(projection->Run(), 0);
  ASSERT_TRUE(projection->Next());
  ExpectAt(projection->GetMathPoint(), origin);
  EXPECT_NEAR(projection->GetDistance(), 2.0, 1e-12);
  // Kept as a value before the operator is removed, to serve as the reference for the inclusion
  // below.
  const KyrSurParam foot = projection->GetSurParam();
  projection->Remove();

  // The point is 0.0005 off the plane, within the tolerance of 0.001, so it counts as included and
  // must be given the parameters of the same foot.
  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(&factory, nullptr, origin + unitNormal * 0.0005, plane, 0.001, 1, 1);
  ASSERT_EQ(inclusion->Run(), 0);
  ASSERT_TRUE(inclusion->Next());
  EXPECT_NEAR(inclusion->GetSurParam().GetU(), foot.GetU(), 1e-12);
  EXPECT_NEAR(inclusion->GetSurParam().GetV(), foot.GetV(), 1e-12);
  inclusion->Remove();

  // A segment parallel to the plane, 2 above it, whose image is the segment moved back.
  const KyrMathVector along(1, -1, 0);
  KyrLine* line = factory.CreateLine(above, above + along);
  KyrProjectionCrvSur* image =
      KyrCreateProjection(&factory, nullptr, line, &kUnit, plane, nullptr, nullptr, 1);
  ASSERT_EQ(image->Run(), 0);
  ASSERT_TRUE(image->NextCurve());
  ExpectAt(image->GetPCurve()->EvalPoint(KyrCrvParam(0.0)), origin);
  ExpectAt(image->GetPCurve()->EvalPoint(KyrCrvParam(1.0)), origin + along);
  EXPECT_NEAR(image->GetDistance(), 2.0, 1e-12);
  image->Remove();
}

}  // namespace
