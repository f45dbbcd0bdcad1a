// A straight curve against a sphere, a cone and a torus, through the curve/surface intersection
// and the crossing of an edge curve with a face (the rays of the point classification): two or
// four crossings, tangent points (within the resolution too), the apex, none, the cone's line
// through its apex, each within the limits, checked against the exact geometry; oblique lines
// against the sign changes of each surface's distance function sampled along them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot3 = std::sqrt(3.0);
const double kHalfRoot3 = std::sqrt(0.75);

// About the z axis: a sphere of radius 2 about the origin; a cone of radius 1 at z = 0 opening
// at 45 degrees, heights in [-1, 2] (its apex at (0, 0, -1)); a torus of radii 3 and 1.
enum class Kind { kSphere, kCone, kTorus };

// The signed distance of a point to each surface (outside positive), by its own geometry.
double SignedDistance(Kind kind, const KyrMathPoint& p) {
  const double radial = std::hypot(p.GetX(), p.GetY());
  switch (kind) {
    case Kind::kSphere:
      return std::hypot(radial, p.GetZ()) - 2.0;
    case Kind::kCone:
      return (radial - (1.0 + p.GetZ())) / std::sqrt(2.0);
    case Kind::kTorus:
      return std::hypot(radial - 3.0, p.GetZ()) - 1.0;
  }
  return 0.0;
}

struct Hit {
  KyrMathPoint at;
  bool tangent;
  short signature;  // 1 from inside to outside, -1 the other way, 0 touching
};

struct Row {
  const char* name;
  Kind kind;
  KyrMathPoint from, to;
  std::vector<Hit> hits;
  double gap = 1e-9;  // how far a hit may be from the surface (a tangency within resolution)
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"SphereThroughTheCentre",
     Kind::kSphere,
     {-3, 0, 0},
     {3, 0, 0},
     {{{-2, 0, 0}, false, -1}, {{2, 0, 0}, false, 1}}},
    {"SphereChord",
     Kind::kSphere,
     {3, 1, 0},
     {-3, 1, 0},
     {{{kRoot3, 1, 0}, false, -1}, {{-kRoot3, 1, 0}, false, 1}}},
    {"SphereFromInside", Kind::kSphere, {0, 0, 0}, {0, 0, 3}, {{{0, 0, 2}, false, 1}}},
    {"SphereOblique",
     Kind::kSphere,
     {0, 0, 0},
     {3, 3, 3},
     {{{2 / kRoot3, 2 / kRoot3, 2 / kRoot3}, false, 1}}},
    {"SphereTangent", Kind::kSphere, {-3, 2, 0}, {3, 2, 0}, {{{0, 2, 0}, true, 0}}},
    {"SphereTangentWithinResolution",
     Kind::kSphere,
     {-3, 0, 2.0004},
     {3, 0, 2.0004},
     {{{0, 0, 2}, true, 0}},
     5e-4},
    {"SphereApartBeyondResolution", Kind::kSphere, {-3, 2.002, 0}, {3, 2.002, 0}, {}},
    {"SphereInside", Kind::kSphere, {-1, 0, 0}, {1, 0, 0}, {}},
    {"ConeAcross",
     Kind::kCone,
     {-4, 0, 1},
     {4, 0, 1},
     {{{-2, 0, 1}, false, -1}, {{2, 0, 1}, false, 1}}},
    {"ConeUpOutsideTheAxis", Kind::kCone, {1.5, 0, -3}, {1.5, 0, 3}, {{{1.5, 0, 0.5}, false, -1}}},
    {"ConeTouchedAtTheApex", Kind::kCone, {-2, 0, -1}, {2, 0, -1}, {{{0, 0, -1}, true, 0}}},
    {"ConeAboveItsHeights", Kind::kCone, {-4, 0, 3}, {4, 0, 3}, {}},
    {"TorusAcrossTheHole",
     Kind::kTorus,
     {-5, 0, 0},
     {5, 0, 0},
     {{{-4, 0, 0}, false, -1},
      {{-2, 0, 0}, false, 1},
      {{2, 0, 0}, false, -1},
      {{4, 0, 0}, false, 1}}},
    {"TorusAtAHeight",
     Kind::kTorus,
     {0, -5, 0.5},
     {0, 5, 0.5},
     {{{0, -3 - kHalfRoot3, 0.5}, false, -1},
      {{0, -3 + kHalfRoot3, 0.5}, false, 1},
      {{0, 3 - kHalfRoot3, 0.5}, false, -1},
      {{0, 3 + kHalfRoot3, 0.5}, false, 1}}},
    {"TorusThroughTheTube",
     Kind::kTorus,
     {3, 0, -2},
     {3, 0, 2},
     {{{3, 0, -1}, false, -1}, {{3, 0, 1}, false, 1}}},
    {"TorusTopTangentTwice",
     Kind::kTorus,
     {-5, 0, 1},
     {5, 0, 1},
     {{{-3, 0, 1}, true, 0}, {{3, 0, 1}, true, 0}}},
    {"TorusOuterTangentWithinResolution",
     Kind::kTorus,
     {4.0004, 0, -2},
     {4.0004, 0, 2},
     {{{4, 0, 0}, true, 0}},
     5e-4},
    {"TorusAlongTheAxis", Kind::kTorus, {0, 0, -2}, {0, 0, 2}, {}},
    {"TorusApart", Kind::kTorus, {-5, 0, 1.002}, {5, 0, 1.002}, {}},
};

class KyrLineRevolutionTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrElementarySurface* Make(Kind kind) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    switch (kind) {
      case Kind::kSphere:
        return factory_.CreateSphere(axis, 2.0);
      case Kind::kCone:
        return factory_.CreateCone(axis, 1.0, kPi / 4);
      case Kind::kTorus:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
    return nullptr;
  }
  KyrSurLimits LimitsOf(Kind kind, KyrSurface* surface) {
    if (kind == Kind::kCone) return KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0);
    KyrSurLimits limits;
    surface->GetLimits(limits);
    return limits;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrLineRevolutionTest, CurveSurface_HitsInOrderOfTheCurve) {
  const Row& row = GetParam();
  KyrElementarySurface* surface = Make(row.kind);
  const KyrSurLimits limits = LimitsOf(row.kind, surface);
  KyrLine* line = factory_.CreateLine(row.from, row.to);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, surface, 1);
  op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  op->SetLimits(limits);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  for (const Hit& hit : row.hits) {
    ASSERT_TRUE(op->NextPoint());
    ExpectNearPoint(line->EvalPoint(op->GetCrvParam()), hit.at, row.gap);
    ExpectNearPoint(surface->EvalPoint(op->GetSurParam()), hit.at, row.gap);
    EXPECT_TRUE(limits.IsContaining(op->GetSurParam(), 0.0));
    EXPECT_EQ(op->GetPointType(), hit.tangent ? KyrIntersectionCrvSur::kPointTangent
                                              : KyrIntersectionCrvSur::kPointTransversal);
  }
  op->Remove();
}

TEST_P(KyrLineRevolutionTest, EdgeCrossing_HitsWithTheirSignatures) {
  const Row& row = GetParam();
  KyrElementarySurface* surface = Make(row.kind);
  const KyrSurLimits limits = LimitsOf(row.kind, surface);
  const KyrTestSegment edge = MakeSegment(factory_, row.from, row.to);
  KyrCrossingInterEdgeCrvSur* op = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, surface, limits);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  for (const Hit& hit : row.hits) {
    ASSERT_TRUE(op->NextPoint());
    KyrPointOnEdgeCurve* point = op->GetPointOnEdgeCurve();
    ASSERT_NE(point, nullptr);
    ExpectNearPoint(point->GetMathPoint(), hit.at, row.gap);
    ExpectNearPoint(surface->EvalPoint(op->GetSurParam()), hit.at, row.gap);
    EXPECT_EQ(op->GetSignature(), hit.signature);
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrLineRevolutionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Oblique lines: the transversal hits are exactly the sign changes of the surface's signed
// distance sampled finely along the line (bisected), within the surface's heights.
TEST_F(KyrLineRevolutionTest, ObliqueLines_HitWhereTheDistanceChangesSign) {
  struct Case {
    Kind kind;
    KyrMathPoint from, to;
  };
  const Case cases[] = {
      {Kind::kSphere, {-3, 0.5, -1.2}, {2.5, -0.4, 1.5}},
      {Kind::kCone, {-3, 0.2, 1.8}, {2, -0.5, -0.6}},
      {Kind::kTorus, {-5, 0.5, 0.2}, {5, -0.3, -0.1}},
      {Kind::kTorus, {-4.5, -3, 0.7}, {4, 3.5, -0.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    KyrElementarySurface* surface = Make(c.kind);
    KyrLine* line = factory_.CreateLine(c.from, c.to);
    auto at = [&](double t) { return c.from + (c.to - c.from) * t; };
    auto distance = [&](double t) { return SignedDistance(c.kind, at(t)); };
    std::vector<double> expected;
    constexpr int kSteps = 100000;
    for (int i = 0; i < kSteps; ++i) {
      double a = static_cast<double>(i) / kSteps, b = static_cast<double>(i + 1) / kSteps;
      if ((distance(a) < 0.0) == (distance(b) < 0.0)) continue;
      for (int k = 0; k < 60; ++k) {
        const double m = 0.5 * (a + b);
        ((distance(m) < 0.0) == (distance(a) < 0.0) ? a : b) = m;
      }
      const KyrMathPoint p = at(a);
      if (c.kind == Kind::kCone && (p.GetZ() < -1.0 || p.GetZ() > 2.0)) continue;
      expected.push_back(a);
    }
    ASSERT_FALSE(expected.empty());
    KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, surface, 1);
    op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
    op->SetLimits(LimitsOf(c.kind, surface));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(expected.size()));
    for (double t : expected) {
      ASSERT_TRUE(op->NextPoint());
      EXPECT_NEAR(op->GetCrvParam().GetParam(), t, 1e-9);
      EXPECT_EQ(op->GetPointType(), KyrIntersectionCrvSur::kPointTransversal);
    }
    op->Remove();
  }
}

// A line on the cone through its apex: the curve/surface intersection gives its stretch within
// the heights, with a p-line of the cone along it; the edge crossing refuses it.
TEST_F(KyrLineRevolutionTest, LineOfTheCone_StretchOrRefusal) {
  KyrElementarySurface* cone = Make(Kind::kCone);
  const KyrSurLimits limits = LimitsOf(Kind::kCone, cone);
  const KyrMathPoint from(-3, 0, -4), to(4, 0, 3);  // x = 1 + z, y = 0
  KyrLine* line = factory_.CreateLine(from, to);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, cone, 1);
  op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  op->SetLimits(limits);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ASSERT_TRUE(op->NextCurve());
  const KyrCrvLimits stretch = op->GetCrvLimits();
  ExpectNearPoint(line->EvalPoint(stretch.GetLow()), KyrMathPoint(0, 0, -1));
  ExpectNearPoint(line->EvalPoint(stretch.GetHigh()), KyrMathPoint(3, 0, 2));
  KyrPCurve* pcurve = op->GetPCurve();
  ASSERT_NE(pcurve, nullptr);
  EXPECT_EQ(pcurve->GetSurface(), cone);
  ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(0.0)), KyrMathPoint(0, 0, -1));
  ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(1.0)), KyrMathPoint(3, 0, 2));
  op->Remove();

  const KyrTestSegment edge = MakeSegment(factory_, from, to);
  KyrCrossingInterEdgeCrvSur* crossing = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, cone, limits);
  EXPECT_EQ(GeoOpsErrorOf([&] { crossing->Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
  crossing->Remove();
}

}  // namespace
