/*
 * Enters an attribute identifier at load time as a child of the KyrDeclarativeManifoldAgent one,
 * with a creation function that only raises the not-yet-built report.
 */
#include "KyrDatumManifoldCreator.h"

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

short KyrDatumManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent is initialised first because its identifier is passed to SecureInit below; its
  // marker also becomes the one kept here.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDatumManifoldCreator", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDatumManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDatumManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDatumManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDatumManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDatumManifoldCreator::CreateAttribute");
}

namespace {
// Exists for its initialiser, which performs the registration without an explicit call; the value
// is not read.
[[maybe_unused]] const short gSecuredAtLoad = KyrDatumManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
