// Crossing of an edge curve with a plane limited by a parameter box: an edge crossing the face
// either way or ending on it (signatures), lying in it wholly or partly (merged curve, p-line
// and related points), touching it at a corner, and missing it; the refused arguments.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrossingInterEdgeCrvSur.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"

namespace {

// A point without a parameter on edgeCurve fails the test but does not stop it; the default
// parameter is then returned.
double ParamOn(const KyrPointOnEdgeCurve* point, const KyrEdgeCurve* edgeCurve) {
  KyrCrvParam param;
  EXPECT_TRUE(point->GetParam(edgeCurve, param));
  return param.GetParam();
}

// The face is z = 0 with x, y in [0, 2], its normal along +z (normalZ 1) or -z (-1); the edge
// runs from `from` (parameter 0) to `to` (1).
struct CrossingRow {
  const char* name;
  KyrMathPoint from, to;
  double normalZ;
  // Each count is 0 or 1 and a row never has both, so at most one of the two blocks in the test
  // runs.
  int points;
  int curves;
  double t0, t1;  // the hit's parameter (t0), or the stretch on the edge
  // 1 when the edge runs along the face normal, -1 when against it, 0 for a touch within the
  // plane. It is compared only in rows with a point.
  short signature;
  // True only when the whole edge lies in the face; compared only in rows with a curve.
  bool total;
};

void PrintTo(const CrossingRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurvePlaneTest : public ::testing::TestWithParam<CrossingRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrEdgeCurvePlaneTest, Crossing_GivesTheHitOrTheStretchInTheFace) {
  const CrossingRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, row.normalZ));
  // The limits are in the plane's parameters, so they are computed from 3D corners. This keeps the
  // face at x, y in [0, 2] for either normal.
  const KyrSurLimits box = LimitsCovering(*plane, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)});
  const KyrTestSegment edge = MakeSegment(factory_, row.from, row.to);
  KyrCrossingInterEdgeCrvSur* op = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, plane, box);
  // The options are set before Run, which computes the solutions.
  op->SetAllConfusions(1);
  op->SetMixedSolutionsTreatment();
  ASSERT_EQ(op->Run(), 0);
  // Rows that expect nothing are decided by these two counts, since both blocks below are then
  // skipped.
  ASSERT_EQ(op->GetNumberOfPoints(), row.points);
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  if (row.points == 1) {
    // The getters read the current solution, so NextPoint must first move onto it.
    ASSERT_TRUE(op->NextPoint());
    KyrPointOnEdgeCurve* point = op->GetPointOnEdgeCurve();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetEdgeCurve(), edge.edgeCurve);
    // For the edge from (1, 1, -1) to (1, 1, 1), z = -1 + 2t is zero at t = 0.5.
    EXPECT_NEAR(ParamOn(point, edge.edgeCurve), row.t0, 1e-9);
    // The hit's (u, v) is evaluated back on the plane and must land on the 3D point found on the
    // edge.
    ExpectNearPoint(plane->EvalPoint(op->GetSurParam(edge.line)), point->GetMathPoint());
    EXPECT_EQ(op->GetSignature(), row.signature);
    EXPECT_FALSE(op->IsMixedSolution());
    EXPECT_FALSE(op->NextPoint());
  }
  if (row.curves == 1) {
    ASSERT_TRUE(op->NextCurve());
    KyrPointOnEdgeCurve *s = nullptr, *t = nullptr, *i1 = nullptr, *i2 = nullptr;
    KyrEdgeCurve* merged = op->GetEdgeCurve(s, t);
    KyrPCurve* pcurve = op->GetPCurve();
    // s and t bound the merged curve; i1 and i2 are the matching points on the input edge. Both
    // pairs lie at the same places but belong to different curves, as the checks below require.
    op->GetRelatedInit(i1, i2);
    ASSERT_TRUE(merged && s && t && pcurve && i1 && i2);
    EXPECT_EQ(pcurve->GetSurface(), plane);
    // The engine reads the senses of the p-curve and of the edge's own curve in the merged one.
    EXPECT_EQ(merged->GetOrientation(pcurve), 1);
    EXPECT_EQ(merged->GetOrientation(edge.line), 1);
    EXPECT_EQ(s->GetEdgeCurve(), merged);
    EXPECT_EQ(i1->GetEdgeCurve(), edge.edgeCurve);
    // For the edge from (-1, 1, 0) to (3, 1, 0), x = -1 + 4t enters the face at x = 0, t = 0.25,
    // and leaves it at x = 2, t = 0.75.
    EXPECT_NEAR(ParamOn(i1, edge.edgeCurve), row.t0, 1e-9);
    EXPECT_NEAR(ParamOn(i2, edge.edgeCurve), row.t1, 1e-9);
    ExpectNearPoint(s->GetMathPoint(), i1->GetMathPoint());
    ExpectNearPoint(t->GetMathPoint(), i2->GetMathPoint());
    // The p-curve covers just the common stretch and runs from 0 to 1 over it, even where the
    // stretch on the edge is 0.25 to 0.75.
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(0.0)), i1->GetMathPoint());
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(1.0)), i2->GetMathPoint());
    EXPECT_EQ(op->GetTotalConfusion(), row.total);
    EXPECT_FALSE(op->IsMixedSolution());
    EXPECT_FALSE(op->NextCurve());
  }
  op->Remove();
}

// The face includes its boundary: an edge crossing at x = 2 still hits. An edge in the plane that
// shares only the corner (2, 2, 0) gives a point and no curve. LyingAcrossTheFaceBoundary has x =
// 1 + 2t, which leaves the face at t = 0.5, so its stretch is 0 to 0.5.
const CrossingRow kCrossingRows[] = {
    {"CrossingTowardsTheNormal", {1, 1, -1}, {1, 1, 1}, 1, 1, 0, 0.5, 0, 1, false},
    {"CrossingAgainstTheNormal", {1, 1, 1}, {1, 1, -1}, 1, 1, 0, 0.5, 0, -1, false},
    {"CrossingAPlaneTurnedOver", {1, 1, -1}, {1, 1, 1}, -1, 1, 0, 0.5, 0, -1, false},
    {"CrossingObliquely", {0, 0, -1}, {2, 2, 1}, 1, 1, 0, 0.5, 0, 1, false},
    {"CrossingOnTheFaceBoundary", {2, 1, -1}, {2, 1, 1}, 1, 1, 0, 0.5, 0, 1, false},
    {"EndingOnTheFace", {1, 1, 1}, {1, 1, 0}, 1, 1, 0, 1, 0, -1, false},
    {"StartingOnTheFace", {1, 1, 0}, {1, 1, 1}, 1, 1, 0, 0, 0, 1, false},
    {"LyingInTheFace", {0.5, 0.5, 0}, {1.5, 1.5, 0}, 1, 0, 1, 0, 1, 0, true},
    {"LyingAcrossTheFaceBoundary", {1, 1, 0}, {3, 1, 0}, 1, 0, 1, 0, 0.5, 0, false},
    {"LyingOverTheWholeFace", {-1, 1, 0}, {3, 1, 0}, 1, 0, 1, 0.25, 0.75, 0, false},
    {"TouchingACornerInThePlane", {2, 2, 0}, {3, 3, 0}, 1, 1, 0, 0, 0, 0, false},
    {"CrossingOutsideTheFace", {3, 1, -1}, {3, 1, 1}, 1, 0, 0, 0, 0, 0, false},
    {"StoppingShortOfTheFace", {1, 1, 2}, {1, 1, 1}, 1, 0, 0, 0, 0, 0, false},
    {"ParallelAboveTheFace", {0, 0, 1}, {2, 2, 1}, 1, 0, 0, 0, 0, 0, false},
    {"InThePlaneBesideTheFace", {3, 0, 0}, {3, 2, 0}, 1, 0, 0, 0, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeCurvePlaneTest, ::testing::ValuesIn(kCrossingRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrEdgeCurvePlaneRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

// The edge is limited by its points, not by its curve: the middle half of a line that crosses
// the face near its start misses it.
TEST_F(KyrEdgeCurvePlaneRulesTest, InnerPoints_LimitTheEdgeCurve) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // Here z = -1 + 8t, so the line meets the plane at t = 0.125. The points at 0.25 and 0.75 keep
  // only z = 1 to z = 5.
  const KyrTestSegment edge = MakeSegment(factory_, {1, 1, -1}, {1, 1, 7});
  KyrPointOnEdgeCurve* from =
      factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(0.25), edge.edgeCurve);
  KyrPointOnEdgeCurve* to =
      factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(0.75), edge.edgeCurve);
  // Default limits do not exclude (1, 1, 0), as the hit in the next test shows, so the miss comes
  // from the two points alone.
  KyrCrossingInterEdgeCrvSur* op = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, from, to, plane, KyrSurLimits());
  ASSERT_EQ(op->Run(), 0);
  // Neither count can be negative, so a zero sum means both are zero.
  EXPECT_EQ(op->GetNumberOfPoints() + op->GetNumberOfCurves(), 0);
  op->Remove();
}

TEST_F(KyrEdgeCurvePlaneRulesTest, BadArguments_AreRefused) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const KyrTestSegment edge = MakeSegment(factory_, {1, 1, -1}, {1, 1, 1});
  // A second edge whose point and line are valid in themselves but foreign to the first edge.
  const KyrTestSegment other = MakeSegment(factory_, {0, 0, 5}, {1, 0, 5});
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.0);
  KyrEdgeCurve* round = factory_.CreateEdgeCurve(circle);
  // The circle's edge gets points of its own, so the refusal can only be about the kind of curve.
  KyrPointOnEdgeCurve* r0 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.0), round);
  KyrPointOnEdgeCurve* r1 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(1.0), round);
  const KyrSurLimits any;
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCrossingInterEdgeCrvSur(&factory_, nullptr, round, r0, r1, plane, any);
            }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  // The start point lies on the other edge's curve, so it cannot limit this one.
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCrossingInterEdgeCrvSur(&factory_, nullptr, edge.edgeCurve, other.start,
                                               edge.end, plane, any);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCrossingInterEdgeCrvSur(&factory_, nullptr, edge.edgeCurve, edge.start,
                                               edge.end, nullptr, any);
            }),
            KyrGeoOperatorsError::kBadArgument);

  KyrCrossingInterEdgeCrvSur* op = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, plane, any);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfPoints(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  // After the run but before the first NextPoint there is no current solution, which is a
  // different error from not having run.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->IsMixedSolution(); }), KyrGeoOperatorsError::kBadArgument);
  ASSERT_TRUE(op->NextPoint());
  // Only a curve of the edge can select the parameters, so the line of the other edge is refused.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetSurParam(other.line); }),
            KyrGeoOperatorsError::kBadArgument);
  // The current solution is a point, and a p-curve exists only for a common stretch.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPCurve(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

}  // namespace
