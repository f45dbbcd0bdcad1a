#include "KyrGMLivePatternAttr.h"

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

short KyrGMLivePatternAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttr", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMLivePatternAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGMLivePatternAttr::KyrOrxAttrIdSecureInit();
}  // namespace
