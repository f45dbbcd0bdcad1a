/*
 * Sets up the identifier of this attribute class while static objects are initialised, and hands
 * out that identifier and the definition.
 */
#include "KyrOrxSeamAttribute.h"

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

short KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit() {
  // The marker is stored before SecureInit runs, so a repeated or nested call returns here and the
  // identifier is initialised once.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxSeamAttribute", "NoAppDef", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrOrxSeamAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxSeamAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxSeamAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxSeamAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
