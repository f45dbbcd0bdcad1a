/*
 * Puts KyrDeclarativeManifoldDuplicationCarrier below KyrDeclarativeManifoldAgent in the attribute
 * identifiers. The first call of KyrOrxAttrIdSecureInit, made at the latest when this file's
 * static objects are initialized, does the work; the accessors only read.
 */
#include "KyrDeclarativeManifoldDuplicationCarrier.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use rather than as a plain global, so a call from another file's static
  // initializer finds a constructed object.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrDeclarativeManifoldDuplicationCarrier::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDeclarativeManifoldDuplicationCarrier", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDeclarativeManifoldDuplicationCarrier::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDeclarativeManifoldDuplicationCarrier::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDeclarativeManifoldDuplicationCarrier::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrDeclarativeManifoldDuplicationCarrier::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldDuplicationCarrier::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDeclarativeManifoldDuplicationCarrier::KyrOrxAttrIdSecureInit();
}  // namespace
