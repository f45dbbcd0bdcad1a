/*
 * Registers the identifier of KyrTextStampOrx directly under the root stream attribute during
 * static initialization, and hands out that identifier and the attribute's definition.
 */
#include "KyrTextStampOrx.h"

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

short KyrTextStampOrx::KyrOrxAttrIdSecureInit() {
  // A non-zero marker shows that the registration has run, so a later call only returns the marker
  // and SecureInit is not repeated.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrTextStampOrx", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrTextStampOrx::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrTextStampOrx::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTextStampOrx::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTextStampOrx::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrTextStampOrx::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrTextStampOrx::KyrOrxAttrIdSecureInit();
}  // namespace
