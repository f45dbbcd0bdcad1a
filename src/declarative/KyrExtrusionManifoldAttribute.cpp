/*
 * Registers the identifier of KyrExtrusionManifoldAttribute at load under the root
 * KyrManifoldAttribute, which is named by a string rather than by a class's GetId. Later calls of
 * KyrOrxAttrIdSecureInit just return the marker.
 */
#include "KyrExtrusionManifoldAttribute.h"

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

short KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit, so a nested call during the registration would return at the guard
  // instead of starting again.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrExtrusionManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrExtrusionManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrExtrusionManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrExtrusionManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrExtrusionManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrExtrusionManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
