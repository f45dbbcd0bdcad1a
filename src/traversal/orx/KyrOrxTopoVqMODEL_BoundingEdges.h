#pragma once

#include "KyrOrxHashTableWithAssoc.h"

/// Edges (keyed by their interfaces) and the engine bounding edges of each, each bounding edge
/// once, as a KyrSubdArrayBoundingEdgeP owned by the table's deleter
/// (KyrOrxTopoVqMODEL::DeleteArrayBoundingEdgeHashTable).
class KyrArrayBoundingEdgeHashTable : public KyrOrxHashTableWithAssoc {
 public:
  explicit KyrArrayBoundingEdgeHashTable(int size) : KyrOrxHashTableWithAssoc(size) {}
};
