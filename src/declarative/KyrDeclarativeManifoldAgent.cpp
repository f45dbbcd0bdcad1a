/*
 * Secures the identifier of KyrDeclarativeManifoldAgent directly under the root
 * KyrOrxStreamAttribute, once per process. The carrier classes name this identifier as their
 * parent and call KyrOrxAttrIdSecureInit here before their own registration.
 */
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
// Zero before any dynamic initialization, so a carrier's static initializer may call in first and
// the guard still works.
short gMarker = 0;
}  // namespace

short KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDeclarativeManifoldAgent", "KyrDeclarativeManifoldAgentAppName",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrDeclarativeManifoldAgent::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDeclarativeManifoldAgent::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDeclarativeManifoldAgent::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDeclarativeManifoldAgent::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldAgent::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
}  // namespace
