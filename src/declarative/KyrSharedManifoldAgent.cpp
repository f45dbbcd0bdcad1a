#include "KyrSharedManifoldAgent.h"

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

short KyrSharedManifoldAgent::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrSharedManifoldAgent", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(),
                  1, &KyrSharedManifoldAgent::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrSharedManifoldAgent::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrSharedManifoldAgent::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrSharedManifoldAgent::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrSharedManifoldAgent::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrSharedManifoldAgent::KyrOrxAttrIdSecureInit();
}  // namespace
