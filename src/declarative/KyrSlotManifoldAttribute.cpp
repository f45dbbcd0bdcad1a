/*
 * Registers KyrSlotManifoldAttribute at load time as a child of KyrExtrusionManifoldAttribute,
 * whose own initialization it triggers first.
 */
#include "KyrSlotManifoldAttribute.h"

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

short KyrSlotManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent's initialization has to come before its identifier is passed to SecureInit below.
  // Its result also becomes this class's marker, so the test above works only if that result is
  // nonzero.
  gMarker = KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrSlotManifoldAttribute", "Orx_DRep", &KyrExtrusionManifoldAttribute::GetId(),
                  1, &KyrSlotManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrSlotManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrSlotManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrSlotManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrSlotManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrSlotManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
