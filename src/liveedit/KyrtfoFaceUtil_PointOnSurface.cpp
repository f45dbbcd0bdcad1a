// Whether a point lies on a limited surface: directly on an elementary surface or a plane whose
// parameter of the point lies in the limits, through the point-on-surface inclusion otherwise.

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

bool OnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
               const KyrMathPoint& point, KyrSurface* surface, const KyrSurLimits& limits,
               double tolerance, KyrSurParam* out) {
  if (!surface) return false;
  if (surface->IsATypeOf(kElementarySurfaceKind) || surface->IsATypeOf(kPlaneKind)) {
    KyrSurParam param;
    if (ParamWithin(*surface, point, limits, param) == 1) {
      const KyrMathPoint foot = surface->EvalPoint(param);
      const double dx = foot.GetX() - point.GetX(), dy = foot.GetY() - point.GetY(),
                   dz = foot.GetZ() - point.GetZ();
      const bool on = dx * dx + dy * dy + dz * dz <= tolerance * tolerance;
      if (on && out) *out = param;
      return on;
    }
  }
  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(factory, configuration, point, surface, tolerance, 1, 1);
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
