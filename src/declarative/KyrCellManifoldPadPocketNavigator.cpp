/*
 * Registers the navigator under the root KyrManifoldNavigator at load, guarded against repetition,
 * and publishes its identifier and definition.
 */
#include "KyrCellManifoldPadPocketNavigator.h"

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

short KyrCellManifoldPadPocketNavigator::KyrOrxAttrIdSecureInit() {
  // Returning the stored marker lets a caller use this method both to force registration and to
  // read the marker.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldPadPocketNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldPadPocketNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldPadPocketNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldPadPocketNavigator::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldPadPocketNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldPadPocketNavigator::CreateAttribute");
}

namespace {
// Declared last in the file, after the definition pointer and marker it relies on; both are
// constant-initialized and so ready in any case.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldPadPocketNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
