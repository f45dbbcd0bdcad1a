/*
 * Registers the attribute identifier of the carrier data as a child of the
 * KyrDeclarativeManifoldAgent identifier, during static initialisation or earlier if another
 * initializer asks for it.
 */
#include "KyrCellManifoldPatternGroupCarrierData.h"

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

short KyrCellManifoldPatternGroupCarrierData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // The parent is registered first because C++ does not fix the order of static initialisers
  // across source files. Its marker becomes this class's marker, and a nonzero value ends later
  // calls at the test above.
  gMarker = KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldPatternGroupCarrierData", "Orx_DRep_Agent",
                  &KyrDeclarativeManifoldAgent::GetId(), 1,
                  &KyrCellManifoldPatternGroupCarrierData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldPatternGroupCarrierData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldPatternGroupCarrierData::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldPatternGroupCarrierData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldPatternGroupCarrierData::KyrOrxAttrIdSecureInit();
}  // namespace
