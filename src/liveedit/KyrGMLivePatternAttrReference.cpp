/*
 * Secures the identifier of the attribute class KyrGMLivePatternAttrReference, with
 * KyrOrxAttribute as its parent, when static objects are initialized. Later calls of the securing
 * function find the marker set and only answer it.
 */
#include "KyrGMLivePatternAttrReference.h"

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

short KyrGMLivePatternAttrReference::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrReference", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrReference::CreateAttribute, 0, gDefinition);
  return gMarker;
}

// Does not secure the identifier: it answers the same object before and after registration, so a
// caller that may run during static initialization has to call KyrOrxAttrIdSecureInit first.
const KyrOrxAttrId& KyrGMLivePatternAttrReference::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrReference::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrGMLivePatternAttrReference::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrReference::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrReference::KyrOrxAttrIdSecureInit();
}  // namespace
