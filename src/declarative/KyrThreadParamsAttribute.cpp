/*
 * Registers the identifier of KyrThreadSpecParams under that of KyrGroupSpecParams during static
 * initialization, and hands out the identifier and its definition.
 */
#include "KyrThreadParamsAttribute.h"

#include "KyrGroupParamsAttribute.h"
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

short KyrThreadSpecParams::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Calling the parent here makes the result independent of which source file is initialized
  // first. The marker is stored before SecureInit runs, so a nested call would return at once.
  gMarker = KyrGroupSpecParams::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrThreadSpecParams", "Orx_DRep", &KyrGroupSpecParams::GetId(), 1,
                  &KyrThreadSpecParams::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrThreadSpecParams::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrThreadSpecParams::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrThreadSpecParams::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrThreadSpecParams::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrThreadSpecParams::KyrOrxAttrIdSecureInit();
}  // namespace
