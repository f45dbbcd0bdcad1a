/*
 * Registers the carrier under KyrDeclarativeManifoldAgent and is itself the registered parent of
 * the two group splitter classes, whose registration calls this one.
 */
#include "KyrCellManifoldGroupCarrier.h"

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

short KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit() {
  // Several routes lead here, namely this file's own load-time call and those of the derived
  // classes, so repeated calls must be harmless.
  if (gMarker != 0) return gMarker;
  // The agent goes first because its identifier is passed as parent just below.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldGroupCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrCellManifoldGroupCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldGroupCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldGroupCarrier::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldGroupCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
