// The halos of a fillet ribbon: the entry checks of each form. The sections themselves need the
// bone tracks of the fillet utilities, the closest points on a ribbon and the surface
// recogniser, which the library does not offer yet; each form stops at the first of them.

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldParameter.h"

namespace {
// The level of `name` in `configuration`, the newest level without configuration.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}

void Trace(const char* prefix, const char* message) {
  KyrOrxOutput::GetOut() << prefix << message << "\n";
}

constexpr const char* kRatioPrefix = "KyrManifoldRibbonNavigator::EstimateRHalo => ";
constexpr const char* kDistancePrefix = "KyrManifoldRibbonNavigator::EstimateDHalo => ";
}  // namespace

// ---- At a point, an H-vertex or a parameter.

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory*,
                                              KyrSoftwareConfiguration* configuration,
                                              const KyrMathPoint&, KyrCurve*& halo,
                                              double& radius, double& ratio, double& length,
                                              KyrBody*) const {
  halo = nullptr;
  radius = 0.0;
  ratio = 0.5;
  length = 0.0;
  (void)LevelOf(configuration, "OffVers");
  KyrListPtrKyrCell cells;
  if (GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  if (!ribbon_ || !ribbon_->GetAsBoneFillet()) {
    KyrOrxOutput::GetOut() << "KyrManifoldRibbonNavigator::EstimateHalo: Ribbon type not supported yet."
                           << "\n";
    return KYR_E_FAIL;
  }
  KYR_NOT_YET_BUILT("KyrGMLiveBoneUtilities::GetBoneTracks");
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              const KyrMathPoint& point, KyrCurve*& halo,
                                              double& ratio, double& length, KyrBody* body) const {
  double radius = 0.0;
  return EstimateHalo(factory, configuration, point, halo, radius, ratio, length, body);
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrHVertex* vertex, KyrCurve*& halo,
                                              KyrBody* body) const {
  halo = nullptr;
  KyrMathPoint position(0.0, 0.0, 0.0);
  if (!vertex || vertex->GetPosition(position) != KYR_S_OK) {
    KyrOrxOutput::GetOut() << "KyrManifoldRibbonNavigator::EstimateHalo. HVertex location unknown."
                           << "\n";
    return KYR_E_FAIL;
  }
  double ratio = 0.0;
  double length = 0.0;
  return EstimateHalo(factory, configuration, position, halo, ratio, length, body);
}

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                              KyrManifoldParameter* parameter, KyrCurve*& halo,
                                              KyrBody*) const {
  halo = nullptr;
  const int key = parameter ? parameter->GetKey() : -1;
  if (key != 0 && key != 22) {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter."
        << "\n";
    return KYR_E_FAIL;
  }
  KYR_NOT_YET_BUILT("KyrManifoldParameter::GetActive");
}

long KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                        double&, const KyrMathPoint&,
                                                        KyrCurve*&) const {
  KyrListPtrKyrCell cells;
  if (GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  if (!first || !first->GetSurface() || !first->Get2DBoundingBox()) return KYR_E_FAIL;
  if (!liveBody_) return KYR_E_FAIL;
  KYR_NOT_YET_BUILT("KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius (the surface recogniser)");
}

// ---- At a ratio or a distance along the ribbon: the shared checks of steps 1 to 5.

namespace {
// 0 when the ribbon may carry a halo at a ratio or distance, else the refusal (after its
// message behind `prefix`).
long CheckRibbonForPlacement(const KyrManifoldRibbonNavigator& navigator,
                             KyrSoftwareConfiguration* configuration, const char* prefix) {
  KyrLiveBody* liveBody = navigator.GetLiveBody();
  if (!liveBody || !liveBody->GetBody()) return KYR_E_FAIL;
  KyrListPtrKyrCell cells;
  if (navigator.GetCells(cells) != KYR_S_OK) return KYR_E_FAIL;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  if (faces.Size() == 0) return KYR_E_FAIL;
  if (faces.Size() > 1 &&
      LevelOf(configuration, "OffVers") < KyrOrxVersionLevel_GMTessform_MultiFaceHalo) {
    Trace(prefix, "Ribbon has more than 1 face - Limitation for this Drop.");
    return KYR_E_FAIL;
  }
  KyrDeclarativeManifold* ribbon = navigator.GetDeclarativeManifoldRibbon();
  if (!ribbon || !ribbon->GetAsBoneFillet()) {
    Trace(prefix, "Ribbon is not a BoneFillet.");
    return KYR_E_FAIL;
  }
  return KYR_S_OK;
}
}  // namespace

long KyrManifoldRibbonNavigator::EstimateRHalo(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const double* ratio, double&, KyrCurve*& halo,
                                               double&, KyrMathPoint*, KyrBody*) const {
  halo = nullptr;
  const double small = ToleranceOf(factory).GetResolution();
  if (!ratio) return KYR_E_FAIL;
  if (*ratio < small || 1.0 - *ratio < small) {
    Trace(kRatioPrefix, "Ratio value is invalid");
    return KYR_E_FAIL;
  }
  if (CheckRibbonForPlacement(*this, configuration, kRatioPrefix) != KYR_S_OK) return KYR_E_FAIL;
  KYR_NOT_YET_BUILT("KyrGMLiveBoneUtilities::GetBoneTracks");
}

long KyrManifoldRibbonNavigator::EstimateDHalo(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const double* distance, double&, KyrCurve*& halo,
                                               double&, KyrMathPoint*, KyrBody*) const {
  halo = nullptr;
  const double small = ToleranceOf(factory).GetResolution();
  if (!distance) return KYR_E_FAIL;
  if (*distance < small) {
    Trace(kDistancePrefix, "Distance value is invalid");
    return KYR_E_FAIL;
  }
  if (CheckRibbonForPlacement(*this, configuration, kDistancePrefix) != KYR_S_OK)
    return KYR_E_FAIL;
  KYR_NOT_YET_BUILT("KyrGMLiveBoneUtilities::GetBoneTracks");
}
