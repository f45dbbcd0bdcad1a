/*
 * Registers the navigator below the root KyrManifoldNavigator from a static initializer, then
 * serves its identifier and definition from the state set up there.
 */
#include "KyrCellManifoldNotchNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Handed to SecureInit and otherwise only read in this file, by GetAttributeDef.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrCellManifoldNotchNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Assigned ahead of SecureInit so that, once nonzero, it stops any re-entrant call from
  // registering the class twice.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldNotchNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldNotchNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldNotchNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldNotchNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldNotchNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldNotchNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldNotchNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
