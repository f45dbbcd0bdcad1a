/*
 * Makes the attribute class KyrGMLivePatternAttrRotationAngle known to the platform at load time,
 * below KyrOrxAttribute. The securing function does the work once, and the getters expose the
 * identifier and definition it worked on.
 */
#include "KyrGMLivePatternAttrRotationAngle.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// This pointer and the marker have constant initial values, set before any initializer that runs
// code. Securing from another file's initializer is therefore not undone when this file's own
// initializers run.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrGMLivePatternAttrRotationAngle::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrRotationAngle", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrRotationAngle::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrRotationAngle::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrRotationAngle::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrRotationAngle::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationAngle::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrRotationAngle::KyrOrxAttrIdSecureInit();
}  // namespace
