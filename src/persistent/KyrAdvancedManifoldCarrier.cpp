#include "KyrAdvancedManifoldCarrier.h"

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

short KyrAdvancedManifoldCarrier::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrAdvancedManifoldCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrAdvancedManifoldCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrAdvancedManifoldCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrAdvancedManifoldCarrier::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrAdvancedManifoldCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrAdvancedManifoldCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrAdvancedManifoldCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
