#include "HashTableAssocList.h"

#include <vector>

namespace {

// The lists of keys that left a table, emptied, for the next keys of this thread: a boolean
// makes and drops thousands of tables of a few keys each, and a list taken from here comes with
// its room already made (two allocations saved per key). At most kSpareLists lists are kept,
// none longer than kSpareRoom entries, so that the spares stay small (at most about 2 MiB a
// thread); a table of every face of a large body (thousands of keys) still finds most of its
// lists there.
constexpr std::size_t kSpareLists = 4096;
constexpr int kSpareRoom = 64;

struct SpareLists {
  std::vector<KyrListPtrOrxVoid*> lists;
  ~SpareLists();
};

// Set when the thread's spares are gone (the thread ends): lists then come from the heap and go
// back to it, for the tables destroyed after that point.
thread_local bool spareListsGone = false;

SpareLists::~SpareLists() {
  spareListsGone = true;
  for (KyrListPtrOrxVoid* list : lists) delete list;
  lists.clear();
}

SpareLists* Spares() {
  if (spareListsGone) return nullptr;
  thread_local SpareLists spares;
  return &spares;
}

KyrListPtrOrxVoid* NewList() {
  SpareLists* spares = Spares();
  if (!spares || spares->lists.empty()) return new KyrListPtrOrxVoid;
  KyrListPtrOrxVoid* list = spares->lists.back();
  spares->lists.pop_back();
  return list;
}

void DropList(KyrListPtrOrxVoid* list) {
  if (!list) return;
  SpareLists* spares = spareListsGone ? nullptr : Spares();
  if (!spares || spares->lists.size() >= kSpareLists || list->Size() > kSpareRoom) {
    delete list;
    return;
  }
  list->RemoveAll();
  spares->lists.push_back(list);
}

}  // namespace

HashTableAssocList::HashTableAssocList(int initialSize) { CreateEmptyTables(initialSize); }

HashTableAssocList::~HashTableAssocList() { ResetTables(); }

HashTableAssocList::HashTableAssocList(const HashTableAssocList& other)
    : duplicatesAuthorized_(other.duplicatesAuthorized_) {
  CreateEmptyTables(other.Size());
  for (const Entry& e : other.keys_) {
    index_.Insert(e.key, static_cast<int>(keys_.size()));
    KyrListPtrOrxVoid* list = NewList();
    *list = *e.assoc;
    keys_.push_back({e.key, list});
  }
}

HashTableAssocList& HashTableAssocList::operator=(const HashTableAssocList& other) {
  if (this == &other) return *this;
  HashTableAssocList copy(other);
  ResetTables();
  keys_.swap(copy.keys_);
  index_.Swap(copy.index_);
  duplicatesAuthorized_ = copy.duplicatesAuthorized_;
  return *this;
}

int HashTableAssocList::AddAssoc(void* key, void* assoc) {
  if (!key) return 0;
  int changed = 0;
  const int* found = index_.Find(key);
  int position = found ? *found : -1;
  if (!found) {
    position = static_cast<int>(keys_.size());
    index_.Insert(key, position);
    keys_.push_back({key, NewList()});
    changed = 1;
  }
  if (!assoc) return changed;
  KyrListPtrOrxVoid& list = *keys_[position].assoc;
  if (!duplicatesAuthorized_ && list.Locate(assoc) != 0) return changed;
  list.Append(assoc);
  return 1;
}

KyrListPtrOrxVoid* HashTableAssocList::LocateAssoc(void* key) const {
  const int* found = index_.Find(key);
  return found ? keys_[*found].assoc : nullptr;
}

int HashTableAssocList::GetNbAssoc(void* key) const {
  const KyrListPtrOrxVoid* list = LocateAssoc(key);
  return list ? list->Size() : 0;
}

int HashTableAssocList::IsInside(void* key) const { return index_.Contains(key) ? 1 : 0; }

int HashTableAssocList::Remove(void* key) {
  const int* found = index_.Find(key);
  if (!found) return 0;
  ReplaceByLastElement(*found);
  return 1;
}

int HashTableAssocList::RemoveAssoc(void* key, void* assoc) {
  KyrListPtrOrxVoid* list = LocateAssoc(key);
  return list && list->RemoveValue(assoc) != 0 ? 1 : 0;
}

void* HashTableAssocList::Get(int index) const {
  return index >= 0 && index < Size() ? keys_[index].key : nullptr;
}

void HashTableAssocList::Reallocate(int newSize) {
  if (newSize > Size()) {
    keys_.reserve(newSize);
    index_.Reserve(newSize);
  }
}

void HashTableAssocList::CreateEmptyTables(int size) {
  ResetTables();
  Reallocate(size > 0 ? size : 0);
}

void HashTableAssocList::ResetTables() {
  for (Entry& e : keys_) DropList(e.assoc);
  keys_.clear();
  index_.Clear();
}

void HashTableAssocList::ReplaceByLastElement(int index) {
  if (index < 0 || index >= Size()) return;
  DropList(keys_[index].assoc);
  index_.Remove(keys_[index].key);
  const int last = Size() - 1;
  if (index != last) {
    keys_[index] = keys_[last];
    index_.Set(keys_[index].key, index);
  }
  keys_.pop_back();
}
