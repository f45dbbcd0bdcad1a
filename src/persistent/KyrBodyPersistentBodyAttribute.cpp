#include "KyrBodyPersistentBodyAttribute.h"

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

short KyrBodyPersistentBodyAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrBodyPersistentBodyAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrBodyPersistentBodyAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrBodyPersistentBodyAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrBodyPersistentBodyAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBodyPersistentBodyAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrBodyPersistentBodyAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrBodyPersistentBodyAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
