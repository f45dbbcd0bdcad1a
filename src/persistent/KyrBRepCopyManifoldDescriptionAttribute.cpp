/*
 * Registers the identifier of the copy specification attribute under the domain "Orx_DRep", on top
 * of the root identifier of KyrManifoldAttribute, then hands out that identifier and its
 * definition. Registration runs during static initialization of the library, through
 * gSecuredAtLoad.
 */
#include "KyrBRepCopyManifoldDescriptionAttribute.h"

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

short KyrBRepCopyManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set ahead of SecureInit, so that a nested call would meet the guard above instead of
  // registering a second time.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrBRepCopyManifoldSpecificationAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrBRepCopyManifoldSpecificationAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrBRepCopyManifoldSpecificationAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrBRepCopyManifoldSpecificationAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrBRepCopyManifoldSpecificationAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrBRepCopyManifoldSpecificationAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrBRepCopyManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
