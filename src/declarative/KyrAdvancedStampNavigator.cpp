/*
 * Registers the navigator's identifier under the root KyrManifoldNavigator while static objects
 * are initialized; the accessors then read the same file-local identifier and definition.
 */
#include "KyrAdvancedStampNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Constant-initialized, so it is already null before any load-time registration runs and is not
// reset afterwards.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrAdvancedStampNavigator::KyrOrxAttrIdSecureInit() {
  // Registration can be requested explicitly as well as at load; whichever call comes first does
  // the work.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrAdvancedStampNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrAdvancedStampNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrAdvancedStampNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrAdvancedStampNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrAdvancedStampNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrAdvancedStampNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrAdvancedStampNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
