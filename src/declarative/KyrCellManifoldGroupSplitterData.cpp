/*
 * Registers the class as a child of KyrCellManifoldGroupCarrier, which in turn registers under
 * KyrDeclarativeManifoldAgent, so one call here brings up the whole chain.
 */
#include "KyrCellManifoldGroupSplitterData.h"

#include "KyrCellManifoldGroupCarrier.h"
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

short KyrCellManifoldGroupSplitterData::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Calling the carrier first keeps the order parent before child whatever order the files are
  // initialized in. If the carrier is already registered, the call only returns its marker, which
  // this class then shares.
  gMarker = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldGroupSplitterData", "Orx_DRep_Agent",
                  &KyrCellManifoldGroupCarrier::GetId(), 1,
                  &KyrCellManifoldGroupSplitterData::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldGroupSplitterData::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldGroupSplitterData::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldGroupSplitterData::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupSplitterData::CreateAttribute");
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldGroupSplitterData::KyrOrxAttrIdSecureInit();
}  // namespace
