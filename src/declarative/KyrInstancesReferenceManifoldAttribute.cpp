/*
 * Registers the attribute identifier of KyrInstancesReferenceManifoldAttribute in "Orx_DRep", with
 * the root identifier "KyrManifoldAttribute" as its parent. The registration is started by the
 * initializer of a static constant, and later calls return the stored marker.
 */
#include "KyrInstancesReferenceManifoldAttribute.h"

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

short KyrInstancesReferenceManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrInstancesReferenceManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrInstancesReferenceManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrInstancesReferenceManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrInstancesReferenceManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrInstancesReferenceManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrInstancesReferenceManifoldAttribute::CreateAttribute");
}

namespace {
// The constant exists for its initializer, which performs the registration; nothing reads its
// value, hence maybe_unused.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrInstancesReferenceManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
