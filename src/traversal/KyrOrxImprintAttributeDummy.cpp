/*
 * Sets up the identifier of a dummy imprint attribute during static initialisation, naming its
 * parent class and creation function. Identifier, definition and marker are private to this file,
 * so this attribute's registration state is separate from others.
 */
#include "KyrOrxImprintAttributeDummy.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Made on first use, the identifier is ready even if another file's initialiser asks for it
  // earlier.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrOrxImprintAttributeDummy::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxImprintAttributeDummy", "NoAppDef",
                  KyrOrxAttrId::Root("KyrOrxImprintAttribute"), 1,
                  &KyrOrxImprintAttributeDummy::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxImprintAttributeDummy::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxImprintAttributeDummy::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxImprintAttributeDummy::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrOrxImprintAttributeDummy::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxImprintAttributeDummy::KyrOrxAttrIdSecureInit();
}  // namespace
