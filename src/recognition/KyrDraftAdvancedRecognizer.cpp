#include "KyrDraftAdvancedRecognizer.h"

#include "KyrDraftRecognizer.h"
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

short KyrDraftAdvancedRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDraftRecognizer::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDraftAdvancedRecognizer", "Orx_DRep_Agent", &KyrDraftRecognizer::GetId(), 1,
                  &KyrDraftAdvancedRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDraftAdvancedRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDraftAdvancedRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDraftAdvancedRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDraftAdvancedRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
