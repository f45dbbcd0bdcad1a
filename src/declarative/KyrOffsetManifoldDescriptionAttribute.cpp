/*
 * Registers the specification attribute's identifier under the root KyrManifoldAttribute, using
 * the class name KyrOffsetManifoldSpecificationAttribute, which differs from the file's name. The
 * load-time constant at the end starts the registration, and gMarker makes further calls return
 * early.
 */
#include "KyrOffsetManifoldDescriptionAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Initialised with a constant, so it already holds 0 before load-time code in any file can call
// the initialiser.
short gMarker = 0;
}  // namespace

short KyrOffsetManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOffsetManifoldSpecificationAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrOffsetManifoldSpecificationAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOffsetManifoldSpecificationAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOffsetManifoldSpecificationAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrOffsetManifoldSpecificationAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrOffsetManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
