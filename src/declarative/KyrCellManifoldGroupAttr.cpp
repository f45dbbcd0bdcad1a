/*
 * Registers this group attribute directly under the root KyrOrxAttribute, at load and once, and
 * hands out its identifier and definition.
 */
#include "KyrCellManifoldGroupAttr.h"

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

short KyrCellManifoldGroupAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // The second argument is specific to this class, unlike the Orx_DRep names passed for the
  // manifold attributes, navigators and agents.
  Id().SecureInit("KyrCellManifoldGroupAttr", "KyrCellManifoldGroupAttrId",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrCellManifoldGroupAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldGroupAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldGroupAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrCellManifoldGroupAttr::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupAttr::CreateAttribute");
}

namespace {
// Kept only for its initializer's side effect, hence the maybe_unused mark.
[[maybe_unused]] const short gSecuredAtLoad = KyrCellManifoldGroupAttr::KyrOrxAttrIdSecureInit();
}  // namespace
