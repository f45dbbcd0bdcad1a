#include "KyrtfoGraphNodeHashTable.h"

#include "KyrError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoGraphNodeHashTable, kyrorxPoolTEMP, 16)

KyrtfoGraphNodeHashTable::~KyrtfoGraphNodeHashTable() = default;

void KyrtfoGraphNodeHashTable::Insert(const KyrtfoGraphNodeHashTable* other) {
  if (!other) return;
  const int size = other->Size();
  for (int i = 0; i < size; ++i) {
    KyrtfoGraphNode* node = other->Get(i);
    if (!node)
      KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoGraphNodeHashTable", __LINE__),
               "KyrtfoGraphNodeHashTable", __LINE__);
    Insert(node);
  }
}
