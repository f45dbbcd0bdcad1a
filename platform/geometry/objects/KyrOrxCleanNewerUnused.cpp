#include "KyrOrxCleanNewerUnused.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"

namespace {

// The containers under clean-up, one entry a running scope.
std::vector<KyrOrxContainer*>& Running() {
  static std::vector<KyrOrxContainer*> running;
  return running;
}

}  // namespace

int KyrOrxCleanNewerUnused(const KyrOrxObject* object) {
  const std::vector<KyrOrxContainer*>& running = Running();
  if (!object) return running.empty() ? 0 : 1;
  KyrOrxContainer* container = object->GetContainer();
  if (!container) return 0;
  return std::find(running.begin(), running.end(), container) != running.end() ? 1 : 0;
}

KyrOrxCleanNewerUnusedScope::KyrOrxCleanNewerUnusedScope(KyrOrxContainer* container)
    : container_(container) {
  Running().push_back(container_);
}

KyrOrxCleanNewerUnusedScope::~KyrOrxCleanNewerUnusedScope() {
  std::vector<KyrOrxContainer*>& running = Running();
  auto it = std::find(running.rbegin(), running.rend(), container_);
  if (it != running.rend()) running.erase(std::next(it).base());
}

namespace {

// The tag of bodies' type family: the roots a factory keeps for its users, never unused data.
constexpr unsigned kBodyTypeCode = 0x8000004;

bool IsRemovableUnused(const KyrOrxObject* object, int afterTag) {
  return object->GetTag() > afterTag && object->GetUseCount() == 0 && !object->IsFrozen() &&
         !object->IsBeingRemoved() && !object->IsATypeOf(kBodyTypeCode);
}

}  // namespace

int KyrOrxContainer::RemoveUnusedAfter(int tag) {
  // The objects whose tag is above `after`, in ring order: read from the table of tags when they
  // end the ring in the order of their tags (as the objects made after that tag do while no tag
  // was restored), else from the ring.
  const auto newerInRingOrder = [this](int after, std::vector<KyrOrxObject*>& newer) {
    newer.clear();
    const int from = std::max(after, 0);
    // No tag is above the last one given. When the tags given after `from` are fewer than the
    // tags held apart from the table (a factory whose objects came and went holds most of its
    // tags there), each of those tags is looked up, in the order of the tags, instead of walking
    // every tag held apart.
    if (!sparseTags_.empty() && lastTag_ > from &&
        static_cast<std::size_t>(lastTag_ - from) < sparseTags_.size()) {
      for (int tag = from + 1; tag <= lastTag_; ++tag)
        if (KyrOrxObject* object = FindObjectFromTag(tag)) newer.push_back(object);
    } else {
      CollectByTag(from, newer);
    }
    // Every object above the tag is listed: they are the end of the ring in this order when each
    // is followed by the next one listed and the last one is the ring's last.
    bool inOrder = newer.empty() || (head_ && newer.back() == head_->ringPrev_);
    for (std::size_t i = 0; inOrder && i + 1 < newer.size(); ++i)
      inOrder = newer[i]->ringNext_ == newer[i + 1];
    if (inOrder) return;
    newer.clear();
    for (KyrOrxObject* object = First(); object; object = Next(object))
      if (object->GetTag() > after) newer.push_back(object);
  };
  std::vector<KyrOrxObject*> newer;
  KyrOrxCleanNewerUnusedScope scope(this);
  int removed = 0;
  for (bool again = true; again;) {
    again = false;
    // Tags first: a removal may let other objects go, so each is looked up again before it is
    // removed (tags are never given twice, so a tag found again is the same object).
    std::vector<std::pair<int, KyrOrxObject*>> candidates;
    newerInRingOrder(tag, newer);
    for (KyrOrxObject* object : newer)
      if (IsRemovableUnused(object, tag)) candidates.emplace_back(object->GetTag(), object);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      KyrOrxObject* object = FindObjectFromTag(it->first);
      if (object != it->second || !IsRemovableUnused(object, tag)) continue;
      if (Remove(object)) {
        ++removed;
        again = true;
      }
    }
  }
  return removed;
}

int KyrOrxContainer::CleanNewerUnused(int mode) {
  if (mode == -1) return RemoveUnusedAfter(0);
  if (mode != 5) return 0;
  int newestBody = 0;
  for (KyrOrxObject* object = First(); object; object = Next(object))
    if (object->IsATypeOf(kBodyTypeCode)) newestBody = std::max(newestBody, object->GetTag());
  return RemoveUnusedAfter(newestBody);
}

int KyrOrxObject::CleanNewerUnused(int mode) {
  KyrOrxContainer* container = GetContainer();
  if (!container) return 0;
  switch (mode) {
    case 0:
      return container->RemoveUnusedAfter(GetTag());
    case 5:
    case -1:
      return container->CleanNewerUnused(mode);
    default:
      return 0;
  }
}
