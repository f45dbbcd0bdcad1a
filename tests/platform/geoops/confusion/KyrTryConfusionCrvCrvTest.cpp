// Confusion search of two p-lines of one plane within their limits and a threshold: stretches
// in either sense, parallel lines within and beyond the threshold, crossing and touching lines
// (no confusion); the limits and the parameter mapping read back.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrLine.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPLine.h"
#include "KyrTryConfusionCrvCrv.h"

namespace {

// On the plane z = 0 (unit parameters along x and y), p-line 1 runs from (0, 0) to (2, 0) and
// p-line 2 from b0 to b1, both limited to [0, 1]; the confusion runs on p-line 1 from s1 to e1
// and on p-line 2 from s2 to e2 (the same two points).
struct TryRow {
  const char* name;
  KyrSurParam b0, b1;
  double threshold;
  bool confused;
  double s1, e1, s2, e2;
};

void PrintTo(const TryRow& row, std::ostream* os) { *os << row.name; }

class KyrTryConfusionTest : public ::testing::TestWithParam<TryRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrTryConfusionTest, TwoPLines_GiveTheirCommonStretch) {
  const TryRow& row = GetParam();
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* first = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrPLine* second = factory_.CreatePLine(plane, row.b0, row.b1);
  const KyrCrvLimits unit(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrTryConfusionCrvCrv* op =
      KyrCreateTryConfusionCrvCrv(&factory_, nullptr, first, unit, second, unit, row.threshold);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetConfusion(), row.confused);
  op->BeginningConfusion();
  EXPECT_EQ(op->NextConfusion(), row.confused);
  if (row.confused) {
    const KyrCrvLimits onFirst = op->GetConfusionLimits(first);
    EXPECT_NEAR(onFirst.GetLow().GetParam(), row.s1, 1e-9);
    EXPECT_NEAR(onFirst.GetHigh().GetParam(), row.e1, 1e-9);
    KyrCrvParam start, end;
    op->GetConfusionLimits(second, start, end);
    EXPECT_NEAR(start.GetParam(), row.s2, 1e-9);
    EXPECT_NEAR(end.GetParam(), row.e2, 1e-9);
    KyrMathSetOfPointsND* raw = nullptr;
    op->GetParamMapping(raw);
    std::unique_ptr<KyrMathSetOfPointsND> mapping(raw);
    ASSERT_NE(mapping, nullptr);
    ASSERT_EQ(mapping->GetNumberOfPoints(), 2);
    EXPECT_NEAR(mapping->GetCoord(1, 1), row.s1, 1e-9);
    EXPECT_NEAR(mapping->GetCoord(1, 2), row.s2, 1e-9);
    EXPECT_NEAR(mapping->GetCoord(2, 1), row.e1, 1e-9);
    EXPECT_NEAR(mapping->GetCoord(2, 2), row.e2, 1e-9);
    EXPECT_FALSE(op->NextConfusion());
  }
  op->Remove();
}

const TryRow kTryRows[] = {
    {"OverlappingInTheSameSense", {1, 0}, {3, 0}, 0.001, true, 0.5, 1, 0, 0.5},
    {"OverlappingInOppositeSenses", {3, 0}, {1, 0}, 0.001, true, 0.5, 1, 1, 0.5},
    {"ParallelWithinTheThreshold", {0, 0.005}, {2, 0.005}, 0.01, true, 0, 1, 0, 1},
    {"ParallelBeyondTheThreshold", {0, 0.02}, {2, 0.02}, 0.01, false, 0, 0, 0, 0},
    {"Crossing", {1, -1}, {1, 1}, 0.001, false, 0, 0, 0, 0},
    {"TouchingAtTheirEnds", {2, 0}, {3, 0}, 0.001, false, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTryConfusionTest, ::testing::ValuesIn(kTryRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTryConfusionRulesTest, Readings_AreRefusedBeforeRunAndOutsideAConfusion) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* first = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrPLine* second = factory.CreatePLine(plane, KyrSurParam(1, 0), KyrSurParam(3, 0));
  const KyrCrvLimits unit(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrTryConfusionCrvCrv* op =
      KyrCreateTryConfusionCrvCrv(&factory, nullptr, first, unit, second, unit, 0.001);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetConfusion(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetConfusionLimits(first); }),
            KyrGeoOperatorsError::kBadArgument);
  ASSERT_TRUE(op->NextConfusion());
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetConfusionLimits(nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

// The merged curve of two lines: line 1 from (0, 0, 0) to (2, 0, 0) limited to [0, 1], line 2
// from b0 to b1 limited to [0, 1]. When merged, the curve's point at curve 2's parameter t lies
// halfway between line 2's point at t and the matching point of line 1.
struct MergedRow {
  const char* name;
  KyrMathPoint b0, b1;
  double tolerance;
  bool detect;
  bool merged;
};

void PrintTo(const MergedRow& row, std::ostream* os) { *os << row.name; }

class KyrTryConfusionMergedTest : public ::testing::TestWithParam<MergedRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrTryConfusionMergedTest, TwoLines_MergedHalfwayOnCurveTwosParameter) {
  const MergedRow& row = GetParam();
  KyrLine* first = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrLine* second = factory_.CreateLine(row.b0, row.b1);
  const KyrCrvLimits unit(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrTryConfusionCrvCrv* op =
      KyrCreateTryConfusionCrvCrv(&factory_, nullptr, first, unit, second, unit, row.tolerance);
  op->SetDetectInvalidMergedCurve(row.detect);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetEdgeCurve(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  KyrEdgeCurve* merged = op->GetEdgeCurve();
  op->Remove();
  ASSERT_EQ(merged != nullptr, row.merged);
  // Without the detection a merged curve of stretches that do not run along each other only
  // joins their ends.
  if (!merged || !row.detect) return;
  for (double t : {0.0, 0.5, 1.0}) {
    const KyrMathPoint onSecond = second->EvalPoint(KyrCrvParam(t));
    // The matching point of line 1 is the foot of line 2's point on it, inside [0, 2] on x.
    const KyrMathPoint onFirst(onSecond.GetX(), 0, 0);
    const KyrMathPoint expected = onFirst + (onSecond - onFirst) * 0.5;
    EXPECT_NEAR(merged->EvalPoint(KyrCrvParam(t)).DistanceTo(expected), 0.0, 1e-9) << t;
  }
}

const MergedRow kMergedRows[] = {
    {"ParallelInTheSameSense", {0, 0.01, 0}, {2, 0.01, 0}, 0.02, true, true},
    {"ParallelInOppositeSenses", {2, 0, 0.01}, {0, 0, 0.01}, 0.02, true, true},
    {"SlightlyTurned", {0, 0, 0}, {2, 0.015, 0}, 0.02, true, true},
    {"ParallelBeyondTheTolerance", {0, 0.05, 0}, {2, 0.05, 0}, 0.02, true, false},
    {"Crossing", {1, -1, 0}, {1, 1, 0}, 0.02, false, false},
    {"ShiftedAlongWithoutDetection", {1, 0.01, 0}, {3, 0.01, 0}, 0.02, false, true},
    {"ShiftedAlongWithDetection", {1, 0.01, 0}, {3, 0.01, 0}, 0.02, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTryConfusionMergedTest, ::testing::ValuesIn(kMergedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
