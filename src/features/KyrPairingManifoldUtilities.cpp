/*
 * Finds the pairing group of a cell manifold or face by searching the groups of one layer, and
 * reads a group's attribute as a pairing attribute; the face search hands over to the manifold
 * search.
 */
#include "KyrPairingManifoldUtilities.h"

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrPairingManifoldAttribute.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KyrPairingManifoldAttribute* KyrPairingManifoldUtilities::GetPairingManifoldAttribute(
    KyrCellManifoldGroup* group) {
  if (!group) return nullptr;
  return dynamic_cast<KyrPairingManifoldAttribute*>(group->GetManifoldAttribute());
}

KyrCellManifoldGroup* KyrPairingManifoldUtilities::GetPairingManifoldGroup(
    KyrLiveBody* liveBody, KyrCellManifold* manifold) {
  if (!liveBody || !manifold) return nullptr;
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody->GetCellManifoldGroups(
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer(), groups);
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) continue;
    KyrListPtrKyrCellManifold manifolds;
    group->CollectAllCellManifolds(manifolds);
    // Positions count from 1, so 0 means the manifold is not in this group.
    if (manifolds.Locate(manifold) > 0) return group;
  }
  return nullptr;
}

KyrCellManifoldGroup* KyrPairingManifoldUtilities::GetPairingManifoldGroup(KyrLiveBody* liveBody,
                                                                           KyrFace* face) {
  if (!liveBody || !face) return nullptr;
  // A face without a cell manifold gives null, which the other overload's own null test turns into
  // a null result.
  return GetPairingManifoldGroup(liveBody, KyrGMTessformUtilities::GetCellManifold(face, liveBody));
}
