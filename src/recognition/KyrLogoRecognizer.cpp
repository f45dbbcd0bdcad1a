/*
 * Registers the identifier of the logo recognizer in the domain "Orx_DRep_Agent", directly under
 * the identifier of the declarative manifold agent. A load-time constant triggers this, and the
 * marker obtained from the parent records that it has happened.
 */
#include "KyrLogoRecognizer.h"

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

short KyrLogoRecognizer::KyrOrxAttrIdSecureInit() {
  // A nonzero marker means the registration is done, so a repeated call returns it without calling
  // SecureInit again.
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrLogoRecognizer", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrLogoRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrLogoRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrLogoRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrLogoRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrLogoRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrLogoRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
