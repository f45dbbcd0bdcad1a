/*
 * Gives KyrPatternManifoldSpecificationAttribute its identifier, placed under the root
 * "KyrManifoldAttribute", through an initializer that runs at load time.
 */
#include "KyrPatternManifoldDescriptionAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Constructed on first use, so a static initializer in another file can call GetId before this
  // file's own initializers have run.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrPatternManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Stored before SecureInit is called, so a call that came back here during registration would
  // stop at the test above.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrPatternManifoldSpecificationAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrPatternManifoldSpecificationAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrPatternManifoldSpecificationAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPatternManifoldSpecificationAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrPatternManifoldSpecificationAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrPatternManifoldSpecificationAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrPatternManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
