// The right-angle test of two vectors: within the given angle of pi/2 whatever their lengths,
// never for a null vector, and the same answer whichever vector asks.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrMathVector.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The unit vector of the (x, y) plane at `degrees` from the x axis.
KyrMathVector InPlaneAt(double degrees) {
  return KyrMathVector(std::cos(degrees * kDegree), std::sin(degrees * kDegree), 0.0);
}

struct OrthogonalRow {
  const char* name;
  KyrMathVector a;
  KyrMathVector b;
  double angle;  // the tolerance given, or a negative value for the default
  bool expected;
};

void PrintTo(const OrthogonalRow& row, std::ostream* os) { *os << row.name; }

class KyrMathVectorIsOrthogonal : public ::testing::TestWithParam<OrthogonalRow> {};

TEST_P(KyrMathVectorIsOrthogonal, AnswersTheRowAndIsSymmetric) {
  const OrthogonalRow& row = GetParam();
  const bool ab =
      row.angle < 0.0 ? row.a.IsOrthogonal(row.b) : row.a.IsOrthogonal(row.b, row.angle);
  const bool ba =
      row.angle < 0.0 ? row.b.IsOrthogonal(row.a) : row.b.IsOrthogonal(row.a, row.angle);
  EXPECT_EQ(ab, row.expected);
  EXPECT_EQ(ba, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMathVectorIsOrthogonal,
    ::testing::Values(
        OrthogonalRow{"Axes", {1, 0, 0}, {0, 0, 1}, -1.0, true},
        OrthogonalRow{"OppositeSideOfTheRightAngle", {1, 0, 0}, InPlaneAt(-90.0), -1.0, true},
        OrthogonalRow{"InsideTheDefaultHalfDegree", {1, 0, 0}, InPlaneAt(89.6), -1.0, true},
        OrthogonalRow{"BeyondTheDefaultHalfDegree", {1, 0, 0}, InPlaneAt(89.4), -1.0, false},
        OrthogonalRow{"BeyondOnTheObtuseSide", {1, 0, 0}, InPlaneAt(90.6), -1.0, false},
        OrthogonalRow{"Parallel", {0, 2, 0}, {0, 5, 0}, -1.0, false},
        OrthogonalRow{"Opposite", {0, 2, 0}, {0, -5, 0}, -1.0, false},
        OrthogonalRow{"LengthsFarApart", {1.0e6, 0, 0}, {0, 1.0e-6, 1.0e-6}, -1.0, true},
        OrthogonalRow{"NullFirst", {0, 0, 0}, {0, 1, 0}, -1.0, false},
        OrthogonalRow{"BothNull", {0, 0, 0}, {0, 0, 0}, 10.0, false},
        OrthogonalRow{"WiderGivenAngle", {1, 0, 0}, InPlaneAt(80.0), 0.2, true},
        OrthogonalRow{"TighterGivenAngle", {1, 0, 0}, InPlaneAt(89.9), 1.0e-4, false},
        OrthogonalRow{"ExactlyRightAtZeroAngle", {3, 4, 0}, {-4, 3, 7}, 0.0, true}),
    [](const ::testing::TestParamInfo<OrthogonalRow>& info) { return info.param.name; });

}  // namespace
