#include "KyrDRepLabelIndexTable.h"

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

short KyrDRepLabelIndexTable::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDRepLabelIndexTable", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrDRepLabelIndexTable::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDRepLabelIndexTable::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepLabelIndexTable::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDRepLabelIndexTable::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDRepLabelIndexTable::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDRepLabelIndexTable::KyrOrxAttrIdSecureInit();
}  // namespace
