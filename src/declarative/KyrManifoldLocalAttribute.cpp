/*
 * Registers the attribute identifier of KyrManifoldLocalSpec in "Orx_DRep", with the root
 * identifier "KyrOrxStreamAttribute" as its parent. A static constant's initializer runs the
 * registration unless another unit's initializer has called it before.
 */
#include "KyrManifoldLocalAttribute.h"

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

short KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit() {
  // That earlier call can come from a derived class registering itself, as KyrManifoldLocalRadius
  // does.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrManifoldLocalSpec", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxStreamAttribute"),
                  1, &KyrManifoldLocalSpec::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrManifoldLocalSpec::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrManifoldLocalSpec::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrManifoldLocalSpec::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrManifoldLocalSpec::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit();
}  // namespace
