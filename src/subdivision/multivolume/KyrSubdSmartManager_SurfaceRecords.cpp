// The smart manager's tables of shared surface/surface intersections: one record per pair of
// support surfaces, whose face/face drivers share one geometric intersection, and one list of
// faces per support surface; and the steps of the shell's surface intersection over the records.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"

KyrSubdSurfaceSurface* KyrSubdSmartManager::FindSurfaceSurface(KyrSurface* first,
                                                               KyrSurface* second) {
  auto found = surfaceIndex_.find({first, second});
  return found == surfaceIndex_.end() ? nullptr : found->second;
}

KyrSubdSurfaceSurface* KyrSubdSmartManager::LocateOrCreateSurfaceSurface(KyrSurface* first,
                                                                         KyrSurface* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrSubdSurfaceSurface*& record = surfaceIndex_[{first, second}];
  if (!record) {
    record = new KyrSubdSurfaceSurface(first, second);
    surfaceRecords_.push_back(record);
  }
  return record;
}

KyrSubdSurfaceSurfaceLists* KyrSubdSmartManager::GetSurfaceLists(KyrSurface* surface) {
  auto found = listIndex_.find(surface);
  return found == listIndex_.end() ? nullptr : found->second;
}

KyrSubdSurfaceSurfaceLists* KyrSubdSmartManager::LocateOrCreateSurfaceLists(KyrSurface* surface) {
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrSubdSurfaceSurfaceLists*& lists = listIndex_[surface];
  if (!lists) {
    lists = new KyrSubdSurfaceSurfaceLists(surface);
    surfaceLists_.push_back(lists);
  }
  return lists;
}

// The records go first: each lets go of its drivers and of the face lists it names.
void KyrSubdSmartManager::DeleteSurfaceRecords() {
  for (KyrSubdSurfaceSurface* record : surfaceRecords_) delete record;
  surfaceRecords_.clear();
  surfaceIndex_.clear();
  for (KyrSubdSurfaceSurfaceLists* lists : surfaceLists_) {
    lists->Clear();
    delete lists;
  }
  surfaceLists_.clear();
  listIndex_.clear();
}

void KyrSubdSmartManager::BeforeSurfaceIntersections() {
  for (KyrSubdSurfaceSurface* record : surfaceRecords_) record->PrepareUnionBoxes();
}

void KyrSubdSmartManager::AfterSurfaceIntersections() {
  for (KyrSubdSurfaceSurface* record : surfaceRecords_) record->Distribute(this);
}

void KyrSubdSmartManager::EndSurfaceIntersections() {
  for (KyrSubdSurfaceSurface* record : surfaceRecords_) record->Release();
}

// The fast run intersects its face pairs one at a time: a shared pair leads its record and is
// computed at once within the record's union data, or is served from (or waits for) the
// solutions of the record's leader; an unshared pair is computed alone.
void KyrSubdSmartManager::ComputeInterFaceFace(KyrSubdInterFaceFace* driver) {
  if (!driver) KyrSubdBlockThrowInternalError();
  KyrSubdFace* face1 = driver->GetFace1();
  KyrSubdFace* face2 = driver->GetFace2();
  if (!face1 || !face2) KyrSubdBlockThrowInternalError();
  if (IsSmartPair(face1->GetClass(), face2->GetClass()) != KyrSubdBooleanTrue) {
    driver->Compute();
    return;
  }
  KyrSubdSurfaceSurface* record =
      LocateOrCreateSurfaceSurface(face1->GetSupportSurface(), face2->GetSupportSurface());
  if (!record) KyrSubdBlockThrowInternalError();
  if (AtLevel(KyrOrxVersionLevel_SmartGeometry_Step3)) InsertIntoPairSet(face1, face2);
  if (record->AddInterFaceFace(driver, this) == KyrSubdBooleanFalse) record->ComputeLeader(this);
}
