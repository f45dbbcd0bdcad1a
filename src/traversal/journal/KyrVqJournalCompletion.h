#pragma once

#include "KyrListTypes.h"
#include "KyrOrxJournalCompletion.h"

class KyrBody;
class KyrCellHashTable;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// This library's journal completion. Run makes the result journal (the journal itself when it
/// is modifiable, else a copy of it on the completion's configuration, or on a default one),
/// then, by operation type:
///   1  each input cell that is neither an output cell nor followed by the journal gets its own
///      deletion item;
///   2  the deletion items of objects that are no input cell and that the journal traces back
///      to nothing are switched off (the journal is flattened first; nothing is reported);
///   3  one deletion item lists the unexplained input cells, and each output cell that is no
///      listed input cell and that no item of the journal produces gets a keep item; from the
///      "JournalCompletion_Perfos" level on, the fast completion runs instead.
///      Below the keep-item level of "Orx_Versionning_JournalCompletion_DeleteForCreation",
///      type 3 runs as type 1.
/// The input cells are the faces of the input bodies below the keep-item level, their expected
/// cells for reporting at or above it (type 3 always lists the expected cells).
///
/// A followed cell is a first (FindFirsts) of an old object of an active modification,
/// subdivision or absorption, of a deleted object of an active deletion, and, below the
/// delete-for-creation level of the journal's own configuration, of a construction object of an
/// active creation; an object that the journal traces back to nothing is its own first.
///
/// Missing arguments (no result journal, no input bodies for types 1 at older levels and 2, no
/// given journal) make a null report; the run goes on with what it has. No error is raised
/// except by the fast completion.
class KyrVqJournalCompletion : public KyrOrxJournalCompletion {
 public:
  /// An empty completion (type 0, no bodies, journal or configuration, both flags 0).
  KyrVqJournalCompletion() = default;
  /// An empty completion that holds a reference on `configuration` (null allowed), as the
  /// creation function's completions do.
  explicit KyrVqJournalCompletion(KyrSoftwareConfiguration* configuration);
  /// As the platform's destructor (an untaken result journal of a journal that is not
  /// modifiable is deleted).
  ~KyrVqJournalCompletion() override = default;

  /// Completes the journal as the class comment says.
  void Run() override;

  /// The creation function with bodies: the passive completion while the fast-run context
  /// completes journals before the run; otherwise, for a given journal and configuration, a
  /// completion holding a copy of `inputs`, `oldOutput`, `journal` (modifiable), a reference on
  /// `configuration`, and the type 1 below the keep-item level, else 3. A null journal or
  /// configuration makes a null report and answers null. The caller owns the answer.
  static KyrOrxJournalCompletion* Create(const KyrListPtrKyrBody& inputs, KyrBody* oldOutput,
                                         KyrOrxJournalList* journal,
                                         KyrSoftwareConfiguration* configuration);

  /// Level of "Orx_Versionning_JournalCompletion_DeleteForCreation" in `configuration` (0 for
  /// null).
  static int DeleteForCreationLevel(const KyrSoftwareConfiguration* configuration);

 private:
  // KyrVqJournalCompletion_Run.cpp
  void MakeResultJournal();
  void CompleteDeletions(int level);
  void CompleteDeletionsAndKeeps(int level);
  void DeactivateForeignDeletions(int level);
  void AddReportableCells(KyrBody* body, int level, KyrCellHashTable& table) const;
  void AddInputCells(int level, KyrCellHashTable& table) const;
  void AddFollowedCells(const KyrOrxJournalList& walked, KyrCellHashTable& table,
                        bool creationsFollowed) const;
};
