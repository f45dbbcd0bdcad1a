/*
 * Registers the volatile draft group navigator's attribute identifier below the root
 * "KyrManifoldNavigator"; the thin-wall draft navigator uses it as its parent and calls the
 * registration here before its own.
 */
#include "KyrCellManifoldVolatileDraftGroupNavigator.h"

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

// May run first from the thin-wall navigator's registration and again from the initializer at the
// end of this file; the marker lets the second call return without registering twice.
short KyrCellManifoldVolatileDraftGroupNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldVolatileDraftGroupNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldVolatileDraftGroupNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldVolatileDraftGroupNavigator::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldVolatileDraftGroupNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
