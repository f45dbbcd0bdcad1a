#include "KyrVqEdgeSharpnessAttr.h"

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

short KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrVqEdgeSharpnessAttr", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrVqEdgeSharpnessAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrVqEdgeSharpnessAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVqEdgeSharpnessAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrVqEdgeSharpnessAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrVqEdgeSharpnessAttr::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit();
}  // namespace
