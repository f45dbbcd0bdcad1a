#include "KyrOrxRecycleRate.h"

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

short KyrOrxRecycleRate::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxRecycleRate", "KyrOrxRecycleRateDomain",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrOrxRecycleRate::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxRecycleRate::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxRecycleRate::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxRecycleRate::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxRecycleRate::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxRecycleRate::KyrOrxAttrIdSecureInit();
}  // namespace
