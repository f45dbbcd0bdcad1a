/*
 * Registers the identifier of the offset reference attribute under the root KyrManifoldAttribute
 * and exposes it with its definition. Initialisation is driven by a constant at the end of the
 * file, and it may also be requested earlier, since the state it needs does not depend on load
 * order.
 */
#include "KyrOffsetReferenceManifoldAttribute.h"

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

short KyrOffsetReferenceManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOffsetReferenceManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrOffsetReferenceManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOffsetReferenceManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOffsetReferenceManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrOffsetReferenceManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOffsetReferenceManifoldAttribute::CreateAttribute");
}

namespace {
// The constant exists for the side effect of its initialiser; nothing reads it, hence the
// maybe_unused mark.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrOffsetReferenceManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
