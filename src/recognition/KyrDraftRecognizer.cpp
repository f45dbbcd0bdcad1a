/*
 * Registers the attribute identity of KyrDraftRecognizer at load time, with
 * KyrDeclarativeManifoldAgent as its parent.
 */
#include "KyrDraftRecognizer.h"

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

// May be called repeatedly and from other load-time code, since KyrDraftAdvancedRecognizer names
// this class as its identity parent and the two files can be initialised in either order.
short KyrDraftRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDraftRecognizer", "Orx_DRep_Agent", &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDraftRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDraftRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDraftRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDraftRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDraftRecognizer::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDraftRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
