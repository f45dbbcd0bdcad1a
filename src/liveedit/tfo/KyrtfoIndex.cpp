#include "KyrtfoIndex.h"

#include "KyrError.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

template <class List>
void KyrtfoIndex::Fill(const List& list) {
  table_ = new KyrHashTableWithIntAssoc(3 * list.Size());
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i]) table_->Insert(const_cast<void*>(static_cast<const void*>(list[i])), i);
}

KyrtfoIndex::KyrtfoIndex(const KyrListPtrKyrCell& cells) { Fill(cells); }

KyrtfoIndex::KyrtfoIndex(const KyrListPtrKyrCellManifold& manifolds) { Fill(manifolds); }

KyrtfoIndex::~KyrtfoIndex() { Init(); }

// The index owns its table: forgetting it without deleting it would lose it.
void KyrtfoIndex::Init() {
  delete table_;
  table_ = nullptr;
}

int KyrtfoIndex::Locate(const void* object) const {
  if (!table_)
    KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoIndex", __LINE__), "KyrtfoIndex",
             __LINE__);
  int32_t position = 0;
  if (!object || table_->LocateItem(const_cast<void*>(object), &position) < 0) return 0;
  return position;
}
