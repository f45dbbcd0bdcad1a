/*
 * Places the identifier of KyrSlotManifoldCreator below that of KyrExtrusionManifoldCreatorBase in
 * the "Orx_DRep_Agent" group during static initialization.
 */
#include "KyrSlotManifoldCreator.h"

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

short KyrSlotManifoldCreator::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Calling the parent here, and not relying on its own load-time initializer, makes the result
  // independent of the order in which files are initialized, an order C++ does not fix.
  gMarker = KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrSlotManifoldCreator", "Orx_DRep_Agent",
                  &KyrExtrusionManifoldCreatorBase::GetId(), 1,
                  &KyrSlotManifoldCreator::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrSlotManifoldCreator::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrSlotManifoldCreator::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrSlotManifoldCreator::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrSlotManifoldCreator::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrSlotManifoldCreator::KyrOrxAttrIdSecureInit();
}  // namespace
