#include "KyrTopOperatorUtilities.h"

#include <atomic>

#include "KyrVqSwitch.h"

namespace {
// The value of "KyrTopOperator_ReOrderShells_Activation", read at the first query (and again at
// the first query after a test goes back to the switch). Two threads that meet it unread at the
// same time both read it and store the same value.
std::atomic<bool> reOrderShellsRead{false};
std::atomic<int> reOrderShellsActivation{0};
}  // namespace

bool KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask) {
  if (!reOrderShellsRead.load(std::memory_order_acquire)) {
    reOrderShellsActivation.store(
        KyrVqSwitch::DebugInteger("KyrTopOperator_ReOrderShells_Activation"),
        std::memory_order_relaxed);
    reOrderShellsRead.store(true, std::memory_order_release);
  }
  return (static_cast<unsigned>(reOrderShellsActivation.load(std::memory_order_relaxed)) & mask) !=
         0;
}

void KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(int value) {
  reOrderShellsActivation.store(value == -1 ? 0 : value, std::memory_order_relaxed);
  reOrderShellsRead.store(value != -1, std::memory_order_release);
}

const KyrString KyrTopOperatorUtilities::SpecificOperator_BodyDatumiser("BodyDatumiser");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrCltTopoFillet("KyrCltTopoFillet");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrPolygone2Surface(
    "KyrPolygone2Surface");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator(
    "TopDomainJournal");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrTopFrFShellUnfold(
    "KyrTopFrFShellUnfold");
const KyrString KyrTopOperatorUtilities::SpecificOperator_DynShellBodyOrx("DynShellBodyOrx");
const KyrString KyrTopOperatorUtilities::SpecificOperator_DynTransformation("DynTransformation");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PvtCLAGlobalSurfaceOffset(
    "PvtCLAGlobalSurfaceOffset");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PvtCLASurfaceOffset(
    "PvtCLASurfaceOffset");
const KyrString KyrTopOperatorUtilities::SpecificOperator_NullOperatorId("NullOperatorId");
const KyrString KyrTopOperatorUtilities::SpecificOperator_PolyTessBody("PolyTessBody");
const KyrString KyrTopOperatorUtilities::SpecificOperator_Top3DCorner("Top3DCorner");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopCornerBiTgtRad("TopCornerBiTgtRad");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopForeign("TopForeign");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopHelixOperator("TopHelixOperator");
const KyrString KyrTopOperatorUtilities::SpecificOperator_TopWireMultiTrim("TopWireMultiTrim");
const KyrString KyrTopOperatorUtilities::_ForceFilteringOperatorId(
    KyrVqSwitch::PlainText("SpecificOperator_ForceFiltering"));
