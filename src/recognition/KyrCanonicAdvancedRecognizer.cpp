#include "KyrCanonicAdvancedRecognizer.h"

#include "KyrCanonicRecognizer.h"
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

short KyrCanonicAdvancedRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrCanonicRecognizer::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCanonicAdvancedRecognizer", "Orx_DRep_Agent", &KyrCanonicRecognizer::GetId(),
                  1, &KyrCanonicAdvancedRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCanonicAdvancedRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCanonicAdvancedRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCanonicAdvancedRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCanonicAdvancedRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCanonicAdvancedRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
