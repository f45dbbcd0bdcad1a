#include "KyrFilletManifoldCreatorInfraContext.h"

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

short KyrFilletManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrFilletManifoldCreatorInfraContext", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrFilletManifoldCreatorInfraContext::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFilletManifoldCreatorInfraContext::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFilletManifoldCreatorInfraContext::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrFilletManifoldCreatorInfraContext::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorInfraContext::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrFilletManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit();
}  // namespace
