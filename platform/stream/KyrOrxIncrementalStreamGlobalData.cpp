/*
 * Keeps one data object per container in a process-wide map and fills the lists that an
 * incremental save uses. Start creates the entry, Of looks it up, and Forget removes it. The mutex
 * covers the map alone: the members of a data object are changed without it.
 */
#include "KyrOrxIncrementalStreamGlobalData.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"

namespace {
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}
// Callers hold Guard() while they use this map. Its values are owned through pointers, so a data
// object keeps its address when other containers are added or removed.
std::map<const KyrOrxContainer*, std::unique_ptr<KyrOrxIncrementalStreamGlobalData>>& Started() {
  static std::map<const KyrOrxContainer*, std::unique_ptr<KyrOrxIncrementalStreamGlobalData>>
      started;
  return started;
}
}  // namespace

void KyrOrxIncrementalStreamGlobalData::AppendFederator(int tag, KyrOrxObject* object) {
  // The tag alone decides what is a duplicate: after (7, a), a call with (7, b) changes nothing
  // and a stays. Both vectors grow together, so an index names the same federator in each.
  if (std::find(federatorTags_.begin(), federatorTags_.end(), tag) != federatorTags_.end()) return;
  federatorTags_.push_back(tag);
  federators_.push_back(object);
}

void KyrOrxIncrementalStreamGlobalData::AppendModifiedLinkedObjects(KyrOrxObject* object) {
  if (!object) return;
  if (std::find(modifiedLinked_.begin(), modifiedLinked_.end(), object) != modifiedLinked_.end())
    return;
  modifiedLinked_.push_back(object);
}

void KyrOrxIncrementalStreamGlobalData::ResetAfterSave() {
  noFrozen_.clear();
  modifiedLinked_.clear();
  federatorTags_.clear();
  federators_.clear();
  // The test mode is also kept, so it holds for the next save.
  checkMode_ = false;
}

void KyrOrxIncrementalStreamGlobalData::ResetDiff(KyrOrxObject* object) {
  if (!object) return;
  object->ClearStateBits(KyrOrxObject::kModified);
  if (KyrOrxDynObject* dyn = object->GetDynObject())
    dyn->SetFlags(dyn->GetFlags() & ~KyrOrxDynObject::kDifferenceTracking);
}

KyrOrxIncrementalStreamGlobalData* KyrOrxIncrementalStreamGlobalData::Of(
    const KyrOrxContainer* container) {
  if (!container) return nullptr;
  std::lock_guard<std::mutex> lock(Guard());
  auto found = Started().find(container);
  return found == Started().end() ? nullptr : found->second.get();
}

KyrOrxIncrementalStreamGlobalData* KyrOrxIncrementalStreamGlobalData::Start(
    const KyrOrxContainer* container) {
  if (!container) return nullptr;
  std::lock_guard<std::mutex> lock(Guard());
  // operator[] adds a null entry for a new container, which the next line fills; a second Start
  // finds the existing data and returns the same pointer.
  std::unique_ptr<KyrOrxIncrementalStreamGlobalData>& data = Started()[container];
  if (!data) data = std::make_unique<KyrOrxIncrementalStreamGlobalData>();
  return data.get();
}

void KyrOrxIncrementalStreamGlobalData::Forget(const KyrOrxContainer* container) {
  // Declared outside the locked block so that the data are destroyed after the mutex is released.
  std::unique_ptr<KyrOrxIncrementalStreamGlobalData> gone;
  {
    std::lock_guard<std::mutex> lock(Guard());
    auto found = Started().find(container);
    if (found == Started().end()) return;
    gone = std::move(found->second);
    Started().erase(found);
  }
}
