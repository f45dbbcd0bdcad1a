#pragma once

#include "KyrOrxHashTable.h"

/// A set of untyped pointers (not owned) that grows with its content: the platform's set of
/// objects hashed by address, with its insertion order and 0-based positional access (see
/// KyrOrxHashTable, whose hash and comparison are the address itself).
class KyrAdaptiveHashTable : public KyrOrxHashTable {
 public:
  using KyrOrxHashTable::KyrOrxHashTable;
};
