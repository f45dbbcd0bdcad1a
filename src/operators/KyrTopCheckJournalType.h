#pragma once

/// The kind of a declared input of a topological operator, as the journal check reads it.
enum KyrTopCheckJournalType : int {
  /// The operator consumes the input body.
  KyrTopCheckJournalType_NoCopyMode = 32,
  /// The input body stays intact and the result may share its cells.
  KyrTopCheckJournalType_CopyMode = 33,
  /// Counted as an input, not checked against the journal.
  KyrTopCheckJournalType_OtherInput = 34,
};
