/*
 * Registers the navigator's identifier below the root KyrManifoldNavigator during static
 * initialization and answers identifier and definition queries from file-local state.
 */
#include "KyrCellManifoldExtrusionNavigator.h"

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

short KyrCellManifoldExtrusionNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // A root class takes its marker from a constant, since it has no parent registration to run and
  // inherit one from.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrCellManifoldExtrusionNavigator", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrCellManifoldExtrusionNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldExtrusionNavigator::GetId() { return Id(); }

// Null when asked before registration, which can happen from another file's static initializer.
const KyrOrxAttributeDef* KyrCellManifoldExtrusionNavigator::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldExtrusionNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldExtrusionNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldExtrusionNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
