/*
 * Sets up the attribute identifier of KyrButtonManifoldRecognizer on top of that of
 * KyrDeclarativeManifoldAgent, guarded by a marker that lets later calls return early.
 */
#include "KyrButtonManifoldRecognizer.h"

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

short KyrButtonManifoldRecognizer::KyrOrxAttrIdSecureInit() {
  // A non-zero marker is returned at once, so SecureInit is not run again.
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrButtonManifoldRecognizer", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrButtonManifoldRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrButtonManifoldRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrButtonManifoldRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrButtonManifoldRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrButtonManifoldRecognizer::CreateAttribute");
}

namespace {
// Makes the registration run without an explicit call. The marker and the definition start from
// constants, so both hold their initial values before this runs.
[[maybe_unused]] const short gSecuredAtLoad = KyrButtonManifoldRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
