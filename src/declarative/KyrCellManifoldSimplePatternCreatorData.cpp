/*
 * Registers the attribute identifier of the simple pattern creator data as a child of the
 * KyrDeclarativeManifoldAgent identifier, making sure that the parent's own registration has been
 * called first.
 */
#include "KyrCellManifoldSimplePatternCreatorData.h"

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

short KyrCellManifoldSimplePatternCreatorData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Must stay ahead of SecureInit, which receives the parent's identifier: the agent's own
  // load-time initializer may not have run yet. The agent's marker is shared, so both classes
  // report the same value.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldSimplePatternCreatorData", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrCellManifoldSimplePatternCreatorData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldSimplePatternCreatorData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldSimplePatternCreatorData::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldSimplePatternCreatorData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldSimplePatternCreatorData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldSimplePatternCreatorData::KyrOrxAttrIdSecureInit();
}  // namespace
