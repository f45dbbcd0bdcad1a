/*
 * Registers the attribute's identifier while the program loads, then gives access to it and to its
 * definition. The constant at the end of the file triggers the registration, and a nonzero marker
 * makes later calls return without repeating it.
 */
#include "KyrTopImprintCellAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built at first use, so load-time code in other files can reach it whatever the initialisation
  // order.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit runs, so that a nested call during registration returns at the test
  // above instead of registering twice.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrTopImprintCellAttribute", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxImprintAttribute"), 1,
                  &KyrTopImprintCellAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrTopImprintCellAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTopImprintCellAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTopImprintCellAttribute::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrTopImprintCellAttribute::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
