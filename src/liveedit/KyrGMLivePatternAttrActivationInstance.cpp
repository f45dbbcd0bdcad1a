#include "KyrGMLivePatternAttrActivationInstance.h"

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

short KyrGMLivePatternAttrActivationInstance::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrActivationInstance", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrActivationInstance::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrActivationInstance::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrActivationInstance::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrActivationInstance::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrActivationInstance::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrActivationInstance::KyrOrxAttrIdSecureInit();
}  // namespace
