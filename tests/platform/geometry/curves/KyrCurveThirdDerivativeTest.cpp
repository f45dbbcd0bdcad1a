// Third derivatives: null for lines and for p-lines on planes, exact for circles, for p-lines on
// elementary surfaces and for edge curves over them (against finite differences of the second
// derivative). The curves without their own: KyrCurveDefaultDerivativesTest.cpp.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

TEST(KyrCurveThirdDerivativeTest, LinesAndPLinesOnPlanesAreNull) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 0));
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 3));
  // An initializer list needs one element type, so both pointers are cast to the base class.
  for (KyrCurve* curve : {static_cast<KyrCurve*>(line), static_cast<KyrCurve*>(pline)}) {
    for (double t : {0.0, 0.3, 1.0}) {
      const KyrMathVector d3 = curve->EvalThirdDerivative(KyrCrvParam(t));
      // The comparison is exact: a zero square norm demands zero components, not merely small
      // ones.
      EXPECT_EQ(d3.SquareNorm(), 0.0);
    }
  }
}

// A row holds no expected values, since the test derives them from the second derivative of the
// curve itself.
struct CurveRow {
  const char* name;
  std::function<KyrCurve*(KyrGeoFactory&)> make;
};
void PrintTo(const CurveRow& row, std::ostream* os) { *os << row.name; }

class KyrCurveThirdDerivativeRowTest : public ::testing::TestWithParam<CurveRow> {};

// The second derivative serves as the reference here, so an error shared by both derivatives would
// go unseen. At t = 0 the difference also reads the curve slightly before its start.
TEST_P(KyrCurveThirdDerivativeRowTest, ThirdDerivative_MatchesFiniteDifferences) {
  KyrGeoFactory factory;
  KyrCurve* curve = GetParam().make(factory);
  ASSERT_NE(curve, nullptr);
  // The record is cleared once the curve is built, so the check at the end covers only the
  // derivative evaluations in the loop.
  ForgetOwedMembersMet();
  const double h = 1e-5;
  for (double t : {0.0, 0.35, 0.8}) {
    const KyrMathVector d3 = curve->EvalThirdDerivative(KyrCrvParam(t));
    const KyrMathVector fd = (curve->EvalSecondDerivative(KyrCrvParam(t + h)) -
                              curve->EvalSecondDerivative(KyrCrvParam(t - h))) *
                             (0.5 / h);
    // The bound is absolute for small derivatives and relative for large ones. The reversed circle
    // has a third derivative of length 1.5 * 2.5^3 = 23.4, so it may differ by about 2.4e-5, while
    // the edge curve over a line, whose derivative is zero, keeps 1e-6.
    ExpectNear(d3, fd, 1e-6 * (1.0 + fd.Norm()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each row name is turned into a std::string, the type GoogleTest requires from a name generator,
// and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCurveThirdDerivativeRowTest,
    ::testing::Values(
        CurveRow{"Circle",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   return f.CreateCircle(KyrMathPoint(1, 2, 3), KyrMathDirection(1, 1, 0), 2.5);
                 }},
        CurveRow{"EdgeCurveOverALine",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   return f.CreateEdgeCurve(
                       f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 0)));
                 }},
        CurveRow{"EdgeCurveReversedOverACircle",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   // An affine map scales the third derivative by the cube of its slope, here
                   // (-2.5)^3 = -15.625. The odd power keeps the sign, so a lost reversal shows up
                   // as well as a wrong power.
                   return f.CreateEdgeCurve(
                       f.CreateCircle(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 1), 1.5),
                       KyrMapX(-2.5, 1.0));
                 }},
        CurveRow{"EdgeCurveOverAHelix",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   // Two layers are chained: the p-line feeds the cylinder, and the map with slope
                   // 0.5 scales the result by 0.125.
                   KyrCylinder* c = f.CreateCylinder(KyrMathPoint(), KyrMathDirection(1, 0, 0), 1);
                   return f.CreateEdgeCurve(
                       f.CreatePLine(c, KyrSurParam(0.5, -1), KyrSurParam(4.0, 3)),
                       KyrMapX(0.5, 0.25));
                 }},
        CurveRow{"HelixOnACylinder",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   KyrCylinder* c = f.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 1, 1), 2);
                   // Both parameters vary, by 3.5 in u and 4 in v, so the curve climbs the
                   // cylinder while it turns.
                   return f.CreatePLine(c, KyrSurParam(0.5, -1), KyrSurParam(4.0, 3));
                 }},
        CurveRow{"ParallelOfACone",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   KyrCone* c = f.CreateCone(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1, 0.4);
                   // Here v stays at 2, so only the pure u term of the chain rule is left, scaled
                   // by 6^3 = 216.
                   return f.CreatePLine(c, KyrSurParam(0.0, 2), KyrSurParam(6.0, 2));
                 }},
        CurveRow{"SlantOnASphere",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   KyrSphere* s = f.CreateSphere(KyrMathPoint(1, 0, 0), 3);
                   // With u changing by 1.8 and v by 2.2, the mixed partial derivatives of the
                   // surface enter the result too, which the parallel on the cone cannot check.
                   return f.CreatePLine(s, KyrSurParam(0.2, -1.0), KyrSurParam(2.0, 1.2));
                 }},
        CurveRow{"SlantOnATorus",
                 [](KyrGeoFactory& f) -> KyrCurve* {
                   KyrTorus* s = f.CreateTorus(KyrMathPoint(), KyrMathDirection(1, 0, 0), 4, 1);
                   // The rates differ, 2.8 in u and 4.7 in v, so swapping the two parameters in a
                   // mixed term would change the result.
                   return f.CreatePLine(s, KyrSurParam(0.2, 0.3), KyrSurParam(3.0, 5.0));
                 }}),
    [](const ::testing::TestParamInfo<CurveRow>& info) { return std::string(info.param.name); });

}  // namespace
