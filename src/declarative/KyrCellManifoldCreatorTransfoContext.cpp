/*
 * Registers the class below KyrDeclarativeManifoldAgent at load, with the parent's registration
 * pulled in on demand, and exposes the identifier and definition that result.
 */
#include "KyrCellManifoldCreatorTransfoContext.h"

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

short KyrCellManifoldCreatorTransfoContext::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // This must precede SecureInit, which takes the agent's identifier as parent. The agent's marker
  // is reused here, so a nonzero one also closes this class's guard.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldCreatorTransfoContext", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrCellManifoldCreatorTransfoContext::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldCreatorTransfoContext::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldCreatorTransfoContext::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldCreatorTransfoContext::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldCreatorTransfoContext::CreateAttribute");
}

namespace {
// The initializer triggers registration without any caller, provided that this object file is
// linked in.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldCreatorTransfoContext::KyrOrxAttrIdSecureInit();
}  // namespace
