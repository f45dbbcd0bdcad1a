/*
 * Secures the identifier of KyrFacePairingAttribute in the domain Dftr, below the root
 * KyrOrxAttribute. The work is done once, by whichever caller comes first, and later callers get
 * the marker it stored.
 */
#include "KyrFacePairingAttribute.h"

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

short KyrFacePairingAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrFacePairingAttribute", "Dftr", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrFacePairingAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFacePairingAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFacePairingAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFacePairingAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrFacePairingAttribute::CreateAttribute");
}

namespace {
// Exists for its initializer, which makes the registration happen without an explicit call;
// nothing reads the value.
[[maybe_unused]] const short gSecuredAtLoad = KyrFacePairingAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
