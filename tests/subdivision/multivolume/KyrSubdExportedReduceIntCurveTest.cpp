// The exported reduction of an intersection curve: one reduced curve per interval, in interval
// order, along the curve it reduces; no curve gives no list.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrMathDirection.h"
#include "KyrMathInterval.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdPrivateExported.h"
#include "KyrTestOwedMembers.h"

namespace {

TEST(KyrSubdExportedReduceIntCurveTest, OnePiecePerIntervalAlongTheCurve) {
  KyrGeoFactory factory;
  // The x axis from (-1, 0, 0) to (3, 0, 0), as p-lines on the planes z = 0 and y = 0.
  KyrPLine* plines[2] = {};
  const KyrMathVector normals[2] = {KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0)};
  const KyrMathPoint a(-1, 0, 0), b(3, 0, 0);
  for (int i = 0; i < 2; ++i) {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(normals[i]));
    KyrSurParam pa, pb;
    plane->InvertPoint(a, pa);
    plane->InvertPoint(b, pb);
    plines[i] = factory.CreatePLine(plane, pa, pb);
  }
  KyrIntersectionCurve* curve = factory.CreateIntersectionCurve(plines[0], plines[1]);
  ASSERT_NE(curve, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrMathInterval intervals[] = {{0.5, 0.75}, {0.0, 0.25}};
  ForgetOwedMembersMet();
  auto* list = KyrSubdPrivateExported::ReduceIntCurve(factory, *configuration, curve, 2, intervals);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    KyrIntersectionCurve* reduced = (*list)[i];
    ASSERT_NE(reduced, nullptr);
    EXPECT_NE(reduced, curve);
    const double mid = 0.5 * (intervals[i - 1].GetLow() + intervals[i - 1].GetHigh());
    EXPECT_LT(reduced->EvalPoint(KyrCrvParam(mid)).DistanceTo(curve->EvalPoint(KyrCrvParam(mid))),
              1e-12);
  }
  delete list;
  EXPECT_EQ(KyrSubdPrivateExported::ReduceIntCurve(factory, *configuration, nullptr, 2, intervals),
            nullptr);
  configuration->Release();
}

}  // namespace
