/*
 * Gives KyrChamferManifoldCreatorInfraContext its attribute identity at load time, as a child of
 * KyrDeclarativeManifoldAgent. The registration is guarded by a marker, so an explicit call to
 * KyrOrxAttrIdSecureInit and the one made by the load-time constant can come in either order.
 */
#include "KyrChamferManifoldCreatorInfraContext.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Created on first use, so load-time code in another file can ask for the identifier before this
  // file's own initialisers have run.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrChamferManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrChamferManifoldCreatorInfraContext", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrChamferManifoldCreatorInfraContext::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrChamferManifoldCreatorInfraContext::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrChamferManifoldCreatorInfraContext::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrChamferManifoldCreatorInfraContext::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrChamferManifoldCreatorInfraContext::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrChamferManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit();
}  // namespace
