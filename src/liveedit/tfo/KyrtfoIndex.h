#pragma once

#include "KyrListTypes.h"

class KyrHashTableWithIntAssoc;

/// The positions of the objects of a list of cells or cell manifolds, found in one lookup: each
/// object maps to its first position from 1. Not copied.
class KyrtfoIndex {
 public:
  /// The index of `cells` (null entries are not recorded).
  explicit KyrtfoIndex(const KyrListPtrKyrCell& cells);
  /// The index of `manifolds`.
  explicit KyrtfoIndex(const KyrListPtrKyrCellManifold& manifolds);
  ~KyrtfoIndex();
  KyrtfoIndex(const KyrtfoIndex&) = delete;
  KyrtfoIndex& operator=(const KyrtfoIndex&) = delete;

  /// The first position of `object`, 0 when it is not listed. Without table (after Init) the
  /// invalid-internal-data error is raised.
  int Locate(const void* object) const;
  /// Empties the index: the table is deleted and forgotten (Locate then raises).
  void Init();

 private:
  template <class List>
  void Fill(const List& list);
  KyrHashTableWithIntAssoc* table_ = nullptr;
};
