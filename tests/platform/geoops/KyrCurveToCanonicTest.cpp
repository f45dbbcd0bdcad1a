// Recognition of canonical curves: the line of every cube edge from its edge curve and end
// points, lines and circles from curves between limits, the tolerance that makes a flat arc a
// line, the requested type that filters the result, the immediate run of skill 0, the handing
// over of the result, and the refused support surface.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCubeEdgeFixture.h"
#include "KyrCurveToCanonic.h"
#include "KyrGeoFactory.h"
#include "KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// These type ids serve both ways: as the filter given to SetRequestedType and as the value
// GetVolatileType must return. The rows below also request 1, which lets a line or a circle
// through.
constexpr unsigned kLine = 0x3500003;
constexpr unsigned kCircle = 0x3310004;

using KyrCurveToCanonicCubeTest = KyrCubeEdgeFixture;

TEST_F(KyrCurveToCanonicCubeTest, EveryEdgeCurve_IsTheLineBetweenItsEndPoints) {
  for (const KyrCubeEdge& e : edges_) {
    // The end points lie on the edge curve itself, so no limits are passed; skill 1 means nothing
    // is computed until Run.
    KyrCurveToCanonic* canonic =
        KyrCreateCurveToCanonic(&factory_, nullptr, e.curve, e.start, e.end, nullptr, 1);
    canonic->SetRequestedType(kLine);
    ASSERT_EQ(canonic->Run(), 0);
    // Deliberately wrong starting values: finding 0 and 1 afterwards proves that GetResult wrote
    // both limits.
    KyrCrvLimits limits(KyrCrvParam(5), KyrCrvParam(6));
    KyrCurve* result = canonic->GetResult(limits);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetVolatileType(), kLine);
    EXPECT_NE(result, e.curve->GetReferenceCurve());  // a new line, the caller's
    EXPECT_EQ(limits, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    // The line must follow the edge from start to end, whatever the sense of the underlying curve,
    // so swapped ends would fail here.
    EXPECT_LT(result->EvalPoint(KyrCrvParam(0)).DistanceTo(e.from), 1e-12);
    EXPECT_LT(result->EvalPoint(KyrCrvParam(1)).DistanceTo(e.to), 1e-12);
    EXPECT_EQ(canonic->GetResult(), nullptr);  // handed over once
    canonic->Remove();
    // Checked after Remove on purpose: a result that has been taken outlives the operator and
    // stays in the factory.
    EXPECT_EQ(result->GetContainer(), &factory_);
  }
}

struct CanonicRow {
  const char* name;
  // Builds the curve on demand, because a row is set up before the factory of its test exists.
  std::function<KyrCurve*(KyrGeoFactory&)> make;
  // The stretch to recognise, in the source curve's own parameters; it may reach outside the
  // curve's defining points, as -1 to 2 does on a line.
  double low, high;
  double tolerance;  // 0: the resolution
  unsigned requested;
  unsigned expectedType;  // 0: no result
  // Limits on the result, not on the source. A line is always expected on 0 to 1; a circle keeps
  // angles. Both are ignored when no result is expected.
  double expectedLow, expectedHigh;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const CanonicRow& row, std::ostream* os) { *os << row.name; }

KyrCurve* UnitCircle(KyrGeoFactory& factory) {
  return factory.CreateCircle(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), 1.0);
}

class KyrCurveToCanonicTest : public ::testing::TestWithParam<CanonicRow> {};

TEST_P(KyrCurveToCanonicTest, Recognize_GivesTheCanonicalCurveOfTheArc) {
  const CanonicRow& row = GetParam();
  KyrGeoFactory factory;
  KyrCurve* curve = row.make(factory);
  ASSERT_NE(curve, nullptr);
  const KyrCrvLimits limits(KyrCrvParam(row.low), KyrCrvParam(row.high));
  KyrCurveToCanonic* canonic =
      KyrCreateCurveToCanonic(&factory, nullptr, curve, limits, nullptr, 1);
  // Zero skips the call, so the operator keeps its default. The flat arc strays 1.25e-3 from its
  // chord: it stays a circle at the default 1e-3 and becomes a line at 0.002.
  if (row.tolerance > 0) canonic->SetTolerance(row.tolerance);
  canonic->SetRequestedType(row.requested);
  // Run returns 0 even in the rows that expect nothing: a curve that does not match the requested
  // type is an empty result, not an error.
  ASSERT_EQ(canonic->Run(), 0);
  KyrCrvLimits found;
  KyrCurve* result = canonic->GetResult(found);
  // The result is taken before the operator is removed, so it can still be evaluated below.
  canonic->Remove();
  if (row.expectedType == 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetVolatileType(), row.expectedType);
  // A circle's low limit is expected within the first turn with the span kept: the arc from -1 to
  // 1 comes back as 2 pi - 1 to 2 pi + 1, still 2 radians long and with its high limit beyond 2
  // pi.
  EXPECT_NEAR(found.GetLow().GetParam(), row.expectedLow, 1e-12);
  EXPECT_NEAR(found.GetHigh().GetParam(), row.expectedHigh, 1e-12);
  // The result runs between the curve's points at the two limits.
  EXPECT_LT(result->EvalPoint(found.GetLow()).DistanceTo(curve->EvalPoint(limits.GetLow())), 1e-12);
  EXPECT_LT(result->EvalPoint(found.GetHigh()).DistanceTo(curve->EvalPoint(limits.GetHigh())),
            1e-12);
  if (auto* circle = dynamic_cast<KyrCircle*>(result)) {
    // The static cast relies on the table: the rows that yield a circle all start from UnitCircle.
    // A row that finds a circle in another kind of curve would need its own comparison.
    const auto* original = static_cast<KyrCircle*>(curve);
    EXPECT_EQ(circle->GetRadius(), original->GetRadius());
    EXPECT_EQ(circle->GetCentre(), original->GetCentre());
    // The difference of the normals also catches a flipped axis, which would leave centre and
    // radius equal but reverse the sense of travel.
    EXPECT_LT((circle->GetNormal() - original->GetNormal()).Norm(), 1e-15);
    // Halfway along the arc the two circles meet too: the same arc, not its complement.
    EXPECT_LT(circle->EvalPoint(found.GetParamAt(0.5))
                  .DistanceTo(curve->EvalPoint(limits.GetParamAt(0.5))),
              1e-12);
  }
}

// The flat arc of 0.1 radian of the unit circle strays 1.25e-3 from its chord, just above the
// resolution (1e-3).
INSTANTIATE_TEST_SUITE_P(
    Curves, KyrCurveToCanonicTest,
    ::testing::Values(
        CanonicRow{"PLineBetweenLimits",
                   [](KyrGeoFactory& f) -> KyrCurve* {
                     // The result is parametrised anew: 0.2 and 0.8 on the p-line become 0 and 1
                     // on the line found.
                     KyrPlane* plane = MakePlane(f, KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 1));
                     return f.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 3));
                   },
                   0.2, 0.8, 0, 1, kLine, 0, 1},
        CanonicRow{"LineAnyType",
                   [](KyrGeoFactory& f) -> KyrCurve* {
                     // Parameters -1 and 2 lie beyond the two defining points, so the expected
                     // line runs from (0, -5, 0) to (0, 10, 0).
                     return f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 5, 0));
                   },
                   -1, 2, 0, 1, kLine, 0, 1},
        CanonicRow{"LineRequestedCircle_None",
                   [](KyrGeoFactory& f) -> KyrCurve* {
                     return f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 5, 0));
                   },
                   0, 1, 0, kCircle, 0, 0, 0},
        CanonicRow{"QuarterCircle", UnitCircle, 0, kPi / 2, 0, 1, kCircle, 0, kPi / 2},
        CanonicRow{"ArcAcrossAngleZero", UnitCircle, -1, 1, 0, kCircle, kCircle, 2 * kPi - 1,
                   2 * kPi + 1},
        CanonicRow{"FullCircle", UnitCircle, 0, 2 * kPi, 0, 1, kCircle, 0, 2 * kPi},
        CanonicRow{"QuarterCircleRequestedLine_None", UnitCircle, 0, kPi / 2, 0, kLine, 0, 0, 0},
        CanonicRow{"FlatArcAtTheResolution_Circle", UnitCircle, 0, 0.1, 0, 1, kCircle, 0, 0.1},
        CanonicRow{"FlatArcWithinAWiderTolerance_Line", UnitCircle, 0, 0.1, 0.002, 1, kLine, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrCurveToCanonic, SkillZero_RunsAtOnceAndAnUntakenResultGoesWithIt) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrCurveToCanonic* canonic = KyrCreateCurveToCanonic(
      &factory, nullptr, line, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), nullptr, 0);
  // No Run call comes first: with skill 0 the creation has already computed the result.
  KyrCurve* result = canonic->GetResult();
  EXPECT_NE(result, nullptr);
  canonic->Remove();
  // A result that is not taken goes with the operator.
  const int before = factory.Size();
  KyrCurveToCanonic* untaken = KyrCreateCurveToCanonic(
      &factory, nullptr, line, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), nullptr, 0);
  // The factory grows by one as soon as the operator is created, which shows the result exists
  // before anyone asks for it. The count taken before already includes the source line and the
  // first, taken result.
  EXPECT_EQ(factory.Size(), before + 1);
  untaken->Remove();
  EXPECT_EQ(factory.Size(), before);
  KyrCurveToCanonic* unrun = KyrCreateCurveToCanonic(
      &factory, nullptr, line, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), nullptr, 1);
  // Skill 1 leaves the run to the caller, so asking for the result too early raises an error
  // instead of returning null.
  EXPECT_EQ(GeoOpsErrorOf([&] { unrun->GetResult(); }), KyrGeoOperatorsError::kNotRun);
  unrun->Remove();
}

TEST(KyrCurveToCanonic, RefusedInputs_RaiseTheirErrors) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const KyrCrvLimits limits(KyrCrvParam(0), KyrCrvParam(1));
  // The creation call itself raises in all three cases, so no operator comes back that would have
  // to be removed.
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateCurveToCanonic(&factory, nullptr, line, limits, plane, 1); }),
      KyrGeoOperatorsError::kUnsupportedOperands);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              // The typed nulls select the two creation forms, a curve with limits and an edge
              // curve with end points; both must refuse a missing curve.
              KyrCreateCurveToCanonic(&factory, nullptr, static_cast<KyrCurve*>(nullptr), limits,
                                      nullptr, 1);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCurveToCanonic(&factory, nullptr, static_cast<KyrEdgeCurve*>(nullptr),
                                      nullptr, nullptr, nullptr, 1);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace
