// P-line/p-line intersection on one plane: crossings, contacts at the ends of the curves,
// overlaps with their parameter mapping, curves apart, the tolerance settings, the codes read on
// edge curves, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrIntersectionSurSur.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

using Op = KyrIntersectionPCrvPCrv;

// A segment of the plane z = 0, whose (u, v) are (x, y), from (u0, v0) to (u1, v1).
struct Segment {
  // Parameter 0 of the p-line stands at (u0, v0) and parameter 1 at (u1, v1), so the order of the
  // pairs sets the sense. {2, 0, 0, 0} is the same stretch as the first curve, run backwards.
  double u0, v0, u1, v1;
};

// A p-line on its own edge curve, with the points of its two ends (parameters 0 and 1).
struct Curve {
  // The members are plain pointers to objects made through the factory, so a Curve can be copied
  // or passed as a temporary without the objects going away with it.
  KyrPLine* pline = nullptr;
  KyrEdgeCurve* edgeCurve = nullptr;
  // The operator is created from these two points, and the tests compare them by address to see
  // whether a given point came back or a new one was made.
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

// The first curve of every case: from (0, 0) to (2, 0).
constexpr Segment kFirst{0, 0, 2, 0};

// Holds the factory and the plane z = 0 for one test, and builds curves and operators on them.
// Curves must come from the same holder to share a surface; two planes of equal geometry still
// count as two surfaces.
class PlaneCurves {
 public:
  PlaneCurves() : plane_(MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1))) {}

  KyrGeoFactory& Factory() { return factory_; }
  KyrPlane* Plane() { return plane_; }

  // The curve of `segment` on `plane` (this plane by default); with `reversed` the p-line runs
  // against its edge curve.
  Curve Make(const Segment& segment, bool reversed = false, KyrPlane* plane = nullptr) {
    Curve curve;
    curve.pline = factory_.CreatePLine(plane ? plane : plane_, KyrSurParam(segment.u0, segment.v0),
                                       KyrSurParam(segment.u1, segment.v1));
    // EXPECT is used because GoogleTest's ASSERT macros return without a value, which a function
    // returning a Curve does not allow.
    EXPECT_NE(curve.pline, nullptr);
    // Reversing touches the edge curve alone: the p-line keeps its sense, so codes read on the
    // p-line stay the same and just those read on the edge curve change.
    curve.edgeCurve = reversed ? factory_.CreateEdgeCurve(curve.pline, KyrMapX(-1.0, 1.0))
                               : factory_.CreateEdgeCurve(curve.pline);
    EXPECT_NE(curve.edgeCurve, nullptr);
    // Both points are placed by p-line parameter, so `start` is the p-line's start even when the
    // edge curve runs the other way.
    curve.start = factory_.CreatePointOnEdgeCurve(curve.pline, KyrCrvParam(0.0), curve.edgeCurve);
    curve.end = factory_.CreatePointOnEdgeCurve(curve.pline, KyrCrvParam(1.0), curve.edgeCurve);
    return curve;
  }

  // The operator on the two curves between their end points, released when the holder goes.
  static std::unique_ptr<Op, void (*)(Op*)> Intersect(KyrGeoFactory& factory, const Curve& a,
                                                      const Curve& b, bool check = true) {
    // The checked creation refuses points that disagree with their p-curve. The other one lets a
    // test build an operator on such points.
    Op* op = check ? KyrCreateIntersection(&factory, nullptr, a.start, a.end, a.pline, b.start,
                                           b.end, b.pline, 1)
                   : KyrCreateIntersectionNoCheck(&factory, nullptr, a.start, a.end, a.pline,
                                                  b.start, b.end, b.pline, 1);
    // The deleter calls Remove() in place of delete. A lambda without captures converts to the
    // plain function pointer named in the return type. The operator is released on every way out
    // of a test, including a failed ASSERT.
    return {op, [](Op* o) { o->Remove(); }};
  }
  // Shorthand for the usual case: this holder's own factory and the checked creation.
  std::unique_ptr<Op, void (*)(Op*)> Intersect(const Curve& a, const Curve& b) {
    return Intersect(factory_, a, b);
  }

 private:
  // Must stay declared before plane_: members are initialised in the order of declaration, and the
  // constructor makes the plane with this factory.
  KyrGeoFactory factory_;
  KyrPlane* plane_;
};

void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  // 1e-9 is far finer than the gaps of 4e-4 and 5e-4 that the operator treats as contact, so a
  // place read at the wrong side of such a gap fails here.
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

// The point answered on `curve` at the parameter `t`, where `limit` says which given point
// must come back (-1 the start, 1 the end, 0 a new point).
void ExpectPointOn(KyrPointOnEdgeCurve* point, const Curve& curve, double t, int limit) {
  // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
  ASSERT_NE(point, nullptr);
  if (limit < 0) {
    // The very object given at creation must be answered; a new point at the same place would not
    // do.
    EXPECT_EQ(point, curve.start);
  }
  if (limit > 0) {
    EXPECT_EQ(point, curve.end);
  }
  if (limit == 0) {
    // Inside the curve the answer must be neither of the given points.
    EXPECT_NE(point, curve.start);
    EXPECT_NE(point, curve.end);
  }
  EXPECT_EQ(point->GetEdgeCurve(), curve.edgeCurve);
  KyrCrvParam param;
  // The point must know the p-line it was asked for and give its parameter there, besides lying on
  // the right edge curve.
  ASSERT_TRUE(point->GetParam(curve.pline, param));
  EXPECT_NEAR(param.GetParam(), t, 1e-9);
  // The place is compared with this curve's own p-line, not with the other curve. When the curves
  // touch across a gap of 0.0005, the two answered points are that far apart and both are right.
  ExpectAt(point->GetMathPoint(), curve.pline->EvalPoint(KyrCrvParam(t)));
}

// ---- Point solutions --------------------------------------------------------------------

struct PointRow {
  const char* name;
  Segment second;
  double t1, t2;       // parameters of the solution on each curve
  int limit1, limit2;  // given point answered on each curve: -1 start, 1 end, 0 none
  // A transversal solution has opposite signs on the two curves, a tangent one the same code on
  // both.
  short sign1, sign2;
  short crossing;
  // True in the rows where at least one of the curves ends at the solution, that is where limit1
  // or limit2 is not 0.
  bool isolated;
};

// GoogleTest finds this function by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes. The other row types below do the same.
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrPCrvPCrvPointTest : public ::testing::TestWithParam<PointRow> {
 protected:
  // GoogleTest builds a new fixture for every row, so no curve or factory is carried from one case
  // to the next.
  PlaneCurves curves_;
};

TEST_P(KyrPCrvPCrvPointTest, OnePoint_AtItsPlaceWithItsCodes) {
  const PointRow& row = GetParam();
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make(row.second);
  // The order fixes the indices used below: the first curve is 1 and the second is 2 in the
  // readers that take an index.
  auto op = curves_.Intersect(first, second);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  EXPECT_EQ(op->GetNumberOfMixed(), 0);
  EXPECT_EQ(op->GetNumberOfConfusions(), 0);
  // The readers work on the current point, and there is none until NextPoint() has returned true.
  // Reading earlier raises an error.
  ASSERT_TRUE(op->NextPoint());
  EXPECT_NEAR(op->GetCurveParam(first.pline).GetParam(), row.t1, 1e-9);
  EXPECT_NEAR(op->GetCurveParam(second.pline).GetParam(), row.t2, 1e-9);
  // The index has to match the operand that the p-line belongs to, and the edge curve has to carry
  // that p-line; otherwise the reader refuses.
  ExpectPointOn(op->GetPointOnEdgeCurve(first.edgeCurve, first.pline, 1), first, row.t1,
                row.limit1);
  ExpectPointOn(op->GetPointOnEdgeCurve(second.edgeCurve, second.pline, 2), second, row.t2,
                row.limit2);
  EXPECT_EQ(op->GetPointSignature(first.pline), row.sign1);
  EXPECT_EQ(op->GetPointSignature(second.pline), row.sign2);
  EXPECT_EQ(op->GetPointCrossing(first.pline), row.crossing);
  EXPECT_EQ(op->GetPointCrossing(second.pline), row.crossing);
  EXPECT_EQ(op->IsIsolatedExtremityPoint(), row.isolated);
  // With the single point consumed, all three iterations must answer that nothing is left.
  EXPECT_FALSE(op->NextPoint());
  EXPECT_FALSE(op->NextMixed());
  EXPECT_FALSE(op->NextConfusion());
}

constexpr short kT = Op::kCrossingTransversal;
constexpr short kTangent = Op::kCrossingTangent;
// The sign on curve 1 follows the cross product of the directions, curve 1 by curve 2. For
// "Crossing", (2, 0) by (0, 2) gives 4, so the first curve reads positive and the second negative;
// running the second curve downwards gives -4 and swaps them.
constexpr short kPlus = Op::kSignPositive;
constexpr short kMinus = Op::kSignNegative;
// For tangent contacts the code compares the senses of the curves: {2, 0, 3, 0} carries on along
// the first curve, while {3, 0, 2, 0} comes towards it.
constexpr short kSame = Op::kSignSameDirection;
constexpr short kOpposite = Op::kSignOppositeDirection;

const PointRow kPointRows[] = {
    {"Crossing", {1, -1, 1, 1}, 0.5, 0.5, 0, 0, kPlus, kMinus, kT, false},
    {"CrossingTheOtherWay", {1, 1, 1, -1}, 0.5, 0.5, 0, 0, kMinus, kPlus, kT, false},
    {"ObliqueCrossing", {0, -1, 2, 1}, 0.5, 0.5, 0, 0, kPlus, kMinus, kT, false},
    {"CornerStartOnStart", {0, 0, -1, 1}, 0, 0, -1, -1, kPlus, kMinus, kT, true},
    {"CornerEndOnStart", {-1, 1, 0, 0}, 0, 1, -1, 1, kMinus, kPlus, kT, true},
    {"CornerStartOnEnd", {2, 0, 3, 1}, 1, 0, 1, -1, kPlus, kMinus, kT, true},
    {"CornerEndOnEnd", {3, 1, 2, 0}, 1, 1, 1, 1, kMinus, kPlus, kT, true},
    {"CollinearStartOnEnd", {2, 0, 3, 0}, 1, 0, 1, -1, kSame, kSame, kTangent, true},
    {"CollinearEndOnEnd", {3, 0, 2, 0}, 1, 1, 1, 1, kOpposite, kOpposite, kTangent, true},
    {"CollinearEndOnStart", {-1, 0, 0, 0}, 0, 1, -1, 1, kSame, kSame, kTangent, true},
    {"CollinearStartOnStart", {0, 0, -1, 0}, 0, 0, -1, -1, kOpposite, kOpposite, kTangent, true},
    {"TContactOnTheFirst", {1, 0, 1, 1}, 0.5, 0, 0, -1, kPlus, kMinus, kT, true},
    {"TContactArrivingOnTheFirst", {1, 1, 1, 0}, 0.5, 1, 0, 1, kMinus, kPlus, kT, true},
    {"TContactOfTheFirst", {2, -1, 2, 1}, 1, 0.5, 1, 0, kPlus, kMinus, kT, true},
    {"TContactWithinTheResolution", {1, 0.0005, 1, 1}, 0.5, 0, 0, -1, kPlus, kMinus, kT, true},
    {"CollinearGapWithinTolerance", {2.0005, 0, 3, 0}, 1, 0, 1, -1, kSame, kSame, kTangent, true},
    {"CrossingNearAnEndSnapsToIt", {1.9996, -1, 1.9996, 1}, 1, 0.5, 1, 0, kPlus, kMinus, kT, true},
    // A slanted crossing 4e-4 from the first's end: read at that end on both curves, so that the
    // second's place is that end's nearest point (not the exact crossing at 0.5).
    {"SlantedCrossingNearAnEnd_IsReadAtThatEndOnBoth",
     {1.8996, -0.2, 2.0996, 0.2}, 1, 0.5004, 1, 0, kPlus, kMinus, kT, true},
};

// The row's name becomes part of the test's name, so names must be unique within a table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPCrvPCrvPointTest, ::testing::ValuesIn(kPointRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Confusions -------------------------------------------------------------------------

struct ConfusionRow {
  const char* name;
  Segment second;
  // Start and end follow the first curve's sense, so start1 is below end1, while start2 is above
  // end2 when the second curve runs the other way.
  double start1, end1, start2, end2;  // parameters of the confusion's start and end
  // Same codes as for points: -1 the given start, 1 the given end, 0 a new point. They are per
  // curve, since a confusion often begins at an end of just one of them.
  int startLimit1, endLimit1, startLimit2, endLimit2;
};

void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

class KyrPCrvPCrvConfusionTest : public ::testing::TestWithParam<ConfusionRow> {
 protected:
  PlaneCurves curves_;
};

TEST_P(KyrPCrvPCrvConfusionTest, OneConfusion_WithItsEndsAndMapping) {
  const ConfusionRow& row = GetParam();
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make(row.second);
  auto op = curves_.Intersect(first, second);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  EXPECT_EQ(op->GetNumberOfMixed(), 0);
  ASSERT_EQ(op->GetNumberOfConfusions(), 1);
  ASSERT_TRUE(op->NextConfusion());

  // Limits are ordered low to high on the curve they are read on, whatever the senses.
  const KyrCrvLimits limits1 = op->GetConfusionLimits(first.pline);
  EXPECT_NEAR(limits1.GetLow().GetParam(), row.start1, 1e-9);
  EXPECT_NEAR(limits1.GetHigh().GetParam(), row.end1, 1e-9);
  const KyrCrvLimits limits2 = op->GetConfusionLimits(second.pline);
  // Ordering hides an opposite sense: for "PartialOppositeSenses" the second curve goes from 1 to
  // 0.5, but its limits read 0.5 to 1. The sense shows in the end points and the mapping below.
  EXPECT_NEAR(limits2.GetLow().GetParam(), std::min(row.start2, row.end2), 1e-9);
  EXPECT_NEAR(limits2.GetHigh().GetParam(), std::max(row.start2, row.end2), 1e-9);

  ExpectPointOn(op->GetConfusionStartPoint(first.edgeCurve, first.pline, 1), first, row.start1,
                row.startLimit1);
  ExpectPointOn(op->GetConfusionEndPoint(first.edgeCurve, first.pline, 1), first, row.end1,
                row.endLimit1);
  // The start point on the second curve is the one at the place where the confusion starts on the
  // first, so with opposite senses it can be the second curve's given end.
  ExpectPointOn(op->GetConfusionStartPoint(second.edgeCurve, second.pline, 2), second, row.start2,
                row.startLimit2);
  ExpectPointOn(op->GetConfusionEndPoint(second.edgeCurve, second.pline, 2), second, row.end2,
                row.endLimit2);

  // The mapping is handed over to the caller, so it is held here to be deleted.
  std::unique_ptr<KyrMathSetOfPointsND> mapping(op->GetParamMapping());
  ASSERT_NE(mapping, nullptr);
  ASSERT_EQ(mapping->GetDimension(), 2);
  ASSERT_EQ(mapping->GetNumberOfPoints(), 2);
  // Both indices count from 1: first the point of the mapping, then the curve. Point 1 pairs the
  // parameters at the start, point 2 those at the end.
  EXPECT_NEAR(mapping->GetCoord(1, 1), row.start1, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(1, 2), row.start2, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(2, 1), row.end1, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(2, 2), row.end2, 1e-9);
  EXPECT_FALSE(op->NextConfusion());
}

const ConfusionRow kConfusionRows[] = {
    {"Partial", {1, 0, 3, 0}, 0.5, 1, 0, 0.5, 0, 1, -1, 0},
    {"PartialBefore", {-1, 0, 1, 0}, 0, 0.5, 0.5, 1, -1, 0, 0, 1},
    {"Contained", {0.5, 0, 1.5, 0}, 0.25, 0.75, 0, 1, 0, 0, -1, 1},
    {"Containing", {-1, 0, 3, 0}, 0, 1, 0.25, 0.75, -1, 1, 0, 0},
    {"Equal", {0, 0, 2, 0}, 0, 1, 0, 1, -1, 1, -1, 1},
    {"EqualOppositeSenses", {2, 0, 0, 0}, 0, 1, 1, 0, -1, 1, 1, -1},
    {"PartialOppositeSenses", {3, 0, 1, 0}, 0.5, 1, 1, 0.5, 0, 1, 1, 0},
    {"ContainedOppositeSenses", {1.5, 0, 0.5, 0}, 0.25, 0.75, 1, 0, 0, 0, 1, -1},
    {"ParallelWithinTheResolution", {1, 0.0005, 3, 0.0005}, 0.5, 1, 0, 0.5, 0, 1, -1, 0},
    {"EndsWithinTheResolution", {0.0004, 0, 1.9996, 0}, 0, 1, 0, 1, -1, 1, -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPCrvPCrvConfusionTest, ::testing::ValuesIn(kConfusionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Curves apart -----------------------------------------------------------------------

struct ApartRow {
  const char* name;
  Segment second;
};

void PrintTo(const ApartRow& row, std::ostream* os) { *os << row.name; }

class KyrPCrvPCrvApartTest : public ::testing::TestWithParam<ApartRow> {
 protected:
  PlaneCurves curves_;
};

TEST_P(KyrPCrvPCrvApartTest, Apart_NoSolution) {
  // The temporary curves may go at the end of this statement, since the operator works on the
  // points and p-lines they refer to.
  auto op = curves_.Intersect(curves_.Make(kFirst), curves_.Make(GetParam().second));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  EXPECT_EQ(op->GetNumberOfMixed(), 0);
  EXPECT_EQ(op->GetNumberOfConfusions(), 0);
  EXPECT_FALSE(op->NextPoint());
}

// The gaps of 0.002 lie beyond the resolution, against the 0.0005 accepted in the tables above. In
// the last two rows the endless lines do cross: x = 3 meets the first line at its parameter 1.5,
// and the other pair meets at x = -0.5, parameter -0.25 on the first and -0.5 on the second.
// Limits must rule both out.
const ApartRow kApartRows[] = {
    {"CollinearApart", {3, 0, 4, 0}},
    {"CollinearBeyondTheResolution", {2.002, 0, 3, 0}},
    {"ParallelApart", {0, 1, 2, 1}},
    {"ParallelBeyondTheResolution", {0, 0.002, 2, 0.002}},
    {"TBeyondTheResolution", {1, 0.002, 1, 1}},
    {"CarriersCrossBeyondTheLimits", {3, -1, 3, 1}},
    {"CarriersCrossBeforeTheLimits", {-1, 1, -2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPCrvPCrvApartTest, ::testing::ValuesIn(kApartRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Tolerance settings -----------------------------------------------------------------

enum class Drop { kNone, kSecondStartAsA, kSecondStartAsB, kSecondEndAsA };

struct SettingRow {
  const char* name;
  Segment second;
  double tangential;  // 0: not set
  bool stabilize;
  // Chooses which end of the second curve is named as a known extremity, and whether it is passed
  // as the first or the second point of the setter.
  Drop drop;
  // Expected numbers of solutions; a setting can turn a point into a confusion as well as add or
  // remove one.
  int points, confusions;
};

void PrintTo(const SettingRow& row, std::ostream* os) { *os << row.name; }

class KyrPCrvPCrvSettingTest : public ::testing::TestWithParam<SettingRow> {
 protected:
  PlaneCurves curves_;
};

TEST_P(KyrPCrvPCrvSettingTest, Settings_ChangeTheSolutions) {
  const SettingRow& row = GetParam();
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make(row.second);
  auto op = curves_.Intersect(first, second);
  // Settings go before Run(), because changing one afterwards makes the results unreadable until
  // the next run. A tolerance of 0 stands for "leave the default", as the setter refuses it.
  if (row.tangential > 0.0) op->SetTangentialTolerance(row.tangential);
  if (row.stabilize) op->SetStabilizeConfusions(true);
  // The resolution serves as the distance within which a solution counts as being at the named
  // extremity.
  const double r = curves_.Factory().GetResolution();
  switch (row.drop) {
    case Drop::kNone:
      break;
    case Drop::kSecondStartAsA:
      // Only one of the two points is given; the null one leaves its side unused.
      op->SetNoTangentialExtremitySolution(second.start, r, nullptr, r);
      break;
    case Drop::kSecondStartAsB:
      op->SetNoTangentialExtremitySolution(nullptr, r, second.start, r);
      break;
    case Drop::kSecondEndAsA:
      op->SetNoTangentialExtremitySolution(second.end, r, nullptr, r);
      break;
  }
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), row.points);
  EXPECT_EQ(op->GetNumberOfConfusions(), row.confusions);
  EXPECT_EQ(op->GetNumberOfMixed(), 0);
}

// A short segment (0.0031 long, at 15 degrees) whose every point is within 0.0004 of the first.
constexpr Segment kShortAlong{1, -0.0004, 1.003, 0.0004};

// The same gap of 0.003 gives nothing by default and a solution with a tolerance of 0.005. The
// short segment crosses v = 0 at x = 1.0015, hence one point, which stabilisation turns into a
// confusion; the long crossing stays a point. Naming (2, 0) as known extremity drops the touch
// there, naming (3, 1) does not, and a confusion starting at a named extremity is kept.
const SettingRow kSettingRows[] = {
    {"GapAboveTheResolution", {1, 0.003, 1, 1}, 0, false, Drop::kNone, 0, 0},
    {"GapWithinLargerTolerance", {1, 0.003, 1, 1}, 0.005, false, Drop::kNone, 1, 0},
    {"ParallelGapWithinLargerTolerance", {1, 0.003, 3, 0.003}, 0.005, false, Drop::kNone, 0, 1},
    {"ShortSegmentAlongWithoutStabilisation", kShortAlong, 0, false, Drop::kNone, 1, 0},
    {"ShortSegmentAlongWithStabilisation", kShortAlong, 0, true, Drop::kNone, 0, 1},
    {"LongCrossingWithStabilisation", {1, -1, 1.5, 1}, 0, true, Drop::kNone, 1, 0},
    {"TouchAtAKnownExtremityA", {2, 0, 3, 1}, 0, false, Drop::kSecondStartAsA, 0, 0},
    {"TouchAtAKnownExtremityB", {2, 0, 3, 1}, 0, false, Drop::kSecondStartAsB, 0, 0},
    {"TouchAwayFromTheKnownExtremity", {2, 0, 3, 1}, 0, false, Drop::kSecondEndAsA, 1, 0},
    {"ConfusionFromAKnownExtremityStays", {1, 0, 3, 0}, 0, false, Drop::kSecondStartAsA, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPCrvPCrvSettingTest, ::testing::ValuesIn(kSettingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Readers ----------------------------------------------------------------------------

class KyrPCrvPCrvReadTest : public ::testing::Test {
 protected:
  PlaneCurves curves_;
};

// Checks that codes read on an edge curve take its sense relative to the p-line into account, by
// building curves with and without the reversed map.
TEST_F(KyrPCrvPCrvReadTest, CodesOnEdgeCurves_FollowTheEdgeCurvesSenses) {
  struct Row {
    const char* name;
    Segment second;
    bool firstReversed, secondReversed;
    short sign1, sign2;  // read on the edge curves
    short crossing;
  };
  // Reversing one edge curve flips the sign, or swaps same and opposite direction; reversing both
  // cancels out. {2, 0, 3, 0} reads as the same direction on the p-lines, so with the first edge
  // curve reversed it reads as opposite. The crossing code does not depend on the senses.
  const Row rows[] = {
      {"CrossingBothAlong", {1, -1, 1, 1}, false, false, kPlus, kMinus, kT},
      {"CrossingFirstReversed", {1, -1, 1, 1}, true, false, kMinus, kPlus, kT},
      {"CrossingBothReversed", {1, -1, 1, 1}, true, true, kPlus, kMinus, kT},
      {"TouchFirstReversed", {2, 0, 3, 0}, true, false, kOpposite, kOpposite, kTangent},
      {"TouchSecondReversed", {3, 0, 2, 0}, false, true, kSame, kSame, kTangent},
  };
  for (const Row& row : rows) {
    // Adds the row's name to failure messages, as all rows run inside one test.
    SCOPED_TRACE(row.name);
    const Curve first = curves_.Make(kFirst, row.firstReversed);
    const Curve second = curves_.Make(row.second, row.secondReversed);
    auto op = curves_.Intersect(first, second);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_TRUE(op->NextPoint());
    // No index or p-line is passed: the edge curve alone tells which operand is meant, so it must
    // belong to one of them.
    EXPECT_EQ(op->GetPointSignatureOnEdgeCurve(first.edgeCurve), row.sign1);
    EXPECT_EQ(op->GetPointSignatureOnEdgeCurve(second.edgeCurve), row.sign2);
    EXPECT_EQ(op->GetPointCrossingOnEdgeCurve(first.edgeCurve), row.crossing);
    EXPECT_EQ(op->GetPointCrossingOnEdgeCurve(second.edgeCurve), row.crossing);
  }
}

TEST_F(KyrPCrvPCrvReadTest, PointOnAnotherEdgeCurve_IsMadeOnceOnIt) {
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make({1, -1, 1, 1});
  // A second edge curve on the same p-line, unknown to the operator when it is created.
  KyrEdgeCurve* other = curves_.Factory().CreateEdgeCurve(first.pline);
  ASSERT_NE(other, nullptr);
  auto op = curves_.Intersect(first, second);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextPoint());
  KyrPointOnEdgeCurve* onOther = op->GetPointOnEdgeCurve(other, first.pline, 1);
  ASSERT_NE(onOther, nullptr);
  EXPECT_EQ(onOther->GetEdgeCurve(), other);
  ExpectAt(onOther->GetMathPoint(), KyrMathPoint(1, 0, 0));
  // Asking again for the same edge curve must return the same object, so callers can compare
  // answers by address.
  EXPECT_EQ(op->GetPointOnEdgeCurve(other, first.pline, 1), onOther);
  // Points are kept per edge curve: the one on the first edge curve is another object, though both
  // stand at (1, 0, 0).
  EXPECT_NE(op->GetPointOnEdgeCurve(first.edgeCurve, first.pline, 1), onOther);
}

TEST_F(KyrPCrvPCrvReadTest, ExtremityOnAnotherEdgeCurve_IsANewPoint) {
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make({2, 0, 3, 1});
  KyrEdgeCurve* other = curves_.Factory().CreateEdgeCurve(first.pline);
  auto op = curves_.Intersect(first, second);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextPoint());
  KyrPointOnEdgeCurve* onOther = op->GetPointOnEdgeCurve(other, first.pline, 1);
  ASSERT_NE(onOther, nullptr);
  // The given end belongs to the first edge curve, so it cannot be answered for the other one. A
  // new point is made at the same place, (2, 0, 0).
  EXPECT_NE(onOther, first.end);
  EXPECT_EQ(onOther->GetEdgeCurve(), other);
  ExpectAt(onOther->GetMathPoint(), KyrMathPoint(2, 0, 0));
}

TEST_F(KyrPCrvPCrvReadTest, FromLimits_OneCrossingWithItsParameters) {
  // A line of the plane limited to [0.25, 1] across a p-line limited to [0, 0.5].
  KyrPLine* line =
      curves_.Factory().CreatePLine(curves_.Plane(), KyrSurParam(1, -2), KyrSurParam(1, 2));
  KyrPLine* edge =
      curves_.Factory().CreatePLine(curves_.Plane(), KyrSurParam(0, 0), KyrSurParam(4, 0));
  // This creation takes limits in place of points, so no given point can come back. The operator
  // is held by a plain pointer here and needs Remove() by hand.
  Op* op = KyrCreateIntersection(&curves_.Factory(), nullptr, line,
                                 KyrCrvLimits(KyrCrvParam(0.25), KyrCrvParam(1.0)), edge,
                                 KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(0.5)), 1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  EXPECT_EQ(op->GetNumberOfConfusions(), 0);
  ASSERT_TRUE(op->NextPoint());
  // Parameters stay those of the whole p-line and are not rescaled to the limits: v = 0 is halfway
  // from -2 to 2, so 0.5, where rescaling over [0.25, 1] would give 1/3. On the edge, x = 1 of 4
  // gives 0.25.
  EXPECT_NEAR(op->GetCurveParam(line).GetParam(), 0.5, 1e-12);
  EXPECT_NEAR(op->GetCurveParam(edge).GetParam(), 0.25, 1e-12);
  // The crossing lies strictly inside both ranges, so neither curve ends there.
  EXPECT_FALSE(op->IsIsolatedExtremityPoint());
  // The edge curve may be made after the run; the point on it is built when it is asked for.
  KyrEdgeCurve* edgeCurve = curves_.Factory().CreateEdgeCurve(edge);
  KyrPointOnEdgeCurve* point = op->GetPointOnEdgeCurve(edgeCurve, edge, 2);
  ASSERT_NE(point, nullptr);
  ExpectAt(point->GetMathPoint(), KyrMathPoint(1, 0, 0));
  // Released before the variable is used again for the second operator.
  op->Remove();

  // Limits that stop the edge short of the line: nothing.
  op = KyrCreateIntersection(&curves_.Factory(), nullptr, line,
                             KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), edge,
                             KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(0.2)), 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  op->Remove();
}

TEST_F(KyrPCrvPCrvReadTest, ReversedLimitPoints_AreAnsweredAtTheirOwnEnds) {
  // The first curve's limits given from its end to its start: the points keep their places.
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make({2, 0, 3, 1});
  // Only the first curve's points are swapped. The operator must order the parameters itself and
  // still remember which point stands at which end.
  Op* op = KyrCreateIntersection(&curves_.Factory(), nullptr, first.end, first.start, first.pline,
                                 second.start, second.end, second.pline, 1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextPoint());
  // The touch is at (2, 0), parameter 1 of the first curve, so its end is expected although it was
  // passed first.
  EXPECT_EQ(op->GetPointOnEdgeCurve(first.edgeCurve, first.pline, 1), first.end);
  EXPECT_EQ(op->GetPointOnEdgeCurve(second.edgeCurve, second.pline, 2), second.start);
  op->Remove();
}

TEST_F(KyrPCrvPCrvReadTest, CheckedCreation_RefusesAPointOffItsPCurve) {
  // A point on the first curve's edge curve whose first pair (on a 3D line member) stands at
  // x = 1 while its pair on the p-line says x = 0.
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make({1, -1, 1, 1});
  KyrLine* line = curves_.Factory().CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  // The 3D line is added to the edge curve so that the point below can pair a parameter on it with
  // one on the p-line.
  ASSERT_TRUE(first.edgeCurve->AddCurve(line));
  KyrCurve* pairs[2] = {line, first.pline};
  const KyrCrvParam params[2] = {KyrCrvParam(0.5), KyrCrvParam(0.0)};
  // The order of the pairs counts: 0.5 on the line stands at x = 1, while 0 on the p-line stands
  // at x = 0. The two disagree by 1, far beyond the resolution.
  auto* off = new KyrPointOnEdgeCurve(&curves_.Factory(), first.edgeCurve, 2, pairs, params);
  Curve shifted = first;
  // Only the copy gets the inconsistent start; `first` keeps its own.
  shifted.start = off;
  KyrGeoFactory& factory = curves_.Factory();
  // The refusal comes while the operator is created, before any run.
  EXPECT_EQ(GeoOpsErrorOf([&] { PlaneCurves::Intersect(factory, shifted, second); }),
            KyrGeoOperatorsError::kBadArgument);
  // Without the check the same points are accepted, and the crossing at x = 1 is found as usual.
  auto op = PlaneCurves::Intersect(factory, shifted, second, false);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 1);
}

TEST_F(KyrPCrvPCrvReadTest, IntersectionCurveOnAFace_MeetsTheBoundaryAtItsOwnEnds) {
  // The face z = 0 over [0, 2] x [0, 2] cut by the plane x = 1: the intersection curve runs
  // along +y from (1, 0) to (1, 2) and ends on the bottom and top edges of the face.
  KyrGeoFactory& factory = curves_.Factory();
  KyrPlane* face = curves_.Plane();
  KyrPlane* cut = MakePlane(factory, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  KyrIntersectionSurSur* surSur = KyrCreateIntersection(&factory, nullptr, face, cut, 1);
  // Planes have no bounds of their own, so limits decide where the intersection curve ends. The
  // cut's limits reach past the face, from y = -1 to 3, which leaves the face's range of 0 to 2 to
  // set the ends.
  surSur->SetLimits(face, LimitsCovering(*face, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  surSur->SetLimits(cut, LimitsCovering(*cut, {KyrMathPoint(1, -1, -1), KyrMathPoint(1, 3, 1)}));
  ASSERT_EQ(surSur->Run(), 0);
  ASSERT_TRUE(surSur->NextCurve());
  Curve inter;
  // The cast gives null if the p-curve is of another type; that is tested below, before the first
  // use.
  inter.pline = dynamic_cast<KyrPLine*>(surSur->GetPCurve(face));
  inter.edgeCurve = surSur->GetEdgeCurve();
  // The p-line and the edge curve are used after this, so they must be fetched before the operator
  // goes; they do not go with it.
  surSur->Remove();
  ASSERT_NE(inter.pline, nullptr);
  // The intersection curve gets its end points like the curves made by Make(), so it can be an
  // operand like them.
  inter.start = factory.CreatePointOnEdgeCurve(inter.pline, KyrCrvParam(0.0), inter.edgeCurve);
  inter.end = factory.CreatePointOnEdgeCurve(inter.pline, KyrCrvParam(1.0), inter.edgeCurve);

  struct Row {
    const char* name;
    Segment boundary;
    int points;
    double tBoundary;
    int interLimit;  // the intersection curve's given point answered: -1 start, 1 end
    short boundarySign, interSign;
  };
  // The edges run round the face with its inside on their left. Bottom goes along +x, and (2, 0)
  // by (0, 2) gives 4, positive; Top goes along -x and gives -4, negative. Both are met at x = 1,
  // their middle. Right and Left are parallel to the curve at a distance of 1, so their remaining
  // values are unused.
  const Row rows[] = {
      {"Bottom", {0, 0, 2, 0}, 1, 0.5, -1, kPlus, kMinus},
      {"Right", {2, 0, 2, 2}, 0, 0, 0, 0, 0},
      {"Top", {2, 2, 0, 2}, 1, 0.5, 1, kMinus, kPlus},
      {"Left", {0, 2, 0, 0}, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Curve boundary = curves_.Make(row.boundary);
    // The boundary is operand 1 and the intersection curve operand 2, which the indices below
    // follow.
    auto op = curves_.Intersect(boundary, inter);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), row.points);
    EXPECT_EQ(op->GetNumberOfConfusions(), 0);
    if (row.points == 0) continue;
    ASSERT_TRUE(op->NextPoint());
    ExpectPointOn(op->GetPointOnEdgeCurve(boundary.edgeCurve, boundary.pline, 1), boundary,
                  row.tBoundary, 0);
    // The curve's parameter follows from the limit code: its start, 0, on the bottom edge and its
    // end, 1, on the top edge. The given point itself must be answered.
    ExpectPointOn(op->GetPointOnEdgeCurve(inter.edgeCurve, inter.pline, 2), inter,
                  row.interLimit < 0 ? 0.0 : 1.0, row.interLimit);
    // The boundary is met inside, but the intersection curve ends there, which is enough for an
    // isolated extremity point.
    EXPECT_TRUE(op->IsIsolatedExtremityPoint());
    EXPECT_EQ(op->GetPointSignature(boundary.pline), row.boundarySign);
    EXPECT_EQ(op->GetPointSignature(inter.pline), row.interSign);
    EXPECT_EQ(op->GetPointCrossing(inter.pline), kT);
  }
}

// ---- Refusals ---------------------------------------------------------------------------

TEST_F(KyrPCrvPCrvReadTest, BadOperandsAndReadings_RaiseTheirErrors) {
  KyrGeoFactory& factory = curves_.Factory();
  const Curve first = curves_.Make(kFirst);
  const Curve second = curves_.Make({1, -1, 1, 1});
  // Equal in geometry to the usual plane but a distinct object, which is what makes the operands
  // unsupported.
  KyrPlane* otherPlane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const Curve elsewhere = curves_.Make({1, -1, 1, 1}, false, otherPlane);
  // Uses the creation without check, so the rows built on it show that null operands and points
  // off the p-line's edge curve are refused even there.
  auto create = [&](KyrPointOnEdgeCurve* s1, KyrPCurve* c1, KyrPointOnEdgeCurve* s2,
                    KyrPCurve* c2) {
    Op* op =
        KyrCreateIntersectionNoCheck(&factory, nullptr, s1, first.end, c1, s2, second.end, c2, 1);
    // Reached only if the creation raised nothing; the row then fails on its error code, and the
    // operator is still released.
    op->Remove();
  };
  // Runs a valid crossing and hands the operator to `read`, so that any error comes from the
  // reading and not from the operands. The holder releases the operator even when the reading
  // raises.
  auto run = [&](const std::function<void(Op&)>& read) {
    auto op = curves_.Intersect(first, second);
    ASSERT_EQ(op->Run(), 0);
    read(*op);
  };
  struct Row {
    const char* name;
    std::function<void()> call;
    int error;
  };
  const Row rows[] = {
      {"NullPCurve", [&] { create(first.start, nullptr, second.start, second.pline); },
       KyrGeoOperatorsError::kBadArgument},
      {"NullPoint", [&] { create(nullptr, first.pline, second.start, second.pline); },
       KyrGeoOperatorsError::kBadArgument},
      {"PointOffTheEdgeCurve",
       [&] { create(second.start, first.pline, second.start, second.pline); },
       KyrGeoOperatorsError::kBadArgument},
      {"PCurvesOnTwoSurfaces",
       [&] {
         Op* op = KyrCreateIntersection(&factory, nullptr, first.start, first.end, first.pline,
                                        elsewhere.start, elsewhere.end, elsewhere.pline, 1);
         op->Remove();
       },
       KyrGeoOperatorsError::kUnsupportedOperands},
      {"ReadBeforeRun", [&] { curves_.Intersect(first, second)->GetNumberOfPoints(); },
       KyrGeoOperatorsError::kNotRun},
      {"ReadAfterASetting",
       [&] {
         auto op = curves_.Intersect(first, second);
         op->Run();
         // Any result already computed may depend on the settings, so a change after the run puts
         // the operator back to the state of not having been run.
         op->SetStabilizeConfusions(true);
         op->NextPoint();
       },
       KyrGeoOperatorsError::kNotRun},
      {"NoCurrentPoint", [&] { run([&](Op& op) { op.GetPointSignature(first.pline); }); },
       KyrGeoOperatorsError::kBadArgument},
      {"PastTheLastPoint",
       [&] {
         run([&](Op& op) {
           // The crossing has a single point: the first call stands on it, the second moves past
           // it and leaves no current point to read.
           op.NextPoint();
           op.NextPoint();
           op.GetPointCrossing(first.pline);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"NoCurrentConfusion", [&] { run([&](Op& op) { op.GetParamMapping(); }); },
       KyrGeoOperatorsError::kBadArgument},
      {"NoCurrentMixed",
       [&] { run([&](Op& op) { op.GetStartMixedSolution(first.edgeCurve, first.pline, 1); }); },
       KyrGeoOperatorsError::kBadArgument},
      {"IndexOutOfRange",
       [&] {
         run([&](Op& op) {
           op.NextPoint();
           // Indices are 1 and 2, one for each operand.
           op.GetPointOnEdgeCurve(first.edgeCurve, first.pline, 3);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"PCurveOfTheOtherIndex",
       [&] {
         run([&](Op& op) {
           op.NextPoint();
           // The p-line and the edge curve fit each other, but they belong to operand 2 and not to
           // the index 1 given.
           op.GetPointOnEdgeCurve(second.edgeCurve, second.pline, 1);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"EdgeCurveWithoutThePCurve",
       [&] {
         run([&](Op& op) {
           op.NextPoint();
           // The p-line fits the index, but this edge curve does not carry it.
           op.GetPointOnEdgeCurve(second.edgeCurve, first.pline, 1);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"SignatureOnAForeignEdgeCurve",
       [&] {
         run([&](Op& op) {
           op.NextPoint();
           op.GetPointSignatureOnEdgeCurve(elsewhere.edgeCurve);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"ForeignPCurve",
       [&] {
         run([&](Op& op) {
           op.NextPoint();
           op.GetCurveParam(elsewhere.pline);
         });
       },
       KyrGeoOperatorsError::kBadArgument},
      {"TangentialToleranceNotPositive",
       [&] { curves_.Intersect(first, second)->SetTangentialTolerance(0.0); },
       KyrGeoOperatorsError::kBadArgument},
      {"NegativeExtremityTolerance",
       [&] {
         curves_.Intersect(first, second)
             ->SetNoTangentialExtremitySolution(second.start, -1.0, nullptr, 0.0);
       },
       KyrGeoOperatorsError::kBadArgument},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The exact code is compared, so a call that fails for another reason does not pass.
    EXPECT_EQ(GeoOpsErrorOf(row.call), row.error);
  }
}

}  // namespace
