#include "KyrBodyInputElementAttribute.h"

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

short KyrBodyInputElementAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrBodyInputElementAttribute", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrBodyInputElementAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrBodyInputElementAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrBodyInputElementAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBodyInputElementAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrBodyInputElementAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrBodyInputElementAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
