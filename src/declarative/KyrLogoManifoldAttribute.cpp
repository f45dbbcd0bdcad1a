/*
 * Registers the attribute identifier of KyrLogoManifoldAttribute in "Orx_DRep", with the root
 * identifier "KyrManifoldAttribute" as its parent. A static constant's initializer runs the
 * registration, and the marker makes repeated calls harmless.
 */
#include "KyrLogoManifoldAttribute.h"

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

short KyrLogoManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // The parent is named through Root, so no registration function of a parent class has to be
  // called first.
  Id().SecureInit("KyrLogoManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrLogoManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrLogoManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrLogoManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrLogoManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrLogoManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrLogoManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
