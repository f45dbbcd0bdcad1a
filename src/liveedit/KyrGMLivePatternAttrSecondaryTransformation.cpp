/*
 * Links KyrGMLivePatternAttrSecondaryTransformation to the parent KyrOrxAttribute in the
 * platform's attribute identifiers. Registration happens at most once, normally from the static
 * object at the end, and the getters give access to its results.
 */
#include "KyrGMLivePatternAttrSecondaryTransformation.h"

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

short KyrGMLivePatternAttrSecondaryTransformation::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  // The parent's identifier is an argument, so Root has returned before this class's own
  // registration starts. The last argument is the only place where the definition pointer is
  // handed out for filling; GetAttributeDef reads that same variable.
  Id().SecureInit("KyrGMLivePatternAttrSecondaryTransformation", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrGMLivePatternAttrSecondaryTransformation::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrGMLivePatternAttrSecondaryTransformation::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrGMLivePatternAttrSecondaryTransformation::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrGMLivePatternAttrSecondaryTransformation::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrSecondaryTransformation::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrGMLivePatternAttrSecondaryTransformation::KyrOrxAttrIdSecureInit();
}  // namespace
