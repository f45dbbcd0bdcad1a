#include "KyrOrxContainer.h"

#include <algorithm>
#include <exception>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "KyrOrxContainerCleanerMode.h"
#include "KyrOrxEventRemoveComponent.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxWeakLink.h"
#include "KyrTopObjInternalError.h"

KyrOrxContainer::KyrOrxContainer() = default;

KyrOrxContainer::~KyrOrxContainer() {
  CloseFromDestructor();
  DropPages();
  SetWeakLink(nullptr);
  KyrOrxContainerForgetCleanerReplaceMode(this);
  KyrOrxIncrementalStreamGlobalData::Forget(this);
}

void KyrOrxContainer::SetWeakLink(KyrOrxWeakLink* weakLink) {
  if (weakLink == weakLink_) return;
  delete weakLink_;
  weakLink_ = weakLink;
}

KyrGeoFactory* KyrOrxContainer::GetFactory() { return nullptr; }

void KyrOrxContainer::CloseFromDestructor() noexcept {
  // A destructor cannot pass an error on. Close lets every object go all the same, and the marker
  // of a member not built yet met meanwhile was counted when it was raised, so it does not hide.
  try {
    Close();
  } catch (...) {
  }
}

namespace {
// Restored tags up to twice the number of objects held, plus this margin, take pages.
constexpr std::size_t kDenseMargin = 1024;
// A page holds the objects of 256 consecutive tags (2 KiB).
constexpr int kTagPageBits = 8;
constexpr std::size_t kTagPageSize = std::size_t{1} << kTagPageBits;
// The vector of pages spans at most this many pages per object held (plus the margin): 512
// bytes per object, a small share of what the objects themselves hold.
constexpr std::size_t kPagesPerObject = 64;

std::size_t PageNumber(int tag) { return static_cast<std::size_t>(tag) >> kTagPageBits; }
std::size_t SlotInPage(int tag) { return static_cast<std::size_t>(tag) & (kTagPageSize - 1); }
}  // namespace

struct KyrOrxContainer::TagPage {
  KyrOrxObject* slots[kTagPageSize];
  std::size_t used;
};

KyrOrxContainer::TagPage* KyrOrxContainer::PageOf(int tag) const {
  const std::size_t page = PageNumber(tag);
  return page < tagPages_.size() ? tagPages_[page] : nullptr;
}

bool KyrOrxContainer::MayMakePage(int tag, bool fresh) const {
  const auto at = static_cast<std::size_t>(tag);
  const std::size_t held = static_cast<std::size_t>(count_);
  if (fresh) return PageNumber(tag) < kPagesPerObject * (held + kDenseMargin);
  return at <= reservedTop_ || at <= 2 * held + kDenseMargin;
}

void KyrOrxContainer::Enter(int tag, KyrOrxObject* object, bool fresh) {
  TagPage* page = PageOf(tag);
  if (!page) {
    if (!MayMakePage(tag, fresh)) {
      sparseTags_[tag] = object;
      return;
    }
    const std::size_t number = PageNumber(tag);
    if (number >= tagPages_.size())
      tagPages_.resize(std::max(number + 1, 2 * tagPages_.size()), nullptr);
    page = static_cast<TagPage*>(std::calloc(1, sizeof(TagPage)));
    if (!page) throw std::bad_alloc();
    tagPages_[number] = page;
  }
  KyrOrxObject*& slot = page->slots[SlotInPage(tag)];
  if (!slot) ++page->used;
  slot = object;
}

void KyrOrxContainer::Leave(int tag) {
  TagPage* page = PageOf(tag);
  KyrOrxObject** slot = page ? &page->slots[SlotInPage(tag)] : nullptr;
  if (slot && *slot) {
    *slot = nullptr;
    if (--page->used == 0) {
      tagPages_[PageNumber(tag)] = nullptr;
      std::free(page);
    }
  } else if (!sparseTags_.empty()) {
    sparseTags_.erase(tag);
  }
}

void KyrOrxContainer::DropPages() {
  for (TagPage*& page : tagPages_) {
    std::free(page);
    page = nullptr;
  }
}

void KyrOrxContainer::CollectByTag(int after, std::vector<KyrOrxObject*>& objects) const {
  const int from = std::max(after, 0) + 1;
  const std::size_t before = objects.size();
  for (std::size_t number = PageNumber(from); number < tagPages_.size(); ++number) {
    const TagPage* page = tagPages_[number];
    if (!page) continue;
    const std::size_t first = number == PageNumber(from) ? SlotInPage(from) : 0;
    for (std::size_t i = first; i < kTagPageSize; ++i)
      if (page->slots[i]) objects.push_back(page->slots[i]);
  }
  const std::size_t paged = objects.size();
  for (const auto& [tag, object] : sparseTags_)
    if (tag > after) objects.push_back(object);
  if (objects.size() > paged)
    std::sort(objects.begin() + static_cast<std::ptrdiff_t>(before), objects.end(),
              [](const KyrOrxObject* a, const KyrOrxObject* b) { return a->tag_ < b->tag_; });
}

void KyrOrxContainer::ReserveTags(int count, int highest) {
  if (count <= 0 || highest <= 0) return;
  const std::size_t reach =
      2 * (static_cast<std::size_t>(count_) + static_cast<std::size_t>(count)) + kDenseMargin;
  // Fresh tags are given just above the highest in use while the objects are made.
  const std::size_t top =
      std::max(static_cast<std::size_t>(highest), static_cast<std::size_t>(lastTag_)) + 1;
  if (top > reach) return;
  reservedTop_ = std::max(reservedTop_, top);
  const std::size_t pages = (top >> kTagPageBits) + 1;
  if (pages > tagPages_.size()) tagPages_.resize(pages, nullptr);
}

void KyrOrxContainer::Insert(KyrOrxObject* object) {
  object->tag_ = ++lastTag_;
  Enter(object->tag_, object, true);
  if (!head_) {
    head_ = object;
    object->ringPrev_ = object->ringNext_ = object;
  } else {
    KyrOrxObject* last = head_->ringPrev_;
    last->ringNext_ = object;
    object->ringPrev_ = last;
    object->ringNext_ = head_;
    head_->ringPrev_ = object;
  }
  ++count_;
}

void KyrOrxContainer::Detach(KyrOrxObject* object) {
  if (object->container_ != this) return;
  if (strongLinksWithin_ != 0) KyrOrxStrongTopologicalLinks::LeaveContainer(object);
  Leave(object->tag_);
  if (object->ringNext_ == object) {
    head_ = nullptr;
  } else {
    object->ringPrev_->ringNext_ = object->ringNext_;
    object->ringNext_->ringPrev_ = object->ringPrev_;
    if (head_ == object) head_ = object->ringNext_;
  }
  object->ringPrev_ = object->ringNext_ = nullptr;
  object->container_ = nullptr;
  --count_;
}

bool KyrOrxContainer::Remove(KyrOrxObject* object) {
  if (!object || object->container_ != this) return false;
  KyrOrxEventRemoveComponent::NotifyRemoval(this, object);
  Drop(object);
  return true;
}

void KyrOrxContainer::Drop(KyrOrxObject* object) {
  object->SetStateBits(KyrOrxObject::kBeingRemoved);
  Detach(object);
  // An object that someone else holds, removed by the close, lives on: the links put aside that
  // it shares with another such object come back at the end of the close.
  if (closing_ && (object->GetRefCount() > 1 || !object->CanBeDestroyed()))
    KyrOrxStrongTopologicalLinks::NoteSurvivor(object);
  object->Release();
}

namespace {
// Inside a handler, during a removal that goes on past errors: keeps the error being handled when
// it is the first one, or when it is that of a member not built yet and the one kept is not (the
// owed member must not hide behind another error).
void KeepError(std::exception_ptr& kept, bool& keptIsOwed) {
  const std::exception_ptr current = std::current_exception();
  bool owed = false;
  try {
    throw;
  } catch (const KyrError& error) {
    owed = KyrTopObjInternalError::IsNotYetBuilt(error);
  } catch (...) {
  }
  if (!kept || (owed && !keptIsOwed)) {
    kept = current;
    keptIsOwed = owed;
  }
}
}  // namespace

void KyrOrxContainer::ClearForRemoval(KyrOrxObject* object, std::exception_ptr& kept,
                                      bool& keptIsOwed) {
  object->SetStateBits(KyrOrxObject::kBeingRemoved);
  try {
    object->Clear();
  } catch (...) {
    KeepError(kept, keptIsOwed);
  }
}

void KyrOrxContainer::RemoveAfterErrors(KyrOrxObject* object, std::exception_ptr& kept,
                                        bool& keptIsOwed) {
  try {
    Remove(object);
  } catch (...) {
    KeepError(kept, keptIsOwed);
    // An observer of the removals refused this one: the object goes all the same.
    if (object->container_ == this) Drop(object);
  }
}

bool KyrOrxContainer::SetContainerImpl(KyrOrxObject* object) {
  return object && object->container_ == this;
}

bool KyrOrxContainer::Add(KyrOrxObject* object, int) {
  return object && object->container_ == this;
}

void KyrOrxContainer::Callback(KyrIOrxObject*, int event) { ++callbacks_[event]; }

int KyrOrxContainer::GetCallbackCount(int event) const {
  auto it = callbacks_.find(event);
  return it == callbacks_.end() ? 0 : it->second;
}

KyrOrxObject* KyrOrxContainer::FindObjectFromTag(int tag) const {
  if (tag <= 0) return nullptr;
  if (const TagPage* page = PageOf(tag))
    if (KyrOrxObject* object = page->slots[SlotInPage(tag)]) return object;
  if (sparseTags_.empty()) return nullptr;
  auto it = sparseTags_.find(tag);
  return it == sparseTags_.end() ? nullptr : it->second;
}

bool KyrOrxContainer::RestoreTag(KyrOrxObject* object, int tag) {
  // The highest tag is refused: the tags given later must stay above it.
  if (!object || object->container_ != this || tag <= 0 || tag == std::numeric_limits<int>::max()) {
    return false;
  }
  if (object->tag_ == tag) return true;
  if (FindObjectFromTag(tag)) return false;
  Leave(object->tag_);
  // The newest object gives its fresh tag back, so that a reader restoring every tag of a stream
  // into an empty container leaves the next tag just above the highest one restored.
  if (object->tag_ == lastTag_) --lastTag_;
  object->tag_ = tag;
  Enter(tag, object, false);
  if (tag > lastTag_) lastTag_ = tag;
  return true;
}

void KyrOrxContainer::CompactTags() {
  std::vector<KyrOrxObject*> objects;
  objects.reserve(static_cast<std::size_t>(count_));
  CollectByTag(0, objects);
  int stored = 0;
  for (const KyrOrxObject* o : objects)
    if (o->tag_ < storedTagLimit_) ++stored;
  DropPages();
  tagPages_.clear();
  sparseTags_.clear();
  reservedTop_ = 0;
  int tag = 0;
  for (KyrOrxObject* o : objects) {
    o->tag_ = ++tag;
    Enter(tag, o, true);
  }
  lastTag_ = tag;
  if (storedTagLimit_ > 0) storedTagLimit_ = stored + 1;
}

KyrOrxObject* KyrOrxContainer::First() const { return head_; }

KyrOrxObject* KyrOrxContainer::Next(const KyrOrxObject* object) const {
  if (!object || object->container_ != this || object->ringNext_ == head_) return nullptr;
  return object->ringNext_;
}

void KyrOrxContainer::Close() {
  // First let every object go of what it holds, newest first, while the container's references
  // keep them all alive; then drop those references. An error raised by a Clear or a removal
  // does not stop the close: every object still goes, the removing status ends and the links put
  // aside come back, then the error kept is thrown again.
  closing_ = true;
  std::exception_ptr kept;
  bool keptIsOwed = false;
  // The strong links between the objects held here go whole, when they are all there are and no
  // observer of the removals could ask for them meanwhile.
  if (!KyrOrxEventRemoveComponent::IsObserved(this))
    KyrOrxStrongTopologicalLinks::SetAsideForClose(this);
  std::vector<KyrOrxObject*> objects;
  objects.reserve(static_cast<std::size_t>(count_));
  // The ring of a container whose objects were made here runs in the order of the tags (objects
  // take rising tags as they are made): the table of tags then lists the ring, and is read
  // straight through instead of stepping from each object to the next one, each step waiting for
  // the last. The ring says whether it does: every object listed must be followed by the next
  // one listed (these reads do not wait for each other), else the ring is walked.
  if (sparseTags_.empty()) {
    CollectByTag(0, objects);
    bool inOrder =
        static_cast<int>(objects.size()) == count_ && (objects.empty() || objects.front() == head_);
    for (std::size_t i = 0; inOrder && i + 1 < objects.size(); ++i) {
      inOrder = objects[i]->ringNext_ == objects[i + 1];
    }
    if (!inOrder) objects.clear();
  }
  // The objects of a large container are far apart in memory: each walk fetches the objects a
  // few steps ahead of the one it works on.
  constexpr std::size_t kAhead = 8;
  if (objects.empty() && head_) {
    // The ring (of a container read from a stream, whose objects were made in the order of the
    // records and took their tags back afterwards) walked from the newest object back, each
    // object cleared as it is met and noted for the second pass (the objects a container holds
    // are not made or removed while it clears them). The walk fetches the object before the one
    // it clears while it clears it; finding the whole ring before clearing would read every
    // object from memory once more.
    std::vector<KyrOrxObject*> newestFirst;
    newestFirst.reserve(static_cast<std::size_t>(count_));
    for (KyrOrxObject* o = head_->ringPrev_;;) {
      KyrOrxObject* before = o == head_ ? nullptr : o->ringPrev_;
      if (before) __builtin_prefetch(before);
      newestFirst.push_back(o);
      ClearForRemoval(o, kept, keptIsOwed);
      if (!before) break;
      o = before;
    }
    objects.assign(newestFirst.rbegin(), newestFirst.rend());
  } else {
    for (std::size_t i = objects.size(); i-- > 0;) {
      if (i >= kAhead) __builtin_prefetch(objects[i - kAhead]);
      ClearForRemoval(objects[i], kept, keptIsOwed);
    }
  }
  const std::size_t n = objects.size();
  for (std::size_t i = n; i-- > 0;) {
    if (i >= kAhead) __builtin_prefetch(objects[i - kAhead]);
    RemoveAfterErrors(objects[i], kept, keptIsOwed);
  }
  KyrOrxStrongTopologicalLinks::EndClose(this);
  closing_ = false;
  if (kept) std::rethrow_exception(kept);
}

void KyrOrxContainer::RemoveGroup(const std::vector<KyrOrxObject*>& objects) {
  // Each object listed is held by a reference of its own until every one is dropped, so that a
  // Clear that lets another listed object go (a damaged model's links) leaves it alive until then.
  std::vector<KyrOrxObject*> group;
  group.reserve(objects.size());
  for (KyrOrxObject* o : objects) {
    if (o && o->container_ == this) {
      o->AddRef();
      group.push_back(o);
    }
  }
  const bool wasClosing = closing_;
  closing_ = true;
  std::exception_ptr kept;
  bool keptIsOwed = false;
  for (auto it = group.rbegin(); it != group.rend(); ++it) ClearForRemoval(*it, kept, keptIsOwed);
  for (auto it = group.rbegin(); it != group.rend(); ++it) RemoveAfterErrors(*it, kept, keptIsOwed);
  closing_ = wasClosing;
  for (KyrOrxObject* o : group) o->Release();
  if (kept) std::rethrow_exception(kept);
}
