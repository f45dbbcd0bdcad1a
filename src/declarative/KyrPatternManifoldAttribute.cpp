/*
 * Registers the identifier of KyrPatternManifoldAttribute under the root "KyrManifoldAttribute"
 * while the program loads. The initializer at the end calls KyrOrxAttrIdSecureInit, which fills
 * the object that GetId hands out.
 */
#include "KyrPatternManifoldAttribute.h"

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

short KyrPatternManifoldAttribute::KyrOrxAttrIdSecureInit() {
  // A nonzero marker means that registration has begun, so a second call returns it and does not
  // call SecureInit again.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrPatternManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrPatternManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPatternManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPatternManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPatternManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPatternManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrPatternManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
