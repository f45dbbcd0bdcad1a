/*
 * Registers this attribute type's identifier below that of the extrusion attribute, so the
 * extrusion initialiser has to run before the parent identifier is used. The file's load-time
 * constant starts this chain, and gMarker keeps the parent's marker so that repeated calls return
 * it at once.
 */
#include "KyrPadPocketManifoldAttribute.h"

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

short KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // This call is harmless to repeat for sibling types, as each of them simply receives the marker
  // of the shared parent.
  gMarker = KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrPadPocketManifoldAttribute", "Orx_DRep",
                  &KyrExtrusionManifoldAttribute::GetId(), 1,
                  &KyrPadPocketManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPadPocketManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPadPocketManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPadPocketManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
