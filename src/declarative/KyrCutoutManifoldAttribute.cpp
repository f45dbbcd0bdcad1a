/*
 * Registers the cutout attribute's identifier during static initialisation, directly below the
 * root "KyrManifoldAttribute" and with the type text "Orx_DRep".
 */
#include "KyrCutoutManifoldAttribute.h"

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

short KyrCutoutManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // A root child takes the fixed root marker, as there is no parent class whose registration has
  // to be called first. It is set before SecureInit, so a nonzero marker means started, not
  // finished.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCutoutManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrCutoutManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCutoutManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCutoutManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCutoutManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCutoutManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrCutoutManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
