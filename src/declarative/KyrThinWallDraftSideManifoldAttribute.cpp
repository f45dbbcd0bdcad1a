/*
 * Registers the identifier of KyrThinWallDraftSideManifoldAttribute under that of
 * KyrVolatileDraftGroupManifoldAttribute during static initialization, and hands out the
 * identifier and its definition.
 */
#include "KyrThinWallDraftSideManifoldAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made at the first call of Id, so a static initializer in another source file that asks for it
  // early still finds it constructed.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrThinWallDraftSideManifoldAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Must stay ahead of SecureInit, which is given the parent's identifier: this file's initializer
  // may run before the parent's own.
  gMarker = KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrThinWallDraftSideManifoldAttribute", "Orx_DRep",
                  &KyrVolatileDraftGroupManifoldAttribute::GetId(), 1,
                  &KyrThinWallDraftSideManifoldAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrThinWallDraftSideManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrThinWallDraftSideManifoldAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrThinWallDraftSideManifoldAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrThinWallDraftSideManifoldAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrThinWallDraftSideManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
