/*
 * Registers the attribute identity of KyrDRepAdvancedStampGlobalRecognition during loading, with
 * KyrDeclarativeManifoldAgent as its parent. The parent's own registration is called from here, so
 * the result does not depend on which file is initialised first.
 */
#include "KyrDRepAdvancedStampGlobalRecognition.h"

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

short KyrDRepAdvancedStampGlobalRecognition::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The marker is stored before SecureInit runs, so once it is non-zero a nested call from within
  // the registration would return at the guard instead of starting over.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrDRepAdvancedStampGlobalRecognition", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrDRepAdvancedStampGlobalRecognition::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDRepAdvancedStampGlobalRecognition::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDRepAdvancedStampGlobalRecognition::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrDRepAdvancedStampGlobalRecognition::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDRepAdvancedStampGlobalRecognition::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrDRepAdvancedStampGlobalRecognition::KyrOrxAttrIdSecureInit();
}  // namespace
