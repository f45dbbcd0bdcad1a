#include "KyrChamferAdvancedRecognizer.h"

#include "KyrChamferRecognizer.h"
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

short KyrChamferAdvancedRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrChamferRecognizer::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrChamferAdvancedRecognizer", "Orx_DRep_Agent", &KyrChamferRecognizer::GetId(),
                  1, &KyrChamferAdvancedRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrChamferAdvancedRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrChamferAdvancedRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrChamferAdvancedRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrChamferAdvancedRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
