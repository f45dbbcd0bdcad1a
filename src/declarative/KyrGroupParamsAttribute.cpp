/*
 * Registers the attribute identifier of KyrGroupSpecParams in "Orx_DRep", with the root identifier
 * "KyrManifoldAttribute" as its parent. The registration is run by the initializer of a static
 * constant, and a later call finds the stored marker and returns it.
 */
#include "KyrGroupParamsAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Created on first use, so a call made from another unit's static initializer still finds a
  // constructed identifier.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrGroupSpecParams::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGroupSpecParams", "Orx_DRep", KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrGroupSpecParams::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGroupSpecParams::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGroupSpecParams::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGroupSpecParams::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGroupSpecParams::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGroupSpecParams::KyrOrxAttrIdSecureInit();
}  // namespace
