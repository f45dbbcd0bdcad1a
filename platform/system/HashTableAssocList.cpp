#include "HashTableAssocList.h"

HashTableAssocList::HashTableAssocList(int initialSize) { CreateEmptyTables(initialSize); }

HashTableAssocList::~HashTableAssocList() { ResetTables(); }

HashTableAssocList::HashTableAssocList(const HashTableAssocList& other)
    : duplicatesAuthorized_(other.duplicatesAuthorized_) {
  CreateEmptyTables(other.Size());
  for (const Entry& e : other.keys_) {
    index_.Insert(e.key, static_cast<int>(keys_.size()));
    keys_.push_back({e.key, new KyrListPtrOrxVoid(*e.assoc)});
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
    keys_.push_back({key, new KyrListPtrOrxVoid});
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
  for (Entry& e : keys_) delete e.assoc;
  keys_.clear();
  index_.Clear();
}

void HashTableAssocList::ReplaceByLastElement(int index) {
  if (index < 0 || index >= Size()) return;
  delete keys_[index].assoc;
  index_.Remove(keys_[index].key);
  const int last = Size() - 1;
  if (index != last) {
    keys_[index] = keys_[last];
    index_.Set(keys_[index].key, index);
  }
  keys_.pop_back();
}
