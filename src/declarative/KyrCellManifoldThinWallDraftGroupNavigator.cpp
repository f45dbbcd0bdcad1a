/*
 * Registers the thin-wall draft group navigator's attribute identifier one level deeper than a
 * root child: its parent is the volatile draft group navigator, which itself sits below
 * "KyrManifoldNavigator".
 */
#include "KyrCellManifoldThinWallDraftGroupNavigator.h"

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

short KyrCellManifoldThinWallDraftGroupNavigator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Calling the parent here gives the order root, volatile draft, thin wall whichever source file
  // is initialised first. If the parent is already registered, the call just returns its marker.
  gMarker = KyrCellManifoldVolatileDraftGroupNavigator::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldThinWallDraftGroupNavigator", "Orx_DRep_Navigator",
                  &KyrCellManifoldVolatileDraftGroupNavigator::GetId(), 1,
                  &KyrCellManifoldThinWallDraftGroupNavigator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldThinWallDraftGroupNavigator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldThinWallDraftGroupNavigator::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldThinWallDraftGroupNavigator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldThinWallDraftGroupNavigator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldThinWallDraftGroupNavigator::KyrOrxAttrIdSecureInit();
}  // namespace
