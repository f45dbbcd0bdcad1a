/*
 * Registers the identifier of KyrGMCellSupportOfConstraintAttribute in the domain Orx_DRep, below
 * the root KyrOrxAttribute. A static initializer triggers this at load, and the marker turns any
 * further request into a plain return.
 */
#include "KyrGMCellSupportOfConstraintAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  // The object behind this reference is never deleted, so static destructors may still use the
  // identifier at exit.
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrGMCellSupportOfConstraintAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMCellSupportOfConstraintAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMCellSupportOfConstraintAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMCellSupportOfConstraintAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMCellSupportOfConstraintAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMCellSupportOfConstraintAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMCellSupportOfConstraintAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMCellSupportOfConstraintAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
