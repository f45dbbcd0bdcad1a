#include "KyrDRepName.h"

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

short KyrDRepName::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDRepName", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrDRepName::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDRepName::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepName::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDRepName::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDRepName::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDRepName::KyrOrxAttrIdSecureInit();
}  // namespace
