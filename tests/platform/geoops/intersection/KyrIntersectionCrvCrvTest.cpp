// Curve/curve intersection of straight curves: the table of two segments in space (crossing,
// touching, overlapping, apart, skew), a line through a point against a limited edge curve as
// the projection of a vertex along a direction asks it, and the refused kinds and readings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"

namespace {

// The whole segment, for a curve made from two points: 0 at the first, 1 at the second.
const KyrCrvLimits kUnit(KyrCrvParam(0.0), KyrCrvParam(1.0));

class KyrCurveCurveTest : public ::testing::TestWithParam<KyrSegmentRow> {
 protected:
  KyrGeoFactory factory_;
};

// Each row names its kind of contact and the parameters to find: p1 on the first segment and p2 on
// the second for a point, and q1 and q2 as well for the far end of a stretch.
TEST_P(KyrCurveCurveTest, TwoSegments_GiveTheirCommonPointOrStretch) {
  const KyrSegmentRow& row = GetParam();
  KyrLine* a = factory_.CreateLine(row.a0, row.a1);
  KyrLine* b = factory_.CreateLine(row.b0, row.b1);
  KyrIntersectionCrvCrv* op = KyrCreateIntersection(&factory_, nullptr, a, b, kKyrGeoSkillAdvanced);
  op->SetLimits(a, kUnit);
  op->SetLimits(b, kUnit);
  ASSERT_EQ(op->Run(), 0);
  // A contact that is neither a point nor an overlap leaves both counts at 0, and the run must
  // still return 0.
  const bool point =
      row.contact == KyrTestContact::kPoint || row.contact == KyrTestContact::kTangentPoint;
  ASSERT_EQ(op->GetNumberOfPoints(), point ? 1 : 0);
  ASSERT_EQ(op->GetNumberOfCurves(), row.contact == KyrTestContact::kOverlap ? 1 : 0);
  if (point) {
    ASSERT_TRUE(op->NextPoint());
    EXPECT_NEAR(op->GetCrvParam(a).GetParam(), row.p1, 1e-9);
    EXPECT_NEAR(op->GetCrvParam(b).GetParam(), row.p2, 1e-9);
    EXPECT_EQ(op->GetPointType(), row.contact == KyrTestContact::kTangentPoint
                                      ? KyrIntersectionCrvCrv::kPointTangent
                                      : KyrIntersectionCrvCrv::kPointTransversal);
    // One solution was counted, so a second step must find the end.
    EXPECT_FALSE(op->NextPoint());
  }
  if (row.contact == KyrTestContact::kOverlap) {
    ASSERT_TRUE(op->NextCurve());
    const KyrCrvLimits onA = op->GetCrvLimits(a);
    EXPECT_NEAR(onA.GetLow().GetParam(), row.p1, 1e-9);
    EXPECT_NEAR(onA.GetHigh().GetParam(), row.q1, 1e-9);
    const KyrCrvLimits onB = op->GetCrvLimits(b);
    // p2 and q2 belong to the ends p1 and q1 and may fall along the second segment, while limits
    // read low to high. With p2 = 1 and q2 = 0.5 the limits are 0.5 to 1 and the sense is
    // opposite.
    EXPECT_NEAR(onB.GetLow().GetParam(), std::min(row.p2, row.q2), 1e-9);
    EXPECT_NEAR(onB.GetHigh().GetParam(), std::max(row.p2, row.q2), 1e-9);
    EXPECT_EQ(op->IsSameSense(), row.p2 < row.q2);
    EXPECT_FALSE(op->NextCurve());
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCurveCurveTest, ::testing::ValuesIn(kKyrSegmentRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixture for the cases that do not fit the table of segments.
class KyrCurveCurveRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

// A vertex at (1, 1, 5) projected along -z onto the edge from (0, 0, 0) to (4, 4, 0): the line
// keeps its maximal limits, the edge curve is limited to its edge.
TEST_F(KyrCurveCurveRulesTest, LineAlongADirection_FindsItsFootOnALimitedEdgeCurve) {
  const KyrTestSegment edge = MakeSegment(factory_, {0, 0, 0}, {4, 4, 0});
  KyrLine* ray =
      factory_.CreateLine(KyrMathPoint(1, 1, 5), KyrMathDirection(KyrMathVector(0, 0, -1)));
  KyrIntersectionCrvCrv* op =
      KyrCreateIntersection(&factory_, nullptr, ray, edge.edgeCurve, kKyrGeoSkillAdvanced);
  // The ray gets no limits on purpose: its foot lies at parameter 5, which [0, 1] would cut off.
  op->SetLimits(edge.edgeCurve, kUnit);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextPoint());
  // (1, 1, 0) is a quarter of the way from (0, 0, 0) to (4, 4, 0).
  EXPECT_NEAR(op->GetCrvParam(edge.edgeCurve).GetParam(), 0.25, 1e-12);
  // A line made from a point and a unit direction is measured in length, unlike one made from two
  // points: from z = 5 down to 0 is 5.
  EXPECT_NEAR(op->GetCrvParam(ray).GetParam(), 5.0, 1e-12);
  op->Remove();
}

// The ends are inverted on the plane instead of written as (u, v), so the test does not depend on
// the axes MakePlane picks. The p-line from (0, 0, 0) to (2, 2, 0) and the line from (0, 2, 0) to
// (2, 0, 0) cross halfway, at (1, 1, 0).
TEST_F(KyrCurveCurveRulesTest, PLineOnAPlane_IsAStraightCurve) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam from, to;
  plane->InvertPoint(KyrMathPoint(0, 0, 0), from);
  plane->InvertPoint(KyrMathPoint(2, 2, 0), to);
  KyrPLine* pline = factory_.CreatePLine(plane, from, to);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 2, 0), KyrMathPoint(2, 0, 0));
  KyrIntersectionCrvCrv* op = KyrCreateIntersection(&factory_, nullptr, pline, line, 1);
  op->SetLimits(pline, kUnit);
  op->SetLimits(line, kUnit);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextPoint());
  ExpectNearPoint(pline->EvalPoint(op->GetCrvParam(pline)), KyrMathPoint(1, 1, 0));
  op->Remove();
}

// A helix (a p-line of a cylinder across its angles and heights) is neither straight nor
// circular.
TEST_F(KyrCurveCurveRulesTest, CurvesNeitherStraightNorCircular_AreRefused) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPLine* helix = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(3, 1));
  // The kind is refused when the intersection is created, so there is no operator to run or
  // remove.
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIntersection(&factory_, nullptr, line, helix, 2); }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              // The cast picks the curve overload; a bare nullptr would fit the surface one
              // equally well.
              KyrCreateIntersection(&factory_, nullptr, line, static_cast<KyrCurve*>(nullptr), 2);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

// Walks the operator through its states. The two lines cross at (1, 0, 0), so the run has one
// point and no curve, and a refused reading comes from the state or the curve asked for, not from
// an empty result.
TEST_F(KyrCurveCurveRulesTest, Readings_AreRefusedBeforeRunAndForAnotherCurve) {
  KyrLine* a = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrLine* b = factory_.CreateLine(KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0));
  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrIntersectionCrvCrv* op = KyrCreateIntersection(&factory_, nullptr, a, b, 2);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfPoints(); }), KyrGeoOperatorsError::kNotRun);
  // Limits may be set before the run, but just for one of the two operands.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->SetLimits(other, kUnit); }),
            KyrGeoOperatorsError::kBadArgument);
  ASSERT_EQ(op->Run(), 0);
  // Running does not select a solution: NextPoint has to be called before a point can be read.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCrvParam(a); }), KyrGeoOperatorsError::kBadArgument);
  ASSERT_TRUE(op->NextPoint());
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCrvParam(other); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              // There is no common stretch to step to, so no curve is current when the limits are
              // asked.
              op->NextCurve();
              op->GetCrvLimits(a);
            }),
            KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

}  // namespace
