/*
 * Registers the attribute identifier of the pairing-group navigator below the root
 * "KyrManifoldNavigator" while the program's static objects are initialised, and hands out that
 * identifier and the definition pointer through static getters.
 */
#include "KyrCellManifoldPairingGroupNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on first use, so an initializer in another source file that runs earlier still gets a
  // constructed identifier.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrCellManifoldPairingGroupNavigator::KyrOrxAttrIdSecureInit() {
  // A nonzero marker means registration has already started, so a repeated call skips SecureInit.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldPairingGroupNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldPairingGroupNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldPairingGroupNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldPairingGroupNavigator::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldPairingGroupNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldPairingGroupNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldPairingGroupNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
