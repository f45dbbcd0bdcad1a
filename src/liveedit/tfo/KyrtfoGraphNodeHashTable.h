#pragma once

#include "KyrOrxHashTable.h"
#include "KyrOrxPool.h"

class KyrtfoGraphNode;

/// A table of the graph nodes of the face-editing operators' graphs of cells: nodes (not
/// owned) in insertion order, reached by position from 0.
class KyrtfoGraphNodeHashTable : public KyrOrxHashTable {
 public:
  KYR_DECLARE_POOL();
  KyrtfoGraphNodeHashTable() = default;
  KyrtfoGraphNodeHashTable(const KyrtfoGraphNodeHashTable&) = default;
  ~KyrtfoGraphNodeHashTable() override;

  /// Inserts `node`: 1 when added, 0 when already there or null.
  int Insert(KyrtfoGraphNode* node) { return KyrOrxHashTable::Insert(node); }
  /// Inserts every node of `other`, in position order; nothing for null. A null node met
  /// raises the invalid-internal-data error.
  void Insert(const KyrtfoGraphNodeHashTable* other);
  /// The node at `position`; null outside 0 to Size() - 1.
  KyrtfoGraphNode* Get(int position) const {
    return static_cast<KyrtfoGraphNode*>(KyrOrxHashTable::Get(position));
  }
};
