/*
 * Registers the attribute identifier of KyrButtonManifoldGlobalRecognizer from a namespace-scope
 * initializer, handing SecureInit the identifier of KyrDeclarativeManifoldAgent along with it.
 */
#include "KyrButtonManifoldGlobalRecognizer.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on the first call, so an initializer in another source file can ask for the identifier
  // before this file's own statics have run.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrButtonManifoldGlobalRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The agent's own initialization goes first because its identifier is passed to SecureInit
  // below.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrButtonManifoldGlobalRecognizer", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrButtonManifoldGlobalRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrButtonManifoldGlobalRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrButtonManifoldGlobalRecognizer::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrButtonManifoldGlobalRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrButtonManifoldGlobalRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrButtonManifoldGlobalRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
