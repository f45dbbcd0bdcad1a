/*
 * Registers the pattern navigator's attribute identifier below the root "KyrManifoldNavigator" at
 * static initialisation, with one marker that turns repeated calls into a plain return.
 */
#include "KyrCellManifoldPatternNavigator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Constant-initialised, so it is already 0 before any dynamic initializer runs, and a marker set
// by an early call is not reset later.
short gMarker = 0;
}  // namespace

short KyrCellManifoldPatternNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldPatternNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldPatternNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldPatternNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldPatternNavigator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldPatternNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::CreateAttribute");
}

namespace {
// Exists only for its initializer, which runs the registration without a caller.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldPatternNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
