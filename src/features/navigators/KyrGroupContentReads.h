#pragma once

#include "live/KyrManifoldGroups.h"

// The contents of a cell-manifold group read as fresh lists, for the feature navigators that walk
// group trees (a null group reads as empty). Private to src/features.
namespace kyr_features {

/// The son groups of `group`.
inline KyrListPtrKyrCellManifoldGroup SonsOf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifoldGroup sons;
  if (group) group->GetSons(sons);
  return sons;
}

/// The cell manifolds `group` holds itself (its leaves), without those of its sons.
inline KyrListPtrKyrCellManifold OwnOf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifold own;
  if (group) group->GetLeaves(own);
  return own;
}

/// Every cell manifold of `group` and of its sons.
inline KyrListPtrKyrCellManifold AllOf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifold all;
  if (group) group->CollectAllCellManifolds(all);
  return all;
}

}  // namespace kyr_features
