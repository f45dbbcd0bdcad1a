#include "KyrOrientationLoop.h"

#include "KyrGeoFactory.h"
#include "KyrGeoLoopPolygon.h"
#include "KyrGeoOperatorsError.h"

KyrOrientationLoop::KyrOrientationLoop(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, int count,
                                       KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                       const KyrCrvParam* ends)
    : KyrGeoOperator(factory, configuration, "KyrOrientationLoop") {
  if (!factory)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrOrientationLoop");
  polygon_ =
      std::make_unique<KyrGeoLoopPolygon>(count, pcurves, starts, ends, "KyrOrientationLoop");
}

KyrOrientationLoop::~KyrOrientationLoop() = default;

int KyrOrientationLoop::RunOperator() {
  const double resolution = GetFactory()->GetResolution();
  const double area = 0.5 * polygon_->TwiceSignedArea();
  orientation_ = area > resolution * resolution ? 1 : area < -resolution * resolution ? -1 : 0;
  return 0;
}

int KyrOrientationLoop::GetOrientation() const {
  RequireRun("KyrOrientationLoop::GetOrientation");
  return orientation_;
}
