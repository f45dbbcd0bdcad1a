/*
 * Keeps, per object, the ordered list of groups that hold it, and filters that list by layer when
 * queried. The add and remove calls maintain the records; both queries walk them backwards and
 * need a live body to be set.
 */
#include "KyrCellManifoldGroupAttributeManager.h"

#include <algorithm>

#include "KyrCellManifoldGroupOrx.h"
#include "KyrError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

KyrCellManifoldGroupAttributeManager::KyrCellManifoldGroupAttributeManager() = default;

KyrCellManifoldGroupAttributeManager::~KyrCellManifoldGroupAttributeManager() {
  liveBody_ = nullptr;
}

void KyrCellManifoldGroupAttributeManager::AddGroupBackPointer(KyrIOrxObject* object,
                                                               KyrCellManifoldGroup* group) {
  if (!object) return;
  // The subscript creates an empty record for an object seen for the first time.
  std::vector<KyrCellManifoldGroup*>& groups = records_[object];
  if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
}

void KyrCellManifoldGroupAttributeManager::RemoveGroupBackPointer(KyrIOrxObject* object,
                                                                  KyrCellManifoldGroup* group) {
  // A null object is treated like an unrecorded one and raises the error.
  auto found = object ? records_.find(object) : records_.end();
  if (found == records_.end()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  std::vector<KyrCellManifoldGroup*>& groups = found->second;
  auto entry = std::find(groups.begin(), groups.end(), group);
  // The record stays even when its list becomes empty, so removing again from the same object is
  // silently accepted.
  if (entry != groups.end()) groups.erase(entry);
}

bool KyrCellManifoldGroupAttributeManager::LiesInLayer(KyrCellManifoldGroup* group,
                                                       const KyrCellManifoldGroupLayer* layer) {
  KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
  return impl && impl->IsInLayer(layer);
}

KyrCellManifoldGroup* KyrCellManifoldGroupAttributeManager::GetGroupOfLayer(
    KyrIOrxObject* object, const KyrCellManifoldGroupLayer* layer) const {
  if (!liveBody_ || !layer || !object) return nullptr;
  auto found = records_.find(object);
  if (found == records_.end()) return nullptr;
  KyrCellManifoldGroup* met = nullptr;
  for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
    if (!LiesInLayer(*it, layer)) continue;
    // An ambiguous answer is refused: with A and B both in the layer, the walk meets B, then A,
    // and returns null.
    if (met && met != *it) return nullptr;
    met = *it;
  }
  return met;
}

void KyrCellManifoldGroupAttributeManager::GetGroupsOfLayer(
    KyrIOrxObject* object, const KyrCellManifoldGroupLayer* layer,
    KyrListPtrKyrCellManifoldGroup& groups) const {
  if (!liveBody_ || !layer || !object) return;
  auto found = records_.find(object);
  if (found == records_.end()) return;
  // Clearing waits until a record is found; from here on the list may end up empty if no group
  // matches. With A, B, C recorded and only A and C in the layer, the result is C, A.
  groups.RemoveAll();
  for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
    if (LiesInLayer(*it, layer)) groups.Append(*it);
}

const char* KyrCellManifoldGroupAttributeManager::GetClassNameW() const {
  return "KyrCellManifoldGroupAttributeManager";
}
