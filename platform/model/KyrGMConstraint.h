#pragma once

#include "KyrListTypes.h"

/// A support of a geometric-modeler constraint: the geometry the constraint rests on, handed
/// out by the constraint and deleted by whoever asked for it. Its cell-manifold view names it
/// as cell manifolds of bodies.
class KyrGMConstraintSupport {
 public:
  virtual ~KyrGMConstraintSupport() = default;
  /// Fills `manifolds` and, position by position, the body each one is read in (`bodies`);
  /// false when the support has no cell-manifold view of itself (the lists are then left as
  /// they were).
  virtual bool GetCellManifoldView(KyrListPtrKyrCellManifold& manifolds,
                                   KyrListPtrKyrBody& bodies) = 0;
};

/// A constraint of the geometric modeler, as the topology's trackers read it: its supports by
/// index.
class KyrGMConstraint {
 public:
  virtual ~KyrGMConstraint() = default;
  /// Gives a new support object for the support at `index` (0 based), which the caller deletes;
  /// answers 0 on success, another status otherwise. The support may be null.
  virtual long GetSupport(int index, KyrGMConstraintSupport*& support) = 0;
};
