#include "KyrtfoVertexRepAttr.h"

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

short KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoVertexRepAttr", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrtfoVertexRepAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoVertexRepAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoVertexRepAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoVertexRepAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrtfoVertexRepAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit();
}  // namespace
