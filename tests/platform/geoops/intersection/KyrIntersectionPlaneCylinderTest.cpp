// Plane/cylinder intersection: the circle of a plane square to the axis, the meridians of a plane
// along it (two, one tangent, none), cut by the limits, read back as the engine reads them and
// checked against the exact geometry, with both orders of the operands.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrossingAndSignature.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionSurSur.h"
#include "platform/geoops/KyrMarchedCheck.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The cylinder of radius 1 about the z axis, angle 0 along x, heights limited to [-2, 2].
KyrCylinder* MakeUnitCylinder(KyrGeoFactory& factory) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return factory.CreateCylinder(axis, 1.0);
}

const KyrSurLimits kCylinderLimits(0.0, -2.0, 2.0 * kPi, 2.0);

struct Row {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector normal;
  bool limited;  // the plane limited to the feet of [lo, hi], else unbounded
  KyrMathPoint lo, hi;
  int curves;
  int startingPoints;  // distinct numbers among the curves' ends
  bool tangent;
  double length;      // the total length of the curves
  double gap = 1e-9;  // how far the plane may be from the cylinder's points (within resolution)
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const double kChord = std::sqrt(0.75);

// The integral of `f` over [a, b] by Simpson's rule over 4000 steps.
template <typename F>
double Integral(F f, double a, double b) {
  constexpr int kSteps = 4000;
  const double h = (b - a) / kSteps;
  double sum = f(a) + f(b);
  for (int i = 1; i < kSteps; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

// The plane z = -m x cuts the unit cylinder along (cos t, sin t, -m cos t), at the speed
// sqrt(1 + m^2 sin^2 t).
double SectionLength(double m, double from, double to) {
  return Integral([m](double t) { return std::sqrt(1 + m * m * std::sin(t) * std::sin(t)); }, from,
                  to);
}

const Row kRows[] = {
    // Square to the axis: the whole turn is one closed curve.
    {"SquareCircle", {0, 0, 0.5}, {0, 0, 1}, false, {}, {}, 1, 1, false, 2 * kPi},
    {"SquareFacingDown", {0, 0, -1}, {0, 0, -1}, false, {}, {}, 1, 1, false, 2 * kPi},
    {"SquareAtTheHeightLimit",
     {0, 0, 2.0004},
     {0, 0, 1},
     false,
     {},
     {},
     1,
     1,
     false,
     2 * kPi,
     4.1e-4},
    {"SquareAboveTheHeights", {0, 0, 2.5}, {0, 0, 1}, false, {}, {}, 0, 0, false, 0},
    // The plane's limits keep x >= 0: two arcs that meet at the seam (1, 0, 0).
    {"SquareHalfByPlaneLimits",
     {0, 0, 0},
     {0, 0, 1},
     true,
     {0, -2, 0},
     {2, 2, 0},
     2,
     3,
     false,
     kPi},
    // The plane's limits keep y >= 0.5: the arc between the angles pi / 6 and 5 pi / 6.
    {"SquareArcByPlaneLimits",
     {0, 0, 0},
     {0, 0, 1},
     true,
     {-2, 0.5, 0},
     {2, 2, 0},
     1,
     2,
     false,
     2 * kPi / 3},
    // The plane's limits 5e-5 inside the circle's extreme points (a disc a little narrower than
    // the cylinder): the circle leaves them only by that little, within the tenth of the
    // resolution the engine widens a face's box by, and is one closed curve; 5e-4 inside, beyond
    // that, it is cut there into four arcs.
    {"SquareWithinTheBoxSlackOfThePlaneLimits",
     {0, 0, 0.5},
     {0, 0, 1},
     true,
     {-0.99995, -0.99995, 0.5},
     {0.99995, 0.99995, 0.5},
     1,
     1,
     false,
     2 * kPi},
    {"SquareBeyondTheBoxSlackOfThePlaneLimits",
     {0, 0, 0.5},
     {0, 0, 1},
     true,
     {-0.9995, -0.9995, 0.5},
     {0.9995, 0.9995, 0.5},
     4,
     8,
     false,
     2 * kPi - 8 * std::acos(0.9995)},
    // Along the axis.
    {"AlongThroughTheAxis", {0, 0, 0}, {1, 0, 0}, false, {}, {}, 2, 4, false, 8},
    {"AlongOffset", {0.5, 0, 0}, {1, 0, 0}, false, {}, {}, 2, 4, false, 8},
    {"AlongOffsetBehind", {-0.5, 0, 0}, {-1, 0, 0}, false, {}, {}, 2, 4, false, 8},
    {"AlongOnTheSeam", {0, 0, 0}, {0, 1, 0}, false, {}, {}, 2, 4, false, 8},
    {"AlongCutByPlaneLimits",
     {0.5, 0, 0},
     {1, 0, 0},
     true,
     {0.5, -2, 0},
     {0.5, 2, 1},
     2,
     4,
     false,
     2},
    {"AlongOneSideByPlaneLimits",
     {0.5, 0, 0},
     {1, 0, 0},
     true,
     {0.5, 0, -1},
     {0.5, 2, 1},
     1,
     2,
     false,
     2},
    {"Tangent", {1, 0, 0}, {1, 0, 0}, false, {}, {}, 1, 2, true, 4},
    {"TangentFacingIn", {0, -1, 0}, {0, 1, 0}, false, {}, {}, 1, 2, true, 4},
    {"TangentWithinResolution", {1.0004, 0, 0}, {1, 0, 0}, false, {}, {}, 1, 2, true, 4, 4.1e-4},
    {"ApartBeyondResolution", {1.002, 0, 0}, {1, 0, 0}, false, {}, {}, 0, 0, false, 0},
    {"Apart", {0, 3, 0}, {0, 1, 0}, false, {}, {}, 0, 0, false, 0},
    // At an angle: an ellipse, whole (one closed curve) or cut by the heights where |m cos t|
    // passes 2.
    {"ObliqueEllipse",
     {0, 0, 0},
     {1, 0, 1},
     false,
     {},
     {},
     1,
     1,
     false,
     SectionLength(1, 0, 2 * kPi)},
    {"ObliqueEllipseRaised",
     {0, 0, 0.5},
     {0, -0.5, 1},
     false,
     {},
     {},
     1,
     1,
     false,
     SectionLength(0.5, 0, 2 * kPi)},
    {"ObliqueCutByTheHeights",
     {0, 0, 0},
     {1, 0, 0.25},
     false,
     {},
     {},
     2,
     4,
     false,
     2 * SectionLength(4, kPi / 3, 2 * kPi / 3)},
    // At an angle, passing the heights by 5e-5 (within the box slack) at its two ends: one
    // closed curve.
    {"ObliqueWithinTheBoxSlackOfTheHeights",
     {0, 0, 0},
     {2.00005, 0, 1},
     false,
     {},
     {},
     1,
     1,
     false,
     SectionLength(2.00005, 0, 2 * kPi),
     6e-5},
    // At an angle but beyond the heights: nothing to draw.
    {"ObliqueAboveTheHeights", {0, 0, 10}, {0.3, 0, 1}, false, {}, {}, 0, 0, false, 0},
};

class KyrPlaneCylinderTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrGeoFactory factory_;
};

double Radial(const KyrMathPoint& p) { return std::hypot(p.GetX(), p.GetY()); }

TEST_P(KyrPlaneCylinderTest, Curves_LieOnBothSurfacesAndRunAlongN1xN2) {
  const Row& row = GetParam();
  KyrCylinder* cylinder = MakeUnitCylinder(factory_);
  KyrPlane* plane = MakePlane(factory_, row.origin, row.normal);
  ASSERT_NE(cylinder, nullptr);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "cylinder first" : "plane first");
    KyrSurface* s1 = order ? static_cast<KyrSurface*>(cylinder) : plane;
    KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : cylinder;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    ASSERT_NE(op, nullptr);
    op->SetLimits(cylinder, kCylinderLimits);
    if (row.limited) op->SetLimits(plane, LimitsCovering(*plane, {row.lo, row.hi}));
    op->SetBoundaryContacts(true);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
    EXPECT_EQ(op->GetNumberOfPoints(), 0);
    EXPECT_EQ(op->GetNumberOfSurfaces(), 0);
    std::vector<int> numbers;
    double length = 0.0;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(edge->GetVolatileType(), KyrGeometricTypes::kIntersectionCurve);
      const bool circle = row.normal.GetZ() != 0.0;
      const bool section = circle && (row.normal.GetX() != 0.0 || row.normal.GetY() != 0.0);
      for (KyrSurface* surface : {s1, s2}) {
        KyrPCurve* pcurve = op->GetPCurve(surface);
        ASSERT_NE(pcurve, nullptr);
        EXPECT_EQ(pcurve->GetSurface(), surface);
        EXPECT_TRUE(edge->HasCurve(pcurve));
        // A circle or an ellipse is a p-circle of the plane; of the cylinder a p-line, or a
        // p-ellipse for the ellipse.
        if (circle && surface == plane)
          EXPECT_NE(dynamic_cast<KyrPCircle*>(pcurve), nullptr);
        else if (section)
          EXPECT_NE(dynamic_cast<KyrPEllipse*>(pcurve), nullptr);
        else
          EXPECT_NE(dynamic_cast<KyrPLine*>(pcurve), nullptr);
      }
      // Every point of the curve, and of each p-curve at the same parameter, lies on the
      // cylinder, on the plane and within the limits.
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(0.0));
      for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const KyrMathPoint point = edge->EvalPoint(KyrCrvParam(t));
        EXPECT_NEAR(Radial(point), 1.0, row.gap) << t;
        EXPECT_NEAR((point - row.origin).Dot(row.normal * (1.0 / row.normal.Norm())), 0.0, row.gap)
            << t;
        EXPECT_LE(std::fabs(point.GetZ()), 2.0 + row.gap);
        for (KyrSurface* surface : {s1, s2}) {
          KyrPCurve* pcurve = op->GetPCurve(surface);
          KyrCrvParam onCurve;
          ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, onCurve));
          EXPECT_LE(pcurve->EvalPoint(onCurve).DistanceTo(point), row.gap) << t;
        }
        length += point.DistanceTo(previous);
        previous = point;
      }
      // The signs and crossings by the convention of the transversal sign, or the tangency.
      const KyrMathPoint middle = edge->EvalPoint(KyrCrvParam(0.5));
      KyrSurParam param1, param2;
      s1->InvertPoint(middle, param1);
      s2->InvertPoint(middle, param2);
      KyrMathVector n1, n2;
      s1->EvalNormal(param1, n1);
      s2->EvalNormal(param2, n2);
      if (row.tangent) {
        const short expected = n1.Dot(n2) > 0.0 ? 3 : 4;
        EXPECT_EQ(op->GetIntersectionSign(s1), expected);
        EXPECT_EQ(op->GetIntersectionSign(s2), expected);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 4);
        EXPECT_EQ(op->GetIntersectionCrossing(s2), 4);
      } else {
        EXPECT_GT(edge->EvalFirstDerivative(KyrCrvParam(0.5)).Dot(n1.Cross(n2)), 0.0);
        EXPECT_EQ(op->GetIntersectionSign(s1), -1);
        EXPECT_EQ(op->GetIntersectionSign(s2), 1);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 1);
        EXPECT_EQ(op->GetIntersectionCrossing(s2), 1);
      }
      // The crossing and signature of the curve read afterwards agree with the operator's.
      {
        KyrPCurve* p1 = op->GetPCurve(s1);
        KyrPCurve* p2 = op->GetPCurve(s2);
        KyrCrvParam a1, b1, a2, b2;
        ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(0.0), p1, a1));
        ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(1.0), p1, b1));
        ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(0.0), p2, a2));
        ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(1.0), p2, b2));
        KyrSurLimits l1, l2;
        s1->GetLimits(l1);
        s2->GetLimits(l2);
        KyrIntersectionSign signs[2] = {0, 0};
        KyrIntersectionCrossing crossings[2] = {0, 0};
        GetCrossingAndSignature(nullptr, edge, p1, p2, KyrCrvLimits(a1, b1), KyrCrvLimits(a2, b2),
                                s1, s2, l1, l2, signs, crossings);
        EXPECT_EQ(signs[0], op->GetIntersectionSign(s1));
        EXPECT_EQ(signs[1], op->GetIntersectionSign(s2));
        EXPECT_EQ(crossings[0], op->GetIntersectionCrossing(s1));
        EXPECT_EQ(crossings[1], op->GetIntersectionCrossing(s2));
      }
      int start = -1, end = -1;
      op->GetStartingPointsIndex(start, end);
      numbers.push_back(start);
      numbers.push_back(end);
      // A closed curve starts and ends at one number, an open one at two.
      const bool closed =
          edge->EvalPoint(KyrCrvParam(0.0)).DistanceTo(edge->EvalPoint(KyrCrvParam(1.0))) <= 1e-3;
      EXPECT_EQ(start == end, closed);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(static_cast<int>(numbers.size()), row.startingPoints);
    EXPECT_NEAR(length, row.length, row.length * 0.01 + 1e-9);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlaneCylinderTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits that touch the intersection at one point, or along no more than the resolution: the
// circle of a square plane (from outside, at the seam or across from it, at a corner of the
// plane's limits, through the cylinder's angle limits), a meridian of a plane along the axis
// (tangent or cutting, ending on the cylinder's height limits): no curve, and, with boundary
// contacts on, one point solution at each contact.
struct ContactRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector normal;
  KyrMathPoint lo, hi;  // the plane limited to the feet of these corners
  KyrSurLimits cylinderLimits;
  std::vector<KyrMathPoint> contacts;
};
void PrintTo(const ContactRow& row, std::ostream* os) { *os << row.name; }

const KyrMathVector kUp(0, 0, 1);
const ContactRow kContactRows[] = {
    {"CircleTouchingAtTheSeam",
     {0, 0, 0.5},
     kUp,
     {1, -2, 0.5},
     {3, 2, 0.5},
     kCylinderLimits,
     {{1, 0, 0.5}}},
    {"CircleTouchingAcrossTheSeam",
     {0, 0, 0.5},
     kUp,
     {-3, -2, 0.5},
     {-1, 2, 0.5},
     kCylinderLimits,
     {{-1, 0, 0.5}}},
    {"CircleTouchingAtAQuarter",
     {0, 0, 0.5},
     kUp,
     {-2, 1, 0.5},
     {2, 3, 0.5},
     kCylinderLimits,
     {{0, 1, 0.5}}},
    {"CircleTouchingWithinTheResolution",
     {0, 0, 0.5},
     kUp,
     {1.0004, -2, 0.5},
     {3, 2, 0.5},
     kCylinderLimits,
     {{1, 0, 0.5}}},
    {"CircleThroughACornerOfTheLimits",
     {0, 0, 0.5},
     kUp,
     {1, 0, 0.5},
     {3, 2, 0.5},
     kCylinderLimits,
     {{1, 0, 0.5}}},
    // The plane holds the whole circle; the cylinder's angles keep only the angle pi / 2 and
    // what lies within the resolution of it.
    {"CircleWithinTheAngles",
     {0, 0, 0.5},
     kUp,
     {-2, -2, 0.5},
     {2, 2, 0.5},
     KyrSurLimits(0.5 * kPi, -2.0, 0.5 * kPi + 2e-4, 2.0),
     {{0, 1, 0.5}}},
    // The plane x = 1 along the axis, tangent along the meridian at angle 0, limited to the
    // heights from 2 up: the meridian ends at the cylinder's top.
    {"TangentMeridianOnTheTop",
     {1, 0, 0},
     {1, 0, 0},
     {1, -2, 2},
     {1, 2, 3},
     kCylinderLimits,
     {{1, 0, 2}}},
    // The plane x = 0.5 cuts along two meridians, limited to the heights from 2 up.
    {"CuttingMeridiansOnTheTop",
     {0.5, 0, 0},
     {1, 0, 0},
     {0.5, -2, 2},
     {0.5, 2, 3},
     kCylinderLimits,
     {{0.5, -kChord, 2}, {0.5, kChord, 2}}},
};

class KyrPlaneCylinderContactTest : public ::testing::TestWithParam<ContactRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrPlaneCylinderContactTest, LimitsTouching_GiveOnePointEachWithContactsOn) {
  const ContactRow& row = GetParam();
  KyrCylinder* cylinder = MakeUnitCylinder(factory_);
  KyrPlane* plane = MakePlane(factory_, row.origin, row.normal);
  for (int order = 0; order < 2; ++order) {
    for (bool contacts : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (order ? "cylinder first" : "plane first")
                                        << (contacts ? ", contacts on" : ", contacts off"));
      KyrSurface* s1 = order ? static_cast<KyrSurface*>(cylinder) : plane;
      KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : cylinder;
      KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
      ASSERT_NE(op, nullptr);
      op->SetLimits(cylinder, row.cylinderLimits);
      op->SetLimits(plane, LimitsCovering(*plane, {row.lo, row.hi}));
      op->SetBoundaryContacts(contacts);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetNumberOfCurves(), 0);
      EXPECT_EQ(op->GetNumberOfSurfaces(), 0);
      ASSERT_EQ(op->GetNumberOfPoints(), contacts ? static_cast<int>(row.contacts.size()) : 0);
      for (const KyrMathPoint& contact : row.contacts) {
        SCOPED_TRACE(::testing::Message() << "contact (" << contact.GetX() << ", " << contact.GetY()
                                          << ", " << contact.GetZ() << ")");
        // One point solution is the contact, within the resolution on each surface (a contact
        // found within the resolution lies across the stretch that reaches the limits); the
        // plane's point is that of the cylinder brought back into its limits.
        int found = 0;
        op->BeginningPoint();
        while (op->NextPoint()) {
          const KyrMathPoint a = s1->EvalPoint(op->GetParam(s1));
          const KyrMathPoint b = s2->EvalPoint(op->GetParam(s2));
          if (a.DistanceTo(contact) > 5e-4 || b.DistanceTo(contact) > 5e-4) continue;
          ++found;
          EXPECT_EQ(op->GetPoint(s1)->GetSurface(), s1);
          EXPECT_EQ(op->GetPoint(s2)->GetSurface(), s2);
          EXPECT_LE(a.DistanceTo(b), factory_.GetResolution());
        }
        EXPECT_EQ(found, contacts ? 1 : 0);
      }
      op->Remove();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlaneCylinderContactTest, ::testing::ValuesIn(kContactRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A cylinder of radius r about the z axis whose seam lies at the angle -offset from x, against
// the plane x = r tangent to it along the meridian at x (the angle `offset` past the seam): the
// plane holds the band of meridians within the resolution of it, and when the seam lies in that
// band (r (1 - cos offset) within the resolution) the contact is the seam itself, on the side of
// the turn the exact meridian lies on (0 past the seam, 2 pi before it); otherwise the exact
// meridian. The same for the circle of a plane square to the axis whose limits stop at x = r:
// the contact point is the seam's when it lies within the resolution of the limits.
struct TangentBandRow {
  std::string name;
  double radius, offset;
};
void PrintTo(const TangentBandRow& row, std::ostream* os) { *os << row.name; }

std::vector<TangentBandRow> TangentBandRows() {
  std::vector<TangentBandRow> rows;
  const struct {
    const char* name;
    double radius;
  } radii[] = {{"R1", 1.0}, {"R2", 2.0}, {"R3p5", 3.5}};
  const struct {
    const char* name;
    double offset;
  } offsets[] = {{"OnTheSeam", 0.0},    {"0p0005Past", 5e-4},   {"0p0005Before", -5e-4},
                 {"0p001Past", 1e-3},   {"0p001Before", -1e-3}, {"0p01Past", 1e-2},
                 {"0p01Before", -1e-2}, {"0p05Past", 5e-2},     {"0p05Before", -5e-2}};
  for (const auto& radius : radii)
    for (const auto& offset : offsets)
      rows.push_back({std::string(radius.name) + offset.name, radius.radius, offset.offset});
  return rows;
}

class KyrPlaneCylinderTangentBandTest : public ::testing::TestWithParam<TangentBandRow> {
 protected:
  // The cylinder's limits: a whole turn from its seam, heights [-2, 2].
  KyrCylinder* MakeCylinder(const TangentBandRow& row) {
    KyrMathAxis axis;
    const double c = std::cos(row.offset), s = std::sin(row.offset);
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(c, -s, 0), KyrMathVector(s, c, 0),
             KyrMathVector(0, 0, 1));
    return factory_.CreateCylinder(axis, row.radius);
  }
  // Whether the seam lies within the resolution of the plane x = r, and the angle of the
  // cylinder where the contact is expected.
  bool SeamInTheBand(const TangentBandRow& row) const {
    return row.radius * (1.0 - std::cos(row.offset)) <= factory_.GetResolution();
  }
  double ExpectedAngle(const TangentBandRow& row) const {
    if (SeamInTheBand(row)) return row.offset < 0.0 ? 2.0 * kPi : 0.0;
    return row.offset < 0.0 ? 2.0 * kPi + row.offset : row.offset;
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrPlaneCylinderTangentBandTest, TangentPlane_MeridianOnTheSeamWhenItLiesInTheBand) {
  const TangentBandRow& row = GetParam();
  KyrCylinder* cylinder = MakeCylinder(row);
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(row.radius, 0, 0), KyrMathVector(1, 0, 0));
  const double angle = ExpectedAngle(row);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "cylinder first" : "plane first");
    KyrSurface* s1 = order ? static_cast<KyrSurface*>(cylinder) : plane;
    KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : cylinder;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    ASSERT_NE(op, nullptr);
    op->SetLimits(cylinder, KyrSurLimits(0.0, -2.0, 2.0 * kPi, 2.0));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), 1);
    ASSERT_TRUE(op->NextCurve());
    EXPECT_EQ(op->GetIntersectionCrossing(cylinder), kKyrCrossingTangent);
    auto* line = dynamic_cast<KyrPLine*>(op->GetPCurve(cylinder));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->GetStartParam().GetU(), angle, 1e-12);
    EXPECT_NEAR(line->GetEndParam().GetU(), angle, 1e-12);
    // The curve runs along that meridian, which lies within the resolution of the plane, over
    // the whole height.
    const double x = row.radius * std::cos(angle - row.offset);
    const double y = row.radius * std::sin(angle - row.offset);
    EXPECT_LE(row.radius - x, factory_.GetResolution());
    KyrEdgeCurve* edge = op->GetEdgeCurve();
    for (double t : {0.0, 0.5, 1.0}) {
      const KyrMathPoint point = edge->EvalPoint(KyrCrvParam(t));
      EXPECT_LE(std::hypot(point.GetX() - x, point.GetY() - y), factory_.GetResolution()) << t;
    }
    const KyrMathPoint ends[2] = {edge->EvalPoint(KyrCrvParam(0.0)),
                                  edge->EvalPoint(KyrCrvParam(1.0))};
    EXPECT_NEAR(std::fabs(ends[1].GetZ() - ends[0].GetZ()), 4.0, 1e-12);
    EXPECT_FALSE(op->NextCurve());
    op->Remove();
  }
}

TEST_P(KyrPlaneCylinderTangentBandTest, LimitsTouchingTheCircle_ContactOnTheSeamInTheBand) {
  const TangentBandRow& row = GetParam();
  KyrCylinder* cylinder = MakeCylinder(row);
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0.5), KyrMathVector(0, 0, 1));
  const double angle = ExpectedAngle(row) - row.offset;
  const KyrMathPoint contact(row.radius * std::cos(angle), row.radius * std::sin(angle), 0.5);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "cylinder first" : "plane first");
    KyrSurface* s1 = order ? static_cast<KyrSurface*>(cylinder) : plane;
    KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : cylinder;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    ASSERT_NE(op, nullptr);
    op->SetLimits(cylinder, KyrSurLimits(0.0, -2.0, 2.0 * kPi, 2.0));
    op->SetLimits(plane, LimitsCovering(*plane, {KyrMathPoint(row.radius, -4, 0.5),
                                                 KyrMathPoint(row.radius + 4, 4, 0.5)}));
    op->SetBoundaryContacts(true);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), 1);
    ASSERT_TRUE(op->NextPoint());
    const KyrSurParam onCylinder = op->GetParam(cylinder);
    EXPECT_NEAR(std::remainder(onCylinder.GetU() - ExpectedAngle(row), 2.0 * kPi), 0.0, 1e-12);
    EXPECT_LE(cylinder->EvalPoint(onCylinder).DistanceTo(contact), 1e-12);
    EXPECT_LE(plane->EvalPoint(op->GetParam(plane)).DistanceTo(contact), factory_.GetResolution());
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlaneCylinderTangentBandTest,
                         ::testing::ValuesIn(TangentBandRows()),
                         [](const auto& info) { return info.param.name; });

class KyrPlaneCylinderCaseTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = MakeUnitCylinder(factory_);
};

// The meridians are the exact lines x = 0.5, y = +-sqrt(0.75), from z = -2 to z = 2.
TEST_F(KyrPlaneCylinderCaseTest, AlongOffset_GivesTheExactMeridians) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0.5, 0, 0), KyrMathVector(1, 0, 0));
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, plane, cylinder_, 1);
  op->SetLimits(cylinder_, kCylinderLimits);
  ASSERT_EQ(op->Run(), 0);
  std::vector<double> ys;
  while (op->NextCurve()) {
    const KyrMathPoint a = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(0.0));
    const KyrMathPoint b = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(1.0));
    EXPECT_NEAR(a.GetX(), 0.5, 1e-12);
    EXPECT_NEAR(b.GetX(), 0.5, 1e-12);
    EXPECT_NEAR(a.GetY(), b.GetY(), 1e-12);
    EXPECT_NEAR(std::fabs(a.GetZ() - b.GetZ()), 4.0, 1e-12);
    ys.push_back(a.GetY());
  }
  ASSERT_EQ(ys.size(), 2u);
  std::sort(ys.begin(), ys.end());
  EXPECT_NEAR(ys[0], -kChord, 1e-12);
  EXPECT_NEAR(ys[1], kChord, 1e-12);
  op->Remove();
}

// The circle's p-circle on the plane and p-line on the cylinder, for both senses of the curve
// (the plane's normal up or down, either operand first): both p-curves give the same point of
// the circle at every parameter of the curve, and both run the way the curve does (the engine
// orders an edge's cuttings by its p-curve's parameter); the curve's parameter runs over the
// whole turn from 0 to 1.
TEST_F(KyrPlaneCylinderCaseTest, SquareCircle_PCurvesFollowTheCurveTheWayItRuns) {
  for (const double up : {1.0, -1.0}) {
    for (const bool planeFirst : {false, true}) {
      SCOPED_TRACE(std::string(up > 0 ? "normal up" : "normal down") +
                   (planeFirst ? ", plane first" : ", cylinder first"));
      KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0.5), KyrMathVector(0, 0, up));
      KyrIntersectionSurSur* op =
          planeFirst ? KyrCreateIntersection(&factory_, nullptr, plane, cylinder_, 1)
                     : KyrCreateIntersection(&factory_, nullptr, cylinder_, plane, 1);
      op->SetLimits(cylinder_, kCylinderLimits);
      ASSERT_EQ(op->Run(), 0);
      ASSERT_TRUE(op->NextCurve());
      auto* line = dynamic_cast<KyrPLine*>(op->GetPCurve(cylinder_));
      auto* circle = dynamic_cast<KyrPCircle*>(op->GetPCurve(plane));
      ASSERT_NE(line, nullptr);
      ASSERT_NE(circle, nullptr);
      EXPECT_NEAR(line->GetStartParam().GetV(), 0.5, 1e-12);
      EXPECT_NEAR(line->GetEndParam().GetV(), 0.5, 1e-12);
      EXPECT_NEAR(std::fabs(line->GetEndParam().GetU() - line->GetStartParam().GetU()), 2 * kPi,
                  1e-12);
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      EXPECT_EQ(edge->GetOrientation(line), 1);
      EXPECT_EQ(edge->GetOrientation(circle), 1);
      double previous = -1.0;
      for (double t : {0.0, 0.3, 1.0}) {
        KyrCrvParam angle;
        ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), circle, angle));
        EXPECT_GT(angle.GetParam(), previous);
        previous = angle.GetParam();
        const KyrMathPoint onPlane = circle->EvalPoint(angle);
        const KyrMathPoint onCylinder = line->EvalPoint(KyrCrvParam(t));
        EXPECT_NEAR(onPlane.DistanceTo(onCylinder), 0.0, 1e-12) << t;
      }
      EXPECT_FALSE(op->NextCurve());
      op->Remove();
    }
  }
}

// The plane x = 1 touches the unit cylinder along the meridian at angle 0. A face of the
// cylinder over the angles [a, pi] (or [pi, 2 pi - a]) misses that meridian; when its side
// meridian lies within the resolution of the plane (1 - cos a <= 0.001) the touch is that side,
// else there is none.
TEST_F(KyrPlaneCylinderCaseTest, TangentBesideTheAngles_TheSideMeridianWithinTheResolution) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  const struct {
    double low, high, side;
    int curves;
  } cases[] = {{0.01, kPi, 0.01, 1},
               {0.04, kPi, 0.04, 1},
               {0.05, kPi, 0.05, 0},
               {kPi, 2 * kPi - 0.04, 2 * kPi - 0.04, 1},
               {kPi, 2 * kPi - 0.05, 2 * kPi - 0.05, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angles [" << c.low << ", " << c.high << "]");
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, plane, cylinder_, 1);
    op->SetLimits(cylinder_, KyrSurLimits(c.low, -2.0, c.high, 2.0));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), c.curves);
    if (c.curves == 1) {
      ASSERT_TRUE(op->NextCurve());
      auto* line = dynamic_cast<KyrPLine*>(op->GetPCurve(cylinder_));
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->GetStartParam().GetU(), c.side);
      EXPECT_EQ(line->GetEndParam().GetU(), c.side);
      EXPECT_EQ(op->GetIntersectionCrossing(cylinder_), kKyrCrossingTangent);
    }
    op->Remove();
  }
}

// A search box keeps the part of the meridians inside it.
TEST_F(KyrPlaneCylinderCaseTest, SearchBox_CutsTheMeridians) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0));
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, plane, cylinder_, 1);
  op->SetLimits(cylinder_, kCylinderLimits);
  op->SetSearchBox(KyrMathBox(KyrMathPoint(-1, 0.5, 0.25), KyrMathPoint(1, 2, 0.75)));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ASSERT_TRUE(op->NextCurve());
  const KyrMathPoint a = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(0.0));
  const KyrMathPoint b = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(1.0));
  EXPECT_NEAR(a.GetY(), 1.0, 1e-12);
  EXPECT_NEAR(std::fmin(a.GetZ(), b.GetZ()), 0.25, 1e-12);
  EXPECT_NEAR(std::fmax(a.GetZ(), b.GetZ()), 0.75, 1e-12);
  op->Remove();
}

// A plane face's box is flat: the box a cylinder lying on the plane z = 0 (or a gap within the
// resolution above it) shares with the plane's face is a slab [0, gap] in z, and the contact
// meridian runs along its sides. The meridian keeps the whole length the box's sides x, y = +-1
// give it; clipped exactly on the slab's sides, rounding cut it anywhere, down to a point.
TEST(KyrPlaneCylinderFlatBoxTest, TangentMeridianAlongAFlatSearchBox_KeepsItsLength) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const double radius = 1.286;
  for (const double gap : {0.0, 1e-4, 5e-4}) {
    for (const double heading : {2.995, 1.0, 0.3}) {
      for (const double seam : {0.0, 2.482}) {
        SCOPED_TRACE(::testing::Message()
                     << "gap " << gap << ", heading " << heading << ", seam " << seam);
        const KyrMathVector along(std::cos(heading), std::sin(heading), 0);
        // The first direction is the vertical turned by `seam` about the axis.
        const KyrMathVector up(0, 0, 1);
        const KyrMathVector first = up * std::cos(seam) + along.Cross(up) * std::sin(seam);
        KyrMathAxis axis;
        axis.Set(KyrMathPoint(0, 0, radius + gap), first, along.Cross(first), along);
        KyrCylinder* cylinder = factory.CreateCylinder(axis, radius);
        KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, plane, cylinder, 1);
        op->SetLimits(cylinder, KyrSurLimits(0.0, -2.0, 2.0 * kPi, 2.0));
        op->SetSearchBox(KyrMathBox(KyrMathPoint(-1, -1, 0), KyrMathPoint(1, 1, gap)));
        ASSERT_EQ(op->Run(), 0);
        EXPECT_EQ(op->GetNumberOfPoints(), 0);
        ASSERT_EQ(op->GetNumberOfCurves(), 1);
        ASSERT_TRUE(op->NextCurve());
        const KyrMathPoint a = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(0.0));
        const KyrMathPoint b = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(1.0));
        const double reach = 1.0 / std::fmax(std::fabs(along.GetX()), std::fabs(along.GetY()));
        EXPECT_NEAR(a.DistanceTo(b), 2.0 * reach, 1e-9);
        EXPECT_EQ(op->GetIntersectionCrossing(cylinder), kKyrCrossingTangent);
        op->Remove();
      }
    }
  }
}

// A cylinder with a sphere off its axis that may meet it is marched.
TEST_F(KyrPlaneCylinderCaseTest, SphereOffTheAxis_IsMarched) {
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0.5, 0, 0), 1.0);
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, cylinder_, sphere, 1);
  op->SetLimits(cylinder_, kCylinderLimits);
  ExpectMarchedCurves(op, cylinder_, sphere);
  op->Remove();
}

}  // namespace
