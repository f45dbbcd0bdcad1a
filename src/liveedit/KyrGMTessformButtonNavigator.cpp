/*
 * Registers KyrGMTessformButtonNavigator at load time as a child of KyrManifoldNavigator in the
 * domain "Orx_DRep_Navigator". The securing function is the one writer of the marker, while the
 * getters only read the identifier and the definition.
 */
#include "KyrGMTessformButtonNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Allocated and not deleted, so references obtained through GetId stay valid even in destructors
  // of static objects that run at exit.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrGMTessformButtonNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMTessformButtonNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrGMTessformButtonNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMTessformButtonNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMTessformButtonNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMTessformButtonNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMTessformButtonNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMTessformButtonNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
