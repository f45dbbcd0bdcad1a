/*
 * Registers the class under KyrDeclarativeManifoldAgent when the program or library loads, after
 * making sure that the agent is registered.
 */
#include "KyrCellManifoldOffsetCreatorData.h"

#include "KyrDeclarativeManifoldAgent.h"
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

short KyrCellManifoldOffsetCreatorData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The load-time initializer below may run before the agent's, so the agent is brought up here by
  // hand. Where it is already registered, this just fetches the marker.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldOffsetCreatorData", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrCellManifoldOffsetCreatorData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Returns the identifier object even before registration; only KyrOrxAttrIdSecureInit gives it its
// name and parent.
const KyrOrxAttrId& KyrCellManifoldOffsetCreatorData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldOffsetCreatorData::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldOffsetCreatorData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldOffsetCreatorData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldOffsetCreatorData::KyrOrxAttrIdSecureInit();
}  // namespace
