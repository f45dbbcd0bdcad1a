#include "KyrGMLiveChangeAttribute.h"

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

short KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLiveSpecChg", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLiveSpecChg::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLiveSpecChg::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLiveSpecChg::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMLiveSpecChg::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLiveSpecChg::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit();
}  // namespace
