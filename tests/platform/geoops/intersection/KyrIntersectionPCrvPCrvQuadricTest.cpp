// P-curve/p-curve intersection on a sphere, a cone and a cylinder between curves of space: two
// circles of a sphere crossing, touching and apart, a circle with the seam meridian and with a
// parallel, a cone's ellipse with one of its lines, two lines at the apex, a cylinder's plane
// section with a parallel, a meridian and a helix. Each point is checked on both curves against
// the exact place, its codes against the sense of the curves, in both orders of the curves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathAxis.h"
#include "KyrMathVector2D.h"
#include "KyrPConic.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kPi = std::numbers::pi;

KyrMathAxis StandardAxis() {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return axis;
}

struct Pair {
  KyrPCurve* curves[2];
  KyrCrvLimits limits[2];
  std::vector<KyrMathPoint> points;
  bool tangent;
};

const KyrCrvLimits kTurnLimits(KyrCrvParam(0.0), KyrCrvParam(2 * kPi));
const KyrCrvLimits kUnitLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));

// The circle of the sphere of radius 2 about the origin in the plane of unit normal n at the
// distance d, as a p-conic.
KyrPCurve* SphereCircle(KyrGeoFactory& f, KyrSphere* sphere, const KyrMathVector& n, double d,
                        const KyrMathVector& e) {
  const double rho = std::sqrt(4 - d * d);
  return f.CreatePConic(sphere, KyrMathPoint() + n * d, e * rho, n.Cross(e) * rho, 0.0, -kPi);
}

struct Row {
  const char* name;
  std::function<Pair(KyrGeoFactory&)> make;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
class KyrPCrvPCrvQuadricTest : public ::testing::TestWithParam<Row> {};

const double kRoot3 = std::sqrt(3.0);

const Row kRows[] = {
    {"SphereTwoCirclesCrossing",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       return Pair{{SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0}),
                    SphereCircle(f, s, {0, 1, 0}, 0.5, {0, 0, 1})},
                   {kTurnLimits, kTurnLimits},
                   {{1, 0.5, std::sqrt(2.75)}, {1, 0.5, -std::sqrt(2.75)}},
                   false};
     }},
    {"SphereTwoCirclesTouching",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       // Both planes hold the line through (1, 0, sqrt 3) along y, tangent to the sphere.
       const KyrMathVector n2(std::cos(kPi / 6), 0, std::sin(kPi / 6));
       return Pair{
           {SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0}), SphereCircle(f, s, n2, kRoot3, {0, 1, 0})},
           {kTurnLimits, kTurnLimits},
           {{1, 0, kRoot3}},
           true};
     }},
    {"SphereTwoCirclesApart",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       return Pair{{SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0}),
                    SphereCircle(f, s, {1, 0, 0}, -1, {0, 1, 0})},
                   {kTurnLimits, kTurnLimits},
                   {},
                   false};
     }},
    {"SphereArcsMissingTheCrossings",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       // The first circle's arc of y > 0.9 only.
       KyrPCurve* first = SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0});
       return Pair{{first, SphereCircle(f, s, {0, 1, 0}, 0.5, {0, 0, 1})},
                   {KyrCrvLimits(KyrCrvParam(-1.0), KyrCrvParam(1.0)), kTurnLimits},
                   {},
                   false};
     }},
    {"SphereCircleAndTheSeam",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       return Pair{{SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0}),
                    f.CreatePLine(s, KyrSurParam(0, -kPi / 2), KyrSurParam(0, kPi / 2))},
                   {kTurnLimits, kUnitLimits},
                   {{1, 0, -kRoot3}, {1, 0, kRoot3}},
                   false};
     }},
    {"SphereCircleAndAParallel",
     [](KyrGeoFactory& f) {
       KyrSphere* s = f.CreateSphere(StandardAxis(), 2.0);
       const double v = std::asin(0.5);
       return Pair{{SphereCircle(f, s, {1, 0, 0}, 1, {0, 1, 0}),
                    f.CreatePLine(s, KyrSurParam(0, v), KyrSurParam(2 * kPi, v))},
                   {kTurnLimits, kUnitLimits},
                   {{1, std::sqrt(2.0), 1}, {1, -std::sqrt(2.0), 1}},
                   false};
     }},
    {"ConeEllipseAndALine",
     [](KyrGeoFactory& f) {
       KyrCone* c = f.CreateCone(StandardAxis(), 1.0, kPi / 4);
       // The section by z = 0.5 + 0.3 x (KyrIntersectionConicSectionsTest's form).
       const double h = 1.5, k = 0.3, x0 = h * k / (1 - k * k), ax = h / (1 - k * k),
                    by = h / std::sqrt(1 - k * k);
       KyrPCurve* ellipse =
           f.CreatePConic(c, KyrMathPoint(x0, 0, 0.5 + 0.3 * x0), KyrMathVector(ax, 0, 0.3 * ax),
                          KyrMathVector(0, by, 0), 0.0, 0.0);
       return Pair{{ellipse, f.CreatePLine(c, KyrSurParam(kPi / 2, -1), KyrSurParam(kPi / 2, 2))},
                   {kTurnLimits, kUnitLimits},
                   {{0, 1.5, 0.5}},
                   false};
     }},
    {"ConeTwoLinesAtTheApex",
     [](KyrGeoFactory& f) {
       KyrCone* c = f.CreateCone(StandardAxis(), 1.0, kPi / 4);
       return Pair{{f.CreatePLine(c, KyrSurParam(0, -1), KyrSurParam(0, 2)),
                    f.CreatePLine(c, KyrSurParam(1, 2), KyrSurParam(1, -1))},
                   {kUnitLimits, kUnitLimits},
                   {{0, 0, -1}},
                   false};
     }},
    {"CylinderSectionAndAParallel",
     [](KyrGeoFactory& f) {
       KyrCylinder* c = f.CreateCylinder(StandardAxis(), 1.0);
       // The plane z = 0.5 + 0.6 x: v = 0.5 + 0.6 cos u.
       return Pair{{f.CreatePEllipse(c, KyrSurParam(0, 0.5), KyrMathVector2D(1, 0),
                                     KyrMathVector2D(0, 0.6), KyrMathVector2D(0, 0)),
                    f.CreatePLine(c, KyrSurParam(0, 0.8), KyrSurParam(2 * kPi, 0.8))},
                   {kTurnLimits, kUnitLimits},
                   {{0.5, std::sqrt(0.75), 0.8}, {0.5, -std::sqrt(0.75), 0.8}},
                   false};
     }},
    {"CylinderSectionAndALine",
     [](KyrGeoFactory& f) {
       KyrCylinder* c = f.CreateCylinder(StandardAxis(), 1.0);
       return Pair{{f.CreatePEllipse(c, KyrSurParam(0, 0.5), KyrMathVector2D(1, 0),
                                     KyrMathVector2D(0, 0.6), KyrMathVector2D(0, 0)),
                    f.CreatePLine(c, KyrSurParam(kPi / 2, -1), KyrSurParam(kPi / 2, 2))},
                   {kTurnLimits, kUnitLimits},
                   {{0, 1, 0.5}},
                   false};
     }},
    // A p-line that is neither a meridian nor a parallel is a helix: v = 2 u / pi from u = 0 to
    // pi meets the section v = 0.5 + 0.6 cos u once (the root found by halving, below); the
    // same helix a height higher passes over the section.
    {"CylinderSectionAndAHelix",
     [](KyrGeoFactory& f) {
       KyrCylinder* c = f.CreateCylinder(StandardAxis(), 1.0);
       const auto gap = [](double u) { return 2 * u / kPi - 0.5 - 0.6 * std::cos(u); };
       double low = 0.0, high = kPi / 2;
       for (int k = 0; k < 200; ++k) {
         const double middle = 0.5 * (low + high);
         (gap(middle) < 0 ? low : high) = middle;
       }
       const double u = 0.5 * (low + high);
       return Pair{{f.CreatePEllipse(c, KyrSurParam(0, 0.5), KyrMathVector2D(1, 0),
                                     KyrMathVector2D(0, 0.6), KyrMathVector2D(0, 0)),
                    f.CreatePLine(c, KyrSurParam(0, 0), KyrSurParam(kPi, 2))},
                   {kTurnLimits, kUnitLimits},
                   {{std::cos(u), std::sin(u), 2 * u / kPi}},
                   false};
     }},
    {"CylinderSectionAndAHelixOverIt",
     [](KyrGeoFactory& f) {
       KyrCylinder* c = f.CreateCylinder(StandardAxis(), 1.0);
       return Pair{{f.CreatePEllipse(c, KyrSurParam(0, 0.5), KyrMathVector2D(1, 0),
                                     KyrMathVector2D(0, 0.6), KyrMathVector2D(0, 0)),
                    f.CreatePLine(c, KyrSurParam(0, 2), KyrSurParam(kPi, 4))},
                   {kTurnLimits, kUnitLimits},
                   {},
                   false};
     }},
};

}  // namespace

TEST_P(KyrPCrvPCrvQuadricTest, Points_AreTheExactPlacesOnBothCurves) {
  KyrGeoFactory factory;
  const Pair pair = GetParam().make(factory);
  ASSERT_NE(pair.curves[0], nullptr);
  ASSERT_NE(pair.curves[1], nullptr);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order);
    KyrPCurve* first = pair.curves[order];
    KyrPCurve* second = pair.curves[1 - order];
    KyrIntersectionPCrvPCrv* op = KyrCreateIntersection(
        &factory, nullptr, first, pair.limits[order], second, pair.limits[1 - order], 1);
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetNumberOfConfusions(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(pair.points.size()));
    std::vector<bool> met(pair.points.size(), false);
    double previous = -1e300;
    while (op->NextPoint()) {
      const KyrCrvParam t1 = op->GetCurveParam(first), t2 = op->GetCurveParam(second);
      EXPECT_GE(t1.GetParam(), previous);
      previous = t1.GetParam();
      const KyrMathPoint p1 = first->EvalPoint(t1), p2 = second->EvalPoint(t2);
      EXPECT_LT(p1.DistanceTo(p2), 1e-9);
      for (std::size_t k = 0; k < pair.points.size(); ++k)
        if (p1.DistanceTo(pair.points[k]) < 1e-9) met[k] = true;
      const KyrMathVector c1 = first->EvalFirstDerivative(t1);
      const KyrMathVector c2 = second->EvalFirstDerivative(t2);
      if (pair.tangent) {
        const short sign = c1.Dot(c2) > 0.0 ? KyrIntersectionPCrvPCrv::kSignSameDirection
                                            : KyrIntersectionPCrvPCrv::kSignOppositeDirection;
        EXPECT_EQ(op->GetPointSignature(first), sign);
        EXPECT_EQ(op->GetPointCrossing(first), KyrIntersectionPCrvPCrv::kCrossingTangent);
      } else {
        KyrMathVector du, dv;
        first->GetSurface()->EvalFirstDerivatives(first->EvalParam(t1), du, dv);
        const bool positive = c1.Cross(c2).Dot(du.Cross(dv)) > 0.0;
        EXPECT_EQ(op->GetPointSignature(first), positive ? KyrIntersectionPCrvPCrv::kSignPositive
                                                         : KyrIntersectionPCrvPCrv::kSignNegative);
        EXPECT_EQ(op->GetPointSignature(second), positive ? KyrIntersectionPCrvPCrv::kSignNegative
                                                          : KyrIntersectionPCrvPCrv::kSignPositive);
        EXPECT_EQ(op->GetPointCrossing(first), KyrIntersectionPCrvPCrv::kCrossingTransversal);
      }
    }
    for (std::size_t k = 0; k < met.size(); ++k) EXPECT_TRUE(met[k]) << k;
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPCrvPCrvQuadricTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Two stretches of one curve of a surface, each between its limits, and what they share: the
// confusions (the first's parameter length in them) and the tangent contacts.
struct OverlapRow {
  const char* name;
  double low1, high1, low2, high2;
  int confusions;
  double confused;  // the first's parameter length in confusions
  int points;       // tangent contacts
};
void PrintTo(const OverlapRow& row, std::ostream* os) { *os << row.name; }

// The intersection of `one` and `two` between the row's limits: its confusions at the same
// places on both (ends in the same order when `sameSense`, else in either), its tangent
// contacts, no member met that is not built yet.
void ExpectOverlapsOrTouches(KyrGeoFactory& factory, KyrPCurve* one, KyrPCurve* two,
                             const OverlapRow& row, bool sameSense) {
  KyrIntersectionPCrvPCrv* op = KyrCreateIntersection(
      &factory, nullptr, one, KyrCrvLimits(KyrCrvParam(row.low1), KyrCrvParam(row.high1)), two,
      KyrCrvLimits(KyrCrvParam(row.low2), KyrCrvParam(row.high2)), 1);
  ForgetOwedMembersMet();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetNumberOfConfusions(), row.confusions);
  EXPECT_EQ(op->GetNumberOfPoints(), row.points);
  double confused = 0.0;
  while (op->NextConfusion()) {
    const KyrCrvLimits on1 = op->GetConfusionLimits(one), on2 = op->GetConfusionLimits(two);
    confused += on1.GetHigh().GetParam() - on1.GetLow().GetParam();
    const KyrMathPoint ends1[2] = {one->EvalPoint(on1.GetLow()), one->EvalPoint(on1.GetHigh())};
    const KyrMathPoint ends2[2] = {two->EvalPoint(on2.GetLow()), two->EvalPoint(on2.GetHigh())};
    for (int k = 0; k < 2; ++k) {
      const double same = ends1[k].DistanceTo(ends2[k]);
      EXPECT_LT(sameSense ? same : std::min(same, ends1[k].DistanceTo(ends2[1 - k])), 1e-9);
    }
  }
  EXPECT_NEAR(confused, row.confused, 1e-9);
  while (op->NextPoint()) {
    EXPECT_EQ(op->GetPointCrossing(one), KyrIntersectionPCrvPCrv::kCrossingTangent);
    EXPECT_LT(
        one->EvalPoint(op->GetCurveParam(one)).DistanceTo(two->EvalPoint(op->GetCurveParam(two))),
        1e-9);
  }
  op->Remove();
}

// Two arcs of the circle x = 1 of the sphere, the second read from another first axis (its angle
// a quarter turn ahead of the first's, e = +1): their overlap on the first's parameters.
class KyrPCrvPCrvOneConicTest : public ::testing::TestWithParam<OverlapRow> {};
}  // namespace

// Arcs of one circle of a sphere run together: their overlap is a confusion at the same places
// on both, a shared end a tangent contact, arcs apart nothing.
TEST_P(KyrPCrvPCrvOneConicTest, ArcsOfOneCircle_OverlapOrTouch) {
  KyrGeoFactory factory;
  KyrSphere* s = factory.CreateSphere(StandardAxis(), 2.0);
  KyrPCurve* one = SphereCircle(factory, s, {1, 0, 0}, 1, {0, 1, 0});
  KyrPCurve* two = SphereCircle(factory, s, {1, 0, 0}, 1, {0, 0, 1});
  ASSERT_TRUE(one && two);
  ExpectOverlapsOrTouches(factory, one, two, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPCrvPCrvOneConicTest,
    ::testing::Values(
        // The second's angle w2 is the first's less a quarter turn.
        OverlapRow{"ArcsOverlapping", 0.0, 1.5, 1.0 - kPi / 2, 2.5 - kPi / 2, 1, 0.5, 0},
        OverlapRow{"ArcsSharingAnEnd", 0.0, 1.0, 1.0 - kPi / 2, 2.0 - kPi / 2, 0, 0.0, 1},
        OverlapRow{"ArcsApart", 0.0, 1.0, 2.0 - kPi / 2, 3.0 - kPi / 2, 0, 0.0, 0},
        OverlapRow{"ArcInsideTheOther", 0.0, 3.0, 1.0 - kPi / 2, 2.0 - kPi / 2, 1, 1.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Two stretches of one line of the cone of radius 1 and half angle pi / 4 (the line at u = 0.7,
// clear of the apex), run in opposite senses: the first from v = -0.5 to v = 2 over [0, 1], the
// second from v = 2 to v = -0.5; their overlap on the first's parameters.
class KyrPCrvPCrvOneLineOfAConeTest : public ::testing::TestWithParam<OverlapRow> {};
}  // namespace

// Stretches of one line of a cone run together: their overlap is a confusion at the same places
// on both, a shared end a tangent contact, stretches apart nothing (the pair was refused at the
// run, and the body checker took the refusal for an invalid pair of faces).
TEST_P(KyrPCrvPCrvOneLineOfAConeTest, StretchesOfOneLine_OverlapOrTouch) {
  KyrGeoFactory factory;
  KyrCone* c = factory.CreateCone(StandardAxis(), 1.0, kPi / 4);
  KyrPCurve* one = factory.CreatePLine(c, KyrSurParam(0.7, -0.5), KyrSurParam(0.7, 2));
  KyrPCurve* two = factory.CreatePLine(c, KyrSurParam(0.7, 2), KyrSurParam(0.7, -0.5));
  ASSERT_TRUE(one && two);
  ExpectOverlapsOrTouches(factory, one, two, GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPCrvPCrvOneLineOfAConeTest,
    ::testing::Values(
        // The second's v is 2 - 2.5 t, the first's -0.5 + 2.5 t.
        OverlapRow{"StretchesOverlapping", 0.0, 0.4, 0.2, 0.8, 1, 0.2, 0},
        OverlapRow{"StretchesSharingAnEnd", 0.0, 0.4, 0.2, 0.6, 0, 0.0, 1},
        OverlapRow{"StretchesApart", 0.0, 0.2, 0.2, 0.6, 0, 0.0, 0},
        OverlapRow{"StretchInsideTheOther", 0.0, 1.0, 0.4, 0.8, 1, 0.4, 0}),
    [](const auto& info) { return std::string(info.param.name); });
