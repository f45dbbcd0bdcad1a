/*
 * Registers the attribute identity of KyrDRepAdvancedStampLocalRecognition during loading, after
 * making sure that its parent, KyrDeclarativeManifoldAgent, has been secured. The identifier,
 * definition and marker are private to this file and reached through the static methods.
 */
#include "KyrDRepAdvancedStampLocalRecognition.h"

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

short KyrDRepAdvancedStampLocalRecognition::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDRepAdvancedStampLocalRecognition", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDRepAdvancedStampLocalRecognition::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Does not register anything: called before KyrOrxAttrIdSecureInit, it returns the identifier just
// as its constructor left it.
const KyrOrxAttrId& KyrDRepAdvancedStampLocalRecognition::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepAdvancedStampLocalRecognition::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrDRepAdvancedStampLocalRecognition::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDRepAdvancedStampLocalRecognition::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDRepAdvancedStampLocalRecognition::KyrOrxAttrIdSecureInit();
}  // namespace
