/*
 * Registers the attribute class with its identifier while static objects are being initialised,
 * and hands out that identifier and the definition pointer given to the registration.
 */
#include "KyrEdgeCheckAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use, so another static initialiser can call GetId before this file's own have
  // run.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrEdgeCheckAttribute::KyrOrxAttrIdSecureInit() {
  // A non-zero marker ends later calls here; it is set before SecureInit, so a nested call does
  // not register twice.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrEdgeCheckAttribute", "Topology", KyrOrxAttrId::Root("KyrOrxStreamAttribute"),
                  1, &KyrEdgeCheckAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrEdgeCheckAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrEdgeCheckAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrEdgeCheckAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrEdgeCheckAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrEdgeCheckAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
