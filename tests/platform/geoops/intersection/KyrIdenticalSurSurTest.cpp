// Identical planes: the test within limits (opposite normals included), the relative
// orientation, the maps between parameter spaces, and the pre-filter; identical elementary
// surfaces: one surface of space whatever their frames, and never a plane.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation2D.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "KyrMathPoint2D.h"

namespace {

// Plane 1 is z = 0 with x, y in [0, 2]; plane 2 passes through `origin` with `normal`.
struct SameRow {
  const char* name;
  KyrMathPoint origin;
  // Need not be of unit length: the tilted rows give it as {1e-4, 0, 1}, a slope of 1e-4 in x.
  KyrMathVector normal;
  bool bounded;  // both limits cover x, y in [0, 2]; otherwise the planes' own limits
  bool identical;
  // 1 for normals in the same sense, -1 for opposite ones. Rows that are not identical hold 0,
  // which is not compared, since asking for the orientation then raises an error.
  short orientation;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; without it a failing row would be printed as raw bytes.
void PrintTo(const SameRow& row, std::ostream* os) { *os << row.name; }

class KyrIdenticalPlanesTest : public ::testing::TestWithParam<SameRow> {
 protected:
  // GoogleTest builds a new fixture for each row, so no row sees the geometry of another.
  KyrGeoFactory factory_;
};

// Runs the operator on both planes, then uses its two maps as a round trip: a parameter of plane 1
// goes to plane 2, is compared in space, and comes back.
TEST_P(KyrIdenticalPlanesTest, Answer_AndMapsMatchTheGeometry) {
  const SameRow& row = GetParam();
  KyrPlane* p1 = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory_, row.origin, row.normal);
  KyrIdenticalSurSur* op = KyrCreateIdentical(&factory_, nullptr, p1, p2, 1);
  // The same two corners in space are turned into limits for each plane separately, because each
  // plane has its own parameters. Without this step the answer is for the planes' own, far wider
  // limits.
  if (row.bounded) {
    const auto square = {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)};
    op->SetLimits(p1, LimitsCovering(*p1, square));
    op->SetLimits(p2, LimitsCovering(*p2, square));
  }
  ASSERT_EQ(op->Run(), 0);
  // Stops the test on a wrong answer, since the orientation and the maps read below exist for
  // identical planes alone.
  ASSERT_EQ(op->IsIdentical(), row.identical);
  if (!row.identical) {
    EXPECT_EQ(GeoOpsErrorOf([&] { op->GetOrientation(); }), KyrGeoOperatorsError::kBadArgument);
    // The Remove at the end of the test is not reached from this branch, so the operator is
    // removed here.
    op->Remove();
    return;
  }
  EXPECT_EQ(op->GetOrientation(), row.orientation);
  // Named after its target: the map asked for with p1 takes parameters of p1 to parameters of p2,
  // and the next one goes the other way.
  const KyrMathTransformation2D to2 = op->GetTransformation(p1);
  const KyrMathTransformation2D to1 = op->GetTransformation(p2);
  // Opposite normals mean that u and v turn the other way round seen from one side, so the map
  // between the parameters must mirror, which is a negative determinant.
  EXPECT_EQ(to2.GetDeterminantSign(), row.orientation);
  // Three points that are not on one line fix an affine map, so agreement at these three is
  // agreement over the whole parameter plane.
  for (const KyrMathPoint2D& uv :
       {KyrMathPoint2D(0, 0), KyrMathPoint2D(2, 0.5), KyrMathPoint2D(-1, 3)}) {
    const KyrMathPoint2D on2 = to2 * uv;
    const KyrMathPoint a = p1->EvalPoint(KyrSurParam(uv.GetU(), uv.GetV()));
    const KyrMathPoint b = p2->EvalPoint(KyrSurParam(on2.GetU(), on2.GetV()));
    // Loose because identical here means within the resolution of 1e-3: the row offset by 0.0004
    // has a real gap of that size at each point.
    EXPECT_NEAR(a.DistanceTo(b), 0.0, 2e-3);
    const KyrMathPoint2D back = to1 * on2;
    // Tight although the planes may be slightly apart: the two maps must be inverses of each other
    // in the parameters, whatever the gap in space.
    EXPECT_NEAR(back.GetU(), uv.GetU(), 1e-9);
    EXPECT_NEAR(back.GetV(), uv.GetV(), 1e-9);
  }
  op->Remove();
}

// The offsets 0.0004 and 0.002 lie on either side of the resolution 1e-3. A tilt of 1e-4 about the
// line x = 1 departs by 1e-4 at x = 0 and x = 2, so it passes over the square, but it reaches 1e-3
// ten units from that line and fails without the limits. A tilt of 1e-2 already departs by 1e-2 at
// the edge of the square.
const SameRow kSameRows[] = {
    {"SameNormal", {5, 5, 0}, {0, 0, 1}, true, true, 1},
    {"OppositeNormals", {1, 1, 0}, {0, 0, -1}, true, true, -1},
    {"OppositeNormalsUnbounded", {-3, 7, 0}, {0, 0, -1}, false, true, -1},
    {"OffsetWithinResolution", {0, 0, 0.0004}, {0, 0, -1}, true, true, -1},
    {"OffsetBeyondResolution", {0, 0, 0.002}, {0, 0, 1}, true, false, 0},
    {"TiltWithinResolutionOverTheLimits", {1, 1, 0}, {1e-4, 0, 1}, true, true, 1},
    {"TiltBeyondResolutionUnbounded", {1, 1, 0}, {1e-4, 0, 1}, false, false, 0},
    {"TiltBeyondResolutionOverTheLimits", {1, 1, 0}, {1e-2, 0, 1}, true, false, 0},
    {"AtAnAngle", {1, 1, 0}, {1, 0, 0}, true, false, 0},
};

// The row's name becomes part of the test's name, so it must be unique in its table and made of
// letters, digits or underscores. The table has to be defined above this line to be filled when
// its values are taken.
INSTANTIATE_TEST_SUITE_P(Rows, KyrIdenticalPlanesTest, ::testing::ValuesIn(kSameRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct FilterRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector normal;
  // True when the filter alone proves the planes distinct; false leaves the question to the
  // operator and does not say that they coincide.
  bool needsNoTest;
};

void PrintTo(const FilterRow& row, std::ostream* os) { *os << row.name; }

class KyrIdenticalPreFilterTest : public ::testing::TestWithParam<FilterRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrIdenticalPreFilterTest, Answer_SettlesOnlyPlanesThatCannotCoincide) {
  const FilterRow& row = GetParam();
  KyrPlane* p1 = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory_, row.origin, row.normal);
  EXPECT_EQ(KyrIdenticalSurSur::FilterSurfacesToTestTested(p1, p2), row.needsNoTest);
  // The answer may not depend on the order of the two surfaces.
  EXPECT_EQ(KyrIdenticalSurSur::FilterSurfacesToTestTested(p2, p1), row.needsNoTest);
}

// Only parallel planes farther apart than the resolution are settled. The row with the small tilt
// is 1 away at the origin, yet its plane 1 - 1e-4 x comes down to z = 0 at x = 10000, so the
// distance at one point proves nothing there.
const FilterRow kFilterRows[] = {
    {"ParallelApart", {0, 0, 1}, {0, 0, 1}, true},
    {"OppositeApart", {0, 0, -1}, {0, 0, -1}, true},
    {"Coincident", {4, 4, 0}, {0, 0, 1}, false},
    {"CoincidentOpposite", {4, 4, 0}, {0, 0, -1}, false},
    {"OffsetWithinResolution", {0, 0, 0.0005}, {0, 0, 1}, false},
    {"SmallTilt", {0, 0, 1}, {1e-4, 0, 1}, false},
    {"AtAnAngle", {0, 0, 1}, {0, 1, 0}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrIdenticalPreFilterTest, ::testing::ValuesIn(kFilterRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Elementary surfaces: the first is the cylinder of radius 1 about the z axis (or the other kind
// the row names); the second is made by the row. Identical ones map each parameter to the same
// point of space and back, their orientation the sense of their normals.
struct ElementaryRow {
  const char* name;
  // Functions rather than surfaces, because the table is built before any fixture, and so before
  // the factory that has to make them.
  std::function<KyrSurface*(KyrGeoFactory&)> first, second;
  bool identical;
  short orientation;
  // Whether the identical surfaces have affine maps between their parameters.
  bool mapped = true;
};

void PrintTo(const ElementaryRow& row, std::ostream* os) { *os << row.name; }

// Takes all three directions as given and derives none from the others, so that a row can also ask
// for a left-handed frame.
KyrMathAxis Frame(const KyrMathPoint& origin, const KyrMathVector& first,
                  const KyrMathVector& second, const KyrMathVector& third) {
  KyrMathAxis axis;
  axis.Set(origin, first, second, third);
  return axis;
}

KyrSurface* ZCylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(Frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0);
}

class KyrIdenticalElementaryTest : public ::testing::TestWithParam<ElementaryRow> {
 protected:
  KyrGeoFactory factory_;
};

// No limits are set, so the surfaces are compared with their own. An identical pair then goes one
// of two ways: with maps it is checked by the round trip, without them by comparing points and
// normals in space.
TEST_P(KyrIdenticalElementaryTest, Answer_AndMapsMatchTheGeometry) {
  const ElementaryRow& row = GetParam();
  KyrSurface* s1 = row.first(factory_);
  KyrSurface* s2 = row.second(factory_);
  ASSERT_NE(s1, nullptr);
  ASSERT_NE(s2, nullptr);
  KyrIdenticalSurSur* op = KyrCreateIdentical(&factory_, nullptr, s1, s2, 1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->IsIdentical(), row.identical);
  if (!row.identical) {
    EXPECT_EQ(GeoOpsErrorOf([&] { op->GetOrientation(); }), KyrGeoOperatorsError::kBadArgument);
    op->Remove();
    return;
  }
  EXPECT_EQ(op->GetOrientation(), row.orientation);
  ASSERT_EQ(op->HasTransformation(), row.mapped);
  if (!row.mapped) {
    // No map to check: the same points of space, normals in the sense of the orientation.
    EXPECT_EQ(GeoOpsErrorOf([&] { op->GetTransformation(s1); }),
              KyrGeoOperatorsError::kBadArgument);
    // A place away from the poles and the seam, where the normal is well defined.
    const KyrSurParam at(0.7, 0.3);
    const KyrMathPoint p = s1->EvalPoint(at);
    KyrMathVector n1, n2;
    ASSERT_TRUE(s1->EvalNormal(at, n1));
    // The second sphere's parameters of p: its own first and third directions are the row's
    // frame, so p is found by the nearest of a fine sweep.
    double best = 1e300;
    KyrSurParam nearest;
    for (int i = 0; i < 720; ++i)
      for (int k = -180; k <= 180; ++k) {
        // Steps of half a degree, with u over a whole turn and v from pole to pole. On the radius
        // 2 a step is about 0.0175 long, so the nearest node is at most about 0.0124 from p, which
        // is why 0.02 is enough below.
        const KyrSurParam uv(i * KyrPI / 360, k * KyrPI / 360);
        const double d = s2->EvalPoint(uv).DistanceTo(p);
        if (d < best) best = d, nearest = uv;
      }
    EXPECT_LT(best, 0.02);
    ASSERT_TRUE(s2->EvalNormal(nearest, n2));
    // Multiplying by the orientation turns an expected opposite normal into an agreeing one. The
    // bound stays below 1 because the nearest node is not exactly p.
    EXPECT_GT(n1.Dot(n2) * row.orientation, 0.9);
    op->Remove();
    return;
  }
  const KyrMathTransformation2D to2 = op->GetTransformation(s1);
  const KyrMathTransformation2D to1 = op->GetTransformation(s2);
  for (const KyrMathPoint2D& uv :
       {KyrMathPoint2D(0, 0), KyrMathPoint2D(2, 0.5), KyrMathPoint2D(5, -1)}) {
    const KyrMathPoint2D on2 = to2 * uv;
    const KyrMathPoint a = s1->EvalPoint(KyrSurParam(uv.GetU(), uv.GetV()));
    const KyrMathPoint b = s2->EvalPoint(KyrSurParam(on2.GetU(), on2.GetV()));
    // Tighter than for the planes, since the identical rows here describe exactly the same surface
    // and not one within the resolution.
    EXPECT_NEAR(a.DistanceTo(b), 0.0, 1e-9);
    const KyrMathPoint2D back = to1 * on2;
    EXPECT_NEAR(back.GetU(), uv.GetU(), 1e-9);
    EXPECT_NEAR(back.GetV(), uv.GetV(), 1e-9);
  }
  op->Remove();
}

const ElementaryRow kElementaryRows[] = {
    {"CylinderTurnedAndRaised", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       // A quarter turn and a rise of 3: the point at (u, v) of the first cylinder is at (u -
       // pi/2, v - 3) here, so (0, 0) goes to (-pi/2, -3), up to whole turns.
       return f.CreateCylinder(Frame({0, 0, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), 1.0);
     },
     true, 1},
    {"CylinderOfOtherHandedness", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       // With the second direction reversed the angle runs backwards, u to -u, which mirrors the
       // parameters and turns the normal inwards.
       return f.CreateCylinder(Frame({0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}), 1.0);
     },
     true, -1},
    {"CylinderOfOtherRadius", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(Frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 2.0);
     },
     false, 0},
    {"CylinderAboutAnotherLine", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(Frame({0.5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0);
     },
     false, 0},
    {"CylinderAndCone", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       // Same frame and same radius at the origin, so the two share the circle at z = 0 and still
       // are different surfaces.
       return f.CreateCone(Frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0, 0.3);
     },
     false, 0},
    {"CylinderAndPlane", ZCylinder,
     [](KyrGeoFactory& f) -> KyrSurface* {
       // The plane x = 1 touches the cylinder along a line; contact is not identity.
       return MakePlane(f, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
     },
     false, 0},
    {"SphereTurned",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); },
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateSphere(Frame({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), 2.0);
     },
     true, 1},
    // Poles on another line: one set of points, no affine map between the parameters.
    {"SphereTurnedOffItsPoles",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); },
     [](KyrGeoFactory& f) -> KyrSurface* {
       // Right-handed, since x cross z is -y, so the normals keep their sense; the next row takes
       // +y instead and reverses them.
       return f.CreateSphere(Frame({1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 2.0);
     },
     true, 1, false},
    {"SphereOffItsPolesOfOtherHandedness",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); },
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateSphere(Frame({1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 2.0);
     },
     true, -1, false},
    {"SphereOffItsPolesAboutAnotherCentre",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); },
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateSphere(Frame({1, 2, 3.5}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 2.0);
     },
     false, 0},
    {"SphereOffItsPolesOfOtherRadius",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); },
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateSphere(Frame({1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 2.5);
     },
     false, 0},
    {"TorusAndTorusOfOtherTube",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(Frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 3.0, 1.0);
     },
     [](KyrGeoFactory& f) -> KyrSurface* {
       // The axis and the larger radius agree, so the tube's radius alone tells the two apart.
       return f.CreateTorus(Frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 3.0, 0.5);
     },
     false, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrIdenticalElementaryTest, ::testing::ValuesIn(kElementaryRows),
                         [](const ::testing::TestParamInfo<ElementaryRow>& info) {
                           return std::string(info.param.name);
                         });

TEST(KyrIdenticalSurSurRules, Misuse_RaisesTheOperatorError) {
  KyrGeoFactory factory;
  KyrPlane* p1 = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, -1));
  // The filter takes a missing surface as not settled and raises nothing, whereas creating the
  // operator with one is an error.
  EXPECT_FALSE(KyrIdenticalSurSur::FilterSurfacesToTestTested(p1, nullptr));
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIdentical(&factory, nullptr, p1, nullptr, 1); }),
            KyrGeoOperatorsError::kBadArgument);
  KyrIdenticalSurSur* op = KyrCreateIdentical(&factory, nullptr, p1, p2, 1);
  // Results are refused until a run has been made, so a caller cannot take a default answer for a
  // computed one.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->IsIdentical(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->IsIdentical());
  // Limits set after the run ask for a new one; far apart limits are still on one plane.
  op->SetLimits(p2, KyrSurLimits(100, 100, 101, 101));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->IsIdentical(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->IsIdentical());
  op->Remove();
}

}  // namespace
