/*
 * Declares this attribute to the runtime under the root KyrManifoldAttribute, once, from a
 * load-time initializer, and keeps the resulting identifier, definition and marker private to the
 * file.
 */
#include "KyrBendManifoldAttribute.h"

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

short KyrBendManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The marker is stored before SecureInit runs, so once it is nonzero even a nested call returns
  // at the guard above.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrBendManifoldAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrBendManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrBendManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrBendManifoldAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBendManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrBendManifoldAttribute::CreateAttribute");
}

namespace {
// Nothing reads this constant; it exists for the call in its initializer.
[[maybe_unused]] const short gSecuredAtLoad = KyrBendManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
