#include "KyrFilletRecognizer.h"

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

short KyrFilletRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrFilletRecognizer", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrFilletRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFilletRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFilletRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFilletRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFilletRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrFilletRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
