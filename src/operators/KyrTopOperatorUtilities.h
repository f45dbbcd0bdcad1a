#pragma once

#include "KyrString.h"

class KyrBody;
class KyrOrxContainer;
class KyrSoftwareConfiguration;

/// Switch queries of the operator framework.
class KyrTopOperatorUtilities {
 public:
  /// Whether the debug integer "KyrTopOperator_ReOrderShells_Activation" has one of the bits of
  /// `mask` set: 2 reorders shells read from a stream, 4 in the after-run sequence, 8 when a
  /// topology is completed and frozen. Read once per process, and only when debugging is
  /// available (otherwise it counts as 0).
  static bool Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask);

  /// The switches of the journal steps, each set when its variable exists (any value), read at
  /// the first query and kept: "KyrTopOperator_JournalOfCells_AbsoluteCheck",
  /// "KyrTopOperator_JournalOfCells_RelativeCheck", "KyrTopOperator_JournalOfDomains_Activation",
  /// "KyrTopOperator_JournalOfDomains_CheckOutput", "KyrTopOperator_JournalOfDomains_OrxReplay",
  /// "KyrTopOperator_JournalOfDomains_Dump", "KyrTopOperator_JournalOfDomains_Reporting".
  static bool Is_KyrTopOperator_JournalOfCells_AbsoluteCheck_Activated();
  static bool Is_KyrTopOperator_JournalOfCells_RelativeCheck_Activated();
  static bool Is_KyrTopOperator_JournalOfDomains_Computation_Activated();
  static bool Is_KyrTopOperator_JournalOfDomains_CheckOutput_Activated();
  static bool Is_KyrTopOperator_JournalOfDomains_OrxReplay_Activated();
  static bool Is_KyrTopOperator_JournalOfDomains_Dump_Activated();
  static bool Is_KyrTopOperator_JournalOfDomains_Reporting_Activated();
  /// The numeric value of "KyrTopOperator_JournalOfDomains_CheckOutput" (0 when unset or not a
  /// number); 2 adds the advanced check.
  static int Get_KyrTopOperator_JournalOfDomains_CheckOutput_Level();

  /// Eligibility of an operator for the after-run check-up record: false for a null identifier
  /// or container and for "TopWireMultiTrim", "BodyDatumiser", "DynTransformation",
  /// "DynShellBodyOrx", "TopHelixOperator", "TopForeign", "PolyTessBody", and the two surface
  /// offsets when `differentContainer` is set; "KyrCltTopoFillet" and "KyrTopFrFShellUnfold" need
  /// the container link, which no container of this platform carries (false).
  static bool IsAuthorizedFor_CheckUpMemorize(const char* identifier, KyrOrxContainer* container,
                                              unsigned char differentContainer);
  /// False for a null identifier, "TopDomainJournal" and "TopWireMultiTrim".
  static bool IsAuthorizedFor_JournalOfDomains(const char* identifier);
  /// False for a null identifier or container and for the identifier of
  /// "SpecificOperator_ForceFiltering"; the fillet, unfold and corner operators need the
  /// container link (false here).
  static bool IsAuthorizedFor_ReOrder(const char* identifier, KyrOrxContainer* container);
  /// True for a null configuration or one whose general level is below this build's level.
  static bool IsClosedConfig(KyrSoftwareConfiguration* configuration);
  /// 0x80004005 when a body is null; 0 when either is no exact topology; otherwise reorders the
  /// shells of the one that is not reordered when exactly one is.
  static long ReorderShellInReferenceOrResultBody(KyrBody* reference, KyrBody* result);
  /// Appends one line "framework,test,scenario,operator,values...," to
  /// "Bilan_JournalOfDomains.txt" (with its header when new) under the test-scenario framework,
  /// only into an existing directory named by the report switches, when debugging is available.
  static void ReportJournalOfDomainsStatus(const char* test, const char* scenario,
                                           const char* operatorId, short notEmpty,
                                           short absoluteCheck, short relativeCheck,
                                           short computation, short check, short advancedCheck);

  /// Identifiers of the operators, of this library and of others, whose after-run check-up
  /// record, journal of domains and re-ordering the utilities treat apart; each holds the name
  /// that follows "SpecificOperator_" unless said otherwise. "NullOperatorId" is the identifier
  /// of an operator without one.
  static const KyrString SpecificOperator_BodyDatumiser;
  static const KyrString SpecificOperator_KyrCltTopoFillet;
  static const KyrString SpecificOperator_KyrPolygone2Surface;
  static const KyrString SpecificOperator_KyrTopDomainJournalOperator;  ///< "TopDomainJournal"
  static const KyrString SpecificOperator_KyrTopFrFShellUnfold;
  static const KyrString SpecificOperator_DynShellBodyOrx;
  static const KyrString SpecificOperator_DynTransformation;
  static const KyrString SpecificOperator_PvtCLAGlobalSurfaceOffset;
  static const KyrString SpecificOperator_PvtCLASurfaceOffset;
  static const KyrString SpecificOperator_NullOperatorId;
  static const KyrString SpecificOperator_PolyTessBody;
  static const KyrString SpecificOperator_Top3DCorner;
  static const KyrString SpecificOperator_TopCornerBiTgtRad;
  static const KyrString SpecificOperator_TopForeign;
  static const KyrString SpecificOperator_TopHelixOperator;
  static const KyrString SpecificOperator_TopWireMultiTrim;
  /// The text of the switch "SpecificOperator_ForceFiltering" at load (empty when unset): one
  /// more operator identifier that the re-ordering filter lets through.
  static const KyrString _ForceFilteringOperatorId;
};

/// Test support of the operator framework's switch queries.
namespace KyrTopOperatorUtilitiesHooks {
/// Forces the value that Is_KyrTopOperator_ReOrderShells_Activated sees for the switch
/// "KyrTopOperator_ReOrderShells_Activation" (a bit mask, as the switch holds it); -1 goes back
/// to the switch, read again at the next query.
void ForceReOrderShellsActivation(int value);
}  // namespace KyrTopOperatorUtilitiesHooks
