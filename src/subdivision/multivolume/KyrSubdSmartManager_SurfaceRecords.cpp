// The smart manager's tables of shared surface/surface intersections: one record per pair of
// support surfaces, whose face/face drivers share one geometric intersection, and one list of
// faces per support surface; and the steps of the shell's surface intersection over the records.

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
