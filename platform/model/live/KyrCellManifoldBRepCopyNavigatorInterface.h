#pragma once

#include <string>

#include "KyrListTypes.h"
#include "live/KyrCellManifoldGroupNavigator.h"

/// The platform interface of the navigator of a group copied from a B-rep (a body copied as is):
/// the group navigator, and the cells of the group's cell manifolds.
class KyrCellManifoldBRepCopyNavigatorInterface : public KyrCellManifoldGroupNavigator {
 public:
  /// A navigator named `name` (its class name).
  explicit KyrCellManifoldBRepCopyNavigatorInterface(std::string name)
      : KyrCellManifoldGroupNavigator(std::move(name)) {}
  /// Empties `lists`, then appends one new list per cell manifold of the group, filled with that
  /// cell manifold's cells; the caller owns the new lists. 0, or 0x80004005 when the navigator
  /// has no group.
  virtual long GetCellsOfCellManifolds(KyrListPtrOf<KyrListPtrKyrCell>& lists) = 0;
};
