/*
 * Registers the navigator under the root KyrManifoldNavigator before normal program code asks for
 * it, and gives access to the identifier and definition.
 */
#include "KyrCellManifoldHoleNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Shared by the load-time call and explicit ones. The test and the later write are not
// synchronized, so first registration is expected on one thread, as during loading.
short gMarker = 0;
}  // namespace

short KyrCellManifoldHoleNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldHoleNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldHoleNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldHoleNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldHoleNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldHoleNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldHoleNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldHoleNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
