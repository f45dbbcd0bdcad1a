// The four booleans of a box with a curved body (a cylinder in the layouts of a box's corner,
// side and top, turned through the top, a sphere, a cone, a countersink, a torus) and of two
// cylinders, through the public operator as kyrtopo calls it. Every row runs in both orders
// where the order must not matter (union and intersection), twice in each, each run in a fresh
// factory, and checks: a result body unless the exact result is empty, its closed shells, the
// model's check-up around it and the operands, the body checker on it, no member met that is
// not built yet, its volume (KyrMeasureSolid) and the volume the explicit checks measure of its
// lumps within 1e-6 of the exact volume computed here (relative, or of the operands' volumes for
// an empty result), and the two runs writing the same bytes through the model stream. A row
// runs in a child process, so that a crash fails that row only.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrBuildRevolutionSolid.h"
#include "KyrCheckerBody.h"
#include "KyrCone.h"
#include "KyrCreateBodyChecker.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTestCylinderAlong.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestSections.h"
#include "boolean/KyrTestTurnedBody.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using namespace KyrTouchingTable;

constexpr double kPi = std::numbers::pi;

using Maker = std::function<KyrBody*(KyrGeoFactory&)>;

// The plane along which a box's side cuts a ring: the coordinate `axis` (0 for x, 1 for y) at
// `at`, the box on the side beyond it (`boxAbove`) or below it; the ring's radii, for the area
// of its surface inside the box.
struct RingCut {
  int axis = -1;
  double at = 0;
  bool boxAbove = true;
  double R = 0, r = 0;
  // The signed distance of `p` from the plane, positive inside the box.
  double Inside(const KyrMathPoint& p) const {
    const double x = axis == 0 ? p.GetX() : p.GetY();
    return boxAbove ? x - at : at - x;
  }
};

// Two operands, their exact volumes and the exact volume of their intersection; for a ring cut
// by a box's side, the cut.
struct Layout {
  const char* name;
  Maker a, b;
  double volumeA, volumeB, common;
  RingCut cut = {};
  // The common part computed when the row runs, for layouts whose quadrature is long (the test
  // binary builds every row's layout when it starts, once per test in a run of one per process).
  std::function<double()> commonWhenRun = {};
};

struct Row {
  std::string name;
  Layout layout;
  Op op;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

double ExactVolume(const Layout& l, Op op) {
  const double common = l.commonWhenRun ? l.commonWhenRun() : l.common;
  switch (op) {
    case Op::kUnion:
      return l.volumeA + l.volumeB - common;
    case Op::kInter:
      return common;
    case Op::kAMinusB:
      return l.volumeA - common;
    case Op::kBMinusA:
      return l.volumeB - common;
  }
  return 0;
}

Maker Box10() {
  return [](KyrGeoFactory& f) {
    return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  };
}
Maker Cylinder(double x, double y, double z, double r, double h) {
  return [=](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(x, y, z), r, h); };
}
// The cylinder of radius r about the line through `through`, its axis turned by `degrees` from z
// about the horizontal line at `heading` degrees from x, from -half to half along its axis.
Maker CylinderTurnedAbout(const KyrMathPoint& through, double heading, double degrees, double r,
                          double half) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    const double a = degrees * kPi / 180, h = heading * kPi / 180;
    const KyrMathVector d(std::cos(h), std::sin(h), 0);
    // 0 - ... keeps the zeros of a turn about x positive, the frame such turns always had.
    const KyrMathVector y(0 - std::sin(h) * std::cos(a), std::cos(h) * std::cos(a), -std::sin(a));
    const KyrMathVector z(0 - std::sin(h) * std::sin(a), std::cos(h) * std::sin(a), std::cos(a));
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!impl || !KyrBuildClosedCylinder(f, impl, through, d, y, z, r, -half, half)) return nullptr;
    return body;
  };
}
// The cylinder of radius r about the line through `through` turned by `degrees` from z about x,
// from -half to half along its axis.
Maker TurnedCylinder(const KyrMathPoint& through, double degrees, double r, double half) {
  return CylinderTurnedAbout(through, 0, degrees, r, half);
}
// The cone of half angle atan(1/2) with its apex at the origin and its axis a = (sin, 0, cos)
// of that angle, from the apex to the base disc of radius 2 at 4 along a: its generator
// opposite the axis's tilt runs straight up, parallel to every plane x = c.
Maker TiltedCone() {
  return [](KyrGeoFactory& f) -> KyrBody* {
    const double alpha = std::atan(0.5);
    const KyrMathVector x(std::cos(alpha), 0, -std::sin(alpha)), y(0, 1, 0),
        z(std::sin(alpha), 0, std::cos(alpha));
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), x, y, z);
    KyrCone* cone = f.CreateCone(axis, 0.0, alpha);
    if (!impl || !cone ||
        !KyrBuildRevolutionSolid(f, impl, cone, KyrMathPoint(0, 0, 0), x, y, z, {0, 0, 0},
                                 {4, 4, 2}))
      return nullptr;
    return body;
  };
}

Maker Sphere(double x, double y, double z, double r) {
  return [=](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(x, y, z), r); };
}
Maker Cone(double x, double y, double z, double r0, double r1, double h) {
  return [=](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(x, y, z), r0, r1, h); };
}
Maker Torus(double x, double y, double z, double big, double r) {
  return [=](KyrGeoFactory& f) { return KyrMakeTorus(f, KyrMathPoint(x, y, z), big, r); };
}

double CylinderVolume(double r, double h) { return kPi * r * r * h; }
double FrustumVolume(double r0, double r1, double h) {
  return kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}
double BallVolume(double r) { return 4 * kPi * r * r * r / 3; }
// The cap of height h of a ball of radius r.
double CapVolume(double r, double h) { return kPi * h * h * (3 * r - h) / 3; }
// The lens two discs of radius r whose centres lie d apart have in common.
double LensArea(double r, double d) {
  return 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
}

// The area two discs of radii r1 and r2 whose centres lie d apart have in common: nothing when
// they are apart or touch outside, the smaller disc when it lies in the other, else the two
// circular segments beyond their common chord.
double LensArea(double r1, double r2, double d) {
  if (d >= r1 + r2) return 0;
  if (d <= std::fabs(r1 - r2)) return kPi * std::min(r1, r2) * std::min(r1, r2);
  const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
  const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
  return r1 * r1 * a1 + r2 * r2 * a2 -
         0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}
// The cylinder about the vertical line through (x, y) of radius r between the heights z0 and z1.
struct Upright {
  double x, y, r, z0, z1;
};
// The layout of two upright cylinders: their common part is the lens of their sections over
// the heights both span.
Layout ParallelCylinders(const char* name, const Upright& a, const Upright& b) {
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  const double heights = std::max(0.0, std::min(a.z1, b.z1) - std::max(a.z0, b.z0));
  return {name,
          Cylinder(a.x, a.y, a.z0, a.r, a.z1 - a.z0),
          Cylinder(b.x, b.y, b.z0, b.r, b.z1 - b.z0),
          kPi * a.r * a.r * (a.z1 - a.z0),
          kPi * b.r * b.r * (b.z1 - b.z0),
          LensArea(a.r, b.r, d) * heights};
}

// The integral of `f` over [a, b] by Gauss-Legendre's five points on `pieces` equal pieces.
double Integral(const std::function<double(double)>& f, double a, double b, int pieces = 2000) {
  return KyrTestSections::GaussIntegral(f, a, b, pieces);
}
// The part of the disc of radius r beyond the chord at distance c from its centre (c may be
// negative: the larger part).
double SegmentArea(double r, double c) {
  if (c >= r) return 0;
  if (c <= -r) return kPi * r * r;
  return r * r * std::acos(c / r) - c * std::sqrt(r * r - c * c);
}
// The part beyond the plane x = c of the cone of radius r0 at z = 0 narrowing to its apex at
// z = h about the z axis: its sections across the axis are discs cut by the chord at c, empty
// above the height where the radius comes down to c.
double ConeBeyond(double r0, double h, double c) {
  const auto radius = [=](double z) { return r0 * (1 - z / h); };
  const double top = c > 0 ? h * (1 - c / r0) : h;
  return Integral([&](double z) { return SegmentArea(radius(z), c); }, 0, top);
}
// The part beyond the plane at distance c from the axis of the ring of radii R and r (the axis
// in the plane's direction): at the height r sin t across the tube its section is the annulus
// between the circles of radii R -+ r cos t, cut by the chord at c; the inner circle's segment
// vanishes where R - r cos t comes down to c, where the integrand is split.
double TorusBeyond(double R, double r, double c) {
  const auto slice = [=](double t) {
    const double s = r * std::cos(t);
    return (SegmentArea(R + s, c) - SegmentArea(R - s, c)) * r * std::cos(t);
  };
  std::vector<double> cuts{-kPi / 2, kPi / 2};
  if (R - r < c && c < R) {
    const double at = std::acos((R - c) / r);
    cuts = {-kPi / 2, -at, at, kPi / 2};
  }
  double sum = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) sum += Integral(slice, cuts[k], cuts[k + 1]);
  return sum;
}

// The part n . x < d of the ring of radii R and r about the z axis through the origin, for a
// unit normal n: in the half-plane of the angle phi round the axis, the plane is the line
// a rho + n_z z = d (a = n_x cos phi + n_y sin phi) across the tube's section, the disc of
// radius r about (R, 0), at the distance h = (d - a R) / L from its centre along the line's unit
// normal m = (a, n_z) / L. The part of the disc on the near side has the area pi r^2 less the
// segment beyond the chord at h, and its moment about the axis is R times that area less
// m_rho (2/3) (r^2 - h^2)^(3/2), the moment of the segment along m; summed round the axis
// (volume = integral of rho dA dphi), the integrand split where the line leaves the disc.
double RingBefore(double R, double r, const KyrMathVector& n, double d) {
  const auto section = [=](double phi) {
    const double a = n.GetX() * std::cos(phi) + n.GetY() * std::sin(phi);
    const double L = std::hypot(a, n.GetZ());
    if (L < 1e-300) return d > 0 ? kPi * r * r * R : 0.0;
    const double h = (d - a * R) / L;
    if (h >= r) return kPi * r * r * R;
    if (h <= -r) return 0.0;
    const double moment = 2.0 / 3.0 * std::pow(r * r - h * h, 1.5);
    return R * (kPi * r * r - SegmentArea(r, h)) - a / L * moment;
  };
  // The angles where |h| = r, found between samples and refined by halving.
  const auto missedBy = [=](double phi) {
    const double a = n.GetX() * std::cos(phi) + n.GetY() * std::sin(phi);
    const double h = (d - a * R) / std::hypot(a, n.GetZ());
    return (h - r) * (h + r);
  };
  std::vector<double> cuts{0};
  const int samples = 720;
  for (int k = 0; k < samples; ++k) {
    double lo = 2 * kPi * k / samples, hi = 2 * kPi * (k + 1) / samples;
    if ((missedBy(lo) > 0) == (missedBy(hi) > 0)) continue;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      ((missedBy(mid) > 0) == (missedBy(lo) > 0) ? lo : hi) = mid;
    }
    cuts.push_back(0.5 * (lo + hi));
  }
  cuts.push_back(2 * kPi);
  double sum = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) sum += Integral(section, cuts[k], cuts[k + 1]);
  return sum;
}

// The area of the ring's surface beyond the plane at distance c from its axis (the axis in the
// plane's direction): on the circle round the axis at the angle v round the tube, of radius
// R + r cos v, the arc beyond the plane spans 2 acos(c / (R + r cos v)), each of its points
// standing for r (R + r cos v) of area per unit of angle; the integrand is split where the
// circle comes down to the plane.
double TorusAreaBeyond(double R, double r, double c) {
  const auto circle = [=](double v) {
    const double rho = R + r * std::cos(v);
    return 2 * std::acos(std::clamp(c / rho, -1.0, 1.0)) * r * rho;
  };
  std::vector<double> cuts{-kPi, kPi};
  if (R - r < c && c < R + r) {
    const double at = std::acos((c - R) / r);
    cuts = {-at, at};
  }
  if (c >= R + r) return 0;
  double sum = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) sum += Integral(circle, cuts[k], cuts[k + 1]);
  return sum;
}

// The part x < c (c > 0) of the tilted cone: its sections across its axis at the height v are
// discs of radius v / 2 whose centres stand at x = v sin(alpha), cut by the plane x = c along the
// chord at (c - v sin(alpha)) / cos(alpha) from the centre (along the section's own x); below
// the height c / (2 sin(alpha)) the whole disc lies before the plane.
double TiltedConeBefore(double c) {
  const double alpha = std::atan(0.5);
  const auto slice = [=](double v) {
    const double r = v / 2;
    return kPi * r * r - SegmentArea(r, (c - v * std::sin(alpha)) / std::cos(alpha));
  };
  const double kink = std::min(4.0, c / (2 * std::sin(alpha)));
  return Integral(slice, 0, kink) + Integral(slice, kink, 4);
}

using KyrTestSections::DiscInRectangleArea;

// The ball of radius r whose centre lies at the distance d from the axis of the cylinder of
// radius 2 about the z axis from 0 to 10, at the angle `degrees` from its seam (along x), in
// the plane of its top (z = 10) or of its bottom (z = 0): the plane cuts the ball along the
// disc of radius sqrt(r^2 - h^2) at the height h from the centre, and the common part is the
// lens of that disc and the cylinder's section over the half of the ball inside the heights.
Layout BallAtTheRim(const char* name, double degrees, double d, double r, bool top = true) {
  const double a = degrees * kPi / 180;
  const double z = top ? 10 : 0;
  return {name,
          Cylinder(0, 0, 0, 2, 10),
          Sphere(d * std::cos(a), d * std::sin(a), z, r),
          CylinderVolume(2, 10),
          BallVolume(r),
          Integral([=](double h) { return LensArea(2, std::sqrt(std::max(0.0, r * r - h * h)), d); },
                   0, r)};
}

Maker Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
  return [=](KyrGeoFactory& f) { return KyrMakeBox(f, lo, hi); };
}

// The tilted cone and the box [-5, c] x [-5, 5] x [-1, 6], whose side x = c (0 < c < 3.5) cuts
// the cone along a parabola and its base along a chord.
Layout ParabolaCut(const char* name, double c) {
  return {name,
          TiltedCone(),
          Box(KyrMathPoint(-5, -5, -1), KyrMathPoint(c, 5, 6)),
          FrustumVolume(2, 0, 4),
          (c + 5) * 10 * 7,
          TiltedConeBefore(c)};
}

// The ring of radii 3 and 1 about the vertical line through (5, 5, 5) and the cylinder of radius
// 6 and length 6 whose axis is turned by `degrees` from z about the horizontal line at `heading`
// degrees from x and whose top cap's plane lies `offset` from the ring's centre along that axis
// (the cylinder ends 6 - offset below that plane, still beyond the ring for an offset below 2):
// the common part is the ring's part before that plane.
Layout RingCutOffItsCentreAbout(const char* name, double heading, double degrees, double offset) {
  const double a = degrees * kPi / 180, h = heading * kPi / 180;
  const KyrMathVector n(0 - std::sin(h) * std::sin(a), std::cos(h) * std::sin(a), std::cos(a));
  const double back = 3 - offset;
  const KyrMathPoint through(5 - back * n.GetX(), 5 - back * n.GetY(), 5 - back * n.GetZ());
  return {name,
          Torus(5, 5, 5, 3, 1),
          CylinderTurnedAbout(through, heading, degrees, 6, 3),
          2 * kPi * kPi * 3,
          CylinderVolume(6, 6),
          offset == 0 ? kPi * kPi * 3 : RingBefore(3, 1, n, offset)};
}

// The same with the cap's plane through the ring's centre: it cuts the ring away from the tilts
// where it meets the ring along circles, and the point reflection through the centre, which
// keeps the ring and swaps the plane's sides, leaves half of the ring on each side.
Layout RingCutThroughItsCentreAbout(const char* name, double heading, double degrees) {
  return RingCutOffItsCentreAbout(name, heading, degrees, 0);
}

// The same turned about x: the cap's plane holds the point (9, 5, 5) where the ring's seams cross.
Layout RingCutThroughItsCentre(const char* name, double degrees) {
  return RingCutThroughItsCentreAbout(name, 0, degrees);
}

// The box [0,10]^3 with each curved body, and the pairs of cylinders. A cylinder of radius 2
// and of height 20 from z = -5 goes through the box's top and bottom.
std::vector<Layout> Layouts() {
  const double box = 1000;
  const double cylinder = CylinderVolume(2, 20);
  return {
      {"CylinderThroughTopAndBottom", Box10(), Cylinder(5, 5, -5, 2, 20), box, cylinder,
       CylinderVolume(2, 10)},
      {"CylinderAtACornerOverTheHeight", Box10(), Cylinder(0, 0, -5, 2, 20), box, cylinder,
       CylinderVolume(2, 10) / 4},
      {"CylinderTangentToASideOverTheHeight", Box10(), Cylinder(12, 5, -5, 2, 20), box, cylinder,
       0},
      {"CylinderAtACornerOfTheTop", Box10(), Cylinder(10, 10, 5, 2, 10), box, CylinderVolume(2, 10),
       CylinderVolume(2, 5) / 4},
      {"CylinderCutByASideAndTheTop", Box10(), Cylinder(10, 5, 5, 2, 10), box,
       CylinderVolume(2, 10), CylinderVolume(2, 5) / 2},
      {"CylinderInsideThroughTheTop", Box10(), Cylinder(5, 5, 6, 2, 8), box, CylinderVolume(2, 8),
       CylinderVolume(2, 4)},
      // The plane of the top meets the axis 3 from either cap: the part below it is as much as
      // a straight cylinder 3 long.
      {"CylinderTurned10DegreesThroughTheTop", Box10(),
       TurnedCylinder(KyrMathPoint(5, 5, 10), 10, 2, 3), box, CylinderVolume(2, 6),
       CylinderVolume(2, 3)},
      {"SphereThroughTheTop", Box10(), Sphere(5, 5, 11, 3), box, BallVolume(3), CapVolume(3, 2)},
      {"SphereHalvedByTheTop", Box10(), Sphere(5, 5, 10, 3), box, BallVolume(3), BallVolume(3) / 2},
      {"SphereAtACorner", Box10(), Sphere(10, 10, 10, 3), box, BallVolume(3), BallVolume(3) / 8},
      {"SphereInside", Box10(), Sphere(5, 5, 5, 2), box, BallVolume(2), BallVolume(2)},
      {"SphereTangentToTheTop", Box10(), Sphere(5, 5, 13, 3), box, BallVolume(3), 0},
      {"ConeApexThroughTheTop", Box10(), Cone(5, 5, 5, 2, 0, 10), box, FrustumVolume(2, 0, 10),
       FrustumVolume(2, 1, 5)},
      {"CountersinkThroughTheTop", Box10(), Cone(5, 5, 8, 1, 3, 4), box, FrustumVolume(1, 3, 4),
       FrustumVolume(1, 2, 2)},
      {"TorusHalvedByTheTop", Box10(), Torus(5, 5, 10, 3, 1), box, 2 * kPi * kPi * 3,
       kPi * kPi * 3},
      {"TwoParallelCylindersOverlapping", Cylinder(0, 0, 0, 2, 10), Cylinder(2, 0, -2, 2, 14),
       CylinderVolume(2, 10), CylinderVolume(2, 14), LensArea(2, 2) * 10},
      // Two upright cylinders side by side, the first of radius 2 about the z axis from 0 to
      // 10 (its seam at angle 0, along x): the second of other radii, off along other
      // directions, overlapping, inside, touching inside or outside, through both caps of the
      // first, through one, between them, or with coplanar caps.
      ParallelCylinders("ParallelRadii2And1", {0, 0, 2, 0, 10}, {2, 0, 1, -2, 12}),
      ParallelCylinders("ParallelRadii2And1_5OffDiagonal", {0, 0, 2, 0, 10},
                        {1.2, 1.6, 1.5, -2, 12}),
      ParallelCylinders("ParallelRadii2And3OffAlongY", {0, 0, 2, 0, 10}, {0, -3, 3, -2, 12}),
      ParallelCylinders("ParallelEqualOffAlongY", {0, 0, 2, 0, 10}, {0, 2, 2, -2, 12}),
      ParallelCylinders("ParallelThroughTheTopOnly", {0, 0, 2, 0, 10}, {-1.5, 0.5, 1, 6, 12}),
      ParallelCylinders("ParallelBetweenTheCaps", {0, 0, 2, 0, 10}, {-1.5, -1, 1.25, 3, 7}),
      ParallelCylinders("ParallelInsideThroughBothCaps", {0, 0, 2, 0, 10}, {-0.5, 0.3, 1, -2, 12}),
      ParallelCylinders("ParallelInsideBetweenTheCaps", {0, 0, 2, 0, 10}, {-0.5, 0.3, 1, 2, 8}),
      ParallelCylinders("ParallelTouchingInside", {0, 0, 2, 0, 10}, {0, 1, 1, -2, 12}),
      ParallelCylinders("ParallelTouchingOutside", {0, 0, 2, 0, 10}, {0, -3, 1, -2, 12}),
      ParallelCylinders("ParallelTouchingInsideOnTheSeam", {0, 0, 2, 0, 10}, {1, 0, 1, -2, 12}),
      // Touching inside along a line at other angles round both (a quarter, a half and three
      // quarters round, and off the quarters), of another radius, or through one cap only.
      ParallelCylinders("ParallelTouchingInsideAtAHalfTurn", {0, 0, 2, 0, 10}, {-1, 0, 1, -2, 12}),
      ParallelCylinders("ParallelTouchingInsideAtThreeQuarters", {0, 0, 2, 0, 10},
                        {0, -1, 1, -2, 12}),
      ParallelCylinders("ParallelTouchingInsideOffTheQuarters", {0, 0, 2, 0, 10},
                        {0.6, 0.8, 1, -2, 12}),
      ParallelCylinders("ParallelTouchingInsideRadius1_5", {0, 0, 2, 0, 10}, {0, 0.5, 1.5, -2, 12}),
      ParallelCylinders("ParallelTouchingInsideThroughTheTop", {0, 0, 2, 0, 10},
                        {0, 1, 1, 4, 12}),
      ParallelCylinders("ParallelTouchingOutsideOnTheSeam", {0, 0, 2, 0, 10}, {3, 0, 1, -2, 12}),
      ParallelCylinders("ParallelCapsCoplanar", {0, 0, 2, 0, 10}, {-2, 1, 1.5, 0, 10}),
      ParallelCylinders("ParallelOneCapCoplanar", {0, 0, 2, 0, 10}, {-2, 1, 1.5, 0, 12}),
      // One pair of caps coplanar, the second cylinder's seam inside the first or outside it,
      // at the bottom or at the top, of smaller or larger radius, or the second the shorter.
      ParallelCylinders("ParallelOneCapCoplanarAtTheTop", {0, 0, 2, 0, 10}, {-2, 1, 1.5, -2, 10}),
      ParallelCylinders("ParallelOneCapCoplanarSeamOutside", {0, 0, 2, 0, 10},
                        {2, 1, 1.5, 0, 12}),
      ParallelCylinders("ParallelOneCapCoplanarAtTheTopSeamOutside", {0, 0, 2, 0, 10},
                        {2, 1, 1.5, -2, 10}),
      ParallelCylinders("ParallelOneCapCoplanarRadius1", {0, 0, 2, 0, 10}, {-1.5, -1, 1, 0, 12}),
      ParallelCylinders("ParallelOneCapCoplanarAtTheTopRadius1", {0, 0, 2, 0, 10},
                        {-1.5, -1, 1, -2, 10}),
      ParallelCylinders("ParallelOneCapCoplanarRadius3", {0, 0, 2, 0, 10}, {-3, 0.5, 3, 0, 12}),
      ParallelCylinders("ParallelOneCapCoplanarAtTheTopRadius3", {0, 0, 2, 0, 10},
                        {-3, 0.5, 3, -2, 10}),
      ParallelCylinders("ParallelOneCapCoplanarSecondShorter", {0, 0, 2, 0, 10},
                        {-2, 1, 1.5, 0, 6}),
      ParallelCylinders("ParallelOneCapCoplanarAtTheTopSecondShorter", {0, 0, 2, 0, 10},
                        {-2, 1, 1.5, 4, 10}),
      ParallelCylinders("ParallelApart", {0, 0, 2, 0, 10}, {-3, 4, 1.5, -2, 12}),
      // A ball and a cone about a vertical line through the rim of the top of the cylinder of
      // radius 2 about the z axis from 0 to 10: the plane of the top cuts each along a circle
      // that crosses the top's edge twice; their common parts are the lenses of the sections.
      {"BallOnTheRimOfACylinder", Cylinder(0, 0, 0, 2, 10), Sphere(1.8, 0.3, 10, 1.5),
       CylinderVolume(2, 10), BallVolume(1.5),
       Integral(
           [](double z) {
             return LensArea(2, std::sqrt(2.25 - (z - 10) * (z - 10)), std::hypot(1.8, 0.3));
           },
           8.5, 10)},
      // The ball's centre on the cylinder: its poles lie on the lateral face.
      {"BallCentredOnTheRimOfACylinder", Cylinder(0, 0, 0, 2, 10), Sphere(2, 0, 10, 1.5),
       CylinderVolume(2, 10), BallVolume(1.5),
       Integral([](double z) { return LensArea(2, std::sqrt(2.25 - (z - 10) * (z - 10)), 2); },
                8.5, 10)},
      // The ball's centre on the rim at other angles from the cylinder's seam, on the bottom
      // rim, of other radii (reaching past the axis), and just inside or outside the rim, its
      // poles just off the lateral face.
      BallAtTheRim("BallCentredOnTheRimAtAQuarterTurn", 90, 2, 1.5),
      BallAtTheRim("BallCentredOnTheRimAtAHalfTurn", 180, 2, 1.5),
      BallAtTheRim("BallCentredOnTheRimAtThreeQuarters", 270, 2, 1.5),
      BallAtTheRim("BallCentredOnTheRimOffTheQuarters", 131, 2, 1.5),
      BallAtTheRim("BallCentredOnTheBottomRim", 0, 2, 1.5, false),
      BallAtTheRim("BallCentredOnTheBottomRimOffTheQuarters", 200, 2, 1.5, false),
      BallAtTheRim("BallOfRadius1CentredOnTheRim", 0, 2, 1),
      BallAtTheRim("BallOfRadius2_5CentredOnTheRim", 45, 2, 2.5),
      BallAtTheRim("BallCentredJustInsideTheRim", 0, 1.99, 1.5),
      BallAtTheRim("BallCentredJustOutsideTheRim", 0, 2.01, 1.5),
      BallAtTheRim("BallCentredJustInsideTheRimOffTheSeam", 60, 1.95, 1.5),
      BallAtTheRim("BallCentredJustOutsideTheRimOffTheSeam", 60, 2.05, 1.5),
      // The rim's ball at more angles, top and bottom, and larger ones (of radius 2.5 on the
      // bottom rim, of radius 3 reaching past the axis): a pole of each on the lateral face.
      BallAtTheRim("BallCentredOnTheRimAt200Degrees", 200, 2, 1.5),
      BallAtTheRim("BallCentredOnTheBottomRimAt290Degrees", 290, 2, 1.5, false),
      BallAtTheRim("BallCentredOnTheBottomRimAt110Degrees", 110, 2, 1.5, false),
      BallAtTheRim("BallOfRadius2_5CentredOnTheBottomRimAt160Degrees", 160, 2, 2.5, false),
      BallAtTheRim("BallOfRadius3CentredOnTheRimAt20Degrees", 20, 2, 3),
      {"ConeOnTheRimOfACylinder", Cylinder(0, 0, 0, 2, 10), Cone(2, 0, 8, 1.5, 0.5, 4),
       CylinderVolume(2, 10), FrustumVolume(1.5, 0.5, 4),
       Integral([](double z) { return LensArea(2, 1.5 - 0.25 * (z - 8), 2); }, 8, 10)},
      {"TwoCoaxialCylinders", Cylinder(0, 0, 0, 3, 10), Cylinder(0, 0, -2, 1, 14),
       CylinderVolume(3, 10), CylinderVolume(1, 14), CylinderVolume(1, 10)},
      // The cylinder of radius 1 about the axis of the cone of radius 2 narrowing to its apex 4
      // above: inside the cone up to the height 2 where the cone's radius is 1, above it the
      // cone's tip of radius 1 and height 2.
      {"ConeAndCoaxialCylinder", Cone(0, 0, 0, 2, 0, 4), Cylinder(0, 0, -1, 1, 6),
       FrustumVolume(2, 0, 4), CylinderVolume(1, 6), CylinderVolume(1, 2) + FrustumVolume(1, 0, 2)},
      // A box's side x = 0.8 parallel to the cone's axis cuts its lateral face along a
      // hyperbola.
      {"ConeCutBesideItsAxis", Cone(0, 0, 0, 2, 0, 4),
       Box(KyrMathPoint(0.8, -5, -1), KyrMathPoint(5, 5, 5)), FrustumVolume(2, 0, 4), 4.2 * 10 * 6,
       ConeBeyond(2, 4, 0.8)},
      // A box's side parallel to a generator of a cone cuts its lateral face along a parabola
      // (and its base along a chord), near the upright generator and farther out.
      {"ConeCutAlongAParabolaNearItsGenerator", TiltedCone(),
       Box(KyrMathPoint(-5, -5, -1), KyrMathPoint(0.5, 5, 6)), FrustumVolume(2, 0, 4), 5.5 * 10 * 7,
       TiltedConeBefore(0.5)},
      // Other offsets, where the cut's half parabolas in the half turns from the cone's seam
      // were once traced with a sliver at the seam.
      ParabolaCut("ConeCutAlongAParabolaAt0_7", 0.7),
      ParabolaCut("ConeCutAlongAParabolaAt0_9", 0.9),
      ParabolaCut("ConeCutAlongAParabolaAtOne", 1),
      ParabolaCut("ConeCutAlongAParabolaAt1_05", 1.05),
      {"ConeCutAlongAParabolaFartherOut", TiltedCone(),
       Box(KyrMathPoint(-5, -5, -1), KyrMathPoint(1.5, 5, 6)), FrustumVolume(2, 0, 4), 6.5 * 10 * 7,
       TiltedConeBefore(1.5)},
      // A box's side parallel to the ring's axis cuts its tube once across (at 2.5 from the
      // axis) and twice through its hole (at 1).
      {"TorusCutAcrossItsTube", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(7.5, 0, 0), KyrMathPoint(15, 10, 10)), 2 * kPi * kPi * 3, 7.5 * 100,
       TorusBeyond(3, 1, 2.5), {0, 7.5, true, 3, 1}},
      // The box's side across the tube at other distances from the ring's axis, and on the
      // other sides of the ring: square to y (a quarter turn from the ring's seam along x), and
      // beyond the axis along -x and -y, where the cut crosses only the seam round the tube.
      {"TorusCutAcrossItsTubeAt2_2", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(7.2, 0, 0), KyrMathPoint(15, 10, 10)), 2 * kPi * kPi * 3, 7.8 * 100,
       TorusBeyond(3, 1, 2.2), {0, 7.2, true, 3, 1}},
      {"TorusCutAcrossItsTubeAt3_5", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(8.5, 0, 0), KyrMathPoint(15, 10, 10)), 2 * kPi * kPi * 3, 6.5 * 100,
       TorusBeyond(3, 1, 3.5), {0, 8.5, true, 3, 1}},
      {"TorusCutAcrossItsTubeAtAQuarterTurn", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(0, 7.5, 0), KyrMathPoint(10, 15, 10)), 2 * kPi * kPi * 3, 7.5 * 100,
       TorusBeyond(3, 1, 2.5), {1, 7.5, true, 3, 1}},
      {"TorusCutAcrossItsTubeAtAHalfTurn", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(-5, 0, 0), KyrMathPoint(2.5, 10, 10)), 2 * kPi * kPi * 3, 7.5 * 100,
       TorusBeyond(3, 1, 2.5), {0, 2.5, false, 3, 1}},
      {"TorusCutAcrossItsTubeAtThreeQuarters", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(0, -5, 0), KyrMathPoint(10, 2.5, 10)), 2 * kPi * kPi * 3, 7.5 * 100,
       TorusBeyond(3, 1, 2.5), {1, 2.5, false, 3, 1}},
      {"TorusCutAcrossItsTubeAtAQuarterTurnAt3_5", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(0, 8.5, 0), KyrMathPoint(10, 15, 10)), 2 * kPi * kPi * 3, 6.5 * 100,
       TorusBeyond(3, 1, 3.5), {1, 8.5, true, 3, 1}},
      {"TorusCutThroughItsHole", Torus(5, 5, 5, 3, 1),
       Box(KyrMathPoint(6, 0, 0), KyrMathPoint(15, 10, 10)), 2 * kPi * kPi * 3, 9 * 100,
       TorusBeyond(3, 1, 1), {0, 6, true, 3, 1}},
      // A plane through the ring's centre at an angle to its axis: two loops, each round the
      // ring's axis below the tilt asin(1/3) of the circles, each round the tube beyond it.
      // Turned about x, the plane holds the point (9, 5, 5) where the ring's two seams cross
      // and meets both seams there; turned about the line at 20 degrees from x, it crosses the
      // seams away from their crossing, and from 25 to 45 degrees the loop round the tube near
      // that line also crosses the seam that goes round the tube, twice.
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned10Degrees", 10),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned15Degrees", 15),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned25Degrees", 25),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned30Degrees", 30),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned35Degrees", 35),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned45Degrees", 45),
      RingCutThroughItsCentre("TorusAndAPlaneThroughItsCentreTurned55Degrees", 55),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned10DegreesAbout20", 20, 10),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned15DegreesAbout20", 20, 15),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned25DegreesAbout20", 20, 25),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned30DegreesAbout20", 20, 30),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned35DegreesAbout20", 20, 35),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned45DegreesAbout20", 20, 45),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned55DegreesAbout20", 20, 55),
      // Off the centre, in general position: the two sides no longer halves of the ring.
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreBy0_5Turned30DegreesAbout20", 20, 30,
                               0.5),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_7Turned45DegreesAbout20", 20,
                               45, -0.7),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreBy0_4Turned15DegreesAbout20", 20, 15,
                               0.4),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreBy0_5Turned30DegreesAboutX", 0, 30, 0.5),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned30DegreesAboutMinus20", -20,
                                   30),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned60DegreesAbout90", 90, 60),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreBy0_3Turned40DegreesAbout135", 135, 40,
                               0.3),
      // Just below the tilt asin(1/3), two loops round the ring's axis that come within a hair
      // of each other at two places, where the marching draws many thousands of steps.
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned19_4DegreesAbout90", 90,
                                   19.4),
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned19_47DegreesAbout90", 90,
                                   19.47),
      // Just past the tilt asin(1/3) (19.47 degrees), where the two loops come close to meeting;
      // and off the centre there, a single loop across both seams away from their crossing.
      RingCutThroughItsCentreAbout("TorusAndAPlaneThroughItsCentreTurned20DegreesAbout90", 90, 20),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_5Turned20DegreesAboutMinus20",
                               -20, 20, -0.5),
      // The same cap across both seams, turned about other lines, tilted more or less and
      // farther from the centre: the ring face's walk closes its regions through the square of
      // its seams, each side of it once round one direction.
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_5Turned20DegreesAboutMinus25",
                               -25, 20, -0.5),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_4Turned20DegreesAboutMinus20",
                               -20, 20, -0.4),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_5Turned22DegreesAboutMinus20",
                               -20, 22, -0.5),
      RingCutOffItsCentreAbout("TorusAndAPlaneOffItsCentreByMinus0_5Turned15DegreesAboutMinus20",
                               -20, 15, -0.5),
  };
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Layout& layout : Layouts())
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  return rows;
}

// Drawn layouts beyond the named ones, by a fixed generator (the same rows on every machine):
// the box [0,10]^3 with an upright cylinder whose axis, radius and heights are drawn (the heights
// from a short list that shares the box's top or bottom plane, stands on its top, hangs below
// its bottom or goes through it), so that the cylinder cuts the box's sides and edges at
// arbitrary places and its seam falls anywhere; and with a ball of drawn centre and radius.
// The common part of the cylinder is its section in the box's square times the heights both
// span; the ball's is the integral of its sections' parts in the square.
std::vector<Layout> DrawnLayouts(int cylinders, int balls) {
  static std::vector<std::string> names;
  names.reserve(cylinders + balls);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x6379);
  const double spans[][2] = {{0, 10}, {0, 5}, {5, 10}, {10, 14}, {-4, 0}, {-2, 12}, {2, 8}};
  for (int n = 1; n <= cylinders; ++n) {
    const double cx = draws.In(-3, 13), cy = draws.In(-3, 13), r = draws.In(1, 5);
    const auto& span = spans[draws.Below(7)];
    const double z0 = span[0], z1 = span[1];
    const double heights = std::max(0.0, std::min(10.0, z1) - std::max(0.0, z0));
    names.push_back("DrawnCylinder" + std::to_string(n));
    layouts.push_back({names.back().c_str(), Box10(), Cylinder(cx, cy, z0, r, z1 - z0), 1000,
                       CylinderVolume(r, z1 - z0),
                       DiscInRectangleArea(cx, cy, r, 0, 10, 0, 10) * heights});
  }
  for (int n = 1; n <= balls; ++n) {
    const double cx = draws.In(-3, 13), cy = draws.In(-3, 13), cz = draws.In(-3, 13);
    const double r = draws.In(1, 5);
    const double lo = std::max(0.0, cz - r), hi = std::min(10.0, cz + r);
    const double common =
        lo < hi ? Integral(
                      [=](double z) {
                        const double s = std::sqrt(std::max(0.0, r * r - (z - cz) * (z - cz)));
                        return DiscInRectangleArea(cx, cy, s, 0, 10, 0, 10);
                      },
                      lo, hi)
                : 0;
    names.push_back("DrawnBall" + std::to_string(n));
    layouts.push_back(
        {names.back().c_str(), Box10(), Sphere(cx, cy, cz, r), 1000, BallVolume(r), common});
  }
  return layouts;
}

// Two upright cylinders of drawn axes, radii and heights (from the same spans, against the first
// cylinder's 0 to 10): their common part is the lens of their sections over the heights both
// span, so that the pairs cross, touch inside or outside and stand on each other's caps.
std::vector<Layout> DrawnCylinderPairs(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x6379 + 1);
  const double spans[][2] = {{0, 10}, {0, 5}, {5, 10}, {10, 14}, {-4, 0}, {-2, 12}, {2, 8}};
  for (int n = 1; n <= count; ++n) {
    const Upright a{5, 5, draws.In(1, 5), 0, 10};
    const auto& span = spans[draws.Below(7)];
    const Upright b{draws.In(-1, 11), draws.In(-1, 11), draws.In(1, 5), span[0], span[1]};
    names.push_back("DrawnCylinderPair" + std::to_string(n));
    layouts.push_back(ParallelCylinders(names.back().c_str(), a, b));
  }
  return layouts;
}

// The part in the box [0, 10]^3 of the solid of revolution about the line through `centre` along
// the unit `axis`, of radius radius(z) at z along it from z0 to z1 (KyrTestSections).
double RevolutionInBox10(const KyrMathPoint& centre, const KyrMathVector& axis,
                         const std::function<double(double)>& radius, double z0, double z1,
                         int pieces = 2000) {
  return KyrTestSections::RevolutionInBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10), centre,
                                          axis, radius, z0, z1, pieces);
}

// The same for the cylinder of radius r.
double TiltedCylinderInBox10(const KyrMathPoint& centre, const KyrMathVector& axis, double r,
                             double z0, double z1, int pieces = 2000) {
  return RevolutionInBox10(
      centre, axis, [r](double) { return r; }, z0, z1, pieces);
}

// Cylinders in general position across the box [0, 10]^3, by the same generator: the axis
// turned 5 to 85 degrees from z towards any heading, through a drawn point about the box, a
// drawn radius, ends drawn on either side of that point (inside the box or beyond it) and the
// seam turned anywhere, so that each side of the box cuts the lateral face along an ellipse in
// general position and the caps cut the box's sides and edges anywhere.
std::vector<Layout> DrawnTiltedCylinders(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7463);
  for (int n = 1; n <= count; ++n) {
    const KyrMathPoint centre(draws.In(-1, 11), draws.In(-1, 11), draws.In(-1, 11));
    const double tilt = draws.In(5, 85) * kPi / 180, heading = draws.In(0, 2 * kPi);
    const KyrMathVector axis(std::sin(tilt) * std::cos(heading), std::sin(tilt) * std::sin(heading),
                             std::cos(tilt));
    const double r = draws.In(0.5, 3), z0 = draws.In(-14, -2), z1 = draws.In(2, 14);
    const double seam = draws.In(0, 2 * kPi);
    names.push_back("DrawnTiltedCylinder" + std::to_string(n));
    layouts.push_back({names.back().c_str(),
                       Box10(),
                       KyrTestCylinderAlong::CylinderAlong(centre, axis, r, z0, z1, seam),
                       1000,
                       CylinderVolume(r, z1 - z0),
                       0,
                       {},
                       [=] { return TiltedCylinderInBox10(centre, axis, r, z0, z1); }});
  }
  return layouts;
}

using KyrTestCylinderAlong::ConeAlong;

// Truncated cones in general position across the box [0, 10]^3, by the same generator: the axis
// turned 5 to 85 degrees from z towards any heading, the foot drawn about the box, the radii and
// the length drawn, the half angle up to 60 degrees, so that the box's sides cut the lateral
// face along ellipses, parabolas and hyperbolas in general position (a side cuts it along a
// hyperbola where its normal makes more than the half angle with the axis).
std::vector<Layout> DrawnTiltedCones(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x636f);
  for (int n = 1; n <= count; ++n) {
    const KyrMathPoint foot(draws.In(-1, 11), draws.In(-1, 11), draws.In(-3, 8));
    const double tilt = draws.In(5, 85) * kPi / 180, heading = draws.In(0, 2 * kPi);
    const KyrMathVector axis(std::sin(tilt) * std::cos(heading), std::sin(tilt) * std::sin(heading),
                             std::cos(tilt));
    const double length = draws.In(3, 14), r0 = draws.In(0.3, 2.5);
    const double r1 = r0 + length * std::tan(draws.In(5, 60) * kPi / 180) * draws.In(0.2, 1);
    const double seam = draws.In(0, 2 * kPi);
    names.push_back("DrawnTiltedCone" + std::to_string(n));
    const auto radius = [=](double z) { return r0 + (r1 - r0) * z / length; };
    layouts.push_back({names.back().c_str(),
                       Box10(),
                       ConeAlong(foot, axis, r0, r1, length, seam),
                       1000,
                       FrustumVolume(r0, r1, length),
                       0,
                       {},
                       [=] { return RevolutionInBox10(foot, axis, radius, 0, length); }});
  }
  return layouts;
}

// Bodies resting on the box [0, 10]^3 or on its floor from inside, by the same generator: a
// cylinder lying along a drawn heading, tangent to the top from above (its common part nothing)
// or to the bottom from inside, through a drawn point over the box or beyond its sides, its ends
// drawn over the face or beyond its edges, so that the line of contact crosses the face
// anywhere and ends on its edges or inside it; and a ball resting on the top from above (a
// contact at a point of the face or beyond it) or on the bottom from inside (cut by the sides it
// crosses).
std::vector<Layout> DrawnRestingBodies(int cylinders, int balls) {
  static std::vector<std::string> names;
  names.reserve(cylinders + balls);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7265);
  for (int n = 1; n <= cylinders; ++n) {
    const bool above = draws.Below(2) == 0;
    const double r = draws.In(0.5, 3), heading = draws.In(0, 2 * kPi);
    const KyrMathPoint centre(draws.In(-2, 12), draws.In(-2, 12), above ? 10 + r : r);
    const KyrMathVector axis(std::cos(heading), std::sin(heading), 0);
    const double z0 = draws.In(-14, -1), z1 = draws.In(1, 14), seam = draws.In(0, 2 * kPi);
    names.push_back("DrawnLyingCylinder" + std::to_string(n));
    layouts.push_back({names.back().c_str(),
                       Box10(),
                       KyrTestCylinderAlong::CylinderAlong(centre, axis, r, z0, z1, seam),
                       1000,
                       CylinderVolume(r, z1 - z0),
                       0,
                       {},
                       [=] { return above ? 0 : TiltedCylinderInBox10(centre, axis, r, z0, z1); }});
  }
  for (int n = 1; n <= balls; ++n) {
    const bool above = draws.Below(2) == 0;
    const double r = draws.In(0.5, 4), cx = draws.In(-1, 11), cy = draws.In(-1, 11);
    const double cz = above ? 10 + r : r;
    const double common = above ? 0
                                : Integral(
                                      [=](double z) {
                                        const double s =
                                            std::sqrt(std::max(0.0, r * r - (z - cz) * (z - cz)));
                                        return DiscInRectangleArea(cx, cy, s, 0, 10, 0, 10);
                                      },
                                      0, std::min(10.0, 2 * r));
    names.push_back("DrawnRestingBall" + std::to_string(n));
    layouts.push_back(
        {names.back().c_str(), Box10(), Sphere(cx, cy, cz, r), 1000, BallVolume(r), common});
  }
  return layouts;
}

// Cylinders lying nearly on the top of the box [0, 10]^3, by the same generator: as the lying
// ones above, their lowest line a gap above the top or sunk below it by an overlap, from 1e-4
// to 2e-3, either side of the resolution (1e-3), in turn: the lateral face meets the top along
// two lines a narrow strip apart, or passes over it within the resolution or beyond. The common
// part is the cylinder's part in the box, whatever the gap (nothing above the top).
std::vector<Layout> DrawnNearlyLyingCylinders(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x6e6c);
  const double gaps[] = {-2e-3, 2e-3, -1.2e-3, 1.2e-3, -5e-4, 5e-4, -1e-4, 1e-4};
  for (int n = 1; n <= count; ++n) {
    const double gap = gaps[(n - 1) % 8];
    const double r = draws.In(0.5, 3), heading = draws.In(0, 2 * kPi);
    const KyrMathPoint centre(draws.In(-2, 12), draws.In(-2, 12), 10 + r + gap);
    const KyrMathVector axis(std::cos(heading), std::sin(heading), 0);
    const double z0 = draws.In(-14, -1), z1 = draws.In(1, 14), seam = draws.In(0, 2 * kPi);
    names.push_back("DrawnNearlyLyingCylinder" + std::to_string(n));
    layouts.push_back(
        {names.back().c_str(),
         Box10(),
         KyrTestCylinderAlong::CylinderAlong(centre, axis, r, z0, z1, seam),
         1000,
         CylinderVolume(r, z1 - z0),
         0,
         {},
         [=] { return gap >= 0 ? 0 : TiltedCylinderInBox10(centre, axis, r, z0, z1); }});
  }
  return layouts;
}

// The body `make` gives, moved in place by the turn of `angle` about the line through `origin`
// along `axis`, as a caller moves a body.
Maker TurnedInPlace(Maker make, const KyrMathPoint& origin, const KyrMathVector& axis,
                    double angle) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    KyrBody* body = make(f);
    if (!body) return nullptr;
    KyrTestTurnedBody::TurnInPlace(body, origin, axis, angle);
    return body;
  };
}

// The ball of centre `centre` and radius `r` with its poles turned off z: made with its poles
// along z, then moved in place by the turn of `angle` about `axis` through its centre, as a
// caller moves a body, so that its seam and poles lie anywhere against the other operand.
Maker TurnedSphere(const KyrMathPoint& centre, double r, const KyrMathVector& axis,
                   double angle) {
  return TurnedInPlace(Sphere(centre.GetX(), centre.GetY(), centre.GetZ(), r), centre, axis, angle);
}

// Balls of drawn centres and radii against the box [0, 10]^3, their poles turned by a drawn
// turn: the ball is the same set of points however its poles lie, so the common part is the
// integral along z of the disc's part of the square, as for the upright balls; one ball in
// three rests on the top or on the floor from inside or outside, one in three is centred on an
// edge or a corner of the box, so that the pole and the seam meet the box's edges and corners.
std::vector<Layout> DrawnTurnedBalls(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7462);
  for (int n = 1; n <= count; ++n) {
    const double r = draws.In(1, 4.5);
    double cx = draws.In(-3, 13), cy = draws.In(-3, 13), cz = draws.In(-3, 13);
    if (n % 3 == 1) {
      const double planes[] = {10 - r, 10 + r, r, -r};
      cz = planes[draws.Below(4)];
      cx = draws.In(r, 10 - r), cy = draws.In(r, 10 - r);
    } else if (n % 3 == 2) {
      const double ends[] = {0, 10};
      cx = ends[draws.Below(2)], cy = ends[draws.Below(2)];
      if (draws.Below(2)) cz = ends[draws.Below(2)];
    }
    const double heading = draws.In(0, 2 * kPi), tilt = draws.In(0.1, kPi - 0.1);
    const KyrMathVector axis(std::sin(tilt) * std::cos(heading), std::sin(tilt) * std::sin(heading),
                             std::cos(tilt));
    const double angle = draws.In(0.2, 2 * kPi - 0.2);
    names.push_back("DrawnTurnedBall" + std::to_string(n));
    layouts.push_back({names.back().c_str(), Box10(),
                       TurnedSphere(KyrMathPoint(cx, cy, cz), r, axis, angle), 1000,
                       BallVolume(r), 0, {}, [=] {
                         const double lo = std::max(0.0, cz - r), hi = std::min(10.0, cz + r);
                         if (lo >= hi) return 0.0;
                         return Integral(
                             [=](double z) {
                               const double s =
                                   std::sqrt(std::max(0.0, r * r - (z - cz) * (z - cz)));
                               return DiscInRectangleArea(cx, cy, s, 0, 10, 0, 10);
                             },
                             lo, hi);
                       }});
  }
  return layouts;
}

// The lens two balls of radii r1 and r2 whose centres lie d apart have in common.
double BallLensVolume(double r1, double r2, double d) {
  if (d >= r1 + r2) return 0;
  if (d <= std::fabs(r1 - r2)) return BallVolume(std::min(r1, r2));
  const double h = r1 + r2 - d;
  return kPi * h * h * (d * d + 2 * d * (r1 + r2) - 3 * (r1 - r2) * (r1 - r2)) / (12 * d);
}

// Two balls of drawn radii, the second's centre at a drawn distance in a drawn direction from
// the first's (crossing, one inside the other, apart; one pair in six touching from outside,
// one in six from inside), each with its poles turned by a drawn turn (none for one ball in
// four), so that the circle where they cross lies anywhere across their seams and poles.
std::vector<Layout> DrawnBallPairs(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x6270);
  auto turn = [&draws](int n) {
    const double heading = draws.In(0, 2 * kPi), tilt = draws.In(0.1, kPi - 0.1);
    const double angle = n % 4 == 0 ? 0 : draws.In(0.2, 2 * kPi - 0.2);
    return std::make_pair(KyrMathVector(std::sin(tilt) * std::cos(heading),
                                        std::sin(tilt) * std::sin(heading), std::cos(tilt)),
                          angle);
  };
  for (int n = 1; n <= count; ++n) {
    const double r1 = draws.In(2, 5), r2 = draws.In(1, 5);
    double d = draws.In(0.3, r1 + r2 + 1);
    if (n % 6 == 1) d = r1 + r2;
    if (n % 6 == 4) d = std::fabs(r1 - r2);
    const double heading = draws.In(0, 2 * kPi), tilt = draws.In(0, kPi);
    const KyrMathPoint c1(draws.In(-3, 3), draws.In(-3, 3), draws.In(-3, 3));
    const KyrMathPoint c2 = c1 + KyrMathVector(d * std::sin(tilt) * std::cos(heading),
                                               d * std::sin(tilt) * std::sin(heading),
                                               d * std::cos(tilt));
    const auto [axis1, angle1] = turn(n);
    const auto [axis2, angle2] = turn(n + 1);
    names.push_back("DrawnBallPair" + std::to_string(n));
    layouts.push_back({names.back().c_str(), TurnedSphere(c1, r1, axis1, angle1),
                       TurnedSphere(c2, r2, axis2, angle2), BallVolume(r1), BallVolume(r2),
                       BallLensVolume(r1, r2, d)});
  }
  // A ball and its copy turned about a line through the centre: one sphere, its two faces cut
  // apart along other meridians; and a concentric ball half a resolution and a tenth larger.
  const KyrMathPoint c(1, 2, 3);
  const KyrMathVector tilted(1, 1, 1);
  layouts.push_back({"BallAndItsCopy", TurnedSphere(c, 3, tilted, 0), TurnedSphere(c, 3, tilted, 0),
                     BallVolume(3), BallVolume(3), BallVolume(3)});
  layouts.push_back({"BallAndItsTurnedCopy", TurnedSphere(c, 3, tilted, 0), TurnedSphere(c, 3, tilted, 1),
                     BallVolume(3), BallVolume(3), BallVolume(3)});
  layouts.push_back({"BallAndItsCopyTurnedAboutItsPoles", TurnedSphere(c, 3, tilted, 0),
                     TurnedSphere(c, 3, KyrMathVector(0, 0, 1), 1), BallVolume(3), BallVolume(3),
                     BallVolume(3)});
  layouts.push_back({"BallAndAConcentricTurnedBallATenthLarger", TurnedSphere(c, 3, tilted, 0),
                     TurnedSphere(c, 3.3, tilted, 2), BallVolume(3), BallVolume(3.3),
                     BallVolume(3)});
  return layouts;
}

// Curved faces tangent along a whole circle: a ball in a cylinder or a frustum of cone that
// touches the lateral face around it (upright, and with its poles turned so that the circle of
// contact crosses its seam anywhere), also standing on the floor, or centred on the cap so that
// the circle is the rim; a ring around a cylinder whose inner equator lies on the lateral face.
// The frustum has radii 4 and 1 over a height of 6 (its side at 26.57 degrees): the ball of
// radius 2.5 cos(26.57 degrees) centred on the axis at height 3 touches it along the circle of
// radius 2 at height 4.
std::vector<Layout> TangentAlongCircles() {
  const double rho = 2.5 / std::sqrt(1.25);
  const KyrMathVector tilted(1, 0.3, 0.2);
  return {
      {"BallInACylinderTouchingItsSide", Cylinder(0, 0, 0, 2, 10), Sphere(0, 0, 5, 2),
       CylinderVolume(2, 10), BallVolume(2), BallVolume(2)},
      {"TurnedBallInACylinderTouchingItsSide", Cylinder(0, 0, 0, 2, 10),
       TurnedSphere(KyrMathPoint(0, 0, 5), 2, tilted, 0.9), CylinderVolume(2, 10), BallVolume(2),
       BallVolume(2)},
      {"BallInACylinderTouchingItsSideAndFloor", Cylinder(0, 0, 0, 2, 10), Sphere(0, 0, 2, 2),
       CylinderVolume(2, 10), BallVolume(2), BallVolume(2)},
      {"TurnedBallInACylinderTouchingItsSideAndFloor", Cylinder(0, 0, 0, 2, 10),
       TurnedSphere(KyrMathPoint(0, 0, 2), 2, tilted, 2.1), CylinderVolume(2, 10), BallVolume(2),
       BallVolume(2)},
      {"BallOfItsRadiusCentredOnTheCapOfACylinder", Cylinder(0, 0, 0, 2, 10), Sphere(0, 0, 10, 2),
       CylinderVolume(2, 10), BallVolume(2), BallVolume(2) / 2},
      {"TurnedBallOfItsRadiusCentredOnTheCapOfACylinder", Cylinder(0, 0, 0, 2, 10),
       TurnedSphere(KyrMathPoint(0, 0, 10), 2, tilted, 1.3), CylinderVolume(2, 10),
       BallVolume(2), BallVolume(2) / 2},
      {"BallInAConeTouchingItsSide", Cone(0, 0, 0, 4, 1, 6), Sphere(0, 0, 3, rho),
       FrustumVolume(4, 1, 6), BallVolume(rho), BallVolume(rho)},
      {"TurnedBallInAConeTouchingItsSide", Cone(0, 0, 0, 4, 1, 6),
       TurnedSphere(KyrMathPoint(0, 0, 3), rho, tilted, 2.6), FrustumVolume(4, 1, 6),
       BallVolume(rho), BallVolume(rho)},
      {"RingAroundACylinderTouchingItsSide", Cylinder(0, 0, 0, 2, 10), Torus(0, 0, 5, 3, 1),
       CylinderVolume(2, 10), 2 * kPi * kPi * 3, 0},
  };
}

// A body of revolution and its copy turned about its own axis lie on one surface of space
// parametrised two ways, their seams apart: a cylinder, a truncated cone and a torus, each
// turned by a radian about its axis; and a cylinder and its copy shifted along the axis
// (parameters apart by a height), also turned.
std::vector<Layout> CoincidentTurnedCopies() {
  const KyrMathPoint foot(1, 2, 3);
  const KyrMathVector up(0, 0, 1);
  const double cylinder = CylinderVolume(2, 5), cone = FrustumVolume(2, 1, 4);
  const double torus = 2 * kPi * kPi * 4 * 1 * 1;
  return {
      {"CylinderAndItsCopyTurnedAboutItsAxis", Cylinder(1, 2, 3, 2, 5),
       TurnedInPlace(Cylinder(1, 2, 3, 2, 5), foot, up, 1), cylinder, cylinder, cylinder},
      {"ConeAndItsCopyTurnedAboutItsAxis", Cone(1, 2, 3, 2, 1, 4),
       TurnedInPlace(Cone(1, 2, 3, 2, 1, 4), foot, up, 1), cone, cone, cone},
      {"TorusAndItsCopyTurnedAboutItsAxis", Torus(1, 2, 3, 4, 1),
       TurnedInPlace(Torus(1, 2, 3, 4, 1), foot, up, 1), torus, torus, torus},
      {"CylinderAndItsCopyShiftedAlongItsAxis", Cylinder(1, 2, 3, 2, 5), Cylinder(1, 2, 5, 2, 5),
       cylinder, cylinder, CylinderVolume(2, 3)},
      {"CylinderAndItsCopyShiftedAlongItsAxisAndTurned", Cylinder(1, 2, 3, 2, 5),
       TurnedInPlace(Cylinder(1, 2, 5, 2, 5), foot, up, 2), cylinder, cylinder,
       CylinderVolume(2, 3)},
  };
}

std::vector<Row> DrawnRows() {
  std::vector<Row> rows;
  for (const Layout& layout : DrawnCylinderPairs(30))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnLayouts(40, 60))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnTiltedCylinders(40))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnTiltedCones(40))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnRestingBodies(30, 30))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnNearlyLyingCylinders(32))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnTurnedBalls(36))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : DrawnBallPairs(36))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : TangentAlongCircles())
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  for (const Layout& layout : CoincidentTurnedCopies())
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  return rows;
}

// The rows that fail today, each with the start of one fault it shows. Such a row still runs:
// showing that fault, it is skipped with its faults named; without it, failing otherwise or
// passing, it fails, so that the list stays true as faults are mended.
const std::map<std::string, std::string> kKnownFailures = {};

// The drawn rows that fail today, as the named ones above (none). Cylinder 11 lies on the floor
// and passes 1.1e-4 (under the resolution) from the box's corner at the origin: its crossing of
// the vertical edge there merges with the corner, and the piece of its section by each side that
// runs from the corner along the floor's edge lies within the resolution of that edge; it is
// confused with the edge, leaving no face between the two nowhere thicker than 1.1e-4.
const std::map<std::string, std::string> kDrawnKnownFailures = {};

// A ball and its copy turned about a line through their centre lie on one sphere of space
// parametrised two ways. Turned about a line off the poles, the two spheres are now found to be
// one surface with no map between their parameters, so the copy's edges are projected onto the
// other sphere, and the projection of a curve onto a surface takes lines and circles onto
// planes only. Turned about the poles, the lunes between the two seams are no longer shrunk
// away as thin lenses, but the decomposition of a sphere face cut by the other's seam stops
// positioning its bar groups (an impossible cut, as the cap across the seams).
constexpr const char* kTurnedCopyOffThePoles =
    "the boolean fails: GeoOperatorsError_1 KyrCreateProjection";
constexpr const char* kTurnedCopyAboutThePoles =
    "the boolean fails: TopObInBoolImpossibleCut_ERR_4512";
// A cylinder, cone or torus and its copy turned about the axis: the copy's whole circle, mapped
// into the other's parameters, runs from the copy's seam once round, past the other's seam; it
// is now cut where its image crosses that seam and copied onto the other face in two pieces.
// The confused face's loops are then laid onto its intersection edges; at the other's seam the
// vertex that a laid limit hands over joins two intersection edges already and keeps them.
// The cylinder and the cone now get through the homogenisation of the confusions and the
// shell's insertion of missing vertices (the cut left without links when a duplicate
// confusion's set-aside edge is cut alone leads nothing), and stop in the shell's comparisons of
// missing vertices: with A first in the touch-and-go report (no live neighbouring edge to carry
// the vertex onto, KyrVqShell::MonoCouplingAndTouchAndGo), with B first when a missing vertex
// absorbs the limit at its place in the table (KyrSubdIntersectionVertex::
// InsertInHomogenizationTable); the torus with A first gets its loops' edges copied across the
// seam (the piece of the equator along the upper v seam now stays within the surface's limits)
// and stops where the confused face is separated by the other: a confusion limit edge on the
// outer equator is cut in two at the other torus's seam point while its internal adjacent is cut
// in three, one piece of no length at that point (two vertices there:
// KyrSubdConfusionLimitEdge::EdgeDisconnectInterior from KyrVqLoop::Disconnect,
// KyrSubdConfusedFace::SeparateBy); with its copy first earlier on a bounding vertex
// without point (the degeneracy check of a cut limit edge's pieces, KyrVqVertex::ComputeGap);
// the cylinder shifted along its axis and turned, A first, in the coupling of the copy's
// circle (its seam vertex, a point solution, stands with a second vertex at one point and keeps
// two couplings: KyrSubdCoupling::CollectVertices), B first on the transfer of the twin cuttings
// in the homogenisation of the loops' report (KyrSubdHomogenizationTable::TransferRemaining).
constexpr const char* kTurnedCopyHomogenised = "the boolean fails: Abort";
constexpr const char* kCircleAcrossTheOtherSeam =
    "the boolean fails: TopObInBoolFaceFaceFailed_ERR_4508";
constexpr const char* kTorusCopyFirst =
    "the boolean fails: GeometricObjectsInputError_5 KyrSubdBoundingVertex::GetMathPoint";
constexpr const char* kShiftedAndTurnedCircle =
    "the boolean fails: TopObInBoolImpossibleReport_ERR_4506";
const std::map<std::string, std::string> kCoincidentBallsKnownFailures = {
    {"BallAndItsTurnedCopy_Union", kTurnedCopyOffThePoles},
    {"BallAndItsTurnedCopy_Inter", kTurnedCopyOffThePoles},
    {"BallAndItsTurnedCopy_AMinusB", kTurnedCopyOffThePoles},
    {"BallAndItsTurnedCopy_BMinusA", kTurnedCopyOffThePoles},
    {"BallAndItsCopyTurnedAboutItsPoles_Union", kTurnedCopyAboutThePoles},
    {"BallAndItsCopyTurnedAboutItsPoles_Inter", kTurnedCopyAboutThePoles},
    {"BallAndItsCopyTurnedAboutItsPoles_AMinusB", kTurnedCopyAboutThePoles},
    {"BallAndItsCopyTurnedAboutItsPoles_BMinusA", kTurnedCopyAboutThePoles},
    {"CylinderAndItsCopyTurnedAboutItsAxis_Union", kTurnedCopyHomogenised},
    {"CylinderAndItsCopyTurnedAboutItsAxis_Inter", kTurnedCopyHomogenised},
    {"CylinderAndItsCopyTurnedAboutItsAxis_AMinusB", kTurnedCopyHomogenised},
    {"CylinderAndItsCopyTurnedAboutItsAxis_BMinusA", kTurnedCopyHomogenised},
    {"ConeAndItsCopyTurnedAboutItsAxis_Union", kTurnedCopyHomogenised},
    {"ConeAndItsCopyTurnedAboutItsAxis_Inter", kTurnedCopyHomogenised},
    {"ConeAndItsCopyTurnedAboutItsAxis_AMinusB", kTurnedCopyHomogenised},
    {"ConeAndItsCopyTurnedAboutItsAxis_BMinusA", kTurnedCopyHomogenised},
    {"TorusAndItsCopyTurnedAboutItsAxis_Union", kCircleAcrossTheOtherSeam},
    {"TorusAndItsCopyTurnedAboutItsAxis_Inter", kCircleAcrossTheOtherSeam},
    {"TorusAndItsCopyTurnedAboutItsAxis_AMinusB", kCircleAcrossTheOtherSeam},
    {"TorusAndItsCopyTurnedAboutItsAxis_BMinusA", kTorusCopyFirst},
    {"CylinderAndItsCopyShiftedAlongItsAxisAndTurned_Union", kShiftedAndTurnedCircle},
    {"CylinderAndItsCopyShiftedAlongItsAxisAndTurned_Inter", kShiftedAndTurnedCircle},
    {"CylinderAndItsCopyShiftedAlongItsAxisAndTurned_AMinusB", kShiftedAndTurnedCircle},
    {"CylinderAndItsCopyShiftedAlongItsAxisAndTurned_BMinusA", kShiftedAndTurnedCircle},
};

// The rows of the family tangent along a circle that fail today, with the start of their fault
// (none now).
const std::map<std::string, std::string> kTangentAlongCirclesKnownFailures = {};

// The volume of `body` as the explicit checks measure its lumps: the sum of the volumes the
// degenerate-lump check reports for each lump, under a minimum no lump reaches (NaN when a lump
// gives no report).
double ExplicitLumpVolume(KyrVqBody* body) {
  double volume = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    if (!lump) continue;
    KyrVq_CHECKUP checkup("curved table", 0);
    KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated(lump, checkup, 1e300, -1, false, false,
                                                            false, -1, false);
    const auto& reports = checkup.GetListOfKyrVqReport();
    if (reports.size() != 1 || reports.front()->GetNbValues() < 1) return std::nan("");
    const KyrVqReport* report = reports.front();
    volume += std::stod(report->GetValue(report->GetNbValues() - 1));
  }
  return volume;
}

// The point of `edge` half way between its ends along its edge curve.
KyrMathPoint MiddleOf(KyrVqEdge* edge) {
  KyrCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  return edge->GetCurve()->EvalPoint(KyrCrvParam(0.5 * (start.GetParam() + end.GetParam())));
}

// How the result's faces on the ring lie against the cut: every edge of such a face (its
// pieces of the ring's seams among them) lies on the side of the cut plane the operation keeps
// of the ring (inside the box for the intersection and for the box less the ring, outside it
// otherwise) or on the plane, every use of an edge in their loops rests on a p-curve on the
// face's own surface, and their areas add up to the area of the ring's surface on that side
// (within 1e-4).
std::vector<std::string> RingFaceFaults(KyrVqBody* body, const Layout& l, Op op) {
  std::vector<std::string> faults;
  const RingCut& cut = l.cut;
  const double keep = (op == Op::kInter || op == Op::kBMinusA) ? 1.0 : -1.0;
  const double c = cut.boxAbove ? cut.at - 5 : 5 - cut.at;
  const double exactArea = keep > 0 ? TorusAreaBeyond(cut.R, cut.r, c)
                                    : 4 * kPi * kPi * cut.R * cut.r - TorusAreaBeyond(cut.R, cut.r, c);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  double area = 0;
  int ringFaces = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!dynamic_cast<KyrTorus*>(surface)) continue;
    ++ringFaces;
    area += std::fabs(face->CalcArea());
    auto* itf = dynamic_cast<KyrFace*>(static_cast<KyrCell*>(face->GetInterface()));
    const KyrVqLocatedDomains* domains = face->GetDomains();
    int across = 0, offSurface = 0;
    for (int k = 0; domains && k < domains->Size(); ++k) {
      auto* loop = dynamic_cast<KyrVqLoop*>((*domains)[k]);
      if (!loop) continue;
      for (int u = 1; u <= loop->GetNbCellUses(); ++u) {
        short side = 0;
        auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(u, &side));
        if (!edge || !edge->GetCurve()) continue;
        if (keep * cut.Inside(MiddleOf(edge)) < -1e-4) ++across;
        KyrPCurve* pcurve = itf ? edge->GetGeometryOnFace(itf, side) : nullptr;
        if (!pcurve || pcurve->GetSurface() != surface) ++offSurface;
      }
    }
    if (across > 0)
      faults.push_back("ring face " + std::to_string(face->GetTag()) + ": " +
                       std::to_string(across) + " edges beyond the cut");
    if (offSurface > 0)
      faults.push_back("ring face " + std::to_string(face->GetTag()) + ": " +
                       std::to_string(offSurface) + " uses off its surface");
  }
  // A face's area is summed from its loops' fans, to a few parts in a million along marched
  // edges: a face missing, or counted twice, is far beyond that.
  if (!(std::fabs(area - exactArea) <= 1e-4 * exactArea)) {
    std::ostringstream os;
    os.precision(12);
    os << ringFaces << " ring faces of area " << area << ", exact " << exactArea;
    faults.push_back(os.str());
  }
  return faults;
}

std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const Layout& l = row.layout;
  const double exact = ExactVolume(l, row.op);
  const double scale = exact > 0 ? exact : l.volumeA + l.volumeB;
  for (bool bFirst : OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA: " : "AB: ";
    std::vector<uint8_t> bytes[2];
    bool failed = false;
    for (int repeat = 0; repeat < 2 && !failed; ++repeat) {
      KyrGeoFactory factory;
      KyrBody* a = l.a(factory);
      KyrBody* b = l.b(factory);
      if (!a || !b) return order + "the operands could not be made\n";
      ForgetOwedMembersMet();
      std::string error;
      KyrBody* result = RunBoolean(factory, EntryOf(row.op), bFirst ? b : a, bFirst ? a : b, error);
      if (!NoOwedMemberMet())
        faults.push_back(order + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
      if (!error.empty()) {
        faults.push_back(order + "the boolean fails: " + error);
        failed = true;
        break;
      }
      KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
      // The bytes as the boolean left them: the checks below keep what they compute (the box).
      if (body) bytes[repeat] = BytesOf(body);
      if (repeat == 0) {
        const KyrSolidMeasures m = KyrMeasureSolid(result);
        // An exact volume a rounding above nothing (the cylinder's part outside a box that holds
        // it whole) is an empty result.
        if (!body && exact > 1e-12 * (l.volumeA + l.volumeB))
          faults.push_back(order + "no result body");
        if (body) {
          if (m.openShells > 0)
            faults.push_back(order + std::to_string(m.openShells) + " open shells");
          if (!(std::fabs(m.volume - exact) <= 1e-6 * scale)) {
            std::ostringstream os;
            os.precision(12);
            os << order << "volume " << m.volume << ", exact " << exact;
            faults.push_back(os.str());
          }
          // The explicit checks write their volumes to seven digits.
          const double explicitVolume = ExplicitLumpVolume(body);
          if (!(std::fabs(explicitVolume - exact) <= 1e-6 * scale)) {
            std::ostringstream os;
            os.precision(12);
            os << order << "explicit lump volume " << explicitVolume << ", exact " << exact;
            faults.push_back(os.str());
          }
          KyrListPtrKyrIOrxObject checked;
          for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
          if (const int found = KyrTestCheckUpFaults(&factory, checked, "curved table"))
            faults.push_back(order + "check-up: " + std::to_string(found) + " faults");
          if (const std::string found = KyrBodyCheckerFaults(factory, result); !found.empty())
            faults.push_back(order + "body checker: invalid (" + found + ")");
          if (l.cut.axis >= 0)
            for (const std::string& fault : RingFaceFaults(body, l, row.op))
              faults.push_back(order + fault);
        }
      }
      ::SetFactory(nullptr);
    }
    if (!failed && bytes[0] != bytes[1])
      faults.push_back(order + "run again, the result writes other bytes");
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace

// The cut volumes' quadratures against closed forms: a plane through the axis halves the cone
// and the ring; beyond the apex's side nothing is left; the whole cone or ring lies beyond a
// plane past its far side; a plane at the ring's tube centre line leaves the half of the tube's
// section beyond it swept round, which Pappus gives apart from the lens the hole adds, so the
// case is checked against the two halves summing to the whole.
TEST(KyrCurvedTableVolume, ConeAndRingCuts_MatchTheirClosedForms) {
  EXPECT_NEAR(ConeBeyond(2, 4, 0), FrustumVolume(2, 0, 4) / 2, 1e-10);
  EXPECT_NEAR(ConeBeyond(2, 4, -2), FrustumVolume(2, 0, 4), 1e-10);
  EXPECT_NEAR(ConeBeyond(2, 4, 2), 0, 1e-12);
  EXPECT_NEAR(TorusBeyond(3, 1, 0), kPi * kPi * 3, 1e-10);
  EXPECT_NEAR(TorusBeyond(3, 1, -4), 2 * kPi * kPi * 3, 1e-10);
  for (const double c : {0.8, 1.0, 2.5, 3.0, 3.7})
    EXPECT_NEAR(TorusBeyond(3, 1, c) + TorusBeyond(3, 1, -c), 2 * kPi * kPi * 3, 1e-9) << c;
  for (const double c : {0.8, 1.5})
    EXPECT_NEAR(ConeBeyond(2, 4, c) + ConeBeyond(2, 4, -c), FrustumVolume(2, 0, 4), 1e-9) << c;
  // The tilted cone lies in x >= 0, touching x = 0 along its upright generator; beyond its
  // base's farthest point 8 sin(alpha) nothing of it is left past the plane.
  // The ring's surface: half of it beyond a plane through its axis, all of it beyond a plane
  // past its far side, and the two sides of a plane adding up to the whole.
  const double ringArea = 4 * kPi * kPi * 3;
  EXPECT_NEAR(TorusAreaBeyond(3, 1, 0), ringArea / 2, 1e-9);
  EXPECT_NEAR(TorusAreaBeyond(3, 1, -4.5), ringArea, 1e-9);
  EXPECT_EQ(TorusAreaBeyond(3, 1, 4.5), 0.0);
  for (const double c : {0.8, 1.0, 1.9})
    EXPECT_NEAR(TorusAreaBeyond(3, 1, c) + TorusAreaBeyond(3, 1, -c), ringArea, 1e-9) << c;
  EXPECT_NEAR(TiltedConeBefore(1e-9), 0, 1e-9);
  EXPECT_NEAR(TiltedConeBefore(8 * std::sin(std::atan(0.5)) + 1e-9), FrustumVolume(2, 0, 4), 1e-9);
}

// The ring's part before a plane at any tilt: halved by a plane through its centre, whole or
// empty beyond its reach, the two sides of a plane summing to the whole, and a plane parallel
// to the axis as the cut across the tube gives it.
TEST(KyrCurvedTableVolume, RingBeforeATiltedPlane_MatchesItsLimitsAndTheCutAcrossTheTube) {
  const double whole = 2 * kPi * kPi * 3;
  for (double degrees : {10.0, 30.0, 55.0}) {
    const double a = degrees * kPi / 180, h = 20 * kPi / 180;
    const KyrMathVector n(0 - std::sin(h) * std::sin(a), std::cos(h) * std::sin(a), std::cos(a));
    const KyrMathVector minus(0 - n.GetX(), 0 - n.GetY(), 0 - n.GetZ());
    SCOPED_TRACE(degrees);
    EXPECT_NEAR(RingBefore(3, 1, n, 0), whole / 2, 1e-9);
    EXPECT_NEAR(RingBefore(3, 1, n, 4.5), whole, 1e-9);
    EXPECT_NEAR(RingBefore(3, 1, n, -4.5), 0, 1e-9);
    for (double d : {0.3, 0.7, 1.5})
      EXPECT_NEAR(RingBefore(3, 1, n, d) + RingBefore(3, 1, minus, -d), whole, 1e-8) << d;
  }
  for (double c : {1.0, 2.5, 3.5})
    EXPECT_NEAR(RingBefore(3, 1, KyrMathVector(1, 0, 0), c), whole - TorusBeyond(3, 1, c), 1e-8)
        << c;
}

// The lens of two discs against a quadrature of its vertical chords (the shorter of the two
// discs' chords at each abscissa, the integrand split where they are equal), for equal and
// unequal radii, and its limits: apart, touching outside, one disc inside the other.
TEST(KyrCurvedTableVolume, LensOfTwoDiscs_MatchesItsQuadratureAndLimits) {
  const auto quadrature = [](double r1, double r2, double d) {
    const auto chord = [](double r, double c, double x) {
      const double h = r * r - (x - c) * (x - c);
      return h > 0 ? std::sqrt(h) : 0.0;
    };
    const auto f = [&](double x) { return 2 * std::min(chord(r1, 0, x), chord(r2, d, x)); };
    const double lo = std::max(-r1, d - r2), hi = std::min(r1, d + r2);
    const double kink = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    if (kink <= lo || kink >= hi) return Integral(f, lo, hi, 20000);
    return Integral(f, lo, kink, 20000) + Integral(f, kink, hi, 20000);
  };
  struct Case {
    double r1, r2, d;
  };
  const Case cases[] = {{2, 2, 2}, {2, 1, 2}, {2, 1.5, 2}, {2, 3, 3}, {2, 1.25, 1.8}};
  for (const Case& c : cases)
    EXPECT_NEAR(LensArea(c.r1, c.r2, c.d), quadrature(c.r1, c.r2, c.d), 1e-6)
        << c.r1 << " " << c.r2 << " " << c.d;
  EXPECT_NEAR(LensArea(2, 2, 2), LensArea(2, 2), 1e-12);
  EXPECT_EQ(LensArea(2, 1, 3), 0.0);
  EXPECT_EQ(LensArea(2, 1.5, 5), 0.0);
  EXPECT_NEAR(LensArea(2, 1, 1), kPi, 1e-12);
  EXPECT_NEAR(LensArea(2, 1, 0.5), kPi, 1e-12);
}

// The disc's part in a rectangle: whole, halved by a side, a quarter at a corner, nothing beyond
// a side, and a disc across two sides and a corner against the quadrature of its sections.
TEST(KyrCurvedTableVolume, DiscInARectangle_MatchesItsLimitsAndQuadrature) {
  EXPECT_NEAR(DiscInRectangleArea(5, 5, 2, 0, 10, 0, 10), kPi * 4, 1e-12);
  EXPECT_NEAR(DiscInRectangleArea(10, 5, 2, 0, 10, 0, 10), kPi * 2, 1e-12);
  EXPECT_NEAR(DiscInRectangleArea(0, 10, 3, 0, 10, 0, 10), kPi * 9 / 4, 1e-12);
  EXPECT_NEAR(DiscInRectangleArea(13, 5, 2, 0, 10, 0, 10), 0, 1e-15);
  EXPECT_NEAR(DiscInRectangleArea(5, 5, 2, 0, 10, 4, 10), SegmentArea(2, -1), 1e-12);
  // Whole discs off the grid, whose ends cx +- r do not give r back less cx.
  for (const double radius : {0.3, 1.234567, 1.3, 2.395733})
    EXPECT_NEAR(DiscInRectangleArea(7.415619, 7.369598, radius, 0, 10, 0, 10),
                kPi * radius * radius, 1e-12)
        << radius;
  const double cx = 9.3, cy = 0.6, r = 1.7;
  const double quadrature = Integral(
      [=](double x) {
        const double s = std::sqrt(std::max(0.0, r * r - (x - cx) * (x - cx)));
        return std::max(0.0, std::min(10.0, cy + s) - std::max(0.0, cy - s));
      },
      cx - r, 10, 20000);
  EXPECT_NEAR(DiscInRectangleArea(cx, cy, r, 0, 10, 0, 10), quadrature, 1e-8);
}

// The tilted cylinder's part in the box: upright, the disc's part in the square times the
// heights inside; whole inside, the cylinder; tilted, the same to 1e-10 on twice the pieces,
// and the cylinder's volume less its part beyond the box's top plane (the part of a tilted
// cylinder beyond a plane is the cylinder cut square to its axis at the plane's height there,
// by symmetry about that point) when the box's other sides miss it.
TEST(KyrCurvedTableVolume, TiltedCylinderInTheBox_MatchesItsLimitsAndACutByOnePlane) {
  const KyrMathVector up(0, 0, 1);
  EXPECT_NEAR(TiltedCylinderInBox10(KyrMathPoint(9.3, 0.6, 4), up, 1.7, -6, 3),
              DiscInRectangleArea(9.3, 0.6, 1.7, 0, 10, 0, 10) * 7, 1e-9);
  const double tilt = 0.6;
  const KyrMathVector axis(std::sin(tilt), 0, std::cos(tilt));
  EXPECT_NEAR(TiltedCylinderInBox10(KyrMathPoint(5, 5, 5), axis, 1, -3, 3), kPi * 6, 1e-9);
  const KyrMathVector askew(0.3, -0.5, 0.8124038404635961);
  const double coarse = TiltedCylinderInBox10(KyrMathPoint(9, 1, 8), askew, 2.2, -9, 4, 1000);
  EXPECT_NEAR(TiltedCylinderInBox10(KyrMathPoint(9, 1, 8), askew, 2.2, -9, 4, 2000), coarse,
              1e-10 * coarse);
  // About (5, 5, 8) the axis meets the top plane 2 / cos(tilt) along it; the sides stay away.
  const double meet = 2 / std::cos(tilt);
  EXPECT_NEAR(TiltedCylinderInBox10(KyrMathPoint(5, 5, 8), axis, 1, -4, 4), kPi * (meet + 4), 1e-8);
  // A cone wholly inside, tilted: the frustum.
  EXPECT_NEAR(RevolutionInBox10(
                  KyrMathPoint(3, 4, 2), axis, [](double z) { return 0.5 + 0.25 * z; }, 0, 5),
              FrustumVolume(0.5, 1.75, 5), 1e-9);
}

namespace {

class KyrCurvedBooleanTable : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrCurvedBooleanTable, BothOrdersTwice_GiveTheExactVolumeSoundAndTheSameBytes) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  const std::string* known = nullptr;
  for (const auto* list : {&kKnownFailures, &kDrawnKnownFailures, &kCoincidentBallsKnownFailures,
                            &kTangentAlongCirclesKnownFailures})
    if (const auto at = list->find(row.name); at != list->end()) known = &at->second;
  if (!known) {
    EXPECT_TRUE(faults.empty()) << "fails:\n" << faults;
    return;
  }
  if (faults.empty()) FAIL() << "row now passes: remove it from the known failures";
  if (faults.find(*known) == std::string::npos)
    FAIL() << "fails otherwise than known (\"" << *known << "\"):\n" << faults;
  GTEST_SKIP() << "known failure: " << faults;
}

INSTANTIATE_TEST_SUITE_P(Curved, KyrCurvedBooleanTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Drawn, KyrCurvedBooleanTable, ::testing::ValuesIn(DrawnRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
