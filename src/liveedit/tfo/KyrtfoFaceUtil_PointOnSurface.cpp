// Whether a point lies on a limited surface: directly on an elementary surface or a plane whose
// parameter of the point lies in the limits, through the point-on-surface inclusion otherwise.

#include "KyrGeoOperatorsError.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrtfoFaceUtil.h"

namespace {

constexpr unsigned kElementarySurfaceKind = 0x6050004u;
constexpr unsigned kPlaneKind = 0x6090004u;

// The parameter of `point` on `surface` within `limits`: 1 when the surface gives one inside
// them, 0 otherwise.
int ParamWithin(const KyrSurface& surface, const KyrMathPoint& point, const KyrSurLimits& limits,
                KyrSurParam& param) {
  if (!surface.InvertPoint(point, param)) return 0;
  return limits.IsContaining(param) ? 1 : 0;
}

// Whether the point of `surface` nearest `point` lies within `limits` and `tolerance` of it
// (its parameter goes to `out` when it does); `inverted` tells whether the surface gave one.
bool OnSurfaceByInversion(const KyrMathPoint& point, KyrSurface& surface,
                          const KyrSurLimits& limits, double tolerance, KyrSurParam* out,
                          bool& inverted) {
  KyrSurParam param;
  inverted = ParamWithin(surface, point, limits, param) == 1;
  if (!inverted) return false;
  const KyrMathPoint foot = surface.EvalPoint(param);
  const double dx = foot.GetX() - point.GetX(), dy = foot.GetY() - point.GetY(),
               dz = foot.GetZ() - point.GetZ();
  const bool on = dx * dx + dy * dy + dz * dz <= tolerance * tolerance;
  if (on && out) *out = param;
  return on;
}

bool OnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
               const KyrMathPoint& point, KyrSurface* surface, const KyrSurLimits& limits,
               double tolerance, KyrSurParam* out) {
  if (!surface) return false;
  bool inverted = false;
  if (surface->IsATypeOf(kElementarySurfaceKind) || surface->IsATypeOf(kPlaneKind)) {
    const bool on = OnSurfaceByInversion(point, *surface, limits, tolerance, out, inverted);
    if (inverted) return on;
  }
  // A surface that the inclusion does not handle is asked for its own nearest point.
  KyrInclusionPtSur* inclusion = nullptr;
  try {
    inclusion = KyrCreateInclusion(factory, configuration, point, surface, tolerance, 1, 1);
  } catch (KyrGeoOperatorsError& error) {
    if (error.GetNumber() != KyrGeoOperatorsError::kUnsupportedOperands) throw;
    error.Flush();
    return OnSurfaceByInversion(point, *surface, limits, tolerance, out, inverted);
  }
  if (!inclusion) return false;
  bool on = false;
  try {
    inclusion->SetLimits(limits);
    inclusion->Run();
    on = inclusion->GetNumberOfPoints() > 0;
    if (on && out) {
      inclusion->Beginning();
      if (inclusion->Next()) *out = inclusion->GetSurParam();
    }
  } catch (...) {
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return on;
}

}  // namespace

bool KyrtfoFaceUtil::IsPointOnSurface(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrSurface* surface,
                                      const KyrSurLimits& limits, double tolerance) {
  return OnSurface(factory, configuration, point, surface, limits, tolerance, nullptr);
}

bool KyrtfoFaceUtil::IsPointOnSurface(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrSurface* surface,
                                      const KyrSurLimits& limits, double tolerance,
                                      KyrSurParam& param) {
  return OnSurface(factory, configuration, point, surface, limits, tolerance, &param);
}
