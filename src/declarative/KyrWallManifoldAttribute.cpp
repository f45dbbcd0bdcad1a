/*
 * Ties one attribute identifier to its parent "KyrManifoldAttribute" at load time; the accessors
 * then read the same file-local state that the registration used.
 */
#include "KyrWallManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  // The object is not deleted, so references handed out stay valid even while other globals are
  // being destroyed.
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrWallManifoldAttribute::KyrOrxAttrIdSecureInit() {
  // A non-zero marker means registration has begun, so explicit calls after the load-time one
  // change nothing.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrWallManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrWallManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrWallManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrWallManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrWallManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrWallManifoldAttribute::CreateAttribute");
}

namespace {
// Initialized for the side effect of the call; the value itself is not read.
[[maybe_unused]] const short gSecuredAtLoad = KyrWallManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
