/*
 * Registers the attribute identity of KyrChamferManifoldCreator while the program loads, beneath
 * that of KyrDeclarativeManifoldAgent. The constant at the end runs KyrOrxAttrIdSecureInit, which
 * secures the parent and then fills the identifier that GetId hands out.
 */
#include "KyrChamferManifoldCreator.h"

#include "KyrDeclarativeManifoldAgent.h"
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

short KyrChamferManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent goes first because its identifier is passed on below. Its marker is kept as this
  // class's own, and once non-zero it makes later calls return at the guard.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrChamferManifoldCreator", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrChamferManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrChamferManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrChamferManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrChamferManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrChamferManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrChamferManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
