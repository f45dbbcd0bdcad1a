// The p-conic: a circle or an ellipse of space on a cylinder, a cone or a sphere read in the
// surface's parameters, over a family of conics that go round the axis, stay beside it, or lie
// on a cone's far nappe: its points are the conic's, its angle runs continuously and turns with
// the winding, its derivatives and boxes are exact, and the factory refuses what it cannot draw.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "KyrCircularCurve.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrPConic.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The conic's point at t is centre + a cos t + b sin t, so the turn from `a` to `b` sets the
// direction it runs in. `surface` is made in the factory handed to the row's maker, and the
// p-conic must be created in that same factory.
struct Conic {
  KyrSurface* surface;
  KyrMathPoint centre;
  KyrMathVector a, b;
};

// The circle of the sphere `sphere` in the plane of unit normal `n` at the signed distance `d`
// from its centre.
Conic SphereCircle(KyrSphere* sphere, KyrMathVector n, double d) {
  // The rows pass directions of any length, such as (0.3, 0.2, 1). Without this step `d` would not
  // be a distance and n.Cross(e1) would not have length 1. `n` is taken by value, so the caller's
  // vector keeps its length.
  n.Normalize();
  // Half the chord of the sphere at the distance d: with radius 2 and d = 1.2 it is sqrt(4 - 1.44)
  // = 1.6. It needs |d| to be at most the radius, as a larger one gives NaN.
  const double rho = std::sqrt(sphere->GetRadius() * sphere->GetRadius() - d * d);
  // Any direction in the circle's plane will do for angle 0. The x axis gives one unless `n` lies
  // close to it, when the cross product would nearly vanish; the y axis takes over then. For n =
  // (1, 0, 0) the result is (0, 0, -1).
  KyrMathVector e1 =
      std::fabs(n.GetX()) < 0.9 ? KyrMathVector(1, 0, 0).Cross(n) : KyrMathVector(0, 1, 0).Cross(n);
  // The cross product is only as long as the sine of the angle between its factors, so it is
  // brought to length 1 before it is scaled by `rho`.
  e1.Normalize();
  // e1, n x e1 and n form a right-handed frame, so the circle turns counter-clockwise about `n`.
  // The winding expected by the rows and the normal expected by the circular test both rest on
  // this order.
  return Conic{sphere, sphere->GetOrigin() + n * d, e1 * rho, n.Cross(e1) * rho};
}

// The section of the cone of radius 1 at v = 0 and half angle 30 degrees about z by the plane
// z = z0 + m x: with s = tan(30 deg), k = s m and h = 1 + s z0, x^2 + y^2 = (h + k x)^2 is
// (1 - k^2)(x - x0)^2 + y^2 = h^2 / (1 - k^2), x0 = h k / (1 - k^2).
Conic ConeSection(KyrCone* cone, double z0, double m) {
  // The section is an ellipse only while |k| < 1; at 1 the divisions below are by zero. For z0 =
  // 0.5 and m = 0.8, s = 0.577, k = 0.462 and h = 1.289.
  const double s = std::tan(kPi / 6), k = s * m, h = 1 + s * z0;
  const double x0 = h * k / (1 - k * k);
  // With those numbers x0 = 0.757, ax = 1.638 and by = 1.453. The far vertex is at x = 2.395,
  // where the cone's radius h + k x is 2.395 as well.
  const double ax = h / (1 - k * k), by = h / std::sqrt(1 - k * k);
  // The centre and `a` carry m times their x in z, which keeps them in the tilted plane; the plane
  // does not rise along y, so `b` has no z.
  return Conic{cone, KyrMathPoint(x0, 0, z0 + m * x0), KyrMathVector(ax, 0, m * ax),
               KyrMathVector(0, by, 0)};
}

// The parallel of the cone above at the height v (its radius 1 + v tan(30 deg) may be negative:
// the far nappe).
Conic ConeParallel(KyrCone* cone, double v) {
  // The axes need a positive length on both nappes: v = 0.5 gives 1.289, and v = -3 gives 1 -
  // 1.732 = -0.732, used as 0.732.
  const double r = std::fabs(1 + v * std::tan(kPi / 6));
  return Conic{cone, KyrMathPoint(0, 0, v), KyrMathVector(r, 0, 0), KyrMathVector(0, r, 0)};
}

// A row holds a maker and not a finished conic, because the surface has to live in the factory of
// the test that runs it. `winding` is the number of turns u makes while t makes one, with its
// sign, and `uLow` is the low end of the range of 2 pi that must hold u at kT0.
struct ConicRow {
  const char* name;
  std::function<Conic(KyrGeoFactory&)> make;
  int winding;
  int nappe;
  double uLow;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; without it a failure would show the row as raw bytes.
void PrintTo(const ConicRow& row, std::ostream* os) { *os << row.name; }
class KyrPConicTest : public ::testing::TestWithParam<ConicRow> {};

// The centre is away from the origin, so a point computed without the surface's position fails the
// comparisons.
KyrSphere* Sphere(KyrGeoFactory& f) { return f.CreateSphere(KyrMathPoint(1, 2, 3), 2.0); }
KyrCone* Cone(KyrGeoFactory& f) {
  return f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 6);
}
KyrCylinder* Cylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
}

// Every row runs through all the KyrPConicTest tests. The names become parts of test names, so
// they must be unique and hold only letters, digits and underscores.
const ConicRow kConicRows[] = {
    {"SphereCircleRoundTheAxis",
     [](KyrGeoFactory& f) {
       // The axis meets this plane 0.7 / 0.941 = 0.744 from the sphere's centre, inside the radius
       // 2, so the circle goes round the axis and the winding is not 0.
       return SphereCircle(Sphere(f), {0.3, 0.2, 1}, 0.7);
     },
     1, 1, 0.0},
    {"SphereCircleRoundTheAxisTurnedBack",
     [](KyrGeoFactory& f) {
       // The normal now points down, so a counter-clockwise turn about it is clockwise about z.
       // With `d` negative too, the circle's centre stays above the sphere's.
       return SphereCircle(Sphere(f), {0.3, 0.2, -1}, -0.7);
     },
     -1, 1, 0.0},
    {"SphereCircleInAPlaneAlongTheAxis",
     [](KyrGeoFactory& f) {
       // The plane is parallel to the axis and 1.2 away from it, so the circle of radius 1.6
       // cannot go round it.
       return SphereCircle(Sphere(f), {1, 0, 0}, 1.2);
     },
     0, 1, 0.0},
    {"SphereCircleBesideTheAxis",
     [](KyrGeoFactory& f) {
       // This plane meets the axis 1.5 / 0.337 = 4.45 from the sphere's centre, beyond the radius
       // 2, so the axis passes outside the circle and u comes back to its start.
       return SphereCircle(Sphere(f), {1, 0.5, 0.4}, 1.5);
     },
     0, 1, 0.0},
    {"SphereCircleBesideTheAxisOverTheSeam",
     [](KyrGeoFactory& f) {
       // The circle's centre lies only about 0.05 rad from the x direction, so the circle reaches
       // to both sides of it. The range for the first angle starts at -pi here.
       return SphereCircle(Sphere(f), {1, 0.05, 0.2}, 1.5);
     },
     0, 1, -kPi},
    {"CylinderSection",
     [](KyrGeoFactory& f) {
       // x = cos t and y = sin t stay on the unit cylinder whatever z does, so the 0.6 in z tilts
       // the section without taking it off the surface.
       return Conic{Cylinder(f), KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0.6),
                    KyrMathVector(0, 1, 0)};
     },
     1, 1, 0.0},
    {"CylinderSectionTurnedBack",
     [](KyrGeoFactory& f) {
       // The ellipse is the one above with `b` negated, so it is run the other way. The low end
       // 2.0 checks that the first angle is put into [2, 2 + 2 pi) and not simply into [0, 2 pi).
       return Conic{Cylinder(f), KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0.6),
                    KyrMathVector(0, -1, 0)};
     },
     -1, 1, 2.0},
    {"ConeSection", [](KyrGeoFactory& f) { return ConeSection(Cone(f), 0.5, 0.8); }, 1, 1, 0.0},
    {"ConeParallel", [](KyrGeoFactory& f) { return ConeParallel(Cone(f), 0.5); }, 1, 1, 0.0},
    {"ConeParallelOnTheFarNappe", [](KyrGeoFactory& f) { return ConeParallel(Cone(f), -3.0); }, 1,
     -1, 0.0},
};

// The parameter at which `uLow` fixes the angle. It is not 0, so a p-conic that fixed its angle at
// t = 0 instead could be told apart.
constexpr double kT0 = 0.3;

}  // namespace

TEST_P(KyrPConicTest, Points_AreTheConicsAndTheAngleRunsContinuously) {
  const ConicRow& row = GetParam();
  KyrGeoFactory factory;
  const Conic conic = row.make(factory);
  ASSERT_NE(conic.surface, nullptr);
  KyrPConic* pconic =
      factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, kT0, row.uLow);
  ASSERT_NE(pconic, nullptr);
  EXPECT_EQ(pconic->GetVolatileType(), KyrGeometricTypes::kPConic);
  EXPECT_EQ(pconic->IsATypeOf(KyrGeometricTypes::kPCurve), 1);
  EXPECT_EQ(pconic->GetWinding(), row.winding);
  EXPECT_EQ(pconic->GetNappe(), row.nappe);
  const double u0 = pconic->EvalParam(KyrCrvParam(kT0)).GetU();
  // A surface angle is known only up to whole turns; the half-open range leaves exactly one value
  // for it.
  EXPECT_GE(u0, row.uLow);
  EXPECT_LT(u0, row.uLow + 2 * kPi);
  // Steps of half a degree, about 0.0087 in t: the limit of 0.1 below leaves room for u to run
  // some eleven times faster than t, while a jump of a whole turn is far beyond it.
  const int samples = 720;
  double previousU = 0.0;
  for (int i = 0; i <= samples; ++i) {
    const double t = kT0 + 2 * kPi * i / samples;
    const KyrMathPoint expected = conic.centre + conic.a * std::cos(t) + conic.b * std::sin(t);
    ExpectNear(pconic->EvalPoint(KyrCrvParam(t)), expected, 1e-12);
    const double u = pconic->EvalParam(KyrCrvParam(t)).GetU();
    if (i > 0) {
      EXPECT_LT(std::fabs(u - previousU), 0.1) << t;
    }
    // After the last pass this holds u at kT0 + 2 pi, which the winding check below relies on.
    previousU = u;
  }
  // After a turn of t the angle has turned by the winding.
  EXPECT_NEAR(previousU - u0, 2 * kPi * row.winding, 1e-12);
}

TEST_P(KyrPConicTest, Derivatives_AgreeWithDifferencesOfTheOrderBelow) {
  const ConicRow& row = GetParam();
  KyrGeoFactory factory;
  const Conic conic = row.make(factory);
  KyrPConic* pconic =
      factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, kT0, row.uLow);
  ASSERT_NE(pconic, nullptr);
  // The central difference errs by the order of h squared, 1e-10, and rounding divided by 2h stays
  // small too, so the tolerances below leave a wide margin.
  const double h = 1e-5;
  // The first value lies before kT0, and its lower neighbour t - h is negative, so the p-conic is
  // also read outside the turn that starts at kT0.
  for (double t = 0.0; t < 2 * kPi; t += 0.29) {
    double du = 0, dv = 0, duu = 0, dvv = 0;
    pconic->EvalParamFirstDerivative(KyrCrvParam(t), du, dv);
    pconic->EvalParamSecondDerivative(KyrCrvParam(t), duu, dvv);
    // The difference makes sense only because u is continuous: a whole turn between the two
    // readings would show as a slope of about 314000.
    const KyrSurParam plus = pconic->EvalParam(KyrCrvParam(t + h));
    const KyrSurParam minus = pconic->EvalParam(KyrCrvParam(t - h));
    EXPECT_NEAR(du, (plus.GetU() - minus.GetU()) / (2 * h), 1e-7) << t;
    EXPECT_NEAR(dv, (plus.GetV() - minus.GetV()) / (2 * h), 1e-7) << t;
    // The second derivatives are checked against differences of the first ones. A second
    // difference of the points would divide rounding errors by h squared, 1e-10, and lose the
    // precision wanted here.
    double du1 = 0, dv1 = 0, du0 = 0, dv0 = 0;
    pconic->EvalParamFirstDerivative(KyrCrvParam(t + h), du1, dv1);
    pconic->EvalParamFirstDerivative(KyrCrvParam(t - h), du0, dv0);
    EXPECT_NEAR(duu, (du1 - du0) / (2 * h), 1e-6) << t;
    EXPECT_NEAR(dvv, (dv1 - dv0) / (2 * h), 1e-6) << t;
    // The 3D derivative is the conic's.
    ExpectNear(pconic->EvalFirstDerivative(KyrCrvParam(t)),
               conic.b * std::cos(t) - conic.a * std::sin(t), 1e-10);
  }
}

TEST_P(KyrPConicTest, Boxes_AreThoseOfTheStretch) {
  const ConicRow& row = GetParam();
  KyrGeoFactory factory;
  const Conic conic = row.make(factory);
  KyrPConic* pconic =
      factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, kT0, row.uLow);
  ASSERT_NE(pconic, nullptr);
  // A full turn, a part of one, a short stretch whose extremes may be at its ends, and a stretch
  // from 1.3 to 6.3 that passes 2 pi.
  for (const auto& [low, high] : {std::pair{kT0, kT0 + 2 * kPi}, std::pair{0.5, 2.5},
                                  std::pair{3.0, 3.2}, std::pair{kT0 + 1.0, kT0 + 6.0}}) {
    SCOPED_TRACE(low);
    const KyrCrvLimits limits{KyrCrvParam(low), KyrCrvParam(high)};
    KyrSurLimits covered;
    // The u range follows the continuous angle and is not brought back into one turn: with winding
    // -1 the full turn runs 2 pi down from the angle at kT0.
    pconic->GetSurLimits(limits, covered);
    KyrMathBox box;
    ASSERT_TRUE(pconic->GetBoundingBox(limits, box));
    KyrSurLimits sampledUV;
    sampledUV.SetToEmpty();
    KyrMathBox sampled;
    // Over a full turn the nearest sample is within 1.6e-4 of an extreme, so a cosine of amplitude
    // 1 is missed by about 1.2e-8, well inside the 1e-6 allowed below.
    const int samples = 20000;
    for (int i = 0; i <= samples; ++i) {
      const KyrCrvParam t(low + (high - low) * i / samples);
      const KyrSurParam uv = pconic->EvalParam(t);
      // Containment shows that the limits and the box are large enough; the comparisons after the
      // loop show that they are no larger than needed.
      EXPECT_TRUE(covered.IsContaining(uv, 1e-12));
      EXPECT_TRUE(box.IsContaining(pconic->EvalPoint(t), 1e-12));
      sampledUV.AddInside(uv);
      sampled.AddInside(pconic->EvalPoint(t));
    }
    double a0, b0, a1, b1, c0, d0, c1, d1;
    covered.GetExtremities(a0, b0, a1, b1);
    sampledUV.GetExtremities(c0, d0, c1, d1);
    EXPECT_NEAR(a0, c0, 1e-6);
    EXPECT_NEAR(b0, d0, 1e-6);
    EXPECT_NEAR(a1, c1, 1e-6);
    EXPECT_NEAR(b1, d1, 1e-6);
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-6);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-6);
  }
}

namespace {
struct SimilarityRow {
  const char* name;
  KyrMathTransformation transformation;
};
void PrintTo(const SimilarityRow& row, std::ostream* os) { *os << row.name; }
class KyrPConicImageTest : public ::testing::TestWithParam<SimilarityRow> {};
}  // namespace

// The copy onto the image of the surface, and the move with it, keep the parameter: at every t
// the image's point is the image of the source's.
TEST_P(KyrPConicImageTest, CopyAndMove_KeepTheParameter) {
  const KyrMathTransformation& t = GetParam().transformation;
  KyrGeoFactory factory;
  const Conic conic = SphereCircle(Sphere(factory), {1, 0.5, 0.4}, 1.5);
  KyrPConic* pconic = factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, 0, 0);
  ASSERT_NE(pconic, nullptr);
  KyrGeoFactory target;
  KyrTransfoManager copier(t, &target, KyrTransfoManager::kCopyType, nullptr);
  copier.Add(pconic);
  copier.Run();
  auto* copy = dynamic_cast<KyrPConic*>(copier.ReadImage(pconic));
  ASSERT_NE(copy, nullptr);
  for (double a = 0.0; a < 2 * kPi; a += 0.5)
    ExpectNear(copy->EvalPoint(KyrCrvParam(a)), t * pconic->EvalPoint(KyrCrvParam(a)), 1e-11);
  // Read after the copy has been compared and before the move, because the move changes the source
  // p-conic in place.
  const KyrMathPoint before = pconic->EvalPoint(KyrCrvParam(1.25));
  KyrTransfoManager mover(t, nullptr, KyrTransfoManager::kMoveType, nullptr);
  // The p-conic's points are read through its surface, so both are given to the mover.
  mover.Add(pconic->GetSurface());
  mover.Add(pconic);
  mover.Run();
  ExpectNear(pconic->EvalPoint(KyrCrvParam(1.25)), t * before, 1e-11);
}

// The mirror turns right-handed frames into left-handed ones, so the image turns the other way
// about its axis; the parameter must still match point by point.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPConicImageTest,
    ::testing::Values(
        SimilarityRow{"Translation", KyrMathTransformation::Translation({1, -2, 5})},
        SimilarityRow{"Rotation", KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0),
                                                                  KyrMathDirection(0, 1, 1), 0.7)},
        SimilarityRow{"Mirror",
                      KyrMathTransformation({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, KyrMathVector())}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rows, KyrPConicTest, ::testing::ValuesIn(kConicRows),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct RefusalRow {
  const char* name;
  std::function<Conic(KyrGeoFactory&)> make;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrPConicRefusalTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

TEST_P(KyrPConicRefusalTest, CreatePConic_RefusesWhatItCannotDraw) {
  KyrGeoFactory factory;
  const Conic conic = GetParam().make(factory);
  // Taken after the maker has added its surface, so the comparison shows that a refusal leaves
  // nothing new in the factory.
  const int before = factory.Size();
  EXPECT_EQ(factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, 0, 0), nullptr);
  EXPECT_EQ(factory.Size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPConicRefusalTest,
    ::testing::Values(RefusalRow{"NoSurface",
                                 [](KyrGeoFactory&) {
                                   return Conic{nullptr, KyrMathPoint(), {1, 0, 0}, {0, 1, 0}};
                                 }},
                      RefusalRow{"Plane",
                                 [](KyrGeoFactory& f) {
                                   // The circle lies in this very plane, so it is the kind of
                                   // surface that is refused, not a conic off its surface.
                                   return Conic{
                                       f.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1)),
                                       KyrMathPoint(),
                                       {1, 0, 0},
                                       {0, 1, 0}};
                                 }},
                      RefusalRow{"Torus",
                                 [](KyrGeoFactory& f) {
                                   return Conic{f.CreateTorus(KyrMathPoint(),
                                                              KyrMathDirection(0, 0, 1), 3, 1),
                                                KyrMathPoint(),
                                                {3, 0, 0},
                                                {0, 3, 0}};
                                 }},
                      RefusalRow{"MeridianThroughThePoles",
                                 [](KyrGeoFactory& f) {
                                   // A plane through the sphere's centre that holds the axis: the
                                   // circle passes both poles, where the angle u is undefined.
                                   return SphereCircle(Sphere(f), {1, 0, 0}, 0.0);
                                 }},
                      RefusalRow{"CircleWithinTheResolutionOfThePole",
                                 [](KyrGeoFactory& f) {
                                   // Through the sphere's centre, tilted so that it passes 1e-4
                                   // from the axis.
                                   return SphereCircle(Sphere(f), {1, 0, 0.5e-4}, 0.0);
                                 }},
                      RefusalRow{"CircleOffTheSphere",
                                 [](KyrGeoFactory& f) {
                                   Conic c = SphereCircle(Sphere(f), {0.3, 0.2, 1}, 0.7);
                                   // Both axes grow by one percent, so the conic stays a circle,
                                   // but its points are now about 2.018 from the sphere's centre
                                   // instead of 2.
                                   c.a = c.a * 1.01;
                                   c.b = c.b * 1.01;
                                   return c;
                                 }},
                      RefusalRow{"EllipseThroughTheApex",
                                 [](KyrGeoFactory& f) {
                                   // The parallel at the apex's height is a point; a small circle
                                   // there comes within the resolution of the axis.
                                   return Conic{Cone(f), KyrMathPoint(0, 0, -std::sqrt(3.0)),
                                                KyrMathVector(1e-4, 0, 0),
                                                KyrMathVector(0, 1e-4, 0)};
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// `circular` is the answer expected from both KyrIsCircularCurve and KyrGetCircleOfCurve, so the
// two must agree on each row.
struct CircularRow {
  const char* name;
  std::function<Conic(KyrGeoFactory&)> make;
  bool circular;
};
void PrintTo(const CircularRow& row, std::ostream* os) { *os << row.name; }
class KyrPConicCircularTest : public ::testing::TestWithParam<CircularRow> {};
}  // namespace

// A p-conic along a circle of space is a circular curve, read back with the circle's centre and
// the normal it turns about; an ellipse's is not.
TEST_P(KyrPConicCircularTest, CircleOfSpace_IsACircularCurve) {
  const CircularRow& row = GetParam();
  KyrGeoFactory factory;
  const Conic conic = row.make(factory);
  KyrPConic* pconic = factory.CreatePConic(conic.surface, conic.centre, conic.a, conic.b, 0, 0);
  ASSERT_NE(pconic, nullptr);
  EXPECT_EQ(KyrIsCircularCurve(*pconic), row.circular);
  KyrMathPoint centre;
  KyrMathVector normal;
  EXPECT_EQ(KyrGetCircleOfCurve(*pconic, centre, normal), row.circular);
  // For an ellipse there is no centre or normal to compare.
  if (!row.circular) return;
  ExpectNear(centre, conic.centre, 1e-9);
  // The sign of a x b follows the direction of travel, so this checks which way the normal points
  // and not just its line. Its length is the radius squared, hence the normalisation.
  KyrMathVector turn = conic.a.Cross(conic.b);
  turn.Normalize();
  ExpectNear(normal, turn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPConicCircularTest,
    ::testing::Values(CircularRow{"SphereCircle",
                                  [](KyrGeoFactory& f) {
                                    return SphereCircle(Sphere(f), {1, 0.5, 0.4}, 1.5);
                                  },
                                  true},
                      CircularRow{"ConeParallel",
                                  [](KyrGeoFactory& f) { return ConeParallel(Cone(f), 0.5); },
                                  true},
                      CircularRow{"ConeSection",
                                  [](KyrGeoFactory& f) { return ConeSection(Cone(f), 0.5, 0.8); },
                                  false},
                      CircularRow{"CylinderSection",
                                  [](KyrGeoFactory& f) {
                                    // Its half axes are sqrt(1 + 0.36) = 1.166 and 1, so it is an
                                    // ellipse in space although it looks like a circle along the
                                    // axis.
                                    return Conic{Cylinder(f), KyrMathPoint(0, 0, 0.5),
                                                 KyrMathVector(1, 0, 0.6), KyrMathVector(0, 1, 0)};
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });
