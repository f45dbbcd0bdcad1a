/*
 * Registers the class as a child of KyrCellManifoldCreator, itself a child of
 * KyrDeclarativeManifoldAgent, bringing up both ancestors when needed.
 */
#include "KyrCellManifoldMerger.h"

#include "KyrCellManifoldCreator.h"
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

short KyrCellManifoldMerger::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The direct parent is enough here, because its own initialization calls the agent's. Changing
  // the parent means changing this call and the identifier passed to SecureInit together.
  gMarker = KyrCellManifoldCreator::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldMerger", "Orx_DRep_Agent", &KyrCellManifoldCreator::GetId(), 1,
                  &KyrCellManifoldMerger::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldMerger::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldMerger::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldMerger::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldMerger::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrCellManifoldMerger::KyrOrxAttrIdSecureInit();
}  // namespace
