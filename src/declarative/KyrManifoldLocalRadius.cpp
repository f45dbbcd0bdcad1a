/*
 * Registers the attribute identifier of KyrManifoldLocalRadius as a child of the one of
 * KyrManifoldLocalSpec. A static constant's initializer starts it, and the parent's registration
 * is run on the way.
 */
#include "KyrManifoldLocalRadius.h"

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

short KyrManifoldLocalRadius::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Whichever of the two units is initialized first, the parent is registered before the child,
  // and its marker becomes the child's.
  gMarker = KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrManifoldLocalRadius", "Orx_DRep", &KyrManifoldLocalSpec::GetId(), 1,
                  &KyrManifoldLocalRadius::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrManifoldLocalRadius::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrManifoldLocalRadius::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrManifoldLocalRadius::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrManifoldLocalRadius::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrManifoldLocalRadius::KyrOrxAttrIdSecureInit();
}  // namespace
