#include "KyrSubdSmartManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdVolume.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

// Removes the implementation of `object` from the working factory when it lies in it.
void KyrSubdSmartManager::RemoveFromFactory(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (impl && impl->GetContainer() == factory_) factory_->Remove(impl);
}

KyrSubdSmartManager::KyrSubdSmartManager(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration)
    : factory_(factory),
      configuration_(configuration),
      firstTable_(new KyrAdaptiveHashTable()),
      secondTable_(new KyrAdaptiveHashTable()),
      tolerance_(factory ? &factory->GetTolerance() : &KyrGetDefaultTolerance()) {
  if (configuration_) level_ = static_cast<short>(configuration_->GetOrxLevel(""));
  if (factory_) workingObject_ = factory_->CreateBody(0, "Unknown");
}

KyrSubdSmartManager::~KyrSubdSmartManager() {
  firstTable_->RemoveAll();
  secondTable_->RemoveAll();
  for (auto& entry : records_) delete entry.second;
  records_.clear();
  for (auto& entry : pairs_) delete entry.second;
  pairs_.clear();
  DeleteSurfaceRecords();
  delete pairSet_;
  pairSet_ = nullptr;
  if (factory_) {
    if (workingObject_) RemoveFromFactory(workingObject_);
    for (int i = 1; i <= cells_.Size(); ++i) RemoveFromFactory(cells_[i]);
  }
  workingObject_ = nullptr;
  factory_ = nullptr;
  delete owned_;
  owned_ = nullptr;
  delete firstTable_;
  delete secondTable_;
}

void KyrSubdSmartManager::SetOwnedData(KyrSubdSmartData* data) {
  if (owned_ == data) return;
  delete owned_;
  owned_ = data;
}

// ---- Shared faces of the operands and the smart pairs among them ----
namespace {

// The platform's type identifiers of planes, revolved surfaces and spheres.
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kRevolvedType = 0x6051005;
constexpr unsigned kSphereType = 0x6052005;
// The literal level from which two cylinders are also compared by their axes.
constexpr int kLevel32000 = 32000;

// The largest size hint of the pair set.
constexpr int kPairSetSizeCap = 9887;

}  // namespace

// The manager compares the configuration's general level with each threshold.
bool KyrSubdSmartManager::AtLevel(int threshold) const { return level_ >= threshold; }

void KyrSubdSmartManager::AddOperand(KyrSubdMultiVolume* multiVolume, int index, int flag) {
  if (!multiVolume) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError();
    KyrVqVolume* model = volume->GetVqVolume();
    if (!model) KyrSubdBlockThrowInternalError();
    AddCell(model, index, flag);
  }
  KyrSubdArrayVqShellP& shells = multiVolume->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    AddCell(shell, index, flag);
  }
}

// Below both smart-geometry levels only planes and revolved surfaces are recorded.
void KyrSubdSmartManager::AddCell(KyrVqTopology* cell, int index, int) {
  if (!cell || (index != 0 && index != 1)) KyrSubdBlockThrowInternalError();
  const bool allSurfaces = AtLevel(KyrOrxVersionLevel_SmartGeometry_AllSurfaces) ||
                           AtLevel(KyrOrxVersionLevel_SmartGeometry_Step3);
  KyrListPtrKyrCell faces;
  cell->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCell* itf = faces[i];
    auto* face = itf ? dynamic_cast<KyrVqFace*>(itf->GetImpl()) : nullptr;
    if (!face) KyrSubdBlockThrowInternalError();
    KyrSubdFaceSurface* bounding = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    KyrSurface* surface = face->GetSurface();
    if (!surface) continue;
    if (!allSurfaces && !surface->IsATypeOf(kPlaneType) && !surface->IsATypeOf(kRevolvedType))
      continue;
    KyrSubdSurfaceSurfaceLists*& record = records_[face];
    if (!record) {
      record = new KyrSubdSurfaceSurfaceLists(surface);
      if (!record) KyrSubdBlockThrowInternalError();
      secondTable_->Insert(record);
    }
    record->AddFace(bounding, index);
    LocateOrCreateSurfaceLists(surface)->AddFace(bounding, index);
  }
}

KyrSubdSurfaceSurfaceLists* KyrSubdSmartManager::GetFaceRecord(KyrVqCell* face) const {
  auto found = records_.find(face);
  return found == records_.end() ? nullptr : found->second;
}

KyrSubdBoolean KyrSubdSmartManager::IsSmartSurface(KyrSurface* surface) const {
  if (!surface) return KyrSubdBooleanFalse;
  if (AtLevel(KyrOrxVersionLevel_SmartGeometry_AllSurfaces) ||
      AtLevel(KyrOrxVersionLevel_SmartGeometry_Step3))
    return KyrSubdBooleanTrue;
  return surface->IsATypeOf(kPlaneType) || surface->IsATypeOf(kRevolvedType) ? KyrSubdBooleanTrue
                                                                             : KyrSubdBooleanFalse;
}

namespace {

// Whether two cylinders of revolution may differ: radii apart by more than the length tolerance;
// from the level 32000 on also axes that are not parallel within the angle tolerance, or the
// second axis origin off the first axis line by more than the resolution.
bool RevolvedApart(const KyrCylinderSurface& a, const KyrCylinderSurface& b,
                   const KyrTolerance& tolerance, bool fromLevel32000) {
  if (std::fabs(a.GetRadius() - b.GetRadius()) > tolerance.GetResolution()) return true;
  if (!fromLevel32000) return false;
  const KyrMathVector& da = a.GetThirdDirection();
  const KyrMathVector& db = b.GetThirdDirection();
  const double norms = std::sqrt(da.SquareNorm() * db.SquareNorm());
  const double cosine = norms > 0.0 ? da.Dot(db) / norms : 0.0;
  if (1.0 - std::fabs(cosine) > tolerance.GetAngleTolerance()) return true;
  const double axis = da.SquareNorm();
  if (axis <= 0.0) return true;
  const KyrMathVector offset = b.GetOrigin() - a.GetOrigin();
  return offset.Cross(da).SquareNorm() / axis > tolerance.GetSquareResolution();
}

// Whether two spheres may differ: radii or centres apart by more than the resolution.
bool SpheresApart(const KyrSphere& a, const KyrSphere& b, const KyrTolerance& tolerance) {
  if (std::fabs(a.GetRadius() - b.GetRadius()) > tolerance.GetResolution()) return true;
  return a.GetCentre().SquareDistanceTo(b.GetCentre()) > tolerance.GetSquareResolution();
}

}  // namespace

// A pair is smart when one of its faces is shared within its operand and both supports are
// smart; below SmartGeometry_AllSurfaces two cylinders or two spheres are smart only when they
// provably differ (two equal supports are one surface, which the ordinary intersection handles).
KyrSubdBoolean KyrSubdSmartManager::IsSmartPair(KyrVqCell* first, KyrVqCell* second) {
  if (!first || !second) return KyrSubdBooleanFalse;
  KyrSubdSurfaceSurfaceLists* a = GetFaceRecord(first);
  KyrSubdSurfaceSurfaceLists* b = GetFaceRecord(second);
  if (!a || !b) return KyrSubdBooleanFalse;
  if (a->CountFaces(0) <= 1 && b->CountFaces(1) <= 1) return KyrSubdBooleanFalse;
  KyrSurface* sa = a->GetSurface();
  KyrSurface* sb = b->GetSurface();
  if (IsSmartSurface(sa) != KyrSubdBooleanTrue || IsSmartSurface(sb) != KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  if (AtLevel(KyrOrxVersionLevel_SmartGeometry_AllSurfaces)) return KyrSubdBooleanTrue;
  if (sa->IsATypeOf(kRevolvedType) && sb->IsATypeOf(kRevolvedType)) {
    const auto* ca = dynamic_cast<const KyrCylinderSurface*>(sa);
    const auto* cb = dynamic_cast<const KyrCylinderSurface*>(sb);
    if (!ca || !cb) KyrSubdBlockThrowInternalError();
    return RevolvedApart(*ca, *cb, *tolerance_, AtLevel(kLevel32000)) ? KyrSubdBooleanTrue
                                                                      : KyrSubdBooleanFalse;
  }
  if (sa->IsATypeOf(kSphereType) && sb->IsATypeOf(kSphereType)) {
    const auto* pa = dynamic_cast<const KyrSphere*>(sa);
    const auto* pb = dynamic_cast<const KyrSphere*>(sb);
    if (!pa || !pb) KyrSubdBlockThrowInternalError();
    return SpheresApart(*pa, *pb, *tolerance_) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrSubdSmartPairData* KyrSubdSmartManager::LocateOrCreatePairData(KyrVqCell* first,
                                                                  KyrVqCell* second) {
  KyrSubdSmartPairData*& data = pairs_[{first, second}];
  if (!data) {
    data = new KyrSubdSmartPairData(first, second);
    firstTable_->Insert(data);
  }
  return data;
}

void KyrSubdSmartManager::InsertIntoPairSet(void* first, void* second) {
  if (!pairSet_) {
    const long entries = static_cast<long>(secondTable_->Size()) + firstTable_->Size();
    pairSet_ = new KyrNewHashTable2Entries(
        static_cast<int>(std::min<long>(entries * entries, kPairSetSizeCap)));
  }
  pairSet_->Insert(first, second);
}

KyrSubdBoolean KyrSubdSmartManager::GetPairData(KyrSubdBoundingFace* first,
                                                KyrSubdBoundingFace* second,
                                                KyrSubdSmartPairData** data) {
  if (data) *data = nullptr;
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrVqCell* faceA = first->GetClass();
  KyrVqCell* faceB = second->GetClass();
  if (IsSmartPair(faceA, faceB) != KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  KyrSubdSmartPairData* pair = LocateOrCreatePairData(faceA, faceB);
  if (AtLevel(KyrOrxVersionLevel_SmartGeometry_Step3)) {
    InsertIntoPairSet(first, second);
  }
  if (data) *data = pair;
  return pair->CanAnswer() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

bool KyrSubdSmartManager::HasSharedFaces() const {
  for (const auto& entry : records_) {
    if (entry.second->CountFaces(0) + entry.second->CountFaces(1) > 1) return true;
  }
  return false;
}

void KyrSubdSmartManager::UpdateVertexParameters(KyrSubdArrayOccurenceP* occurrences) {
  // Only the intersections of smart pairs made vertices from the smart data: without a pair met
  // or without a made occurrence there is nothing to update, and an intersection edge laid in a
  // face of no smart pair has its vertices from an ordinary intersection. Any other occurrence
  // may hold such vertices, whose update is still owed.
  if (!HasSharedFaces() || pairs_.empty() || !occurrences) return;
  std::set<const KyrVqCell*> smartFaces;
  for (const auto& entry : pairs_) {
    smartFaces.insert(entry.first.first);
    smartFaces.insert(entry.first.second);
  }
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    // An intersection edge laid inside a face (not lying on an edge) names that face.
    KyrSubdEdge* edge = occurrence->CastToEdge();
    KyrSubdFace* face = edge && edge->IsIE() == KyrSubdBooleanTrue &&
                                edge->GetIsoDimContainer() == KyrSubdBooleanFalse
                            ? edge->RetrieveContainerFace(nullptr)
                            : nullptr;
    if (face && face->GetClass() && !smartFaces.count(face->GetClass())) continue;
    KYR_NOT_YET_BUILT(
        "KyrSubdSmartManager::UpdateVertexParameters (vertices made by the intersection of a "
        "smart pair)");
  }
}
