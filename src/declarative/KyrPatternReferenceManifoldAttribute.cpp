/*
 * Registers KyrPatternReferenceManifoldAttribute at load time as a child of the root
 * "KyrManifoldAttribute" and serves its identifier and definition to callers.
 */
#include "KyrPatternReferenceManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero stands for "not registered yet". The constant initial value is in place before dynamic
// initializers run, so an early call from another file is not undone later.
short gMarker = 0;
}  // namespace

short KyrPatternReferenceManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrPatternReferenceManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrPatternReferenceManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPatternReferenceManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPatternReferenceManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrPatternReferenceManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPatternReferenceManifoldAttribute::CreateAttribute");
}

namespace {
// If another initializer has already triggered the registration, this only reads the marker back.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrPatternReferenceManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
