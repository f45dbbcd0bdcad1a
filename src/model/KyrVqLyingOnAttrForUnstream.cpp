#include "KyrVqLyingOnAttrForUnstream.h"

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

short KyrVqLyingOnAttrForUnstream::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrVqLyingOnAttrForUnstream", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrVqLyingOnAttrForUnstream::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrVqLyingOnAttrForUnstream::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrVqLyingOnAttrForUnstream::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrVqLyingOnAttrForUnstream::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrVqLyingOnAttrForUnstream::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrVqLyingOnAttrForUnstream::KyrOrxAttrIdSecureInit();
}  // namespace
