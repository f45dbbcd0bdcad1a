/*
 * Registers the pairing attribute's identifier under the root KyrManifoldAttribute and returns it
 * through GetId. Code that needs the identifier while the program is still loading should call the
 * initialiser first, because this file's own load-time call may not have run yet.
 */
#include "KyrPairingManifoldAttribute.h"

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

short KyrPairingManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrPairingManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrPairingManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Returns the identifier without registering it, so registration depends on the initialiser having
// run.
const KyrOrxAttrId& KyrPairingManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPairingManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPairingManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPairingManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrPairingManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
