/*
 * Registers the class below KyrCellManifoldGroupCarrier at load and keeps its identifier,
 * definition and marker in the file.
 */
#include "KyrCellManifoldGroupSplitterSCrt.h"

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

short KyrCellManifoldGroupSplitterSCrt::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Runs the carrier's registration, and through it the agent's, before the carrier's identifier
  // is used as parent. The marker passes down unchanged: agent to carrier to this class.
  gMarker = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
  Id().SecureInit("KyrCellManifoldGroupSplitterSCrt", "Orx_DRep_Agent",
                  &KyrCellManifoldGroupCarrier::GetId(), 1,
                  &KyrCellManifoldGroupSplitterSCrt::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrCellManifoldGroupSplitterSCrt::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrCellManifoldGroupSplitterSCrt::GetAttributeDef() {
  return gDefinition;
}

KyrOrxAttribute* KyrCellManifoldGroupSplitterSCrt::CreateAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupSplitterSCrt::CreateAttribute");
}

namespace {
// This may run before or after the carrier's own load-time initializer; both orders give the same
// hierarchy.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrCellManifoldGroupSplitterSCrt::KyrOrxAttrIdSecureInit();
}  // namespace
