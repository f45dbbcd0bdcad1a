/*
 * Registers the identifier of KyrThinWallDraftGroupManifoldAttribute under that of
 * KyrVolatileDraftGroupManifoldAttribute during static initialization, and hands out the
 * identifier and its definition.
 */
#include "KyrThinWallDraftGroupManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrThinWallDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent's registration is called first, because its identifier goes to SecureInit below and
  // the static initializers of different source files run in no fixed order. The marker it returns
  // becomes this class's marker too.
  gMarker = KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrThinWallDraftGroupManifoldAttribute", "Orx_DRep",
                  &KyrVolatileDraftGroupManifoldAttribute::GetId(), 1,
                  &KyrThinWallDraftGroupManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrThinWallDraftGroupManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrThinWallDraftGroupManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrThinWallDraftGroupManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrThinWallDraftGroupManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrThinWallDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
