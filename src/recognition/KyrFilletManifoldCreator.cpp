#include "KyrFilletManifoldCreator.h"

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

short KyrFilletManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrFilletManifoldCreator", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrFilletManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFilletManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFilletManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFilletManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrFilletManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
