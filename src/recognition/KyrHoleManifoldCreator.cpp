/*
 * Registers the identifier of the hole manifold creator in the domain "Orx_DRep_Agent", with the
 * extrusion creator base's identifier as its parent. The constant at the end of the file runs the
 * registration at load; the two getters only hand out its results and do not start it.
 */
#include "KyrHoleManifoldCreator.h"

#include "KyrExtrusionManifoldCreatorBase.h"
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

short KyrHoleManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The base goes first, since its identifier is passed as the parent in the call below.
  gMarker = KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrHoleManifoldCreator", "Orx_DRep_Agent",
                  &KyrExtrusionManifoldCreatorBase::GetId(), 1,
                  &KyrHoleManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrHoleManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrHoleManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrHoleManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrHoleManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
