#include "KyrOrxRemoveWithDependencies.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrOrxCleanNewerUnused.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"

namespace {

// The type family of bodies: the roots a factory keeps for its users, never a dependency.
constexpr unsigned kBodyTypeCode = 0x8000004;

bool IsLeftUnused(const KyrOrxObject* object, const std::unordered_set<int>& unusedBefore) {
  return object->GetUseCount() == 0 && !object->IsBeingRemoved() &&
         !object->IsATypeOf(kBodyTypeCode) && !unusedBefore.count(object->GetTag());
}

}  // namespace

int KyrOrxRemoveWithDependencies(KyrOrxContainer* container, KyrOrxObject* object) {
  if (!container || !object || object->GetContainer() != container) return -1;
  std::unordered_set<int> unusedBefore;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
    if (o != object && o->GetUseCount() == 0) unusedBefore.insert(o->GetTag());
  KyrOrxCleanNewerUnusedScope scope(container);
  // The object lets go of what it holds before it leaves, as the close of a container has it
  // do: the objects it holds that hold it in turn (a body's cells keep their context body) are
  // then left to the container alone.
  object->SetStateBits(KyrOrxObject::kBeingRemoved);
  object->Clear();
  if (!container->Remove(object)) return -1;
  int removed = 0;
  for (bool again = true; again;) {
    again = false;
    // Tags first: a removal may let other objects go, so each is looked up again before it
    // leaves (tags are never given twice, so a tag found again is the same object).
    std::vector<std::pair<int, KyrOrxObject*>> candidates;
    for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
      if (IsLeftUnused(o, unusedBefore)) candidates.emplace_back(o->GetTag(), o);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      KyrOrxObject* o = container->FindObjectFromTag(it->first);
      if (o != it->second || !IsLeftUnused(o, unusedBefore)) continue;
      o->SetStateBits(KyrOrxObject::kBeingRemoved);
      o->Clear();
      if (container->Remove(o)) {
        ++removed;
        again = true;
      }
    }
  }
  return removed;
}
