/*
 * Registers the class as a child of KyrDeclarativeManifoldAgent, making sure that the agent has
 * gone through its own registration first.
 */
#include "KyrCellManifoldCreator.h"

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

short KyrCellManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // C++ leaves the order of static initialization between source files open, so the parent is
  // initialized explicitly here instead of relying on its own load-time call. Its returned marker
  // becomes this class's marker.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldCreator", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(),
                  1, &KyrCellManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrCellManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
