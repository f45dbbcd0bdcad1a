/*
 * Registers the attribute identifier of KyrInstancesManifoldSpecificationAttribute in "Orx_DRep",
 * with the root identifier "KyrManifoldAttribute" as its parent. The class and its registered name
 * say "Specification" where the file name says "Description". A static constant's initializer runs
 * the registration.
 */
#include "KyrInstancesManifoldDescriptionAttribute.h"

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

short KyrInstancesManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit() {
  // A marker other than 0 means the registration was already started, and the call returns without
  // reaching SecureInit.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrInstancesManifoldSpecificationAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrInstancesManifoldSpecificationAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrInstancesManifoldSpecificationAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrInstancesManifoldSpecificationAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrInstancesManifoldSpecificationAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrInstancesManifoldSpecificationAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrInstancesManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
