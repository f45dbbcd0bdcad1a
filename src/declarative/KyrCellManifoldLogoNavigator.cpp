/*
 * Enters the navigator in the runtime's attribute hierarchy, under the root KyrManifoldNavigator,
 * through a guarded call made at load.
 */
#include "KyrCellManifoldLogoNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // A function-local static avoids depending on initialization order: the identifier is
  // constructed by whichever call needs it first.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrCellManifoldLogoNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // Reached once the marker has been set, so a nonzero marker means registration has started, not
  // necessarily finished.
  Id().SecureInit("KyrCellManifoldLogoNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldLogoNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldLogoNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldLogoNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldLogoNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldLogoNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldLogoNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
