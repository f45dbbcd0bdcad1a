/*
 * Supplies the base navigator's defaults: with no network group here, membership is false until a
 * derived class overrides GetNetworkGroup.
 */
#include "KyrCellManifoldGroupNavigator.h"

#include "live/KyrManifoldGroups.h"

KyrCellManifoldGroupNavigator::KyrCellManifoldGroupNavigator(std::string name)
    : KyrManifoldNavigator(std::move(name)) {}

KyrCellManifoldGroupNavigator::~KyrCellManifoldGroupNavigator() = default;

long KyrCellManifoldGroupNavigator::GetNetworkGroup(KyrCellManifoldGroup*&) { return 0x80004005L; }

bool KyrCellManifoldGroupNavigator::BelongsToGroup(KyrCellManifold* manifold) {
  KyrCellManifoldGroup* group = nullptr;
  if (!manifold || GetNetworkGroup(group) != 0 || !group) return false;
  KyrListPtrKyrCellManifold all;
  group->CollectAllCellManifolds(all);
  // Locate gives a position counted from 1, so 0 means absent.
  return all.Locate(manifold) > 0;
}
