/*
 * Gives hash tables of geometry objects their hash and equality functions, and builds on an
 * associative table a map from cell manifold to attribute. The hash comes from the persistent tag,
 * while equality is decided on the implementation behind the interface pointer. The map counts
 * references by hand: inserting and copying take one for each stored attribute and the destructor
 * gives them back. Its accessors go through Table(), which raises when the table pointer is null.
 */
#include "KyrCellManifoldHashTable.h"

#include "KyrCellManifoldGroupHashTable.h"
#include "KyrError.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr unsigned kCellManifoldType = 0x1100003u;
}  // namespace

template <class T, class List>
unsigned KyrGeomHashTableOf<T, List>::HashKeyFunction(void* entry) {
  // Objects with equal tags share a hash value, which is allowed, as CompareFunction tells them
  // apart.
  return entry != nullptr ? static_cast<unsigned>(static_cast<T*>(entry)->GetPersistentTag()) : 0u;
}

// Answers 0 for a match and 1 for a difference. Two different interface pointers match when they
// lead to the same implementation.
template <class T, class List>
int KyrGeomHashTableOf<T, List>::CompareFunction(void* a, void* b) {
  if (a == nullptr || b == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return static_cast<T*>(a)->CastToImplementation(1) == static_cast<T*>(b)->CastToImplementation(1)
             ? 0
             : 1;
}

// The template bodies stand in this source file, so other sources can link against just the types
// instantiated here; a new element type needs its own line.
template class KyrGeomHashTableOf<KyrCellManifold, KyrListPtrKyrCellManifold>;
template class KyrGeomHashTableOf<KyrCellManifoldGroup, KyrListPtrKyrCellManifoldGroup>;
template class KyrGeomHashTableOf<KyrDeclarativeManifold, KyrListPtrKyrDeclarativeManifold>;

unsigned KyrCellManifoldHashTable::GetType() const { return kCellManifoldType; }

KyrCellManifoldHashTableWithAttributeAssoc::KyrCellManifoldHashTableWithAttributeAssoc(
    int initialSize)
    : table_(new KyrOrxHashTableWithAssoc(initialSize)) {}

KyrCellManifoldHashTableWithAttributeAssoc::KyrCellManifoldHashTableWithAttributeAssoc(
    const KyrCellManifoldHashTableWithAttributeAssoc& other)
    : table_(new KyrOrxHashTableWithAssoc(other.Table())) {
  // Copying the table duplicates attribute pointers without counting them. Without these
  // references both destructors would release the same one.
  for (int i = 0; i < table_->Size(); ++i)
    if (auto* attribute = static_cast<KyrManifoldAttribute*>(table_->GetAssoc(i)))
      attribute->AddRef();
}

KyrCellManifoldHashTableWithAttributeAssoc::~KyrCellManifoldHashTableWithAttributeAssoc() {
  if (table_ == nullptr) return;
  for (int i = 0; i < table_->Size(); ++i)
    if (auto* attribute = static_cast<KyrManifoldAttribute*>(table_->GetAssoc(i)))
      attribute->Release();
  delete table_;
  table_ = nullptr;
}

KyrOrxHashTableWithAssoc& KyrCellManifoldHashTableWithAttributeAssoc::Table() const {
  if (table_ == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return *table_;
}

int KyrCellManifoldHashTableWithAttributeAssoc::Insert(KyrCellManifold* manifold,
                                                       KyrManifoldAttribute* attribute) {
  KyrOrxHashTableWithAssoc& table = Table();
  if (attribute == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The first attribute stored for a manifold stays; this test comes before AddRef so that a
  // refused pair leaves the count alone.
  if (table.LocateAssoc(manifold) != nullptr) return 0;
  attribute->AddRef();
  const int inserted = table.Insert(manifold, attribute);
  // Returns the reference taken above when the table did not store the pair.
  if (inserted == 0) attribute->Release();
  return inserted;
}

KyrManifoldAttribute* KyrCellManifoldHashTableWithAttributeAssoc::LocateAssoc(
    KyrCellManifold* manifold) const {
  return static_cast<KyrManifoldAttribute*>(Table().LocateAssoc(manifold));
}

int KyrCellManifoldHashTableWithAttributeAssoc::LocateItem(KyrCellManifold* manifold,
                                                           KyrManifoldAttribute*& attribute) const {
  KyrOrxHashTableWithAssoc& table = Table();
  // The attribute is written whether or not the manifold is stored, so callers judge by the
  // returned value.
  attribute = static_cast<KyrManifoldAttribute*>(table.LocateAssoc(manifold));
  return table.Locate(manifold);
}

KyrCellManifold* KyrCellManifoldHashTableWithAttributeAssoc::GetItem(int position) const {
  KyrOrxHashTableWithAssoc& table = Table();
  if (position < 0 || position >= table.Size()) return nullptr;
  return static_cast<KyrCellManifold*>(table.GetKey(position));
}

int KyrCellManifoldHashTableWithAttributeAssoc::Size() const { return Table().Size(); }
