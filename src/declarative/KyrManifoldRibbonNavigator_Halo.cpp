// The halos of a fillet ribbon: the entry checks of each form, the bone tracks and end borders of
// the ribbon and the closest point of the ribbon. The sections themselves (the halo line across
// the tracks, the H-vertices of the local radii) and the surface recogniser are not in the
// library yet; each form stops at the first of them.

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveBoneUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveGeometricUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldValue.h"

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

// The two bone tracks of `bone` and the end borders of the ribbon `faces`: their border edges on
// neither track.
void TracksAndEnds(KyrBoneFillet* bone, KyrSoftwareConfiguration* configuration,
                   const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge tracks[2],
                   KyrListPtrKyrEdge& ends) {
  KyrGMLiveBoneUtilities bones(configuration);
  bones.GetBoneTracks(bone, tracks);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  ends.RemoveAll();
  for (KyrEdge* edge : borders)
    if (edge && tracks[0].Locate(edge) == 0 && tracks[1].Locate(edge) == 0) ends.Append(edge);
}
}  // namespace

// ---- At a point, an H-vertex or a parameter.

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              const KyrMathPoint& point, KyrCurve*& halo,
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
  KyrBoneFillet* bone = ribbon_ ? ribbon_->GetAsBoneFillet() : nullptr;
  if (!bone) {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::EstimateHalo: Ribbon type not supported yet."
        << "\n";
    return KYR_E_FAIL;
  }
  KyrListPtrKyrEdge tracks[2], ends;
  TracksAndEnds(bone, configuration, faces, tracks, ends);
  if (tracks[0].Size() == 0 && tracks[1].Size() == 0) return KYR_E_FAIL;
  // The start of the halo: the closest point of the ribbon.
  double distance = 0.0;
  KyrListPtrKyrSurParam parameters;
  KyrRawCollint ranks;
  const long found = KyrGMLiveGeometricUtilities::GetMinDistance(
      factory, configuration, point, faces, ends, distance, parameters, ranks);
  const auto forget = [&parameters] {
    for (KyrSurParam* parameter : parameters) delete parameter;
    parameters.RemoveAll();
  };
  bool usable = found == 0 && parameters.Size() > 0 && ranks.Size() > 0 && parameters[1];
  if (usable && (parameters.Size() != 1 || ranks.Size() != 1))
    usable = LevelOf(configuration, "OffVers") >= KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks;
  const int rank = usable ? ranks[1] : 0;
  KyrFace* face = usable && rank >= 1 && rank <= faces.Size() ? faces[rank] : nullptr;
  forget();
  if (!face || !face->GetSurface() || !face->Get2DBoundingBox()) return KYR_E_FAIL;
  KYR_NOT_YET_BUILT("KyrManifoldRibbonNavigator::EstimateHalo (the halo line across the tracks)");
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

long KyrManifoldRibbonNavigator::EstimateHalo(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrManifoldParameter* parameter, KyrCurve*& halo,
                                              KyrBody* body) const {
  halo = nullptr;
  const auto refuse = [] {
    KyrOrxOutput::GetOut()
        << "KyrManifoldRibbonNavigator::EstimateHalo. Halo not available for this Parameter."
        << "\n";
    return KYR_E_FAIL;
  };
  const int key = parameter ? parameter->GetKey() : -1;
  KyrManifoldParameter* manifoldParameter =
      parameter ? parameter->GetAsManifoldParameter() : nullptr;
  if (!manifoldParameter || !manifoldParameter->GetActive() || (key != 0 && key != 22))
    return refuse();
  // A value at an H-vertex: the section of the requested radius on a variable fillet, else the
  // section through the H-vertex.
  auto* hValue = dynamic_cast<KyrManifoldHValue*>(manifoldParameter);
  KyrHVertex* vertex = hValue ? hValue->GetHVertex() : nullptr;
  KyrMathPoint position(0.0, 0.0, 0.0);
  if (vertex && vertex->GetPosition(position) == KYR_S_OK) {
    unsigned char variable = 0;
    double radius = hValue->GetValue();
    if (IsBoneFilletVariable(variable) == KYR_S_OK && variable && radius > 0.0 &&
        ReconvergeHaloOnRadius(factory, configuration, radius, position, halo) == KYR_S_OK)
      return KYR_S_OK;
    return EstimateHalo(factory, configuration, vertex, halo, body);
  }
  auto* value = dynamic_cast<KyrManifoldValue*>(manifoldParameter);
  if (!value || key != 0) return refuse();
  // The ribbon's radius: the section through the centre of its first face.
  KyrListPtrKyrCell cells;
  GetCells(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrFace* first = faces.Size() > 0 ? faces[1] : nullptr;
  KyrSurface* surface = first ? first->GetSurface() : nullptr;
  if (!surface || !first->Get2DBoundingBox()) return KYR_E_FAIL;
  KyrSurParam centre;
  first->EstimateCenterParam(centre);
  double ratio = 0.0;
  double length = 0.0;
  return EstimateHalo(factory, configuration, surface->EvalPoint(centre), halo, ratio, length,
                      body);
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

// The shape of the ribbon from its end borders, the circular isoparameter and the local radii
// of the bone: 0 when the ribbon may carry a halo placed along it, else the refusal (after its
// message behind `prefix`).
long CheckRibbonShapeForPlacement(const KyrManifoldRibbonNavigator& navigator,
                                  KyrSoftwareConfiguration* configuration, const char* prefix) {
  KyrListPtrKyrCell cells;
  navigator.GetCells(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrBoneFillet* bone = navigator.GetDeclarativeManifoldRibbon()->GetAsBoneFillet();
  KyrListPtrKyrEdge tracks[2], ends;
  TracksAndEnds(bone, configuration, faces, tracks, ends);
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(ends, *navigator.GetLiveBody()->GetBody(), groups);
  const int count = groups.Size();
  for (KyrListPtrKyrEdge* group : groups) delete group;
  const bool relaxed =
      LevelOf(configuration, "OffVers") >= KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks;
  if ((count != 2 && !relaxed) || count > 2) {
    Trace(prefix, "Ribbon has extra Limiting edges.");
    return KYR_E_FAIL;
  }
  static const char* const kShapes[] = {"Ribbon is CLOSED.", "Ribbon is OPEN and has Free border.",
                                        "Ribbon is OPEN."};
  Trace(prefix, kShapes[count]);
  (void)KyrGMLiveFilletUtilities::GetCircularIsopar(faces[1], nullptr);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  if (radii.Size() < 2) {
    Trace(prefix, "Ribbon has less than 2 Specs.");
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
  if (CheckRibbonShapeForPlacement(*this, configuration, kRatioPrefix) != KYR_S_OK)
    return KYR_E_FAIL;
  KYR_NOT_YET_BUILT(
      "KyrManifoldRibbonNavigator::EstimateRHalo (the H-vertices of the local radii)");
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
  if (CheckRibbonForPlacement(*this, configuration, kDistancePrefix) != KYR_S_OK) return KYR_E_FAIL;
  if (CheckRibbonShapeForPlacement(*this, configuration, kDistancePrefix) != KYR_S_OK)
    return KYR_E_FAIL;
  KYR_NOT_YET_BUILT(
      "KyrManifoldRibbonNavigator::EstimateDHalo (the H-vertices of the local radii)");
}
