// Surface/surface intersections in general position, marched (what the closed forms refuse):
// two cylinders crossing, a sphere off a cylinder's axis, a cone and a cylinder, a plane and a
// torus, a cylinder and a torus, a plane along a cone's parabola and its hyperbola. Through the
// operator: every curve lies on both surfaces (their equations, not their inversions), its two
// p-curves agree, its signs follow N1 x N2, a closed branch starts where it ends, and the total
// length is the length of the curve computed from its own equations. Through the adapter: the
// curve of space runs with the p-splines at one parameter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCrossingAndSignature.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMarchedSurSur.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPSpline.h"
#include "KyrSphere.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "platform/geoops/KyrGeoInterFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOnSurface = 1e-7;

// The distance of `p` from `surface`, by the surface's equation.
double Gap(const KyrSurface& surface, const KyrMathPoint& p) {
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface))
    return std::fabs(plane->GetNormal().Dot(p - plane->GetOrigin()));
  const auto& e = static_cast<const KyrElementarySurface&>(surface);
  const KyrMathVector offset = p - e.GetOrigin();
  const double h = offset.Dot(e.GetThirdDirection());
  const double rho = (offset - e.GetThirdDirection() * h).Norm();
  if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface))
    return std::fabs(rho - cylinder->GetRadius());
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface))
    return std::fabs(offset.Norm() - sphere->GetRadius());
  if (const auto* cone = dynamic_cast<const KyrCone*>(&surface))
    return std::fabs(rho - (cone->GetRadius() + h * std::tan(cone->GetHalfAngle()))) *
           std::cos(cone->GetHalfAngle());
  const auto& torus = static_cast<const KyrTorus&>(surface);
  return std::fabs(std::hypot(rho - torus.GetMajorRadius(), h) - torus.GetMinorRadius());
}

// The length of the curve `point`(s) for s in [low, high] (Gauss-Legendre on many pieces).
double LengthOf(const std::function<KyrMathPoint(double)>& point, double low, double high) {
  const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                       0.9061798459386640};
  const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                       0.2369268850561891, 0.2369268850561891};
  const int pieces = 4000;
  double length = 0.0;
  for (int k = 0; k < pieces; ++k) {
    const double a = low + (high - low) * k / pieces, b = low + (high - low) * (k + 1) / pieces;
    for (int i = 0; i < 5; ++i) {
      const double s = 0.5 * (a + b) + 0.5 * (b - a) * x[i];
      const double h = 1e-6 * (b - a);
      const double speed = point(s + h).DistanceTo(point(s - h)) / (2 * h);
      length += 0.5 * (b - a) * w[i] * speed;
    }
  }
  return length;
}

// Half the loop where the sphere of radius 1.5 centred at (2, 0, 0) meets the cylinder of
// radius 2 about z, from pole to pole: x = (5.75 + z^2) / 4 and, at z = 1.5 sin(t),
// y = 0.75 cos(t) sqrt(2 + x) (smooth through the poles).
KyrMathPoint PoleLoopHalf(double t) {
  const double x = (5.75 + 2.25 * std::sin(t) * std::sin(t)) / 4;
  return KyrMathPoint(x, 0.75 * std::cos(t) * std::sqrt(2 + x), 1.5 * std::sin(t));
}

struct Scene {
  KyrSurface* surfaces[2];
  KyrSurLimits limits[2];
  double length;  // the total length of the intersection
};

struct Row {
  const char* name;
  std::function<Scene(KyrGeoFactory&)> make;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

KyrSurLimits Turn(double vLow, double vHigh) { return KyrSurLimits(0, vLow, 2 * kPi, vHigh); }

// The plane through the centre (5, 5, 5) of the ring of radii 3 and 1 about z, tilted by
// `degrees` about y. Below the tilt asin(1/3) (19.4712 degrees) of the ring's circles it meets
// the tube in two loops round the ring's axis, beyond it in two loops round the tube; near it
// the two loops come within a hair of each other at two places and turn hard there.
Scene PlaneThroughATorusCentre(KyrGeoFactory& f, double degrees) {
  const double a = degrees * kPi / 180;
  KyrPlane* plane =
      MakePlane(f, KyrMathPoint(5, 5, 5), KyrMathVector(-std::sin(a), 0, std::cos(a)));
  return Scene{{plane, f.CreateTorus(KyrMathPoint(5, 5, 5), KyrMathDirection(0, 0, 1), 3.0, 1.0)},
               {LimitsCovering(*plane, {KyrMathPoint(-1, -1, 5), KyrMathPoint(11, 11, 5),
                                        KyrMathPoint(-1, 11, 5), KyrMathPoint(11, -1, 5)}),
                KyrSurLimits(0, 0, 2 * kPi, 2 * kPi)},
               std::nan("")};
}

const Row kRows[] = {
    {"PerpendicularCylindersOfRadii2And1_5",
     [](KyrGeoFactory& f) {
       // x^2 + y^2 = 4 and y^2 + z^2 = 2.25: two loops x = +-sqrt(4 - 2.25 cos^2 s).
       auto loop = [](double s) {
         return KyrMathPoint(std::sqrt(4 - 2.25 * std::cos(s) * std::cos(s)), 1.5 * std::cos(s),
                             1.5 * std::sin(s));
       };
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
                     f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 1.5)},
                    {Turn(-3, 3), Turn(-3, 3)},
                    2 * LengthOf(loop, 0, 2 * kPi)};
     }},
    {"EqualPerpendicularCylinders",
     [](KyrGeoFactory& f) {
       // x^2 + y^2 = 1 and y^2 + z^2 = 1: the ellipses x = +-z, crossing where the surfaces
       // touch, at (0, +-1, 0).
       auto ellipse = [](double s) { return KyrMathPoint(std::cos(s), std::sin(s), std::cos(s)); };
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0),
                     f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 1.0)},
                    {Turn(-3, 3), Turn(-3, 3)},
                    2 * LengthOf(ellipse, 0, 2 * kPi)};
     }},
    {"SkewCylinders",
     [](KyrGeoFactory& f) {
       // x^2 + y^2 = 4 and (y - 0.4)^2 + (z - 0.3)^2 = 1 (the second's axis along x, off the
       // first's axis).
       auto loop = [](double s) {
         const double y = 0.4 + std::cos(s);
         return KyrMathPoint(std::sqrt(4 - y * y), y, 0.3 + std::sin(s));
       };
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
                     f.CreateCylinder(KyrMathPoint(0, 0.4, 0.3), KyrMathDirection(1, 0, 0), 1.0)},
                    {Turn(-3, 3), Turn(-3, 3)},
                    2 * LengthOf(loop, 0, 2 * kPi)};
     }},
    {"SphereOffTheCylindersAxis",
     [](KyrGeoFactory& f) {
       // x^2 + y^2 + z^2 = 4 and (x - 0.5)^2 + y^2 = 1: loops z = +-sqrt(4 - x^2 - y^2).
       auto loop = [](double s) {
         const double x = 0.5 + std::cos(s), y = std::sin(s);
         return KyrMathPoint(x, y, std::sqrt(4 - x * x - y * y));
       };
       return Scene{{f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0),
                     f.CreateCylinder(KyrMathPoint(0.5, 0, 0), KyrMathDirection(0, 0, 1), 1.0)},
                    {Turn(-kPi / 2, kPi / 2), Turn(-3, 3)},
                    2 * LengthOf(loop, 0, 2 * kPi)};
     }},
    {"SphereCentredOnTheCylinder_PolesOnIt",
     [](KyrGeoFactory& f) {
       // (x - 2)^2 + y^2 + z^2 = 2.25 and x^2 + y^2 = 4: x = (5.75 + z^2) / 4, one loop through
       // the sphere's poles (2, 0, +-1.5), where its two halves y = +-sqrt(4 - x^2) meet. At
       // z = 1.5 sin(t), 2 - x = (1.5 cos(t))^2 / 4: y = 0.75 cos(t) sqrt(2 + x), smooth.
       auto half = [](double t) {
         const double x = (5.75 + 2.25 * std::sin(t) * std::sin(t)) / 4;
         return KyrMathPoint(x, 0.75 * std::cos(t) * std::sqrt(2 + x), 1.5 * std::sin(t));
       };
       return Scene{{f.CreateSphere(KyrMathPoint(2, 0, 0), 1.5),
                     f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0)},
                    {Turn(-kPi / 2, kPi / 2), Turn(-3, 3)},
                    2 * LengthOf(half, -kPi / 2, kPi / 2)};
     }},
    {"CylinderAndSphereCentredOnItAtAHalfTurn_PolesOnIt",
     [](KyrGeoFactory& f) {
       // The loop above turned by a half turn about the cylinder's axis, the cylinder first.
       auto half = [](double t) {
         const double x = (5.75 + 2.25 * std::sin(t) * std::sin(t)) / 4;
         return KyrMathPoint(-x, 0.75 * std::cos(t) * std::sqrt(2 + x), 1.5 * std::sin(t));
       };
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
                     f.CreateSphere(KyrMathPoint(-2, 0, 0), 1.5)},
                    {Turn(-3, 3), Turn(-kPi / 2, kPi / 2)},
                    2 * LengthOf(half, -kPi / 2, kPi / 2)};
     }},
    // The sphere centred on the cylinder at 200 degrees round it, within faces a ball on the
    // bottom rim has there: the cylinder above its bottom and a half turn of the sphere, or the
    // cylinder's patch below the pole and the sphere's quarter from the pole's meridian. Each
    // holds a quarter of the loop, from the equator to the pole, as long as the one of the loop
    // above (turned). The traced line of the first runs backwards for a hair out of the pole;
    // in the second the pole's u is the low end of the sphere's limits.
    {"SphereOnTheCylinderAt200Degrees_HalfTurnUpToThePole",
     [](KyrGeoFactory& f) {
       const double a = 200 * kPi / 180;
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
                     f.CreateSphere(KyrMathPoint(2 * std::cos(a), 2 * std::sin(a), 0), 1.5)},
                    {Turn(0, 10), KyrSurLimits(0, -kPi / 2, kPi, kPi / 2)},
                    LengthOf(PoleLoopHalf, 0, kPi / 2)};
     }},
    {"SphereOnTheCylinderAt200Degrees_TurnFromThePolesMeridian",
     [](KyrGeoFactory& f) {
       const double a = 200 * kPi / 180;
       // The cylinder's patch between the equator's ends, 2 asin(1.5 / 4) either side.
       const double spread = 2 * std::asin(0.375);
       return Scene{{f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0),
                     f.CreateSphere(KyrMathPoint(2 * std::cos(a), 2 * std::sin(a), 0), 1.5)},
                    {KyrSurLimits(a - spread, 0, a + spread, 1.5),
                     KyrSurLimits(a + kPi / 2, 0, 2 * kPi, kPi / 2)},
                    LengthOf(PoleLoopHalf, 0, kPi / 2)};
     }},
    {"ConeAndCylinder",
     [](KyrGeoFactory& f) {
       // The cone rho = 1 + z tan 30 degrees, the cylinder y^2 + (z - 1.5)^2 = 0.25 along x.
       const double t = std::tan(kPi / 6);
       auto loop = [t](double s) {
         const double y = 0.5 * std::cos(s), z = 1.5 + 0.5 * std::sin(s);
         return KyrMathPoint(std::sqrt((1 + z * t) * (1 + z * t) - y * y), y, z);
       };
       return Scene{{f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 6),
                     f.CreateCylinder(KyrMathPoint(0, 0, 1.5), KyrMathDirection(1, 0, 0), 0.5)},
                    {Turn(0, 3), Turn(-5, 5)},
                    2 * LengthOf(loop, 0, 2 * kPi)};
     }},
    {"PlaneAlongAConesLine_Parabola",
     [](KyrGeoFactory& f) {
       // The cone rho = 1 + z (45 degrees) and the plane x = z: y^2 = 1 + 2x, |y| <= 3 below
       // the height 4.
       auto parabola = [](double y) {
         const double x = 0.5 * (y * y - 1);
         return KyrMathPoint(x, y, x);
       };
       KyrPlane* plane = MakePlane(f, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, -1));
       return Scene{
           {f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 4), plane},
           {Turn(-0.9, 4),
            LimitsCovering(*plane, {KyrMathPoint(-10, -10, -10), KyrMathPoint(10, 10, 10),
                                    KyrMathPoint(-10, 10, -10), KyrMathPoint(10, -10, 10)})},
           LengthOf(parabola, -3, 3)};
     }},
    {"PlaneAlongTheConesAxis_Hyperbola",
     [](KyrGeoFactory& f) {
       // The cone rho = 1 + z and the plane x = 0.5: z = sqrt(0.25 + y^2) - 1 up to the height 4.
       auto hyperbola = [](double y) { return KyrMathPoint(0.5, y, std::sqrt(0.25 + y * y) - 1); };
       KyrPlane* plane = MakePlane(f, KyrMathPoint(0.5, 0, 0), KyrMathVector(1, 0, 0));
       const double reach = std::sqrt(24.75);
       return Scene{
           {plane, f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 4)},
           {LimitsCovering(*plane, {KyrMathPoint(0.5, -10, -10), KyrMathPoint(0.5, 10, 10)}),
            Turn(-0.9, 4)},
           LengthOf(hyperbola, -reach, reach)};
     }},
    {"PlaneAndTorusInGeneralPosition",
     [](KyrGeoFactory& f) {
       // The plane z = 0.3 - 0.2 x and the tube (rho - 3)^2 + z^2 = 1: at each angle phi about
       // the axis, the two roots rho of a quadratic (the inner and the outer loop).
       auto loop = [](double phi, double side) {
         const double c = std::cos(phi);
         const double a = 1 + 0.04 * c * c, b = -6 - 0.12 * c, k = 8.09;
         const double rho = (-b + side * std::sqrt(b * b - 4 * a * k)) / (2 * a);
         return KyrMathPoint(rho * c, rho * std::sin(phi), 0.3 - 0.2 * rho * c);
       };
       const double length = LengthOf([&](double phi) { return loop(phi, 1); }, 0, 2 * kPi) +
                             LengthOf([&](double phi) { return loop(phi, -1); }, 0, 2 * kPi);
       KyrPlane* plane = MakePlane(f, KyrMathPoint(0, 0, 0.3), KyrMathVector(0.2, 0, 1));
       return Scene{
           {plane, f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0)},
           {LimitsCovering(*plane, {KyrMathPoint(-6, -6, 0), KyrMathPoint(6, 6, 0)}),
            KyrSurLimits(0, 0, 2 * kPi, 2 * kPi)},
           length};
     }},
    {"PlaneThroughATorusCentreJustPastItsCircles",
     [](KyrGeoFactory& f) {
       // Tilted by 20 degrees, just past asin(1/3), where the plane through the centre meets
       // the tube along two circles: two loops, each round the tube, that come within a few
       // tenths of each other and turn hard there (the most samples the marching draws).
       const double a = 20 * kPi / 180;
       KyrPlane* plane =
           MakePlane(f, KyrMathPoint(5, 5, 5), KyrMathVector(-std::sin(a), 0, std::cos(a)));
       return Scene{
           {plane, f.CreateTorus(KyrMathPoint(5, 5, 5), KyrMathDirection(0, 0, 1), 3.0, 1.0)},
           {LimitsCovering(*plane, {KyrMathPoint(-1, -1, 5), KyrMathPoint(11, 11, 5),
                                    KyrMathPoint(-1, 11, 5), KyrMathPoint(11, -1, 5)}),
            KyrSurLimits(0, 0, 2 * kPi, 2 * kPi)},
           std::nan("")};
     }},
    // Nearer the tilt of the circles, on either side of it.
    {"PlaneThroughATorusCentreAt19_4Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.4); }},
    {"PlaneThroughATorusCentreAt19_47Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.47); }},
    {"PlaneThroughATorusCentreAt19_471Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.471); }},
    {"PlaneThroughATorusCentreAt19_475Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.475); }},
    {"PlaneThroughATorusCentreAt19_48Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.48); }},
    {"PlaneThroughATorusCentreAt19_5Degrees",
     [](KyrGeoFactory& f) { return PlaneThroughATorusCentre(f, 19.5); }},
    {"CylinderAcrossATorus",
     [](KyrGeoFactory& f) {
       return Scene{{f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0),
                     f.CreateCylinder(KyrMathPoint(3, 0, 0), KyrMathDirection(0, 1, 0.2), 0.6)},
                    {KyrSurLimits(0, 0, 2 * kPi, 2 * kPi), Turn(-5, 5)},
                    std::nan("")};
     }},
};

class KyrMarchedSurSurTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    scene_ = GetParam().make(factory_);
    ASSERT_NE(scene_.surfaces[0], nullptr);
    ASSERT_NE(scene_.surfaces[1], nullptr);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Scene scene_{};
};

}  // namespace

TEST_P(KyrMarchedSurSurTest, Operator_GivesCurvesOnBothSurfacesOfTheExpectedLength) {
  KyrIntersectionSurSur* op =
      KyrCreateIntersection(&factory_, nullptr, scene_.surfaces[0], scene_.surfaces[1], 1);
  for (int i = 0; i < 2; ++i) op->SetLimits(scene_.surfaces[i], scene_.limits[i]);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_GT(op->GetNumberOfCurves(), 0);
  double length = 0.0;
  op->BeginningCurve();
  while (op->NextCurve()) {
    KyrPCurve* pcurves[2] = {op->GetPCurve(scene_.surfaces[0]), op->GetPCurve(scene_.surfaces[1])};
    KyrEdgeCurve* edgeCurve = op->GetEdgeCurve();
    ASSERT_NE(edgeCurve, nullptr);
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(dynamic_cast<KyrPSpline*>(pcurves[i]), nullptr);
      EXPECT_EQ(pcurves[i]->GetSurface(), scene_.surfaces[i]);
      EXPECT_EQ(op->GetIntersectionCrossing(scene_.surfaces[i]), 1);
    }
    length += LengthOf([&](double s) { return edgeCurve->EvalPoint(KyrCrvParam(s)); }, 0.0, 1.0);
    const int steps = 400;
    for (int k = 0; k <= steps; ++k) {
      const KyrCrvParam t(static_cast<double>(k) / steps);
      const KyrMathPoint p = edgeCurve->EvalPoint(t);
      EXPECT_LE(Gap(*scene_.surfaces[0], p), kOnSurface) << k;
      EXPECT_LE(Gap(*scene_.surfaces[1], p), kOnSurface) << k;
      // Each p-curve, read through its map, is at the same point.
      for (int i = 0; i < 2; ++i) {
        const KyrMapX map = edgeCurve->GetMap(i + 1);
        EXPECT_LE(pcurves[i]
                      ->EvalPoint(KyrCrvParam(map.GetScale() * t.GetParam() + map.GetOffset()))
                      .DistanceTo(p),
                  kOnSurface)
            << k;
      }
    }
    // The sign on the first surface is -1 when the curve runs along N1 x N2.
    KyrMathVector normals[2];
    for (int i = 0; i < 2; ++i)
      scene_.surfaces[i]->EvalNormal(
          static_cast<KyrPSpline*>(pcurves[i])
              ->EvalParam(KyrCrvParam(edgeCurve->GetMap(i + 1).GetScale() * 0.5 +
                                      edgeCurve->GetMap(i + 1).GetOffset())),
          normals[i]);
    const double along =
        edgeCurve->EvalFirstDerivative(KyrCrvParam(0.5)).Dot(normals[0].Cross(normals[1]));
    EXPECT_EQ(op->GetIntersectionSign(scene_.surfaces[0]), along > 0 ? -1 : 1);
    EXPECT_EQ(op->GetIntersectionSign(scene_.surfaces[1]), along > 0 ? 1 : -1);
    int start = -1, end = -1;
    op->GetStartingPointsIndex(start, end);
    EXPECT_EQ(
        start == end,
        edgeCurve->EvalPoint(KyrCrvParam(0.0)).DistanceTo(edgeCurve->EvalPoint(KyrCrvParam(1.0))) <=
            factory_.GetResolution());
  }
  if (!std::isnan(scene_.length)) {
    EXPECT_NEAR(length, scene_.length, 1e-6 * scene_.length);
  }
  op->Remove();
}

TEST_P(KyrMarchedSurSurTest, Adapter_CurveOfSpaceRunsWithThePSplines) {
  const KyrMarchedSurSur::Result result =
      KyrMarchedSurSur::Intersect(*scene_.surfaces[0], scene_.limits[0], *scene_.surfaces[1],
                                  scene_.limits[1], factory_.GetResolution());
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.branches.empty());
  for (const KyrMarchedSurSur::Branch& branch : result.branches) {
    const double low = branch.curve.GetLow(), high = branch.curve.GetHigh();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(branch.pcurves[i].GetLow(), low);
      EXPECT_EQ(branch.pcurves[i].GetHigh(), high);
    }
    for (int k = 0; k <= 300; ++k) {
      const double t = low + (high - low) * k / 300;
      double xyz[3], uv[2];
      branch.curve.Eval(t, 0, xyz);
      const KyrMathPoint p(xyz[0], xyz[1], xyz[2]);
      for (int i = 0; i < 2; ++i) {
        EXPECT_LE(Gap(*scene_.surfaces[i], p), kOnSurface) << k;
        branch.pcurves[i].Eval(t, 0, uv);
        const KyrMathPoint onSurface = scene_.surfaces[i]->EvalPoint(KyrSurParam(uv[0], uv[1]));
        EXPECT_LE(onSurface.DistanceTo(p), kOnSurface) << k;
        // Inside the turn of the limits.
        double uLow, vLow, uHigh, vHigh;
        scene_.limits[i].GetExtremities(uLow, vLow, uHigh, vHigh);
        EXPECT_GE(uv[0], uLow - 1e-9);
        EXPECT_LE(uv[0], uHigh + 1e-9);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrMarchedSurSurTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

namespace {
KyrMathPoint PointOf(const KyrSplineData& curve, double t) {
  double p[3];
  curve.Eval(t, 0, p);
  return KyrMathPoint(p[0], p[1], p[2]);
}

// The parameter of the point of `curve` nearest `p`: the nearest of many samples, then halving
// the bracket around it by the distance (the nearest point is unique near a regular curve).
double NearestParam(const KyrSplineData& curve, const KyrMathPoint& p) {
  const int samples = 4096;
  const double low = curve.GetLow(), high = curve.GetHigh();
  int best = 0;
  for (int k = 1; k <= samples; ++k)
    if (PointOf(curve, low + (high - low) * k / samples).DistanceTo(p) <
        PointOf(curve, low + (high - low) * best / samples).DistanceTo(p))
      best = k;
  double a = low + (high - low) * std::max(best - 1, 0) / samples;
  double b = low + (high - low) * std::min(best + 1, samples) / samples;
  for (int i = 0; i < 200; ++i) {
    const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
    (PointOf(curve, m1).DistanceTo(p) < PointOf(curve, m2).DistanceTo(p) ? b : a) =
        (PointOf(curve, m1).DistanceTo(p) < PointOf(curve, m2).DistanceTo(p) ? m2 : m1);
  }
  return 0.5 * (a + b);
}
}  // namespace

// Every branch runs at a constant speed: the length of its stretch from its start to any
// parameter is proportional to that parameter's part of the domain (within 1e-5 of the length:
// where the surfaces touch, the points are the traced ones), which is what lets two branches
// over one curve correspond by an affine map.
TEST_P(KyrMarchedSurSurTest, Adapter_BranchesRunAtAConstantSpeed) {
  const KyrMarchedSurSur::Result result = KyrMarchedSurSur::Intersect(
      *scene_.surfaces[0], scene_.limits[0], *scene_.surfaces[1], scene_.limits[1], 1e-3);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.branches.empty());
  for (const KyrMarchedSurSur::Branch& branch : result.branches) {
    const double low = branch.curve.GetLow(), high = branch.curve.GetHigh();
    auto point = [&](double s) { return PointOf(branch.curve, s); };
    const double length = LengthOf(point, low, high);
    for (double f : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875})
      EXPECT_NEAR(LengthOf(point, low, low + (high - low) * f), f * length, 1e-5 * length) << f;
  }
}

// The ends of every curve (its parameters 0 and 1) are points of both p-splines, which the
// factory makes only within their domains: the map's image of 1 must not round past the domain's
// end. The planes x = c cut the cone rho = 1 + z along hyperbolas; the cone's turn starts at
// 0, -pi / 2 or -pi, which moves the branches' domains (several of these pairs rounded past it).
TEST(KyrMarchedHyperbolaEnds, EndsOfEveryCurve_ArePointsOfBothPSplines) {
  KyrGeoFactory factory;
  KyrSurface* cone =
      factory.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 4);
  for (const double c : {0.5, 1.077, 1.262, 1.373}) {
    KyrPlane* plane = MakePlane(factory, KyrMathPoint(c, 0, 0), KyrMathVector(1, 0, 0));
    for (const double start : {0.0, -0.5 * kPi, -kPi}) {
      KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, plane, cone, 1);
      op->SetLimits(plane,
                    LimitsCovering(*plane, {KyrMathPoint(c, -10, -10), KyrMathPoint(c, 10, 10)}));
      op->SetLimits(cone, KyrSurLimits(start, -0.9, start + 2 * kPi, 3));
      ASSERT_EQ(op->Run(), 0);
      ASSERT_GT(op->GetNumberOfCurves(), 0);
      op->BeginningCurve();
      while (op->NextCurve()) {
        KyrEdgeCurve* edgeCurve = op->GetEdgeCurve();
        for (KyrSurface* surface : {static_cast<KyrSurface*>(plane), cone}) {
          KyrPCurve* pcurve = op->GetPCurve(surface);
          for (const double t : {0.0, 1.0}) {
            KyrCrvParam on;
            ASSERT_TRUE(edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(t), pcurve, on));
            EXPECT_NE(factory.CreatePointOnEdgeCurve(pcurve, on, edgeCurve), nullptr)
                << "c " << c << ", start " << start << ", end " << t;
          }
        }
      }
      op->Remove();
    }
  }
}

namespace {
struct CrossingRow {
  const char* name;
  double a, b;              // the radii about z and about x
  double offsetY, offsetZ;  // of the second axis
};
void PrintTo(const CrossingRow& row, std::ostream* os) { *os << row.name; }

class KyrMarchedCrossingCylindersTest : public ::testing::TestWithParam<CrossingRow> {
 protected:
  KyrGeoFactory factory_;
};
}  // namespace

// Two cylinders crossing, marched once within whole turns and again within half the first
// cylinder's turn: every branch of the second marching lies on a branch of the first, and the
// affine map of their parameters that sends its ends onto that branch sends each of its points
// onto the same point there (within 1e-7), as an edge curve holding both curves reads them.
TEST_P(KyrMarchedCrossingCylindersTest, BranchesInOtherLimits_CorrespondAffinely) {
  const CrossingRow& row = GetParam();
  KyrSurface* first =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), row.a);
  KyrSurface* second = factory_.CreateCylinder(KyrMathPoint(0, row.offsetY, row.offsetZ),
                                               KyrMathDirection(1, 0, 0), row.b);
  const KyrSurLimits whole = Turn(-4, 4);
  const KyrMarchedSurSur::Result all =
      KyrMarchedSurSur::Intersect(*first, whole, *second, whole, 1e-3);
  const KyrMarchedSurSur::Result half = KyrMarchedSurSur::Intersect(
      *first, KyrSurLimits(0.5, -4, 0.5 + kPi, 4), *second, whole, 1e-3);
  ASSERT_TRUE(all.done);
  ASSERT_TRUE(half.done);
  ASSERT_FALSE(half.branches.empty());
  for (const KyrMarchedSurSur::Branch& piece : half.branches) {
    const double low = piece.curve.GetLow(), high = piece.curve.GetHigh();
    const KyrMathPoint middle = PointOf(piece.curve, 0.5 * (low + high));
    // The branch of the whole marching that the piece's middle lies on.
    const KyrMarchedSurSur::Branch* carrier = nullptr;
    for (const KyrMarchedSurSur::Branch& branch : all.branches)
      if (PointOf(branch.curve, NearestParam(branch.curve, middle)).DistanceTo(middle) <= 1e-7)
        carrier = &branch;
    ASSERT_NE(carrier, nullptr);
    const double from = NearestParam(carrier->curve, PointOf(piece.curve, low));
    const double to = NearestParam(carrier->curve, PointOf(piece.curve, high));
    for (int k = 0; k <= 32; ++k) {
      const double f = k / 32.0;
      EXPECT_LE(PointOf(piece.curve, low + (high - low) * f)
                    .DistanceTo(PointOf(carrier->curve, from + (to - from) * f)),
                1e-7)
          << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMarchedCrossingCylindersTest,
    ::testing::Values(CrossingRow{"Radii2And1_5", 2, 1.5, 0, 0},
                      CrossingRow{"Radii2And1", 2, 1, 0, 0},
                      CrossingRow{"Radii1And0_4", 1, 0.4, 0, 0},
                      CrossingRow{"Radii2And1OffAlongY", 2, 1, 0.5, 0},
                      CrossingRow{"Radii2And1_5OffAlongYAndZ", 2, 1.5, 0.3, 0.2}),
    [](const ::testing::TestParamInfo<CrossingRow>& info) { return std::string(info.param.name); });

// The planes x = c cut the cone of half angle atan(1/2) whose axis leans by that angle towards
// x (its apex at the origin, its line in the plane y = 0 opposite the lean upright) along
// parabolas, which meet the cone's seam (its line in the plane y = 0 on the lean's side) at
// their vertices (c, 0, c (cos^2 a - sin^2 a) / (2 sin a cos a)). In each half turn of the cone
// from the seam, limited from the vertex's height to 4 along the axis, the library may trace
// the half parabola as two lines, the first a sliver about 1.5e-8 long at the seam: no branch
// may be such a sliver (a piece whose ends and middle lie within the resolution, which would
// read as a closed branch); the half parabola comes out as one open branch from its vertex.
TEST(KyrMarchedParabolaAtTheSeam, HalfTurnsFromTheSeam_GiveOneOpenBranchEach) {
  KyrGeoFactory factory;
  const double resolution = factory.GetResolution();
  const double alpha = std::atan(0.5);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(std::cos(alpha), 0, -std::sin(alpha)),
           KyrMathVector(0, 1, 0), KyrMathVector(std::sin(alpha), 0, std::cos(alpha)));
  KyrCone* cone = factory.CreateCone(axis, 0.0, alpha);
  ASSERT_NE(cone, nullptr);
  for (const double c : {0.5, 0.7, 0.9, 1.0, 1.02, 1.1, 1.5}) {
    KyrPlane* plane = MakePlane(factory, KyrMathPoint(c, 0, 0), KyrMathVector(1, 0, 0));
    const KyrMathPoint vertex(c, 0, c * std::cos(2 * alpha) / std::sin(2 * alpha));
    // The height of the vertex along the axis: the limits start there, at the seam.
    const double v0 = c * std::sin(alpha) + vertex.GetZ() * std::cos(alpha);
    for (const double start : {0.0, kPi}) {
      const KyrSurLimits half(start, v0, start + kPi, 4.0);
      const KyrMarchedSurSur::Result result = KyrMarchedSurSur::Intersect(
          *plane, LimitsCovering(*plane, {KyrMathPoint(c, -5, -1), KyrMathPoint(c, 5, 6)}), *cone,
          half, resolution);
      ASSERT_TRUE(result.done) << c << " " << start;
      EXPECT_EQ(result.branches.size(), 1u) << "c " << c << ", half turn from " << start;
      if (result.branches.empty()) continue;
      const KyrMarchedSurSur::Branch& branch = result.branches.back();
      EXPECT_FALSE(branch.closed) << c << " " << start;
      double a[3], b[3];
      branch.curve.Eval(branch.curve.GetLow(), 0, a);
      branch.curve.Eval(branch.curve.GetHigh(), 0, b);
      const double toVertex = std::min(vertex.DistanceTo(KyrMathPoint(a[0], a[1], a[2])),
                                       vertex.DistanceTo(KyrMathPoint(b[0], b[1], b[2])));
      EXPECT_LE(toVertex, 1e-7) << c << " " << start;
    }
  }
}

// The traced lines of a plane at an angle through a ring are B-splines whose second derivative
// jumps at their knots: the reading of a line's parameter in its length must hold there too,
// or the samples drawn along the branch leave its constant speed by up to 1e-8 and the fit
// doubles them up to the most (16,384 steps for both loops of the plane through (0.5, 0, 0.2)
// square to (0.3, 0, 1)). Between the knots the traced speed wavers too: a reading by the
// length table's cubic alone wavered with it, a part in 1e5 of the samples' spacing with the
// table's period, and those loops, sharply bent where the plane runs nearly along the ring,
// needed 4,096 steps. Each loop comes within the fit in at most 2,048 steps, its points on both
// surfaces by their equations.
TEST(KyrMarchedRingAtAnAngle, TracedSplineLines_AreDrawnInFewSteps) {
  KyrGeoFactory factory;
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrSurface* torus = factory.CreateTorus(axis, 3.0, 1.0);
  ASSERT_NE(torus, nullptr);
  for (const double tilt : {0.3, 0.2}) {
    KyrPlane* plane = MakePlane(factory, KyrMathPoint(0.5, 0, 0.2), KyrMathVector(tilt, 0, 1));
    const KyrMarchedSurSur::Result result = KyrMarchedSurSur::Intersect(
        *plane, LimitsCovering(*plane, {KyrMathPoint(-6, -6, -2), KyrMathPoint(6, 6, 2)}), *torus,
        KyrSurLimits(0, 0, 2 * kPi, 2 * kPi), factory.GetResolution());
    ASSERT_TRUE(result.done) << tilt;
    ASSERT_FALSE(result.branches.empty()) << tilt;
    for (const KyrMarchedSurSur::Branch& branch : result.branches) {
      // A cubic Hermite piece per step: two poles each, and the two ends.
      const int steps = (branch.curve.GetPoleCount() - 2) / 2;
      EXPECT_LE(steps, 2048) << tilt;
      for (int k = 0; k <= 16; ++k) {
        const double t =
            branch.curve.GetLow() + (branch.curve.GetHigh() - branch.curve.GetLow()) * k / 16;
        double p[3];
        branch.curve.Eval(t, 0, p);
        const KyrMathPoint point(p[0], p[1], p[2]);
        EXPECT_LE(Gap(*plane, point), kOnSurface) << tilt << " " << t;
        EXPECT_LE(Gap(*torus, point), kOnSurface) << tilt << " " << t;
      }
    }
  }
}

// Two tilted cylinders whose curve of intersection crosses the first one's seam at two points
// and the second one's seam between them, 7.7e-4 from the nearer (the curve runs within 3.5e-5
// of the first seam over that stretch): at the resolution 1e-3 the piece between the two seams
// is dropped as a sliver, and its neighbours end where it shrinks to. Every branch end within
// the resolution of a seam of either surface has its p-spline there on the seam itself (whole
// turns from the turn's start), in both orders of the surfaces: a wrapped loop is read by its
// ends on the seam, and one 8e-4 rad short of it read as no loop round the cylinder.
TEST(KyrMarchedSeamsAHairApart, EndsNearASeam_AreOnIt) {
  KyrGeoFactory factory;
  const double resolution = factory.GetResolution();
  auto make = [&](const KyrMathPoint& foot, const KyrMathVector& along, double r, double seam) {
    KyrMathVector n = KyrMathVector(1, 0, 0) ^ along;
    n.Normalize();
    const KyrMathVector x = n * std::cos(seam) + (along ^ n) * std::sin(seam);
    KyrMathAxis axis;
    axis.Set(foot, x, along ^ x, along);
    return factory.CreateCylinder(axis, r);
  };
  KyrCylinder* first =
      make(KyrMathPoint(4.0218935012817383, 6.4673185348510742, 3.7015161514282227),
           KyrMathVector(-0.10690238049749133, -0.0017623706897769366, 0.99426795940205248),
           0.93014068603515621, 2.7321336333609278);
  KyrCylinder* second =
      make(KyrMathPoint(5.0947571655540163, 6.2335665225518513, 3.9395894130368334),
           KyrMathVector(-0.21540204402514951, -0.9750693492451874, 0.053307819242160978),
           0.93390502929687502, 4.7615362867215572);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const KyrSurLimits firstLimits(0, -16, 2 * kPi, 3.4227685928344727);
  const KyrSurLimits secondLimits(0, -16, 2 * kPi, 16);
  for (const bool swapped : {false, true}) {
    const KyrSurface* surfaces[2] = {first, second};
    const KyrSurLimits* limits[2] = {&firstLimits, &secondLimits};
    if (swapped) {
      std::swap(surfaces[0], surfaces[1]);
      std::swap(limits[0], limits[1]);
    }
    const KyrMarchedSurSur::Result result =
        KyrMarchedSurSur::Intersect(*surfaces[0], *limits[0], *surfaces[1], *limits[1], resolution);
    ASSERT_TRUE(result.done) << swapped;
    int nearSeams = 0;
    for (const KyrMarchedSurSur::Branch& branch : result.branches) {
      for (const double t : {branch.curve.GetLow(), branch.curve.GetHigh()}) {
        const KyrMathPoint end = PointOf(branch.curve, t);
        for (int i = 0; i < 2; ++i) {
          double uv[2];
          branch.pcurves[i].Eval(t, 0, uv);
          const double seam = 2 * kPi * std::round(uv[0] / (2 * kPi));
          if (surfaces[i]->EvalPoint(KyrSurParam(seam, uv[1])).DistanceTo(end) > resolution)
            continue;
          ++nearSeams;
          EXPECT_NEAR(uv[0], seam, 1e-12)
              << "swapped " << swapped << ", surface " << i << ", end at " << t;
        }
      }
    }
    // The ends of the four pieces: each on the seam it was cut at, and the two next to the
    // dropped sliver on both seams.
    EXPECT_EQ(nearSeams, 8) << swapped;
    // Ends within the resolution of each other are one point, in space and on each surface
    // (whole turns apart): the pieces next to the sliver meet where it was.
    for (size_t j = 0; j < result.branches.size(); ++j)
      for (size_t k = j + 1; k < result.branches.size(); ++k) {
        const KyrMarchedSurSur::Branch* pair[2] = {&result.branches[j], &result.branches[k]};
        for (const bool highJ : {false, true})
          for (const bool highK : {false, true}) {
            const double t[2] = {highJ ? pair[0]->curve.GetHigh() : pair[0]->curve.GetLow(),
                                 highK ? pair[1]->curve.GetHigh() : pair[1]->curve.GetLow()};
            const double gap =
                PointOf(pair[0]->curve, t[0]).DistanceTo(PointOf(pair[1]->curve, t[1]));
            if (gap > resolution) continue;
            EXPECT_LE(gap, 1e-12) << swapped << " " << j << " " << k;
            for (int i = 0; i < 2; ++i) {
              double uv[2][2];
              pair[0]->pcurves[i].Eval(t[0], 0, uv[0]);
              pair[1]->pcurves[i].Eval(t[1], 0, uv[1]);
              const double du = uv[0][0] - uv[1][0];
              EXPECT_NEAR(du - 2 * kPi * std::round(du / (2 * kPi)), 0, 1e-12)
                  << swapped << " " << j << " " << k << " surface " << i;
              EXPECT_NEAR(uv[0][1], uv[1][1], 1e-12) << swapped << " " << j << " " << k;
            }
          }
      }
  }
}
