#pragma once

#include <cstddef>

#include "KyrOrxHashTable.h"
#include "KyrOrxPool.h"

/// A hash set of 3D bars (`KyrSubd3DBar` pointers, not owned) on the platform's pointer table:
/// insertion, lookup, removal and size are the table's, on pointer identity. Objects of the
/// class come from its pool (TOPO family, 100 objects a block).
class KyrSubdSet3DBarP : public KyrOrxHashTable {
 public:
  /// An empty set sized for about `size` entries.
  explicit KyrSubdSet3DBarP(int size = 0);
  ~KyrSubdSet3DBarP() override;

  /// Pooled allocation; null when the pool has no memory (nothing is then constructed).
  static void* operator new(std::size_t size) noexcept;
  /// Gives the memory back to the class pool.
  static void operator delete(void* p);

 private:
  static KyrOrxNewMetaBloc* poolHandle_;
};
