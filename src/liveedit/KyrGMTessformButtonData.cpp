/*
 * Registers KyrGMTessformButtonData in the domain "Orx_DRep_Navigator" with KyrManifoldNavigator
 * as parent, during static initialization. The marker limits this to one registration, and the
 * getters read what it used.
 */
#include "KyrGMTessformButtonData.h"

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

short KyrGMTessformButtonData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // Both the domain and the parent name are part of what is registered, so changing either string
  // changes where the class stands among the identifiers.
  Id().SecureInit("KyrGMTessformButtonData", "Orx_DRep_Navigator",
                  KyrOrxAttrId::Root("KyrManifoldNavigator"), 1,
                  &KyrGMTessformButtonData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMTessformButtonData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMTessformButtonData::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMTessformButtonData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMTessformButtonData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrGMTessformButtonData::KyrOrxAttrIdSecureInit();
}  // namespace
