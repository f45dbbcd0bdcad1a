// The loop's gap criterion: two limits of one model vertex need a gap edge when they lie apart
// on the face's surface, in its parameters or in space, by the tolerance or more.

#include <cmath>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"

namespace {

constexpr const char* kClosedSurfaceLevelName = "Compatible_VirtualEdgeOnClosedSurface";

/// The coordinates of the point on edge curve of `limit` (live, with its point, else 0x2000d).
KyrMathPoint PointOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = limit->RetrievePOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  return point->GetMathPoint();
}

/// The surface parameters of `limit`: its point read on the p-curve of its edge, so that the two
/// limits of a seam vertex keep the side of the seam that their edges run on.
KyrSurParam ParamOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSurParam param;
  limit->ComputeSurParam(param);
  return param;
}

/// Whether the configuration's level lets a limit on the seam of a closed surface be read on the
/// other side of the seam. The threshold is the process's forced level for the name when one is
/// set, else the exported constant; without configuration the session's is read, and without
/// any the newest behaviour applies.
bool MovesAcrossTheSeam(const KyrSoftwareConfiguration* configuration) {
  static const int threshold = [] {
    const int forced = Get_BOO_Versionning_OrxLevel(kClosedSurfaceLevelName);
    return forced == -2 ? KyrOrxVersionLevel_Compatible_VirtualEdgeOnClosedSurface : forced;
  }();
  if (!configuration) configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kClosedSurfaceLevelName)
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= threshold;
}

/// `value` moved to the other end of [low, high] when it lies within `tolerance` of one end.
double AcrossTheSeam(double value, double low, double high, double tolerance) {
  if (std::fabs(value - low) <= tolerance) return high;
  if (std::fabs(value - high) <= tolerance) return low;
  return value;
}

double SquareDistance(const KyrSurParam& a, const KyrSurParam& b) {
  const double du = a.GetU() - b.GetU();
  const double dv = a.GetV() - b.GetV();
  return du * du + dv * dv;
}

}  // namespace

// The limits are compared in the parameters of their p-curves. On a closed surface the two
// limits of a vertex on the seam lie a period apart in the parameters while they meet in space:
// when they are apart, the end limit is read on the other side of the seam, first in u, then in
// v when they are still apart. Limits that already meet in the parameters are not moved: two
// limits at one corner of the seam would otherwise be taken a period apart.
KyrSubdBoolean KyrVqLoop::CreateGap(const KyrSoftwareConfiguration* configuration,
                                    double& squaredTolerance, KyrSubdBoundingVertex* endLimit,
                                    KyrSubdBoundingVertex* startLimit) {
  KyrSurface* surface = RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  const KyrMathPoint endPoint = PointOf(endLimit);
  const KyrMathPoint startPoint = PointOf(startLimit);
  KyrSurParam endParam = ParamOf(endLimit);
  const KyrSurParam startParam = ParamOf(startLimit);
  if (SquareDistance(endParam, startParam) >= squaredTolerance &&
      (surface->IsClosedU() || surface->IsClosedV()) && MovesAcrossTheSeam(configuration)) {
    const double tolerance = std::sqrt(squaredTolerance);
    KyrSurLimits limits;
    surface->GetLimits(limits);
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits.GetExtremities(lowU, lowV, highU, highV);
    if (surface->IsClosedU())
      endParam =
          KyrSurParam(AcrossTheSeam(endParam.GetU(), lowU, highU, tolerance), endParam.GetV());
    if (SquareDistance(endParam, startParam) >= squaredTolerance && surface->IsClosedV())
      endParam =
          KyrSurParam(endParam.GetU(), AcrossTheSeam(endParam.GetV(), lowV, highV, tolerance));
  }
  if (SquareDistance(endParam, startParam) >= squaredTolerance) return KyrSubdBooleanTrue;
  return endPoint.SquareDistanceTo(startPoint) < squaredTolerance ? KyrSubdBooleanFalse
                                                                  : KyrSubdBooleanTrue;
}
