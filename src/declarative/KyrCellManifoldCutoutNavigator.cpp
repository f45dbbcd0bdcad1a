/*
 * Makes the navigator known to the runtime as a child of the root KyrManifoldNavigator, with
 * one-time registration guarded by a file-local marker.
 */
#include "KyrCellManifoldCutoutNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // The pointer is never deleted, so code that runs during static destruction can still use the
  // identifier.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrCellManifoldCutoutNavigator::KyrOrxAttrIdSecureInit() {
  // The load-time call normally gets past this test first; later callers just receive the stored
  // marker.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldCutoutNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldCutoutNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldCutoutNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldCutoutNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldCutoutNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldCutoutNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldCutoutNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
