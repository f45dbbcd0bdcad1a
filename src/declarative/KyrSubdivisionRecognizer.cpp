/*
 * Registers KyrSubdivisionRecognizer as a direct child of KyrDeclarativeManifoldAgent when the
 * program loads, and gives access to the resulting identifier and definition.
 */
#include "KyrSubdivisionRecognizer.h"

#include "KyrDeclarativeManifoldAgent.h"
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

short KyrSubdivisionRecognizer::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Brings the parent up first and takes over its marker, so one call here prepares both levels in
  // parent-to-child order.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrSubdivisionRecognizer", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrSubdivisionRecognizer::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrSubdivisionRecognizer::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrSubdivisionRecognizer::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrSubdivisionRecognizer::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrSubdivisionRecognizer::CreateAttribute");
}

namespace {
// Exists for the side effect of its initializer; the stored marker is not read, hence the
// attribute.
[[maybe_unused]] const short gSecuredAtLoad = KyrSubdivisionRecognizer::KyrOrxAttrIdSecureInit();
}  // namespace
