#include "KyrtfoContextualManifoldDependencies.h"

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

short KyrtfoContextualManifoldDependencies::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoContextualManifoldDependencies", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrtfoContextualManifoldDependencies::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoContextualManifoldDependencies::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoContextualManifoldDependencies::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrtfoContextualManifoldDependencies::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrtfoContextualManifoldDependencies::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrtfoContextualManifoldDependencies::KyrOrxAttrIdSecureInit();
}  // namespace
