#pragma once

// Helpers of the intersection tests: planes with rectangles of parameters, and the reading of
// errors raised by the operators.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"

/// A plane through `origin` with the normal `normal`, made by `factory`.
inline KyrPlane* MakePlane(KyrGeoFactory& factory, const KyrMathPoint& origin,
                           const KyrMathVector& normal) {
  return factory.CreatePlane(origin, KyrMathDirection(normal));
}

/// The parameter box of `plane` covering the feet of `corners`.
inline KyrSurLimits LimitsCovering(const KyrPlane& plane,
                                   std::initializer_list<KyrMathPoint> corners) {
  KyrSurLimits limits;
  limits.SetToEmpty();
  for (const KyrMathPoint& corner : corners) {
    KyrSurParam param;
    plane.InvertPoint(corner, param);
    limits.AddInside(param);
  }
  return limits;
}

/// The number of the KyrGeoOperatorsError raised by `call`, 0 when none is raised.
inline int GeoOpsErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const KyrGeoOperatorsError& error) {
    return error.GetNumber();
  }
  return 0;
}
