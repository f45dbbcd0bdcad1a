#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The record with which the cell manifold creator gathers output cells that come from the same
/// parent cell manifolds with the same journal information, so that each gathering becomes one
/// new cell manifold. The journal value is 0 whenever the flag is 0.
class KyrSetOfCellsParentManifolds {
 public:
  KYR_DECLARE_POOL();

  /// Copies `parents`; appends `cell` when given.
  KyrSetOfCellsParentManifolds(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                               KyrCell* cell, const KyrListPtrKyrCellManifold& parents,
                               unsigned char flag, int value);
  ~KyrSetOfCellsParentManifolds();
  KyrSetOfCellsParentManifolds(const KyrSetOfCellsParentManifolds&) = delete;
  KyrSetOfCellsParentManifolds& operator=(const KyrSetOfCellsParentManifolds&) = delete;

  /// The same number of parents, the same flag, the same value when the flag is set, and every
  /// parent of `other` among these parents (a null parent of `other` makes them different).
  bool IsSame(const KyrSetOfCellsParentManifolds& other) const;
  /// Moves the cells of `other` into this record.
  void Merge(KyrSetOfCellsParentManifolds& other);

  const KyrListPtrKyrCell& GetCells() const { return cells_; }
  const KyrListPtrKyrCellManifold& GetParents() const { return parents_; }
  unsigned char GetFlag() const { return flag_; }
  int GetValue() const { return value_; }

 private:
  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_;
  KyrListPtrKyrCell cells_;
  KyrListPtrKyrCellManifold parents_;
  unsigned char flag_;
  int value_;
};
