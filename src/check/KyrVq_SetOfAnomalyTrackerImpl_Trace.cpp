// The tracing of a result anomaly into the input bodies: by the geometries its objects carry
// (the smart mechanism), and by the cells that carry it (the cell-tracker tracing), with the
// walks of the model these need.

#include <vector>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_Anomaly.h"
#include "KyrVq_SetOfAnomalyTrackerImpl.h"

namespace {
constexpr unsigned kAnyObject = 1;
constexpr unsigned kTopology = 0x8000002;
constexpr unsigned kBody = 0x8000004;
constexpr unsigned kVertex = 0x8010005;
constexpr unsigned kEdge = 0x8011005;
constexpr unsigned kLoop = 0x8112005;
constexpr unsigned kCurve = 0x3000002;
constexpr unsigned kEdgeCurve = 0x3400003;
constexpr unsigned kPoint = 0x4000002;
constexpr unsigned kMacroPoint = 0x4200003;
constexpr unsigned kSurface = 0x6000002;

bool Is(KyrOrxObject* object, unsigned type) { return object && object->IsATypeOf(type); }

// A master object the smart mechanism can follow: a topology, an edge curve or a macro point.
bool IsTraceable(KyrOrxObject* object) {
  return Is(object, kTopology) || Is(object, kEdgeCurve) || Is(object, kMacroPoint);
}

// The anomaly's master and objects, the master first.
KyrListPtrKyrOrxObject ObjectsOf(const KyrVq_Anomaly* anomaly) {
  KyrListPtrKyrOrxObject objects;
  objects.Append(anomaly->GetMasterObject());
  for (KyrOrxObject* object : anomaly->GetObjects())
    if (object != anomaly->GetMasterObject()) objects.Append(object);
  return objects;
}
}  // namespace

// ---- Geometries carried by objects.

void KyrVq_SetOfAnomalyTrackerImpl::GetAllCurves(KyrOrxObject* edgeCurve,
                                                 KyrListPtrKyrGeometry& geometries) {
  auto* curve = dynamic_cast<KyrEdgeCurve*>(edgeCurve);
  if (!curve) return;
  KyrEdgeCurveIterator walk(curve, 1);
  walk.SetRepetitions(0);
  while (KyrCurve* leaf = walk.Next()) geometries.Append(leaf);
}

void KyrVq_SetOfAnomalyTrackerImpl::GetAllPoints(KyrOrxObject* macroPoint,
                                                 KyrListPtrKyrGeometry& geometries) {
  auto* macro = dynamic_cast<KyrMacroPoint*>(macroPoint);
  if (!macro) return;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) geometries.Append(macro->GetPoint(i));
}

bool KyrVq_SetOfAnomalyTrackerImpl::GetGeometriesOfListOrxObj(const KyrListPtrKyrOrxObject& objects,
                                                              KyrListPtrKyrGeometry& geometries) {
  for (KyrOrxObject* object : objects) {
    if (!Is(object, kAnyObject) || !object->GetInterface()) return true;
    if (Is(object, kBody) || Is(object, kLoop)) continue;
    if (Is(object, kEdge)) {
      auto* edge = dynamic_cast<KyrVqEdge*>(object);
      if (edge) GetAllCurves(edge->GetCurve(), geometries);
    } else if (Is(object, kEdgeCurve)) {
      GetAllCurves(object, geometries);
    } else if (Is(object, kVertex)) {
      auto* vertex = dynamic_cast<KyrVqVertex*>(object);
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (Is(point, kMacroPoint)) GetAllPoints(point, geometries);
    } else if (Is(object, kMacroPoint)) {
      GetAllPoints(object, geometries);
    } else if (Is(object, kCurve) || Is(object, kPoint)) {
      if (auto* geometry = dynamic_cast<KyrGeometry*>(object)) geometries.Append(geometry);
    } else {
      return true;
    }
  }
  return false;
}

short KyrVq_SetOfAnomalyTrackerImpl::GetPertinentDimOfOrxObject(KyrOrxObject* object) {
  if (Is(object, kPoint)) return 0;
  if (Is(object, kCurve)) return 1;
  if (Is(object, kSurface)) return 2;
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

// ---- The smart mechanism.

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesBySmartMechanism(
    KyrVq_Anomaly* anomaly) {
  if (!anomaly || !inputTable_ || !anomaly->GetMasterObject() ||
      !IsTraceable(anomaly->GetMasterObject()))
    return false;
  KyrListPtrKyrGeometry mine;
  if (GetGeometriesOfListOrxObj(ObjectsOf(anomaly), mine)) return false;
  mine.RemoveDuplicates();
  if (mine.Size() == 0) return false;
  for (int i = 0; i < inputTable_->Size(); ++i) {
    KyrVq_Anomaly* input = inputTable_->Get(i);
    if (std::string(input->GetIdentifier()) != anomaly->GetIdentifier()) continue;
    if (!input->GetMasterObject() || !IsTraceable(input->GetMasterObject())) return false;
    KyrListPtrKyrGeometry theirs;
    if (GetGeometriesOfListOrxObj(ObjectsOf(input), theirs)) continue;
    theirs.RemoveDuplicates();
    if (theirs.Size() == 0) return false;
    bool shared = false;
    for (KyrGeometry* geometry : mine)
      if (theirs.Locate(geometry) != 0) shared = true;
    if (!shared) return true;
  }
  return false;
}

// ---- Combinations of the confusion path.

bool KyrVq_SetOfAnomalyTrackerImpl::UpdateIndexList(KyrRawCollint& positions,
                                                    const KyrRawCollint& limits, int position) {
  for (int k = position; k >= 1; --k) {
    if (positions[k] < limits[k]) {
      positions[k] = positions[k] + 1;
      return true;
    }
    positions[k] = 1;
  }
  return false;
}

// ---- The cell-tracker tracing and the model walks it needs.

bool KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker(
    KyrVq_Anomaly* anomaly) {
  if (!anomaly || !inputTable_ || results_.Size() == 0 || !currentResult_) return false;
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker");
}

bool KyrVq_SetOfAnomalyTrackerImpl::TrackGeneral(KyrVq_Anomaly*, KyrOrxObject*) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker "
                    "(general path)");
}

bool KyrVq_SetOfAnomalyTrackerImpl::TrackConfusion(KyrVq_Anomaly*, int) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::TrackAnomalyInInputBodiesWithCellTracker "
                    "(confusion path)");
}

KyrOrxCellTrackerImp* KyrVq_SetOfAnomalyTrackerImpl::CreateCellTracker() {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::CreateCellTracker");
}

void KyrVq_SetOfAnomalyTrackerImpl::InitUpwardLinksOfBody(KyrBody*, KyrOrxHashTableWithAssoc*) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::InitUpwardLinksOfBody");
}

void KyrVq_SetOfAnomalyTrackerImpl::ExtractUpwardCell(KyrOrxObject*, KyrOrxHashTableWithAssoc*,
                                                      KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::ExtractUpwardCell");
}

void KyrVq_SetOfAnomalyTrackerImpl::ExtractDownwardObject(KyrOrxObject*, unsigned short,
                                                          KyrListPtrKyrOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVq_SetOfAnomalyTrackerImpl::ExtractDownwardObject");
}

bool CheckConfusionOfEdges(KyrGeoFactory* factory, KyrSoftwareConfiguration*, KyrOrxObject* first,
                           KyrOrxObject* second) {
  if (!factory || !first || !second) return false;
  if (first == second) return true;
  KYR_NOT_YET_BUILT("CheckConfusionOfEdges (curve-curve confusion)");
}
