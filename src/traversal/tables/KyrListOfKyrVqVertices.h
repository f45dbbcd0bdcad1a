#pragma once

#include "KyrListPtrOf.h"

class KyrVqVertex;

/// A list of model vertices (positions from 1), as body duplication and the splitting of shells
/// by wires use it: the typed pointer list, sorted with a caller's comparator.
class KyrListOfKyrVqVertices : public KyrListPtrOf<KyrVqVertex> {
 public:
  using KyrListPtrOf<KyrVqVertex>::KyrListPtrOf;

  /// Sorts the vertices in place with the C library's quick sort, `compare` telling the order
  /// of two vertices (negative, 0, positive). The comparator is kept in one process-wide slot
  /// while the sort runs: sorts must not run at the same time on two threads.
  void QuickSort(int (*compare)(KyrVqVertex*, KyrVqVertex*));
};
