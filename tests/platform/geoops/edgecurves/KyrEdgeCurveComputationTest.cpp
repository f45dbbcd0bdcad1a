// Edge-curve computation of two straight curves: collinear stretches in either sense give their
// shared edge curve, stretches apart or too short give none with their diagnostic and distance;
// the curves handed for the result; the measure without limits; circular stretches; curves of
// any other kind, compared at the same fractions of their stretches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCircle.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSplineData.h"
#include "KyrSurParam.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// Curve A runs from a0 (parameter 0) to a1 (1), curve B from b0 to b1; the stretches are
// [sA, eA] on A and [sB, eB] on B.
struct ComputationRow {
  const char* name;
  KyrMathPoint a0, a1, b0, b1;
  double sA, eA, sB, eB;
  double tolerance;
  bool made;
  short orientationB;  // of curve B in the result
  int diagnostic;
  double distance;
};

void PrintTo(const ComputationRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurveComputationTest : public ::testing::TestWithParam<ComputationRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrEdgeCurveComputationTest, TwoStretches_GiveTheirSharedEdgeCurveOrADiagnostic) {
  const ComputationRow& row = GetParam();
  KyrLine* a = factory_.CreateLine(row.a0, row.a1);
  KyrLine* b = factory_.CreateLine(row.b0, row.b1);
  KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a, b);
  op->SetLimits(KyrCrvParam(row.sA), KyrCrvParam(row.eA), KyrCrvParam(row.sB), KyrCrvParam(row.eB));
  op->SetTolerance(row.tolerance);
  op->SetDegenerated(1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->IsSuccessful(), row.made);
  EXPECT_EQ(op->GetDiagnostic(), row.diagnostic);
  double distance = -1.0;
  ASSERT_TRUE(op->GetDistance(distance));
  EXPECT_NEAR(distance, row.distance, 1e-12);
  KyrEdgeCurve* shared = op->GetEdgeCurve();
  EXPECT_EQ(shared != nullptr, row.made);
  if (shared) {
    EXPECT_EQ(shared->GetOrientation(a), 1);
    EXPECT_EQ(shared->GetOrientation(b), row.orientationB);
    // The shared curve keeps A's parameter and sends B's stretch onto A's.
    for (double t : {row.sA, row.eA})
      ExpectNearPoint(shared->EvalPoint(KyrCrvParam(t)), a->EvalPoint(KyrCrvParam(t)));
    KyrCrvParam onB;
    ASSERT_TRUE(shared->ConvertParam(a, KyrCrvParam(row.eA), b, onB));
    EXPECT_NEAR(onB.GetParam(), row.eB, 1e-12);
  }
  op->Remove();
}

const ComputationRow kComputationRows[] = {
    {"CollinearInTheSameSense",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     true,
     1,
     0,
     0},
    {"CollinearInOppositeSenses",
     {0, 0, 0},
     {2, 0, 0},
     {3, 0, 0},
     {1, 0, 0},
     0.5,
     1,
     1,
     0.5,
     0,
     true,
     -1,
     0,
     0},
    {"WithinTheResolution",
     {0, 0, 0},
     {2, 0, 0},
     {1, 4e-4, 0},
     {3, 4e-4, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     true,
     1,
     0,
     4e-4},
    {"ParallelApart",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0.01, 0},
     {3, 0.01, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     false,
     0,
     1,
     0.01},
    {"EndsNotFacingEachOther",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     1,
     0,
     0.25,
     0,
     false,
     0,
     1,
     0.5},
    {"ApartByMoreThanTheResolutionWithinTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0.005, 0},
     {3, 0.005, 0},
     0.5,
     1,
     0,
     0.5,
     0.01,
     false,
     0,
     1,
     0.005},
    {"StretchShorterThanTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     0.5002,
     0,
     0.0002,
     0,
     false,
     0,
     2,
     0},
    // A stretch is a point only within the resolution, whatever the tolerance of the merge: one
    // 1.5e-3 long merges at a tolerance of 2.1e-3 (its ends joined would move by its length),
    // one 8e-4 long does not.
    {"StretchLongerThanTheResolutionWithinTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     0.50075,
     0,
     0.00075,
     2.1e-3,
     true,
     1,
     0,
     0},
    {"StretchWithinTheResolutionAndTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     0.5004,
     0,
     0.0004,
     2.1e-3,
     false,
     0,
     2,
     0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeCurveComputationTest, ::testing::ValuesIn(kComputationRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrEdgeCurveComputationRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

TEST_F(KyrEdgeCurveComputationRulesTest, HandedEdgeCurves_AreTheOnesMerged) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {2, 0, 0}, {0, 0, 0});
  KyrEdgeCurveComputationCx2* op =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  op->SetEdgeCurves(a.edgeCurve, b.edgeCurve);
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(1.0), KyrCrvParam(0.0));
  ASSERT_EQ(op->Run(), 0);
  KyrEdgeCurve* shared = op->GetEdgeCurve();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetReferenceCurve(), a.edgeCurve);
  EXPECT_EQ(shared->GetOrientation(b.edgeCurve), -1);
  EXPECT_EQ(shared->GetOrientation(b.line), -1);
  op->Remove();

  const KyrTestSegment other = MakeSegment(factory_, {0, 1, 0}, {2, 1, 0});
  KyrEdgeCurveComputationCx2* refused =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  EXPECT_EQ(GeoOpsErrorOf([&] { refused->SetEdgeCurves(other.edgeCurve, nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
  refused->Remove();
}

// Two confused edges on one curve hand the computation that curve twice: over one stretch (its
// ends within the tolerance) the answer is the curve (an edge curve itself, another curve a new
// edge curve of it alone); over another stretch, or run backwards, the stretches are apart.
TEST_F(KyrEdgeCurveComputationRulesTest, OneCurveTwice_IsThatCurve) {
  const KyrTestSegment segment = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrPLine* parallel = factory_.CreatePLine(factory_.CreateCylinder(axis, 1.0), KyrSurParam(0, 0),
                                            KyrSurParam(kTurn, 0));
  const struct {
    const char* name;
    KyrCurve* curve;
    double sB, eB;
    bool made;
  } rows[] = {
      {"TheEdgeCurveOverOneStretch", segment.edgeCurve, 0.25, 0.75, true},
      {"TheLineOverOneStretch", segment.line, 0.25, 0.75, true},
      {"TheParallelOverOneStretch", parallel, 0.25, 0.75, true},
      {"TheLineOverAStretchShiftedWithinTheTolerance", segment.line, 0.2502, 0.7502, true},
      {"TheEdgeCurveOverAnotherStretch", segment.edgeCurve, 0.5, 1.0, false},
      {"TheEdgeCurveRunBackwards", segment.edgeCurve, 0.75, 0.25, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrEdgeCurveComputationCx2* op =
        KyrCreateEdgeCurveComputation(&factory_, nullptr, row.curve, row.curve);
    op->SetLimits(KyrCrvParam(0.25), KyrCrvParam(0.75), KyrCrvParam(row.sB), KyrCrvParam(row.eB));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->IsSuccessful(), row.made);
    EXPECT_EQ(op->GetDiagnostic(), row.made ? KyrEdgeCurveComputationCx2::kDiagnosticNone
                                            : KyrEdgeCurveComputationCx2::kDiagnosticApart);
    if (KyrEdgeCurve* shared = op->GetEdgeCurve()) {
      if (row.curve == segment.edgeCurve) {
        EXPECT_EQ(shared, segment.edgeCurve);
      } else {
        EXPECT_EQ(shared->GetNumberOfCurves(), 1);
        EXPECT_EQ(shared->GetReferenceCurve(), row.curve);
        EXPECT_EQ(shared->GetOrientation(row.curve), 1);
      }
    }
    op->Remove();
  }
}

TEST_F(KyrEdgeCurveComputationRulesTest, WithoutLimits_OnlyParallelCurvesReportADistance) {
  KyrLine* a = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const struct {
    KyrMathPoint b0, b1;
    bool measured;
    double distance;
  } cases[] = {{{5, 0, 0}, {7, 0, 0}, true, 0.0},
               {{0, 0, 3}, {1, 0, 3}, true, 3.0},
               {{0, 0, 0}, {0, 1, 0}, false, 0.0}};
  for (const auto& test : cases) {
    KyrLine* b = factory_.CreateLine(test.b0, test.b1);
    KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a, b);
    ASSERT_EQ(op->Run(), 0);
    double distance = -1.0;
    EXPECT_EQ(op->GetDistance(distance), test.measured);
    if (test.measured) {
      EXPECT_NEAR(distance, test.distance, 1e-12);
    }
    EXPECT_FALSE(op->IsSuccessful());
    op->Remove();
  }
}

// Stretches of circular curves are read at their ends, quarters and middles: A is the parallel
// v = 0 of the unit cylinder about z (a p-line from angle 0 at 0 to 2 pi at 1), B the p-circle
// of the plane z = 0 about the origin whose angle 0 lies at pi / 2 of A's (B(s) = A at the angle
// s + pi / 2), or another curve. Two arcs of one circle give their shared edge curve, a full
// turn included; a circle of another radius, or a chord far from its arc, is apart by the
// largest gap read; an arc and its chord within the tolerance share one; an arc shorter than
// the tolerance is degenerate.
TEST_F(KyrEdgeCurveComputationRulesTest, CircularStretches_GiveTheirSharedEdgeCurveOrADiagnostic) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 1.0);
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* parallel = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(kTurn, 0));
  auto pcircle = [&](double radius) {
    return factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(0, radius),
                                  KyrMathVector2D(-radius, 0));
  };
  const double kSmall = 0.02;  // an arc whose chord stays within 5e-5 of it
  const double kTiny = 1e-4;   // an arc shorter than the tolerance
  const struct {
    const char* name;
    KyrCurve* b;
    double sA, eA, sB, eB;
    bool made;
    int diagnostic;
    double distance;
  } rows[] = {
      {"AQuarterOfOneCircle", pcircle(1.0), 0, 0.25, -kTurn / 4, 0, true, 0, 0.0},
      {"AFullTurn", pcircle(1.0), 0, 1, -kTurn / 4, 3 * kTurn / 4, true, 0, 0.0},
      {"AnotherCircle", pcircle(1.01), 0, 0.25, -kTurn / 4, 0, false, 1, 0.01},
      {"AnArcAndAFarChord", factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)), 0,
       0.25, 0, 1, false, 1, 1 - std::sqrt(0.5)},
      {"AShortArcAndItsChord",
       factory_.CreateLine(KyrMathPoint(1, 0, 0),
                           KyrMathPoint(std::cos(kSmall), std::sin(kSmall), 0)),
       0, kSmall / kTurn, 0, 1, true, 0, 1 - std::cos(kSmall / 2)},
      {"AnArcShorterThanTheTolerance", pcircle(1.0), 0, kTiny / kTurn, -kTurn / 4,
       -kTurn / 4 + kTiny, false, 2, 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.b, nullptr);
    KyrEdgeCurveComputationCx2* op =
        KyrCreateEdgeCurveComputation(&factory_, nullptr, parallel, row.b);
    op->SetLimits(KyrCrvParam(row.sA), KyrCrvParam(row.eA), KyrCrvParam(row.sB),
                  KyrCrvParam(row.eB));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->IsSuccessful(), row.made);
    EXPECT_EQ(op->GetDiagnostic(), row.diagnostic);
    double distance = -1.0;
    ASSERT_TRUE(op->GetDistance(distance));
    EXPECT_NEAR(distance, row.distance, 1e-9);
    if (KyrEdgeCurve* shared = op->GetEdgeCurve()) {
      EXPECT_EQ(shared->GetOrientation(row.b), 1);
      // The shared curve keeps A's parameter and sends B's stretch onto A's.
      KyrCrvParam onB;
      ASSERT_TRUE(shared->ConvertParam(parallel, KyrCrvParam(row.eA), row.b, onB));
      EXPECT_NEAR(onB.GetParam(), row.eB, 1e-9);
      ExpectNearPoint(shared->EvalPoint(KyrCrvParam(0.5 * (row.sA + row.eA))),
                      parallel->EvalPoint(KyrCrvParam(0.5 * (row.sA + row.eA))));
    }
    op->Remove();
  }
  // Without limits two circular curves are not measured.
  KyrEdgeCurveComputationCx2* unlimited =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, parallel, pcircle(1.0));
  ASSERT_EQ(unlimited->Run(), 0);
  double distance = -1.0;
  EXPECT_FALSE(unlimited->GetDistance(distance));
  EXPECT_FALSE(unlimited->IsSuccessful());
  unlimited->Remove();
}

// Curves neither straight nor circular (a helix drawn as a p-line of a cylinder) are taken:
// without limits nothing is measured; with them a helix and a line are apart by the largest gap
// at the same fractions of the two stretches; the helix against itself is its own edge curve.
// A null curve is still refused, and a computation not run answers nothing.
TEST_F(KyrEdgeCurveComputationRulesTest, CurvesNeitherStraightNorCircular_AreMeasuredWithLimits) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  // A helix: the angle and the height of the cylinder both run with the parameter.
  KyrPLine* helix = factory_.CreatePLine(factory_.CreateCylinder(axis, 1.0), KyrSurParam(0, 0),
                                         KyrSurParam(1, 1));
  KyrEdgeCurveComputationCx2* unlimited =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, line, helix);
  ASSERT_EQ(unlimited->Run(), 0);
  double distance = -1.0;
  EXPECT_FALSE(unlimited->GetDistance(distance));
  EXPECT_FALSE(unlimited->IsSuccessful());
  EXPECT_EQ(unlimited->GetDiagnostic(), KyrEdgeCurveComputationCx2::kDiagnosticApart);
  unlimited->Remove();

  KyrEdgeCurveComputationCx2* apart =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, line, helix);
  apart->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(1.0));
  apart->SetTolerance(1e-3);
  ASSERT_EQ(apart->Run(), 0);
  EXPECT_FALSE(apart->IsSuccessful());
  EXPECT_EQ(apart->GetDiagnostic(), KyrEdgeCurveComputationCx2::kDiagnosticApart);
  // At the fraction f the line stands at (f, 0, 0), the helix at (cos f, sin f, f): the gap
  // grows with f, the largest at the ends' fraction 1.
  ASSERT_TRUE(apart->GetDistance(distance));
  EXPECT_NEAR(distance, std::hypot(std::cos(1.0) - 1.0, std::sin(1.0), 1.0), 1e-12);
  apart->Remove();

  KyrEdgeCurveComputationCx2* same =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, helix, helix);
  same->SetLimits(KyrCrvParam(0.25), KyrCrvParam(0.75), KyrCrvParam(0.25), KyrCrvParam(0.75));
  same->SetTolerance(1e-3);
  ASSERT_EQ(same->Run(), 0);
  ASSERT_TRUE(same->IsSuccessful());
  EXPECT_TRUE(same->GetEdgeCurve()->HasCurve(helix));
  same->Remove();

  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateEdgeCurveComputation(&factory_, nullptr, nullptr, line); }),
      KyrGeoOperatorsError::kBadArgument);
  KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, line, line);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetEdgeCurve(); }), KyrGeoOperatorsError::kNotRun);
  op->Remove();
}

// A cubic Bezier curve C of space (a B-spline) against a curve B over stretches [sA, eA] and
// [sB, eB] (start paired with start): the same curve (another object), C run at half the speed
// from 1 (B(s) = C((s - 1) / 2)), C backwards (B(s) = C(1 - s)), C moved by 0.01 or by 1e-4,
// and the stretch of C too short. A pair that meets at the same fractions gives the merged
// curve, whose map sends A's middle onto B's (`middleB`); otherwise the diagnostic and the
// largest gap read.
struct GeneralRow {
  const char* name;
  int variant;  // 0 the same, 1 half speed, 2 backwards, 3 moved
  double move;
  double sA, eA, sB, eB;
  bool made;
  int diagnostic;
  double distance;
  double middleB;
};
void PrintTo(const GeneralRow& row, std::ostream* os) { *os << row.name; }

const GeneralRow kGeneralRows[] = {
    {"SameCurve", 0, 0, 0.2, 0.8, 0.2, 0.8, true, 0, 0.0, 0.5},
    {"HalfSpeedFromOne", 1, 0, 0.2, 0.8, 1.4, 2.6, true, 0, 0.0, 2.0},
    {"Backwards", 2, 0, 0.2, 0.8, 0.8, 0.2, true, 0, 0.0, 0.5},
    {"MovedBeyondTheTolerance", 3, 0.01, 0.0, 1.0, 0.0, 1.0, false, 1, 0.01, 0},
    {"MovedWithinTheTolerance", 3, 1e-4, 0.0, 1.0, 0.0, 1.0, true, 0, 1e-4, 0.5},
    {"StretchTooShort", 0, 0, 0.5, 0.5 + 1e-5, 0.5, 0.5 + 1e-5, false, 2, 0.0, 0},
};

class KyrEdgeCurveComputationGeneralTest : public ::testing::TestWithParam<GeneralRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrEdgeCurveComputationGeneralTest, SplineStretches_MeetAtTheSameFractionsOrAreApart) {
  const GeneralRow& row = GetParam();
  const std::vector<double> poles = {0, 0, 0, 1, 1, 0, 2, -1, 0.5, 3, 0, 0};
  KyrBSplineCurve* a =
      factory_.CreateBSplineCurve(KyrSplineData(3, 3, {0, 0, 0, 0, 1, 1, 1, 1}, poles, {}));
  std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<double> other = poles;
  if (row.variant == 1) knots = {1, 1, 1, 1, 3, 3, 3, 3};
  if (row.variant == 2)
    for (int i = 0; i < 4; ++i)
      for (int c = 0; c < 3; ++c) other[3 * i + c] = poles[3 * (3 - i) + c];
  if (row.variant == 3)
    for (int i = 0; i < 4; ++i) other[3 * i + 2] += row.move;
  KyrBSplineCurve* b = factory_.CreateBSplineCurve(KyrSplineData(3, 3, knots, other, {}));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a, b);
  op->SetLimits(KyrCrvParam(row.sA), KyrCrvParam(row.eA), KyrCrvParam(row.sB), KyrCrvParam(row.eB));
  op->SetTolerance(1e-3);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->IsSuccessful(), row.made);
  EXPECT_EQ(op->GetDiagnostic(), row.diagnostic);
  double distance = -1.0;
  ASSERT_TRUE(op->GetDistance(distance));
  EXPECT_NEAR(distance, row.distance, 1e-12);
  if (KyrEdgeCurve* shared = op->GetEdgeCurve()) {
    EXPECT_EQ(shared->GetOrientation(b), row.variant == 2 ? -1 : 1);
    KyrCrvParam onB;
    ASSERT_TRUE(shared->ConvertParam(a, KyrCrvParam(0.5 * (row.sA + row.eA)), b, onB));
    EXPECT_NEAR(onB.GetParam(), row.middleB, 1e-12);
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeCurveComputationGeneralTest,
                         ::testing::ValuesIn(kGeneralRows),
                         [](const ::testing::TestParamInfo<GeneralRow>& info) {
                           return std::string(info.param.name);
                         });

// One quarter circle twice: a rational B-spline (its parameter is not the angle) and an arc of
// a cylinder's parallel (the angle affine in its parameter). Where the tolerance holds the gaps
// at the same fractions they share an edge curve; where it does not, the points of one still lie
// on the other, which no affine map of their parameters relates: the run refuses the pair
// rather than call the arcs apart.
TEST_F(KyrEdgeCurveComputationRulesTest, OneArcUnderParametersNoAffineMapRelates_IsRefused) {
  const double w = std::sqrt(0.5);
  KyrBSplineCurve* rational = factory_.CreateBSplineCurve(
      KyrSplineData(3, 2, {0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 0, 0, 1, 0}, {1, w, 1}));
  ASSERT_NE(rational, nullptr);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrPLine* parallel = factory_.CreatePLine(factory_.CreateCylinder(axis, 1.0), KyrSurParam(0, 0),
                                            KyrSurParam(kTurn, 0));
  // The largest gap at the same fractions: between the rational arc's angle and f pi / 2.
  double largest = 0.0;
  for (int k = 0; k <= 32; ++k) {
    const double t = k / 32.0;
    const double d = (1 - t) * (1 - t) + 2 * t * (1 - t) * w + t * t;
    const double x = ((1 - t) * (1 - t) + 2 * t * (1 - t) * w) / d;
    const double y = (2 * t * (1 - t) * w + t * t) / d;
    largest =
        std::max(largest, std::hypot(x - std::cos(t * kTurn / 4), y - std::sin(t * kTurn / 4)));
  }
  for (const double tolerance : {1e-3, 0.1}) {
    SCOPED_TRACE(tolerance);
    KyrEdgeCurveComputationCx2* op =
        KyrCreateEdgeCurveComputation(&factory_, nullptr, rational, parallel);
    op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(0.25));
    op->SetTolerance(tolerance);
    if (tolerance < largest) {
      EXPECT_EQ(GeoOpsErrorOf([&] { op->Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
    } else {
      ASSERT_EQ(op->Run(), 0);
      EXPECT_TRUE(op->IsSuccessful());
      double distance = -1.0;
      ASSERT_TRUE(op->GetDistance(distance));
      EXPECT_NEAR(distance, largest, 1e-12);
    }
    op->Remove();
  }
}

}  // namespace

TEST_F(KyrEdgeCurveComputationRulesTest, TestQuery_AnswersOnlyInTestModeAfterARun) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {0, 0.25, 0}, {2, 0.25, 0});
  KyrEdgeCurveComputationCx2* op =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(1.0));
  op->SetTestMode(1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Test(nullptr); }), KyrGeoOperatorsError::kNotRun);
  // Apart by 0.25: nothing found, the distance written to the argument.
  op->SetTolerance(0.1);
  ASSERT_EQ(op->Run(), 0);
  double distance = -1.0;
  EXPECT_FALSE(op->Test(&distance));
  EXPECT_NEAR(distance, 0.25, 1e-12);
  EXPECT_EQ(op->GetResultObject(), nullptr);
  op->Remove();
  // Coincident stretches: the shared curve is the result object.
  const KyrTestSegment c = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, c.line);
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(1.0));
  op->SetTestMode(1);
  op->SetTolerance(0.1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->Test(nullptr));
  ASSERT_NE(op->GetResultObject(), nullptr);
  EXPECT_EQ(op->GetResultObject(), op->GetEdgeCurve());
  // Outside the test mode the query is refused.
  op->SetTestMode(0);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Test(nullptr); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}
