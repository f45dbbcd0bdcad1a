#pragma once

#include "KyrCellHashTableOrx.h"
#include "KyrListTypes.h"

class KyrEdge;

/// A set of edges (KyrEdge interfaces, neither owned nor referenced) in insertion order: the
/// typed cell set of dimension 1 of fast run (see KyrCellHashTableOrx). Its cells are those
/// of type code 0x8011005; Pickout of a cell list keeps only those.
class KyrEdgeHashTable : public KyrCellHashTableOrx {
 public:
  /// Type code of the cells of the set.
  static constexpr unsigned int kEdgeTypeCode = 0x8011005;

  /// An empty set sized for about `initialSize` edges.
  explicit KyrEdgeHashTable(int initialSize = 0);
  /// A set of the edges of `edges` in list order (duplicates and nulls are not stored),
  /// sized for twice the list.
  explicit KyrEdgeHashTable(const KyrListPtrKyrEdge& edges);
  /// A set holding the edges of `other` in its order.
  KyrEdgeHashTable(const KyrEdgeHashTable& other);
  /// Empties the set, then inserts the edges of `other` in its order (self-assignment
  /// keeps the set).
  KyrEdgeHashTable& operator=(const KyrEdgeHashTable& other);
  ~KyrEdgeHashTable() override;

  using KyrCellHashTableOrx::Insert;
  using KyrCellHashTableOrx::Remove;

  /// 0x8011005.
  unsigned int GetType() const override;
  /// 1.
  int GetDimType() const override;
  /// This set.
  KyrEdgeHashTable* GetAsEdgeHT() override;

  /// Inserts every edge of `edges`; answers how many were new.
  int Insert(const KyrListPtrKyrEdge& edges);
  /// Removes every edge of `edges`; answers how many were removed (0 at once when the set is
  /// empty).
  int Remove(const KyrListPtrKyrEdge& edges);
  /// Appends every edge of the set to `edges`, in position order.
  void ConvertTo(KyrListPtrKyrEdge& edges) const;

  KYR_DECLARE_POOL();
};
