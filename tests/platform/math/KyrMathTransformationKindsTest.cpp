// Rotation, isometry and scaling recognition, eigenvectors and plane intersections.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVector.h"

namespace {

// One turn to be recognised. The axis need not have unit length, since a direction is built from
// it, and the angle is signed, in radians.
struct RotationCase {
  std::string name;
  KyrMathPoint origin;
  KyrMathVector axis;
  double angle;
  /// Names the row in the test output.
  friend void PrintTo(const RotationCase& row, std::ostream* os) { *os << row.name; }
};

class KyrMathIsRotationTest : public ::testing::TestWithParam<RotationCase> {};

// The axis found must rebuild the same transformation, whatever line it passes through.
TEST_P(KyrMathIsRotationTest, RebuildsTheTurn) {
  const RotationCase& c = GetParam();
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(c.origin, KyrMathDirection(c.axis), c.angle);
  double angle = 0.0;
  KyrMathLine axis;
  ASSERT_TRUE(KyrMathIsRotation(turn, 0.0, angle, axis));
  // The angle found is never negative: a turn by -0.7 comes back as 0.7 about the opposite
  // direction. The rebuilt turn below is what proves that the direction agrees with that sign.
  EXPECT_NEAR(angle, std::fabs(c.angle), 1e-9);
  const KyrMathTransformation rebuilt =
      KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
  // Three points that are not on one line are enough: two rigid motions without mirroring that
  // agree on them agree everywhere.
  for (const KyrMathPoint& p : {KyrMathPoint(0, 0, 0), KyrMathPoint(3, -1, 2), KyrMathPoint(-5, 4, 1)})
    EXPECT_LT((rebuilt * p).DistanceTo(turn * p), 1e-9);
  EXPECT_LT(axis.DistanceTo(c.origin), 1e-9) << "the axis passes through the turn's origin";
}

// The angles cover the delicate ranges. At a half turn the sine vanishes, so the antisymmetric
// part of the matrix no longer gives the axis, and either direction is right; 3.0 lies close to
// that. At 0.01 the matrix is close to the identity, which makes a point of the axis hard to
// locate.
INSTANTIATE_TEST_SUITE_P(
    Turns, KyrMathIsRotationTest,
    ::testing::Values(RotationCase{"QuarterAboutZ", {0, 0, 0}, {0, 0, 1}, KyrPI / 2},
                      RotationCase{"SmallOffOrigin", {2, 3, 0}, {0, 0, 1}, 0.01},
                      RotationCase{"NegativeAngle", {1, 0, 5}, {0, 1, 0}, -0.7},
                      RotationCase{"HalfTurnOblique", {1, 2, 3}, {1, 1, 1}, KyrPI},
                      RotationCase{"NearHalfTurn", {-4, 0, 1}, {1, -2, 0.5}, 3.0}),
    [](const auto& info) { return info.param.name; });

TEST(KyrMathTransformationKinds, WhatIsNoRotation) {
  // A marker value: the refused calls below must leave it alone, which is checked after the last
  // of them.
  double angle = 7.0;
  KyrMathLine axis;
  EXPECT_FALSE(KyrMathIsRotation(KyrMathTransformation(), 0.0, angle, axis));
  EXPECT_FALSE(
      KyrMathIsRotation(KyrMathTransformation::Translation({1, 0, 0}), 0.0, angle, axis));
  // Lengths are kept but the determinant is -1, so this is an isometry and yet no rotation.
  const KyrMathTransformation mirror({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
  EXPECT_FALSE(KyrMathIsRotation(mirror, 0.0, angle, axis));
  EXPECT_TRUE(KyrMathIsIsometry(mirror));
  // A screw: a turn followed by a move along its axis.
  const KyrMathTransformation screw =
      KyrMathTransformation::Translation({0, 0, 2}) *
      KyrMathTransformation::Rotation({0, 0, 0}, KyrMathDirection(0, 0, 1), 1.0);
  // The move of 2 along the axis leaves no point fixed, whereas a rotation keeps its whole axis in
  // place.
  EXPECT_FALSE(KyrMathIsRotation(screw, 0.0, angle, axis));
  EXPECT_EQ(angle, 7.0) << "outputs untouched";
  const KyrMathTransformation scaling({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {-1, -2, -3});
  EXPECT_FALSE(KyrMathIsIsometry(scaling));
  KyrMathPoint centre;
  double ratio = 0.0;
  // The centre solves c = 2c + (-1, -2, -3), which gives (1, 2, 3).
  ASSERT_TRUE(KyrMathIsScaling(scaling, 0.0, centre, ratio));
  EXPECT_DOUBLE_EQ(ratio, 2.0);
  EXPECT_LT((scaling * centre).DistanceTo(centre), 1e-12) << "the centre is fixed";
  EXPECT_FALSE(KyrMathIsScaling(KyrMathTransformation::Translation({1, 0, 0}), 0.0, centre, ratio));
  // The mirror has factor -1 along x and 1 along y and z, so no single ratio describes it.
  EXPECT_FALSE(KyrMathIsScaling(mirror, 0.0, centre, ratio));
}

// A matrix given by its columns, with the number of independent eigenvectors it must yield.
struct EigenCase {
  std::string name;
  KyrMathVector c1, c2, c3;
  int expected;
  /// Names the row in the test output.
  friend void PrintTo(const EigenCase& row, std::ostream* os) { *os << row.name; }
};

class KyrMathEigenVectorsTest : public ::testing::TestWithParam<EigenCase> {};

TEST_P(KyrMathEigenVectorsTest, EachVectorIsKeptInDirection) {
  const EigenCase& c = GetParam();
  const KyrMathTransformation m(c.c1, c.c2, c.c3, {});
  double values[3];
  KyrMathVector vectors[3];
  const int count = KyrMathEigenVectors(m, values, vectors);
  ASSERT_EQ(count, c.expected);
  for (int i = 0; i < count; ++i) {
    const KyrMathVector image = m * vectors[i];
    // Value and vector are paired by index. A null vector would pass this check too, so it does
    // not prove independence by itself.
    EXPECT_LT((image - vectors[i] * values[i]).Norm(), 1e-9) << i;
  }
  if (count == 3) {
    // The triple product is zero when the vectors lie in one plane. This matters for repeated
    // values: under "Uniform" every direction is kept, so the same vector given three times would
    // pass the loop above.
    EXPECT_GT(std::fabs(vectors[0].Cross(vectors[1]).Dot(vectors[2])), 1e-6);
  }
}

// "Shear" sends (x, y, z) to (x + y, y, z), so only directions with y = 0 are kept: its triple
// value 1 has just two independent vectors. "QuarterTurn" has one real value, along z. "Symmetric"
// has the values 3, 1 and 1.
INSTANTIATE_TEST_SUITE_P(
    Matrices, KyrMathEigenVectorsTest,
    ::testing::Values(EigenCase{"Diagonal", {2, 0, 0}, {0, 3, 0}, {0, 0, 5}, 3},
                      EigenCase{"Uniform", {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, 3},
                      EigenCase{"DoubleValue", {2, 0, 0}, {0, 2, 0}, {0, 0, 7}, 3},
                      EigenCase{"Symmetric", {2, 1, 0}, {1, 2, 0}, {0, 0, 1}, 3},
                      EigenCase{"Triangular", {1, 0, 0}, {1, 2, 0}, {0, 0, 3}, 3},
                      EigenCase{"Shear", {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, 2},
                      EigenCase{"QuarterTurn", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(KyrMathTransformationKinds, PlanesMeetParallelOrConfused) {
  const KyrMathPlane ground(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  const KyrMathPlane wall(KyrMathPoint(3, 0, 0), KyrMathDirection(1, 0, 0));
  KyrMathLine line;
  // The answer is 1 for a common line, 0 for parallel planes apart and 2 for planes confused
  // within the tolerance.
  ASSERT_EQ(KyrMathIntersect(ground, wall, line, 1e-3), 1);
  EXPECT_LT(ground.DistanceTo(line.GetOrigin()), 1e-12);
  EXPECT_LT(wall.DistanceTo(line.GetOrigin()), 1e-12);
  // The line may run either way along y, so only the size of the component is compared.
  EXPECT_NEAR(std::fabs(line.GetDirection().GetY()), 1.0, 1e-12);
  const KyrMathPlane above(KyrMathPoint(5, 5, 1), KyrMathDirection(0, 0, -1));
  EXPECT_EQ(KyrMathIntersect(ground, above, line, 1e-3), 0);
  // The gap of 1e-4 is under the tolerance of 1e-3, and the opposite normals do not keep the
  // planes from being confused.
  const KyrMathPlane touching(KyrMathPoint(5, 5, 1e-4), KyrMathDirection(0, 0, -1));
  EXPECT_EQ(KyrMathIntersect(ground, touching, line, 1e-3), 2);
}

}  // namespace
