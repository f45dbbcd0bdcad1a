/*
 * Registers the attribute identifier under the stream attribute root while static objects are
 * initialised, then hands out that identifier and its definition.
 */
#include "KyrOrxNonManifoldSensor.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use, so it is there even if another file's static initialiser asks for it first.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrOrxNonManifoldSensor::KyrOrxAttrIdSecureInit() {
  // A non-zero marker ends the call here, so SecureInit is not run again.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxNonManifoldSensor", "KyrOrxNonManifoldSensor_001",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrOrxNonManifoldSensor::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxNonManifoldSensor::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxNonManifoldSensor::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxNonManifoldSensor::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxNonManifoldSensor::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxNonManifoldSensor::KyrOrxAttrIdSecureInit();
}  // namespace
