/*
 * Registers this attribute type's identifier as a child of the extrusion attribute's identifier
 * and hands out that identifier and its definition. Loading the file triggers the registration
 * through gSecuredAtLoad. If other code calls the initialiser earlier, gMarker turns the load-time
 * call into a plain return.
 */
#include "KyrNotchManifoldAttribute.h"

#include "KyrExtrusionManifoldAttribute.h"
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

short KyrNotchManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent goes first because the load order of source files is not fixed, and its identifier
  // is passed on below.
  gMarker = KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrNotchManifoldAttribute", "Orx_DRep", &KyrExtrusionManifoldAttribute::GetId(),
                  1, &KyrNotchManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrNotchManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrNotchManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrNotchManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrNotchManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrNotchManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
