// The quality of an edge curve: no gap on the exact edges of the cube, whichever form measures
// them; the largest gap of a curve that drifts away from its reference, over the end points'
// range or given limits; refused inputs.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrCubeEdgeFixture.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "KyrGeoInterFixture.h"
#include "KyrLine.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

using KyrEdgeCurveQualityCubeTest = KyrCubeEdgeFixture;

TEST_F(KyrEdgeCurveQualityCubeTest, ExactLinesOfEveryEdge_NoGap) {
  for (const KyrCubeEdge& e : edges_) {
    KyrCurve* const curves[] = {e.plines[0], e.plines[1]};
    KyrEdgeCurveQuality measured(&factory_, nullptr, e.curve, e.start, e.end, 2, curves);
    EXPECT_LT(measured.ComputeGlobalMaxGap(nullptr, nullptr, 0.0), 1e-12);
    KyrEdgeCurveQuality whole(&factory_, nullptr, e.curve);
    EXPECT_LT(whole.GetMeasure(), 1e-12);
  }
}

TEST_F(KyrEdgeCurveQualityCubeTest, RefusedInputs_BadArgument) {
  const KyrCubeEdge& e = edges_[0];
  const KyrCubeEdge& other = edges_[1];
  KyrCurve* const foreign[] = {other.plines[0]};
  KyrCurve* const own[] = {e.plines[0]};
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrEdgeCurveQuality(&factory_, nullptr, e.curve, e.start, e.end, 1, foreign);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrEdgeCurveQuality(&factory_, nullptr, e.curve, e.start, nullptr, 1, own);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrEdgeCurveQuality(&factory_, nullptr, e.curve, other.start, other.end, 1, own);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrEdgeCurveQuality(nullptr, nullptr, e.curve); }),
            KyrGeoOperatorsError::kBadArgument);
}

struct DriftRow {
  const char* name;
  double low;   // negative: none given
  double high;  // negative: none given
  double expected;
};
void PrintTo(const DriftRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurveQualityDriftTest : public ::testing::TestWithParam<DriftRow> {};

// The x axis from (0, 0, 0) to (1, 0, 0) with a p-line of the plane z = 0 that ends 0.0008 away
// from it, within the resolution of the edge curve's ends: the gap grows linearly along the
// curve, 0.0008 t at the parameter t.
TEST_P(KyrEdgeCurveQualityDriftTest, DriftingPLine_GapIsItsLargestDistance) {
  const DriftRow& row = GetParam();
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam a, b;
  plane->InvertPoint(KyrMathPoint(0, 0, 0), a);
  plane->InvertPoint(KyrMathPoint(1, 0.0008, 0), b);
  KyrPLine* pline = factory.CreatePLine(plane, a, b);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  ASSERT_TRUE(curve->AddCurve(pline));
  KyrPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
  KyrCurve* const curves[] = {pline};
  KyrEdgeCurveQuality quality(&factory, nullptr, curve, start, end, 1, curves);
  const KyrCrvParam low(row.low), high(row.high);
  const double gap = quality.ComputeGlobalMaxGap(row.low < 0 ? nullptr : &low,
                                                 row.high < 0 ? nullptr : &high, 1e-9);
  EXPECT_NEAR(gap, row.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Ranges, KyrEdgeCurveQualityDriftTest,
                         ::testing::Values(DriftRow{"BetweenTheEndPoints", -1, -1, 0.0008},
                                           DriftRow{"UpToTheMiddle", -1, 0.5, 0.0004},
                                           DriftRow{"FromAQuarterToThreeQuarters", 0.25, 0.75,
                                                    0.0006}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
