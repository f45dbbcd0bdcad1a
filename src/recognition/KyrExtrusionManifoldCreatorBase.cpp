/*
 * Registers the attribute identity of KyrExtrusionManifoldCreatorBase under
 * KyrDeclarativeManifoldAgent and gives access to it through static methods.
 */
#include "KyrExtrusionManifoldCreatorBase.h"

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

short KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrExtrusionManifoldCreatorBase", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrExtrusionManifoldCreatorBase::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrExtrusionManifoldCreatorBase::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrExtrusionManifoldCreatorBase::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrExtrusionManifoldCreatorBase::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrExtrusionManifoldCreatorBase::CreateAttribute");
}

namespace {
// Exists for the side effect of its initialiser; nothing reads the value, hence maybe_unused.
// Without it the identity would stay unregistered until some other code called
// KyrOrxAttrIdSecureInit.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit();
}  // namespace
