/*
 * Registers this attribute type's identifier directly under the root named KyrManifoldAttribute
 * and gives access to it. The initialiser runs when the file is loaded, or sooner if other code
 * calls it, and the shared gMarker keeps the registration from being repeated.
 */
#include "KyrOffsetLateralFacesManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use, so a call that arrives while other files are still loading finds a
  // constructed object.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrOffsetLateralFacesManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOffsetLateralFacesManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrOffsetLateralFacesManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOffsetLateralFacesManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOffsetLateralFacesManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrOffsetLateralFacesManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOffsetLateralFacesManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrOffsetLateralFacesManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
