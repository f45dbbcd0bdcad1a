/*
 * Secures the identifier of KyrDeclarativeManifoldCarrier as a child of that of
 * KyrDeclarativeManifoldAgent. The static initializer at the end starts it, and a marker keeps it
 * to one run.
 */
#include "KyrDeclarativeManifoldCarrier.h"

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

short KyrDeclarativeManifoldCarrier::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Securing the parent first makes the load order of the two files irrelevant: whichever
  // initializer runs first, the agent's GetId below yields an identifier that is already secured.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDeclarativeManifoldCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDeclarativeManifoldCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDeclarativeManifoldCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDeclarativeManifoldCarrier::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDeclarativeManifoldCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDeclarativeManifoldCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
