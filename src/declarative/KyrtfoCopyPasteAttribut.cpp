/*
 * Registers one attribute identifier at load time, here below "KyrOrxStreamAttribute", and gives
 * access to it and to its definition pointer.
 */
#include "KyrtfoCopyPasteAttribut.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero means not yet registered; being a constant initializer, it is in place before any load-time
// code can call the registration.
short gMarker = 0;
}  // namespace

short KyrtfoCopyPasteAttribut::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Storing the marker first makes a call that re-enters during SecureInit return at once instead
  // of registering again.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoCopyPasteAttribut", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrtfoCopyPasteAttribut::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoCopyPasteAttribut::GetId() { return Id(); }

// Answers null as long as nothing has been stored in gDefinition.
const KyrOrxAttributeDef* KyrtfoCopyPasteAttribut::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoCopyPasteAttribut::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrtfoCopyPasteAttribut::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrtfoCopyPasteAttribut::KyrOrxAttrIdSecureInit();
}  // namespace
