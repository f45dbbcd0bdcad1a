// The four booleans of curved bodies whose faces meet along curves that only the marched
// surface intersection gives (B-spline edges with p-splines on both faces): two perpendicular
// cylinders, equal (their intersection is the Steinmetz solid, 16 r^3 / 3), of several ratios of
// radii, and with axes apart, and a ball pierced by a cylinder off its axis, through the public
// operator as kyrtopo calls it, in both orders where the order must not matter. Each row checks,
// in a child process: a result body, its closed shells, the model's check-up, the body checker,
// no member met that is not built yet, and its volume (KyrMeasureSolid) within 1e-6 of the exact
// volume computed here.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "boolean/KyrTestCylinderAlong.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestSections.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using namespace KyrTouchingTable;
using KyrTestCylinderAlong::CylinderAlong;
using KyrTestCylinderAlong::Turned;

constexpr double kPi = std::numbers::pi;

using Maker = std::function<KyrBody*(KyrGeoFactory&)>;

// The cylinder of radius r about the z axis (about the line through (0, offset, 0) along x when
// `alongX`), from -half to half along it.
Maker AxisCylinder(bool alongX, double r, double half, double offset = 0) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    const KyrMathVector x = alongX ? KyrMathVector(0, 1, 0) : KyrMathVector(1, 0, 0);
    const KyrMathVector y = alongX ? KyrMathVector(0, 0, 1) : KyrMathVector(0, 1, 0);
    const KyrMathVector z = alongX ? KyrMathVector(1, 0, 0) : KyrMathVector(0, 0, 1);
    if (!impl || !KyrBuildClosedCylinder(f, impl, KyrMathPoint(0, alongX ? offset : 0, 0), x, y, z,
                                         r, -half, half))
      return nullptr;
    return body;
  };
}

// The common part of the cylinder of radius a about z and the one of radius b about the line
// through (0, e, 0) along x, long enough, with |e| + b <= a: its section at y is a rectangle of
// sides 2 sqrt(a^2 - y^2) and 2 sqrt(b^2 - (y - e)^2), so the volume is
// 4 int sqrt(a^2 - y^2) sqrt(b^2 - (y - e)^2) dy, with y = e + b sin t a smooth integrand over
// [-pi / 2, pi / 2] (Gauss-Legendre on many pieces).
double PerpendicularCommon(double a, double b, double e = 0) {
  const auto column = [=](double t) {
    const double y = e + b * std::sin(t), c = std::cos(t);
    return b * b * c * c * std::sqrt(a * a - y * y);
  };
  return 4 * KyrTestSections::GaussIntegral(column, -0.5 * kPi, 0.5 * kPi, 4000);
}

// The common part of the ball of radius R about the origin and the cylinder of radius r about
// the line through (d, 0, 0) along z (d + r < R, long enough): the chord 2 sqrt(R^2 - x^2 - y^2)
// over the cylinder's disk, in polar coordinates about the disk's centre (a smooth integrand,
// Gauss-Legendre on many pieces each way).
double BallCylinderCommon(double R, double r, double d) {
  const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                       0.9061798459386640};
  const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                       0.2369268850561891, 0.2369268850561891};
  const int pieces = 200;
  double sum = 0;
  for (int i = 0; i < pieces; ++i)
    for (int j = 0; j < pieces; ++j)
      for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
          const double rho = r * (i + 0.5 + 0.5 * x[a]) / pieces;
          const double theta = 2 * kPi * (j + 0.5 + 0.5 * x[b]) / pieces;
          const double px = d + rho * std::cos(theta), py = rho * std::sin(theta);
          sum += w[a] * w[b] * 0.25 * (r / pieces) * (2 * kPi / pieces) * rho * 2 *
                 std::sqrt(R * R - px * px - py * py);
        }
  return sum;
}

// The cylinder of radius r about the line through (d, 0, 0) along z, from -half to half.
Maker OffsetCylinder(double r, double d, double half) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!impl ||
        !KyrBuildClosedCylinder(f, impl, KyrMathPoint(d, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), r, -half, half))
      return nullptr;
    return body;
  };
}

// The common part of the truncated cone of radius r0 at z = 0 and r1 at z = h about the z axis
// and the cylinder of radius b about the line through (0, 0, z0) along x, long enough, with the
// cylinder's section inside the cone's height and b below the cone's radius over it: the chord
// 2 sqrt(R(z)^2 - y^2) of the cone's section at (y, z) over the cylinder's disk, in polar
// coordinates about the disk's centre (a smooth integrand, Gauss-Legendre on many pieces).
double ConeCylinderCommon(double r0, double r1, double h, double b, double z0) {
  const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                       0.9061798459386640};
  const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                       0.2369268850561891, 0.2369268850561891};
  const int pieces = 200;
  double sum = 0;
  for (int i = 0; i < pieces; ++i)
    for (int j = 0; j < pieces; ++j)
      for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
          const double rho = b * (i + 0.5 + 0.5 * x[p]) / pieces;
          const double theta = 2 * kPi * (j + 0.5 + 0.5 * x[q]) / pieces;
          const double y = rho * std::cos(theta), z = z0 + rho * std::sin(theta);
          const double radius = r0 + (r1 - r0) * z / h;
          sum += w[p] * w[q] * 0.25 * (b / pieces) * (2 * kPi / pieces) * rho * 2 *
                 std::sqrt(radius * radius - y * y);
        }
  return sum;
}

// The cylinder of radius r about the line through (0, 0, z0) along x, from -half to half.
Maker CylinderAcrossAt(double r, double z0, double half) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!impl ||
        !KyrBuildClosedCylinder(f, impl, KyrMathPoint(0, 0, z0), KyrMathVector(0, 1, 0),
                                KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0), r, -half, half))
      return nullptr;
    return body;
  };
}

struct Layout {
  const char* name;
  Maker a, b;
  double volumeA, volumeB, common;
};

struct Row {
  std::string name;
  Layout layout;
  Op op;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

double ExactVolume(const Layout& l, Op op) {
  switch (op) {
    case Op::kUnion:
      return l.volumeA + l.volumeB - l.common;
    case Op::kInter:
      return l.common;
    case Op::kAMinusB:
      return l.volumeA - l.common;
    case Op::kBMinusA:
      return l.volumeB - l.common;
  }
  return 0;
}

std::vector<Layout> Layouts() {
  return {
      {"EqualPerpendicularCylinders", AxisCylinder(false, 1, 3), AxisCylinder(true, 1, 3), kPi * 6,
       kPi * 6, 16.0 / 3},
      {"PerpendicularCylindersOfRadii2And1_5", AxisCylinder(false, 2, 4),
       AxisCylinder(true, 1.5, 4), kPi * 4 * 8, kPi * 2.25 * 8, PerpendicularCommon(2, 1.5)},
      {"PerpendicularCylindersOfRadii2And1", AxisCylinder(false, 2, 4), AxisCylinder(true, 1, 4),
       kPi * 4 * 8, kPi * 8, PerpendicularCommon(2, 1)},
      {"PerpendicularCylindersOfRadii1And0_4", AxisCylinder(false, 1, 2),
       AxisCylinder(true, 0.4, 2), kPi * 4, kPi * 0.16 * 4, PerpendicularCommon(1, 0.4)},
      {"CylindersOfRadii2And1WithAxesApartBy0_5", AxisCylinder(false, 2, 4),
       AxisCylinder(true, 1, 4, 0.5), kPi * 4 * 8, kPi * 8, PerpendicularCommon(2, 1, 0.5)},
      {"CylindersOfRadii2And1_5WithAxesApartBy0_3", AxisCylinder(false, 2, 4),
       AxisCylinder(true, 1.5, 4, -0.3), kPi * 4 * 8, kPi * 2.25 * 8,
       PerpendicularCommon(2, 1.5, -0.3)},
      // Nearly equal radii, and a thin cylinder whose axis passes far off the other's.
      {"PerpendicularCylindersOfRadii2And1_9", AxisCylinder(false, 2, 4),
       AxisCylinder(true, 1.9, 4), kPi * 4 * 8, kPi * 1.9 * 1.9 * 8, PerpendicularCommon(2, 1.9)},
      {"CylindersOfRadii3And1_2WithAxesApartBy1_5", AxisCylinder(false, 3, 5),
       AxisCylinder(true, 1.2, 5, 1.5), kPi * 9 * 10, kPi * 1.44 * 10,
       PerpendicularCommon(3, 1.2, 1.5)},
      {"CylinderThroughABallOffItsAxis",
       [](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(0, 0, 0), 2.0); },
       OffsetCylinder(0.5, 0.8, 3), 4 * kPi * 8 / 3, kPi * 0.25 * 6,
       BallCylinderCommon(2, 0.5, 0.8)},
      // Other radii and offsets of the cylinder through the ball.
      {"ThinCylinderThroughABallFarOffItsAxis",
       [](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(0, 0, 0), 2.0); },
       OffsetCylinder(0.5, 1.2, 3), 4 * kPi * 8 / 3, kPi * 0.25 * 6,
       BallCylinderCommon(2, 0.5, 1.2)},
      {"WideCylinderThroughABallOffItsAxis",
       [](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(0, 0, 0), 2.0); },
       OffsetCylinder(0.9, 0.6, 3), 4 * kPi * 8 / 3, kPi * 0.81 * 6,
       BallCylinderCommon(2, 0.9, 0.6)},
      // A cylinder across the axis of a truncated cone, through its lateral face on both sides.
      {"CylinderAcrossACone",
       [](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 0), 2.0, 1.0, 4.0); },
       CylinderAcrossAt(0.5, 2, 3), kPi * 4 * (4 + 2 + 1) / 3, kPi * 0.25 * 6,
       ConeCylinderCommon(2, 1, 4, 0.5, 2)},
      // Lower down and thinner, and wider near the top.
      {"ThinCylinderAcrossAConeLowDown",
       [](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 0), 2.0, 1.0, 4.0); },
       CylinderAcrossAt(0.4, 1.2, 3), kPi * 4 * (4 + 2 + 1) / 3, kPi * 0.16 * 6,
       ConeCylinderCommon(2, 1, 4, 0.4, 1.2)},
      {"WideCylinderAcrossAConeNearItsTop",
       [](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 0), 2.0, 1.0, 4.0); },
       CylinderAcrossAt(0.7, 3, 3), kPi * 4 * (4 + 2 + 1) / 3, kPi * 0.49 * 6,
       ConeCylinderCommon(2, 1, 4, 0.7, 3)},
  };
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Layout& layout : Layouts())
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  return rows;
}

using KyrTestSections::SkewCommon;

// Drawn pairs of crossing cylinders beyond the named ones, by a fixed generator (the same rows
// on every machine): drawn radii, an angle between the axes from 20 to 90 degrees, the axes a
// drawn distance apart along their common perpendicular (the thinner one through the other,
// crossing its side, or both through each other, kept 0.05 off the tangent distances), the
// second one's middle drawn along its axis, each seam turned anywhere about its axis, and the
// pair turned by a drawn rotation and moved, so that no face lies along the coordinate axes. One
// pair in six has equal radii and meeting axes (the Steinmetz solid at the angle theta,
// 16 r^3 / (3 sin theta)), where the two intersection curves cross.
std::vector<Layout> DrawnCrossings(int count) {
  static std::vector<std::string> names;
  names.reserve(count);
  std::vector<Layout> layouts;
  KyrTestDraws draws(0x7069);
  for (int n = 1; n <= count; ++n) {
    const bool steinmetz = draws.Below(6) == 0;
    const double a = draws.In(0.5, 2);
    const double b = steinmetz ? a : draws.In(0.5, 2);
    const double theta = draws.In(20, 90) * kPi / 180;
    double e = 0;
    if (!steinmetz) {
      do {
        e = draws.In(-(a + b - 0.05), a + b - 0.05);
      } while (std::fabs(std::fabs(e) - std::fabs(a - b)) < 0.05);
    }
    const double shift = draws.In(-1, 1);
    const double seamA = draws.In(0, 2 * kPi), seamB = draws.In(0, 2 * kPi);
    KyrMathVector turn(draws.In(-1, 1), draws.In(-1, 1), draws.In(-1, 1));
    if (turn.Normalize() < 1e-3) turn = KyrMathVector(0, 0, 1);
    const double angle = draws.In(0, 2 * kPi);
    const KyrMathVector move(draws.In(-5, 5), draws.In(-5, 5), draws.In(-5, 5));
    const KyrMathVector axisA = Turned(KyrMathVector(0, 0, 1), turn, angle);
    const KyrMathVector axisB =
        Turned(KyrMathVector(std::sin(theta), 0, std::cos(theta)), turn, angle);
    const KyrMathPoint footA = KyrMathPoint(0, 0, 0) + move;
    const KyrMathPoint footB =
        KyrMathPoint(0, 0, 0) + move + Turned(KyrMathVector(0, e, 0), turn, angle);
    // Long enough that neither cap reaches the other cylinder.
    const double half = (a + b) / std::sin(theta) + 1;
    names.push_back("DrawnCrossing" + std::to_string(n));
    layouts.push_back({names.back().c_str(), CylinderAlong(footA, axisA, a, -half, half, seamA),
                       CylinderAlong(footB, axisB, b, shift - half, shift + half, seamB),
                       kPi * a * a * 2 * half, kPi * b * b * 2 * half, SkewCommon(a, b, e, theta)});
  }
  return layouts;
}

std::vector<Row> DrawnRows() {
  std::vector<Row> rows;
  for (const Layout& layout : DrawnCrossings(40))
    for (Op op : kOps) rows.push_back({std::string(layout.name) + "_" + NameOf(op), layout, op});
  return rows;
}

// The rows that fail today, each with the start of one fault it shows: such a row still runs
// and is skipped with its faults named while it shows that fault; failing otherwise or passing,
// it fails, so that the list stays true as faults are mended. None fails today.
const std::map<std::string, std::string> kKnownFailures = {};

// The drawn rows that fail today, as the named ones above.
const std::map<std::string, std::string> kDrawnKnownFailures = {};

bool CheckerFindsValid(KyrGeoFactory& factory, KyrBody* body) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  if (!checker) return false;
  const bool valid = checker->Run() == 0 && checker->GetLogicalResult() == 1;
  checker->Release();
  return valid;
}

std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const Layout& l = row.layout;
  const double exact = ExactVolume(l, row.op);
  for (bool bFirst : OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA: " : "AB: ";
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
      ::SetFactory(nullptr);
      continue;
    }
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!body) {
      faults.push_back(order + "no result body");
      ::SetFactory(nullptr);
      continue;
    }
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    if (m.openShells > 0) faults.push_back(order + std::to_string(m.openShells) + " open shells");
    if (!(std::fabs(m.volume - exact) <= 1e-6 * exact)) {
      std::ostringstream os;
      os.precision(12);
      os << order << "volume " << m.volume << ", exact " << exact;
      faults.push_back(os.str());
    }
    KyrListPtrKyrIOrxObject checked;
    for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
    if (const int found = KyrTestCheckUpFaults(&factory, checked, "crossing cylinders"))
      faults.push_back(order + "check-up: " + std::to_string(found) + " faults");
    if (!CheckerFindsValid(factory, result)) faults.push_back(order + "body checker: invalid");
    ::SetFactory(nullptr);
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

class KyrCrossingCylindersBoolean : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

}  // namespace

// The common part's formula, against the Steinmetz solid's closed form.
TEST(KyrCrossingCylindersVolume, EqualRadii_GiveTheSteinmetzSolid) {
  for (double r : {1.0, 2.5}) EXPECT_NEAR(PerpendicularCommon(r, r), 16 * r * r * r / 3, 1e-12);
}

// The skew pair's formula: at right angles it is the perpendicular one; with equal radii and
// meeting axes the Steinmetz solid grown by 1 / sin theta; apart by more than the radii, empty.
TEST(KyrCrossingCylindersVolume, SkewPairs_GiveThePerpendicularOneAndTheSteinmetzAtAnAngle) {
  for (const double e : {0.0, 0.5, -0.3})
    EXPECT_NEAR(SkewCommon(2, 1.5, e, kPi / 2), PerpendicularCommon(2, 1.5, e), 1e-9) << e;
  for (const double theta : {0.4, 1.0, 1.4})
    EXPECT_NEAR(SkewCommon(1.3, 1.3, 0, theta), 16 * std::pow(1.3, 3) / (3 * std::sin(theta)), 1e-9)
        << theta;
  EXPECT_EQ(SkewCommon(1, 0.5, 1.6, 1.0), 0);
}

// A thin cylinder of radius b whose axis passes at e from the other's (radius a) cuts it in a
// section near the rectangle 2 sqrt(a^2 - e^2) by 2 b, of area pi b^2 along the other's width:
// the common part tends to 2 pi b^2 sqrt(a^2 - e^2) as b goes to 0.
TEST(KyrCrossingCylindersVolume, ThinCylinderOffTheAxis_GivesItsSectionAcrossTheWidth) {
  for (double e : {0.0, 0.5, -1.2}) {
    const double b = 1e-4;
    EXPECT_NEAR(PerpendicularCommon(2, b, e) / (2 * kPi * b * b * std::sqrt(4 - e * e)), 1.0, 1e-7)
        << e;
  }
}

// The ball's part inside a cylinder: about the ball's centre, the ball less the spherical ring
// outside, (4 pi / 3) (R^3 - (R^2 - r^2)^(3/2)); off the centre and thin, the cylinder's section
// along the chord, pi r^2 2 sqrt(R^2 - d^2).
TEST(KyrCrossingCylindersVolume, BallAndCylinder_GiveTheRingFormulaAndTheThinChord) {
  for (const double r : {0.5, 1.5})
    EXPECT_NEAR(BallCylinderCommon(2, r, 0), 4 * kPi / 3 * (8 - std::pow(4 - r * r, 1.5)), 1e-10)
        << r;
  for (const double d : {0.0, 0.8, 1.7}) {
    const double r = 1e-4;
    EXPECT_NEAR(BallCylinderCommon(2, r, d) / (kPi * r * r * 2 * std::sqrt(4 - d * d)), 1.0, 1e-6)
        << d;
  }
}

// The cone and cylinder's formula: with equal radii the cone is a cylinder, whose common part
// with the thin one across it is as in the perpendicular cylinders; about the cone's axis and
// thin, the cross-section of the cylinder along the cone's width at its height.
TEST(KyrCrossingCylindersVolume, ConeAndCylinder_GiveTheCylindersAndTheThinChord) {
  EXPECT_NEAR(ConeCylinderCommon(2, 2, 4, 1.5, 2), PerpendicularCommon(2, 1.5), 1e-9);
  const double b = 1e-4;
  EXPECT_NEAR(ConeCylinderCommon(2, 1, 4, b, 2) / (kPi * b * b * 2 * 1.5), 1.0, 1e-7);
}

TEST_P(KyrCrossingCylindersBoolean, BothOrders_GiveTheExactVolumeAndASoundBody) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  const auto* list = kKnownFailures.count(row.name) ? &kKnownFailures : &kDrawnKnownFailures;
  const auto known = list->find(row.name);
  if (known == list->end()) {
    EXPECT_TRUE(faults.empty()) << "fails:\n" << faults;
    return;
  }
  if (faults.empty()) FAIL() << "row now passes: remove it from the known failures";
  if (faults.find(known->second) == std::string::npos)
    FAIL() << "fails otherwise than known (\"" << known->second << "\"):\n" << faults;
  GTEST_SKIP() << "known failure: " << faults;
}

INSTANTIATE_TEST_SUITE_P(Crossing, KyrCrossingCylindersBoolean, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Drawn, KyrCrossingCylindersBoolean, ::testing::ValuesIn(DrawnRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
