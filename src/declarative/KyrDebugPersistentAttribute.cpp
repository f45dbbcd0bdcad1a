/*
 * Gives KyrDebugPersistentAttribute its identifier, placed directly under the root KyrOrxAttribute
 * in the domain NoAppDef. The registration runs during static initialization, and GetId hands out
 * the same object that it secured.
 */
#include "KyrDebugPersistentAttribute.h"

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

short KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit() {
  // A nonzero marker means that the identifier is already secured, so later calls return it
  // without a second SecureInit.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrDebugPersistentAttribute", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrDebugPersistentAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrDebugPersistentAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrDebugPersistentAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrDebugPersistentAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrDebugPersistentAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
