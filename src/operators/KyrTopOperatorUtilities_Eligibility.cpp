// Which operators the after-run steps treat, and the status report of the journal of domains.

#include <cstring>
#include <filesystem>
#include <string>

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOperatorReportFiles.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopTools.h"
#include "KyrTopBodyTools.h"
#include "KyrOrxTopoVqMODEL.h"

namespace {
// Compares text, not addresses, and is case-sensitive. Neither argument may be null, so the
// callers test the identifier first.
bool Is(const char* identifier, const char* name) { return std::strcmp(identifier, name) == 0; }

// The container link some operators need; no container of this platform carries one.
bool HasContainerLink(KyrOrxContainer*) { return false; }
}  // namespace

bool KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize(const char* identifier,
                                                              KyrOrxContainer* container,
                                                              unsigned char differentContainer) {
  // The null tests must stay ahead of every comparison, since std::strcmp cannot take a null
  // pointer.
  if (!identifier || !container) return false;
  if (Is(identifier, "KyrCltTopoFillet") || Is(identifier, "KyrTopFrFShellUnfold"))
    return HasContainerLink(container);
  for (const char* refused : {"TopWireMultiTrim", "BodyDatumiser", "DynTransformation",
                              "DynShellBodyOrx", "TopHelixOperator", "TopForeign", "PolyTessBody"})
    if (Is(identifier, refused)) return false;
  // The two surface offsets are refused only with the flag set: "PvtCLASurfaceOffset" gives true
  // with `differentContainer` 0 and false with 1. For other operators the flag changes nothing.
  if (differentContainer &&
      (Is(identifier, "PvtCLAGlobalSurfaceOffset") || Is(identifier, "PvtCLASurfaceOffset")))
    return false;
  return true;
}

bool KyrTopOperatorUtilities::IsAuthorizedFor_JournalOfDomains(const char* identifier) {
  // The short-circuit of && protects the comparisons from a null identifier.
  return identifier && !Is(identifier, "TopDomainJournal") && !Is(identifier, "TopWireMultiTrim");
}

bool KyrTopOperatorUtilities::IsAuthorizedFor_ReOrder(const char* identifier,
                                                      KyrOrxContainer* container) {
  if (!identifier || !container) return false;
  // These four are answered by the container link alone and never reach the comparison with the
  // forced filter below.
  for (const char* linked :
       {"KyrCltTopoFillet", "KyrTopFrFShellUnfold", "TopCornerBiTgtRad", "Top3DCorner"})
    if (Is(identifier, linked)) return HasContainerLink(container);
  // An identifier equal to the text of "SpecificOperator_ForceFiltering" is answered false; any
  // other that gets here is answered true.
  return !Is(identifier, _ForceFilteringOperatorId.CastToCharPtr());
}

bool KyrTopOperatorUtilities::IsClosedConfig(KyrSoftwareConfiguration* configuration) {
  // The null test comes first because the level is asked of the object. The comparison is strict,
  // so a configuration at exactly this build's level is not closed.
  return !configuration || configuration->GetOrxLevel("") < kKyrOrxCurrentVersionLevel;
}

long KyrTopOperatorUtilities::ReorderShellInReferenceOrResultBody(KyrBody* reference,
                                                                  KyrBody* result) {
  // The sign of this value depends on the width of long: negative where long has 32 bits, positive
  // where it has 64. Compare with zero or the exact value, not with "< 0".
  if (!reference || !result) return static_cast<long>(0x80004005L);
  if (!KyrTopTools::IsAOrxExactTopology(reference) || !KyrTopTools::IsAOrxExactTopology(result))
    return 0;
  // Only when exactly one of the two is reordered are the other's shells reordered too.
  const bool referenceReordered = KyrOrxTopoVqMODEL::IsReorderedBody(reference) != 0;
  const bool resultReordered = KyrOrxTopoVqMODEL::IsReorderedBody(result) != 0;
  // Equal states, both reordered or both not, need no work and give 0.
  if (referenceReordered == resultReordered) return 0;
  // Works on the body that is not reordered yet: with a reordered reference and a plain result,
  // the result is changed. The caller receives the status of that call, so a nonzero value can
  // also come from here.
  return KyrTopBodyTools::ReorderAllShellsOfBody(referenceReordered ? result : reference, 0);
}

void KyrTopOperatorUtilities::ReportJournalOfDomainsStatus(const char* test, const char* scenario,
                                                           const char* operatorId, short notEmpty,
                                                           short absoluteCheck, short relativeCheck,
                                                           short computation, short check,
                                                           short advancedCheck) {
  // `test` and `scenario` are required, while a null `operatorId` is accepted and becomes an empty
  // field.
  if (!KyrOrxIsUnderNox::GetNoxName() || !test || !scenario) return;
  const std::string path = KyrTopOperatorReportFiles::PathOf("Bilan_JournalOfDomains.txt");
  if (path.empty()) return;
  std::error_code error;
  std::string text;
  // Looked up before Append, which creates the file; otherwise the header would never be written.
  if (!std::filesystem::exists(path, error))
    text =
        "Fwk_Name,Nox_Name,Scenario_Name,OpertorID,IsNotEmptyJournal,JOfCell_AbsoluteCheck,"
        "JOfCell_RelativeCheck,JOfDom_Computation,JOfDom_Check,JOfDom_AdvancedCheck\n";
  using KyrTopOperatorReportFiles::Field;
  const char* framework = KyrOrxIsUnderNox::GetFwName();
  text += framework ? Field(framework) : std::string(" *** ");
  for (const char* name : {test, scenario, operatorId})
    text += "," + (name ? Field(name) : std::string());
  // The order must match the last six header columns. With no framework name, test "T1", scenario
  // "S1", no operator and values 1, 0, 0, 1, 0, 0, the line is " *** ,T1,S1,,1,0,0,1,0,0,".
  for (short value : {notEmpty, absoluteCheck, relativeCheck, computation, check, advancedCheck})
    text += "," + std::to_string(value);
  text += ",\n";
  KyrTopOperatorReportFiles::Append(path, text);
}
