// Two elementary surfaces on one axis: a sphere in a cylinder, a cone through a sphere (its
// other nappe left out), two spheres (one on a reversed axis), a torus on its cylinder and in a
// sphere, tangent circles, a contact on the axis; each circle checked on both surfaces by their
// own equations. Surfaces on different axes are refused unless apart. A sphere touching a
// cylinder or a torus whose axis passes through its centre square to its own axis meets it along
// a meridian, two half circles from pole to pole, each a p-line of both; on a slanted axis the
// circles where a sphere meets a cylinder or a cone are conics of both.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPConic.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/KyrMarchedCheck.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A surface about the z axis: its kind, its sizes, the height of its origin, whether its axis
// runs down (a frame x, -y, -z).
struct Shape {
  enum Kind { kCylinder, kCone, kSphere, kTorus } kind;
  double a, b;  // radius; cone radius and half angle; sphere radius; torus radii
  double z0 = 0.0;
  bool down = false;
};

// The distance-like defect of a point from the shape, by its own equation.
double Defect(const Shape& s, const KyrMathPoint& p) {
  const double rho = std::hypot(p.GetX(), p.GetY()), h = p.GetZ() - s.z0;
  switch (s.kind) {
    case Shape::kCylinder:
      return rho - s.a;
    case Shape::kCone:
      return rho - (s.a + std::tan(s.b) * (s.down ? -h : h));
    case Shape::kSphere:
      return std::hypot(rho, h) - s.a;
    case Shape::kTorus:
      return std::hypot(rho - s.a, h) - s.b;
  }
  return 0.0;
}

struct Circle {
  double h, rho;
};

struct Row {
  const char* name;
  Shape first, second;
  std::vector<Circle> circles;
  bool tangent;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const double kConeHeight = (std::sqrt(7.0) - 1.0) / 2.0;

const Row kRows[] = {
    {"SphereInACylinder",
     {Shape::kCylinder, 1, 0},
     {Shape::kSphere, 2, 0},
     {{-std::sqrt(3.0), 1}, {std::sqrt(3.0), 1}},
     false},
    {"SphereTouchingACylinder", {Shape::kCylinder, 2, 0}, {Shape::kSphere, 2, 0}, {{0, 2}}, true},
    {"ConeThroughASphere",
     {Shape::kCone, 1, kPi / 4},
     {Shape::kSphere, 2, 0},
     {{kConeHeight, 1 + kConeHeight}},
     false},
    {"ConeAndCylinder", {Shape::kCone, 1, kPi / 4}, {Shape::kCylinder, 2, 0}, {{1, 2}}, false},
    {"TwoSpheres", {Shape::kSphere, 2, 0}, {Shape::kSphere, 2, 0, 2}, {{1, std::sqrt(3.0)}}, false},
    {"TwoSpheresOneDown",
     {Shape::kSphere, 2, 0},
     {Shape::kSphere, 2, 0, 2, true},
     {{1, std::sqrt(3.0)}},
     false},
    {"TwoSpheresTouchingOnTheAxis", {Shape::kSphere, 2, 0}, {Shape::kSphere, 1, 0, 3}, {}, false},
    {"TwoSpheresApart", {Shape::kSphere, 2, 0}, {Shape::kSphere, 1, 0, 4}, {}, false},
    {"TorusOnItsCylinder",
     {Shape::kTorus, 3, 1},
     {Shape::kCylinder, 3, 0},
     {{-1, 3}, {1, 3}},
     false},
    {"TorusInASphere",
     {Shape::kTorus, 3, 1},
     {Shape::kSphere, 3, 0},
     {{-std::sqrt(35.0) / 6, 17.0 / 6}, {std::sqrt(35.0) / 6, 17.0 / 6}},
     false},
    {"TorusTouchingACylinderInside",
     {Shape::kTorus, 3, 1},
     {Shape::kCylinder, 2, 0},
     {{0, 2}},
     true},
};

class KyrCoaxialTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrSurface* Make(const Shape& s, double x0 = 0.0) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(x0, 0, s.z0), KyrMathVector(1, 0, 0),
             KyrMathVector(0, s.down ? -1 : 1, 0), KyrMathVector(0, 0, s.down ? -1 : 1));
    switch (s.kind) {
      case Shape::kCylinder:
        return factory_.CreateCylinder(axis, s.a);
      case Shape::kCone:
        return factory_.CreateCone(axis, s.a, s.b);
      case Shape::kSphere:
        return factory_.CreateSphere(axis, s.a);
      case Shape::kTorus:
        return factory_.CreateTorus(axis, s.a, s.b);
    }
    return nullptr;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrCoaxialTest, Parallels_LieOnBothAndRunAlongN1xN2) {
  const Row& row = GetParam();
  KyrSurface* first = Make(row.first);
  KyrSurface* second = Make(row.second);
  ASSERT_TRUE(first && second);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrSurface* s1 = order ? second : first;
    KyrSurface* s2 = order ? first : second;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    // The cylinders and cones within heights [-5, 5] of their own.
    for (const auto& [surface, shape] : {std::pair{first, row.first}, {second, row.second}})
      if (shape.kind == Shape::kCylinder || shape.kind == Shape::kCone) {
        KyrSurLimits limits;
        surface->GetLimits(limits);
        double uLow = 0, vLow = 0, uHigh = 0, vHigh = 0;
        limits.GetExtremities(uLow, vLow, uHigh, vHigh);
        op->SetLimits(surface, KyrSurLimits(uLow, std::max(vLow, -5.0), uHigh, 5.0));
      }
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), static_cast<int>(row.circles.size()));
    std::vector<Circle> found;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      for (KyrSurface* s : {s1, s2}) {
        EXPECT_NE(dynamic_cast<KyrPLine*>(op->GetPCurve(s)), nullptr);
        EXPECT_TRUE(edge->HasCurve(op->GetPCurve(s)));
      }
      double length = 0.0;
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(0.0));
      for (int i = 0; i <= 256; ++i) {
        const KyrMathPoint p = edge->EvalPoint(KyrCrvParam(i / 256.0));
        EXPECT_NEAR(Defect(row.first, p), 0.0, 1e-9);
        EXPECT_NEAR(Defect(row.second, p), 0.0, 1e-9);
        length += p.DistanceTo(previous);
        previous = p;
      }
      const KyrMathPoint start = edge->EvalPoint(KyrCrvParam(0.0));
      const double rho = std::hypot(start.GetX(), start.GetY());
      found.push_back({start.GetZ(), rho});
      EXPECT_NEAR(length, 2 * kPi * rho, 2 * kPi * rho * 1e-4);
      int from = -1, to = -1;
      op->GetStartingPointsIndex(from, to);
      EXPECT_EQ(from, to);  // a whole turn
      const KyrMathPoint middle = edge->EvalPoint(KyrCrvParam(0.5));
      KyrSurParam p1, p2;
      s1->InvertPoint(middle, p1);
      s2->InvertPoint(middle, p2);
      KyrMathVector n1, n2;
      s1->EvalNormal(p1, n1);
      s2->EvalNormal(p2, n2);
      if (row.tangent) {
        const short expected = n1.Dot(n2) > 0.0 ? 3 : 4;
        EXPECT_EQ(op->GetIntersectionSign(s1), expected);
        EXPECT_EQ(op->GetIntersectionSign(s2), expected);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 4);
      } else {
        EXPECT_GT(edge->EvalFirstDerivative(KyrCrvParam(0.5)).Dot(n1.Cross(n2)), 0.0);
        EXPECT_EQ(op->GetIntersectionSign(s1), -1);
        EXPECT_EQ(op->GetIntersectionSign(s2), 1);
      }
    }
    for (const Circle& circle : row.circles) {
      int matches = 0;
      for (const Circle& f : found)
        matches += std::fabs(f.h - circle.h) <= 1e-9 && std::fabs(f.rho - circle.rho) <= 1e-9;
      EXPECT_EQ(matches, 1) << circle.h << ", " << circle.rho;
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCoaxialTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// On different axes: marched when the surfaces meet, nothing when apart.
TEST_F(KyrCoaxialTest, DifferentAxes_MarchedUnlessApart) {
  KyrSurface* cylinder = Make({Shape::kCylinder, 1, 0});
  KyrSurface* near = Make({Shape::kSphere, 1, 0}, 0.5);
  KyrSurface* far = Make({Shape::kSphere, 1, 0}, 10.0);
  KyrSurface* other = Make({Shape::kTorus, 3, 1}, 1.0);
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, cylinder, near, 1);
  op->SetLimits(cylinder, KyrSurLimits(0, -5, 2 * kPi, 5));
  ExpectMarchedCurves(op, cylinder, near);
  op->Remove();
  // The sphere lies in the torus's hole (it comes no farther than 1.5 from the torus's axis,
  // the tube no nearer than 2): nothing.
  op = KyrCreateIntersection(&factory_, nullptr, near, other, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  op->Remove();
  op = KyrCreateIntersection(&factory_, nullptr, cylinder, far, 1);
  op->SetLimits(cylinder, KyrSurLimits(0, -5, 2 * kPi, 5));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  op->Remove();
}

// A sphere of radius 2 about the origin on the z axis, and a cylinder or a torus whose axis runs
// through the origin along `axis` in the plane z = 0, touching the sphere along the great circle
// square to that axis: the two halves of that meridian, from pole to pole, each a p-line of the
// sphere at its longitude (both in its angle limits) and of the other at its height, their points
// on both surfaces by their own equations, their lengths a half turn each, tangent signs.
struct OnAxisRow {
  const char* name;
  Shape other;   // about its own axis, through the origin
  double angle;  // of the other's axis from x, in the plane z = 0
};
void PrintTo(const OnAxisRow& row, std::ostream* os) { *os << row.name; }

class KyrSphereOnAxisTest : public ::testing::TestWithParam<OnAxisRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSphereOnAxisTest, TouchingAlongAMeridian_TwoHalvesOfIt) {
  const OnAxisRow& row = GetParam();
  const KyrMathVector d(std::cos(row.angle), std::sin(row.angle), 0);
  const KyrMathVector z(0, 0, 1);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), z, d.Cross(z), d);
  KyrSurface* other = row.other.kind == Shape::kCylinder
                          ? static_cast<KyrSurface*>(factory_.CreateCylinder(axis, row.other.a))
                          : factory_.CreateTorus(axis, row.other.a, row.other.b);
  KyrSurface* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  ASSERT_TRUE(other && sphere);
  // The defect of a point from the other surface, in its own frame.
  auto defect = [&](const KyrMathPoint& p) {
    const KyrMathVector r = p - KyrMathPoint(0, 0, 0);
    const double h = r.Dot(d);
    const KyrMathPoint local((r - d * h).Norm(), 0, h);
    return Defect(row.other, local);
  };
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "sphere first" : "sphere second");
    KyrSurface* s1 = order ? sphere : other;
    KyrSurface* s2 = order ? other : sphere;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    op->SetLimits(sphere, KyrSurLimits(0, -kPi / 2, 2 * kPi, kPi / 2));
    if (row.other.kind == Shape::kCylinder) op->SetLimits(other, KyrSurLimits(0, -5, 2 * kPi, 5));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), 2);
    std::vector<double> longitudes;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      auto* onSphere = dynamic_cast<KyrPLine*>(op->GetPCurve(sphere));
      ASSERT_NE(onSphere, nullptr);
      EXPECT_NE(dynamic_cast<KyrPLine*>(op->GetPCurve(other)), nullptr);
      const KyrSurParam from = onSphere->EvalParam(KyrCrvParam(0.0));
      const KyrSurParam to = onSphere->EvalParam(KyrCrvParam(1.0));
      EXPECT_DOUBLE_EQ(from.GetU(), to.GetU());
      EXPECT_GE(from.GetU(), 0.0);
      EXPECT_LE(from.GetU(), 2 * kPi);
      EXPECT_NEAR(std::fabs(to.GetV() - from.GetV()), kPi, 1e-12);
      longitudes.push_back(from.GetU());
      double length = 0.0;
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(0.0));
      for (int i = 0; i <= 256; ++i) {
        const KyrMathPoint p = edge->EvalPoint(KyrCrvParam(i / 256.0));
        EXPECT_NEAR(p.DistanceTo(KyrMathPoint(0, 0, 0)), 2.0, 1e-9);
        EXPECT_NEAR(defect(p), 0.0, 1e-9);
        EXPECT_NEAR((p - KyrMathPoint(0, 0, 0)).Dot(d), 0.0, 1e-9);
        length += p.DistanceTo(previous);
        previous = p;
      }
      EXPECT_NEAR(length, 2 * kPi, 2 * kPi * 1e-4);
      const KyrMathPoint middle = edge->EvalPoint(KyrCrvParam(0.5));
      KyrSurParam p1, p2;
      s1->InvertPoint(middle, p1);
      s2->InvertPoint(middle, p2);
      KyrMathVector n1, n2;
      s1->EvalNormal(p1, n1);
      s2->EvalNormal(p2, n2);
      const short expected = n1.Dot(n2) > 0.0 ? 3 : 4;
      EXPECT_EQ(op->GetIntersectionSign(s1), expected);
      EXPECT_EQ(op->GetIntersectionSign(s2), expected);
      EXPECT_EQ(op->GetIntersectionCrossing(s1), 4);
      EXPECT_EQ(op->GetIntersectionCrossing(s2), 4);
    }
    // The halves lie at opposite longitudes, square to the other's axis.
    ASSERT_EQ(longitudes.size(), 2u);
    EXPECT_NEAR(std::fabs(std::remainder(longitudes[0] - longitudes[1], 2 * kPi)), kPi, 1e-12);
    EXPECT_NEAR(std::fabs(std::cos(longitudes[0] - row.angle)), 0.0, 1e-12);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSphereOnAxisTest,
    ::testing::ValuesIn({OnAxisRow{"CylinderAlongX", {Shape::kCylinder, 2, 0}, 0},
                         // The meridian on the sphere's seam.
                         OnAxisRow{"CylinderAlongYOnTheSeam", {Shape::kCylinder, 2, 0}, kPi / 2},
                         OnAxisRow{"CylinderSlanted", {Shape::kCylinder, 2, 0}, 3 * kPi / 4},
                         // The sphere in the torus's hole, touching its inner equator.
                         OnAxisRow{"TorusAroundTheSphere", {Shape::kTorus, 3, 1}, kPi / 6},
                         // The torus in the sphere, touching it along its outer equator.
                         OnAxisRow{"TorusInsideTheSphere", {Shape::kTorus, 1.5, 0.5}, kPi / 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere whose poles lie along z, centred on the axis d of a cylinder or a cone slanted from
// z by 0.6 rad (not square to the sphere's axis): the circles where they meet are no iso-lines of
// the sphere, each a conic of both in closed form (p-conics), cut into arcs by the seams: their
// points on both surfaces by their own equations, their lengths the circles' in all, the contact
// codes a tangent's where the surfaces touch along the circle and a crossing's elsewhere.
struct SlantedAxisRow {
  const char* name;
  Shape other;            // about d through the origin
  double centre, radius;  // the sphere's centre along d and its radius
  double length;          // of the circles in all
  bool tangent;
};
void PrintTo(const SlantedAxisRow& row, std::ostream* os) { *os << row.name; }

class KyrSphereOnASlantedAxisTest : public ::testing::TestWithParam<SlantedAxisRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSphereOnASlantedAxisTest, CirclesOfBoth_AsConics) {
  const SlantedAxisRow& row = GetParam();
  const KyrMathVector d(std::sin(0.6), 0, std::cos(0.6));
  const KyrMathVector y(0, 1, 0);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), y.Cross(d), y, d);
  KyrSurface* other =
      row.other.kind == Shape::kCylinder
          ? static_cast<KyrSurface*>(factory_.CreateCylinder(axis, row.other.a))
          : static_cast<KyrSurface*>(factory_.CreateCone(axis, row.other.a, row.other.b));
  const KyrMathPoint centre = KyrMathPoint(0, 0, 0) + d * row.centre;
  KyrSurface* sphere = factory_.CreateSphere(centre, row.radius);
  ASSERT_TRUE(other && sphere);
  auto defect = [&](const KyrMathPoint& p) {
    const KyrMathVector r = p - KyrMathPoint(0, 0, 0);
    const double h = r.Dot(d);
    return Defect(row.other, KyrMathPoint((r - d * h).Norm(), 0, h));
  };
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "sphere first" : "sphere second");
    KyrSurface* s1 = order ? sphere : other;
    KyrSurface* s2 = order ? other : sphere;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    op->SetLimits(sphere, KyrSurLimits(0, -kPi / 2, 2 * kPi, kPi / 2));
    op->SetLimits(other, KyrSurLimits(0, -5, 2 * kPi, 6));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_GT(op->GetNumberOfCurves(), 0);
    double length = 0.0;
    while (op->NextCurve()) {
      EXPECT_NE(dynamic_cast<KyrPConic*>(op->GetPCurve(sphere)), nullptr);
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      KyrCrvLimits limits;
      edge->GetLimits(limits);
      const double t0 = limits.GetLow().GetParam(), t1 = limits.GetHigh().GetParam();
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(t0));
      for (int i = 0; i <= 256; ++i) {
        const KyrMathPoint p = edge->EvalPoint(KyrCrvParam(t0 + (t1 - t0) * i / 256.0));
        EXPECT_NEAR(p.DistanceTo(centre), row.radius, 1e-9);
        EXPECT_NEAR(defect(p), 0.0, 1e-9);
        length += p.DistanceTo(previous);
        previous = p;
      }
      const short crossing = op->GetIntersectionCrossing(s1);
      EXPECT_EQ(crossing == 4, row.tangent) << crossing;
      EXPECT_EQ(op->GetIntersectionCrossing(s2), crossing);
    }
    EXPECT_NEAR(length, row.length, row.length * 1e-4);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSphereOnASlantedAxisTest,
    ::testing::ValuesIn({
        // Touching the cylinder's side along the great circle square to d.
        SlantedAxisRow{"TouchingACylinder", {Shape::kCylinder, 2, 0}, 0, 2, 4 * kPi, true},
        // Through a thinner cylinder: two circles of radius 1.5.
        SlantedAxisRow{"ThroughACylinder", {Shape::kCylinder, 1.5, 0}, 0, 2, 6 * kPi, false},
        // In the cone of radius 1 + h / 2 about d, touching its side along the circle of radius
        // 1.6 at the height 1.2: the sphere about the height 2 of radius 4 / sqrt 5.
        SlantedAxisRow{"TouchingAConeOffItsCentre",
                       {Shape::kCone, 1, std::atan(0.5)},
                       2,
                       4 / std::sqrt(5.0),
                       3.2 * kPi,
                       true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
