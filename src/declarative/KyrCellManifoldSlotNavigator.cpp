/*
 * Registers the slot navigator's attribute identifier below the root "KyrManifoldNavigator" during
 * static initialisation and gives read access to it afterwards.
 */
#include "KyrCellManifoldSlotNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

// Can be called from any initializer: the marker starts as a constant 0 and Id() builds its object
// on demand, so neither depends on this file's own dynamic initialisation having run.
short KyrCellManifoldSlotNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldSlotNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldSlotNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldSlotNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldSlotNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldSlotNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldSlotNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldSlotNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
