#pragma once

// Helpers of the tests of the operators on straight edge curves: segments as edge curves over
// lines with their end points, and the table of two segments in space shared by the curve/curve
// and edge-curve/edge-curve tests.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"

/// A segment from `from` (parameter 0) to `to` (parameter 1): its line, an edge curve over it
/// with the line's parameter, and the points on edge curve at both ends.
struct KyrTestSegment {
  KyrLine* line = nullptr;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

/// The segment from `from` to `to`, made by `factory`.
inline KyrTestSegment MakeSegment(KyrGeoFactory& factory, const KyrMathPoint& from,
                                  const KyrMathPoint& to) {
  KyrTestSegment segment;
  segment.line = factory.CreateLine(from, to);
  segment.edgeCurve = factory.CreateEdgeCurve(segment.line);
  segment.start = factory.CreatePointOnEdgeCurve(segment.line, KyrCrvParam(0.0), segment.edgeCurve);
  segment.end = factory.CreatePointOnEdgeCurve(segment.line, KyrCrvParam(1.0), segment.edgeCurve);
  return segment;
}

/// Expects `actual` within `tolerance` of `expected` on each axis.
inline void ExpectNearPoint(const KyrMathPoint& actual, const KyrMathPoint& expected,
                            double tolerance = 1e-9) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

/// What two segments have in common.
enum class KyrTestContact { kNone, kPoint, kTangentPoint, kOverlap };

/// Two segments A (a0 to a1) and B (b0 to b1), parameters 0 to 1 on each, and what they share:
/// for a point its parameters on A (p1) and B (p2); for an overlap the stretch on A from p1 to
/// q1 (p1 < q1) and the parameters p2 and q2 of the same two points on B.
struct KyrSegmentRow {
  const char* name;
  KyrMathPoint a0, a1, b0, b1;
  KyrTestContact contact;
  double p1, p2, q1, q2;
};

inline void PrintTo(const KyrSegmentRow& row, std::ostream* os) { *os << row.name; }

// The default resolution is 1e-3.
inline const KyrSegmentRow kKyrSegmentRows[] = {
    {"CrossingInTheirMiddles",
     {0, 0, 0},
     {2, 0, 0},
     {1, -1, 0},
     {1, 1, 0},
     KyrTestContact::kPoint,
     0.5,
     0.5,
     0,
     0},
    {"CrossingObliquelyInSpace",
     {0, 0, 0},
     {2, 2, 2},
     {2, 0, 0},
     {0, 2, 2},
     KyrTestContact::kPoint,
     0.5,
     0.5,
     0,
     0},
    {"CrossingWithinTheResolution",
     {0, 0, 0},
     {2, 0, 0},
     {1, -1, 4e-4},
     {1, 1, 4e-4},
     KyrTestContact::kPoint,
     0.5,
     0.5,
     0,
     0},
    {"TouchingAtAnEndAtAnAngle",
     {0, 0, 0},
     {1, 0, 0},
     {1, 0, 0},
     {1, 1, 1},
     KyrTestContact::kPoint,
     1,
     0,
     0,
     0},
    {"EndOnTheOthersInside",
     {0, 0, 0},
     {2, 0, 0},
     {1, 2, 0},
     {1, 0, 0},
     KyrTestContact::kPoint,
     0.5,
     1,
     0,
     0},
    {"CollinearTouchingAtTheirEnds",
     {0, 0, 0},
     {1, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     KyrTestContact::kTangentPoint,
     1,
     0,
     0,
     0},
    {"OverlappingInTheSameSense",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     KyrTestContact::kOverlap,
     0.5,
     0,
     1,
     0.5},
    {"OverlappingInOppositeSenses",
     {0, 0, 0},
     {2, 0, 0},
     {3, 0, 0},
     {1, 0, 0},
     KyrTestContact::kOverlap,
     0.5,
     1,
     1,
     0.5},
    {"OneInsideTheOther",
     {0, 0, 0},
     {4, 0, 0},
     {1, 0, 0},
     {2, 0, 0},
     KyrTestContact::kOverlap,
     0.25,
     0,
     0.5,
     1},
    {"CollinearApart",
     {0, 0, 0},
     {1, 0, 0},
     {2, 0, 0},
     {3, 0, 0},
     KyrTestContact::kNone,
     0,
     0,
     0,
     0},
    {"ParallelApart",
     {0, 0, 0},
     {2, 0, 0},
     {0, 1, 0},
     {2, 1, 0},
     KyrTestContact::kNone,
     0,
     0,
     0,
     0},
    {"LinesCrossingBeyondAnEnd",
     {0, 0, 0},
     {1, 0, 0},
     {2, -1, 0},
     {2, 1, 0},
     KyrTestContact::kNone,
     0,
     0,
     0,
     0},
    {"Skew", {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, KyrTestContact::kNone, 0, 0, 0, 0},
    {"SkewByTwiceTheResolution",
     {0, 0, 0},
     {2, 0, 0},
     {1, -1, 2e-3},
     {1, 1, 2e-3},
     KyrTestContact::kNone,
     0,
     0,
     0,
     0},
};
