// An axis on a line, the normal of a surface, the tangent of a curve, and the confusion of two
// p-curves of one edge curve.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
void ExpectVector(const KyrMathVector& actual, const KyrMathVector& expected, const char* what) {
  EXPECT_NEAR((actual - expected).Norm(), 0.0, 1e-12)
      << what << " (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

// Along x the first direction is d x J (the y axis is the less parallel one), along y it is
// B x d, with B = d x I the second; the third is the line's direction.
TEST(KyrTopGeometryUtilitiesTest, BuildAxisFromLine_AgainstTheLessParallelAxis) {
  KyrMathAxis axis;
  BuildAxisFromLine(KyrMathLine(KyrMathPoint(1, 2, 3), KyrMathDirection(1, 0, 0)), axis);
  ExpectVector(axis.GetFirstDirection().GetVector(), KyrMathVector(0, 0, 1), "x: first");
  ExpectVector(axis.GetSecondDirection().GetVector(), KyrMathVector(0, -1, 0), "x: second");
  ExpectVector(axis.GetThirdDirection().GetVector(), KyrMathVector(1, 0, 0), "x: third");
  EXPECT_EQ(axis.GetOrigin().GetZ(), 3.0);
  BuildAxisFromLine(KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0)), axis);
  ExpectVector(axis.GetFirstDirection().GetVector(), KyrMathVector(1, 0, 0), "y: first");
  ExpectVector(axis.GetSecondDirection().GetVector(), KyrMathVector(0, 0, -1), "y: second");
}

// The normal of a plane is unit whatever its spanning vectors; the tangent of a segment is its
// raw derivative unless asked unit; null arguments are null reports.
TEST(KyrTopGeometryUtilitiesTest, NormalAndTangent) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
  KyrMathVector normal(7, 7, 7);
  EXPECT_TRUE(NormalOnSurface(plane, KyrSurParam(0.3, 0.4), normal, 0));
  ExpectVector(normal, KyrMathVector(0, 0, 1), "plane normal");
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0));
  KyrMathVector tangent;
  EXPECT_TRUE(TangentToCurve(line, KyrCrvParam(0.5), tangent, 0));
  EXPECT_NEAR(tangent.Norm(), 5.0, 1e-12) << "raw derivative";
  EXPECT_TRUE(TangentToCurve(line, KyrCrvParam(0.5), tangent, 1));
  ExpectVector(tangent, KyrMathVector(0.6, 0.8, 0), "unit tangent");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(NormalOnSurface(nullptr, KyrSurParam(0, 0), normal, 0));
  EXPECT_FALSE(TangentToCurve(nullptr, KyrCrvParam(0), tangent, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// At the pole of a sphere Su is null, so Su x Sv is: no normal, and the vector given keeps its
// value. Just off the pole the normal exists.
TEST(KyrTopGeometryUtilitiesTest, NormalOnDegeneratePoint_FalseAndTheVectorUntouched) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrSphere* sphere = factory.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  ASSERT_NE(sphere, nullptr);
  KyrMathVector normal(7, 8, 9);
  EXPECT_FALSE(NormalOnSurface(sphere, KyrSurParam(0.3, std::acos(-1.0) / 2), normal, 0));
  ExpectVector(normal, KyrMathVector(7, 8, 9), "left as it was");
  EXPECT_TRUE(NormalOnSurface(sphere, KyrSurParam(0.3, 0.0), normal, 0));
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A p-curve is confused with itself; the p-curves of a cube edge on its two faces lie on two
// surfaces and never are; without factory, a null report.
TEST(KyrTopGeometryUtilitiesTest, PCConfusionInUV_SameSurfaceOnly) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  int n = 0;
  for (KyrVqFace* face : cube.faces)
    if (KyrPLine* pline = KyrTestBrep::PLineOf(edge, face); pline && n < 2) pcurves[n++] = pline;
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(PCConfusionInUV(edge->GetCurve(), pcurves[0], pcurves[0], &factory, nullptr));
  EXPECT_FALSE(PCConfusionInUV(edge->GetCurve(), pcurves[0], pcurves[1], &factory, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(PCConfusionInUV(edge->GetCurve(), pcurves[0], pcurves[0], nullptr, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
}  // namespace
