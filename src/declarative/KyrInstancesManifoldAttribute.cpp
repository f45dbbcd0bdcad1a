/*
 * Registers the attribute identifier of KyrInstancesManifoldAttribute in "Orx_DRep", with the root
 * identifier "KyrManifoldAttribute" as its parent. A static constant's initializer runs it, and
 * the marker keeps later calls from registering again.
 */
#include "KyrInstancesManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Constant initialization sets this to 0 before the dynamic initializers run, so the guard also
// holds for a call coming from another unit.
short gMarker = 0;
}  // namespace

short KyrInstancesManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrInstancesManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrInstancesManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrInstancesManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrInstancesManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrInstancesManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrInstancesManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrInstancesManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
