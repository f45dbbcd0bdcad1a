/*
 * Performs the one-time registration of KyrGMLivePatternAttrRotationAxis under KyrOrxAttribute.
 * Control enters through the static object at the end, passes the marker test, and reaches
 * SecureInit with the identifier that GetId answers.
 */
#include "KyrGMLivePatternAttrRotationAxis.h"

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

short KyrGMLivePatternAttrRotationAxis::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrRotationAxis", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrRotationAxis::CreateAttribute, 0, gDefinition);
  // The first call and every later one answer the same value, so callers cannot tell from the
  // result whether this call did the registration. The marker must be set before SecureInit to
  // stop a nested call.
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrRotationAxis::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrRotationAxis::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrRotationAxis::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationAxis::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrRotationAxis::KyrOrxAttrIdSecureInit();
}  // namespace
