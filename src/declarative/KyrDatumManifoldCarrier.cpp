/*
 * Registers an attribute identifier beneath that of KyrDeclarativeManifoldAgent while the program
 * loads; creating an attribute from it only reports that this is not yet built.
 */
#include "KyrDatumManifoldCarrier.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Created on first use, so initialisers in other source files can call in before this one has
  // run its own.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrDatumManifoldCarrier::KyrOrxAttrIdSecureInit() {
  // A nonzero marker means registration is done, which makes repeated calls harmless.
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDatumManifoldCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDatumManifoldCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDatumManifoldCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDatumManifoldCarrier::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDatumManifoldCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDatumManifoldCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDatumManifoldCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
