#include <gtest/gtest.h>

#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"

namespace {

void ExpectVectorNear(const KyrMathVector& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.GetX(), x, 1e-15);
  EXPECT_NEAR(actual.GetY(), y, 1e-15);
  EXPECT_NEAR(actual.GetZ(), z, 1e-15);
}

TEST(KyrMathVector, CrossOfAxes_IsRightHanded) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Row {
    const char* name;
    KyrMathVector a, b, expected;
  };
  const Row rows[] = {
      {"x^y", x, y, z}, {"y^z", y, z, x}, {"z^x", z, x, y}, {"y^x", y, x, -z}, {"x^x", x, x, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a.Cross(row.b), row.expected);
    EXPECT_EQ(row.a ^ row.b, row.expected);
  }
}

TEST(KyrMathVector, CrossOfGeneralVectors_IsOrthogonalWithLagrangeNorm) {
  const KyrMathVector a(1.5, -2.0, 0.25), b(-0.5, 3.0, 4.0);
  const KyrMathVector c = a ^ b;
  EXPECT_NEAR(c.Dot(a), 0.0, 1e-12);
  EXPECT_NEAR(c.Dot(b), 0.0, 1e-12);
  const double dot = a.Dot(b);
  EXPECT_NEAR(c.SquareNorm(), a.SquareNorm() * b.SquareNorm() - dot * dot, 1e-12);
}

TEST(KyrMathVector, Arithmetic_IsCoordinateWise) {
  const KyrMathVector a(1, 2, 3), b(-4, 0.5, 2);
  EXPECT_EQ(a + b, KyrMathVector(-3, 2.5, 5));
  EXPECT_EQ(a - b, KyrMathVector(5, 1.5, 1));
  EXPECT_EQ(a * 2.0, KyrMathVector(2, 4, 6));
  EXPECT_EQ(2.0 * a, a * 2.0);
  EXPECT_DOUBLE_EQ(a.Dot(b), -4 + 1 + 6);
  KyrMathVector c = a;
  c += b;
  c -= a;
  c *= -1.0;
  EXPECT_EQ(c, -b);
}

TEST(KyrMathVector, Normalize_AnswersFormerNormAndMakesUnit) {
  KyrMathVector v(3, 4, 12);
  EXPECT_DOUBLE_EQ(v.SquareNorm(), 169.0);
  EXPECT_DOUBLE_EQ(v.Norm(), 13.0);
  EXPECT_DOUBLE_EQ(v.Normalize(), 13.0);
  ExpectVectorNear(v, 3.0 / 13, 4.0 / 13, 12.0 / 13);
  EXPECT_NEAR(v.Norm(), 1.0, 1e-15);
}

TEST(KyrMathVector, NormalizeNullVector_AnswersZeroAndLeavesItUnchanged) {
  const KyrMathVector rows[] = {{0, 0, 0}, {1e-200, 0, -1e-200}};
  for (const KyrMathVector& row : rows) {
    KyrMathVector v = row;
    EXPECT_EQ(v.Normalize(), 0.0);
    EXPECT_EQ(v, row);
  }
}

TEST(KyrMathPoint, Difference_IsTheVectorBetweenThem) {
  const KyrMathPoint p(1, 2, 3), q(4, 6, 3);
  const KyrMathVector pq = q - p;
  EXPECT_EQ(pq, KyrMathVector(3, 4, 0));
  EXPECT_EQ(p + pq, q);
  EXPECT_EQ(q - pq, p);
  EXPECT_DOUBLE_EQ(p.DistanceTo(q), 5.0);
  EXPECT_DOUBLE_EQ(q.SquareDistanceTo(p), 25.0);
}

TEST(KyrMathPoint, SetCoord_ReplacesEveryCoordinate) {
  KyrMathPoint p;
  EXPECT_EQ(p, KyrMathPoint(0, 0, 0));
  p.SetCoord(-1, 0.5, 7);
  double x, y, z;
  p.GetCoord(x, y, z);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 0.5);
  EXPECT_EQ(z, 7);
  EXPECT_NE(p, KyrMathPoint(-1, 0.5, 7.0000001));
}

TEST(KyrMathPoint2D, Distance_IsEuclideanInTheParameterPlane) {
  const KyrMathPoint2D a(1, -1), b(4, 3);
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5.0);
  EXPECT_DOUBLE_EQ(b.SquareDistanceTo(a), 25.0);
  KyrMathPoint2D c;
  c.SetCoord(4, 3);
  EXPECT_EQ(c, b);
  EXPECT_NE(c, a);
}

class KyrMathDirectionTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    KyrOrxnullHooks::SetThrowOnReport(false);
    KyrOrxnullHooks::Reset();
  }
};

TEST_F(KyrMathDirectionTest, FromVector_IsUnitWithoutReport) {
  const KyrMathDirection d(KyrMathVector(0, -3, 4));
  ExpectVectorNear(d.GetVector(), 0, -0.6, 0.8);
  EXPECT_FALSE(d.IsNull());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ExpectVectorNear(d * 5.0, 0, -3, 4);
  EXPECT_NEAR(d.Dot(KyrMathVector(0, -3, 4)), 5.0, 1e-15);
  EXPECT_EQ((-d).GetVector(), -d.GetVector());
}

TEST_F(KyrMathDirectionTest, Default_IsTheXAxis) {
  const KyrMathDirection d;
  EXPECT_EQ(d.GetVector(), KyrMathVector(1, 0, 0));
}

TEST_F(KyrMathDirectionTest, FromNullVector_IsNullAndReported) {
  const KyrMathDirection fromVector{KyrMathVector()};
  EXPECT_TRUE(fromVector.IsNull());
  EXPECT_EQ(fromVector.GetVector(), KyrMathVector(0, 0, 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrMathDirection set(1, 1, 1);
  set.SetVector(KyrMathVector());
  EXPECT_TRUE(set.IsNull());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);

  KyrOrxnullHooks::SetThrowOnReport(true);
  EXPECT_THROW(KyrMathDirection(0, 0, 0), KyrOrxNullReported);
}

}  // namespace
