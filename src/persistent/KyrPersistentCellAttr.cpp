#include "KyrPersistentCellAttr.h"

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

short KyrPersistentCellAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrPersistentCellAttr", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrPersistentCellAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPersistentCellAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPersistentCellAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPersistentCellAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPersistentCellAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrPersistentCellAttr::KyrOrxAttrIdSecureInit();
}  // namespace
