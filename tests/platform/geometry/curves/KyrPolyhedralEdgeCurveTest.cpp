// The polyline of a polyhedral edge: its refusals, its parameter running one unit per segment,
// the segment vectors as derivatives, the box of a stretch and its type.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "platform/geometry/KyrGeoTestSupport.h"

namespace {
TEST(KyrPolyhedralEdgeCurveTest, Create_RefusesTooFewOrRepeatedPoints) {
  KyrGeoFactory factory;
  EXPECT_EQ(KyrPolyhedralEdgeCurve::Create(nullptr, {{0, 0, 0}, {1, 0, 0}}), nullptr);
  EXPECT_EQ(KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}}), nullptr);
  EXPECT_EQ(KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}), nullptr);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPolyhedralEdgeCurve* curve =
      KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}, {1, 0, 0}}, line);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetUnderlyingCurve(), line);
  EXPECT_EQ(curve->IsATypeOf(0x9100003), 1);
  EXPECT_EQ(curve->IsATypeOf(0x9000002), 1);
  EXPECT_EQ(curve->IsATypeOf(0x3400003), 0) << "not an edge curve of the exact family";
}

// Segment i runs over [i, i + 1]: points and derivatives are those of the segment; beyond the
// ends the end segments extend; a stretch's box holds its ends and the inner points.
TEST(KyrPolyhedralEdgeCurveTest, Eval_OneUnitOfParameterPerSegment) {
  KyrGeoFactory factory;
  const std::vector<KyrMathPoint> points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {2, 3, 4}};
  KyrPolyhedralEdgeCurve* curve = KyrPolyhedralEdgeCurve::Create(&factory, points);
  ASSERT_NE(curve, nullptr);
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  EXPECT_EQ(limits.GetLow().GetParam(), 0.0);
  EXPECT_EQ(limits.GetHigh().GetParam(), 3.0);
  struct Probe {
    double t;
    KyrMathPoint point;
    KyrMathVector derivative;
  } probes[] = {{0.0, {0, 0, 0}, {2, 0, 0}}, {0.5, {1, 0, 0}, {2, 0, 0}},
                {1.0, {2, 0, 0}, {0, 3, 0}}, {2.25, {2, 3, 1}, {0, 0, 4}},
                {3.0, {2, 3, 4}, {0, 0, 4}}, {-1.0, {-2, 0, 0}, {2, 0, 0}},
                {3.5, {2, 3, 6}, {0, 0, 4}}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.t);
    ExpectNear(curve->EvalPoint(KyrCrvParam(p.t)), p.point);
    ExpectNear(curve->EvalFirstDerivative(KyrCrvParam(p.t)), p.derivative);
  }
  KyrMathBox box;
  ASSERT_TRUE(curve->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.5), KyrCrvParam(2.5)), box));
  ExpectNear(box.GetLow(), KyrMathPoint(1, 0, 0));
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 3, 2));
}
}  // namespace
