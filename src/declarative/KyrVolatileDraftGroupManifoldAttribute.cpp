/*
 * Registers one attribute identifier below "KyrManifoldAttribute" while the globals are
 * initialized, then hands out that identifier and the definition pointer given to the
 * registration.
 */
#include "KyrVolatileDraftGroupManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on the first call, so a load-time initializer elsewhere can use it before this file's
  // globals are ready.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Constant initializers take effect before any dynamic one, so they cannot wipe what the load-time
// registration stores.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit, so that a nested call stops at the guard, which needs a non-zero
  // marker.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrVolatileDraftGroupManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrVolatileDraftGroupManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrVolatileDraftGroupManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVolatileDraftGroupManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrVolatileDraftGroupManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrVolatileDraftGroupManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
