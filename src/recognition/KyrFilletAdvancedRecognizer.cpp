/*
 * Registers the advanced fillet recognizer's attribute identifier under that of the plain fillet
 * recognizer, once, while the program loads.
 */
#include "KyrFilletAdvancedRecognizer.h"

#include "KyrFilletRecognizer.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made at first use, so it is ready even when called during static initialisation.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrFilletAdvancedRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent is secured first because its identifier is passed to SecureInit below. A nonzero
  // marker makes later calls return early.
  gMarker = KyrFilletRecognizer::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrFilletAdvancedRecognizer", "Orx_DRep_Agent", &KyrFilletRecognizer::GetId(), 1,
                  &KyrFilletAdvancedRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFilletAdvancedRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFilletAdvancedRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFilletAdvancedRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFilletAdvancedRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrFilletAdvancedRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
