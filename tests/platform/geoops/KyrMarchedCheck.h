#pragma once

// The check of the intersections that the closed forms refuse and the marching answers.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrPCurve.h"
#include "KyrPSpline.h"
#include "KyrSurface.h"

/// The distance of `point` from `surface` (the surface's point at the point's inversion).
inline double DistanceFromSurface(const KyrSurface& surface, const KyrMathPoint& point) {
  KyrSurParam param;
  if (!surface.InvertPoint(point, param)) return 1e300;
  return surface.EvalPoint(param).DistanceTo(point);
}

/// Runs `op`, the intersection of `first` and `second`, and expects marched curves: at least
/// one, each a p-spline on either surface, every point of which lies on both surfaces within
/// 1e-7.
inline void ExpectMarchedCurves(KyrIntersectionSurSur* op, KyrSurface* first,
                                KyrSurface* second) {
  ASSERT_EQ(op->Run(), 0);
  EXPECT_GT(op->GetNumberOfCurves(), 0);
  op->BeginningCurve();
  while (op->NextCurve()) {
    EXPECT_NE(dynamic_cast<KyrPSpline*>(op->GetPCurve(first)), nullptr);
    EXPECT_NE(dynamic_cast<KyrPSpline*>(op->GetPCurve(second)), nullptr);
    for (int k = 0; k <= 64; ++k) {
      const KyrMathPoint p = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(k / 64.0));
      EXPECT_LE(DistanceFromSurface(*first, p), 1e-7) << k;
      EXPECT_LE(DistanceFromSurface(*second, p), 1e-7) << k;
    }
  }
}
