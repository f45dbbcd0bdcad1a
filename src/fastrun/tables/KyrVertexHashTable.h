#pragma once

#include "KyrCellHashTableOrx.h"
#include "KyrListTypes.h"

class KyrVertex;

/// A set of vertices (KyrVertex interfaces, neither owned nor referenced) in insertion order: the
/// typed cell set of dimension 0 of fast run (see KyrCellHashTableOrx). Its cells are those
/// of type code 0x8010005; Pickout of a cell list keeps only those.
class KyrVertexHashTable : public KyrCellHashTableOrx {
 public:
  /// Type code of the cells of the set.
  static constexpr unsigned int kVertexTypeCode = 0x8010005;

  /// An empty set sized for about `initialSize` vertices.
  explicit KyrVertexHashTable(int initialSize = 0);
  /// A set of the vertices of `vertices` in list order (duplicates and nulls are not stored),
  /// sized for twice the list.
  explicit KyrVertexHashTable(const KyrListPtrKyrVertex& vertices);
  /// A set holding the vertices of `other` in its order.
  KyrVertexHashTable(const KyrVertexHashTable& other);
  /// Empties the set, then inserts the vertices of `other` in its order (self-assignment
  /// keeps the set).
  KyrVertexHashTable& operator=(const KyrVertexHashTable& other);
  ~KyrVertexHashTable() override;

  using KyrCellHashTableOrx::Insert;
  using KyrCellHashTableOrx::Remove;

  /// 0x8010005.
  unsigned int GetType() const override;
  /// 0.
  int GetDimType() const override;
  /// This set.
  KyrVertexHashTable* GetAsVertexHT() override;

  /// Inserts every vertex of `vertices`; answers how many were new.
  int Insert(const KyrListPtrKyrVertex& vertices);
  /// Removes every vertex of `vertices`; answers how many were removed (0 at once when the set is
  /// empty).
  int Remove(const KyrListPtrKyrVertex& vertices);
  /// Appends every vertex of the set to `vertices`, in position order.
  void ConvertTo(KyrListPtrKyrVertex& vertices) const;

  KYR_DECLARE_POOL();
};
