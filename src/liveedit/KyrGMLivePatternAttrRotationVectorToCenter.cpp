/*
 * Registers the attribute class KyrGMLivePatternAttrRotationVectorToCenter, child of
 * KyrOrxAttribute, as soon as static initialization reaches this code. Identifier, definition
 * pointer and marker are private to it, and outside code reaches the first two through the
 * getters.
 */
#include "KyrGMLivePatternAttrRotationVectorToCenter.h"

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

short KyrGMLivePatternAttrRotationVectorToCenter::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrRotationVectorToCenter", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrRotationVectorToCenter::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrRotationVectorToCenter::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrRotationVectorToCenter::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrRotationVectorToCenter::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationVectorToCenter::CreateAttribute");
}

namespace {
// The value is not read; the object exists for the call in its initializer. Removing it would
// leave the class unregistered until someone calls KyrOrxAttrIdSecureInit explicitly.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrRotationVectorToCenter::KyrOrxAttrIdSecureInit();
}  // namespace
