/*
 * Registers the wall navigator's attribute identifier below the root "KyrManifoldNavigator" during
 * static initialisation, guarded by a marker against repeated calls.
 */
#include "KyrCellManifoldWallNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// The unnamed namespace keeps this pointer, the marker and Id() private to this source file; the
// sibling attribute files use the same names, which would otherwise clash at link time.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrCellManifoldWallNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldWallNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldWallNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldWallNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldWallNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldWallNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldWallNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldWallNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
