/*
 * Ties the navigator into the runtime attribute hierarchy below the root KyrManifoldNavigator;
 * registration runs at load, or earlier if another initializer asks for it first.
 */
#include "KyrCellManifoldBendNavigator.h"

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

short KyrCellManifoldBendNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // The parent is looked up by name through Root, so no other class's registration has to be
  // called from here first.
  Id().SecureInit("KyrCellManifoldBendNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldBendNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Gives the same object that registration fills, so its address can serve as a parent identifier.
const KyrOrxAttrId& KyrCellManifoldBendNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldBendNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldBendNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldBendNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldBendNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
