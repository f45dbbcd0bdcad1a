/*
 * Registers the identifier of KyrGMRibbonFaceSpec under KyrOrxAttribute at load time, guarded by a
 * marker so that it happens once. The getters read the shared identifier and definition without
 * triggering the registration.
 */
#include "KyrGMRibbonFaceAttribute.h"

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

short KyrGMRibbonFaceSpec::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The order matters: with the marker already set, a nested call made while SecureInit runs takes
  // the early return.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMRibbonFaceSpec", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMRibbonFaceSpec::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMRibbonFaceSpec::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMRibbonFaceSpec::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMRibbonFaceSpec::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMRibbonFaceSpec::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGMRibbonFaceSpec::KyrOrxAttrIdSecureInit();
}  // namespace
