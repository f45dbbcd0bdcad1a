// Line/plane intersection: a line through a face, along it, missing it, with curve limits and
// a search box; the type codes of the hits and the refusal of other curve kinds.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrGeoInterFixture.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrPCurve.h"

namespace {

// Intersects a line with the plane z = 0 and compares what the operator answers with tabled hits
// and curves. Each row of kLineRows makes one run of KyrLinePlaneTest, over a face cut from the
// plane by surface limits; KyrLinePlaneRulesTest covers the search box, refused operands and reads
// made too early. Results are walked with a cursor: after Run, NextPoint or NextCurve has to
// succeed before the current hit or curve can be read.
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
  int points;
  int curves;
  double t0, t1;          // the hit's parameter (t0), or the curve's limits
  KyrMathPoint at0, at1;  // the hit, or the ends of the curve
};

// GoogleTest finds this by its name and the argument's type and prints a failing row by its name
// instead of dumping its bytes.
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class KyrLinePlaneTest : public ::testing::TestWithParam<LineRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrLinePlaneTest, Solutions_AreTheHitOrTheLineInsideTheFace) {
  const LineRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrLine* line = factory_.CreateLine(row.from, row.to);
  ASSERT_NE(line, nullptr);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane, 1);
  // Only the rows that ask for it get curve limits, whereas the surface limits below are set for
  // every row; the argument's type selects the overload.
  if (row.limited) op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  op->SetLimits(LimitsCovering(*plane, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), row.points);
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  if (row.points == 1) {
    ASSERT_TRUE(op->NextPoint());
    EXPECT_NEAR(op->GetCrvParam().GetParam(), row.t0, 1e-12);
    EXPECT_EQ(op->GetPointType(), KyrIntersectionCrvSur::kPointTransversal);
    // The same hit is evaluated once through the surface and once through the line, so that the
    // two parameters must agree on one point.
    ExpectAt(plane->EvalPoint(op->GetSurParam()), row.at0);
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
    // The p-curve runs over its own parameters 0 to 1, whatever part of the line it covers: for
    // AlongTheFace its ends 0 and 1 are the line's points at 0.25 and 0.75.
    ExpectAt(pcurve->EvalPoint(KyrCrvParam(0.0)), row.at0);
    ExpectAt(pcurve->EvalPoint(KyrCrvParam(1.0)), row.at1);
    EXPECT_FALSE(op->NextCurve());
  }
  op->Remove();
}

// Fills at0 and at1 where a row has no such point; the test reads them only when the row expects a
// hit or a curve. It is defined before the table because the table copies it during
// initialisation.
const KyrMathPoint kO;
// AlongTheFace goes from x = -1 to x = 3, so it enters the face (x = 0) at 1/4 and leaves it (x =
// 2) at 3/4. Run backwards the parameters are the same but the ends swap. HitBeyondTheCurveLimits
// would meet z = 0 at the parameter -1, outside [0, 1]. Hits and curves on the face's border count
// as inside.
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

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KyrLinePlaneTest, ::testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrLinePlaneRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* plane_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
};

TEST_F(KyrLinePlaneRulesTest, SearchBox_DropsAHitOutsideIt) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1));
  for (bool inside : {true, false}) {
    KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane_, 1);
    // The line meets the plane at (1, 1, 0). The first box spans x from 0.5 to 1.5 and holds that
    // hit, the second from 1.5 to 2.5 and misses it; y and z fit both times, so x alone decides.
    const double x = inside ? 0.5 : 1.5;
    op->SetSearchBox(KyrMathBox(KyrMathPoint(x, 0, -1), KyrMathPoint(x + 1, 2, 1)));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfPoints(), inside ? 1 : 0);
    op->Remove();
  }
}

TEST_F(KyrLinePlaneRulesTest, OtherCurveKinds_AreRefused) {
  // This circle lies in the plane x = 0 and reaches from z = -1 to z = 3, so it does cut the
  // plane: it is refused for its kind, not for want of a solution.
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 1), KyrMathDirection(1, 0, 0), 2.0);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIntersection(&factory_, nullptr, circle, plane_, 1); }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateIntersection(&factory_, nullptr, line, static_cast<KyrSurface*>(nullptr), 1);
            }),
            KyrGeoOperatorsError::kBadArgument);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, plane_, 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfPoints(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  // The run has found a hit, but without NextPoint there is no current one, so the read is
  // refused. GetPCurve is refused likewise without a current curve.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCrvParam(); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPCurve(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

}  // namespace
