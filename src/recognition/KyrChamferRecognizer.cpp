/*
 * Registers the attribute identity of KyrChamferRecognizer under KyrDeclarativeManifoldAgent as
 * the program loads, and gives access to the identifier and its definition.
 */
#include "KyrChamferRecognizer.h"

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
// Zero means not registered yet. The value is a constant initialiser, so it is in place before
// load-time code runs, and an early call from another file is not undone later.
short gMarker = 0;
}  // namespace

short KyrChamferRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrChamferRecognizer", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(),
                  1, &KyrChamferRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrChamferRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrChamferRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrChamferRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrChamferRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrChamferRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
