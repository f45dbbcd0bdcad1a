// The intersection of curves that no closed form takes (a B-spline curve, a helix) with a plane
// and the elementary surfaces: crossings and touches at the parameters their equations give, the
// count of a dense sampling of the surface's polynomial equation along the curve elsewhere, each
// point on the surface at its surface parameter, and the refusal of a curve running on the
// surface.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrHelix.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathDirection.h"
#include "KyrSphere.h"
#include "KyrSplineData.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Scene {
  KyrCurve* curve;
  KyrSurface* surface;
  // The surface's polynomial equation F (0 on it) and its gradient's size, for the gap F / |grad
  // F|.
  std::function<double(const KyrMathPoint&)> equation;
  // The expected parameters (exact rows), or empty to count sign changes of F along the curve.
  std::vector<double> params;
  std::vector<int> types;
};

struct Row {
  const char* name;
  std::function<Scene(KyrGeoFactory&)> make;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

KyrHelix* UnitHelix(KyrGeoFactory& f, const KyrMathVector& start, double turns) {
  return KyrHelix::Create(&f, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), start, 1.0, 1.0,
                          turns);
}

// A cubic Bezier curve winding across the unit cylinder about z, the cone and the torus.
KyrBSplineCurve* Winding(KyrGeoFactory& f) {
  return f.CreateBSplineCurve(KyrSplineData(3, 3, {0, 0, 0, 0, 1, 1, 1, 1},
                                            {0, -3, 0.2, 1, 1, 0.5, -1, 1, -0.3, 0.5, 3, 0.1}, {}));
}

double Cylinder(const KyrMathPoint& p) { return p.GetX() * p.GetX() + p.GetY() * p.GetY() - 1; }

const Row kRows[] = {
    {"HelixAcrossAPlaneThroughItsAxis",
     [](KyrGeoFactory& f) {
       // x = cos t: zero at pi / 2 + k pi.
       return Scene{UnitHelix(f, {1, 0, 0}, 2.0),
                    MakePlane(f, {0, 0, 0}, {1, 0, 0}),
                    [](const KyrMathPoint& p) { return p.GetX(); },
                    {kPi / 2, 3 * kPi / 2, 5 * kPi / 2, 7 * kPi / 2},
                    {1, 1, 1, 1}};
     }},
    {"HelixTouchingAPlaneAlongItsSide",
     [](KyrGeoFactory& f) {
       // x = -cos t reaches 1 at pi and 3 pi without crossing.
       return Scene{UnitHelix(f, {-1, 0, 0}, 2.0),
                    MakePlane(f, {1, 0, 0}, {1, 0, 0}),
                    [](const KyrMathPoint& p) { return p.GetX() - 1; },
                    {kPi, 3 * kPi},
                    {5, 5}};
     }},
    {"HelixThroughASphere",
     [](KyrGeoFactory& f) {
       // |P|^2 = 1 + (t / 2 pi)^2 = 4 at t = 2 pi sqrt(3).
       return Scene{UnitHelix(f, {1, 0, 0}, 3.0),
                    f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0),
                    [](const KyrMathPoint& p) { return (p - KyrMathPoint()).Norm() - 2; },
                    {2 * kPi * std::sqrt(3.0)},
                    {1}};
     }},
    {"BezierTouchingAPlane",
     [](KyrGeoFactory& f) {
       // y = 4 t (1 - t) reaches 1 at t = 1/2.
       return Scene{f.CreateBSplineCurve(
                        KyrSplineData(3, 2, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 0, 2, 0, 0}, {})),
                    MakePlane(f, {0, 1, 0}, {0, 1, 0}),
                    [](const KyrMathPoint& p) { return p.GetY() - 1; },
                    {0.5},
                    {5}};
     }},
    {"BezierAcrossACylinder",
     [](KyrGeoFactory& f) {
       return Scene{Winding(f),
                    f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0),
                    Cylinder,
                    {},
                    {}};
     }},
    {"BezierAcrossACone",
     [](KyrGeoFactory& f) {
       // Radius 1 + z tan(pi / 8) about z, on its upper nappe.
       const double slope = std::tan(kPi / 8);
       return Scene{Winding(f),
                    f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, kPi / 8),
                    [slope](const KyrMathPoint& p) {
                      const double rho = 1 + p.GetZ() * slope;
                      return std::hypot(p.GetX(), p.GetY()) - rho;
                    },
                    {},
                    {}};
     }},
    {"BezierAcrossATorus",
     [](KyrGeoFactory& f) {
       // (x^2 + y^2 + z^2 + R^2 - r^2)^2 - 4 R^2 (x^2 + y^2), R = 1.5, r = 0.6.
       return Scene{Winding(f),
                    f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.5, 0.6),
                    [](const KyrMathPoint& p) {
                      const double s = p.GetX() * p.GetX() + p.GetY() * p.GetY();
                      const double q = s + p.GetZ() * p.GetZ() + 2.25 - 0.36;
                      return q * q - 9 * s;
                    },
                    {},
                    {}};
     }},
};

class KyrIntersectionCrvSurGeneralTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_P(KyrIntersectionCrvSurGeneralTest, Points_LieOnBothAtTheirEquationsRoots) {
  const Scene scene = GetParam().make(factory_);
  ASSERT_NE(scene.curve, nullptr);
  ASSERT_NE(scene.surface, nullptr);
  KyrIntersectionCrvSur* op =
      KyrCreateIntersection(&factory_, nullptr, scene.curve, scene.surface, 1);
  ASSERT_EQ(op->Run(), 0);
  std::vector<double> params;
  std::vector<int> types;
  op->BeginningPoint();
  while (op->NextPoint()) {
    const double t = op->GetCrvParam().GetParam();
    const KyrMathPoint p = scene.curve->EvalPoint(KyrCrvParam(t));
    // On the surface at the parameter it gives.
    EXPECT_LE(scene.surface->EvalPoint(op->GetSurParam()).DistanceTo(p), 1e-9) << t;
    params.push_back(t);
    types.push_back(op->GetPointType());
  }
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  op->Remove();
  if (!scene.params.empty()) {
    ASSERT_EQ(params.size(), scene.params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      // A crossing is bisected to the last bit; a touch is the least of the gap, whose
      // parameter the rounding of a square fixes to about the root of the rounding.
      EXPECT_NEAR(params[i], scene.params[i], scene.types[i] == 5 ? 1e-6 : 1e-12) << i;
      EXPECT_EQ(types[i], scene.types[i]) << i;
    }
    return;
  }
  // The crossings of the sign changes of the equation over a dense sampling of the curve, each
  // point found where the equation changes sign around it.
  KyrCrvLimits limits;
  scene.curve->GetLimits(limits);
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  const int samples = 200000;
  int changes = 0;
  double previous = scene.equation(scene.curve->EvalPoint(KyrCrvParam(low)));
  for (int k = 1; k <= samples; ++k) {
    const double value =
        scene.equation(scene.curve->EvalPoint(KyrCrvParam(low + (high - low) * k / samples)));
    if ((value < 0) != (previous < 0)) ++changes;
    previous = value;
  }
  ASSERT_GT(changes, 0);
  ASSERT_EQ(static_cast<int>(params.size()), changes);
  for (std::size_t i = 0; i < params.size(); ++i) {
    EXPECT_EQ(types[i], 1);
    if (i > 0) {
      EXPECT_GT(params[i], params[i - 1]);
    }
    const double h = 1e-9;
    const double before = scene.equation(scene.curve->EvalPoint(KyrCrvParam(params[i] - h)));
    const double after = scene.equation(scene.curve->EvalPoint(KyrCrvParam(params[i] + h)));
    EXPECT_LT(before * after, 0.0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrIntersectionCrvSurGeneralTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

// A helix on its own cylinder runs on it: no p-curve of the cylinder keeps its parameter, so the
// run refuses it; a B-spline curve against a surface apart from it gives nothing.
TEST(KyrIntersectionCrvSurGeneralRules, CurveOnTheSurface_IsRefusedAndOneApartGivesNothing) {
  KyrGeoFactory factory;
  KyrHelix* helix = UnitHelix(factory, {1, 0, 0}, 2.0);
  KyrCylinder* own = factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory, nullptr, helix, own, 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
  op->Remove();
  KyrIntersectionCrvSur* apart = KyrCreateIntersection(
      &factory, nullptr, Winding(factory), factory.CreateSphere(KyrMathPoint(10, 0, 0), 1.0), 1);
  ASSERT_EQ(apart->Run(), 0);
  EXPECT_EQ(apart->GetNumberOfPoints(), 0);
  apart->Remove();
}
