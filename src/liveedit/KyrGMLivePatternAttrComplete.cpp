/*
 * Registers KyrGMLivePatternAttrComplete as an attribute class under KyrOrxAttribute during static
 * initialization. The object at the end triggers KyrOrxAttrIdSecureInit, which hands the one
 * identifier and the definition pointer to the platform; the two getters then only read them.
 */
#include "KyrGMLivePatternAttrComplete.h"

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

short KyrGMLivePatternAttrComplete::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit runs, so a call that comes back here during the registration returns at
  // once instead of registering a second time.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrComplete", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrGMLivePatternAttrComplete::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrComplete::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrComplete::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMLivePatternAttrComplete::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrComplete::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrComplete::KyrOrxAttrIdSecureInit();
}  // namespace
