/*
 * Registers an attribute class with the platform at load time and keeps its identifier, definition
 * and marker as state shared by the static accessors.
 */
#include "KyrOrxAttrTopData.h"

#include "KyrOrxAttrId.h"

namespace {
KyrOrxAttrId& Id() {
  // Made on first call, so an initialiser elsewhere can use it early.
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrOrxAttrTopData::KyrOrxAttrTopData() : KyrOrxAttribute("KyrOrxAttrTopData") {}

KyrOrxAttrTopData::~KyrOrxAttrTopData() = default;

short KyrOrxAttrTopData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before SecureInit, so a call made while that runs returns at once instead of registering
  // again.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrOrxAttrTopData", "KyrOrxDUMMYDefTopData", KyrOrxAttrId::Root("KyrOrxAttribute"),
                  1, &KyrOrxAttrTopData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrOrxAttrTopData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrOrxAttrTopData::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrOrxAttrTopData::CreateAttribute() { return new KyrOrxAttrTopData; }

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxAttrTopData::KyrOrxAttrIdSecureInit();
}  // namespace
