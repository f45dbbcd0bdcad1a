/*
 * Registers the attribute's runtime identifier, parented to the root KyrManifoldAttribute, as a
 * side effect of loading, and serves that identifier and its definition through static accessors
 * over file-local state.
 */
#include "KyrAdvancedStampManifoldGroupAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on first use, so a call from another file's static initializer still finds a constructed
  // identifier.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
// Zero means not yet registered; a nonzero value makes every later call return before SecureInit.
short gMarker = 0;
}  // namespace

short KyrAdvancedStampManifoldGroupAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrAdvancedStampManifoldGroupAttribute", "Orx_DRep",
                  KyrOrxAttrId::Root("KyrManifoldAttribute"), 1,
                  &KyrAdvancedStampManifoldGroupAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrAdvancedStampManifoldGroupAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrAdvancedStampManifoldGroupAttribute::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrAdvancedStampManifoldGroupAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrAdvancedStampManifoldGroupAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrAdvancedStampManifoldGroupAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
