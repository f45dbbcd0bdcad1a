/*
 * Secures the identifier of KyrDeclarativeManifoldCarrierTransfoContext at load, with the agent's
 * identifier as its parent and the agent's marker as its own. Repeated calls return that marker
 * and leave the identifier alone.
 */
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"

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

short KyrDeclarativeManifoldCarrierTransfoContext::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // This call returns at once if the agent is already secured and secures it now if not, so that
  // the parent passed below is ready in either case.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDeclarativeManifoldCarrierTransfoContext", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDeclarativeManifoldCarrierTransfoContext::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDeclarativeManifoldCarrierTransfoContext::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDeclarativeManifoldCarrierTransfoContext::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrDeclarativeManifoldCarrierTransfoContext::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldCarrierTransfoContext::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDeclarativeManifoldCarrierTransfoContext::KyrOrxAttrIdSecureInit();
}  // namespace
