/*
 * Registers the attribute class's identifier once as the library loads, with gMarker turning later
 * calls into plain returns, and hands out the identifier and its definition.
 */
#include "KyrTopToolsAttr.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use, so it exists even when another file's static initialiser asks first.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrTopToolsAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before registering, so a nested call returns at once.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrTopToolsAttr", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrTopToolsAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrTopToolsAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTopToolsAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTopToolsAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrTopToolsAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrTopToolsAttr::KyrOrxAttrIdSecureInit();
}  // namespace
