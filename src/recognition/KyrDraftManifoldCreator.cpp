/*
 * Registers the attribute identity of KyrDraftManifoldCreator beneath KyrDeclarativeManifoldAgent
 * when the program loads; later calls to the registration return the stored marker.
 */
#include "KyrDraftManifoldCreator.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // The object is allocated and not deleted, so references obtained from GetId remain valid even
  // while static objects are being destroyed at exit.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrDraftManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDraftManifoldCreator", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDraftManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDraftManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDraftManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDraftManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDraftManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDraftManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
