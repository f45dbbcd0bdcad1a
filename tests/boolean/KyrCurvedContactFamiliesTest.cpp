// Drawn families of curved booleans where the operands touch or nearly coincide, each row against
// an exact volume: (1) balls and cylinders sharing a tangent plane with a face of the box
// [0, 10]^3 at a drawn place (resting on the face from inside or outside, upright on a side or
// lying on the top, touching an edge of the box along a line or at a point, a corner, or
// wedged in the box's corner between two or three faces); (2) boxes turned by a drawn rotation
// cutting a cylinder, a ball or a cone; (3) curved faces a gap e apart, from 1e-8 to beyond
// the resolution: coaxial cylinders of radii r and r + e, concentric balls of radii r and r + e.
// Below the resolution the two faces are one face (the merged reading: the volume lies between
// the readings with either radius taken for both, and the lumps are those of that reading);
// beyond it they are apart (the exact reading); at the resolution either reading passes. Every
// row runs through the public operator as kyrtopo calls it, in both orders where the order must
// not matter, in a child process, and checks: no error, no member met that is not built yet, a
// result body exactly when the reading is not empty, its closed shells, its lumps where the
// layout fixes them, the model's check-up, the body checker, its volume within 1e-6 of the
// reading's, the same volume in both orders, and a second run in a fresh factory writing the
// same bytes.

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
#include "KyrMakeSphere.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "boolean/KyrCurvedRowChecks.h"
#include "boolean/KyrTestCylinderAlong.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestSections.h"
#include "boolean/KyrTestTurnedBody.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using namespace KyrTouchingTable;
using KyrTestCylinderAlong::ConeAlong;
using KyrTestCylinderAlong::CylinderAlong;
using KyrTestCylinderAlong::Turned;
using KyrTestSections::GaussIntegral;

constexpr double kPi = std::numbers::pi;
constexpr double kResolution = 1e-3;

using Maker = std::function<KyrBody*(KyrGeoFactory&)>;

double BallVolume(double r) { return 4 * kPi * r * r * r / 3; }
double FrustumVolume(double r0, double r1, double h) {
  return kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}

// What an operation leaves by one reading of a layout: the volume and the lumps (-1 where the
// layout does not fix them, 0 for an empty result).
struct Reading {
  double volume;
  int lumps;
};

// The readings of the four operations from the operands' volumes, their common part and the
// lumps of each operation (by Op).
std::array<Reading, 4> ReadingsOf(double a, double b, double common, std::array<int, 4> lumps) {
  return {Reading{a + b - common, lumps[0]}, Reading{common, lumps[1]},
          Reading{a - common, lumps[2]}, Reading{b - common, lumps[3]}};
}

// Two operands and the readings a row accepts, computed when the row runs (the quadratures are
// long). With `band`, the volume may lie anywhere between the readings' volumes (two faces within
// the resolution of each other are one face, on either operand's surface or between them).
struct Layout {
  std::string name;
  Maker a, b;
  std::function<std::vector<std::array<Reading, 4>>()> readings;
  bool band = false;
};

struct Row {
  std::string name;
  Layout layout;
  Op op;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::vector<Row> RowsOf(const std::vector<Layout>& layouts) {
  std::vector<Row> rows;
  for (const Layout& layout : layouts)
    for (Op op : kOps) rows.push_back({layout.name + "_" + NameOf(op), layout, op});
  return rows;
}

Maker Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
  return [=](KyrGeoFactory& f) { return KyrMakeBox(f, lo, hi); };
}
Maker Box10() { return Box(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10)); }

// The body `make` gives, turned in place by `angle` about the line through `origin` along `axis`
// (none for a zero angle), as a caller moves a body.
Maker TurnedInPlace(Maker make, const KyrMathPoint& origin, const KyrMathVector& axis,
                    double angle) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    KyrBody* body = make(f);
    if (body && angle != 0) KyrTestTurnedBody::TurnInPlace(body, origin, axis, angle);
    return body;
  };
}

// The ball of centre c and radius r, its poles turned by `angle` about `axis` through its centre.
Maker Ball(const KyrMathPoint& c, double r, const KyrMathVector& axis = KyrMathVector(0, 0, 1),
           double angle = 0) {
  return TurnedInPlace([=](KyrGeoFactory& f) { return KyrMakeSphere(f, c, r); }, c, axis, angle);
}

// A unit vector drawn anywhere on the sphere of directions.
KyrMathVector DrawnDirection(KyrTestDraws& draws) {
  const double heading = draws.In(0, 2 * kPi), z = draws.In(-1, 1);
  const double s = std::sqrt(std::max(0.0, 1 - z * z));
  return KyrMathVector(s * std::cos(heading), s * std::sin(heading), z);
}

// The part of the box [lo, hi] in the ball of centre c and radius r: the integral along z of the
// disc's part of the box's section, with z = cz + r sin t so that the disc's radius is smooth.
double BallInBox(const KyrMathPoint& lo, const KyrMathPoint& hi, const KyrMathPoint& c, double r,
                 int pieces = 2000) {
  const double z0 = std::max(lo.GetZ(), c.GetZ() - r), z1 = std::min(hi.GetZ(), c.GetZ() + r);
  if (!(z0 < z1)) return 0;
  const double t0 = std::asin(std::clamp((z0 - c.GetZ()) / r, -1.0, 1.0));
  const double t1 = std::asin(std::clamp((z1 - c.GetZ()) / r, -1.0, 1.0));
  return GaussIntegral(
      [&](double t) {
        const double s = r * std::cos(t);
        return s * KyrTestSections::DiscInRectangleArea(c.GetX(), c.GetY(), s, lo.GetX(), hi.GetX(),
                                                        lo.GetY(), hi.GetY());
      },
      t0, t1, pieces);
}

// The part of the box [0, 10]^3 in the cylinder of radius r about the line through `foot` along
// the unit `axis`, from z0 to z1 along it.
double TubeInBox10(const KyrMathPoint& foot, const KyrMathVector& axis, double r, double z0,
                   double z1, int pieces = 2000) {
  return KyrTestSections::RevolutionInBox(
      KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10), foot, axis, [r](double) { return r; }, z0,
      z1, pieces);
}

// ---------------------------------------------------------------------------------------------
// (1) Tangent to a face, an edge or a corner of the box.

// A symmetry of the box [0, 10]^3: world coordinate i is the canonical coordinate perm[i],
// mirrored about 5 where sign[i] is negative.
struct BoxSymmetry {
  std::array<int, 3> perm{0, 1, 2};
  std::array<int, 3> sign{1, 1, 1};
  KyrMathVector Vector(const KyrMathVector& v) const {
    const double c[3] = {v.GetX(), v.GetY(), v.GetZ()};
    return KyrMathVector(sign[0] * c[perm[0]], sign[1] * c[perm[1]], sign[2] * c[perm[2]]);
  }
  KyrMathPoint Point(const KyrMathPoint& p) const {
    const KyrMathVector v = Vector(p - KyrMathPoint(5, 5, 5));
    return KyrMathPoint(5, 5, 5) + v;
  }
};

// A symmetry of the box drawn among the 48; with `keepZFrom` at 0, 1 or 2 the world z is that
// canonical coordinate.
BoxSymmetry DrawnSymmetry(KyrTestDraws& draws, int keepZFrom = -1) {
  static const std::array<std::array<int, 3>, 6> perms = {
      {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}}};
  BoxSymmetry s;
  do {
    s.perm = perms[draws.Below(6)];
  } while (keepZFrom >= 0 && s.perm[2] != keepZFrom);
  for (int& sign : s.sign) sign = draws.Below(2) ? -1 : 1;
  return s;
}

// Balls and cylinders touching the box [0, 10]^3, by a fixed generator (the same rows on every
// machine), laid out on the box's top face z = 10, its edge y = z = 10 and its corner (10, 10, 10)
// and moved onto any face, edge or corner by a drawn symmetry of the box, in six kinds in turn:
// a ball resting on a face from outside or inside (its contact point over the face, one in four
// anywhere about it); a cylinder upright against a side face from outside or inside; one lying
// on the top or the floor at a drawn heading; a ball touching an edge at a point (its tangent
// plane at a drawn angle about the edge, or a face's own plane) or a corner; a cylinder
// along an edge touching it along the whole line, in the same way; a cylinder wedged in the
// box's corner between two faces along an edge, or a ball between three, from inside. Poles of
// one ball in two and every cylinder's seam are turned anywhere. Outside, nothing is common;
// inside, the common part is the body's part in the box.
std::vector<Layout> DrawnTangentToTheBox(int count) {
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7467);
  for (int n = 1; n <= count;) {
    const int kind = (n - 1) % 6;
    const bool outside = kind == 3 || kind == 4 || (kind < 3 && draws.Below(2) == 0);
    const BoxSymmetry s = DrawnSymmetry(draws, kind == 1 ? 0 : kind == 2 ? 2 : -1);
    const auto inFace = [&draws](bool anywhere) {
      return anywhere ? draws.In(-1.5, 11.5) : draws.In(0.8, 9.2);
    };
    const auto end = [&draws](double sign) {
      return draws.Below(3) == 0 ? sign * draws.In(1, 3) : sign * 16;
    };
    const double seam = draws.In(0, 2 * kPi);
    const KyrMathVector poles = DrawnDirection(draws);
    const double polesTurn = draws.Below(2) ? draws.In(0.2, 2 * kPi - 0.2) : 0;
    Layout layout;
    layout.a = Box10();
    double volumeB = 0;
    std::function<double()> common;
    KyrMathPoint centre;  // canonical
    double r = 0;
    bool wedgedThrough = false;
    if (kind == 0 || kind == 3 || (kind == 5 && n % 12 == 0)) {
      r = draws.In(0.6, 3.5);
      if (kind == 0) {
        const bool anywhere = draws.Below(4) == 0;
        centre = KyrMathPoint(inFace(anywhere), inFace(anywhere), outside ? 10 + r : 10 - r);
        layout.name = std::string(outside ? "DrawnBallOnAFace" : "DrawnBallUnderAFace");
      } else if (kind == 3) {
        if (draws.Below(3) == 0) {
          KyrMathVector u(draws.In(0.1, 1), draws.In(0.1, 1), draws.In(0.1, 1));
          u.Normalize();
          centre = KyrMathPoint(10, 10, 10) + u * r;
          layout.name = "DrawnBallOnACorner";
        } else {
          const int pick = draws.Below(3);
          const double phi = pick == 0 ? 0 : pick == 1 ? kPi / 2 : draws.In(0.15, kPi / 2 - 0.15);
          centre = KyrMathPoint(draws.In(1, 9), 10 + r * std::cos(phi), 10 + r * std::sin(phi));
          layout.name = "DrawnBallOnAnEdge";
        }
      } else {
        centre = KyrMathPoint(10 - r, 10 - r, 10 - r);
        layout.name = "DrawnBallInACorner";
      }
      const KyrMathPoint c = s.Point(centre);
      layout.b = Ball(c, r, poles, polesTurn);
      volumeB = BallVolume(r);
      common = [=] {
        return outside ? 0.0 : BallInBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10), c, r);
      };
    } else {
      r = draws.In(0.5, 3);
      KyrMathVector axis(1, 0, 0);
      KyrMathPoint foot;
      if (kind == 1 || kind == 2) {
        // Canonical x becomes the world z for the upright cylinder; the lying one keeps z.
        const double heading = kind == 1 ? 0 : draws.In(0, kPi);
        axis = KyrMathVector(std::cos(heading), std::sin(heading), 0);
        const bool anywhere = draws.Below(4) == 0;
        foot = KyrMathPoint(inFace(anywhere), inFace(anywhere), outside ? 10 + r : 10 - r);
        if (kind == 1) foot = KyrMathPoint(draws.In(2, 8), foot.GetY(), foot.GetZ());
        layout.name = kind == 1 ? (outside ? "DrawnUprightCylinderOnASide"
                                           : "DrawnUprightCylinderInsideASide")
                                : (outside ? "DrawnLyingCylinderOnAFace"
                                           : "DrawnLyingCylinderUnderAFace");
      } else if (kind == 4) {
        const int pick = draws.Below(3);
        const double phi = pick == 0 ? 0 : pick == 1 ? kPi / 2 : draws.In(0.15, kPi / 2 - 0.15);
        foot = KyrMathPoint(draws.In(2, 8), 10 + r * std::cos(phi), 10 + r * std::sin(phi));
        layout.name = "DrawnCylinderAlongAnEdge";
      } else {
        r = draws.In(0.5, 2.5);
        foot = KyrMathPoint(draws.In(2, 8), 10 - r, 10 - r);
        layout.name = "DrawnCylinderInACorner";
      }
      const double z0 = end(-1), z1 = end(1);
      wedgedThrough = kind == 5 && foot.GetX() + z0 < 0 && foot.GetX() + z1 > 10;
      // A cap within 0.05 of a face square to the axis would make another contact: drawn again.
      const KyrMathPoint capA = foot + axis * z0, capB = foot + axis * z1;
      bool redraw = false;
      if (kind != 2)
        for (const double x : {capA.GetX(), capB.GetX()})
          redraw |= std::fabs(x) < 0.05 || std::fabs(x - 10) < 0.05;
      if (redraw) continue;
      const KyrMathPoint f = s.Point(foot);
      const KyrMathVector d = s.Vector(axis);
      layout.b = CylinderAlong(f, d, r, z0, z1, seam);
      volumeB = kPi * r * r * (z1 - z0);
      common = [=] { return outside ? 0.0 : TubeInBox10(f, d, r, z0, z1); };
    }
    layout.name += std::to_string(n);
    // Convex bodies: the common part of two is one lump; the box less a body thinner than half
    // the box is one lump; outside, the body less the box is the body.
    const int unionLumps = outside ? -1 : 1;
    const int interLumps = outside ? 0 : 1;
    const int bLumps = outside ? 1 : -1;
    // A cylinder wedged along the whole edge cuts the sliver between it and the edge off the
    // rest of the box (they meet along the two lines of contact only).
    const int aMinusB = wedgedThrough ? 2 : 1;
    layout.readings = [=] {
      const double c = common();
      int bMinusA = bLumps;
      if (!outside && std::fabs(volumeB - c) <= 1e-9 * volumeB) bMinusA = 0;
      // Inside a face's plane but beyond its edges, the body may miss the box altogether.
      if (c <= 1e-9 * volumeB)
        return std::vector<std::array<Reading, 4>>{ReadingsOf(1000, volumeB, 0, {-1, 0, 1, 1})};
      return std::vector<std::array<Reading, 4>>{
          ReadingsOf(1000, volumeB, c, {unionLumps, interLumps, aMinusB, bMinusA})};
    };
    layouts.push_back(layout);
    ++n;
  }
  return layouts;
}

// ---------------------------------------------------------------------------------------------
// (2) Turned boxes across curved bodies.

// The part of the box [centre - half, centre + half], turned by `angle` about the line through its
// centre along `axis`, in the body of revolution about the line through `foot` along the unit
// `along`, of radius radius(z) from z0 to z1 along it: the body read in the box's own frame
// (turned back) against the box upright.
double TurnedBoxCommon(const KyrMathPoint& centre, const KyrMathVector& half,
                       const KyrMathVector& axis, double angle, const KyrMathPoint& foot,
                       const KyrMathVector& along, const std::function<double(double)>& radius,
                       double z0, double z1, int pieces = 2000) {
  const KyrMathPoint footInBox = centre + Turned(foot - centre, axis, -angle);
  const KyrMathVector alongInBox = Turned(along, axis, -angle);
  return KyrTestSections::RevolutionInBox(centre - half, centre + half, footInBox, alongInBox,
                                          radius, z0, z1, pieces);
}

// Boxes of drawn sides, centred at a drawn point about a curved body and turned by a drawn
// rotation about that point, against, in turn, an upright cylinder (its seam turned anywhere), a
// ball (its poles turned in one row in two) and a truncated cone (one in four from its apex);
// layouts where either body keeps less than 2% of its volume outside the other, or the common
// part is under 2% of either, are drawn again. The two convex bodies overlap: their union and
// their common part are one lump each.
std::vector<Layout> DrawnTurnedBoxesAcrossCurvedBodies(int count) {
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7462 + 0x100);
  for (int n = 1; n <= count;) {
    const int kind = (n - 1) % 3;
    const KyrMathVector half(draws.In(0.8, 3.5), draws.In(0.8, 3.5), draws.In(0.8, 3.5));
    const KyrMathVector axis = DrawnDirection(draws);
    const double angle = draws.In(0.2, 2 * kPi - 0.2);
    const double seam = draws.In(0, 2 * kPi);
    const KyrMathVector up(0, 0, 1);
    const KyrMathPoint foot(0, 0, 0);
    Layout layout;
    std::function<double(double)> radius;
    double z0 = 0, z1 = 0, volumeB = 0, reach = 0;
    if (kind == 0) {
      const double r = draws.In(1, 3), h = draws.In(3, 8);
      radius = [r](double) { return r; };
      z0 = 0, z1 = h, reach = r, volumeB = kPi * r * r * h;
      layout.name = "DrawnTurnedBoxAcrossACylinder";
      layout.b = CylinderAlong(foot, up, r, 0, h, seam);
    } else if (kind == 1) {
      const double r = draws.In(1.5, 4);
      const KyrMathVector poles = DrawnDirection(draws);
      const double turn = draws.Below(2) ? draws.In(0.2, 2 * kPi - 0.2) : 0;
      radius = [r](double z) { return std::sqrt(std::max(0.0, r * r - z * z)); };
      z0 = -r, z1 = r, reach = r, volumeB = BallVolume(r);
      layout.name = "DrawnTurnedBoxAcrossABall";
      layout.b = Ball(foot, r, poles, turn);
    } else {
      const double r0 = draws.Below(4) == 0 ? 0.0 : draws.In(0.3, 1.5), h = draws.In(3, 8);
      const double r1 = r0 + h * std::tan(draws.In(10, 40) * kPi / 180);
      radius = [=](double z) { return r0 + (r1 - r0) * z / h; };
      z0 = 0, z1 = h, reach = r1, volumeB = FrustumVolume(r0, r1, h);
      layout.name = "DrawnTurnedBoxAcrossACone";
      layout.b = ConeAlong(foot, up, r0, r1, h, seam);
    }
    const double rho = draws.In(0, reach + 1), around = draws.In(0, 2 * kPi);
    const KyrMathPoint centre(rho * std::cos(around), rho * std::sin(around),
                              draws.In(z0 - 1, z1 + 1));
    const double volumeA = 8 * half.GetX() * half.GetY() * half.GetZ();
    const double quick =
        TurnedBoxCommon(centre, half, axis, angle, foot, up, radius, z0, z1, 8);
    const double least = 2e-2 * std::min(volumeA, volumeB);
    if (quick < least || volumeA - quick < least || volumeB - quick < least) continue;
    layout.name += std::to_string(n);
    layout.a = TurnedInPlace(Box(centre - half, centre + half), centre, axis, angle);
    layout.readings = [=] {
      const double c = TurnedBoxCommon(centre, half, axis, angle, foot, up, radius, z0, z1);
      return std::vector<std::array<Reading, 4>>{ReadingsOf(volumeA, volumeB, c, {1, 1, -1, -1})};
    };
    layouts.push_back(layout);
    ++n;
  }
  return layouts;
}

// ---------------------------------------------------------------------------------------------
// (3) Curved faces a gap apart.

// The pieces the run [j0, j1] leaves outside [k0, k1].
int PiecesLeft(double j0, double j1, double k0, double k1) {
  if (!(k0 < k1 && k0 < j1 && j0 < k1)) return 1;
  return (j0 < k0 ? 1 : 0) + (k1 < j1 ? 1 : 0);
}

// The gaps the family draws in turn: under the resolution (the two faces are one), at it
// (either reading) and beyond it (apart).
constexpr double kGaps[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 5e-4, 1e-3, 2e-3};

// The readings a pair of radii ra and rb gives, `reading(radiusA, radiusB, apart)` making each:
// apart (the exact reading) unless `merged`, and with either radius taken for both (one face)
// when `merged` or at the resolution (`either`).
std::vector<std::array<Reading, 4>> ReadingsByGap(
    const std::function<std::array<Reading, 4>(double, double, bool)>& reading, double ra,
    double rb, bool merged, bool either) {
  std::vector<std::array<Reading, 4>> readings;
  if (!merged) readings.push_back(reading(ra, rb, true));
  if (merged || either) {
    readings.push_back(reading(ra, ra, false));
    readings.push_back(reading(rb, rb, false));
  }
  return readings;
}

// Coaxial cylinders of radii r and r + e about a drawn axis (upright in one layout in three),
// the first from 0 to h along it and the second over the first's whole run and beyond, over one
// of its ends, or inside it, either of the two the wider; their seams one meridian, or turned
// apart. And concentric balls of radii r and r + e, either the larger, the poles of the second
// kept or turned. Each gap of kGaps comes with each of these choices.
std::vector<Layout> DrawnNearlyCoincidentCurvedFaces(int count) {
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x6e63);
  for (int n = 1; n <= count; ++n) {
    const double e = kGaps[((n - 1) / 2) % 8];
    const bool merged = e < kResolution, either = e == kResolution;
    const bool firstWider = ((n - 1) / 16) % 2 == 1;
    const bool turnedApart = ((n - 1) / 2 + (n - 1) / 16) % 2 == 1;
    Layout layout;
    layout.band = merged || either;
    std::ostringstream gap;
    gap << "Gap" << std::scientific;
    gap.precision(0);
    gap << e;
    std::string gapName = gap.str();
    std::replace(gapName.begin(), gapName.end(), '-', 'm');
    std::replace(gapName.begin(), gapName.end(), '+', 'p');
    if (n % 2 == 1) {
      const KyrMathVector axis = n % 3 == 0 ? KyrMathVector(0, 0, 1) : DrawnDirection(draws);
      const KyrMathPoint foot(draws.In(-3, 3), draws.In(-3, 3), draws.In(-3, 3));
      const double r = draws.In(1, 3), h = draws.In(3, 8);
      const int spanKind = draws.Below(3);
      const double b0 = spanKind == 0 ? -draws.In(0.5, 2) : draws.In(0.2, 0.4) * h;
      const double b1 = spanKind == 2 ? draws.In(0.6, 0.8) * h : h + draws.In(0.5, 2);
      const double seamA = draws.In(0, 2 * kPi);
      const double seamB = turnedApart ? draws.In(0, 2 * kPi) : seamA;
      const double ra = firstWider ? r + e : r, rb = firstWider ? r : r + e;
      layout.name = std::string(turnedApart ? "DrawnTurnedCoaxialCylinders" : "DrawnCoaxialCylinders") +
                    gapName + "_" + std::to_string(n);
      layout.a = CylinderAlong(foot, axis, ra, 0, h, seamA);
      layout.b = CylinderAlong(foot, axis, rb, b0, b1, seamB);
      const double overlap = std::min(h, b1) - std::max(0.0, b0);
      const auto reading = [=](double radiusA, double radiusB, bool apart) {
        const double narrow = std::min(radiusA, radiusB);
        const int aLeft = PiecesLeft(0, h, b0, b1), bLeft = PiecesLeft(b0, b1, 0, h);
        // Apart, the wider less the narrower keeps the sleeve between them, joining its pieces.
        const int aMinusB = apart && radiusA > radiusB ? 1 : aLeft;
        const int bMinusA = apart && radiusB > radiusA ? 1 : bLeft;
        return ReadingsOf(kPi * radiusA * radiusA * h, kPi * radiusB * radiusB * (b1 - b0),
                          kPi * narrow * narrow * overlap, {1, 1, aMinusB, bMinusA});
      };
      layout.readings = [=] { return ReadingsByGap(reading, ra, rb, merged, either); };
    } else {
      const KyrMathPoint c(draws.In(-3, 3), draws.In(-3, 3), draws.In(-3, 3));
      const double r = draws.In(1, 4);
      const KyrMathVector poles = DrawnDirection(draws);
      const double turn = turnedApart ? draws.In(0.2, 2 * kPi - 0.2) : 0;
      const double ra = firstWider ? r + e : r, rb = firstWider ? r : r + e;
      layout.name = std::string(turnedApart ? "DrawnTurnedConcentricBalls" : "DrawnConcentricBalls") +
                    gapName + "_" + std::to_string(n);
      layout.a = Ball(c, ra);
      layout.b = Ball(c, rb, poles, turn);
      const auto reading = [=](double radiusA, double radiusB, bool apart) {
        const double small = std::min(radiusA, radiusB);
        return ReadingsOf(BallVolume(radiusA), BallVolume(radiusB), BallVolume(small),
                          {1, 1, apart && radiusA > radiusB ? 1 : 0,
                           apart && radiusB > radiusA ? 1 : 0});
      };
      layout.readings = [=] { return ReadingsByGap(reading, ra, rb, merged, either); };
    }
    layouts.push_back(layout);
  }
  return layouts;
}

// ---------------------------------------------------------------------------------------------

// The rows that fail today, each with the start of one fault it shows (see ExpectAsListed).
//
// Coaxial cylinders within the resolution of each other with one seam: every difference passes,
// but the union and the intersection give a sound body of another volume in each order (the gap
// between the two orders grows with the gap between the cylinders, up to the sleeve between them,
// 2 pi r h e: likely, as with the concentric balls below, the merged reading keeps one
// operand's lateral face, picked by the order; not traced); in the intersection at 1e-7 the
// B-first body also fails the body checker (two faces crossing). At the resolution all but the
// second cylinder less the first stop on the report of the confusion.
constexpr const char* kOrderPicksTheCylinder = "AB and BA: other volumes";
constexpr const char* kCirclesFlattenedReport =
    "the boolean fails: TopObInBoolImpossibleReport_ERR_4506";
// With the seams turned apart, the circle mapped across the other face's seam is cut there and
// laid down, and they go on to stop in the homogenisation of the confusions (4506), on a missed
// confusion (4507), an inaccurate contact (4511) or an Abort: listed row by row below.
// At gaps of 1e-6 and 1e-4, the first operand the wider, the second cylinder's cap circles lie
// on the first's lateral face; the common circle of a cap's plane and that face is now one curve
// (it used to leave the cap's parameter box by the gap at the box's four extreme points and came
// in five arcs that missed each other, and the union, the intersection and A - B came out as
// wrong bodies with dangling pieces of circle). In the A-first order they now stop in the report
// between the two uses of the second cylinder's lower cap circle (KyrSubdCoupling::
// CollectVertices: of the intersection vertices on it, the one at its own seam on one use is
// coupled both with the other use's vertex at that seam and with its vertex at the first
// cylinder's seam, 4506); B first they stop on a missed confusion (4507).
constexpr const char* kCapCircleReported =
    "AB: the boolean fails: TopObInBoolImpossibleReport_ERR_4506";
// Concentric balls within the resolution of each other with the poles of one turned stop where
// the curved table's BallAndItsTurnedCopy does (the edges of one projected onto the other
// sphere). With the poles kept every row passes.
constexpr const char* kProjectedOntoTheSphere =
    "the boolean fails: GeoOperatorsError_1 KyrCreateProjection";
// Concentric balls within the resolution of each other with the poles kept: each order gives a
// sound body in the band between the two readings, but the union and the intersection keep the
// first operand's sphere, so the order of the operands moves the volume (by the shell between
// the two spheres, 4 pi r^2 e).
constexpr const char* kOrderPicksTheSphere = "AB and BA: other volumes";
// The union of the box with a ball touching its edge at a point (its centre in the plane of a
// face beside the edge): the result is the box and the ball unchanged, the box's edge not split
// at the contact point and the ball's face holding no vertex in face there, so the body checker
// finds the ball's face and the box's face meeting at a point that no cell of both holds (the
// volume is exact, the check-up passes). The union of DrawnBallOnAnEdge4 (its centre off both
// planes) is a body of the same kind, which the checker passes: it finds no meeting there.
// The side plane's tangent point is found and placed on the box's edge, its twin inside the
// ball's face, but the shell's elimination of explained point solutions then drops both (a point
// on an edge that splits no container edge goes, with a partner inside a face), and nothing
// makes the point again: the edge is never crossed with the ball's face afterwards. Kept there
// instead, the point stops the edge's disconnection (one intersection vertex on the edge and no
// interval: an impossible cut 4512 in all four booleans).
constexpr const char* kCheckerFaceFace =
    "body checker: invalid (run 0, invalid cells, intersections face face";
// A cylinder wedged along an edge between two faces, through the whole box: the union and the
// box less the cylinder (two lumps meeting along the lines of contact) are exact in volume and
// lumps, but the body checker refuses the loops of two faces (its interiority check, which lists
// no domain): each is a sliver of the floor (of the top) between the box's edge and the arc of
// the section circle from where it touches that edge to the cylinder's seam, 0.0075 along it and
// 1.2e-5 off the edge. The arc's far end has no intersection vertex on the face's side, so the
// face positioning counts both its ends on the edge and keeps it in the face; the seam's vertex
// is then taken onto the edge. Making the missed confusion there instead passes these rows but
// makes the body checker refuse DrawnCrossingHoles30's union and B - A (not kept).
constexpr const char* kCheckerSliver =
    "body checker: invalid (run 0, invalid cells, intersections, disconnections 0, interiorities";

std::map<std::string, std::string> KnownFailures() {
  std::map<std::string, std::string> known;
  const auto list = [&known](const std::string& layout, const char* fault,
                             std::vector<Op> ops = {kOps.begin(), kOps.end()}) {
    for (Op op : ops) known[layout + "_" + NameOf(op)] = fault;
  };
  for (const char* layout : {"DrawnCoaxialCylindersGap1em08_1", "DrawnCoaxialCylindersGap1em04_9",
                             "DrawnCoaxialCylindersGap1em05_23", "DrawnCoaxialCylindersGap5em04_27"})
    list(layout, kOrderPicksTheCylinder, {Op::kUnion, Op::kInter});
  for (const char* layout : {"DrawnCoaxialCylindersGap1em06_5", "DrawnCoaxialCylindersGap1em07_19"})
    list(layout, kOrderPicksTheCylinder, {Op::kInter});
  list("DrawnCoaxialCylindersGap1em03_13", kCirclesFlattenedReport,
       {Op::kUnion, Op::kInter, Op::kAMinusB});
  const std::pair<const char*, const char*> turnedCoaxial[] = {
      {"DrawnTurnedCoaxialCylindersGap1em03_29_AMinusB",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em03_29_BMinusA",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em03_29_Inter",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em03_29_Union",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em04_25_AMinusB", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em04_25_BMinusA",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em04_25_Inter", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em04_25_Union", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em05_7_AMinusB",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em05_7_BMinusA",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em05_7_Inter",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em05_7_Union",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em06_21_AMinusB", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em06_21_BMinusA",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em06_21_Inter", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em06_21_Union", kCapCircleReported},
      {"DrawnTurnedCoaxialCylindersGap1em07_3_AMinusB",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em07_3_BMinusA",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em07_3_Inter",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em07_3_Union",
       "the boolean fails: TopObInBoolMissedConfusion_ERR_4507"},
      {"DrawnTurnedCoaxialCylindersGap1em08_17_AMinusB",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em08_17_BMinusA",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em08_17_Inter",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap1em08_17_Union",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap5em04_11_AMinusB",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap5em04_11_BMinusA",
       "the boolean fails: TopObInBoolInaccurateContact_ERR_4511"},
      {"DrawnTurnedCoaxialCylindersGap5em04_11_Inter",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
      {"DrawnTurnedCoaxialCylindersGap5em04_11_Union",
       "the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
  };
  for (const auto& [row, fault] : turnedCoaxial) known[row] = fault;
  for (const char* layout :
       {"DrawnTurnedConcentricBallsGap1em07_4", "DrawnTurnedConcentricBallsGap1em05_8",
        "DrawnTurnedConcentricBallsGap5em04_12", "DrawnTurnedConcentricBallsGap1em08_18",
        "DrawnTurnedConcentricBallsGap1em06_22", "DrawnTurnedConcentricBallsGap1em04_26",
        "DrawnTurnedConcentricBallsGap1em03_30"})
    list(layout, kProjectedOntoTheSphere);
  for (const char* layout :
       {"DrawnConcentricBallsGap1em08_2", "DrawnConcentricBallsGap1em06_6",
        "DrawnConcentricBallsGap1em04_10", "DrawnConcentricBallsGap1em03_14",
        "DrawnConcentricBallsGap1em07_20", "DrawnConcentricBallsGap1em05_24",
        "DrawnConcentricBallsGap5em04_28"})
    list(layout, kOrderPicksTheSphere, {Op::kUnion, Op::kInter});
  list("DrawnBallOnAnEdge10", kCheckerFaceFace, {Op::kUnion});
  list("DrawnBallOnAnEdge28", kCheckerFaceFace, {Op::kUnion});
  list("DrawnCylinderInACorner18", kCheckerSliver, {Op::kUnion, Op::kAMinusB});
  return known;
}
const std::map<std::string, std::string> kKnownFailures = KnownFailures();

// Whether `volume` is what one of `readings` gives for `op` (within 1e-6 of it, relative, or of
// the operands' volumes for an empty reading), or, with `band`, lies between them.
bool VolumeAsRead(double volume, const std::vector<std::array<Reading, 4>>& readings, Op op,
                  bool band, double operands) {
  double lo = 1e300, hi = -1e300;
  for (const auto& reading : readings) {
    const double v = reading[static_cast<int>(op)].volume;
    const double tolerance = 1e-6 * (v > 0 ? v : operands);
    if (std::fabs(volume - v) <= tolerance) return true;
    lo = std::min(lo, v - tolerance), hi = std::max(hi, v + tolerance);
  }
  return band && lo <= volume && volume <= hi;
}

std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const Layout& l = row.layout;
  const std::vector<std::array<Reading, 4>> readings = l.readings();
  const int at = static_cast<int>(row.op);
  bool emptyAllowed = false, bodyAllowed = false;
  std::vector<int> lumps;
  for (const auto& reading : readings) {
    (reading[at].lumps == 0 ? emptyAllowed : bodyAllowed) = true;
    lumps.push_back(reading[at].lumps);
  }
  const double operands = readings.front()[0].volume + readings.front()[1].volume;
  double volumes[2] = {-1, -1};
  for (bool bFirst : OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA: " : "AB: ";
    KyrGeoFactory factory;
    KyrBody* a = l.a(factory);
    KyrBody* b = l.b(factory);
    if (!a || !b) return order + "the operands could not be made\n";
    bool failed = false;
    KyrBody* result =
        KyrCurvedRowChecks::RunOrder(factory, row.op, a, b, bFirst, order, faults, failed);
    if (failed) {
      ::SetFactory(nullptr);
      continue;
    }
    // The bytes as the boolean left them (the checks below keep what they compute), against a
    // second run in a fresh factory once this one is closed.
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    const std::vector<uint8_t> bytes = body ? BytesOf(body) : std::vector<uint8_t>{};
    const auto sameAgain = [&] {
      ::SetFactory(nullptr);
      KyrGeoFactory again;
      KyrBody* a2 = l.a(again);
      KyrBody* b2 = l.b(again);
      std::vector<std::string> ignored;
      bool failedAgain = false;
      KyrBody* second = a2 && b2 ? KyrCurvedRowChecks::RunOrder(again, row.op, a2, b2, bFirst,
                                                                order, ignored, failedAgain)
                                 : nullptr;
      KyrVqBody* secondBody = second ? KyrOrxTopologyImpl::GetImplementVqBody(second) : nullptr;
      if (failedAgain || (secondBody ? BytesOf(secondBody) : std::vector<uint8_t>{}) != bytes)
        faults.push_back(order + "run again, the result writes other bytes");
      ::SetFactory(nullptr);
    };
    const KyrSolidMeasures m = result ? KyrMeasureSolid(result) : KyrSolidMeasures{};
    if (!result || m.lumps == 0) {
      if (!emptyAllowed) faults.push_back(order + "no result body");
      sameAgain();
      continue;
    }
    volumes[bFirst] = m.volume;
    if (!bodyAllowed) {
      std::ostringstream os;
      os.precision(12);
      os << order << "a body of " << m.lumps << " lumps, volume " << m.volume
         << ", where nothing is left";
      faults.push_back(os.str());
    }
    if (m.openShells > 0) faults.push_back(order + std::to_string(m.openShells) + " open shells");
    if (std::find(lumps.begin(), lumps.end(), -1) == lumps.end() &&
        std::find(lumps.begin(), lumps.end(), m.lumps) == lumps.end())
      faults.push_back(order + std::to_string(m.lumps) + " lumps, " +
                       std::to_string(lumps.front()) + " expected");
    if (bodyAllowed && !VolumeAsRead(m.volume, readings, row.op, l.band, operands)) {
      std::ostringstream os;
      os.precision(12);
      os << order << "volume " << m.volume << ", exact";
      for (const auto& reading : readings) os << " " << reading[at].volume;
      faults.push_back(os.str());
    }
    KyrCurvedRowChecks::AddCheckFaults(factory, result, a, b, "curved contacts", order, faults);
    sameAgain();
  }
  // Both orders of a union or an intersection read one volume.
  if (volumes[0] >= 0 && volumes[1] >= 0 &&
      std::fabs(volumes[0] - volumes[1]) > 1e-9 * std::max(volumes[0], volumes[1])) {
    std::ostringstream os;
    os.precision(12);
    os << "AB and BA: other volumes (" << volumes[0] << " and " << volumes[1] << ")";
    faults.push_back(os.str());
  }
  return KyrCurvedRowChecks::Lines(faults);
}

class KyrCurvedContactFamily : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

}  // namespace

// The exact parts the rows are read against: a ball resting on the box's top from inside is
// whole in it, one centred on a face, an edge or a corner has a half, a quarter or an eighth in
// it; a turned box holding a cylinder, a ball or a cone whole has it all, one whose face passes
// through the ball's centre at any turn has half of it, and one whose face cuts the ball at d
// from its centre has the cap beyond; the box symmetries keep the box and move a point as a
// vector.
TEST(KyrCurvedContactVolume, BallsAndTurnedBoxes_MatchTheirClosedForms) {
  const KyrMathPoint lo(0, 0, 0), hi(10, 10, 10);
  EXPECT_NEAR(BallInBox(lo, hi, KyrMathPoint(4, 6, 8), 2), BallVolume(2), 1e-9);
  EXPECT_NEAR(BallInBox(lo, hi, KyrMathPoint(4, 6, 10), 2), BallVolume(2) / 2, 1e-9);
  EXPECT_NEAR(BallInBox(lo, hi, KyrMathPoint(4, 10, 10), 2), BallVolume(2) / 4, 1e-9);
  EXPECT_NEAR(BallInBox(lo, hi, KyrMathPoint(0, 10, 10), 2), BallVolume(2) / 8, 1e-9);
  EXPECT_NEAR(BallInBox(lo, hi, KyrMathPoint(4, 6, 12), 2), 0, 1e-12);
  KyrMathVector axis(0.3, -0.5, 0.8);
  axis.Normalize();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector up(0, 0, 1);
  const auto ball = [](double z) { return std::sqrt(std::max(0.0, 4 - z * z)); };
  for (const double angle : {0.0, 0.7, 2.9}) {
    SCOPED_TRACE(angle);
    EXPECT_NEAR(TurnedBoxCommon(KyrMathPoint(0, 0, 2), KyrMathVector(9, 9, 9), axis, angle, origin,
                                up, [](double) { return 1.5; }, 0, 4),
                kPi * 1.5 * 1.5 * 4, 1e-9);
    EXPECT_NEAR(TurnedBoxCommon(KyrMathPoint(0, 0, 2), KyrMathVector(9, 9, 9), axis, angle, origin,
                                up, [](double z) { return 0.5 + 0.25 * z; }, 0, 4),
                FrustumVolume(0.5, 1.5, 4), 1e-9);
    // The box [-5, 5] x [-5, 5] x [0, 10] about (0, 0, 5) turned: its floor passes through the
    // origin square to the turned z.
    const KyrMathVector turnedUp = Turned(up, axis, angle);
    const KyrMathPoint floorCentre = origin + turnedUp * 5;
    EXPECT_NEAR(TurnedBoxCommon(floorCentre, KyrMathVector(5, 5, 5), axis, angle, origin, up, ball,
                                -2, 2),
                BallVolume(2) / 2, 1e-8);
    const KyrMathPoint cutCentre = origin + turnedUp * 5.8;
    EXPECT_NEAR(TurnedBoxCommon(cutCentre, KyrMathVector(5, 5, 5), axis, angle, origin, up, ball,
                                -2, 2),
                kPi * 1.2 * 1.2 * (3 * 2 - 1.2) / 3, 1e-8);
  }
  BoxSymmetry s;
  s.perm = {2, 0, 1};
  s.sign = {-1, 1, 1};
  const KyrMathPoint p = s.Point(KyrMathPoint(1, 2, 3));
  EXPECT_NEAR(p.GetX(), 7, 1e-12);
  EXPECT_NEAR(p.GetY(), 1, 1e-12);
  EXPECT_NEAR(p.GetZ(), 2, 1e-12);
}

namespace {

TEST_P(KyrCurvedContactFamily, BothOrders_GiveTheReadVolumeAndASoundBody) {
  const Row& row = GetParam();
  ExpectAsListed(Isolated([&row] { return FaultsOf(row); }),
                 ListedFault(kKnownFailures, row.name));
}

INSTANTIATE_TEST_SUITE_P(Tangent, KyrCurvedContactFamily,
                         ::testing::ValuesIn(RowsOf(DrawnTangentToTheBox(36))),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(TurnedBoxes, KyrCurvedContactFamily,
                         ::testing::ValuesIn(RowsOf(DrawnTurnedBoxesAcrossCurvedBodies(36))),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(NearlyCoincident, KyrCurvedContactFamily,
                         ::testing::ValuesIn(RowsOf(DrawnNearlyCoincidentCurvedFaces(32))),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
