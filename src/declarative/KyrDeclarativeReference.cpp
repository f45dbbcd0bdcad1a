/*
 * Registers the identifier of KyrDeclarativeReference in the domain Orx_DRep, with the root
 * KyrOrxStreamAttribute as parent. No other attribute class is secured before it, so its marker is
 * the root marker.
 */
#include "KyrDeclarativeReference.h"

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

short KyrDeclarativeReference::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDeclarativeReference", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrDeclarativeReference::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Does not secure the identifier itself: code that runs during static initialization has to call
// KyrOrxAttrIdSecureInit first.
const KyrOrxAttrId& KyrDeclarativeReference::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDeclarativeReference::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDeclarativeReference::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDeclarativeReference::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDeclarativeReference::KyrOrxAttrIdSecureInit();
}  // namespace
