#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"

/// The start and end parameters of `pcurve` as the face-building operator extensions walk a
/// loop: a p-line runs from 0 to 1, any other p-curve over its limits.
inline void KyrPCurveEnds(KyrPCurve* pcurve, KyrCrvParam& start, KyrCrvParam& end) {
  if (dynamic_cast<KyrPLine*>(pcurve)) {
    start = KyrCrvParam(0.0);
    end = KyrCrvParam(1.0);
    return;
  }
  KyrCrvLimits own;
  pcurve->GetLimits(own);
  start = own.GetLow();
  end = own.GetHigh();
}

/// The squared distance of two points, compared with a squared tolerance.
inline double KyrSquaredDistance(const KyrMathPoint& a, const KyrMathPoint& b) {
  const double d = a.DistanceTo(b);
  return d * d;
}
