/*
 * Registers the identifier of the notch manifold creator in the domain "Orx_DRep_Agent", below
 * that of the extrusion creator base. The load-time constant at the end starts it, and the
 * parent's own registration runs on the way.
 */
#include "KyrNotchManifoldCreator.h"

#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on the first call, so an initialiser in another file can reach the identifier before
  // this file's own initialisers have run.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrNotchManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrNotchManifoldCreator", "Orx_DRep_Agent",
                  &KyrExtrusionManifoldCreatorBase::GetId(), 1,
                  &KyrNotchManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrNotchManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrNotchManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrNotchManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrNotchManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrNotchManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
