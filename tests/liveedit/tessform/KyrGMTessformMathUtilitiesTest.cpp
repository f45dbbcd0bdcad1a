// The tolerant comparisons, transformations, boxes and point-list records of the live-edit
// mathematics.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrError.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"

namespace {
using M = KyrGMTessformMathUtilities;

// Uses the straight distance and not each coordinate, with a limit that covers rounding only.
bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

TEST(KyrGMTessformMathUtilitiesTest, ComparisonsChooseTheirAbsolutePart) {
  const double small = 1e-3, tiny = 1e-9;
  const int context = 0;
  // The difference of 0.0001 lies between the two tolerances, so the one that is passed decides
  // the answer.
  EXPECT_TRUE(M::AreSameDouble(1.0, 1.0 + 1e-4, nullptr, &small));
  EXPECT_FALSE(M::AreSameDouble(1.0, 1.0 + 1e-4, nullptr, &tiny));
  // The absolute part that a context brings in. The two calls below use half and twice this value,
  // and each passes a tolerance that must not matter.
  const double eps = KyrGetDefaultTolerance().GetEpsgForRelativeTest() * 10000.0;
  EXPECT_TRUE(M::AreSameDouble(0.0, eps * 0.5, &context, &tiny)) << "the context decides";
  EXPECT_FALSE(M::AreSameDouble(0.0, eps * 2.0, &context, &small));
  EXPECT_THROW(M::AreSameDouble(0.0, 0.0, nullptr, nullptr), KyrError);
  EXPECT_TRUE(M::AreSameVector(KyrMathVector(1, 2, 3), KyrMathVector(1, 2, 3 + 1e-6), nullptr, &small));
  EXPECT_FALSE(M::AreSameVector(KyrMathVector(1, 2, 3), KyrMathVector(1, 2.1, 3), nullptr, &small));

  const KyrMathLine line(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  const KyrMathLine along(KyrMathPoint(5, 0, 0), KyrMathDirection(1, 0, 0));
  const KyrMathLine opposite(KyrMathPoint(0, 0, 0), KyrMathDirection(-1, 0, 0));
  // Sliding the origin by 5 along the line leaves it confused with the first, but AreSameLine
  // compares the origins too. Both comparisons tell opposite directions apart.
  EXPECT_TRUE(M::AreConfused(line, along, nullptr, &small));
  EXPECT_FALSE(M::AreSameLine(line, along, nullptr, &small)) << "another origin";
  EXPECT_FALSE(M::AreSameLine(line, opposite, nullptr, &small));
  EXPECT_FALSE(M::AreConfused(line, opposite, nullptr, &small)) << "opposite directions differ";
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 0.5);
  EXPECT_TRUE(M::AreSameMatrix(turn, turn * KyrMathTransformation::Translation(KyrMathVector(0, 0, 0)),
                               nullptr, &small));
  EXPECT_FALSE(M::AreSameMatrix(turn, KyrMathTransformation(), nullptr, &small));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathUtilitiesTest, Transformations) {
  const KyrMathTransformation t = KyrMathTransformation::Translation(KyrMathVector(1, 2, 0));
  const KyrMathPoint p(1, 1, 1);
  // Three moves by (1, 2, 0) add up to (3, 6, 0). A negative exponent applies the inverse, so -2
  // moves by (-2, -4, 0), and zero gives the identity.
  EXPECT_TRUE(Near(M::Power(t, 3) * p, KyrMathPoint(4, 7, 1)));
  EXPECT_TRUE(Near(M::Power(t, -2) * p, KyrMathPoint(-1, -3, 1)));
  EXPECT_TRUE(Near(M::Power(t, 0) * p, p));
  KyrMathTransformation root;
  const KyrTolerance& tolerance = KyrGetDefaultTolerance();
  EXPECT_EQ(M::NthRoot(KyrMathTransformation::Translation(KyrMathVector(3, 0, 0)), 3, tolerance, root), 0);
  EXPECT_TRUE(Near(root * KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  // The literal does not fit in an int and is therefore unsigned; the cast gives it the type of a
  // signed result.
  EXPECT_EQ(M::NthRoot(t, 0, tolerance, root), static_cast<long>(0x80004005));
  EXPECT_EQ(M::NthRoot(t, 1, tolerance, root), 0);
  EXPECT_EQ(root, t);

  KyrMathTransformation zero = t;
  EXPECT_FALSE(M::IsNullMathTransfo(&zero, 1e-9));
  M::SetTransfoNull(zero);
  EXPECT_TRUE(M::IsNullMathTransfo(&zero, 1e-9));
  EXPECT_TRUE(M::IsNullMathTransfo(nullptr, 1e-9));

  const KyrMathLine axis(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrMathTransformation move;
  // The points lie at distances 1 and 2 from the axis, so no turn with a slide along z could join
  // them. The remaining translation also has to cover the missing 1 along y.
  M::ComputeTransformation(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 2, 3), axis, move);
  // A plain translation by (-1, 2, 3) would pass this check as well. Only the second point below
  // shows that a turn is part of the move.
  EXPECT_TRUE(Near(move * KyrMathPoint(1, 0, 0), KyrMathPoint(0, 2, 3)));
  EXPECT_TRUE(Near(move * KyrMathPoint(0, 1, 0), KyrMathPoint(-1, 1, 3)))
      << "a quarter turn about z, then the rest (0, 1, 3) as a translation";

  KyrMathVector curvature;
  M::GetCurvature(KyrMathVector(1, 0, 0), KyrMathVector(0, 2, 0), curvature);
  EXPECT_EQ(curvature, KyrMathVector(0, 2, 0));
  // With a zero first derivative the curvature is undefined, and the call answers with the zero
  // vector instead of dividing by zero.
  M::GetCurvature(KyrMathVector(0, 0, 0), KyrMathVector(0, 2, 0), curvature);
  EXPECT_EQ(curvature, KyrMathVector(0, 0, 0));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathUtilitiesTest, BoxesAndNumbers) {
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));
  KyrRawColldouble dimensions;
  // The list starts with an entry to show that the call replaces the content: three dimensions are
  // expected afterwards, not four. Positions count from 1.
  dimensions.Append(9.0);
  M::ComputeMathBoxDimensionList(box, dimensions);
  ASSERT_EQ(dimensions.Size(), 3);
  EXPECT_EQ(dimensions[1], 1.0);
  EXPECT_EQ(dimensions[2], 2.0);
  EXPECT_EQ(dimensions[3], 3.0);
  EXPECT_NEAR(M::ComputeMathBoxDiagonal(box), std::sqrt(14.0), 1e-12);
  KyrMathPoint corner;
  M::GetMinPoint(box, KyrMathVector(0, 0, 1), corner, 1e-9);
  EXPECT_TRUE(Near(corner, KyrMathPoint(0, 0, 0))) << "the first of the tied corners";
  // Along (-1, 0, 1) the lowest value is -1, at x = 1 and z = 0. The corners with y = 0 and y = 2
  // tie there, and the first is taken.
  M::GetMinPoint(box, KyrMathVector(-1, 0, 1), corner, 1e-9);
  EXPECT_TRUE(Near(corner, KyrMathPoint(1, 0, 0)));

  KyrGeoFactory factory;
  // The box has no thickness along z. Only that direction is widened, by the same amount on both
  // sides, while x and y keep their limits.
  KyrMathBox flat(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 1, 1));
  M::AvoidFlatMathBox(flat, factory);
  const double delta = 1000.0 * factory.GetResolution();
  EXPECT_TRUE(Near(flat.GetLow(), KyrMathPoint(0, 0, 1 - delta)));
  EXPECT_TRUE(Near(flat.GetHigh(), KyrMathPoint(1, 1, 1 + delta)));

  KyrRawColldouble values;
  // An empty list has no largest value, and the call raises an error instead of returning a
  // substitute.
  EXPECT_THROW(M::GetMax(values, factory), KyrError);
  values.Append(2.0);
  values.Append(5.0);
  // The largest value stands in the middle and the smallest at the end, so neither result can come
  // from the first entry alone.
  values.Append(-1.0);
  EXPECT_EQ(M::GetMax(values, factory), 5.0);
  EXPECT_EQ(M::GetMin(values, factory), -1.0);
  EXPECT_EQ(M::GetDefaultTolerance(&factory), factory.GetTolerance().GetEpsgForLengthTest());
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
