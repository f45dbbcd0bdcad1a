/*
 * Enters this attribute type under the root KyrManifoldAttribute, with its name, its domain string
 * and its creation function. The entry is made while the file loads, and the accessors then return
 * the same identifier and definition to each caller.
 */
#include "KyrOffsetManifoldAttribute.h"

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

short KyrOffsetManifoldAttribute::KyrOrxAttrIdSecureInit() {
  // Zero means not yet registered, so the marker stored below must be non-zero for later calls to
  // stop here.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOffsetManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrOffsetManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOffsetManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOffsetManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOffsetManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOffsetManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
