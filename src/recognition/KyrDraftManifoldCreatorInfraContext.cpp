#include "KyrDraftManifoldCreatorInfraContext.h"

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

short KyrDraftManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDraftManifoldCreatorInfraContext", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDraftManifoldCreatorInfraContext::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDraftManifoldCreatorInfraContext::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDraftManifoldCreatorInfraContext::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrDraftManifoldCreatorInfraContext::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreatorInfraContext::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDraftManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit();
}  // namespace
