#pragma once

#include "KyrString.h"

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
