// The geometry checkers the engine's checks call: the curve checker, the surface checker and the
// explicit check operator find nothing wrong with planar geometry and with the curves and
// surfaces of the elementary kinds, and refuse what they cannot be made on (the errors they find
// on other geometry: KyrGeometryCheckersFindingsTest.cpp). The names some callers
// use for the confusion test and the point/curve distance reach the same operators.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCheckCurve.h"
#include "KyrCheckSurface.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoExplicitCheckOperator.h"
#include "KyrGeoInterFixture.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoTools.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathConstants.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

// Runs the curve checker, the surface checker and the explicit check operator on geometry made by
// one factory, then tries the confusion test and the point/curve distance. Each operator goes
// through the same steps: create, set options, run, read the result, and give the operator back
// with Remove or Release. The checkers are expected to find nothing, except on a p-line shrunk to
// a sphere's pole and on an edge curve without members, which give one error each. The fixture's
// plane, curves and edge curve are shared by the tests and made anew for each of them.
class KyrGeometryCheckersTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* plane_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrLine* line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrPLine* pline_ = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrCircle* circle_ = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
  // Must stay below line_ and pline_: members are initialised in the order of declaration, and
  // MakeEdgeCurve reads both. For the same reason plane_ stands above pline_, and factory_ above
  // them all.
  KyrEdgeCurve* edgeCurve_ = MakeEdgeCurve();

  // A refused AddCurve is reported with EXPECT because ASSERT returns without a value, which does
  // not compile in a function that returns a pointer.
  KyrEdgeCurve* MakeEdgeCurve() {
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line_);
    EXPECT_TRUE(curve->AddCurve(pline_));
    return curve;
  }
};

TEST_F(KyrGeometryCheckersTest, PlanarCurvesAndSurfaces_HaveNoError) {
  KyrPointOnEdgeCurve* start = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0), edgeCurve_);
  KyrPointOnEdgeCurve* end = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(1), edgeCurve_);
  // The element type is spelled out because the four pointers have different types, from which a
  // braced list could not deduce a common one.
  for (KyrCurve* curve : std::vector<KyrCurve*>{line_, pline_, circle_, edgeCurve_}) {
    KyrCheckCurve* check = KyrCreateCheckCurve(&factory_, nullptr, curve);
    // All four curves get the same two limits, although the points were made on edgeCurve_ alone;
    // the limits must not cause an error on the line, the p-line or the circle either.
    check->SetEdgeCurveLimits(start, end);
    check->SetAdvancedMode();
    check->SetErrorsOnly();
    ASSERT_EQ(check->Run(), 0);
    EXPECT_EQ(check->GetNumberOfErrors(), 0);
    // Checked besides the count, so that the count and the list handed over must agree.
    EXPECT_TRUE(check->TakeErrors().empty());
    check->Remove();
  }
  KyrCheckSurface* check = KyrCreateCheckSurface(&factory_, nullptr, plane_);
  check->SetAdvancedMode();
  // The count has no meaning until Run has been called: asking for it earlier raises kNotRun
  // instead of answering 0, which would read as "no errors".
  EXPECT_EQ(GeoOpsErrorOf([&] { check->GetNumberOfErrors(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(check->Run(), 0);
  EXPECT_EQ(check->GetNumberOfErrors(), 0);
  check->Remove();

  KyrGeoExplicitCheckOperator* explicitCheck =
      KyrPGMCreateExplicitCheckOperator(&factory_, nullptr);
  ASSERT_NE(explicitCheck, nullptr);
  explicitCheck->AddObject(start);
  explicitCheck->AddObject(edgeCurve_);
  // The two parameters that follow are set under this same number, which ties them to the anomaly
  // added here.
  explicitCheck->AddAnomaly(51);
  explicitCheck->SetParameter(51, "Tolerance", 1e-3);
  explicitCheck->SetParameter(51, "Level", 2);
  ASSERT_EQ(explicitCheck->Run(), 0);
  // Starts with three blank reports on purpose: the call must empty the list when there is nothing
  // to report, not merely leave it as it was.
  std::vector<KyrExplicitCheckReport> reports(3);
  EXPECT_EQ(explicitCheck->GetListIfAnomalies(reports), 0);
  EXPECT_TRUE(reports.empty());
  explicitCheck->Release();
}

TEST_F(KyrGeometryCheckersTest, ElementarySurfaces_HaveNoError) {
  const KyrMathDirection z(0, 0, 1);
  const KyrMathPoint o;
  KyrSurface* surfaces[] = {factory_.CreateCylinder(o, z, 1.0), factory_.CreateCone(o, z, 1, 0.3),
                            factory_.CreateSphere(o, 2.0), factory_.CreateTorus(o, z, 3, 1)};
  // Stands after the surfaces are made and before the checks, so that the expectation after the
  // loop speaks for the checks alone.
  ForgetOwedMembersMet();
  for (KyrSurface* surface : surfaces) {
    ASSERT_NE(surface, nullptr);
    KyrCheckSurface* check = KyrCreateCheckSurface(&factory_, nullptr, surface);
    check->SetAdvancedMode();
    ASSERT_EQ(check->Run(), 0);
    EXPECT_EQ(check->GetNumberOfErrors(), 0);
    check->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Curves on the elementary surfaces (a helix, parallels, a meridian, an edge curve of a circle
// and a parallel) and points on them have no error; a parallel shrunk to the pole of a sphere
// is a degenerate curve, left to the checks of degenerate geometry.
TEST_F(KyrGeometryCheckersTest, CurvesOnElementarySurfaces_HaveNoError) {
  const KyrMathDirection z(0, 0, 1);
  const KyrMathPoint o;
  KyrCylinder* cylinder = factory_.CreateCylinder(o, z, 1.0);
  KyrCone* cone = factory_.CreateCone(o, z, 1, 0.3);
  KyrSphere* sphere = factory_.CreateSphere(o, 2.0);
  KyrTorus* torus = factory_.CreateTorus(o, z, 3, 1);
  KyrPLine* parallel = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(2, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(circle_);
  ASSERT_NE(edgeCurve, nullptr);
  // The map takes the circle's parameter t to the p-line's 0.5 t + 0. The p-line covers u = 0 to 2
  // while its own parameter goes from 0 to 1, so the circle's angle 1 maps to 0.5, where the
  // p-line is at u = 1. Without the factor the two curves would be paired at different points.
  ASSERT_TRUE(edgeCurve->AddCurve(parallel, KyrMapX(0.5, 0.0)));
  // The sphere's meridian ends at v = 1.5, just short of the pole at pi/2 = 1.5708, and the cone's
  // parallel keeps v = 1, so none of these curves shrinks to a point.
  std::vector<KyrCurve*> curves{
      factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(3, 2)),
      factory_.CreatePLine(cone, KyrSurParam(1, 1), KyrSurParam(4, 1)),
      factory_.CreatePLine(sphere, KyrSurParam(1, -1), KyrSurParam(1, 1.5)),
      factory_.CreatePLine(torus, KyrSurParam(0.5, 0.5), KyrSurParam(2, 5)), edgeCurve};
  ForgetOwedMembersMet();
  for (KyrCurve* curve : curves) {
    ASSERT_NE(curve, nullptr);
    KyrCheckCurve* check = KyrCreateCheckCurve(&factory_, nullptr, curve);
    check->SetAdvancedMode();
    ASSERT_EQ(check->Run(), 0);
    EXPECT_EQ(check->GetNumberOfErrors(), 0);
    check->Remove();
  }
  KyrGeoExplicitCheckOperator* explicitCheck =
      KyrPGMCreateExplicitCheckOperator(&factory_, nullptr);
  explicitCheck->AddObject(edgeCurve);
  // The point is given by the circle's parameter, the member curve passed with it, and not by that
  // of the edge curve or the parallel.
  explicitCheck->AddObject(factory_.CreatePointOnEdgeCurve(circle_, KyrCrvParam(1), edgeCurve));
  explicitCheck->AddObject(torus);
  ASSERT_EQ(explicitCheck->Run(), 0);
  std::vector<KyrExplicitCheckReport> reports;
  EXPECT_EQ(explicitCheck->GetListIfAnomalies(reports), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // The parallel at the pole is a point: the curve checker finds it degenerate; the explicit
  // check asked for no check finds nothing on it.
  KyrPLine* pole =
      factory_.CreatePLine(sphere, KyrSurParam(0, 0.5 * KyrPI), KyrSurParam(2, 0.5 * KyrPI));
  ASSERT_NE(pole, nullptr);
  KyrCheckCurve* check = KyrCreateCheckCurve(&factory_, nullptr, pole);
  // Run answers 0 here although an error is found: its return value tells that the check ran, and
  // the verdict is in the errors.
  ASSERT_EQ(check->Run(), 0);
  std::vector<KyrError*> errors = check->TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->GetMessageId(), "GeometryCheckError_3");
  // TakeErrors hands the errors over to the caller, who has to delete them; in the tests without
  // errors the list is empty and there is nothing to free.
  for (KyrError* error : errors) delete error;
  check->Remove();
  // The operator has already run on three objects; it accepts one more and can be run again.
  explicitCheck->AddObject(pole);
  ASSERT_EQ(explicitCheck->Run(), 0);
  EXPECT_EQ(explicitCheck->GetListIfAnomalies(reports), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  explicitCheck->Release();
}

// Refusals come in three forms. The curve and surface creators raise kBadArgument for a null
// operand, the explicit check's creator answers null without raising, and an edge curve without
// members is accepted at creation and reported as an error by the run.
TEST_F(KyrGeometryCheckersTest, CheckersWithoutTheirOperands_AreRefused) {
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateCheckCurve(&factory_, nullptr, nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateCheckCurve(nullptr, nullptr, line_); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateCheckSurface(&factory_, nullptr, nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(KyrPGMCreateExplicitCheckOperator(nullptr, nullptr), nullptr);
  // An edge curve without member must not pass as checked: it has no geometry.
  KyrEdgeCurve blank(nullptr);
  KyrCheckCurve* check = KyrCreateCheckCurve(&factory_, nullptr, &blank);
  ASSERT_EQ(check->Run(), 0);
  std::vector<KyrError*> errors = check->TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->GetMessageId(), "GeometryCheckError_1");
  for (KyrError* error : errors) delete error;
  check->Remove();
}

TEST_F(KyrGeometryCheckersTest, OtherNames_ReachTheSameOperators) {
  // The line is 2 long over the parameters 0 to 1, so a and b, 2e-4 apart in parameter, are 4e-4
  // apart in space, within the tolerance 1e-3; a and c are 0.8 apart, far outside it.
  KyrPointOnEdgeCurve* a = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.5), edgeCurve_);
  KyrPointOnEdgeCurve* b =
      factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.5 + 2e-4), edgeCurve_);
  KyrPointOnEdgeCurve* c = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.9), edgeCurve_);
  EXPECT_TRUE(KyrGeoTools::GetConfusion(&factory_, nullptr, a, b, edgeCurve_, 1e-3));
  EXPECT_FALSE(KyrGeoTools::GetConfusion(&factory_, nullptr, a, c, edgeCurve_, 1e-3));
  EXPECT_TRUE(KyrGeoTools::GetConfusion(&factory_, nullptr, KyrSurParam(1, 1),
                                        KyrSurParam(1, 1 + 5e-4), plane_, 1e-3));

  // The foot of (1, 3, 0) on the line along x is (1, 0, 0), the line's middle, which gives the
  // distance 3.
  KyrDistanceMinPtCrv* distance =
      KyrPGMCreateDistanceMin(&factory_, nullptr, KyrMathPoint(1, 3, 0), line_);
  ASSERT_EQ(distance->Run(), 0);
  EXPECT_NEAR(distance->GetDistance(), 3.0, 1e-12);
  distance->Remove();
  // Here the point is one made on the line itself, so the distance is 0. The pointer is reused,
  // hence the Remove before it.
  distance = KyrPGMCreateDistanceMin(&factory_, nullptr, c, line_);
  ASSERT_EQ(distance->Run(), 0);
  EXPECT_NEAR(distance->GetDistance(), 0.0, 1e-12);
  distance->Remove();
}

}  // namespace
