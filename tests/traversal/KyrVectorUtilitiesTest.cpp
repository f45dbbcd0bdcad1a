// The vector utilities: orthonormal bases from directions, the affine support and the stable
// base of a cloud of points (its fallback, its independence from the order and the place of the
// points), the coordinates in a frame, the scale-independent comparison and the dumps.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrVectorUtilities.h"

namespace {

using V = KyrMathVector;
// Lengths under this count as null in the base cases: the first direction (1e-4, 0, 0) is ten
// times shorter, and the x axis is expected in its place.
constexpr double kTolerance = 1e-3;

// Compares coordinate by coordinate, so a failure names the vector through `what` and shows which
// coordinate is off. An `eps` of 0.0 demands exact equality.
void ExpectNear(const V& actual, const V& expected, const char* what, double eps = 1e-12) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), eps) << what;
  EXPECT_NEAR(actual.GetY(), expected.GetY(), eps) << what;
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), eps) << what;
}

// Keeps the order of the input. The resulting list is read from index 1, not 0, as the checks on
// `list[1]` and `vectors[1]` show.
KyrListValKyrMathVector ListOf(const std::vector<V>& vectors) {
  KyrListValKyrMathVector list;
  for (const V& v : vectors) list.Append(v);
  return list;
}

// The two input directions and the expected first two axes. The third axis is not stored, because
// the test derives it as u x v.
struct BaseCase {
  const char* name;
  V first;
  V second;
  V u;
  V v;
};

// googletest finds this overload through the argument's type and prints the row's name instead of
// its raw bytes.
void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

class KyrVectorUtilitiesBaseTest : public ::testing::TestWithParam<BaseCase> {};

// Must stay above the tables that use it: it is computed at start-up, and objects of one source
// file are initialised in the order of their definitions.
const double kS = std::sqrt(0.5);
// The second axis is what remains of the second direction once its part along u is removed: (2, 5,
// 0) less (2, 0, 0) leaves (0, 5, 0), made unit (0, 1, 0). When nothing remains, a space axis
// takes its place: for u = (kS, kS, 0), x less (0.5, 0.5, 0) leaves (0.5, -0.5, 0), hence (kS,
// -kS, 0).
const BaseCase kBaseCases[] = {
    {"AxesXY", V(1, 0, 0), V(0, 1, 0), V(1, 0, 0), V(0, 1, 0)},
    {"LongFirstAndSlantedSecond_MadeUnitAndOrthogonal", V(3, 0, 0), V(2, 5, 0), V(1, 0, 0),
     V(0, 1, 0)},
    {"ParallelSecond_FirstAxisNotParallel", V(1, 0, 0), V(-2, 0, 0), V(1, 0, 0), V(0, 1, 0)},
    {"NullSecond_FromTheXAxis", V(0, 0, 2), V(0, 0, 0), V(0, 0, 1), V(1, 0, 0)},
    {"ShortFirst_TheXAxis", V(1e-4, 0, 0), V(0, 0, 1), V(1, 0, 0), V(0, 0, 1)},
    {"DiagonalFirst_RemainderOfX", V(1, 1, 0), V(0, 0, 0), V(kS, kS, 0), V(kS, -kS, 0)},
};

TEST_P(KyrVectorUtilitiesBaseTest, CreateOrthonormalBase_RightHandedUnitBase) {
  const BaseCase& c = GetParam();
  V u, v, w;
  // The switch is shared by all tests of the program, so it is on only around this call. The tests
  // that count reports need it off.
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrVectorUtilities::CreateOrthonormalBase(kTolerance, c.first, c.second, u, v, w);
  KyrOrxnullHooks::SetThrowOnReport(false);
  ExpectNear(u, c.u, "u");
  ExpectNear(v, c.v, "v");
  // Taking the expected w from u x v is what pins the base to the right hand.
  ExpectNear(w, c.u.Cross(c.v), "w");
}

INSTANTIATE_TEST_SUITE_P(Directions, KyrVectorUtilitiesBaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVectorUtilities, CreateOrthonormalBase_NoSecondDirection_NullReportAndVKept) {
  // The odd start value of v is a marker: finding it unchanged afterwards proves that the call did
  // not write v when it found no second direction.
  V u, v(7, 8, 9), w;
  KyrOrxnullHooks::Reset();
  // Under a tolerance of 2 no unit axis can give a second direction.
  KyrVectorUtilities::CreateOrthonormalBase(2.0, V(1, 0, 0), V(0, 1, 0), u, v, w);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ExpectNear(u, V(1, 0, 0), "u");
  ExpectNear(v, V(7, 8, 9), "v");
}

// Points along a line: the first axis along the line; no second direction in the cloud, so the
// second axis is the remainder of the first of x, y, z that is not parallel to the line.
TEST(KyrVectorUtilities, AffineSupport_PointsAlongALine_AxisAlongTheLine) {
  struct Row {
    std::vector<V> points;
    V centroid;
    V along;
    V second;
  };
  // Each centroid is the mean of its points, as (0 + 1 + 2 + 3) / 4 = 1.5. The second line runs
  // along x, so x is skipped and y gives the second axis; the third runs along z, so x serves.
  const Row rows[] = {
      {{V(0, 0, 0), V(1, 1, 0), V(2, 2, 0), V(3, 3, 0)},
       V(1.5, 1.5, 0),
       V(kS, kS, 0),
       V(kS, -kS, 0)},
      {{V(5, 1, 1), V(-1, 1, 1), V(2, 1, 1)}, V(2, 1, 1), V(1, 0, 0), V(0, 1, 0)},
      {{V(0, 0, -2), V(0, 0, 4)}, V(0, 0, 1), V(0, 0, 1), V(1, 0, 0)},
  };
  for (const Row& row : rows) {
    V origin, e1, e2, e3;
    // A result of 0 means success. ASSERT ends the test here otherwise, since the checks below
    // read axes that only a success provides.
    ASSERT_EQ(ComputeAffineSupport(kTolerance, ListOf(row.points), origin, e1, e2, e3), 0);
    ExpectNear(origin, row.centroid, "origin");
    // The axis may point either way along the line, so only the size of the dot product counts; 1
    // also needs e1 to be of unit length.
    EXPECT_NEAR(std::fabs(e1.Dot(row.along)), 1.0, 1e-12);
    // The sign of e2 can be checked although that of e1 is free: the remainder x - (x.e1) e1 holds
    // e1 twice, so turning e1 round leaves it the same.
    ExpectNear(e2, row.second, "e2", 1e-9);
    ExpectNear(e3, e1.Cross(e2), "e3");
  }
}

struct FailureCase {
  const char* name;
  std::vector<V> points;
  V centroid;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class KyrVectorUtilitiesFallbackTest : public ::testing::TestWithParam<FailureCase> {};

// No row has a single strongest direction. Around its centre the square has the same spread along
// x and y (4 each) with a mixed term of 1 - 1 + 1 - 1 = 0. The six unit points spread equally in
// every direction across (1, 1, 1).
const FailureCase kFailureCases[] = {
    {"SquareCorners_NoDominantDirection",
     {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)},
     V(1, 1, 0)},
    {"BoxCornerDirections_NoDominantDirection",
     {V(1, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 1)},
     V(1.0 / 3, 1.0 / 3, 1.0 / 3)},
    {"OnePointRepeated_NullCovariance", {V(4, 5, 6), V(4, 5, 6)}, V(4, 5, 6)},
    {"Empty", {}, V(0, 0, 0)},
};

TEST_P(KyrVectorUtilitiesFallbackTest, StableBase_FallsBackToTheAxesOfSpace) {
  const FailureCase& c = GetParam();
  const KyrListValKyrMathVector points = ListOf(c.points);
  V origin, v1, v2, v3;
  // The cast gives both sides the same type; where long has 32 bits the code becomes a negative
  // number.
  EXPECT_EQ(ComputeAffineSupport(kTolerance, points, origin, v1, v2, v3),
            static_cast<long>(0x80004005));
  KyrOrxOutput trace;
  KyrVectorUtilities::ComputeStableBase(kTolerance, points, origin, v1, v2, v3, &trace);
  // The centroid is still expected after the failure: only the axes are replaced, and an empty
  // cloud gets the zero point.
  ExpectNear(origin, c.centroid, "origin");
  ExpectNear(v1, V(1, 0, 0), "v1", 0.0);
  ExpectNear(v2, V(0, 1, 0), "v2", 0.0);
  ExpectNear(v3, V(0, 0, 1), "v3", 0.0);
  // The whole text is compared, so the fallback must not also write the "Final support base" dump.
  EXPECT_EQ(trace.GetText(),
            "ComputeAffineSupport failed or returned null vectors: we replace them by canonic "
            "(I, J, K) base\n");
}

INSTANTIATE_TEST_SUITE_P(Clouds, KyrVectorUtilitiesFallbackTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A rotation about the axis `axis` (unit) by `angle`, applied to `v` (Rodrigues).
V Rotate(const V& v, const V& axis, double angle) {
  // `axis` must be unit, or the result is scaled as well as turned. With axis z, v = (1, 0, 0) and
  // a quarter turn, only the cross product remains and gives (0, 1, 0).
  return v * std::cos(angle) + axis.Cross(v) * std::sin(angle) +
         axis * (axis.Dot(v) * (1.0 - std::cos(angle)));
}

// An asymmetric cloud: the stable base follows the cloud when it is shuffled, moved and rotated,
// so that the coordinates of each point in it do not change.
TEST(KyrVectorUtilities, StableBase_FollowsTheCloudWhateverItsOrderAndPlace) {
  const std::vector<V> cloud = {V(0, 0, 0),       V(4, 0, 0),    V(1, 2, 0),
                                V(0.5, 0.3, 1.5), V(3, 1, -0.2), V(2, 0.2, 0.4)};
  V origin, v1, v2, v3;
  KyrVectorUtilities::ComputeStableBase(kTolerance, ListOf(cloud), origin, v1, v2, v3);
  // Each axis is oriented by the cloud on its own: the base is orthonormal, of either hand.
  EXPECT_NEAR(std::fabs(v3.Dot(v1.Cross(v2))), 1.0, 1e-9);
  std::vector<V> expected;
  for (const V& p : cloud) {
    V local;
    KyrVectorUtilities::RotoTranslateVector(p, origin, v1, v2, v3, local);
    expected.push_back(local);
  }
  // 1 + 4 + 9 = 14, so dividing by its root gives the unit axis that Rotate needs.
  const V axis = V(1, 2, 3) * (1.0 / std::sqrt(14.0));
  // Angle 0 tests the shuffle and the shift alone; the other angles add a rotation.
  for (double angle : {0.0, 0.7, 2.5, -1.9}) {
    std::vector<V> moved;
    const int order[6] = {4, 1, 5, 0, 3, 2};
    for (int i : order) moved.push_back(Rotate(cloud[i], axis, angle) + V(10, -20, 5));
    V o, a1, a2, a3;
    KyrVectorUtilities::ComputeStableBase(kTolerance, ListOf(moved), o, a1, a2, a3);
    for (int k = 0; k < 6; ++k) {
      V local;
      KyrVectorUtilities::RotoTranslateVector(moved[k], o, a1, a2, a3, local);
      // moved[k] comes from cloud[order[k]], so the expected coordinates are looked up through the
      // same table: moved[0] is cloud[4].
      ExpectNear(local, expected[order[k]], "local coordinates", 1e-9);
    }
  }
}

TEST(KyrVectorUtilities, StableBase_TraceGivesTheFinalBase) {
  const KyrListValKyrMathVector points = ListOf({V(0, 0, 0), V(4, 0, 0), V(1, 1, 0)});
  V origin, v1, v2, v3;
  KyrOrxOutput trace;
  KyrVectorUtilities::ComputeStableBase(kTolerance, points, origin, v1, v2, v3, &trace);
  KyrOrxOutput expected;
  expected << "Final support base\n";
  // The expected text is made by DumpSupport itself, so this test fixes the heading and the values
  // handed over, while the layout is checked in the dump test.
  KyrVectorUtilities::DumpSupport(expected, origin, v1, v2, v3);
  EXPECT_EQ(trace.GetText(), expected.GetText());
}

TEST(KyrVectorUtilities, RotoTranslate_CoordinatesInTheFrame) {
  const V origin(1, 2, 3);
  const V a1(0, 1, 0), a2(-1, 0, 0), a3(0, 0, 1);
  V local;
  // The offset from the origin is (1, 3, -2); its dot products with a1, a2 and a3 give 3, -1 and
  // -2.
  KyrVectorUtilities::RotoTranslateVector(V(2, 5, 1), origin, a1, a2, a3, local);
  ExpectNear(local, V(3, -1, -2), "point");
  KyrListValKyrMathVector list = ListOf({V(1, 2, 3), V(2, 5, 1)});
  KyrVectorUtilities::RotoTranslateAllVectorsInList(list, origin, a1, a2, a3);
  ExpectNear(list[1], V(0, 0, 0), "first");
  ExpectNear(list[2], V(3, -1, -2), "second");
  // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). The null vector has no direction and must
  // come through without a division by its zero length.
  KyrListValKyrMathVector vectors = ListOf({V(3, 0, 4), V(0, 0, 0)});
  KyrVectorUtilities::NormalizeAllVectorsInList(vectors);
  ExpectNear(vectors[1], V(0.6, 0, 0.8), "unit");
  ExpectNear(vectors[2], V(0, 0, 0), "null stays null");
}

struct ComparisonCase {
  const char* name;
  V a;
  V b;
  int expected;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) { *os << c.name; }

class KyrVectorUtilitiesComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

const ComparisonCase kComparisonCases[] = {
    {"Equal", V(1, 2, 3), V(1, 2, 3), 0},
    {"DifferenceFarBelowTheRounding_Equal", V(1, 2, 3), V(1, 2, 3 + 1e-12), 0},
    {"SecondGreaterOnY_One", V(1, 2, 3), V(1, 2.5, 0), 1},
    {"FirstGreaterOnY_MinusOne", V(1, 2.5, 0), V(1, 2, 3), -1},
    {"XDecidesBeforeY", V(0, 9, 9), V(1, 0, 0), 1},
    {"RoundedApart_StillDiffer", V(0.123456784, 0, 0), V(0.123456786, 0, 0), 1},
    {"RoundedTogether_NextCoordinateDecides", V(0.123456781, 0, 5), V(0.123456782, 0, 4), -1},
    {"LargeValuesRoundedTogether", V(0, 100.000000001, 0), V(0, 100.000000002, 0), 0},
    {"NegativeSmallValues", V(-0.5, 0, 0), V(-0.25, 0, 0), 1},
    {"JustAboveTheRounding_Differ", V(0, 0, 1.0), V(0, 0, 1.0 + 2e-8), 1},
};

TEST_P(KyrVectorUtilitiesComparisonTest, VectorComparison_ScaleIndependent) {
  const ComparisonCase& c = GetParam();
  EXPECT_EQ(KyrVectorUtilities::VectorComparison_ScaleIndependent(c.a, c.b), c.expected);
  // Swapping the arguments must flip the sign, which an ordering built on this comparison relies
  // on.
  EXPECT_EQ(KyrVectorUtilities::VectorComparison_ScaleIndependent(c.b, c.a), -c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vectors, KyrVectorUtilitiesComparisonTest,
                         ::testing::ValuesIn(kComparisonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVectorUtilities, GetCoord_ByIndexAndFallbackOutside) {
  const V v(4, 5, 6);
  EXPECT_EQ(KyrVectorUtilities::GetCoord(0, v), 4);
  EXPECT_EQ(KyrVectorUtilities::GetCoord(1, v), 5);
  EXPECT_EQ(KyrVectorUtilities::GetCoord(2, v), 6);
  // Clears earlier reports, so the count of 2 stands for one report from each index outside 0 to
  // 2.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrVectorUtilities::GetCoord(3, v), 99.99);
  EXPECT_EQ(KyrVectorUtilities::GetCoord(-1, v), 99.99);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST(KyrVectorUtilities, Dumps_FullPrecisionInFixedFields) {
  KyrOrxOutput out;
  // Each number is set right-aligned in 23 characters, with one space between fields; 1/3 shows 16
  // digits.
  KyrVectorUtilities::AccurateDump(out, V(1, -0.5, 1.0 / 3));
  EXPECT_EQ(out.GetText(),
            "                      1                    -0.5      0.3333333333333333");
  out.ClearText();
  KyrVectorUtilities::DumpSupport(out, V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0, 0, 1));
  const std::string zero = "                      0";
  const std::string one = "                      1";
  EXPECT_EQ(out.GetText(), "Origin  = " + zero + " " + zero + " " + zero + "\n" +
                               "Vector1 = " + one + " " + zero + " " + zero + "\n" +
                               "Vector2 = " + zero + " " + one + " " + zero + "\n" +
                               "Vector3 = " + zero + " " + zero + " " + one + "\n");
  out.ClearText();
  KyrVectorUtilities::DumpVectors(ListOf({V(1, 0, 0), V(0, 0, 1)}), out);
  EXPECT_EQ(out.GetText(), "Element 1 = " + one + " " + zero + " " + zero + "\n" +
                               "Element 2 = " + zero + " " + zero + " " + one + "\n");
}

}  // namespace
