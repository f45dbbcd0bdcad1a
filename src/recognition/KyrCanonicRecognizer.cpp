#include "KyrCanonicRecognizer.h"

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

short KyrCanonicRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCanonicRecognizer", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(),
                  1, &KyrCanonicRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCanonicRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCanonicRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCanonicRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCanonicRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrCanonicRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
