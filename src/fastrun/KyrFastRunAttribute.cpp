#include "KyrFastRunAttribute.h"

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

short KyrFastRunAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrFastRunAttribute", "FastRun", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrFastRunAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFastRunAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFastRunAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFastRunAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFastRunAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrFastRunAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
