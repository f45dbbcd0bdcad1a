// Third derivatives: null for lines and for p-lines on planes; a circle refuses.

#include <gtest/gtest.h>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrError.h"

namespace {

// A line and a p-line on a plane are evaluated at both ends of 0 to 1 and inside it, and their
// third derivative must be exactly null, while a circle must throw KyrError.
TEST(KyrCurveThirdDerivativeTest, LinesAndPLinesOnPlanesAreNullOthersRefuse) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 0));
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 3));
  // The casts give the list one element type; a line pointer and a p-line pointer would not deduce
  // a common one.
  for (KyrCurve* curve : {static_cast<KyrCurve*>(line), static_cast<KyrCurve*>(pline)}) {
    for (double t : {0.0, 0.3, 1.0}) {
      const KyrMathVector d3 = curve->EvalThirdDerivative(KyrCrvParam(t));
      // A squared norm of exactly 0 means that every coordinate is zero, with no tolerance.
      EXPECT_EQ(d3.SquareNorm(), 0.0);
    }
  }
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  EXPECT_THROW(circle->EvalThirdDerivative(KyrCrvParam(0.5)), KyrError);
}

}  // namespace
