#pragma once

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrCell;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// A journal that reports each new cell once, however many times it is reported: the edge
/// journal of the fast run's substitutions. The journal list and the table of reported cells are
/// made by the first report; the list is handed over to another journal by InsertInto.
class KyrJournalWithNoDuplicata {
 public:
  explicit KyrJournalWithNoDuplicata(KyrSoftwareConfiguration* configuration)
      : configuration_(configuration) {}
  virtual ~KyrJournalWithNoDuplicata();
  KyrJournalWithNoDuplicata(const KyrJournalWithNoDuplicata&) = delete;
  KyrJournalWithNoDuplicata& operator=(const KyrJournalWithNoDuplicata&) = delete;

  /// Reports `cell` as made from the cells of `from`; nothing for a null or empty list, a null
  /// cell or a cell reported already. The first report needs the configuration (the engine's
  /// internal error without).
  void Report(const KyrListPtrKyrCell* from, KyrCell* cell);
  /// Moves the journal list into `journal` (which takes it) and forgets the reported cells;
  /// nothing without journal list or for a null journal.
  void InsertInto(KyrOrxJournalList* journal);
  /// Dumps the journal list when there is one.
  void Dump(KyrOrxOutput& output);
  KyrOrxJournalList* GetJournalList() const { return journal_; }

 private:
  KyrSoftwareConfiguration* configuration_;  // not owned
  KyrAdaptiveHashTable* reported_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};
