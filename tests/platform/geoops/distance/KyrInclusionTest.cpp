// Inclusion of a point in a plane and in a curve: on and off within the tolerance, inside and
// outside the limits, and the points made for the solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrInclusionPtCrv.h"
#include "KyrInclusionPtPCrv.h"
#include "KyrInclusionPtSur.h"
#include "KyrLine.h"
#include "KyrPCircle.h"
#include "KyrPEllipse.h"
#include "KyrPlane.h"
#include "KyrMathConstants.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrSplineData.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kResolution = 0.001;

// The face is z = 0 with x, y in [0, 2] (its parameters are x and y).
struct PlaneRow {
  const char* name;
  KyrMathPoint point;
  int withLimits;
  double tolerance;
  bool included;
  double u, v;  // the solution's parameter
  double distance;
};

void PrintTo(const PlaneRow& row, std::ostream* os) { *os << row.name; }

class KyrInclusionPtSurTest : public ::testing::TestWithParam<PlaneRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrInclusionPtSurTest, Solution_IsTheFootWithinToleranceAndLimits) {
  const PlaneRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrInclusionPtSur* op =
      KyrCreateInclusion(&factory_, nullptr, row.point, plane, row.tolerance, row.withLimits, 1);
  op->SetLimits(KyrSurLimits(0.0, 0.0, 2.0, 2.0));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), row.included ? 1 : 0);
  if (row.included) {
    ASSERT_TRUE(op->Next());
    EXPECT_NEAR(op->GetSurParam().GetU(), row.u, 1e-12);
    EXPECT_NEAR(op->GetSurParam().GetV(), row.v, 1e-12);
    EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
    KyrPointOnSurface* point = op->GetPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetSurface(), plane);
    EXPECT_NEAR(point->GetMathPoint().DistanceTo(op->GetMathPoint()), 0.0, 1e-12);
    EXPECT_FALSE(op->Next());
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrInclusionPtSurTest,
    ::testing::Values(
        PlaneRow{"OnPlaneInside", {1, 1, 0}, 1, kResolution, true, 1, 1, 0},
        PlaneRow{"WithinResolutionAbove", {1, 0.5, 0.0008}, 1, kResolution, true, 1, 0.5, 0.0008},
        PlaneRow{"BeyondResolutionAbove", {1, 0.5, 0.0012}, 1, kResolution, false, 0, 0, 0},
        PlaneRow{"AboveWithinLargeTolerance", {1, 0.5, 0.04}, 1, 0.05, true, 1, 0.5, 0.04},
        // A tolerance below the resolution is raised to it.
        PlaneRow{"ToleranceRaisedToResolution", {1, 1, 0.0009}, 1, 1e-6, true, 1, 1, 0.0009},
        PlaneRow{"OutsideLimits", {3, 1, 0}, 1, kResolution, false, 0, 0, 0},
        PlaneRow{"OutsideLimitsIgnored", {3, 1, 0}, 0, kResolution, true, 3, 1, 0},
        // Just beyond the border within the tolerance: moved onto the border.
        PlaneRow{"JustOutsideMovedOntoBorder", {2.0006, 1, 0}, 1, kResolution, true, 2, 1, 0.0006}),
    [](const auto& info) { return std::string(info.param.name); });

// On elementary surfaces: a cylinder of radius 2 about z, a sphere of radius 2 about the origin
// and a torus of radii 3 and 1 about z, each within limits given per row.
enum class Kind { kCylinder, kSphere, kTorus };
struct ElementaryRow {
  const char* name;
  Kind kind;
  KyrSurLimits limits;
  KyrMathPoint point;
  std::vector<std::pair<double, double>> solutions;  // their parameters, in order
};
void PrintTo(const ElementaryRow& row, std::ostream* os) { *os << row.name; }

class KyrInclusionPtElementaryTest : public ::testing::TestWithParam<ElementaryRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrInclusionPtElementaryTest, Solutions_AreTheFootAtEachOfItsTurnsInTheLimits) {
  const ElementaryRow& row = GetParam();
  const KyrMathDirection z(0, 0, 1);
  KyrSurface* surface =
      row.kind == Kind::kCylinder
          ? static_cast<KyrSurface*>(factory_.CreateCylinder(KyrMathPoint(), z, 2.0))
      : row.kind == Kind::kSphere
          ? static_cast<KyrSurface*>(factory_.CreateSphere(KyrMathPoint(), 2.0))
          : static_cast<KyrSurface*>(factory_.CreateTorus(KyrMathPoint(), z, 3, 1));
  ASSERT_NE(surface, nullptr);
  KyrInclusionPtSur* op = KyrCreateInclusion(&factory_, nullptr, row.point, surface, 0.001, 1, 1);
  op->SetLimits(row.limits);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.solutions.size()));
  for (const auto& [u, v] : row.solutions) {
    ASSERT_TRUE(op->Next());
    EXPECT_NEAR(op->GetSurParam().GetU(), u, 1e-9);
    EXPECT_NEAR(op->GetSurParam().GetV(), v, 1e-9);
    EXPECT_LE(op->GetDistance(), 0.001);
  }
  op->Remove();
}

constexpr double kPi = KyrPI;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrInclusionPtElementaryTest,
    ::testing::Values(ElementaryRow{"CylinderInside",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 2 * kPi, 5),
                                    KyrMathPoint(0, 2, 1),
                                    {{0.5 * kPi, 1}}},
                      ElementaryRow{"CylinderOffBeyondTolerance",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 2 * kPi, 5),
                                    KyrMathPoint(0, 2.002, 1),
                                    {}},
                      ElementaryRow{"CylinderOnTheSeamOfAWholeTurn",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 2 * kPi, 5),
                                    KyrMathPoint(2, 0, 1),
                                    {{0, 1}, {2 * kPi, 1}}},
                      // Limits a turn further: the foot's angle is taken in them.
                      ElementaryRow{"CylinderLimitsOfTheNextTurn",
                                    Kind::kCylinder,
                                    KyrSurLimits(2 * kPi, 0, 3 * kPi, 5),
                                    KyrMathPoint(0, 2, 1),
                                    {{2.5 * kPi, 1}}},
                      ElementaryRow{"CylinderOutsideTheArc",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 1, 5),
                                    KyrMathPoint(0, -2, 1),
                                    {}},
                      // Beyond the top within the tolerance: moved onto the border.
                      ElementaryRow{"CylinderJustAboveTheTop",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 2 * kPi, 5),
                                    KyrMathPoint(0, 2, 5.0005),
                                    {{0.5 * kPi, 5}}},
                      // Just past the end of the arc, by less than the tolerance along the circle.
                      ElementaryRow{"CylinderJustPastTheArc",
                                    Kind::kCylinder,
                                    KyrSurLimits(0, 0, 1, 5),
                                    KyrMathPoint(2 * std::cos(1.0002), 2 * std::sin(1.0002), 1),
                                    {{1, 1}}},
                      ElementaryRow{"SphereInside",
                                    Kind::kSphere,
                                    KyrSurLimits(0, -0.5 * kPi, 2 * kPi, 0.5 * kPi),
                                    KyrMathPoint(0, -std::sqrt(2.0), std::sqrt(2.0)),
                                    {{1.5 * kPi, 0.25 * kPi}}},
                      // The pole has any angle: it takes the limits' nearest to its own (0).
                      ElementaryRow{"SphereNorthPoleOfAnArc",
                                    Kind::kSphere,
                                    KyrSurLimits(1, 0, 2, 0.5 * kPi),
                                    KyrMathPoint(0, 0, 2),
                                    {{1, 0.5 * kPi}}},
                      ElementaryRow{"TorusInside",
                                    Kind::kTorus,
                                    KyrSurLimits(0, 0, 2 * kPi, 2 * kPi),
                                    KyrMathPoint(-3, 0, 1),
                                    {{kPi, 0.5 * kPi}}},
                      // The inner equator of the tube, at the seam of v too.
                      ElementaryRow{"TorusTubeSeamOfAWholeTurn",
                                    Kind::kTorus,
                                    KyrSurLimits(0.5, 0, 1, 2 * kPi),
                                    KyrMathPoint(4 * std::cos(0.75), 4 * std::sin(0.75), 0),
                                    {{0.75, 0}, {0.75, 2 * kPi}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrInclusionPtSurRules, SetPoint_RunsAgainOnTheNewPoint) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1));
  KyrInclusionPtSur* op =
      KyrCreateInclusion(&factory, nullptr, KyrMathPoint(0, 0, 0), plane, kResolution, 1, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  op->SetPoint(KyrMathPoint(5, 5, 1));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfPoints(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetSurParam(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

TEST(KyrInclusionPtSurRules, Refusals_AreOperatorErrors) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const KyrPoint* noPoint = nullptr;
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateInclusion(&factory, nullptr, noPoint, plane, 0.1, 1, 1); }),
      KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateInclusion(&factory, nullptr, KyrMathPoint(),
                                 static_cast<KyrSurface*>(nullptr), 0.1, 1, 1);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

// The curves run from (0, 0, 0) at parameter 0 to (2, 0, 0) at parameter 1, limited to [0, 1].
struct CurveRow {
  const char* name;
  KyrMathPoint point;
  bool included;
  double param;
  double distance;
};

void PrintTo(const CurveRow& row, std::ostream* os) { *os << row.name; }

const CurveRow kCurveRows[] = {
    {"OnTheSegment", {0.5, 0, 0}, true, 0.25, 0},
    {"WithinResolutionAside", {1, 0.0007, 0}, true, 0.5, 0.0007},
    {"BeyondResolutionAside", {1, 0.0013, 0}, false, 0, 0},
    {"JustBeyondTheEnd", {2.0005, 0, 0}, true, 1.0, 0.0005},
    {"FarBeyondTheEnd", {2.5, 0, 0}, false, 0, 0},
};

class KyrInclusionPtCrvTest : public ::testing::TestWithParam<CurveRow> {
 protected:
  // Checks the run of `op` against the row; `op` is removed.
  static void Check(KyrInclusionPtCrv* op, const CurveRow& row) {
    op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), row.included ? 1 : 0);
    if (row.included) {
      ASSERT_TRUE(op->Next());
      EXPECT_NEAR(op->GetParam().GetParam(), row.param, 1e-12);
      EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
      EXPECT_FALSE(op->Next());
    }
    op->Remove();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrInclusionPtCrvTest, Line_IncludesPointsWithinResolution) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  Check(KyrCreateInclusion(&factory_, nullptr, GetParam().point, line, kResolution, 1), GetParam());
}

TEST_P(KyrInclusionPtCrvTest, PLine_IncludesPointsWithinResolution) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrInclusionPtPCrv* op =
      KyrCreateInclusion(&factory_, nullptr, GetParam().point, pline, kResolution, 1);
  EXPECT_EQ(op->GetPCurve(), pline);
  Check(op, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrInclusionPtCrvTest, ::testing::ValuesIn(kCurveRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrInclusionPtCrvRules, PLineSolution_GivesItsSurfaceParameter) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 1), KyrSurParam(2, 1));
  // Through the curve form, a p-curve still gives the p-curve inclusion.
  KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, KyrMathPoint(1.5, 1, 0),
                                             static_cast<KyrCurve*>(pline), kResolution, 1);
  auto* onPCurve = dynamic_cast<KyrInclusionPtPCrv*>(op);
  ASSERT_NE(onPCurve, nullptr);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->Next());
  EXPECT_NEAR(onPCurve->GetSurParam().GetU(), 1.5, 1e-12);
  EXPECT_NEAR(onPCurve->GetSurParam().GetV(), 1.0, 1e-12);
  op->Remove();
}

TEST(KyrInclusionPtCrvRules, EdgeCurveForm_MakesPointsOnTheEdgeCurve) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  // The edge curve runs twice as fast as its line: edge parameter 0.5 is line parameter 1.
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(line, KyrMapX(2.0, 0.0));
  ASSERT_NE(edgeCurve, nullptr);
  for (KyrCurve* curve : {static_cast<KyrCurve*>(line), static_cast<KyrCurve*>(edgeCurve)}) {
    KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, KyrMathPoint(1, 0, 0), edgeCurve,
                                               curve, kResolution, 1);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_TRUE(op->Next());
    KyrPointOnEdgeCurve* point = op->GetPointOnEdgeCurve();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetEdgeCurve(), edgeCurve);
    EXPECT_NEAR(point->GetParam().GetParam(), 0.25, 1e-12);
    EXPECT_NEAR(point->GetMathPoint().DistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
    op->Remove();
  }
}

// A circular curve: the nearest point of its arc within the limits, at any turn of the foot, and
// the nearer end when the foot falls outside the arc. The circle about z of radius 1 (angle 0
// along x), the parallel at height 0 of the cylinder of radius 1 read through an edge curve, and
// an edge curve over that parallel's p-line with a map all give the same points.
TEST(KyrInclusionPtCrvRules, CircularCurves_NearestPointOfTheArc) {
  KyrGeoFactory factory;
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPLine* parallel = factory.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(2 * KyrPI, 0));
  KyrEdgeCurve* overParallel = factory.CreateEdgeCurve(parallel);
  struct Case {
    const char* name;
    KyrMathPoint point;
    double low, high;  // the limits, as fractions of the turn
    bool found;
    KyrMathPoint at;
  };
  const double s = std::sqrt(0.5);
  const Case cases[] = {
      {"OnTheCircle", {s, s, 0}, 0, 1, true, {s, s, 0}},
      {"AboveWithinTolerance", {0, 1, 0.05}, 0, 1, true, {0, 1, 0}},
      {"OutsideWithinTolerance", {-1.05, 0, 0}, 0, 1, true, {-1, 0, 0}},
      {"TooFar", {0, 1.2, 0}, 0, 1, false, {}},
      {"OutsideTheArcNearItsEnd", {1, 0.04, 0}, 0.1, 0.9, false, {}},
      {"AtTheEndOfTheArc", {0, -1, 0}, 0.25, 0.75, true, {0, -1, 0}},
      {"ArcAcrossTheSeam", {1, 0, 0}, -0.25, 0.25, true, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The circle's parameter is its angle; the parallel's runs from 0 to 1 over the turn.
    for (const auto& [curve, scale] :
         {std::pair<KyrCurve*, double>{circle, 2 * KyrPI}, {overParallel, 1.0}}) {
      if (scale == 1.0 && c.low < 0.0) continue;  // the p-line stays within the cylinder
      KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, c.point, curve, 0.1, 1);
      op->SetLimits(KyrCrvLimits(KyrCrvParam(c.low * scale), KyrCrvParam(c.high * scale)));
      ASSERT_EQ(op->Run(), 0);
      ASSERT_EQ(op->GetNumberOfPoints(), c.found ? 1 : 0);
      if (c.found) {
        ASSERT_TRUE(op->Next());
        EXPECT_LT(op->GetMathPoint().DistanceTo(c.at), 1e-9);
        EXPECT_NEAR(op->GetDistance(), c.point.DistanceTo(c.at), 1e-9);
      }
      op->Remove();
    }
  }
}

TEST(KyrInclusionPtCrvRules, Refusals_AreOperatorErrors) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrLine* other = factory.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(2, 1, 0));
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(other);
  // A helix of a cylinder is neither straight nor circular.
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPLine* helix = factory.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrEdgeCurve* overHelix = factory.CreateEdgeCurve(helix);
  const KyrMathPoint point(1, 0, 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateInclusion(&factory, nullptr, point, overHelix, 0.1, 1); }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  // An edge curve that does not hold the curve.
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateInclusion(&factory, nullptr, point, edgeCurve, line, 0.1, 1); }),
      KyrGeoOperatorsError::kBadArgument);
  KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, point, line, 0.1, 1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->Next());
  // No edge curve was given.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPointOnEdgeCurve(); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

}  // namespace

// A p-spline, as a marched branch is read on its surfaces, is measured by the nearest point of
// its image: the line of degree 1 from (0, 0) to (pi / 2, 0) of the unit cylinder about z runs
// along a quarter of its bottom circle. A point at radius rho off the circle at the angle a is
// found at the circle's point of that angle, at the distance |rho - 1|, when within the
// tolerance 0.1 and inside the quarter; past the quarter its end is the nearest point.
TEST(KyrInclusionPtCrvRules, PSpline_MeasuredByTheNearestPointOfItsImage) {
  KyrGeoFactory factory;
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPSpline* quarter =
      factory.CreatePSpline(cylinder, KyrSplineData(2, 1, {0, 0, 1, 1}, {0, 0, KyrPI / 2, 0}, {}));
  ASSERT_NE(quarter, nullptr);
  struct Case {
    double angle, rho;
    bool found;
    double distance;
  } cases[] = {{0.3, 1.05, true, 0.05}, {1.2, 0.97, true, 0.03},        {0.8, 1.0, true, 0.0},
               {0.8, 1.2, false, 0.0},  {-0.05, 1.0, true, 0.05 * 1.0}, {-0.5, 1.0, false, 0.0}};
  for (const Case& c : cases) {
    const KyrMathPoint point(c.rho * std::cos(c.angle), c.rho * std::sin(c.angle), 0);
    KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, point, quarter, 0.1, 1);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), c.found ? 1 : 0) << c.angle << " " << c.rho;
    if (c.found) {
      ASSERT_TRUE(op->Next());
      const double a = std::max(c.angle, 0.0);
      EXPECT_LT(op->GetMathPoint().DistanceTo(KyrMathPoint(std::cos(a), std::sin(a), 0)), 1e-9)
          << c.angle << " " << c.rho;
      EXPECT_NEAR(op->GetDistance(), point.DistanceTo(KyrMathPoint(std::cos(a), std::sin(a), 0)),
                  1e-9)
          << c.angle << " " << c.rho;
    }
    op->Remove();
  }
}

// A p-circle of a plane whose axes differ is an ellipse of space, as a slanted cylinder cuts a
// plane: it is measured by the nearest point of its image. On the plane z = 0 (u along x, v
// along y) the p-circle of axes (2, 0) and (0, 1) is the ellipse x = 2 cos t, y = sin t; a point
// lifted off it by h is found at its foot at the distance h, a point beyond an end of an axis at
// that end, and nothing beyond the tolerance 0.1 or past the limits [0, pi].
TEST(KyrInclusionPtCrvRules, EllipticPCircle_MeasuredByTheNearestPointOfItsImage) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPCircle* ellipse = factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(2, 0),
                                              KyrMathVector2D(0, 1));
  ASSERT_NE(ellipse, nullptr);
  const auto at = [](double t) { return KyrMathPoint(2 * std::cos(t), std::sin(t), 0); };
  struct Case {
    KyrMathPoint point;
    bool found;
    KyrMathPoint foot;
  } cases[] = {
      {at(0.7) + KyrMathVector(0, 0, 0.05), true, at(0.7)},
      {at(2.2) + KyrMathVector(0, 0, -0.03), true, at(2.2)},
      {KyrMathPoint(2.06, 0, 0), true, at(0)},
      {KyrMathPoint(0, 1.08, 0), true, at(KyrPI / 2)},
      {at(1.0) + KyrMathVector(0, 0, 0.2), false, at(1.0)},
      {at(-0.8), false, at(0)},
  };
  for (const Case& c : cases) {
    KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, c.point, ellipse, 0.1, 1);
    op->SetLimits(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(KyrPI)));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), c.found ? 1 : 0) << c.point.GetX() << " " << c.point.GetY();
    if (c.found) {
      ASSERT_TRUE(op->Next());
      EXPECT_LT(op->GetMathPoint().DistanceTo(c.foot), 1e-7) << c.point.GetX();
      EXPECT_NEAR(op->GetDistance(), c.point.DistanceTo(c.foot), 1e-9) << c.point.GetX();
    }
    op->Remove();
  }
}

// A p-ellipse of a cylinder is the section of the cylinder by a slanted plane, an ellipse of
// space, as the side of a box cuts a tilted hole: through the edge curve it bounds, it is
// measured by the nearest point of its image. On the unit cylinder about z, (u, v) =
// (t, 0.5 cos t) is the section by the plane z = 0.5 x; a point pushed off it along the
// cylinder's normal by rho - 1 is found at its foot at that distance within the tolerance 0.1,
// at the nearer end past the limits [0, pi] and nowhere beyond the tolerance.
TEST(KyrInclusionPtCrvRules, PEllipseOfACylinder_MeasuredByTheNearestPointOfItsImage) {
  KyrGeoFactory factory;
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrPEllipse* section =
      factory.CreatePEllipse(cylinder, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                             KyrMathVector2D(0, 0.5), KyrMathVector2D(0, 0));
  ASSERT_NE(section, nullptr);
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(section);
  const auto at = [](double t, double rho) {
    return KyrMathPoint(rho * std::cos(t), rho * std::sin(t), 0.5 * std::cos(t));
  };
  struct Case {
    double t, rho;
    bool found;
    double foot;  // the angle of the point found
  } cases[] = {{0.4, 1.04, true, 0.4},  {2.5, 0.97, true, 2.5}, {1.3, 1.0, true, 1.3},
               {1.0, 1.2, false, 0.0},  {-0.05, 1.0, true, 0}, {-0.6, 1.0, false, 0.0}};
  for (const Case& c : cases) {
    const KyrMathPoint point = at(c.t, c.rho);
    KyrInclusionPtCrv* op =
        KyrCreateInclusion(&factory, nullptr, point, edgeCurve, section, 0.1, 1);
    op->SetLimits(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(KyrPI)));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), c.found ? 1 : 0) << c.t << " " << c.rho;
    if (c.found) {
      ASSERT_TRUE(op->Next());
      EXPECT_LT(op->GetMathPoint().DistanceTo(at(c.foot, 1)), 1e-7) << c.t << " " << c.rho;
      EXPECT_NEAR(op->GetDistance(), point.DistanceTo(at(c.foot, 1)), 1e-7) << c.t;
    }
    op->Remove();
  }
}
