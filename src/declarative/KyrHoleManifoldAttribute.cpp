/*
 * Registers the attribute identifier of KyrHoleManifoldAttribute as a child of the one of
 * KyrExtrusionManifoldAttribute. The initializer of a static constant starts the registration,
 * which first runs the parent's.
 */
#include "KyrHoleManifoldAttribute.h"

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

short KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // C++ leaves the order of static initialization between units open, so the parent's registration
  // is called here rather than assumed done. Its marker is also kept as this class's own.
  gMarker = KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrHoleManifoldAttribute", "Orx_DRep", &KyrExtrusionManifoldAttribute::GetId(),
                  1, &KyrHoleManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrHoleManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrHoleManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrHoleManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
