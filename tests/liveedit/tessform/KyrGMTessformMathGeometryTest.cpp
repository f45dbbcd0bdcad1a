// Transformation kinds and equality under a factory's tolerances, roots, planes, axes, angles,
// boxes, centres and curve-surface intersections of the live-edit mathematics.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathScaleStack.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrRevolutionSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"
#include "KyrVqFace.h"

namespace {
using M = KyrGMTessformMathUtilities;
using T = KyrMathTransformation;

// The angle is in radians. The axis need not have unit length: callers pass vectors such as {1, 2,
// 3} and {0, 1, 1}, and the conversion to KyrMathDirection happens here.
T Turn(const KyrMathPoint& origin, const KyrMathVector& axis, double angle) {
  return T::Rotation(origin, KyrMathDirection(axis), angle);
}

// Compares all twelve coefficients, each within an absolute 1e-9, so the translation part counts
// as much as the matrix. It does without AreSameTransfo and its tolerances, so that the root tests
// do not lean on another function under test.
bool Same(const T& a, const T& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i)
    if (std::fabs(ca[i] - cb[i]) > 1e-9) return false;
  return true;
}

// One row of the classification table. The name also becomes the suffix of the test's name through
// the lambda at the end of the instantiation, so it has to be unique among the rows and made of
// letters, digits or underscores only.
struct KindCase {
  std::string name;
  T transformation;
  KyrtfoTransformationType expected;
  /// Names the row in the test output.
  friend void PrintTo(const KindCase& row, std::ostream* os) { *os << row.name; }
};

class TransformationKinds : public ::testing::TestWithParam<KindCase> {
 protected:
  // GoogleTest builds a new fixture for each row, so each classification runs with the tolerances
  // of a fresh factory.
  KyrGeoFactory factory_;
};

TEST_P(TransformationKinds, Classified) {
  ForgetOwedMembersMet();
  // The depth is compared with its value before the call, not with zero, so the check holds at
  // whatever depth the test starts.
  const int depth = KyrMathScaleDepth();
  EXPECT_EQ(M::GetTransformationType(GetParam().transformation, &factory_), GetParam().expected);
  EXPECT_EQ(KyrMathScaleDepth(), depth) << "the factory's scale is popped again";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Only pure motions get a kind of their own. The screw turns by 1 radian about z and then moves by
// 1 along that same axis, so it leaves no point fixed and is no rotation. The mirror keeps lengths
// but reverses orientation. Both end up as General, like the scaling by 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransformationKinds,
    ::testing::Values(KindCase{"Identity", T(), KyrtfoTransformationType_Identity},
                      KindCase{"Translation", T::Translation({3, -1, 2}),
                               KyrtfoTransformationType_Translation},
                      KindCase{"RotationAboutZ", Turn({0, 0, 0}, {0, 0, 1}, 0.3),
                               KyrtfoTransformationType_Rotation},
                      KindCase{"RotationAboutAnyLine", Turn({4, 1, -2}, {1, 2, 3}, 2.5),
                               KyrtfoTransformationType_Rotation},
                      KindCase{"Scaling", T({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {}),
                               KyrtfoTransformationType_General},
                      KindCase{"Screw", T::Translation({0, 0, 1}) * Turn({0, 0, 0}, {0, 0, 1}, 1.0),
                               KyrtfoTransformationType_General},
                      KindCase{"Mirror", T({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}),
                               KyrtfoTransformationType_General}),
    [](const auto& info) { return info.param.name; });

// The tolerances for the classification come from the factory, and there is no fallback for a null
// one even for the identity. IsNullMathTransfo differs: it accepts a null factory.
TEST(KyrGMTessformMathGeometry, TransformationKindNeedsAFactory) {
  EXPECT_THROW(M::GetTransformationType(T(), nullptr), KyrError);
}

// The order of the two transformations matters, because the kind of the first one selects how the
// pair is compared.
struct SameCase {
  std::string name;
  T first, second;
  bool expected;
  /// Names the row in the test output.
  friend void PrintTo(const SameCase& row, std::ostream* os) { *os << row.name; }
};

class SameTransformations : public ::testing::TestWithParam<SameCase> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(SameTransformations, JudgedByTheKindOfTheFirst) {
  ForgetOwedMembersMet();
  EXPECT_EQ(M::AreSameTransfo(GetParam().first, GetParam().second, factory_), GetParam().expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Reflects x and then moves by (1, 2, 3). It takes (1, 0, 0) to (0, 2, 3), whereas the plain
// translation by the same vector takes it to (2, 2, 3). The first row below still expects the two
// to be the same, which shows that their matrices do not enter that comparison, only their
// vectors.
const T kMirror({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});

INSTANTIATE_TEST_SUITE_P(
    Pairs, SameTransformations,
    ::testing::Values(
        SameCase{"MirrorAndTranslationOfOneVector", kMirror, T::Translation({1, 2, 3}), true},
        SameCase{"TranslationsApart", T::Translation({1, 0, 0}), T::Translation({1.01, 0, 0}),
                 false},
        SameCase{"TranslationsWithinResolution", T::Translation({1, 0, 0}),
                 T::Translation({1.0005, 0, 0}), true},
        SameCase{"OneRotation", Turn({1, 1, 0}, {0, 0, 1}, 0.5), Turn({1, 1, 0}, {0, 0, 1}, 0.5),
                 true},
        SameCase{"RotationsOfTwoAngles", Turn({1, 1, 0}, {0, 0, 1}, 0.5),
                 Turn({1, 1, 0}, {0, 0, 1}, 0.6), false},
        SameCase{"RotationsAboutTwoLines", Turn({1, 1, 0}, {0, 0, 1}, 0.5),
                 Turn({2, 1, 0}, {0, 0, 1}, 0.5), false},
        SameCase{"RotationAndTranslation", Turn({0, 0, 0}, {0, 0, 1}, 0.5), T(), false},
        SameCase{"OneScaling", T({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 0}),
                 T({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 0}), true},
        SameCase{"ScalingsOfTwoRatios", T({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {}),
                 T({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {}), false},
        SameCase{"ScalingAndIdentity", T({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {}), T(), false},
        SameCase{"GeneralByCoefficients", T({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {}),
                 T({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {}), true},
        SameCase{"GeneralApart", T({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {}),
                 T({1, 0, 0}, {1.001, 1, 0}, {0, 0, 1}, {}), false}),
    [](const auto& info) { return info.param.name; });

// The third argument is an optional context and the fourth an optional absolute tolerance. When
// both are given, the context wins and the tolerance is ignored.
TEST(KyrGMTessformMathGeometry, PointsAndTransformationsWithAContext) {
  const int context = 0;
  const double wide = 0.5;
  // Coordinate by coordinate: apart by 0.4 on each axis (0.69 in all) is still the same point.
  EXPECT_TRUE(M::AreSamePoint(KyrMathPoint(0, 0, 0), KyrMathPoint(0.4, 0.4, 0.4), nullptr, &wide));
  // One coordinate beyond the tolerance is enough to make the points differ: 0.6 is more than 0.5,
  // although y and z agree exactly.
  EXPECT_FALSE(M::AreSamePoint(KyrMathPoint(0, 0, 0), KyrMathPoint(0.6, 0, 0), nullptr, &wide));
  // Taken alone, the tolerance of 0.5 would accept a distance of 0.001. The answer is false only
  // because the context is present and sets a much tighter limit.
  EXPECT_FALSE(M::AreSamePoint(KyrMathPoint(0, 0, 0), KyrMathPoint(1e-3, 0, 0), &context, &wide))
      << "the context's absolute part, a ten-thousand relative epsilons, decides";
  // With neither a context nor a tolerance there is nothing to compare against, so even two equal
  // points raise an error.
  EXPECT_THROW(M::AreSamePoint(KyrMathPoint(), KyrMathPoint(), nullptr, nullptr), KyrError);
  EXPECT_TRUE(M::AreSameTransfo(T::Translation({1, 0, 0}), T::Translation({1 + 1e-7, 0, 0}),
                                &context, nullptr));
  EXPECT_FALSE(M::AreSameTransfo(T::Translation({1, 0, 0}), T::Translation({1.01, 0, 0}), &context,
                                 nullptr));
  // Only the combination is checked: the test fails if both calls take a turn of 0.001 radians for
  // the identity, and it does not tell which of them sees the difference.
  EXPECT_FALSE(M::AreSameTransfo(T(), Turn({0, 0, 0}, {0, 0, 1}, 1e-3), nullptr, &wide) &&
               M::AreSameTransfo(T(), Turn({0, 0, 0}, {0, 0, 1}, 1e-3), &context, nullptr));
}

TEST(KyrGMTessformMathGeometry, ListsAndNullTransformations) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrListPtrOf<KyrMathTransformation> list;
  // A list with fewer than two entries has no pair to compare and counts as all the same. That is
  // why the single null entry added next does no harm, while a null in second place, as in the
  // last list of this group, raises an error.
  EXPECT_TRUE(M::AreSameTransfo(list, factory));
  list.Append(nullptr);
  EXPECT_TRUE(M::AreSameTransfo(list, factory)) << "one entry is not read";
  // The lists store the addresses of these objects, so the objects have to outlive them. Here a
  // and b are separate objects of equal value, which makes the comparison one of values and not of
  // addresses.
  T a = T::Translation({1, 0, 0}), b = T::Translation({1, 0, 0}), c = T::Translation({0, 1, 0});
  KyrListPtrOf<KyrMathTransformation> same, differ, holed;
  same.Append(&a);
  same.Append(&b);
  EXPECT_TRUE(M::AreSameTransfo(same, factory));
  differ.Append(&a);
  differ.Append(&b);
  // The odd one comes last, behind two equal entries, so a comparison that stopped after the first
  // pair would miss it.
  differ.Append(&c);
  EXPECT_FALSE(M::AreSameTransfo(differ, factory));
  holed.Append(&a);
  holed.Append(nullptr);
  EXPECT_THROW(M::AreSameTransfo(holed, factory), KyrError);

  T zero;
  // Null is a special value that marks the absence of a transformation. It is distinct from the
  // identity, which is a valid transformation that moves nothing.
  M::SetTransfoNull(zero);
  EXPECT_TRUE(M::IsTransfoNull(zero, factory));
  EXPECT_FALSE(M::IsTransfoNull(T(), factory)) << "the identity is no null transformation";
  // This mirror has a zero translation vector. It must not pass for null on the strength of that
  // vector, so the matrix has to be looked at as well.
  EXPECT_FALSE(M::IsTransfoNull(T({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}), factory));
  EXPECT_TRUE(M::IsNullMathTransfo(&zero, &factory));
  // A missing transformation and one set to null are treated alike, so callers may pass a null
  // pointer here.
  EXPECT_TRUE(M::IsNullMathTransfo(nullptr, &factory));
  EXPECT_FALSE(M::IsNullMathTransfo(&a, nullptr)) << "the default tolerances stand in";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathGeometry, NthRoots) {
  ForgetOwedMembersMet();
  const KyrTolerance& tolerance = KyrGetDefaultTolerance();
  T out;
  // There is no root of order zero, so the call returns the failure code, whatever the input.
  EXPECT_EQ(M::NthRoot(T::Translation({3, 0, 0}), 0, tolerance, out), 0x80004005L);
  const T screw = T::Translation({0, 0, 1}) * Turn({0, 0, 0}, {0, 0, 1}, 1.0);
  // The case n = 1 is settled before any decomposition. The same screw has no root for n = 2
  // further down, yet it succeeds here, and the result is compared exactly because nothing is
  // computed.
  ASSERT_EQ(M::NthRoot(screw, 1, tolerance, out), 0);
  EXPECT_EQ(out, screw) << "a copy for n = 1";
  ASSERT_EQ(M::NthRoot(T::Translation({3, 0, 0}), 3, tolerance, out), 0);
  EXPECT_TRUE(Same(out, T::Translation({1, 0, 0})));
  // The axis passes through (2, -1, 0) and misses the origin, so the root has to halve the angle
  // and also keep the line. Halving the angle alone would give a wrong translation part.
  const T quarter = Turn({2, -1, 0}, {0, 1, 1}, KyrPI / 2);
  ASSERT_EQ(M::NthRoot(quarter, 2, tolerance, out), 0);
  EXPECT_TRUE(Same(out, Turn({2, -1, 0}, {0, 1, 1}, KyrPI / 4)));
  // The matrix is triangular with eigenvalues 4, 9 and 1, whose square roots 2, 3 and 1 are real,
  // and the entry off the diagonal keeps its eigenvectors from all lying along the coordinate
  // axes. The translation needs solving too: along z the root moves by 2.5, since two such moves
  // make 5.
  const T stretch({4, 0, 0}, {1, 9, 0}, {0, 0, 1}, {3, -2, 5});
  ASSERT_EQ(M::NthRoot(stretch, 2, tolerance, out), 0);
  // Such a matrix has several square roots, differing in the signs of their eigenvalues. Squaring
  // the result checks it without prescribing which one is returned.
  EXPECT_TRUE(Same(M::Power(out, 2), stretch)) << "the square of the root is the input";
  // The eigenvalues are -8, 1 and 27, with real cube roots -2, 1 and 3. The square root asked for
  // afterwards fails because of the -8.
  const T flip({-8, 0, 0}, {0, 1, 0}, {0, 0, 27}, {1, 1, 1});
  ASSERT_EQ(M::NthRoot(flip, 3, tolerance, out), 0);
  EXPECT_TRUE(Same(M::Power(out, 3), flip)) << "an odd root of a negative eigenvalue";
  EXPECT_EQ(M::NthRoot(flip, 2, tolerance, out), 0x80004005L);
  EXPECT_EQ(M::NthRoot(screw, 2, tolerance, out), 0x80004005L)
      << "a screw is no rotation and has one real eigenvector";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathGeometry, PlanesLinesAndAxes) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrMathPlane ground(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  // Its origin lies elsewhere in the plane, its normal points the other way and it is 0.0004 too
  // high. None of this makes it another plane, whereas the next one, 0.01 too high, is different.
  const KyrMathPlane flipped(KyrMathPoint(7, 3, 0.0004), KyrMathDirection(0, 0, -1));
  const KyrMathPlane lifted(KyrMathPoint(0, 0, 0.01), KyrMathDirection(0, 0, 1));
  const KyrMathPlane wall(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  EXPECT_TRUE(M::AreSamePlane(ground, flipped, nullptr));
  EXPECT_FALSE(M::AreSamePlane(ground, lifted, &factory));
  EXPECT_FALSE(M::AreSamePlane(ground, wall, &factory));
  EXPECT_TRUE(M::AreConfusedMathPlane(ground, flipped, &factory));
  EXPECT_FALSE(M::AreConfusedMathPlane(ground, lifted, &factory));
  // A null factory is an error here, while AreSamePlane accepted one above. The cast gives the
  // null pointer the type of a factory.
  EXPECT_THROW(M::AreConfusedMathPlane(ground, flipped, static_cast<KyrGeoFactory*>(nullptr)),
               KyrError);

  // The line crossing meets x at (2, 0, 0), and skew passes 1 above that point. The line parallel
  // never meets x but shares a plane with it. A line paired with itself spans no single plane and
  // still has to count as coplanar.
  const KyrMathLine x(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  const KyrMathLine crossing(KyrMathPoint(2, -1, 0), KyrMathDirection(0, 1, 0));
  const KyrMathLine skew(KyrMathPoint(2, -1, 1), KyrMathDirection(0, 1, 0));
  const KyrMathLine parallel(KyrMathPoint(0, 5, 5), KyrMathDirection(-1, 0, 0));
  EXPECT_TRUE(M::AreCoplanarMathLine(&x, &crossing, &factory));
  EXPECT_FALSE(M::AreCoplanarMathLine(&x, &skew, &factory));
  EXPECT_TRUE(M::AreCoplanarMathLine(&x, &parallel, &factory));
  EXPECT_TRUE(M::AreCoplanarMathLine(&x, &x, &factory));
  EXPECT_THROW(M::AreCoplanarMathLine(&x, nullptr, &factory), KyrError);

  // The third vector of each system is its axis. Here turned differs from a by a quarter turn
  // about that axis, along by a move of 4 on it, shifted by a move of 1 beside it, and tilted by
  // the direction of the axis. Only along separates the two comparisons: AreSameAxis accepts it
  // and AreExactlySameAxis does not.
  KyrMathAxis a, turned, along, shifted, tilted;
  a.Set({1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  turned.Set({1, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  along.Set({1, 1, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  shifted.Set({2, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  tilted.Set({1, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  EXPECT_TRUE(M::AreExactlySameAxis(a, turned, &factory)) << "its first directions may turn";
  EXPECT_FALSE(M::AreExactlySameAxis(a, along, &factory)) << "another origin";
  EXPECT_FALSE(M::AreExactlySameAxis(a, tilted, &factory));
  EXPECT_TRUE(M::AreSameAxis(a, along, &factory)) << "origins on one line along the axis";
  EXPECT_FALSE(M::AreSameAxis(a, shifted, &factory));
  EXPECT_FALSE(M::AreSameAxis(a, tilted, &factory));
  EXPECT_THROW(M::AreSameAxis(a, a, nullptr), KyrError);
  EXPECT_THROW(M::AreExactlySameAxis(a, a, nullptr), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathGeometry, AnglesAndTheirSymmetric) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrMathPlane ground(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  const KyrMathLine up(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, -1));
  // The angle is measured from the plane and not from its normal, and it is unsigned: a line
  // running straight down through the plane gives a positive quarter turn.
  EXPECT_DOUBLE_EQ(M::GetAngle(ground, up, &factory), KyrPI / 2);
  const KyrMathLine slope(KyrMathPoint(0, 0, 5), KyrMathDirection(-1, 0, 1));
  EXPECT_NEAR(M::GetAngle(ground, slope, &factory), KyrPI / 4, 1e-12);
  EXPECT_THROW(M::GetAngle(ground, up, nullptr), KyrError);

  struct Row {
    const char* name;
    KyrMathVector third;
    double expected;
  };
  // The sign of the angle is kept when the third direction rises from the plane by a quarter of pi
  // or more, and reversed when it rises by less. The rows sit exactly on that limit, where (1, 0,
  // 1) keeps 0.3, and a millionth of a radian below it, where the result is -0.3.
  const double a = 0.3, below = KyrPI / 4 - 1e-6;
  const Row rows[] = {{"perpendicular", {0, 0, 1}, a},
                      {"at a quarter of pi", {1, 0, 1}, a},
                      {"just below a quarter of pi", {std::cos(below), 0, std::sin(below)}, -a},
                      {"in the plane", {0, 1, 0}, -a}};
  for (const Row& row : rows) {
    KyrMathAxis axis;
    // Builds a right-handed system around the given third direction. For (0, 0, 1) the cross
    // product with y gives (-1, 0, 0), and the second direction becomes (0, -1, 0).
    KyrMathVector first = row.third.Cross(KyrMathVector(0, 1, 0));
    // The row (0, 1, 0) is parallel to y, so its cross product vanishes and x has to serve as the
    // first direction.
    if (first.Norm() == 0.0) first = KyrMathVector(1, 0, 0);
    axis.Set({0, 0, 0}, first, row.third.Cross(first), row.third);
    // No row expects 9, so an output left unwritten would show up. After the loop the same value
    // proves that a refused call leaves the output alone.
    double out = 9.0;
    EXPECT_EQ(M::GetSymmetricAngle(ground, a, axis, &factory, out), 0) << row.name;
    EXPECT_DOUBLE_EQ(out, row.expected) << row.name;
  }
  double out = 9.0;
  KyrMathAxis axis;
  EXPECT_EQ(M::GetSymmetricAngle(ground, a, axis, nullptr, out), 0x80004005L);
  EXPECT_EQ(out, 9.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMathGeometry, BoxesMovedByATransformation) {
  ForgetOwedMembersMet();
  const KyrMathBox unit(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  EXPECT_TRUE(M::DoBoxesIntersect(unit, T(), unit, 0.0));
  EXPECT_FALSE(M::DoBoxesIntersect(unit, T::Translation({3, 0, 0}), unit, 0.0));
  // The moved box spans 1.5 to 2.5 along x, which leaves a gap of 0.5 to the other box, and the
  // tolerance of 0.6 bridges it.
  EXPECT_TRUE(M::DoBoxesIntersect(unit, T::Translation({1.5, 0, 0}), unit, 0.6))
      << "within the tolerance";
  // Turned by 45 degrees about its own vertical axis, the box reaches sqrt(2) / 2 from its
  // centre along x: moved by 0.8 it reaches back to x = 0.59, moved by 1.8 only to x = 1.59.
  EXPECT_TRUE(M::DoBoxesIntersect(
      unit, T::Translation({0.8, 0, 0}) * Turn({0.5, 0.5, 0}, {0, 0, 1}, KyrPI / 4), unit, 0.0));
  EXPECT_FALSE(M::DoBoxesIntersect(
      unit, T::Translation({1.8, 0, 0}) * Turn({0.5, 0.5, 0}, {0, 0, 1}, KyrPI / 4), unit, 0.0));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A surface that evaluates as a cylinder without being one (laid on the cylinder).
class OnCylinder : public KyrTestOnPlane<KyrSurface> {
 public:
  OnCylinder(KyrOrxContainer* container, KyrSurface* cylinder)
      : KyrTestOnPlane(container, cylinder) {}
  bool IsClosedU() const override { return true; }
  unsigned int GetVolatileType() const override { return 0x6000003; }
};

class MathOnCells : public KyrTessformConfiguredCubeTest {};

TEST_F(MathOnCells, FaceCentresAndSurfaces) {
  KyrMathPoint centre(9, 9, 9);
  M::GetCenter(F(1), centre);
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(0.5, 0.5, 1)), 1e-12);
  EXPECT_THROW(M::GetCenter(static_cast<KyrFace*>(nullptr), centre), KyrError);
  EXPECT_THROW(M::GetCenter(static_cast<KyrCellManifold*>(nullptr), centre), KyrError);
  unsigned char created = 7;
  EXPECT_THROW(M::GetElementarySurface(F(0), nullptr, configuration_, created), KyrError);
  EXPECT_EQ(M::GetElementarySurface(F(0), &factory_, configuration_, created), nullptr)
      << "a plane has no elementary form";
  // The flag is 1 although no surface was returned, so a caller has to test the pointer and cannot
  // rely on the flag alone.
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A surface that is no elementary surface but runs on a cylinder: the canonical form found is a
// new cylinder of the factory; an elementary surface is its own answer.
TEST_F(MathOnCells, ElementarySurface_FoundOnACylindricalSurface) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  KyrVqFace* vq = cube_.faces[0];
  short orientation = 1;
  // Reads the orientation the face has now, so that both replacements below change the surface and
  // keep that orientation.
  vq->GetSurface(&orientation);
  vq->SetSurface(new OnCylinder(&factory_, cylinder), orientation);
  unsigned char created = 0;
  KyrSurface* found = M::GetElementarySurface(F(0), &factory_, configuration_, created);
  EXPECT_EQ(created, 1);
  auto* result = dynamic_cast<KyrCylinder*>(found);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(found, static_cast<KyrSurface*>(cylinder));
  EXPECT_NEAR(result->GetRadius(), 2.0, 1e-6);
  // Now the face lies on the real cylinder. The search hands back that same object and reports
  // that nothing was created.
  vq->SetSurface(cylinder, orientation);
  created = 0;
  EXPECT_EQ(M::GetElementarySurface(F(0), &factory_, configuration_, created), cylinder);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(MathOnCells, CurveMeetsSurface) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0.2, 0.3, 5), KyrMathDirection(0, 0, -1));
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
  KyrPlane* upright = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  KyrMathPoint hit(9, 9, 9);
  ASSERT_TRUE(M::ComputeIntersectionSurfaceCurve(&factory_, configuration_, line, plane, hit));
  EXPECT_LT(hit.DistanceTo(KyrMathPoint(0.2, 0.3, 1)), 1e-9);
  // Puts back a point that neither call would produce, to show that a failed intersection leaves
  // the output untouched. The line stays at x = 0.2 while the plane is x = 0.
  hit = KyrMathPoint(9, 9, 9);
  EXPECT_FALSE(M::ComputeIntersectionSurfaceCurve(&factory_, configuration_, line, upright, hit))
      << "a line parallel to the plane and off it";
  EXPECT_EQ(hit, KyrMathPoint(9, 9, 9));
  EXPECT_THROW(M::ComputeIntersectionSurfaceCurve(&factory_, configuration_, nullptr, plane, hit),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(MathOnCells, PlanesAreInvariantUnderTheirOwnMoves) {
  // The surface is tested and not the face cut from it, so moves that carry the unit square away
  // from itself, such as the shift by (3, -2, 0), still leave it invariant.
  KyrSurface* ground = F(0)->GetSurface();
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(M::IsInvariant(ground, T::Translation({3, -2, 0}), 1e-6));
  EXPECT_TRUE(M::IsInvariant(ground, Turn({5, 5, 0}, {0, 0, 1}, 1.0), 1e-6));
  EXPECT_TRUE(M::IsInvariant(ground, Turn({0, 0, 0}, {1, 0, 0}, KyrPI), 1e-6)) << "flipped over";
  EXPECT_FALSE(M::IsInvariant(ground, T::Translation({0, 0, 0.1}), 1e-6));
  EXPECT_FALSE(M::IsInvariant(ground, Turn({0, 0, 0}, {1, 0, 0}, 0.2), 1e-6));
  EXPECT_THROW(M::IsInvariant(nullptr, T(), 1e-6), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A surface of revolution about the line through (1, 1, 0) along y, as other kernels make them;
// its points are those of a plane, which the invariance test never reads.
class RevolutionStandIn : public KyrTestOnPlane<KyrRevolutionSurface> {
 public:
  RevolutionStandIn(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestOnPlane(container, plane) {}
  // The third vector, y, is the axis of revolution. The turns in the test below are judged against
  // the line it forms with the origin (1, 1, 0).
  void GetAxisSystem(KyrMathAxis& axis) const override {
    axis.Set(KyrMathPoint(1, 1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, -1),
             KyrMathVector(0, 1, 0));
  }
  bool IsClosedU() const override { return true; }
};

// A surface of revolution is kept by the turns about its axis, in either sense, and by no
// other turn; the elementary surfaces by the isometries that keep their axis line (a cone also
// the sense of its axis) and their centre.
TEST(KyrGMTessformMathGeometry, ElementaryAndRevolutionSurfacesKeptByTheirOwnMoves) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const double t = 1e-6;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* revolution = new RevolutionStandIn(&factory, plane);
  // The turn is given through (1, 5, 0) and the surface's axis through (1, 1, 0), yet both lie on
  // one line along y. Lines have to be compared here, not origins.
  EXPECT_TRUE(M::IsInvariant(revolution, Turn({1, 5, 0}, {0, 1, 0}, 0.7), t));
  EXPECT_TRUE(M::IsInvariant(revolution, Turn({1, 1, 0}, {0, -1, 0}, 0.7), t))
      << "the turn's axis runs against the surface's";
  EXPECT_FALSE(M::IsInvariant(revolution, Turn({1, 1, 0}, {0, 0, 1}, 0.7), t));
  EXPECT_FALSE(M::IsInvariant(revolution, Turn({2, 1, 0}, {0, 1, 0}, 0.7), t)) << "beside it";
  EXPECT_TRUE(M::IsInvariant(revolution, T(), t)) << "the identity moves nothing";
  EXPECT_FALSE(M::IsInvariant(revolution, T::Translation({0, 1, 0}), t))
      << "a move along the axis carries no point onto itself";
  // Its points all lie in z = 0: the mirror in that plane leaves each of them where it is.
  const T mirror(KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, -1),
                 KyrMathVector(0, 0, 0));
  EXPECT_TRUE(M::IsInvariant(revolution, mirror, t));
  EXPECT_TRUE(NoOwedMemberMet());

  const KyrMathPoint o(1, 2, 3);
  const KyrMathDirection z(0, 0, 1);
  KyrSurface* cylinder = factory.CreateCylinder(o, z, 2.0);
  KyrSurface* cone = factory.CreateCone(o, z, 2.0, KyrPI / 6);
  KyrSurface* sphere = factory.CreateSphere(o, 2.0);
  KyrSurface* torus = factory.CreateTorus(o, z, 3.0, 1.0);
  ASSERT_TRUE(cylinder && cone && sphere && torus);
  // Doubles all lengths about o: the centre is sent to 2 * (1, 2, 3) - (1, 2, 3), which is itself.
  // Centre and axis stay in place, so only a check that the move is an isometry can reject it; the
  // sphere's radius would grow from 2 to 4.
  const T halfScale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0), KyrMathVector(0, 0, 2),
                    KyrMathVector(-1, -2, -3));
  struct Row {
    const char* name;
    T move;
    bool cylinder, cone, sphere, torus;
  };
  // The cylinder has no end, so a slide along its axis keeps it, while the same slide displaces
  // the apex of the cone and the centres of the sphere and the torus. The half turn about x
  // reverses the axis, which only the cone minds. A turn about a slanted line through the centre
  // is left to the sphere alone.
  const Row rows[] = {
      {"TurnAboutTheAxis", Turn(o, {0, 0, 1}, 1.1), true, true, true, true},
      {"SlideAlongTheAxis", T::Translation({0, 0, 4}), true, false, false, false},
      {"HalfTurnAcrossTheCentre", Turn(o, {1, 0, 0}, KyrPI), true, false, true, true},
      {"TurnAboutAnotherLine", Turn(o, {1, 1, 0}, 0.4), false, false, true, false},
      {"ShiftAside", T::Translation({0.5, 0, 0}), false, false, false, false},
      {"ScaledAboutTheCentre", halfScale, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(M::IsInvariant(cylinder, row.move, t), row.cylinder);
    EXPECT_EQ(M::IsInvariant(cone, row.move, t), row.cone);
    EXPECT_EQ(M::IsInvariant(sphere, row.move, t), row.sphere);
    EXPECT_EQ(M::IsInvariant(torus, row.move, t), row.torus);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
