// The plane: its construction by the factory, evaluation with derivatives, normal, point
// inversion and limits.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrPlane.h"
#include "KyrTolerance.h"

namespace {
// Checks how the factory turns a normal or two directions into a plane's orthonormal frame, and
// how evaluation and inversion use that frame. A parameter pair is a pair of lengths along the two
// unit directions from the origin; inversion projects a point back onto them and drops its height.
// The frame is tested first through a table of normals, then the maps are tested on hand-computed
// points and on random ones. The remaining cases cover refused input, the limits and a plane built
// without a factory.
struct NormalRow {
  const char* name;
  KyrMathDirection normal;
  KyrMathVector first;   // the u direction the factory chooses
  KyrMathVector second;  // the v direction
};

void PrintTo(const NormalRow& row, std::ostream* os) { *os << row.name; }

// GoogleTest builds a new fixture for each row, so no row sees planes made for another.
class KyrPlaneFromNormalTest : public ::testing::TestWithParam<NormalRow> {
 protected:
  KyrGeoFactory factory_;
};
}  // namespace

TEST_P(KyrPlaneFromNormalTest, Directions_AreTheDocumentedRightHandedFrame) {
  const NormalRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(1, 2, 3), row.normal);
  ASSERT_NE(plane, nullptr);
  ExpectNear(plane->GetFirstDirection(), row.first);
  ExpectNear(plane->GetSecondDirection(), row.second);
  // The normal has to be first cross second, which fixes the sign of the second direction: for
  // MinusZ, (1, 0, 0) x (0, -1, 0) = (0, 0, -1).
  ExpectNear(plane->GetNormal(), row.normal.GetVector());
  EXPECT_NEAR(plane->GetFirstDirection().Dot(plane->GetSecondDirection()), 0.0, 1e-15);
  EXPECT_NEAR(plane->GetFirstDirection().Norm(), 1.0, 1e-15);
  EXPECT_NEAR(plane->GetSecondDirection().Norm(), 1.0, 1e-15);
}

// In these rows the first direction is the x axis projected onto the plane and normalised. For
// Diagonal, (1, 0, 0) - (1, 1, 1) / 3 = (2, -1, -1) / 3, which normalises to (2, -1, -1) / sqrt 6.
// For PlusX that projection vanishes, and the y axis is expected instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPlaneFromNormalTest,
    ::testing::Values(NormalRow{"PlusZ", KyrMathDirection(0, 0, 1), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0)},
                      NormalRow{"MinusZ", KyrMathDirection(0, 0, -1), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, -1, 0)},
                      NormalRow{"PlusX", KyrMathDirection(1, 0, 0), KyrMathVector(0, 1, 0),
                                KyrMathVector(0, 0, 1)},
                      NormalRow{"MinusY", KyrMathDirection(0, -1, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 0, 1)},
                      NormalRow{"Diagonal", KyrMathDirection(1, 1, 1),
                                KyrMathVector(2 / std::sqrt(6.0), -1 / std::sqrt(6.0),
                                              -1 / std::sqrt(6.0)),
                                KyrMathVector(0, 1 / std::sqrt(2.0), -1 / std::sqrt(2.0))}),
    [](const ::testing::TestParamInfo<NormalRow>& info) { return std::string(info.param.name); });

TEST(KyrPlaneTest, FromTwoDirections_MakesThemOrthonormalKeepingTheFirst) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(3, 0, 0), KyrMathVector(1, 2, 0));
  ASSERT_NE(plane, nullptr);
  // (3, 0, 0) is only normalised. The second direction (1, 2, 0) loses its part along the first,
  // leaving (0, 2, 0), which normalises to (0, 1, 0).
  EXPECT_EQ(plane->GetFirstDirection(), KyrMathVector(1, 0, 0));
  EXPECT_EQ(plane->GetSecondDirection(), KyrMathVector(0, 1, 0));
  EXPECT_EQ(plane->GetNormal(), KyrMathVector(0, 0, 1));
  EXPECT_EQ(plane->GetOrigin(), KyrMathPoint(0, 0, 5));
}

TEST(KyrPlaneTest, FromTwoDirections_RefusesNullAndParallelDirections) {
  KyrGeoFactory factory;
  const KyrMathPoint o;
  EXPECT_EQ(factory.CreatePlane(o, KyrMathVector(), KyrMathVector(0, 1, 0)), nullptr);
  EXPECT_EQ(factory.CreatePlane(o, KyrMathVector(1, 0, 0), KyrMathVector()), nullptr);
  // Opposite directions count as parallel too, whatever their lengths.
  EXPECT_EQ(factory.CreatePlane(o, KyrMathVector(1, 0, 0), KyrMathVector(-2, 0, 0)), nullptr);
  // Within the angle tolerance (half a degree) of parallel: refused; a degree apart: made.
  const double small = std::tan(0.4 * KyrTolerance::kDefaultAngleTolerance);
  EXPECT_EQ(factory.CreatePlane(o, KyrMathVector(1, 0, 0), KyrMathVector(1, small, 0)), nullptr);
  const double wide = std::tan(2.0 * KyrTolerance::kDefaultAngleTolerance);
  EXPECT_NE(factory.CreatePlane(o, KyrMathVector(1, 0, 0), KyrMathVector(1, wide, 0)), nullptr);
  // Reset is a static call, so the hooks do not belong to this factory; resetting on both sides
  // keeps the null direction case apart from whatever runs before and after it.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(factory.CreatePlane(o, KyrMathDirection(0, 0, 0)), nullptr);
  KyrOrxnullHooks::Reset();
}

TEST(KyrPlaneTest, Evaluation_GivesPointDerivativesAndNormal) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(1, 0, 1), KyrMathVector(1, 0, -1), KyrMathVector(0, 2, 0));
  ASSERT_NE(plane, nullptr);
  const double s = 1 / std::sqrt(2.0);
  const KyrSurParam uv(std::sqrt(2.0), 3);
  // The directions are normalised to (s, 0, -s) and (0, 1, 0), so sqrt 2 along u adds (1, 0, -1)
  // and 3 along v adds (0, 3, 0): (1, 0, 1) becomes (2, 3, 0).
  ExpectNear(plane->EvalPoint(uv), KyrMathPoint(2, 3, 0));
  KyrMathVector du, dv;
  plane->EvalFirstDerivatives(uv, du, dv);
  // Unit length although the input directions had lengths sqrt 2 and 2: the parameters measure
  // length.
  ExpectNear(du, KyrMathVector(s, 0, -s));
  ExpectNear(dv, KyrMathVector(0, 1, 0));
  // Filled with nonzero values, so the evaluation has to write the zeros itself.
  KyrMathVector duu(9, 9, 9), duv(9, 9, 9), dvv(9, 9, 9);
  plane->EvalSecondDerivatives(uv, duu, duv, dvv);
  EXPECT_EQ(duu, KyrMathVector());
  EXPECT_EQ(duv, KyrMathVector());
  EXPECT_EQ(dvv, KyrMathVector());
  KyrMathVector normal;
  ASSERT_TRUE(plane->EvalNormal(uv, normal));
  ExpectNear(normal, KyrMathVector(s, 0, s));
  ExpectNear(normal, plane->GetNormal());
}

TEST(KyrPlaneTest, Inversion_TableOfPoints) {
  KyrGeoFactory factory;
  // The plane x + z = 2 through (1, 0, 1): u along (1, 0, -1) / sqrt 2, v along y.
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(1, 0, 1), KyrMathVector(1, 0, -1), KyrMathVector(0, 2, 0));
  ASSERT_NE(plane, nullptr);
  const double r = std::sqrt(2.0);
  struct Row {
    const char* name;
    KyrMathPoint point;
    KyrSurParam expected;
  };
  // For "below the plane" the offset from the origin is (-1, 0.5, -3); its dot product with u is
  // (-1 + 3) / sqrt 2 = sqrt 2, and with v it is 0.5.
  const Row rows[] = {
      {"origin", KyrMathPoint(1, 0, 1), KyrSurParam(0, 0)},
      {"on the plane", KyrMathPoint(2, 3, 0), KyrSurParam(r, 3)},
      {"above the plane", KyrMathPoint(3, -1, 3), KyrSurParam(0, -1)},
      {"below the plane", KyrMathPoint(0, 0.5, -2), KyrSurParam(r, 0.5)},
      {"far along u", KyrMathPoint(1001, 0, -999), KyrSurParam(1000 * r, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No row expects (-1, -1), so an inversion that writes nothing cannot pass.
    KyrSurParam found(-1, -1);
    ASSERT_TRUE(plane->InvertPoint(row.point, found));
    EXPECT_NEAR(found.GetU(), row.expected.GetU(), 1e-12);
    EXPECT_NEAR(found.GetV(), row.expected.GetV(), 1e-12);
  }
}

TEST(KyrPlaneTest, Inversion_IsTheOrthogonalProjection_OnRandomPoints) {
  // A fixed seed makes a run repeatable with the same standard library; the distribution may give
  // other points with another one.
  const unsigned seed = 20240517;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(3, -2, 7), KyrMathDirection(2, -1, 3));
  ASSERT_NE(plane, nullptr);
  for (int i = 0; i < 200; ++i) {
    const KyrSurParam uv(coordinate(random), coordinate(random));
    const double height = coordinate(random);
    // Lifted off the plane by up to 100 to either side. Height along the normal must not affect
    // the inversion, so uv itself is expected back.
    const KyrMathPoint above = plane->EvalPoint(uv) + plane->GetNormal() * height;
    KyrSurParam found;
    ASSERT_TRUE(plane->InvertPoint(above, found));
    EXPECT_NEAR(found.GetU(), uv.GetU(), 1e-12) << "seed " << seed << " point " << i;
    EXPECT_NEAR(found.GetV(), uv.GetV(), 1e-12) << "seed " << seed << " point " << i;
    // The projection is the closest point: the offset is along the normal.
    const KyrMathVector offset = above - plane->EvalPoint(found);
    // The cross product vanishes for an offset along the normal or against it, so negative heights
    // pass as well.
    EXPECT_NEAR(offset.Cross(plane->GetNormal()).Norm(), 0.0, 1e-10);
  }
}

TEST(KyrPlaneTest, Limits_AreTheInfiniteSquare) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrSurLimits limits;
  plane->GetLimits(limits);
  const double reach = factory.GetTolerance().GetInfiniteLength();
  // The order is low u, low v, high u, high v. The "infinite" square has finite sides taken from
  // the factory's tolerance.
  EXPECT_EQ(limits, KyrSurLimits(-reach, -reach, reach, reach));
}

TEST(KyrPlaneTest, BlankPlane_IsTheXYPlane) {
  // Built directly with no factory, the plane must still have a usable frame: u along x, v along
  // y, origin at zero.
  KyrPlane blank(nullptr);
  EXPECT_EQ(blank.EvalPoint(KyrSurParam(2, 3)), KyrMathPoint(2, 3, 0));
  EXPECT_EQ(blank.GetNormal(), KyrMathVector(0, 0, 1));
}
