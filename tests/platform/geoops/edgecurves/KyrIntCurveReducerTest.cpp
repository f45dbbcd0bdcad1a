// Reduction of an intersection curve to sub-segments: one result per interval in interval order,
// every member cut and keeping the reduced curve's parametrisation, with or without a 3D line
// member; refused operands and intervals.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntCurveReducer.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathInterval.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {

/// The intersection curve of the planes z = 0 and y = 0 along the x axis from (-1, 0, 0) to
/// (3, 0, 0), as p-lines made by the factory on each plane; optionally a 3D line along it too.
struct AxisCurve {
  // InvertPoint gives each plane's own (u, v) for the two 3D ends, so both p-lines trace the same
  // 3D segment in the same sense although their surfaces differ.
  AxisCurve(KyrGeoFactory& factory, bool withLine) {
    planes[0] = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    planes[1] = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0));
    const KyrMathPoint a(-1, 0, 0), b(3, 0, 0);
    for (int i = 0; i < 2; ++i) {
      KyrSurParam pa, pb;
      planes[i]->InvertPoint(a, pa);
      planes[i]->InvertPoint(b, pb);
      plines[i] = factory.CreatePLine(planes[i], pa, pb);
    }
    curve = factory.CreateIntersectionCurve(plines[0], plines[1]);
    // Stays false when no line is asked for or the curve is null, which lets a test compare it
    // with withLine. The line joins after the two p-lines, so it is member 3.
    if (withLine && curve) added = curve->AddCurve(factory.CreateLine(a, b));
  }
  KyrPlane* planes[2] = {};
  KyrPLine* plines[2] = {};
  KyrIntersectionCurve* curve = nullptr;
  bool added = false;
};

struct ReduceRow {
  const char* name;
  bool withLine;
  std::vector<KyrMathInterval> intervals;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReduceRow.
void PrintTo(const ReduceRow& row, std::ostream* os) { *os << row.name; }

class KyrIntCurveReducerTest : public ::testing::TestWithParam<ReduceRow> {};

TEST_P(KyrIntCurveReducerTest, Reduce_OneSubSegmentPerIntervalKeepingTheParameter) {
  const ReduceRow& row = GetParam();
  KyrGeoFactory factory;
  AxisCurve axis(factory, row.withLine);
  ASSERT_NE(axis.curve, nullptr);
  ASSERT_EQ(axis.added, row.withLine);
  // Count and data come from the same vector, so result k answers interval k.
  KyrIntCurveReducer* reducer =
      KyrCreateIntCurveReducer(&factory, nullptr, axis.curve,
                               static_cast<int>(row.intervals.size()), row.intervals.data(), 1);
  // A fatal check, because results can be read only after a successful run.
  ASSERT_EQ(reducer->Run(), 0);
  ASSERT_EQ(reducer->GetNumberOfResults(), static_cast<int>(row.intervals.size()));
  for (size_t k = 0; k < row.intervals.size(); ++k) {
    SCOPED_TRACE(k);
    // The bounds are read from the interval, as the reducer gets them, and not from the order
    // written in the row.
    const double a = row.intervals[k].GetLow();
    const double b = row.intervals[k].GetHigh();
    // Results count from 0, while the members of a curve count from 1.
    KyrIntersectionCurve* reduced = reducer->GetResult(static_cast<int>(k));
    ASSERT_NE(reduced, nullptr);
    EXPECT_NE(reduced, axis.curve);
    EXPECT_EQ(reduced->GetVolatileType(), KyrGeometricTypes::kIntersectionCurve);
    ASSERT_EQ(reduced->GetNumberOfCurves(), axis.curve->GetNumberOfCurves());
    for (int m = 1; m <= reduced->GetNumberOfCurves(); ++m) {
      KyrCurve* cut = reduced->GetCurve(m);
      KyrCurve* original = axis.curve->GetCurve(m);
      EXPECT_EQ(cut->GetVolatileType(), original->GetVolatileType());
      // The cut must be an object of its own: the input curve keeps its members.
      EXPECT_NE(cut, original);
      // A 3D line member gives null here and skips the check. A cut p-curve must stay on the very
      // same surface object.
      if (auto* pcurve = dynamic_cast<KyrPCurve*>(cut)) {
        EXPECT_EQ(pcurve->GetSurface(), static_cast<KyrPCurve*>(original)->GetSurface());
      }
      // The cut member is a segment: it starts at the curve's point at a and ends at b.
      EXPECT_NEAR(reduced->GetMap(m).Apply(a), 0.0, 1e-15);
      // The map turns the reduced curve's parameter into the member's own. For {0.25, 0.5} it
      // takes 0.25 to 0, 0.375 to 0.5 and 0.5 to 1.
      EXPECT_NEAR(reduced->GetMap(m).Apply(b), 1.0, 1e-15);
      EXPECT_LT(cut->EvalPoint(KyrCrvParam(0)).DistanceTo(axis.curve->EvalPoint(KyrCrvParam(a))),
                1e-12);
      EXPECT_LT(cut->EvalPoint(KyrCrvParam(1)).DistanceTo(axis.curve->EvalPoint(KyrCrvParam(b))),
                1e-12);
    }
    // Both ends and one point off the middle: for {0.25, 0.5} the ratio 0.3 gives t = 0.325, which
    // is x = -1 + 4 * 0.325 = 0.3.
    for (double ratio : {0.0, 0.3, 1.0}) {
      const KyrCrvParam t(a + ratio * (b - a));
      // The same t goes to both curves, so a result whose parameter restarted at 0 would fail
      // here.
      EXPECT_LT(reduced->EvalPoint(t).DistanceTo(axis.curve->EvalPoint(t)), 1e-12);
      for (int i = 0; i < 2; ++i) {
        // Each p-curve of the reduced curve is met at the original p-curve's (u, v).
        KyrCrvParam onCut, onOriginal;
        // The two member parameters may differ for one t: at t = 0.325 the cut of {0.25, 0.5} is
        // read at 0.3. Only the (u, v) reached must agree.
        ASSERT_TRUE(reduced->ConvertParam(reduced, t, reduced->GetCurve(i + 1), onCut));
        ASSERT_TRUE(axis.curve->ConvertParam(axis.curve, t, axis.plines[i], onOriginal));
        const KyrSurParam uv = static_cast<KyrPCurve*>(reduced->GetCurve(i + 1))->EvalParam(onCut);
        const KyrSurParam expected = axis.plines[i]->EvalParam(onOriginal);
        EXPECT_NEAR(uv.GetU(), expected.GetU(), 1e-12);
        EXPECT_NEAR(uv.GetV(), expected.GetV(), 1e-12);
      }
    }
  }
  reducer->Remove();
}

// The row with {0.5, 1.0} first would fail if the results were sorted. {-0.5, 1.5} reaches from x
// = -3 to x = 5, past both ends of the segment. The row names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Intervals, KyrIntCurveReducerTest,
    ::testing::Values(ReduceRow{"OneInterval", false, {{0.25, 0.5}}},
                      ReduceRow{"IntervalsKeepTheirOrder", false, {{0.5, 1.0}, {0.0, 0.25}}},
                      ReduceRow{"ReversedIntervalIsOrdered", false, {{0.75, 0.25}}},
                      ReduceRow{"WithA3DLineMember", true, {{0.0, 0.5}, {0.5, 1.0}}},
                      ReduceRow{"BeyondTheCurveEnds", true, {{-0.5, 1.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second interval covers 4 * 1e-5 = 4e-5 of length. The first one is valid, so whatever was
// made for it must be gone again after the failure.
TEST(KyrIntCurveReducer, IntervalShorterThanTheResolution_RunFailsAndLeavesNothing) {
  KyrGeoFactory factory;
  AxisCurve axis(factory, true);
  const KyrMathInterval intervals[] = {{0.0, 0.5}, {0.6, 0.6 + 1e-5}};
  // Taken once the input curve exists, so the comparison after Run sees only what the reducer
  // leaves.
  const int before = factory.Size();
  KyrIntCurveReducer* reducer =
      KyrCreateIntCurveReducer(&factory, nullptr, axis.curve, 2, intervals, 1);
  EXPECT_NE(reducer->Run(), 0);
  EXPECT_EQ(factory.Size(), before);
  // A failed run counts as no run: even the number of results is refused.
  EXPECT_EQ(GeoOpsErrorOf([&] { reducer->GetNumberOfResults(); }), KyrGeoOperatorsError::kNotRun);
  reducer->Remove();
}

// The first three refusals come from the creating call itself, so there is no reducer to remove
// after them.
TEST(KyrIntCurveReducer, RefusedInputs_RaiseTheirErrors) {
  KyrGeoFactory factory;
  AxisCurve axis(factory, false);
  const KyrMathInterval interval(0.0, 1.0);
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateIntCurveReducer(&factory, nullptr, nullptr, 1, &interval, 1); }),
      KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf(
                [&] { KyrCreateIntCurveReducer(&factory, nullptr, axis.curve, 0, &interval, 1); }),
            KyrGeoOperatorsError::kBadArgument);
  // A circle member cannot be cut to a segment of itself.
  auto* round = new KyrIntersectionCurve(&factory);
  // The circle must really be a member, or the refusal below could be due to an empty curve.
  ASSERT_TRUE(
      round->AddCurve(factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0)));
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateIntCurveReducer(&factory, nullptr, round, 1, &interval, 1); }),
      KyrGeoOperatorsError::kUnsupportedOperands);
  KyrIntCurveReducer* reducer =
      KyrCreateIntCurveReducer(&factory, nullptr, axis.curve, 1, &interval, 1);
  ASSERT_EQ(reducer->Run(), 0);
  // One interval gives one result, at index 0, so 1 is the first index out of range.
  EXPECT_EQ(GeoOpsErrorOf([&] { reducer->GetResult(1); }), KyrGeoOperatorsError::kBadArgument);
  reducer->Remove();
}

}  // namespace
