/*
 * Checks the affine map of space, a 3x3 matrix given by its columns plus a translation: how it is
 * built, applied, composed, inverted and classified. Points turned by a rotation are compared
 * within a small tolerance, because sines and cosines round, while simple translations are
 * compared exactly. The tests that expect misuse to be reported read a counter shared by the whole
 * program, so they reset it before the calls they count and again at the end.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"

namespace {

// The tolerance is absolute and applies to each coordinate, so it suits the coordinates of a few
// units used here.
void ExpectPointNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-12);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-12);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-12);
}

// Each column is the image of one axis vector; without a fourth argument the translation is null.
KyrMathTransformation FromColumns(KyrMathVector c1, KyrMathVector c2, KyrMathVector c3,
                                  KyrMathVector t = {}) {
  return KyrMathTransformation(c1, c2, c3, t);
}

TEST(KyrMathTransformation, Default_IsTheIdentity) {
  const KyrMathTransformation identity;
  EXPECT_TRUE(identity.IsIdentity());
  EXPECT_EQ(identity * KyrMathPoint(1, -2, 3), KyrMathPoint(1, -2, 3));
  EXPECT_DOUBLE_EQ(identity.GetDeterminant(), 1.0);
}

TEST(KyrMathTransformation, Translation_MovesPointsButNotVectors) {
  const KyrMathTransformation t = KyrMathTransformation::Translation(KyrMathVector(1, 2, 3));
  EXPECT_EQ(t * KyrMathPoint(1, 1, 1), KyrMathPoint(2, 3, 4));
  // A vector is the difference of two points, so the translation cancels out and must not be
  // added.
  EXPECT_EQ(t * KyrMathVector(1, 1, 1), KyrMathVector(1, 1, 1));
  EXPECT_FALSE(t.IsIdentity(0.5));
}

TEST(KyrMathTransformation, Rotation_TurnsCounterClockwiseAboutAnAxisThroughItsOrigin) {
  const KyrMathTransformation aboutZ =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), KyrPI / 2);
  ExpectPointNear(aboutZ * KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0));
  ExpectPointNear(aboutZ * KyrMathPoint(0, 1, 5), KyrMathPoint(-1, 0, 5));

  const KyrMathTransformation offAxis =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 0, 0), KyrMathDirection(0, 0, 2), KyrPI / 2);
  // The axis passes through (1, 0, 0), from which the origin is seen at (-1, 0, 0). A quarter turn
  // takes that to (0, -1, 0), and adding the axis point back gives (1, -1, 0). The direction was
  // given with length 2, which must not scale the result.
  ExpectPointNear(offAxis * KyrMathPoint(0, 0, 0), KyrMathPoint(1, -1, 0));
  ExpectPointNear(offAxis * KyrMathPoint(1, 0, 7), KyrMathPoint(1, 0, 7));

  // A third of a turn about the main diagonal cycles the axes.
  const KyrMathTransformation diagonal = KyrMathTransformation::Rotation(
      KyrMathPoint(0, 0, 0), KyrMathDirection(1, 1, 1), 2 * KyrPI / 3);
  ExpectPointNear(diagonal * KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0));
  ExpectPointNear(diagonal * KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 0));
}

TEST(KyrMathTransformation, RotationAboutNullAxis_IsIdentityAndReported) {
  KyrOrxnullHooks::Reset();
  const KyrMathDirection nullAxis{KyrMathVector()};
  const KyrMathTransformation r =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3), nullAxis, 1.0);
  EXPECT_TRUE(r.IsIdentity());
  // The reset comes before the direction is built, so the two reports cover both building it from
  // a null vector and asking for the rotation.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
}

TEST(KyrMathTransformation, Composition_AppliesTheRightOperandFirst) {
  const KyrMathTransformation move = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), KyrPI / 2);
  const KyrMathPoint p(1, 0, 0);
  ExpectPointNear((move * turn) * p, move * (turn * p));
  ExpectPointNear((turn * move) * p, turn * (move * p));
  // Turning first gives (0, 1, 0), then moving gives (1, 1, 0). In the other order the point moves
  // to (2, 0, 0) and turns to (0, 2, 0), so swapped operands cannot go unnoticed.
  ExpectPointNear((move * turn) * p, KyrMathPoint(1, 1, 0));
  ExpectPointNear((turn * move) * p, KyrMathPoint(0, 2, 0));
}

struct RotationRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector axis;
  double angle;
};

// The test library finds this function through the namespace of its argument, so it has to stay in
// the same namespace as the row type.
void PrintTo(const RotationRow& row, std::ostream* os) { *os << row.name; }

class KyrMathTransformationRotationInverse : public ::testing::TestWithParam<RotationRow> {};

TEST_P(KyrMathTransformationRotationInverse, InverseComposedWithRotation_IsIdentity) {
  const RotationRow& row = GetParam();
  const KyrMathTransformation rotation =
      KyrMathTransformation::Rotation(row.origin, KyrMathDirection(row.axis), row.angle);
  KyrMathTransformation inverse;
  ASSERT_TRUE(rotation.Inverse(inverse));
  EXPECT_TRUE((rotation * inverse).IsIdentity(1e-12));
  EXPECT_TRUE((inverse * rotation).IsIdentity(1e-12));
  // The inverse turns the other way about the same axis.
  const KyrMathTransformation back =
      KyrMathTransformation::Rotation(row.origin, KyrMathDirection(row.axis), -row.angle);
  const KyrMathPoint p(0.3, -1.7, 2.2);
  ExpectPointNear(inverse * p, back * p);

  KyrMathTransformation inPlace = rotation;
  ASSERT_TRUE(inPlace.Inverse());
  // The in-place form must give exactly the same coefficients as the form that writes to another
  // object; no tolerance is allowed here.
  EXPECT_EQ(inPlace, inverse);
  EXPECT_TRUE(rotation.IsKeepingAngles());
}

// Origins off the axis directions give the rotation a translation part, which the inverse must
// undo as well. For "HalfAboutXOffOrigin" the point (2, -3, 5) turns to (2, 3, -5) about x, so the
// translation is (0, -6, 10).
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMathTransformationRotationInverse,
    ::testing::Values(RotationRow{"QuarterAboutZ", {0, 0, 0}, {0, 0, 1}, KyrPI / 2},
                      RotationRow{"HalfAboutXOffOrigin", {2, -3, 5}, {1, 0, 0}, KyrPI},
                      RotationRow{"SmallAboutOblique", {1, 1, 1}, {1, -2, 0.5}, 0.001},
                      RotationRow{"LargeAboutOblique", {-4, 0, 9}, {-3, 1, 2}, 5.5},
                      RotationRow{"FullTurn", {0, 7, 0}, {0, 1, 1}, 2 * KyrPI}),
    [](const ::testing::TestParamInfo<RotationRow>& info) { return info.param.name; });

TEST(KyrMathTransformation, InverseOfGeneralAffineMap_ComposesToIdentity) {
  // The columns are neither orthogonal nor of equal length, and the determinant is 21, so
  // transposing the matrix would not invert it.
  const KyrMathTransformation map =
      FromColumns({2, 1, 0}, {0.5, 3, -1}, {1, 0, 4}, KyrMathVector(-1, 2, 0.5));
  KyrMathTransformation inverse;
  ASSERT_TRUE(map.Inverse(inverse));
  EXPECT_TRUE((map * inverse).IsIdentity(1e-12));
  EXPECT_TRUE((inverse * map).IsIdentity(1e-12));
  ExpectPointNear(inverse * (map * KyrMathPoint(3, -1, 2)), KyrMathPoint(3, -1, 2));
}

TEST(KyrMathTransformation, InverseOfTinyRegularScale_IsAccepted) {
  // The determinant is only 1e-18, smaller than the 1e-14 of the "nearly flat" matrix that the
  // next test wants refused. Singularity therefore has to be judged relative to the size of the
  // columns, not by a fixed limit on the determinant.
  const double s = 1e-6;
  const KyrMathTransformation tiny = FromColumns({s, 0, 0}, {0, s, 0}, {0, 0, s});
  KyrMathTransformation inverse;
  ASSERT_TRUE(tiny.Inverse(inverse));
  EXPECT_TRUE((tiny * inverse).IsIdentity(1e-9));
}

TEST(KyrMathTransformation, InverseOfSingularMatrix_IsRefusedAndChangesNothing) {
  struct Row {
    const char* name;
    KyrMathTransformation map;
  };
  // The ranks go from 0 for the null matrix to 1 for "line", whose columns are multiples of (1, 2,
  // 3), and 2 for "flat", whose third column is the sum of the others. "nearly flat" is regular on
  // paper but too close to a plane to invert.
  const Row rows[] = {
      {"null matrix", FromColumns({}, {}, {}, {1, 2, 3})},
      {"flat", FromColumns({1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0})},
      {"line", FromColumns({1, 2, 3}, {2, 4, 6}, {-1, -2, -3})},
      {"nearly flat", FromColumns({1, 0, 0}, {0, 1, 0}, {1, 1, 1e-14})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The marker is not the identity, so a refusal that reset its output to the identity would
    // also be caught.
    const KyrMathTransformation marker = KyrMathTransformation::Translation({9, 9, 9});
    KyrMathTransformation inverse = marker;
    EXPECT_FALSE(row.map.Inverse(inverse));
    EXPECT_EQ(inverse, marker);
    KyrMathTransformation inPlace = row.map;
    EXPECT_FALSE(inPlace.Inverse());
    EXPECT_EQ(inPlace, row.map);
  }
}

TEST(KyrMathTransformation, IsIdentity_ComparesMatrixAndTranslationWithinTolerance) {
  // The offset of 1e-9 lies above the default tolerance and below 1e-6, so the two calls must
  // answer differently.
  const KyrMathTransformation nearlyMoved = KyrMathTransformation::Translation({0, 1e-9, 0});
  EXPECT_FALSE(nearlyMoved.IsIdentity());
  EXPECT_TRUE(nearlyMoved.IsIdentity(1e-6));
  const KyrMathTransformation nearlyScaled = FromColumns({1, 0, 0}, {0, 1 + 1e-9, 0}, {0, 0, 1});
  EXPECT_FALSE(nearlyScaled.IsIdentity());
  EXPECT_TRUE(nearlyScaled.IsIdentity(1e-6));
  // Entries off the diagonal count too: 1e-3 exceeds the tolerance although the diagonal is exact.
  const KyrMathTransformation skew = FromColumns({1, 0, 0}, {0, 1, 0}, {1e-3, 0, 1});
  EXPECT_FALSE(skew.IsIdentity(1e-6));
}

TEST(KyrMathTransformation, IsKeepingAngles_OnlyForScaledOrthogonalMatrices) {
  struct Row {
    const char* name;
    KyrMathTransformation map;
    bool expected;
  };
  // Angles are kept when the columns are orthogonal to each other and share one length that is not
  // zero. A mirror qualifies, since orientation plays no part. The shear fails because its first
  // two columns have the product 0.1. The null matrix has orthogonal columns of equal length, so
  // it is refused only if the zero length is looked at.
  const Row rows[] = {
      {"identity", KyrMathTransformation(), true},
      {"translation", KyrMathTransformation::Translation({5, 6, 7}), true},
      {"uniform scale", FromColumns({2, 0, 0}, {0, 2, 0}, {0, 0, 2}), true},
      {"mirror", FromColumns({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), true},
      {"scaled rotation", FromColumns({0, 3, 0}, {-3, 0, 0}, {0, 0, 3}), true},
      {"non-uniform scale", FromColumns({1, 0, 0}, {0, 2, 0}, {0, 0, 1}), false},
      {"shear", FromColumns({1, 0, 0}, {0.1, 1, 0}, {0, 0, 1}), false},
      {"null matrix", FromColumns({}, {}, {}), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.map.IsKeepingAngles(), row.expected);
  }
}

TEST(KyrMathTransformation, GetCoefficient_OutOfRangeAnswersZeroAndReports) {
  const KyrMathTransformation map = FromColumns({1, 2, 3}, {4, 5, 6}, {7, 8, 10});
  // The row comes first and the column second, both from 0: (1, 0) is the second entry of the
  // first column, which is 2.
  EXPECT_EQ(map.GetCoefficient(1, 0), 2.0);
  EXPECT_EQ(map.GetCoefficient(0, 2), 7.0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(map.GetCoefficient(3, 0), 0.0);
  EXPECT_EQ(map.GetCoefficient(0, -1), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
}

}  // namespace

TEST(KyrMathTransformation, GetCoef_GivesTheMatrixRowByRowThenTheTranslation) {
  const KyrMathTransformation t(KyrMathVector(1, 4, 7), KyrMathVector(2, 5, 8),
                                KyrMathVector(3, 6, 9), KyrMathVector(10, 11, 12));
  // The call fills twelve values, nine for the matrix and three for the translation, so the array
  // needs room for all of them. The columns (1, 4, 7), (2, 5, 8) and (3, 6, 9) make entry i equal
  // to i + 1 when read by rows; reading by columns would start 1, 4, 7.
  double coefficients[12] = {};
  t.GetCoef(coefficients);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(coefficients[i], i + 1.0) << i;
}
