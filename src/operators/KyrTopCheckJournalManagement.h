#pragma once

class KyrTrace;

/// The switches of the journal checks of operators, read once when the library is loaded. All
/// of them are debug switches: they read as 0 in a process where debugging is not available.
class KyrTopCheckJournalManagement {
 public:
  /// Rules of the operator's basic journal check, each 1 when its debug text is set:
  /// "KyrOrxJCRuleNameDimension", "KyrOrxJCRuleOnlyExistingBorderCells",
  /// "KyrOrxJCRuleValidCellTypes", "KyrOrxJCRuleVerifCellsInBody".
  static int _KyrOrxJCRuleNameDimension;
  static int _KyrOrxJCRuleOnlyExistingBorderCells;
  static int _KyrOrxJCRuleValidCellTypes;
  static int _KyrOrxJCRuleVerifCellsInBody;
  /// 1 when the debug text "KyrOrxJMDumpJournals" is set (read by other libraries).
  static int _KyrOrxJMDumpJournals;
  /// The journal checker's level: atoi of the debug text "KyrTopCheckJournal", 0 when unset.
  static int _KyrTopCheckJournalLevel;
  /// The level of the debug text "KyrTCJQelCompliant" (atoi, 0 when unset).
  static int _KyrTCJQelCompliantLevel;
  /// Derived from that level: at least 1; equal to 2 or 4; equal to 3.
  static int _KyrTCJQelCompliant;
  static int _KyrTCJQelCompliantCompare;
  static int _KyrTCJQelCompliantComparePerfo;
  /// 1 when the debug text "KyrTCJFullCheck" is set.
  static int _KyrTCJFullCheck;
  /// The trace "TopCheckDump" (output "V_OUT"), active when debugging is available and the
  /// debug text "TopCheckDump" is set.
  static KyrTrace _TopCheckDump;
};
