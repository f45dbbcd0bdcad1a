/*
 * Ties KyrGMLivePatternAttrOriginPoint to its parent class KyrOrxAttribute by a registration made
 * at load time. One identifier, one definition pointer and one marker are shared by the securing
 * function and the getters.
 */
#include "KyrGMLivePatternAttrOriginPoint.h"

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

short KyrGMLivePatternAttrOriginPoint::KyrOrxAttrIdSecureInit() {
  // Zero means not secured yet, so the guard holds only as long as kRootMarker is not zero. From
  // the second call on, the stored marker is answered and SecureInit is not reached.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrOriginPoint", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrOriginPoint::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrOriginPoint::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrOriginPoint::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMLivePatternAttrOriginPoint::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrOriginPoint::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrOriginPoint::KyrOrxAttrIdSecureInit();
}  // namespace
