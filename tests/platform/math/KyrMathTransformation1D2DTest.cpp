// The parameter maps of curves (1D) and surfaces (2D).

#include <gtest/gtest.h>

#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"

TEST(KyrMathTransformation1DTest, FromPairsInverseAndComposition_AgreeOnPoints) {
  KyrMathTransformation1D map;
  // The pairs send 0 to 1 and 2 to -3, so the slope is (-3 - 1) / (2 - 0) = -2 and the offset is
  // 1. The negative slope is what makes the map reversing.
  ASSERT_TRUE(KyrMathTransformation1D::FromPairs(0.0, 1.0, 2.0, -3.0, map));
  EXPECT_EQ(map, KyrMathTransformation1D(-2.0, 1.0));
  EXPECT_TRUE(map.IsReversing());
  KyrMathTransformation1D inverse;
  ASSERT_TRUE(map.Inverse(inverse));
  for (double t : {-1.5, 0.0, 0.25, 4.0}) {
    EXPECT_DOUBLE_EQ(inverse.Apply(map.Apply(t)), t);
    EXPECT_DOUBLE_EQ((map * inverse).Apply(t), t);
  }
  // Both pairs start from parameter 1, so no slope exists. The refusal must leave `map` as it was,
  // because its coefficients -2 and 1 are read again below.
  EXPECT_FALSE(KyrMathTransformation1D::FromPairs(1.0, 0.0, 1.0, 2.0, map));
  EXPECT_FALSE(KyrMathTransformation1D(0.0, 1.0).Inverse(inverse));
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(map.GetCoef(0), -2.0);
  EXPECT_EQ(map.GetCoef(1), 1.0);
  EXPECT_EQ(map.GetCoef(2), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
}

TEST(KyrMathTransformation2DTest, InverseCompositionAndDeterminantSign) {
  const KyrMathTransformation2D map(0, -2, 1, 0, 3, 4);  // a quarter turn with scaling
  EXPECT_EQ(map.GetDeterminantSign(), 1);
  EXPECT_EQ(KyrMathTransformation2D(0, 1, 1, 0, 0, 0).GetDeterminantSign(), -1);
  EXPECT_EQ(KyrMathTransformation2D(1, 2, 2, 4, 0, 0).GetDeterminantSign(), 0);
  KyrMathTransformation2D inverse;
  ASSERT_TRUE(map.Inverse(inverse));
  const KyrMathPoint2D p(0.5, -7.0);
  // The first four numbers are the matrix row by row, the last two the translation: u = -2 * -7 +
  // 3 = 17 and v = 1 * 0.5 + 4 = 4.5.
  const KyrMathPoint2D image = map * p;
  EXPECT_EQ(image, KyrMathPoint2D(17.0, 4.5));
  const KyrMathPoint2D back = inverse * image;
  EXPECT_DOUBLE_EQ(back.GetU(), p.GetU());
  EXPECT_DOUBLE_EQ(back.GetV(), p.GetV());
  EXPECT_TRUE((inverse * map).IsIdentity());
  EXPECT_FALSE(KyrMathTransformation2D(1, 2, 2, 4, 0, 0).Inverse(inverse));
}
