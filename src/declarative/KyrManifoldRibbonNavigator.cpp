#include "KyrManifoldRibbonNavigator.h"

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

short KyrManifoldRibbonNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrManifoldRibbonNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrManifoldRibbonNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrManifoldRibbonNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrManifoldRibbonNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrManifoldRibbonNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrManifoldRibbonNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrManifoldRibbonNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
