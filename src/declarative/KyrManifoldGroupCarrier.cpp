/*
 * Registers the attribute identifier of KyrManifoldGroupCarrier in "Orx_DRep_Agent" as a child of
 * the one of KyrDeclarativeManifoldAgent. A static constant's initializer starts it, and later
 * calls return the stored marker.
 */
#include "KyrManifoldGroupCarrier.h"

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

short KyrManifoldGroupCarrier::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent registers first because its identifier is handed to SecureInit just below; if it is
  // already registered, the call is expected to cost no more than its own guard.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrManifoldGroupCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrManifoldGroupCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrManifoldGroupCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrManifoldGroupCarrier::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrManifoldGroupCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrManifoldGroupCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
