// The elementary surfaces (cylinder, cone, sphere, torus): their points against the implicit
// form of each kind, derivatives against finite differences, normals, point inversion, exact
// boxes against a dense sampling, copies and moves, the factory's checks and refused records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurfaceImage.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

namespace {
constexpr double kTwoPi = 2.0 * KyrPI;

// The distance from `p` to the surface, from the implicit form of its kind in its own axis
// system (not from the parametrisation under test).
double ImplicitDistance(const KyrElementarySurface& s, const KyrMathPoint& p) {
  const KyrMathVector d = p - s.GetOrigin();
  const double x = d.Dot(s.GetFirstDirection());
  const double y = d.Dot(s.GetSecondDirection());
  const double z = d.Dot(s.GetThirdDirection());
  // The distance from the axis. With z it reduces each kind to a plane profile: a line for
  // cylinder and cone, a circle for sphere and torus.
  const double rho = std::hypot(x, y);
  if (auto* c = dynamic_cast<const KyrCylinder*>(&s)) return std::fabs(rho - c->GetRadius());
  if (auto* c = dynamic_cast<const KyrSphere*>(&s))
    return std::fabs(std::sqrt(rho * rho + z * z) - c->GetRadius());
  if (auto* c = dynamic_cast<const KyrTorus*>(&s))
    return std::fabs(std::hypot(rho - c->GetMajorRadius(), z) - c->GetMinorRadius());
  if (auto* c = dynamic_cast<const KyrCone*>(&s)) {
    // The expression is 0 along rho = R + z tan a, and the factor cos a turns the radial gap into
    // the perpendicular distance to that line.
    const double a = c->GetHalfAngle();
    // Distance to the generating line of the half plane, through (R, 0) along (sin a, cos a).
    return std::fabs((rho - c->GetRadius()) * std::cos(a) - z * std::sin(a));
  }
  // An unknown kind gives -1, which no distance can be, so a comparison with 0 fails instead of
  // passing unnoticed.
  return -1.0;
}

// The point of the axis (or, for a torus, of the tube's core circle; for a sphere the centre)
// that the outward normal points away from.
KyrMathPoint Inside(const KyrElementarySurface& s, const KyrMathPoint& p) {
  const KyrMathVector d = p - s.GetOrigin();
  const KyrMathVector& z = s.GetThirdDirection();
  // The sphere is answered first because its normal passes through the centre, not through the
  // foot of the point on the third axis.
  if (dynamic_cast<const KyrSphere*>(&s)) return s.GetOrigin();
  const KyrMathPoint onAxis = s.GetOrigin() + z * d.Dot(z);
  if (auto* t = dynamic_cast<const KyrTorus*>(&s)) {
    // The radial direction from the axis to the point. It needs a point off the axis, which holds
    // on a torus whose major radius exceeds its minor one.
    KyrMathVector out = p - onAxis;
    out.Normalize();
    return s.GetOrigin() + out * t->GetMajorRadius();
  }
  if (auto* c = dynamic_cast<const KyrCone*>(&s)) {
    // The normal of the cone crosses the axis beyond the point's own height.
    const double rho = (p - onAxis).Norm();
    // In the half plane the outward normal is (cos a, -sin a), so going back from the point meets
    // the axis higher by rho tan a. For radius 2.5 and half angle 0.3 that is 0.773.
    return onAxis + z * (rho * std::tan(c->GetHalfAngle()));
  }
  return onAxis;
}

// A surface and the one parameter pair at which each evaluation test looks at it.
struct SurfaceRow {
  const char* name;
  std::function<KyrElementarySurface*(KyrGeoFactory&)> make;
  KyrSurParam param;
};
void PrintTo(const SurfaceRow& row, std::ostream* os) { *os << row.name; }

// Here first x second is (-1, 0, 0), the opposite of the third direction, so the frame is
// left-handed and the normals of surfaces on it point inwards.
KyrMathAxis LeftHanded() {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1, 1, 1), KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0),
           KyrMathVector(1, 0, 0));
  return axis;
}

KyrElementarySurface* Cylinder(KyrGeoFactory& f) {
  return f.CreateCylinder(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 1.75);
}
// The apex lies at v = -2.5 / tan 0.3 = -8.08. Rows that sample this cone for a normal must stay
// above it.
KyrElementarySurface* Cone(KyrGeoFactory& f) {
  return f.CreateCone(KyrMathPoint(0, 1, 0), KyrMathDirection(0, 1, 1), 2.5, 0.3);
}
KyrElementarySurface* Sphere(KyrGeoFactory& f) {
  return f.CreateSphere(KyrMathPoint(4, 5, 6), 3.0);
}
KyrElementarySurface* Torus(KyrGeoFactory& f) {
  return f.CreateTorus(KyrMathPoint(-1, 0, 2), KyrMathDirection(3, 0, 4), 5.0, 1.25);
}

// The names become test names, so they must be unique and made of letters, digits or underscores.
// The parameters avoid the sphere's poles and the cones' apexes, where the derivative along u
// vanishes.
const SurfaceRow kRows[] = {
    {"CylinderAtTheSeam", &Cylinder, KyrSurParam(0.0, 0.0)},
    {"CylinderAbove", &Cylinder, KyrSurParam(2.0, 3.5)},
    {"CylinderBelow", &Cylinder, KyrSurParam(5.5, -7.25)},
    {"CylinderLeftHanded",
     [](KyrGeoFactory& f) -> KyrElementarySurface* { return f.CreateCylinder(LeftHanded(), 2); },
     KyrSurParam(1.0, 1.0)},
    {"ConeNearTheApex", &Cone, KyrSurParam(1.0, -6.0)},
    {"ConeAtTheOrigin", &Cone, KyrSurParam(4.0, 0.0)},
    {"ConeWide", &Cone, KyrSurParam(0.5, 12.0)},
    {"ConeFromItsApex",
     [](KyrGeoFactory& f) -> KyrElementarySurface* {
       // Radius 0 puts the apex at the origin, v = 0. The row samples v = 2, where the radius is 2
       // tan 1.2 = 5.14.
       return f.CreateCone(KyrMathPoint(), KyrMathDirection(0, 0, -1), 0.0, 1.2);
     },
     KyrSurParam(3.0, 2.0)},
    {"SphereEquator", &Sphere, KyrSurParam(0.25, 0.0)},
    {"SphereNorth", &Sphere, KyrSurParam(3.5, 1.2)},
    {"SphereSouth", &Sphere, KyrSurParam(6.0, -1.4)},
    {"SphereLeftHanded",
     [](KyrGeoFactory& f) -> KyrElementarySurface* { return f.CreateSphere(LeftHanded(), 2); },
     KyrSurParam(2.0, 0.5)},
    {"TorusOutside", &Torus, KyrSurParam(0.5, 0.25)},
    {"TorusTop", &Torus, KyrSurParam(2.5, 0.5 * KyrPI)},
    {"TorusInside", &Torus, KyrSurParam(4.0, 3.0)},
    {"TorusUnder", &Torus, KyrSurParam(6.0, 5.0)},
};

class KyrElementarySurfaceEvalTest : public ::testing::TestWithParam<SurfaceRow> {
 protected:
  // The surface is made here and not in each test; a fatal failure in SetUp makes googletest skip
  // the test body, so the bodies may use surface_ without checking it.
  void SetUp() override {
    surface_ = GetParam().make(factory_);
    ASSERT_NE(surface_, nullptr);
  }
  // Googletest builds a new fixture for every test and row, so no surface is shared between them.
  // The tests use the raw pointer they get and do not delete it.
  KyrGeoFactory factory_;
  KyrElementarySurface* surface_ = nullptr;
};

TEST_P(KyrElementarySurfaceEvalTest, Point_LiesOnTheImplicitSurface) {
  const KyrMathPoint p = surface_->EvalPoint(GetParam().param);
  EXPECT_NEAR(ImplicitDistance(*surface_, p), 0.0, 1e-12);
  double u = 0.0, v = 0.0;
  GetParam().param.GetParams(u, v);
  // The angle u is measured from the first direction towards the second about the axis.
  const KyrMathVector d = p - surface_->GetOrigin();
  const double x = d.Dot(surface_->GetFirstDirection());
  const double y = d.Dot(surface_->GetSecondDirection());
  // On the axis the angle is undefined, so the check is made only for points clear of it.
  if (std::hypot(x, y) > 1e-9) {
    // The sine drops whole turns, since atan2 answers in [-pi, pi]: u = 5.5 is read back as
    // -0.783, which differs from it by 2 pi.
    EXPECT_NEAR(std::sin(std::atan2(y, x) - u), 0.0, 1e-12);
  }
}

TEST_P(KyrElementarySurfaceEvalTest, Derivatives_MatchFiniteDifferences) {
  double u = 0.0, v = 0.0;
  GetParam().param.GetParams(u, v);
  // The step balances two errors: the central difference is off by about h squared, 1e-10, times a
  // third derivative, and rounding by about 1e-16 / h times the coordinates. Both stay below the
  // 1e-7 allowed.
  const double h = 1e-5;
  auto at = [&](double du, double dv) { return KyrSurParam(u + du, v + dv); };
  KyrMathVector du, dv, duu, duv, dvv, duuu, duuv, duvv, dvvv;
  surface_->EvalFirstDerivatives(at(0, 0), du, dv);
  surface_->EvalSecondDerivatives(at(0, 0), duu, duv, dvv);
  surface_->EvalThirdDerivatives(at(0, 0), duuu, duuv, duvv, dvvv);
  // Points one step either side of the parameter. Their difference times 0.5 / h is the central
  // difference of the first derivatives.
  auto point = [&](double a, double b) { return surface_->EvalPoint(at(a, b)); };
  ExpectNear(du, (point(h, 0) - point(-h, 0)) * (0.5 / h), 1e-7);
  ExpectNear(dv, (point(0, h) - point(0, -h)) * (0.5 / h), 1e-7);
  KyrMathVector du1, dv1, du2, dv2;
  surface_->EvalFirstDerivatives(at(h, 0), du1, dv1);
  surface_->EvalFirstDerivatives(at(-h, 0), du2, dv2);
  // The second derivatives are differences of the first ones, just checked against points. Second
  // differences of points would divide rounding errors by h squared and lose the accuracy asked
  // for.
  ExpectNear(duu, (du1 - du2) * (0.5 / h), 1e-7);
  ExpectNear(duv, (dv1 - dv2) * (0.5 / h), 1e-7);
  surface_->EvalFirstDerivatives(at(0, h), du1, dv1);
  surface_->EvalFirstDerivatives(at(0, -h), du2, dv2);
  // The mixed derivative is checked a second time from a step in v, so both orders of
  // differentiation must agree.
  ExpectNear(duv, (du1 - du2) * (0.5 / h), 1e-7);
  ExpectNear(dvv, (dv1 - dv2) * (0.5 / h), 1e-7);
  KyrMathVector a1, b1, c1, a2, b2, c2;
  surface_->EvalSecondDerivatives(at(h, 0), a1, b1, c1);
  surface_->EvalSecondDerivatives(at(-h, 0), a2, b2, c2);
  // The same step once more: third derivatives against differences of second ones. The step in u
  // gives three of them, and only the one purely in v needs the step in v below.
  ExpectNear(duuu, (a1 - a2) * (0.5 / h), 1e-7);
  ExpectNear(duuv, (b1 - b2) * (0.5 / h), 1e-7);
  ExpectNear(duvv, (c1 - c2) * (0.5 / h), 1e-7);
  surface_->EvalSecondDerivatives(at(0, h), a1, b1, c1);
  surface_->EvalSecondDerivatives(at(0, -h), a2, b2, c2);
  ExpectNear(dvvv, (c1 - c2) * (0.5 / h), 1e-7);
}

TEST_P(KyrElementarySurfaceEvalTest, Normal_IsUnitOrthogonalAndOutwardForARightHandedFrame) {
  KyrMathVector normal, du, dv;
  ASSERT_TRUE(surface_->EvalNormal(GetParam().param, normal));
  surface_->EvalFirstDerivatives(GetParam().param, du, dv);
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
  EXPECT_NEAR(normal.Dot(du), 0.0, 1e-12);
  EXPECT_NEAR(normal.Dot(dv), 0.0, 1e-12);
  // The triple product of the directions is positive for a right-handed frame and negative for a
  // left-handed one. It is worked out here so that one test serves both sorts of row.
  const bool rightHanded = surface_->GetFirstDirection()
                               .Cross(surface_->GetSecondDirection())
                               .Dot(surface_->GetThirdDirection()) > 0.0;
  const KyrMathPoint p = surface_->EvalPoint(GetParam().param);
  // Positive when the normal points away from the axis, the centre or the tube's core circle. The
  // left-handed rows must give a negative value.
  const double side = normal.Dot(p - Inside(*surface_, p));
  if (rightHanded) {
    EXPECT_GT(side, 0.0);
  } else {
    EXPECT_LT(side, 0.0);
  }
}

TEST_P(KyrElementarySurfaceEvalTest, Inversion_GivesBackTheParameterOnAndOffTheSurface) {
  const KyrSurParam& param = GetParam().param;
  const KyrMathPoint p = surface_->EvalPoint(param);
  KyrMathVector normal;
  ASSERT_TRUE(surface_->EvalNormal(param, normal));
  // Moving along the normal keeps the nearest surface point as long as the axis or centre is not
  // passed. The tightest row, ConeNearTheApex, has radius 2.5 - 6 tan 0.3 = 0.644, so its normal
  // meets the axis only after 0.674, more than either offset. New rows must keep that room.
  for (double offset : {0.0, 0.4, -0.3}) {
    // Starts outside the range of u, so a call that returned true without writing would fail the
    // checks that follow.
    KyrSurParam found(-9, -9);
    ASSERT_TRUE(surface_->InvertPoint(p + normal * offset, found)) << offset;
    // u comes back in [0, 2 pi); on a torus v too.
    EXPECT_GE(found.GetU(), 0.0);
    EXPECT_LT(found.GetU(), kTwoPi);
    ExpectNear(surface_->EvalPoint(found), p, 1e-9);
    // The remainder compares angles across the seam: a found u just under 2 pi is as good an
    // answer as 0.
    EXPECT_NEAR(std::remainder(found.GetU() - param.GetU(), kTwoPi), 0.0, 1e-9) << offset;
    const double dv = found.GetV() - param.GetV();
    // Only a surface closed in v may answer a whole turn away; elsewhere v is a height or a
    // latitude and must match as it is.
    EXPECT_NEAR(surface_->IsClosedV() ? std::remainder(dv, kTwoPi) : dv, 0.0, 1e-9) << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrElementarySurfaceEvalTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SurfaceRow>& info) {
                           return std::string(info.param.name);
                         });

// ---- Exact boxes over limits, against a dense sampling.

struct BoxRow {
  const char* name;
  std::function<KyrElementarySurface*(KyrGeoFactory&)> make;
  KyrSurLimits limits;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrElementarySurfaceBoxTest : public ::testing::TestWithParam<BoxRow> {};

TEST_P(KyrElementarySurfaceBoxTest, Box_HoldsTheSamplesAndTouchesTheirExtremes) {
  KyrGeoFactory factory;
  KyrElementarySurface* surface = GetParam().make(factory);
  ASSERT_NE(surface, nullptr);
  KyrMathBox box;
  ASSERT_TRUE(surface->GetBoundingBox(GetParam().limits, box));
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  GetParam().limits.GetExtremities(lowU, lowV, highU, highV);
  KyrMathBox sampled;
  // A whole turn is cut into steps of 0.0157. On the largest circle, the torus's outer one of
  // radius 6.25, a sample misses the extreme by at most 6.25 x 0.00785 squared / 2 = 0.0002.
  const int n = 400;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      sampled.AddInside(surface->EvalPoint(
          KyrSurParam(lowU + (highU - lowU) * i / n, lowV + (highV - lowV) * j / n)));
  // The box holds every sample; the sampling misses the true extremes by less than the square of
  // its step times the curvature, well below 1e-3 here.
  const double slack = 1e-3;
  // Turns a corner into an indexable list so that one loop can compare the three coordinates.
  auto coords = [](const KyrMathPoint& p) {
    return std::vector<double>{p.GetX(), p.GetY(), p.GetZ()};
  };
  const auto low = coords(box.GetLow()), high = coords(box.GetHigh());
  const auto sLow = coords(sampled.GetLow()), sHigh = coords(sampled.GetHigh());
  for (int k = 0; k < 3; ++k) {
    // First containment, with room for rounding only; then tightness, where the box may exceed the
    // samples by no more than the slack. Without the second pair an oversized box would pass.
    EXPECT_LE(low[k], sLow[k] + 1e-12) << k;
    EXPECT_GE(high[k], sHigh[k] - 1e-12) << k;
    EXPECT_GT(low[k], sLow[k] - slack) << k;
    EXPECT_LT(high[k], sHigh[k] + slack) << k;
  }
}

// The windows cover whole surfaces, patches with no extreme point inside, and the degenerate
// spots. ConePatchWithTheApex starts at v = -8.33, which is 0.25 below the apex at -8.08, and the
// sphere rows reach the poles.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrElementarySurfaceBoxTest,
    ::testing::Values(BoxRow{"CylinderWhole", &Cylinder, KyrSurLimits(0, -1, kTwoPi, 2)},
                      BoxRow{"CylinderArc", &Cylinder, KyrSurLimits(0.3, 0, 1.9, 4)},
                      BoxRow{"CylinderArcOverTheSeam", &Cylinder, KyrSurLimits(-1.0, -3, 0.5, -1)},
                      BoxRow{"ConeBand", &Cone, KyrSurLimits(0, -2, kTwoPi, 3)},
                      BoxRow{"ConePatchWithTheApex", &Cone, KyrSurLimits(2.0, -8.33, 5.0, 1)},
                      BoxRow{"SphereWhole", &Sphere,
                             KyrSurLimits(0, -0.5 * KyrPI, kTwoPi, 0.5 * KyrPI)},
                      BoxRow{"SpherePatch", &Sphere, KyrSurLimits(0.5, -0.2, 2.5, 1.1)},
                      BoxRow{"SphereCap", &Sphere, KyrSurLimits(0, 1.0, kTwoPi, 0.5 * KyrPI)},
                      BoxRow{"TorusWhole", &Torus, KyrSurLimits(0, 0, kTwoPi, kTwoPi)},
                      BoxRow{"TorusInnerPatch", &Torus, KyrSurLimits(1.0, 2.0, 3.0, 4.5)},
                      BoxRow{"TorusOuterBand", &Torus, KyrSurLimits(0, -0.7, kTwoPi, 0.7)}),
    [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

// Limits over many turns of the angles reach every extreme: each extreme angle is met once in
// any whole turn.
TEST(KyrElementarySurfaceBoxManyTurnsTest, LimitsOverManyTurns_GiveTheWholeBox) {
  KyrGeoFactory factory;
  const KyrMathDirection z(0, 0, 1);
  KyrCylinder* cylinder = factory.CreateCylinder(KyrMathPoint(), z, 2.0);
  KyrTorus* torus = factory.CreateTorus(KyrMathPoint(), z, 3.0, 1.0);
  ASSERT_TRUE(cylinder && torus);
  KyrMathBox box;
  // From 0.2 to 60 is about 9.5 turns, so the whole circle of radius 2 counts even though the
  // window starts and ends off the axes.
  ASSERT_TRUE(cylinder->GetBoundingBox(KyrSurLimits(0.2, 0, 60.0, 1), box));
  ExpectNear(box.GetLow(), KyrMathPoint(-2, -2, 0), 1e-12);
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 2, 1), 1e-12);
  // Both angles run over several turns here, one of them from a negative start. The reach is 3 + 1
  // = 4 across the axis and the tube's 1 along it.
  ASSERT_TRUE(torus->GetBoundingBox(KyrSurLimits(-30.0, -45.0, 31.0, 50.0), box));
  ExpectNear(box.GetLow(), KyrMathPoint(-4, -4, -1), 1e-12);
  ExpectNear(box.GetHigh(), KyrMathPoint(4, 4, 1), 1e-12);
}

// ---- Kinds, limits and closure.

TEST(KyrElementarySurfaceTest, Kinds_AnswerTheirTypesLimitsAndClosure) {
  KyrGeoFactory factory;
  // Cylinders and cones have no natural end in v, so their limits are expected at the factory's
  // infinite length.
  const double reach = factory.GetTolerance().GetInfiniteLength();
  struct Row {
    KyrElementarySurface* surface;
    unsigned type;
    bool closedV;
    KyrSurLimits limits;
  };
  // Kept as a cone for the apex checks after the loop. The static_cast is valid because Cone()
  // makes its surface with CreateCone.
  auto* cone = static_cast<KyrCone*>(Cone(factory));
  const Row rows[] = {
      {Cylinder(factory), KyrGeometricTypes::kCylinder, false,
       KyrSurLimits(0, -reach, kTwoPi, reach)},
      {cone, KyrGeometricTypes::kCone, false, KyrSurLimits(0, -2.5 / std::tan(0.3), kTwoPi, reach)},
      {Sphere(factory), KyrGeometricTypes::kSphere, false,
       KyrSurLimits(0, -0.5 * KyrPI, kTwoPi, 0.5 * KyrPI)},
      {Torus(factory), KyrGeometricTypes::kTorus, true, KyrSurLimits(0, 0, kTwoPi, kTwoPi)},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.surface, nullptr);
    EXPECT_EQ(row.surface->GetVolatileType(), row.type);
    EXPECT_TRUE(row.surface->IsATypeOf(KyrGeometricTypes::kElementarySurface));
    EXPECT_TRUE(row.surface->IsATypeOf(KyrGeometricTypes::kSurface));
    EXPECT_FALSE(row.surface->IsATypeOf(KyrGeometricTypes::kPlane));
    EXPECT_TRUE(row.surface->IsClosedU());
    EXPECT_EQ(row.surface->IsClosedV(), row.closedV);
    EXPECT_EQ(row.surface->GetCanonicalSurface(), row.surface);
    EXPECT_EQ(row.surface->GetUnderlyingSurface(), row.surface);
    KyrSurLimits limits;
    row.surface->GetLimits(limits);
    // The parameters are packed into points with z = 0 so that one comparison covers both u and v.
    ExpectNear(KyrMathPoint(limits.GetLow().GetU(), limits.GetLow().GetV(), 0),
               KyrMathPoint(row.limits.GetLow().GetU(), row.limits.GetLow().GetV(), 0), 1e-12);
    ExpectNear(KyrMathPoint(limits.GetHigh().GetU(), limits.GetHigh().GetV(), 0),
               KyrMathPoint(row.limits.GetHigh().GetU(), row.limits.GetHigh().GetV(), 0), 1e-12);
    KyrSurLimits patch;
    // An elementary surface is a single patch, numbered (1, 1); asking for a second one in v must
    // be refused.
    EXPECT_TRUE(row.surface->GetPatchLimits(1, 1, patch));
    EXPECT_FALSE(row.surface->GetPatchLimits(1, 2, patch));
  }
  // The cone's lowest parameter is its apex, and a point beyond the apex inverts onto it.
  ExpectNear(cone->EvalPoint(KyrSurParam(1.0, cone->GetApexHeight())), cone->GetApex(), 1e-12);
  KyrSurParam beyond;
  // A point 3 below the apex along the axis must be clamped to the apex height, -8.08, and not be
  // given a lower v.
  ASSERT_TRUE(cone->InvertPoint(cone->GetApex() - cone->GetThirdDirection() * 3.0, beyond));
  EXPECT_NEAR(beyond.GetV(), cone->GetApexHeight(), 1e-12);
}

TEST(KyrElementarySurfaceTest, PointOnTheAxis_InvertsToAngleZero) {
  KyrGeoFactory factory;
  KyrElementarySurface* cylinder = Cylinder(factory);
  // Starts at -1 so that the exact zeros expected below must come from the call.
  KyrSurParam found(-1, -1);
  ASSERT_TRUE(
      cylinder->InvertPoint(cylinder->GetOrigin() + cylinder->GetThirdDirection() * 2.0, found));
  // On the axis every angle fits equally well; the rule is u = 0 exactly, while v remains the
  // point's height.
  EXPECT_EQ(found.GetU(), 0.0);
  EXPECT_NEAR(found.GetV(), 2.0, 1e-12);
  KyrElementarySurface* sphere = Sphere(factory);
  // At the centre no direction is defined at all, so both angles must come back as exactly 0.
  ASSERT_TRUE(sphere->InvertPoint(sphere->GetOrigin(), found));
  EXPECT_EQ(found, KyrSurParam(0, 0));
}

// ---- The factory's checks.

TEST(KyrElementarySurfaceTest, Factory_RefusesBadFramesAndRadii) {
  // A refused creation returns null, as each check below expects; callers must test the pointer.
  KyrGeoFactory factory;
  const KyrMathPoint o;
  const KyrMathDirection z(0, 0, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double res = factory.GetResolution();
  // The second direction is 45 degrees off, far beyond what the factory straightens, so it must be
  // refused and not repaired.
  KyrMathAxis skew;
  skew.Set(o, KyrMathVector(1, 0, 0), KyrMathVector(1, 1, 0), KyrMathVector(0, 0, 1));
  KyrMathAxis nullThird;
  nullThird.Set(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector());
  {
    NullReportCounter nulls;  // a null direction makes its null report
    EXPECT_EQ(factory.CreateCylinder(nullThird, 1.0), nullptr);
  }
  EXPECT_EQ(factory.CreateCylinder(skew, 1.0), nullptr);
  EXPECT_EQ(factory.CreateCylinder(o, z, 0.5 * res), nullptr);
  // Comparisons with NaN are false, so a check of the form radius < limit would let it through;
  // this case guards against that.
  EXPECT_EQ(factory.CreateCylinder(o, z, nan), nullptr);
  EXPECT_EQ(factory.CreateCone(o, z, -1.0, 0.5), nullptr);
  // The half angle must lie strictly between 0 and pi / 2. At 0 the cone would have no apex, and
  // at pi / 2 its tangent is unbounded.
  EXPECT_EQ(factory.CreateCone(o, z, 1.0, 0.0), nullptr);
  EXPECT_EQ(factory.CreateCone(o, z, 1.0, 0.5 * KyrPI), nullptr);
  EXPECT_EQ(factory.CreateCone(o, z, 1.0, -0.5), nullptr);
  EXPECT_EQ(factory.CreateSphere(o, 0.0), nullptr);
  EXPECT_EQ(factory.CreateSphere(skew, 1.0), nullptr);
  EXPECT_EQ(factory.CreateTorus(o, z, 1.0, 1.0), nullptr);  // it would meet its axis
  EXPECT_EQ(factory.CreateTorus(o, z, 1.0, 2.0), nullptr);
  EXPECT_EQ(factory.CreateTorus(o, z, 3.0, 0.0), nullptr);
  EXPECT_EQ(factory.CreateTorus(o, z, nan, 1.0), nullptr);
  // The accepted side of the limits: radius 0 is a valid cone with its apex at its origin, though
  // a cylinder or sphere may not have it.
  EXPECT_NE(factory.CreateCone(o, z, 0.0, 0.5), nullptr);
  EXPECT_NE(factory.CreateTorus(o, z, 3.0, 1.0), nullptr);
}

TEST(KyrElementarySurfaceTest, Factory_MakesANearlyOrthonormalFrameExact) {
  KyrGeoFactory factory;
  // A fifth of the angle tolerance: enough to make the frame inexact, but small enough that it
  // must be corrected and not refused.
  const double tilt = 0.2 * KyrTolerance::kDefaultAngleTolerance;
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1, 2, 3), KyrMathVector(2, 0, 0), KyrMathVector(std::sin(tilt), 1, 0),
           KyrMathVector(0, 0, -3));
  KyrCylinder* cylinder = factory.CreateCylinder(axis, 1.0);
  ASSERT_NE(cylinder, nullptr);
  // Exact equality holds because the first direction is only scaled to unit length, 2 / 2 = 1. The
  // second is the one that gives way, losing its small part along the first.
  EXPECT_EQ(cylinder->GetFirstDirection(), KyrMathVector(1, 0, 0));
  ExpectNear(cylinder->GetSecondDirection(), KyrMathVector(0, 1, 0), 1e-15);
  // The third keeps the side it was given: this frame is left-handed.
  ExpectNear(cylinder->GetThirdDirection(), KyrMathVector(0, 0, -1), 1e-15);
  // The frame read back must be the corrected one, not the vectors that were passed in.
  KyrMathAxis read;
  cylinder->GetAxisSystem(read);
  EXPECT_EQ(read.GetOrigin(), KyrMathPoint(1, 2, 3));
  ExpectNear(read.GetThirdDirection().GetVector(), KyrMathVector(0, 0, -1), 1e-15);
}

// ---- Copies and moves.

struct MoveRow {
  const char* name;
  std::function<KyrElementarySurface*(KyrGeoFactory&)> make;
  // True for cylinder and cone, whose v is a length. For sphere and torus v is an angle and stays
  // as it is under scaling.
  bool heightIsALength;  // v is scaled by the ratio of the map
};
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }

class KyrElementarySurfaceMoveTest : public ::testing::TestWithParam<MoveRow> {};

TEST_P(KyrElementarySurfaceMoveTest, Clone_IsTheSameSurfaceInTheTarget) {
  KyrGeoFactory source;
  KyrGeoFactory target;
  KyrElementarySurface* surface = GetParam().make(source);
  ASSERT_NE(surface, nullptr);
  // The manager is given the target factory, and the copy must belong to it, not to the source.
  KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
  auto* copy = dynamic_cast<KyrElementarySurface*>(
      manager.ComputeImage(static_cast<KyrOrxObject*>(surface)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFactory(), &target);
  EXPECT_EQ(copy->GetVolatileType(), surface->GetVolatileType());
  // Exact equality, with no tolerance: a clone takes over the numbers unchanged, so evaluation
  // must give the same bits.
  for (const KyrSurParam& uv : {KyrSurParam(0.5, 0.5), KyrSurParam(4.0, 1.25)})
    EXPECT_EQ(copy->EvalPoint(uv), surface->EvalPoint(uv));
}

TEST_P(KyrElementarySurfaceMoveTest, ScaledMirrorMove_MapsEveryPointAndRecordsTheHeightMap) {
  KyrGeoFactory source;
  KyrGeoFactory target;
  KyrElementarySurface* surface = GetParam().make(source);
  ASSERT_NE(surface, nullptr);
  // A mirror in x = 0 scaled by 2 and shifted.
  const KyrMathTransformation mirror(KyrMathVector(-2, 0, 0), KyrMathVector(0, 2, 0),
                                     KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 3));
  KyrTransfoManager manager(mirror, &target, KyrTransfoManager::kCopyType, nullptr);
  // Starts null and must stay null when the image keeps the parameters; it is set only if v has to
  // be rescaled.
  const KyrMathTransformation2D* uv = nullptr;
  auto* image = dynamic_cast<KyrElementarySurface*>(manager.ComputeUV(surface, uv));
  ASSERT_NE(image, nullptr);
  const double k = GetParam().heightIsALength ? 2.0 : 1.0;
  // Inside this loop uv is a parameter pair and hides the pointer of the same name, which is read
  // again after the loop.
  for (const KyrSurParam& uv : {KyrSurParam(0.5, 0.5), KyrSurParam(4.0, 1.25)}) {
    const KyrSurParam imageParam(uv.GetU(), k * uv.GetV());
    ExpectNear(image->EvalPoint(imageParam), mirror * surface->EvalPoint(uv), 1e-11);
    // A mirror turns the normal over: the image of the normal is the opposite of the image's.
    KyrMathVector n, m;
    ASSERT_TRUE(surface->EvalNormal(uv, n));
    ASSERT_TRUE(image->EvalNormal(imageParam, m));
    // The map also scales by 2, so the moved normal has length 2 and must be made unit before it
    // is compared.
    KyrMathVector moved = mirror * n;
    moved.Normalize();
    ExpectNear(m, -moved, 1e-12);
  }
  if (GetParam().heightIsALength) {
    ASSERT_NE(uv, nullptr);
    // The height doubles with the scale and the angle does not: (1.5, 3.0) must become (1.5, 6.0).
    const KyrMathPoint2D mapped = *uv * KyrMathPoint2D(1.5, 3.0);
    EXPECT_DOUBLE_EQ(mapped.GetU(), 1.5);
    EXPECT_DOUBLE_EQ(mapped.GetV(), 6.0);
  } else {
    EXPECT_EQ(uv, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrElementarySurfaceMoveTest,
    ::testing::Values(MoveRow{"Cylinder", &Cylinder, true}, MoveRow{"Cone", &Cone, true},
                      MoveRow{"Sphere", &Sphere, false}, MoveRow{"Torus", &Torus, false}),
    [](const ::testing::TestParamInfo<MoveRow>& info) { return std::string(info.param.name); });

// ---- Refused records.

struct RecordRow {
  const char* name;
  std::function<KyrElementarySurface*(KyrGeoFactory&)> make;
  // Negative values reach back into the axis system: -1 is the last component of the third
  // direction, and -6 the first component of the second.
  int field;  // index of the Double field after the axis system's twelve (0 the first radius)
  double value;
};
void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }

class KyrElementarySurfaceRecordTest : public ::testing::TestWithParam<RecordRow> {};

// The payload of the Double labelled "OriginX" (the first field of every elementary record).
size_t FirstDouble(const std::vector<uint8_t>& bytes, double originX) {
  for (size_t at = 0; at + 9 <= bytes.size(); ++at) {
    double value = 0.0;
    if (bytes[at] != 'd') continue;
    // Copied byte by byte because the value may start at any address, where reading it through a
    // double pointer would not be allowed.
    std::memcpy(&value, bytes.data() + at + 1, sizeof value);
    if (value == originX) return at;
  }
  return bytes.size();
}

TEST_P(KyrElementarySurfaceRecordTest, DamagedValue_IsRefused) {
  KyrGeoFactory source;
  KyrElementarySurface* surface = GetParam().make(source);
  ASSERT_NE(surface, nullptr);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  // Only this surface is handed to the stream, and its own origin is then used to find its record.
  out.WriteObjects({surface});
  std::vector<uint8_t> bytes = out.EndWrite();
  const size_t first = FirstDouble(bytes, surface->GetOrigin().GetX());
  ASSERT_LT(first, bytes.size());
  // Each Double takes 9 bytes, the tag and the value. The torus's minor radius, field 1, is thus 9
  // x 13 = 117 bytes after the origin's x.
  const size_t at = first + 9 * (12 + GetParam().field);
  // Confirms that the offset lands on a Double's tag; if the record's layout changes, this fails
  // before the wrong bytes are overwritten.
  ASSERT_EQ(bytes.at(at), 'd');
  // Only the eight value bytes change. The tag and the length stay, so the stream is still well
  // formed and only the value can be the reason for the refusal.
  std::memcpy(bytes.data() + at + 1, &GetParam().value, sizeof(double));
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  try {
    // Reading must throw; coming back normally is the failure. The damaged values all have to give
    // the same error number.
    in.ReadObjects(target);
    ADD_FAILURE() << "the damaged record was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange) << error.GetText();
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each value breaks one rule the factory also keeps: positive radii, a half angle inside (0, pi /
// 2), a minor radius below the major one, and unit, orthogonal directions.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrElementarySurfaceRecordTest,
    ::testing::Values(RecordRow{"CylinderRadiusZero", &Cylinder, 0, 0.0},
                      RecordRow{"CylinderThirdNotUnit", &Cylinder, -1, 5.0},
                      RecordRow{"CylinderSecondNotOrthogonal", &Cylinder, -6, 0.9},
                      RecordRow{"ConeRadiusNegative", &Cone, 0, -1.0},
                      RecordRow{"ConeHalfAngleRight", &Cone, 1, 0.5 * KyrPI},
                      RecordRow{"ConeHalfAngleNotANumber", &Cone, 1, kNaN},
                      RecordRow{"SphereRadiusNegative", &Sphere, 0, -3.0},
                      RecordRow{"TorusMinorAboveMajor", &Torus, 1, 6.0},
                      RecordRow{"TorusMinorZero", &Torus, 1, 0.0}),
    [](const ::testing::TestParamInfo<RecordRow>& info) { return std::string(info.param.name); });

// ---- P-lines on elementary surfaces: the boxes of arcs of parallels and meridians.

TEST(KyrElementarySurfacePLineTest, IsoParametricPLine_HasTheExactBoxOfItsArc) {
  KyrGeoFactory factory;
  // A cylinder of radius 2 about z: the quarter of its parallel at height 1 from angle 0 to
  // pi / 2, and a seam from height -1 to 3.
  KyrCylinder* cylinder = factory.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  // The p-line's parameter runs from 0 at its start to 1 at its end, linearly in u and v. This arc
  // goes from (2, 0, 1) to (0, 2, 1).
  KyrPLine* arc = factory.CreatePLine(cylinder, KyrSurParam(0, 1), KyrSurParam(0.5 * KyrPI, 1));
  KyrPLine* seam = factory.CreatePLine(cylinder, KyrSurParam(0, -1), KyrSurParam(0, 3));
  // Called before the boxes are computed, with NoOwedMemberMet asked at the end, so that the pair
  // encloses the calls under test.
  ForgetOwedMembersMet();
  KyrMathBox box;
  ASSERT_TRUE(arc->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), box));
  ExpectNear(box.GetLow(), KyrMathPoint(0, 0, 1), 1e-12);
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 2, 1), 1e-12);
  // The window starts at a quarter of the line: v = -1 + 0.25 x 4 = 0, so the box runs from z = 0
  // to 3 and has no width in x or y.
  ASSERT_TRUE(seam->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.25), KyrCrvParam(1)), box));
  ExpectNear(box.GetLow(), KyrMathPoint(2, 0, 0), 1e-12);
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 0, 3), 1e-12);
  // A meridian of a sphere over the north pole: the box reaches the pole's height.
  KyrSphere* sphere = factory.CreateSphere(KyrMathPoint(), 1.0);
  KyrPLine* meridian = factory.CreatePLine(sphere, KyrSurParam(1, 0), KyrSurParam(1, 0.5 * KyrPI));
  ASSERT_TRUE(meridian->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), box));
  EXPECT_NEAR(box.GetHigh().GetZ(), 1.0, 1e-12);
  // The largest x is at the equator, where the meridian at u = 1 starts; it falls to 0 at the
  // pole.
  EXPECT_NEAR(box.GetHigh().GetX(), std::cos(1.0), 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Across both parameters: a whole turn of a helix reaches the full width of its cylinder; every
// row's box holds a dense sampling of its p-line and is no larger than it, up to the sampling's
// own shortfall at the extrema.
TEST(KyrElementarySurfacePLineTest, PLineAcrossBothParameters_HasTheBoxOfItsExtrema) {
  KyrGeoFactory factory;
  KyrCylinder* cylinder = factory.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
  KyrPLine* helix = factory.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(2 * KyrPI, 1));
  ForgetOwedMembersMet();
  KyrMathBox box;
  ASSERT_TRUE(helix->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), box));
  // The ends of the helix are both at (2, 0), so the box of its ends alone would be flat. The
  // extremes between them must be found.
  ExpectNear(box.GetLow(), KyrMathPoint(-2, -2, 0), 1e-12);
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 2, 1), 1e-12);
  // Over its maximal limits the helix turns too many times to be followed: the box of the
  // cylinder over the parameters it crosses holds it.
  KyrCrvLimits whole;
  helix->GetLimits(whole);
  ASSERT_TRUE(helix->GetBoundingBox(whole, box));
  // Height is linear in the parameter, so the lowest and highest points are the two ends. Taking
  // the smaller and larger keeps the check valid whichever end is lower.
  const KyrMathPoint first = helix->EvalPoint(whole.GetLow());
  const KyrMathPoint last = helix->EvalPoint(whole.GetHigh());
  ExpectNear(box.GetLow(), KyrMathPoint(-2, -2, std::min(first.GetZ(), last.GetZ())), 1e-9);
  ExpectNear(box.GetHigh(), KyrMathPoint(2, 2, std::max(first.GetZ(), last.GetZ())), 1e-9);

  struct Row {
    const char* name;
    KyrSurface* surface;
    KyrSurParam start, end;
    // The limits may lie outside 0 to 1 (TiltedHelix runs from -0.2 to 1.3) and may be reversed
    // (TorusReversedLimits runs from 0.9 to 0.05); the box must not depend on their order.
    double low, high;
  };
  const Row rows[] = {
      {"TiltedHelix", factory.CreateCylinder(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 1), 1.5),
       KyrSurParam(0.3, -1), KyrSurParam(5.0, 2), -0.2, 1.3},
      {"ConeSpiral", factory.CreateCone(KyrMathPoint(), KyrMathDirection(1, 1, 1), 1.0, 0.5),
       KyrSurParam(0.0, 0), KyrSurParam(6.2, 3), 0.0, 1.0},
      {"SphereSlant", factory.CreateSphere(KyrMathPoint(1, 0, 0), 3.0), KyrSurParam(0.2, -1.0),
       KyrSurParam(2.0, 1.2), 0.0, 1.0},
      {"TorusKnotLike", factory.CreateTorus(KyrMathPoint(), KyrMathDirection(1, 0, 0), 4.0, 1.0),
       KyrSurParam(0.1, 0.3), KyrSurParam(6.0, 6.2), 0.0, 1.0},
      {"TorusReversedLimits",
       factory.CreateTorus(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 1, 0), 3.0, 2.0),
       KyrSurParam(4.0, 1.0), KyrSurParam(0.5, 5.5), 0.9, 0.05},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.surface, nullptr);
    KyrPLine* pline = factory.CreatePLine(row.surface, row.start, row.end);
    ASSERT_NE(pline, nullptr);
    ASSERT_TRUE(
        pline->GetBoundingBox(KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)), box));
    KyrMathBox sampled;
    // With this many steps the samples miss an extreme by about 1e-7 at most on the widest row,
    // well inside the 1e-6 allowed below.
    const int count = 20000;
    for (int i = 0; i <= count; ++i)
      sampled.AddInside(pline->EvalPoint(KyrCrvParam(row.low + (row.high - row.low) * i / count)));
    // Both boxes have their sides along the axes, so holding the two corners of the sampled one
    // means holding every sample.
    EXPECT_TRUE(box.IsContaining(sampled.GetLow(), 1e-12));
    EXPECT_TRUE(box.IsContaining(sampled.GetHigh(), 1e-12));
    ExpectNear(box.GetLow(), sampled.GetLow(), 1e-6);
    ExpectNear(box.GetHigh(), sampled.GetHigh(), 1e-6);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The exact-image test.

TEST(KyrElementarySurfaceImageTest, ExactImage_NeedsTheMovedAxisSystemAndProfile) {
  KyrGeoFactory factory;
  // Image here means equal parameters too: the second surface at (u, v) must be the moved point of
  // the first at the same (u, v).
  const KyrMathTransformation shift = KyrMathTransformation::Translation({1, 2, 3});
  const KyrMathTransformation twice(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector());
  const KyrMathDirection z(0, 0, 1);
  const KyrMathPoint o;
  const KyrMathPoint moved(1, 2, 3);
  struct Row {
    const char* name;
    KyrSurface* first;
    KyrSurface* second;
    // Points to one of the two transformations above, which outlive the rows.
    const KyrMathTransformation* transformation;
    bool expected;
  };
  // Scaling tells the kinds apart. On a sphere or torus both parameters are angles, so a copy with
  // doubled radii matches. On a cylinder the point at height v moves to 2v, while the candidate
  // has it at v.
  const Row rows[] = {
      {"CylinderShifted", factory.CreateCylinder(o, z, 1), factory.CreateCylinder(moved, z, 1),
       &shift, true},
      {"CylinderOtherRadius", factory.CreateCylinder(o, z, 1), factory.CreateCylinder(moved, z, 2),
       &shift, false},
      {"CylinderNotShifted", factory.CreateCylinder(o, z, 1), factory.CreateCylinder(o, z, 1),
       &shift, false},
      // Scaled, the height of the image runs twice as fast: not the same parameters.
      {"CylinderScaled", factory.CreateCylinder(o, z, 1), factory.CreateCylinder(o, z, 2), &twice,
       false},
      {"ConeShifted", factory.CreateCone(o, z, 1, 0.5), factory.CreateCone(moved, z, 1, 0.5),
       &shift, true},
      {"ConeOtherAngle", factory.CreateCone(o, z, 1, 0.5), factory.CreateCone(moved, z, 1, 0.6),
       &shift, false},
      {"SphereScaled", factory.CreateSphere(o, 1), factory.CreateSphere(o, 2), &twice, true},
      {"SphereScaledWrongRadius", factory.CreateSphere(o, 1), factory.CreateSphere(o, 1), &twice,
       false},
      {"TorusScaled", factory.CreateTorus(o, z, 3, 1), factory.CreateTorus(o, z, 6, 2), &twice,
       true},
      {"TorusOtherAxis", factory.CreateTorus(o, z, 3, 1),
       factory.CreateTorus(moved, KyrMathDirection(0, 1, 0), 3, 1), &shift, false},
      {"CylinderAndSphere", factory.CreateCylinder(o, z, 1), factory.CreateSphere(moved, 1), &shift,
       false},
      {"PlaneAndCylinder", factory.CreatePlane(o, z), factory.CreateCylinder(moved, z, 1), &shift,
       false},
  };
  ForgetOwedMembersMet();
  for (const Row& row : rows) {
    // Both surfaces are dereferenced below, so a refused creation must stop the test here.
    ASSERT_NE(row.first, nullptr) << row.name;
    ASSERT_NE(row.second, nullptr) << row.name;
    // The rows expected to fail differ from a true image in one respect each, such as radius,
    // position, angle, axis or kind, so an omitted comparison shows up under its own name.
    EXPECT_EQ(KyrIsAnExactImage(*row.first, *row.second, *row.transformation), row.expected)
        << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
