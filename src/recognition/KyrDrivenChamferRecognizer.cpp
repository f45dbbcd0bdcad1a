/*
 * Registers the attribute identity of KyrDrivenChamferRecognizer at load time. Its parent is
 * KyrChamferAdvancedRecognizer and not the general agent class, so the identity sits beneath that
 * of the advanced recognizer.
 */
#include "KyrDrivenChamferRecognizer.h"

#include "KyrChamferAdvancedRecognizer.h"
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

short KyrDrivenChamferRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent named here and the one whose GetId is passed below must stay the same class;
  // otherwise the identifier could be linked to a parent that has not been secured.
  gMarker = KyrChamferAdvancedRecognizer::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDrivenChamferRecognizer", "Orx_DRep_Agent",
                  &KyrChamferAdvancedRecognizer::GetId(), 1,
                  &KyrDrivenChamferRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDrivenChamferRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDrivenChamferRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDrivenChamferRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDrivenChamferRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDrivenChamferRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
