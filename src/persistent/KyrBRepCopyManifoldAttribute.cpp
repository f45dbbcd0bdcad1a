#include "KyrBRepCopyManifoldAttribute.h"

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

short KyrBRepCopyManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrBRepCopyManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrBRepCopyManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrBRepCopyManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrBRepCopyManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBRepCopyManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrBRepCopyManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrBRepCopyManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
