#include "KyrtfoEdgeRepAttr.h"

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

short KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoEdgeRepAttr", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrtfoEdgeRepAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoEdgeRepAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoEdgeRepAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoEdgeRepAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrtfoEdgeRepAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit();
}  // namespace
