#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifold;

/// A basket that sorts cell manifolds by their update state: up to date, not up to date, in
/// collision, already treated. No list holds a cell manifold twice nor a null one; the cell
/// manifolds are not owned.
class KyrtfoUpToDatePannier {
 public:
  KYR_DECLARE_POOL();
  KyrtfoUpToDatePannier() = default;
  virtual ~KyrtfoUpToDatePannier();

  void AppendUpToDateCellManifold(KyrCellManifold* manifold);
  void AppendNotUpToDateCellManifold(KyrCellManifold* manifold);
  void AppendInCollisionCellManifold(KyrCellManifold* manifold);
  void AppendUpToDateCellManifoldList(const KyrListPtrKyrCellManifold& manifolds);
  void AppendNotUpToDateCellManifoldList(const KyrListPtrKyrCellManifold& manifolds);
  void AppendInCollisionCellManifoldList(const KyrListPtrKyrCellManifold& manifolds);
  void AppendAlreadyTreatedCMList(const KyrListPtrKyrCellManifold& manifolds);
  /// Each replaces the content of `out` by the list.
  void GetUpToDateCMList(KyrListPtrKyrCellManifold& out) const { out = upToDate_; }
  void GetNotUpToDateCMList(KyrListPtrKyrCellManifold& out) const { out = notUpToDate_; }
  void GetCollisionCMList(KyrListPtrKyrCellManifold& out) const { out = inCollision_; }
  /// Replaces the content of `out` by the not-up-to-date list followed by the up-to-date list.
  void GetImpactedCMList(KyrListPtrKyrCellManifold& out) const;
  /// Whether the list holds `manifold` (false for null).
  unsigned char IsInCollision(KyrCellManifold* manifold) const;
  unsigned char IsAlreadyTreatedCM(KyrCellManifold* manifold) const;

 private:
  KyrListPtrKyrCellManifold upToDate_;
  KyrListPtrKyrCellManifold notUpToDate_;
  KyrListPtrKyrCellManifold inCollision_;
  KyrListPtrKyrCellManifold alreadyTreated_;
};
