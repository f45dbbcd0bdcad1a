// A slab [0, 10] x [0, 6] x [0, 1] whose edge along z at x = 10, y = 6 is cut off by a band (on
// a plain plane, or on a chamfer surface between the sides x = 10 and y = 6), and an upright
// cylinder standing out of the top and the bottom near the band: where it crosses the plane
// x = 10 beside the end of that face (the face stops at y = 4.5, short of the cylinder), next to
// the end, across the corner, short of the plane or across both sides. The union, the
// intersection and both differences, each in both orders where the order matters: every run goes
// through, with closed shells, a clean check-up and body checker, no owed member met, and the
// volume the library measures is the exact one, from the area the disc keeps inside the
// pentagon the cut leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrTestChamferedBox.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopologicalOperator.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kA = 10, kB = 6, kC = 1;
// What the band takes off along x = a and along y = b.
constexpr double kAlongX = 1.5, kAlongY = 0.25;

using Polygon = std::vector<std::pair<double, double>>;

// The signed area of the disc of radius r about the origin within the triangle of the origin,
// (ax, ay) and (bx, by): the side cut where it crosses the circle, each piece inside taken as a
// triangle and each piece outside as the sector it subtends.
double DiscInTriangle(double ax, double ay, double bx, double by, double r) {
  const double dx = bx - ax, dy = by - ay;
  const double qa = dx * dx + dy * dy, qb = 2 * (ax * dx + ay * dy);
  const double qc = ax * ax + ay * ay - r * r;
  std::vector<double> cuts = {0};
  if (const double d = qb * qb - 4 * qa * qc; d > 0)
    for (const double t : {(-qb - std::sqrt(d)) / (2 * qa), (-qb + std::sqrt(d)) / (2 * qa)})
      if (t > 0 && t < 1) cuts.push_back(t);
  cuts.push_back(1);
  double area = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double px = ax + cuts[k] * dx, py = ay + cuts[k] * dy;
    const double qx = ax + cuts[k + 1] * dx, qy = ay + cuts[k + 1] * dy;
    const double cross = px * qy - py * qx;
    // A piece is inside when both its ends are (a tangent side has both ends outside).
    const double slack = r * r * (1 + 1e-12);
    if (px * px + py * py <= slack && qx * qx + qy * qy <= slack)
      area += cross / 2;
    else
      area += r * r / 2 * std::atan2(cross, px * qx + py * qy);
  }
  return area;
}

// The area of the disc of centre (cx, cy) and radius r within the counter-clockwise polygon.
double DiscInPolygon(const Polygon& polygon, double cx, double cy, double r) {
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& p = polygon[i];
    const auto& q = polygon[(i + 1) % polygon.size()];
    area += DiscInTriangle(p.first - cx, p.second - cy, q.first - cx, q.second - cy, r);
  }
  return area;
}

double PolygonArea(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& p = polygon[i];
    const auto& q = polygon[(i + 1) % polygon.size()];
    twice += p.first * q.second - p.second * q.first;
  }
  return twice / 2;
}

const Polygon kPentagon = {{0, 0}, {kA, 0}, {kA, kB - kAlongX}, {kA - kAlongY, kB}, {0, kB}};

// The areas the formulas answer for shapes whose areas are known otherwise.
TEST(KyrCutCornerCylinderAreaTest, DiscInPolygon_KnownAreas) {
  const double pi = std::numbers::pi;
  const Polygon square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_NEAR(PolygonArea(kPentagon), kA * kB - kAlongX * kAlongY / 2, 1e-15);
  EXPECT_NEAR(DiscInPolygon(square, 2, 2, 1), pi, 1e-14);      // Inside.
  EXPECT_NEAR(DiscInPolygon(square, 2, 2, 2), 4 * pi, 1e-13);  // Inscribed: tangent sides.
  EXPECT_NEAR(DiscInPolygon(square, 4, 2, 1), pi / 2, 1e-14);  // Halved by a side.
  EXPECT_NEAR(DiscInPolygon(square, 4, 4, 1), pi / 4, 1e-14);  // A quarter at a corner.
  EXPECT_NEAR(DiscInPolygon(square, 6, 2, 1), 0, 1e-14);       // Outside.
  EXPECT_NEAR(DiscInPolygon(square, 5, 2, 1), 0, 1e-14);       // Tangent from outside.
  EXPECT_NEAR(DiscInPolygon(square, 2, 2, 4), 16, 1e-13);      // Holding the square.
  // A side at distance h from the centre keeps the disc less the segment beyond it.
  const double h = 0.5;
  EXPECT_NEAR(DiscInPolygon(square, 4 - h, 2, 1), pi - (std::acos(h) - h * std::sqrt(1 - h * h)),
              1e-14);
}

enum class Band { kPlane, kChamfer };

struct CutCornerRow {
  const char* name;
  Band band;
  // The cylinder's axis: at `along` of the way along the band's line from x = a to y = b,
  // moved `out` along its outward normal; and its radius.
  double along, out, radius;
};
void PrintTo(const CutCornerRow& row, std::ostream* os) { *os << row.name; }

class KyrCutCornerCylinderTest : public ::testing::TestWithParam<CutCornerRow> {};

// The faults of the run `op` of the row's slab and cylinder (the cylinder first when
// `cylinderFirst`), "" when sound.
std::string RunFaults(const CutCornerRow& row, KyrTouchingTable::Op op, bool cylinderFirst) {
  KyrGeoFactory factory;
  const KyrTestChamferedBox box =
      row.band == Band::kPlane ? KyrMakeTestPlaneCutBox(factory, kA, kB, kC, kAlongX, kAlongY)
                               : KyrMakeTestChamferedBox(factory, kA, kB, kC, 3, kAlongX, kAlongY);
  if (!box.body) return "the slab could not be made";
  const double width = std::hypot(kAlongX, kAlongY);
  const double cx = kA - row.along * kAlongY + row.out * kAlongX / width;
  const double cy = kB - kAlongX + row.along * kAlongX + row.out * kAlongY / width;
  KyrBody* cylinder = KyrMakeCylinder(factory, KyrMathPoint(cx, cy, -1), row.radius, kC + 2);
  if (!cylinder) return "the cylinder could not be made";
  const double slab = kC * PolygonArea(kPentagon);
  const double tool = std::numbers::pi * row.radius * row.radius * (kC + 2);
  const double common = kC * DiscInPolygon(kPentagon, cx, cy, row.radius);
  double exact = 0;
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      exact = slab + tool - common;
      break;
    case KyrTouchingTable::Op::kInter:
      exact = common;
      break;
    case KyrTouchingTable::Op::kAMinusB:
      exact = slab - common;
      break;
    case KyrTouchingTable::Op::kBMinusA:
      exact = tool - common;
      break;
  }
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 cylinderFirst ? cylinder : box.body,
                                                 cylinderFirst ? box.body : cylinder, error);
  if (!error.empty()) return "the boolean fails: " + error;
  if (!result) return "no result body";
  std::ostringstream faults;
  faults.precision(12);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells; ";
  if (!(std::fabs(m.volume - exact) <= 1e-9 * slab))
    faults << "volume " << m.volume << ", exact " << exact << "; ";
  KyrListPtrKyrIOrxObject results;
  results.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, results, "cut corner and cylinder"))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet();
  return faults.str();
}

TEST_P(KyrCutCornerCylinderTest, EveryOperationBothOrders_ExactVolumeAndSound) {
  const CutCornerRow row = GetParam();
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool cylinderFirst : KyrTouchingTable::OrdersOf(op)) {
      SCOPED_TRACE(std::string(KyrTouchingTable::NameOf(op)) +
                   (cylinderFirst ? ", cylinder first" : ", slab first"));
      EXPECT_EQ(KyrTouchingTable::Isolated([&] { return RunFaults(row, op, cylinderFirst); }), "");
    }
}

// Each layout on both bands. The distances are kept well apart from the resolution: the circle
// passes 0.039 or more from every corner of the pentagon and 0.023 or more from tangency with
// every side's line.
std::vector<CutCornerRow> Rows() {
  struct Layout {
    const char* name;
    double along, out, radius;
  };
  // "Beside": the cylinder crosses x = 10 only beyond the end of that face (y = 4.5).
  const Layout layouts[] = {
      {"BesideTheEnd", 0.5, 0, 0.38},               // Crosses x = 10 over y in [4.89, 5.61].
      {"SmallBesideTheEnd", 0.5, 0, 0.2},           // Over [5.09, 5.41].
      {"NearTheEnd", 0.3, 0, 0.38},                 // Over [4.58, 5.32].
      {"CentreBeyondTheSupport", 0.5, 0.15, 0.38},  // Over [4.90, 5.65], the axis outside.
      {"AcrossTheCorner", 0.2, 0, 0.38},            // Over [4.42, 5.18]: the face's end inside.
      {"AcrossBothSupports", 0.5, 0, 0.8},          // Crosses both sides and both ends.
      {"ShortOfTheSupport", 0.5, 0, 0.1},           // Stops 0.025 short of x = 10.
      {"InsideTheSupport", 0.5, -0.15, 0.25},       // Crosses the band alone, the axis inside.
  };
  std::vector<CutCornerRow> rows;
  for (const Layout& layout : layouts)
    for (const Band band : {Band::kPlane, Band::kChamfer})
      rows.push_back({layout.name, band, layout.along, layout.out, layout.radius});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrCutCornerCylinderTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<CutCornerRow>& info) {
                           return std::string(info.param.name) +
                                  (info.param.band == Band::kPlane ? "OnAPlane" : "OnAChamfer");
                         });

}  // namespace
