/*
 * Registers the identifier of the draft manifold attribute in the domain
 * "KyrOrxDefAttrDraftManifold" when the program loads, and hands out the identifier and its
 * definition afterwards.
 */
#include "KyrOrxAttrDraftManifold.h"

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

short KyrOrxAttrDraftManifold::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // No parent class has to be initialised first here: the parent is the root identifier of
  // "KyrOrxAttribute", so the marker is the root marker itself.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxAttrDraftManifold", "KyrOrxDefAttrDraftManifold",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrOrxAttrDraftManifold::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxAttrDraftManifold::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxAttrDraftManifold::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxAttrDraftManifold::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxAttrDraftManifold::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxAttrDraftManifold::KyrOrxAttrIdSecureInit();
}  // namespace
