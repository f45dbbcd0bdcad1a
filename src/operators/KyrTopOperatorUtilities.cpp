/*
 * Answers the switch queries of the operator framework and defines the operator identifiers that
 * the eligibility tests and their callers compare with. Each switch is read at its first query and
 * kept in a KyrReadOnce, so later queries cost no new read and do not see a changed environment.
 * The shell re-ordering mask alone can be overridden, through a forced value that takes precedence
 * over the kept one. The identifiers, and the text of the forced filter, are set at load instead.
 */
#include "KyrTopOperatorUtilities.h"

#include <atomic>
#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"
#include "KyrVqSwitch.h"

namespace {
// The value of "KyrTopOperator_ReOrderShells_Activation", read at the first query; a test may
// force another value in its place (-1 when none is forced).
KyrReadOnce<int> reOrderShellsActivation;
// Atomic because a test may force the value while another thread queries it; the release store
// pairs with the acquire load in the query.
std::atomic<int> forcedReOrderShellsActivation{-1};
}  // namespace

bool KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask) {
  int activation = forcedReOrderShellsActivation.load(std::memory_order_acquire);
  // With a forced value the switch is not read at all, so its first read may come much later,
  // after the forcing ends.
  if (activation == -1) {
    activation = reOrderShellsActivation.Get(
        [] { return KyrVqSwitch::DebugInteger("KyrTopOperator_ReOrderShells_Activation"); });
  }
  // True when at least one bit is shared. An activation of 6 answers true for mask 4 and false for
  // mask 8; a mask of 0 is false for any activation.
  return (static_cast<unsigned>(activation) & mask) != 0;
}

namespace {
// Whether the variable `name` exists, read once into `once`.
bool IsSet(KyrReadOnce<bool>& once, const char* name) {
  // `once` must serve a single name: sharing it between two would give the second the answer of
  // the first.
  return once.Get([name] { return KyrGetEnv(name) != nullptr; });
}
}  // namespace

// Every expansion has its own local static, which keeps the switches independent of one another
// and delays each read to its first query.
#define KYR_TOP_OPERATOR_SWITCH(Query, Name)    \
  bool KyrTopOperatorUtilities::Query() {       \
    static KyrReadOnce<bool> once;              \
    return IsSet(once, Name);                   \
  }
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfCells_AbsoluteCheck_Activated,
                        "KyrTopOperator_JournalOfCells_AbsoluteCheck")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfCells_RelativeCheck_Activated,
                        "KyrTopOperator_JournalOfCells_RelativeCheck")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfDomains_Computation_Activated,
                        "KyrTopOperator_JournalOfDomains_Activation")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfDomains_CheckOutput_Activated,
                        "KyrTopOperator_JournalOfDomains_CheckOutput")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfDomains_OrxReplay_Activated,
                        "KyrTopOperator_JournalOfDomains_OrxReplay")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfDomains_Dump_Activated,
                        "KyrTopOperator_JournalOfDomains_Dump")
KYR_TOP_OPERATOR_SWITCH(Is_KyrTopOperator_JournalOfDomains_Reporting_Activated,
                        "KyrTopOperator_JournalOfDomains_Reporting")
#undef KYR_TOP_OPERATOR_SWITCH

int KyrTopOperatorUtilities::Get_KyrTopOperator_JournalOfDomains_CheckOutput_Level() {
  // Kept apart from the presence query on the same variable, as the two can differ: the text "0"
  // counts as activated there but gives level 0 here. With std::atoi "2x" gives 2, and text
  // without a leading number gives 0.
  static KyrReadOnce<int> once;
  return once.Get([] {
    const char* value = KyrGetEnv("KyrTopOperator_JournalOfDomains_CheckOutput");
    return value ? std::atoi(value) : 0;
  });
}

void KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(int value) {
  forcedReOrderShellsActivation.store(value, std::memory_order_release);
  // The switch may have been read before the forcing; dropping the kept value makes the next query
  // read it afresh.
  if (value == -1) reOrderShellsActivation.Forget();
}

const KyrString KyrTopOperatorUtilities::SpecificOperator_BodyDatumiser("BodyDatumiser");
const KyrString KyrTopOperatorUtilities::SpecificOperator_KyrCltTopoFillet("KyrCltTopoFillet");
// Spelled with the extra "e", unlike the lists of the data service check, whose comparison accepts
// both forms.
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
// Read once at load, so a change of the switch during the run does not reach
// IsAuthorizedFor_ReOrder.
const KyrString KyrTopOperatorUtilities::_ForceFilteringOperatorId(
    KyrVqSwitch::PlainText("SpecificOperator_ForceFiltering"));
