#include "KyrLiveBodyOrx.h"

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

short KyrLiveBodyOrx::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrLiveBodyOrx", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrLiveBodyOrx::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrLiveBodyOrx::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrLiveBodyOrx::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrLiveBodyOrx::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrLiveBodyOrx::KyrOrxAttrIdSecureInit();
}  // namespace
