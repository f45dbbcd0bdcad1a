// Drawn families of curved booleans whose faces meet along marched curves, each row against an
// exact volume: (1) the box [0, 10]^3 drilled by a tilted cylinder, against a second tilted
// cylinder that crosses the first inside the box at a drawn angle and distance (through holes or
// blind ones), so that the result is the box drilled by two crossing holes, its complement in
// the second cylinder, and their union and common part; (2) truncated cones (some with their
// apex) against cylinders, coaxial, with parallel axes apart, and across the cone's axis, the
// pair turned and moved anywhere. Every row runs through the public operator as kyrtopo calls it,
// in both orders where the order must not matter, in a child process, and checks: a result body,
// its closed shells, its lumps where their number is known, the model's check-up, the body
// checker, no member met that is not built yet, and its volume within 1e-6 of the exact one.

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
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTestCylinderAlong.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestSections.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using namespace KyrTouchingTable;
using KyrTestCylinderAlong::ConeAlong;
using KyrTestCylinderAlong::CylinderAlong;
using KyrTestCylinderAlong::Turned;
using KyrTestSections::GaussIntegral;

constexpr double kPi = std::numbers::pi;

using Maker = std::function<KyrBody*(KyrGeoFactory&)>;

// A closed cylinder: radius r about the line through `foot` along the unit `axis`, from z0 to z1
// along it.
struct Tube {
  KyrMathPoint foot;
  KyrMathVector axis;
  double r, z0, z1;
};

// The part of the box [0, 10]^3 that the two cylinders `p` and `q` (their axes not parallel)
// have in common: along the unit n square to both axes, the plane at height y meets each in a
// rectangle (its strip |transverse| <= sqrt(r^2 - h^2) at the height h from its axis, between
// its caps), and the box in a convex polygon; the exact area of the polygon clipped by both
// rectangles is integrated over the heights both strips span, with y = c + h sin t so that the
// strips' square-root ends are smooth (Gauss-Legendre on many pieces).
double CommonOfTubesInBox(const Tube& p, const Tube& q, int pieces = 4000) {
  KyrMathVector n = p.axis ^ q.axis;
  n.Normalize();
  const KyrMathVector e1 = p.axis, e2 = n ^ p.axis;
  const double hp = (p.foot - KyrMathPoint(0, 0, 0)).Dot(n);
  const double hq = (q.foot - KyrMathPoint(0, 0, 0)).Dot(n);
  const double lo = std::max(hp - p.r, hq - q.r), hi = std::min(hp + p.r, hq + q.r);
  if (!(lo < hi)) return 0;
  const KyrMathPoint base = p.foot + n * (0 - hp);
  const auto area = [&](double y) {
    const KyrMathPoint at = base + n * y;
    std::vector<std::array<double, 2>> section = KyrTestSections::BoxSection(
        KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10), at, n, e1, e2);
    for (const Tube* t : {&p, &q}) {
      // A point at + a e1 + b e2 lies at (at - foot + a e1 + b e2) . axis along the tube and at
      // ... . side across it, in the plane.
      const KyrMathVector side = n ^ t->axis;
      const KyrMathVector d = at - t->foot;
      const double h = y - (t->foot - base).Dot(n);
      const double w = std::sqrt(std::max(0.0, t->r * t->r - h * h));
      const double sa = e1.Dot(side), sb = e2.Dot(side), aa = e1.Dot(t->axis),
                   ab = e2.Dot(t->axis);
      section = KyrTestSections::ClipToHalfPlane(section, d.Dot(side) - w, sa, sb);
      section = KyrTestSections::ClipToHalfPlane(section, -d.Dot(side) - w, -sa, -sb);
      section = KyrTestSections::ClipToHalfPlane(section, d.Dot(t->axis) - t->z1, aa, ab);
      section = KyrTestSections::ClipToHalfPlane(section, t->z0 - d.Dot(t->axis), -aa, -ab);
    }
    return KyrTestSections::PolygonArea(section);
  };
  const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
  return GaussIntegral(
      [&](double t) { return h * std::cos(t) * area(c + h * std::sin(t)); }, -0.5 * kPi,
      0.5 * kPi, pieces);
}

double TubeInBox(const Tube& t, int pieces = 2000) {
  return KyrTestSections::RevolutionInBox(
      KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10), t.foot, t.axis,
      [r = t.r](double) { return r; }, t.z0, t.z1, pieces);
}

double FrustumVolume(double r0, double r1, double h) {
  return kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}

// A truncated cone about the z axis of its own frame: radius r0 at z = 0 (0 for the apex), r1 at
// z = length.
struct Frustum {
  double r0, r1, length;
  double RadiusAt(double z) const { return r0 + (r1 - r0) * z / length; }
  // The height where the radius is `radius` (beyond the cone's ends when no such height is in).
  double HeightOf(double radius) const { return (radius - r0) * length / (r1 - r0); }
};

// The common part of the cone and the coaxial cylinder of radius r from s0 to s1 along the same
// axis, in closed form: over the heights both span, the frustum where the cone is the narrower
// and the cylinder where it is the wider, split at the height where their radii are equal.
double CoaxialCommon(const Frustum& k, double r, double s0, double s1) {
  const double lo = std::max(0.0, s0), hi = std::min(k.length, s1);
  if (!(lo < hi)) return 0;
  std::vector<double> cuts{lo, hi};
  if (const double z = k.HeightOf(r); lo < z && z < hi) cuts.push_back(z);
  std::sort(cuts.begin(), cuts.end());
  double volume = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i], b = cuts[i + 1];
    volume += k.RadiusAt(0.5 * (a + b)) < r ? FrustumVolume(k.RadiusAt(a), k.RadiusAt(b), b - a)
                                            : kPi * r * r * (b - a);
  }
  return volume;
}

// The common part of the cone and the cylinder of radius r from s0 to s1 along a parallel axis d
// apart: the lens of their sections integrated along the axis, split where the discs touch
// (inside or outside), where the lens's area is not smooth.
double ParallelCommon(const Frustum& k, double r, double d, double s0, double s1) {
  const double lo = std::max(0.0, s0), hi = std::min(k.length, s1);
  if (!(lo < hi)) return 0;
  std::vector<double> cuts{lo, hi};
  for (const double touch : {r + d, std::fabs(r - d)})
    if (const double z = k.HeightOf(touch); lo < z && z < hi) cuts.push_back(z);
  std::sort(cuts.begin(), cuts.end());
  double volume = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    volume += GaussIntegral(
        [&](double z) { return KyrTestSections::LensArea(k.RadiusAt(z), r, d); }, cuts[i],
        cuts[i + 1], 2000);
  return volume;
}

// The common part of the cone and the cylinder of radius b about the line through (0, e, zc)
// along x, from x0 to x1 along it: the plane at height z cuts the cone in its disc and the
// cylinder in the rectangle [x0, x1] x [e - w, e + w], w = sqrt(b^2 - (z - zc)^2), whose common
// area is exact; it is integrated over the heights both span with z = zc + b sin t, so that
// the rectangle's square-root ends are smooth (Gauss-Legendre on many pieces).
double AcrossCommon(const std::function<double(double)>& radius, double length, double b,
                    double e, double zc, double x0, double x1, int pieces = 4000) {
  const double lo = std::max(0.0, zc - b), hi = std::min(length, zc + b);
  if (!(lo < hi)) return 0;
  const double t0 = std::asin(std::clamp((lo - zc) / b, -1.0, 1.0));
  const double t1 = std::asin(std::clamp((hi - zc) / b, -1.0, 1.0));
  return GaussIntegral(
      [&](double t) {
        const double z = zc + b * std::sin(t), w = b * std::cos(t);
        return b * std::cos(t) *
               KyrTestSections::DiscInRectangleArea(0, 0, radius(z), x0, x1, e - w, e + w);
      },
      t0, t1, pieces);
}

// The pieces the interval [j0, j1] leaves outside [k0, k1]: what is left of a body's run of
// sections along an axis where another covers its sections over a run of its own.
int PiecesLeft(double j0, double j1, double k0, double k1) {
  if (!(k0 < k1 && k0 < j1 && j0 < k1)) return 1;
  return (j0 < k0 ? 1 : 0) + (k1 < j1 ? 1 : 0);
}

// Two operands (the first, when `drill` is set, the box less `drill`, made by the boolean when
// the row runs), their volumes, their common part when the row runs, and the lumps each
// operation leaves where the layout fixes them (0 where it does not).
struct Layout {
  std::string name;
  Maker a, b, drill;
  std::function<std::array<double, 3>()> volumes;  // A, B, common
  std::array<int, 4> lumps = {0, 0, 0, 0};         // by Op
};

struct Row {
  std::string name;
  Layout layout;
  Op op;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

double ExactVolume(const std::array<double, 3>& v, Op op) {
  switch (op) {
    case Op::kUnion:
      return v[0] + v[1] - v[2];
    case Op::kInter:
      return v[2];
    case Op::kAMinusB:
      return v[0] - v[2];
    case Op::kBMinusA:
      return v[1] - v[2];
  }
  return 0;
}

Maker Box10() {
  return [](KyrGeoFactory& f) {
    return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  };
}

// The box [0, 10]^3 with two crossing holes, by a fixed generator (the same rows on every
// machine): the first cylinder's axis turned 5 to 85 degrees from z towards any heading through
// a drawn point at least 3.5 from the box's sides, the second's at 20 to 90 degrees from it
// about a drawn line square to it, the two axes a drawn distance apart along their common
// perpendicular (kept 0.05 off the distances where their sides touch; one pair in eight of equal
// radii with meeting axes, where the two intersection curves cross), crossing a drawn length
// along the first; each end beyond the box or, one in four, inside it (a blind hole), each seam
// turned anywhere. The radii stay under 2.2, so that neither hole cuts a corner or an edge off
// the box: the drilled box and its union with the second cylinder are one lump.
std::vector<Layout> DrawnCrossingHoles(int count) {
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7868);
  for (int n = 1; n <= count; ++n) {
    const KyrMathPoint centre(draws.In(3.5, 6.5), draws.In(3.5, 6.5), draws.In(3.5, 6.5));
    const double tilt = draws.In(5, 85) * kPi / 180, heading = draws.In(0, 2 * kPi);
    const KyrMathVector u1(std::sin(tilt) * std::cos(heading), std::sin(tilt) * std::sin(heading),
                           std::cos(tilt));
    KyrMathVector normal = std::fabs(u1.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) ^ u1
                                                      : KyrMathVector(0, 1, 0) ^ u1;
    normal.Normalize();
    const KyrMathVector across = Turned(normal, u1, draws.In(0, 2 * kPi));
    const double theta = draws.In(20, 90) * kPi / 180;
    const KyrMathVector u2 = Turned(u1, across, theta);
    const bool meeting = draws.Below(8) == 0;
    const double a = draws.In(0.6, 2.2), b = meeting ? a : draws.In(0.6, 2.2);
    double e = 0;
    if (!meeting) do {
        e = draws.In(-(a + b - 0.05), a + b - 0.05);
      } while (std::fabs(std::fabs(e) - std::fabs(a - b)) < 0.05);
    const double along = draws.In(-1.5, 1.5);
    const auto end = [&draws](double sign) {
      return draws.Below(4) == 0 ? sign * draws.In(2.5, 4) : sign * 16;
    };
    const double a0 = end(-1), a1 = end(1), b0 = end(-1), b1 = end(1);
    const double seamA = draws.In(0, 2 * kPi), seamB = draws.In(0, 2 * kPi);
    const Tube first{centre, u1, a, a0, a1};
    const Tube second{centre + u1 * along + across * e, u2, b, b0, b1};
    Layout layout;
    layout.name = "DrawnCrossingHoles" + std::to_string(n);
    layout.a = Box10();
    layout.drill = CylinderAlong(first.foot, first.axis, a, a0, a1, seamA);
    layout.b = CylinderAlong(second.foot, second.axis, b, b0, b1, seamB);
    layout.volumes = [=] {
      const double inFirst = TubeInBox(first), inSecond = TubeInBox(second);
      const double common = CommonOfTubesInBox(first, second);
      return std::array<double, 3>{1000 - inFirst, kPi * b * b * (b1 - b0), inSecond - common};
    };
    layout.lumps = {1, 0, 1, 0};
    layouts.push_back(layout);
  }
  return layouts;
}

// Cones against cylinders, by a fixed generator: a truncated cone (one in four from its apex)
// of drawn radius, half angle (8 to 45 degrees) and length, and in turn a coaxial cylinder, a
// cylinder on a parallel axis a drawn distance off the cone's, or one across the cone's axis at
// a drawn height (meeting it, or a drawn distance off it; through the cone or, one in three,
// ending inside it); one in four coaxial and parallel cylinders ends on the plane of the cone's
// base. Draws where a cylinder's side would touch a cap's edge of the cone, its cap the cone's
// cap edge, or leave little of either body are drawn again. The pair is turned by a drawn
// rotation and moved, so that no face lies along the coordinate axes. Convex bodies that
// overlap have one lump in their union and in their common part; along a shared axis the
// difference has a lump for each run of sections the other does not cover.
std::vector<Layout> DrawnConesAndCylinders(int count) {
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x636e);
  for (int n = 1; n <= count;) {
    const int kind = (n - 1) % 3;
    const Frustum k{draws.Below(4) == 0 ? 0.0 : draws.In(0.3, 1.5), 0, draws.In(3, 8)};
    Frustum cone = k;
    cone.r1 = k.r0 + k.length * std::tan(draws.In(8, 45) * kPi / 180);
    const double seamA = draws.In(0, 2 * kPi), seamB = draws.In(0, 2 * kPi);
    KyrMathVector turn(draws.In(-1, 1), draws.In(-1, 1), draws.In(-1, 1));
    if (turn.Normalize() < 1e-3) turn = KyrMathVector(0, 0, 1);
    const double angle = draws.In(0, 2 * kPi);
    const KyrMathVector move(draws.In(-5, 5), draws.In(-5, 5), draws.In(-5, 5));
    const auto place = [=](double x, double y, double z) {
      return KyrMathPoint(0, 0, 0) + move + Turned(KyrMathVector(x, y, z), turn, angle);
    };
    const KyrMathVector up = Turned(KyrMathVector(0, 0, 1), turn, angle);
    const KyrMathVector side = Turned(KyrMathVector(1, 0, 0), turn, angle);
    const double coneVolume = FrustumVolume(cone.r0, cone.r1, cone.length);
    const auto near = [](double u, double v) { return std::fabs(u - v) < 0.05; };
    Layout layout;
    layout.a = ConeAlong(place(0, 0, 0), up, cone.r0, cone.r1, cone.length, seamA);
    bool redraw = false;
    double cylinderVolume = 0, quickCommon = 0;
    if (kind < 2) {
      const double r = draws.In(0.3, cone.r1 + 0.8);
      const double d = kind == 0 ? 0 : draws.In(0.1, r + cone.r1 - 0.2);
      const double s0 = draws.Below(4) == 0 ? 0 : draws.In(-3, cone.length - 1);
      const double s1 = s0 + draws.In(1, cone.length + 3);
      // A cap plane of either body where the cylinder's side would meet the cone's rim, or the
      // cone's side the cylinder's rim: the sides touch there.
      for (const double z : {0.0, cone.length, s0, s1}) {
        if (z < std::max(0.0, s0) - 1e-9 || z > std::min(cone.length, s1) + 1e-9) continue;
        const double radius = cone.RadiusAt(z);
        redraw |= near(d, std::fabs(radius - r)) || near(d, radius + r);
      }
      redraw |= near(s0, cone.length) || near(s1, cone.length) || (s0 != 0 && near(s0, 0)) ||
                near(s1, 0);
      cylinderVolume = kPi * r * r * (s1 - s0);
      quickCommon = kind == 0 ? CoaxialCommon(cone, r, s0, s1) : ParallelCommon(cone, r, d, s0, s1);
      layout.name = std::string(kind == 0 ? "DrawnCoaxialConeCylinder" : "DrawnParallelConeCylinder") +
                    std::to_string(n);
      layout.b = CylinderAlong(place(d, 0, 0), up, r, s0, s1, seamB);
      layout.volumes = [=] {
        return std::array<double, 3>{coneVolume, cylinderVolume,
                                     kind == 0 ? CoaxialCommon(cone, r, s0, s1)
                                               : ParallelCommon(cone, r, d, s0, s1)};
      };
      // Where the cylinder holds the cone's disc (the cone below the height where its radius is
      // r - d) and where the cone holds the cylinder's (above the height of r + d).
      const double holdsCone = cone.HeightOf(r - d), holdsCylinder = cone.HeightOf(r + d);
      const int coneLeft = PiecesLeft(0, cone.length, std::max(0.0, s0),
                                      std::min({s1, holdsCone, cone.length}));
      const int cylinderLeft = PiecesLeft(s0, s1, std::max(0.0, holdsCylinder), cone.length);
      layout.lumps = {1, 1, coneLeft, cylinderLeft};
      redraw |= coneLeft == 0 || cylinderLeft == 0;
    } else {
      const double zc = draws.In(0.5, cone.length - 0.5), b = draws.In(0.3, 1.5);
      const double e = draws.Below(2) == 0 ? 0 : draws.In(-0.6, 0.6) * cone.RadiusAt(zc);
      const double reach = cone.r1 + 3;
      const double x0 = -reach, x1 = draws.Below(3) == 0 ? draws.In(-0.6, 0.8) * cone.RadiusAt(zc)
                                                         : reach;
      for (const double z : {zc - b, zc + b}) redraw |= near(z, 0) || near(z, cone.length);
      cylinderVolume = kPi * b * b * (x1 - x0);
      const auto radius = [cone](double z) { return cone.RadiusAt(z); };
      quickCommon = AcrossCommon(radius, cone.length, b, e, zc, x0, x1, 200);
      layout.name = "DrawnConeAcrossCylinder" + std::to_string(n);
      layout.b = CylinderAlong(place(0, e, zc), side, b, x0, x1, seamB);
      layout.volumes = [=] {
        return std::array<double, 3>{coneVolume, cylinderVolume,
                                     AcrossCommon(radius, cone.length, b, e, zc, x0, x1)};
      };
      layout.lumps = {1, 1, 0, 0};
    }
    const double least = 1e-2 * std::min(coneVolume, cylinderVolume);
    if (redraw || quickCommon < least || coneVolume - quickCommon < least ||
        cylinderVolume - quickCommon < least)
      continue;
    layouts.push_back(layout);
    ++n;
  }
  return layouts;
}

std::vector<Row> RowsOf(const std::vector<Layout>& layouts) {
  std::vector<Row> rows;
  for (const Layout& layout : layouts)
    for (Op op : kOps) rows.push_back({layout.name + "_" + NameOf(op), layout, op});
  return rows;
}

// The rows that fail today, each with the start of one fault it shows (see ExpectAsListed): none
// at present.
std::map<std::string, std::string> KnownFailures() {
  std::map<std::string, std::string> known;
  [[maybe_unused]] const auto list = [&known](const std::string& layout, const char* fault) {
    for (Op op : kOps) known[layout + "_" + NameOf(op)] = fault;
  };
  return known;
}
const std::map<std::string, std::string> kKnownFailures = KnownFailures();

std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const Layout& l = row.layout;
  const std::array<double, 3> volumes = l.volumes();
  const double exact = ExactVolume(volumes, row.op);
  const int lumps = l.lumps[static_cast<int>(row.op)];
  for (bool bFirst : OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA: " : "AB: ";
    KyrGeoFactory factory;
    KyrBody* a = l.a(factory);
    KyrBody* b = l.b(factory);
    if (!a || !b) return order + "the operands could not be made\n";
    ForgetOwedMembersMet();
    std::string error;
    if (l.drill) {
      KyrBody* drill = l.drill(factory);
      if (!drill) return order + "the operands could not be made\n";
      a = RunBoolean(factory, EntryOf(Op::kAMinusB), a, drill, error);
      if (!error.empty() || !a) {
        faults.push_back(order + "the first hole fails: " + (a ? error : "no result body"));
        ::SetFactory(nullptr);
        continue;
      }
    }
    KyrBody* result = RunBoolean(factory, EntryOf(row.op), bFirst ? b : a, bFirst ? a : b, error);
    if (!NoOwedMemberMet())
      faults.push_back(order + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
    if (!error.empty()) {
      faults.push_back(order + "the boolean fails: " + error);
      ::SetFactory(nullptr);
      continue;
    }
    if (!result) {
      faults.push_back(order + "no result body");
      ::SetFactory(nullptr);
      continue;
    }
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    if (m.openShells > 0) faults.push_back(order + std::to_string(m.openShells) + " open shells");
    if (lumps > 0 && m.lumps != lumps)
      faults.push_back(order + std::to_string(m.lumps) + " lumps, " + std::to_string(lumps) +
                       " expected");
    if (!(std::fabs(m.volume - exact) <= 1e-6 * exact)) {
      std::ostringstream os;
      os.precision(12);
      os << order << "volume " << m.volume << ", exact " << exact;
      faults.push_back(os.str());
    }
    KyrListPtrKyrIOrxObject checked;
    for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
    if (const int found = KyrTestCheckUpFaults(&factory, checked, "crossing holes"))
      faults.push_back(order + "check-up: " + std::to_string(found) + " faults");
    if (const std::string found = KyrBodyCheckerFaults(factory, result); !found.empty())
      faults.push_back(order + "body checker: invalid (" + found + ")");
    ::SetFactory(nullptr);
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

class KyrCrossingHolesFamily : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

}  // namespace

// The clipped common part of two cylinders in the box: where it lies inside the box and the caps
// are beyond it, the skew pair's formula (either cylinder taken first); with a second cylinder
// wide enough to hold the box, the first's own part in the box, through or blind (its caps
// inside the box), as the disc's exact shares give it; on twice the pieces, the same to 1e-8
// (a hundredth of what the rows allow).
TEST(KyrCrossingHolesVolume, CommonOfTwoTubes_MatchesTheSkewPairAndOneTubeInTheBox) {
  const KyrMathPoint centre(5, 5, 5);
  const KyrMathVector u1(std::sin(0.4), 0, std::cos(0.4));
  const KyrMathVector across(0, 1, 0);
  for (const double e : {0.0, 0.3, -0.9}) {
    const double theta = 50 * kPi / 180;
    const Tube p{centre, u1, 1, -16, 16};
    const Tube q{centre + u1 * 0.4 + across * e, Turned(u1, across, theta), 0.8, -16, 16};
    const double skew = KyrTestSections::SkewCommon(1, 0.8, e, theta);
    EXPECT_NEAR(CommonOfTubesInBox(p, q), skew, 1e-9 * skew) << e;
    EXPECT_NEAR(CommonOfTubesInBox(q, p), skew, 1e-9 * skew) << e;
  }
  const KyrMathVector askew(0.3, -0.5, 0.8124038404635961);
  for (const Tube& p : {Tube{KyrMathPoint(9, 1, 8), askew, 2.2, -16, 16},
                        Tube{KyrMathPoint(8, 2, 7), askew, 1.7, -3, 2.5}}) {
    KyrMathVector normal = KyrMathVector(1, 0, 0) ^ askew;
    normal.Normalize();
    const Tube wide{p.foot, Turned(askew, normal, 1.1), 40, -100, 100};
    const double inBox = TubeInBox(p);
    EXPECT_NEAR(CommonOfTubesInBox(p, wide), inBox, 1e-8 * inBox);
    EXPECT_NEAR(CommonOfTubesInBox(wide, p), inBox, 1e-8 * inBox);
    const Tube q{p.foot + askew * 0.5, Turned(askew, normal, 0.7), 1.3, -2, 16};
    const double coarse = CommonOfTubesInBox(p, q, 2000);
    EXPECT_NEAR(CommonOfTubesInBox(p, q, 4000), coarse, 1e-8 * coarse);
  }
}

// The cone's common parts: coaxial, the whole cone inside a wide cylinder, the cylinder inside
// when thin and wholly within the cone's heights, and the cone that is a frustum on each side of
// the height where the radii meet; parallel, the coaxial one at no distance, nothing when the
// cylinder passes beyond the cone, and the thin cylinder's section over the heights where the
// cone holds it; across, the two perpendicular cylinders when the radius is constant, the thin
// cylinder's section along the disc's chord, and half of the through cylinder when it ends on
// the cone's axis.
TEST(KyrCrossingHolesVolume, ConeAndCylinder_MatchTheirClosedFormsAndLimits) {
  const Frustum k{0.5, 2.5, 4};
  EXPECT_NEAR(CoaxialCommon(k, 3, -1, 5), FrustumVolume(0.5, 2.5, 4), 1e-12);
  EXPECT_NEAR(CoaxialCommon(k, 0.4, 1, 3), kPi * 0.16 * 2, 1e-12);
  EXPECT_NEAR(CoaxialCommon(k, 1.5, -1, 5), FrustumVolume(0.5, 1.5, 2) + kPi * 2.25 * 2, 1e-12);
  for (const double r : {0.4, 1.5, 3.0})
    EXPECT_NEAR(ParallelCommon(k, r, 0, -1, 3.5), CoaxialCommon(k, r, -1, 3.5), 1e-9) << r;
  EXPECT_EQ(ParallelCommon(k, 0.5, 3.1, -1, 5), 0);
  const double thin = 1e-3;
  // Held above the height (1.2 - 0.5) * 2 where the cone's side passes through its axis, half of
  // it on either side of that height within the band where the side crosses it.
  EXPECT_NEAR(ParallelCommon(k, thin, 1.2, -1, 5) / (kPi * thin * thin * (4 - 0.7 * 2)), 1.0,
              1e-5);
  const auto constant = [](double) { return 2.0; };
  for (const double e : {0.0, 0.5, -0.3})
    EXPECT_NEAR(AcrossCommon(constant, 8, 1.5, e, 4, -5, 5),
                KyrTestSections::SkewCommon(2, 1.5, e, kPi / 2), 1e-8)
        << e;
  const auto radius = [k](double z) { return k.RadiusAt(z); };
  EXPECT_NEAR(AcrossCommon(radius, 4, 1e-4, 0.3, 2, -5, 5) /
                  (kPi * 1e-8 * 2 * std::sqrt(k.RadiusAt(2) * k.RadiusAt(2) - 0.09)),
              1.0, 1e-6);
  EXPECT_NEAR(AcrossCommon(radius, 4, 0.8, 0, 2.2, -5, 0), 0.5 * AcrossCommon(radius, 4, 0.8, 0, 2.2, -5, 5),
              1e-10);
}

// The pieces an interval leaves outside another: all of it beyond, the two ends beyond both
// sides, one end, and none when the other holds it whole or from a shared end.
TEST(KyrCrossingHolesVolume, PiecesLeft_CountsTheRunsOutsideTheOther) {
  struct Case {
    double j0, j1, k0, k1;
    int pieces;
  };
  for (const Case& c : {Case{0, 4, 5, 6, 1}, Case{0, 4, 1, 2, 2}, Case{0, 4, -1, 2, 1},
                        Case{0, 4, -1, 5, 0}, Case{0, 4, 0, 4, 0}, Case{0, 4, 0, 2, 1},
                        Case{0, 4, 2, 1, 1}})
    EXPECT_EQ(PiecesLeft(c.j0, c.j1, c.k0, c.k1), c.pieces) << c.k0 << " " << c.k1;
}

namespace {

TEST_P(KyrCrossingHolesFamily, BothOrders_GiveTheExactVolumeAndASoundBody) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  ExpectAsListed(faults, ListedFault(kKnownFailures, row.name));
}

INSTANTIATE_TEST_SUITE_P(Holes, KyrCrossingHolesFamily,
                         ::testing::ValuesIn(RowsOf(DrawnCrossingHoles(32))),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Cones, KyrCrossingHolesFamily,
                         ::testing::ValuesIn(RowsOf(DrawnConesAndCylinders(36))),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
