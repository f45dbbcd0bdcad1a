/*
 * Enters KyrGMLivePatternAttrLinearTransfo in the platform's attribute classes while static
 * objects are initialized. Securing runs once behind a marker, and GetId and GetAttributeDef read
 * the same identifier and definition pointer without securing anything themselves.
 */
#include "KyrGMLivePatternAttrLinearTransfo.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made at the first call, so the identifier exists whichever source file's static initializers
  // run first; a plain global object would not give that.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrGMLivePatternAttrLinearTransfo::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrGMLivePatternAttrLinearTransfo", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrLinearTransfo::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrLinearTransfo::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrLinearTransfo::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrLinearTransfo::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrLinearTransfo::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrLinearTransfo::KyrOrxAttrIdSecureInit();
}  // namespace
