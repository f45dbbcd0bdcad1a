#include "KyrSurfaceRecognizer.h"

#include "KyrGeometricTypes.h"
#include "KyrPlane.h"
#include "KyrSurface.h"

KyrSurfaceRecognizer::KyrSurfaceRecognizer(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrSurface* surface, int count, KyrPCurve** pcurves,
                                           const KyrCrvLimits* /*limits*/,
                                           const KyrSurLimits& surfaceLimits,
                                           double lengthTolerance, double angleTolerance)
    : KyrGeoOperator(factory, configuration, "KyrSurfaceRecognizer"),
      surface_(surface),
      surfaceLimits_(surfaceLimits),
      lengthTolerance_(lengthTolerance),
      angleTolerance_(angleTolerance) {
  for (int i = 0; pcurves && i < count; ++i) pcurves_.push_back(pcurves[i]);
}

KyrSurfaceRecognizer::~KyrSurfaceRecognizer() = default;

void KyrSurfaceRecognizer::SetCanonicDetection() {
  canonic_ = true;
  ResetRun();
}

void KyrSurfaceRecognizer::SetFilletDetection() {
  fillet_ = true;
  ResetRun();
}

void KyrSurfaceRecognizer::SetAcceptG2FilletDetection() { acceptG2_ = true; }

int KyrSurfaceRecognizer::RunOperator() {
  type_ = 0;
  if (canonic_ && surface_->IsATypeOf(KyrGeometricTypes::kPlane)) {
    auto* plane = static_cast<KyrPlane*>(surface_);
    plane_ =
        KyrMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
    type_ = 1;
  }
  return 0;
}

int KyrSurfaceRecognizer::GetSurfaceType() const {
  RequireRun("KyrSurfaceRecognizer::GetSurfaceType");
  return type_;
}

void KyrSurfaceRecognizer::GetPlane(KyrMathPlane& plane) const { plane = plane_; }

void KyrSurfaceRecognizer::GetFilletData(int /*direction*/, int& type, double& radius,
                                         double& further) const {
  type = 0;
  radius = 0.0;
  further = 0.0;
}

void KyrSurfaceRecognizer::GetFilletData(int /*direction*/, int& canonicity, int& type,
                                         double& radius, double& /*first*/, double& /*second*/,
                                         std::vector<int>& borderTypes) const {
  canonicity = 0;
  type = 0;
  radius = 0.0;
  borderTypes.assign(pcurves_.size(), 0);
}

void KyrSurfaceRecognizer::GetFilletMinMaxRadii(int /*direction*/, double& minimum,
                                                double& maximum) const {
  minimum = maximum = 0.0;
}

KyrSurfaceRecognizer* CreateSurfaceRecognizer(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrSurface* surface, int count, KyrPCurve** pcurves,
                                              const KyrCrvLimits* limits,
                                              const KyrSurLimits& surfaceLimits,
                                              double lengthTolerance, double angleTolerance) {
  if (!surface) return nullptr;
  if (!surface->IsATypeOf(KyrGeometricTypes::kPlane))
    KyrGeoOperator::ThrowUnsupportedOperands("CreateSurfaceRecognizer");
  return new KyrSurfaceRecognizer(factory, configuration, surface, count, pcurves, limits,
                                  surfaceLimits, lengthTolerance, angleTolerance);
}
