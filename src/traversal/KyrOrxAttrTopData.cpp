/*
 * Registers an attribute class under its root identifier while static objects are initialised,
 * with CreateAttribute as its creation function. The load-time constant at the end triggers the
 * registration, and a marker makes later calls return at once.
 */
#include "KyrOrxAttrTopData.h"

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

short KyrOrxAttrTopData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The marker is set before registering, so a nested call would return instead of registering
  // twice.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxAttrTopData", "KyrOrxDUMMYDefTopData",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1, &KyrOrxAttrTopData::CreateAttribute, 0,
                  gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxAttrTopData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxAttrTopData::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxAttrTopData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxAttrTopData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxAttrTopData::KyrOrxAttrIdSecureInit();
}  // namespace
