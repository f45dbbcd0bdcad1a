#pragma once

#include "KyrGeomHashTableOf.h"
#include "KyrListTypes.h"

class KyrCellManifoldGroup;

/// A set of cell-manifold groups keyed by persistent tag.
class KyrCellManifoldGroupHashTable
    : public KyrGeomHashTableOf<KyrCellManifoldGroup, KyrListPtrKyrCellManifoldGroup> {
 public:
  using KyrGeomHashTableOf::KyrGeomHashTableOf;
  /// The type identifier of cell-manifold groups.
  unsigned GetType() const override;
  KyrCellManifoldGroupHashTable* GetAsCMGroupHT() override { return this; }
};
