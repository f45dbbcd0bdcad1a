/*
 * Registers the identifier of the pad and pocket manifold creator in the domain "Orx_DRep_Agent",
 * with the extrusion creator base as parent. It is done once, at load or at an earlier call.
 */
#include "KyrPadPocketManifoldCreator.h"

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
// Constant initialisation sets this to zero before the load-time initialisers run, so the guard
// works even when another file makes the first call.
short gMarker = 0;
}  // namespace

short KyrPadPocketManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrPadPocketManifoldCreator", "Orx_DRep_Agent",
                  &KyrExtrusionManifoldCreatorBase::GetId(), 1,
                  &KyrPadPocketManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPadPocketManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPadPocketManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPadPocketManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPadPocketManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrPadPocketManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
