// The quality of an edge curve: no gap on the exact edges of the cube, whichever form measures
// them; the largest gap of a curve that drifts away from its reference, over the end points'
// range or given limits; the gap of curves that are none of the edge curve's, measured by their
// distance; refused inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "platform/geoops/KyrCubeEdgeFixture.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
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
  KyrCurve* const none[] = {nullptr};
  KyrCurve* const itself[] = {e.curve};
  KyrCurve* const own[] = {e.plines[0]};
  EXPECT_EQ(GeoOpsErrorOf(
                [&] { KyrEdgeCurveQuality(&factory_, nullptr, e.curve, e.start, e.end, 1, none); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrEdgeCurveQuality(&factory_, nullptr, e.curve, e.start, e.end, 1, itself);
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

enum class Foreign { kLongerLine, kOffsetPLine, kCircleAbove };
struct ForeignRow {
  const char* name;
  Foreign curve;
  bool withMember;  // the edge curve's own p-line is measured too
  double expected;
};
void PrintTo(const ForeignRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurveQualityForeignTest : public ::testing::TestWithParam<ForeignRow> {};

constexpr double kRadius = 10.0;
constexpr double kAbove = 0.001;

// The x axis from (0, 0, 0) to (1, 0, 0), with its exact p-line of the plane z = 0, measured on a
// curve that is none of its curves: a longer line along it (no gap), a p-line of the plane
// z = 0.001 over it (the offset everywhere) or a circle of radius 10 in the plane y = 0 whose
// lowest point stands 0.001 above (1/2, 0, 0) (the gap is largest at the ends of the stretch).
TEST_P(KyrEdgeCurveQualityForeignTest, CurveOfNoneOfItsCurves_GapIsItsDistance) {
  const ForeignRow& row = GetParam();
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam a, b;
  plane->InvertPoint(KyrMathPoint(0, 0, 0), a);
  plane->InvertPoint(KyrMathPoint(1, 0, 0), b);
  KyrPLine* member = factory.CreatePLine(plane, a, b);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  ASSERT_TRUE(curve->AddCurve(member));
  KyrCurve* foreign = nullptr;
  switch (row.curve) {
    case Foreign::kLongerLine:
      foreign = factory.CreateLine(KyrMathPoint(-2, 0, 0), KyrMathPoint(3, 0, 0));
      break;
    case Foreign::kOffsetPLine: {
      KyrPlane* above = MakePlane(factory, KyrMathPoint(0, 0, kAbove), KyrMathVector(0, 0, 1));
      KyrSurParam c, d;
      above->InvertPoint(KyrMathPoint(-1, 0, kAbove), c);
      above->InvertPoint(KyrMathPoint(2, 0, kAbove), d);
      foreign = factory.CreatePLine(above, c, d);
      break;
    }
    case Foreign::kCircleAbove:
      foreign = factory.CreateCircle(KyrMathPoint(0.5, 0, kRadius + kAbove),
                                     KyrMathDirection(0, 1, 0), kRadius);
      break;
  }
  ASSERT_NE(foreign, nullptr);
  ASSERT_FALSE(curve->HasCurve(foreign));
  KyrPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
  KyrCurve* const curves[] = {foreign, member};
  KyrEdgeCurveQuality quality(&factory, nullptr, curve, start, end, row.withMember ? 2 : 1, curves);
  EXPECT_NEAR(quality.ComputeGlobalMaxGap(nullptr, nullptr, 1e-9), row.expected, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, KyrEdgeCurveQualityForeignTest,
    ::testing::Values(
        ForeignRow{"LongerLineAlong", Foreign::kLongerLine, true, 0.0},
        ForeignRow{"OffsetPLine", Foreign::kOffsetPLine, true, kAbove},
        ForeignRow{"CircleAbove", Foreign::kCircleAbove, false,
                   std::sqrt(0.25 + (kRadius + kAbove) * (kRadius + kAbove)) - kRadius},
        ForeignRow{"CircleAboveWithItsMember", Foreign::kCircleAbove, true,
                   std::sqrt(0.25 + (kRadius + kAbove) * (kRadius + kAbove)) - kRadius}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
