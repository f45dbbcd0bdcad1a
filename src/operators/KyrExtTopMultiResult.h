#pragma once

#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrOrxCellTrackerImp;
class KyrOrxJournalList;
class KyrOrxObject;
class KyrTopMultiResult;
class KyrTopOperator;

/// The extension of an operator with several results (KyrTopMultiResult): a table of result
/// bodies, each with its journal and, optionally, a journal for cell tracking. Results are
/// numbered from 1 in the members that take a number and from 0 in the current index, which
/// starts at -2, becomes -1 at BeginningResult and moves on at each NextResult.
///
/// Ownership: the table owns the result journals and the cell-tracker journals until it is
/// destroyed, and deletes them all then; a journal read by number or with the current body
/// (GetNumReport, GetNumReportForCellTracker, GetResultAndJournal) is lent, and its taken mark
/// only spares it from ReleaseResults. A body that the caller took (GetNumBody, GetResult,
/// ProtectResultAndReport) is the caller's from then on; bodies that nobody took are removed from
/// their factory when the results are released or the table destroyed. A cell tracker made by
/// CreateCellTracker refers to the journals: its caller deletes it before the operator.
///
/// In mono-result mode (SetInMultiResultMode(false)) the extension behaves as a plain
/// KyrExtTopOperator.
class KyrExtTopMultiResult : public KyrExtTopOperator {
 public:
  /// An extension of `op` (may be null) in multi-result mode, with an empty table.
  explicit KyrExtTopMultiResult(KyrTopOperator* op = nullptr);
  /// Destroys the tables (DestroyMultiResultTables).
  ~KyrExtTopMultiResult() override;

  // Filling and releasing the table.

  /// Appends `count` results: `bodies`[i] with `journals`[i] (null array: no journals) and, when
  /// `trackerJournals` is given, `trackerJournals`[i] (taken over by the table). The arrays grow
  /// to twice the new count when full; earlier entries keep their positions. A body is completed
  /// and frozen when the operator's freeze mode is On or there is no operator.
  void AddResults(KyrBody* const* bodies, KyrOrxJournalList* const* journals, int count,
                  KyrOrxJournalList* const* trackerJournals = nullptr);
  /// Replaces result `number` (1..count; others are ignored): a different body removes the old
  /// one from its factory, a different journal deletes the old one; a non-null new body or
  /// journal counts as taken, and stays the table's until a caller reads it. An old body or
  /// journal that a caller read stays valid until the table is destroyed: the body, out of its
  /// factory, keeps a reference of the table's (a caller that wants it longer adds its own),
  /// the journal is deleted with the table.
  void ReplaceResult(int number, KyrBody* body, KyrOrxJournalList* journal);
  /// Removes every body not taken from its factory and deletes every journal not taken (a
  /// journal read before may still be in use by its reader, who is left with it); a body or
  /// journal stored by ReplaceResult that no caller read goes too. The count becomes 0 (the
  /// arrays and the cell-tracker journals stay).
  void ReleaseResults();
  /// The same from result `number` on (1-based); the count becomes `number` - 1. A number
  /// below 1 counts as 1; one past the count changes nothing.
  void ReleaseResultsFrom(int number);

  // Walking the results.

  /// In multi-result mode, sets the current index to -1.
  void BeginningResult();
  /// Outside multi-result mode false; otherwise moves to the next result and answers whether
  /// it exists.
  bool NextResult();
  /// Whether the current index designates a result (0 <= index < count).
  bool IsValidCurrentResult() const;
  /// The number of results.
  int GetNbResults() const { return count_; }
  /// The current index (-2 before the first BeginningResult).
  int GetNumCur() const { return current_; }
  /// The capacity of the table.
  int GetCapacity() const { return capacity_; }
  /// Whether the operator presents several results.
  bool IsInMultiResultMode() const { return multiMode_; }
  /// Switches the multi-result mode.
  void SetInMultiResultMode(bool on) { multiMode_ = on; }
  /// Whether GetResult falls back to the single result when the current index is not valid.
  bool IsTopOpMonoResultAsDefault() const { return monoAsDefault_; }
  /// Sets that fallback.
  void SetTopOpMonoResultAsDefault(bool on) { monoAsDefault_ = on; }

  // Reading the results.

  /// Body of result `number` (1-based), marked taken; null for an invalid number (nothing
  /// marked).
  KyrBody* GetNumBody(int number);
  /// Journal of result `number`, marked taken; null for an invalid number.
  KyrOrxJournalList* GetNumReport(int number);
  /// The cell-tracker journal of result `number` when the tracker journals exist, the
  /// operator's cell tracker is on, the number is valid and the entry is set; else GetNumReport.
  virtual KyrOrxJournalList* GetNumReportForCellTracker(int number);
  /// Whether result `number` was taken by the caller (body, journal); false for an invalid
  /// number.
  bool IsBodyTaken(int number) const;
  bool IsJournalTaken(int number) const;
  /// The cell-tracker journal of result `number`, not marked; null when none or invalid.
  KyrOrxJournalList* GetTrackerJournal(int number) const;

  /// Outside multi-result mode the plain result, marked taken wherever the table holds it. In
  /// multi-result mode the current body (marked taken) when the index is valid, else the plain
  /// result (marked taken) when mono result is the default, else null.
  KyrBody* GetResult();
  /// Outside multi-result mode raises KyrTopOpInError "TopOpInNull". In multi-result mode with
  /// a valid index: the current body, marked taken, and when `journal` and the result's journal
  /// are given the result's journal is copied into `journal`. Otherwise as GetResult, with the
  /// mono-result fallback raising "TopOpInNull".
  KyrBody* GetResult(KyrOrxJournalList* journal);
  /// Outside multi-result mode the plain member; otherwise the current body and journal, both
  /// marked taken, or two nulls when the index is not valid.
  void GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal) override;
  /// Outside multi-result mode the plain member; otherwise two new arrays (freed by the caller
  /// with free()) of all bodies and journals, null when the count is 0. Nothing is marked.
  void GetAllResults(KyrBody**& bodies, KyrOrxJournalList**& journals, int& count) override;
  /// Declares every result body (read through GetResult, so marked taken) as multiple output
  /// bodies of the check record; the current index is kept.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Outside multi-result mode the plain member; otherwise the tracker of all results, null
  /// when the tracker is off or there is no result.
  KyrOrxCellTrackerImp* CreateCellTracker() override;
  /// Outside multi-result mode the plain member; otherwise the tracking data of all results.
  void GenerateCellTrackingData() override;
  /// Outside multi-result mode the plain member. Otherwise checks, after a replayed run, that
  /// every result exists (step "CheckOutput_Factory": "<** No Result" for a missing one, whose
  /// failure counts) and the journal (step "CheckOutput_Journal", the basic journal check
  /// running with or without journal). The results walked are marked taken; the current index
  /// is kept. Answers 0 success, 2 failure.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The multi-result mode.
  bool HasMultiResultBehavior() override { return multiMode_; }
  /// Itself in multi-result mode, else null.
  KyrExtTopMultiResult* GetMultiResultExtension() override;

 protected:
  /// Destroys the table, then holds the results `bodies`, with `journals` (the journal list of
  /// each element, null for null); lists of different lengths are a null report.
  void SetResults(const KyrListPtrKyrBody& bodies, const KyrListPtrKyrOrxJournal& journals);
  /// SetResults with one body and one journal.
  void SetMonoResult(KyrBody* body, KyrOrxJournalList* journal);
  /// Removes every body not taken from its factory, deletes every journal (taken or not) and
  /// every cell-tracker journal, frees the arrays; count and capacity become 0.
  void DestroyMultiResultTables();
  /// Marks taken every entry holding `body` and every entry holding `journal`.
  void ProtectResultAndReport(KyrBody* body, KyrOrxJournalList* journal);
  /// Outside multi-result mode the plain member; otherwise whether the cell-tracker journals
  /// exist.
  bool IsJournalComplet() const;
  /// A negative index counts as 0 when there is exactly one result; then as GetResult with a
  /// journal (null for an invalid index).
  virtual KyrBody* GetResult_Compatibility(KyrOrxJournalList* journal);

 private:
  friend class KyrTopMultiResult;

  /// Adds every result of `source`'s GetAllResults (null: a null report); the source keeps the
  /// bodies as taken and forgets the journals, which are this table's now.
  void CopyTopMultiExtDataPostRunFrom(KyrExtTopMultiResult* source);
  /// Nothing is copied before the run.
  void CopyTopMultiExtDataPreRunFrom(KyrExtTopMultiResult* source);
  /// Marks `body` taken in every entry that holds it.
  void MarkBodyTaken(KyrBody* body);
  /// The taken marks of a body or a journal: not taken; taken by a caller, who keeps the body
  /// or is lent the journal; stored by ReplaceResult and read by no caller yet, which counts as
  /// taken everywhere except in ReleaseResults, where nobody else would dispose of it.
  enum TakenMark : int { kNotTaken = 0, kTakenByCaller = 1, kStoredByReplacement = 2 };

  /// Whether `number` is 1..count.
  bool IsValidNumber(int number) const { return number >= 1 && number <= count_; }
  /// Grows the arrays to hold `needed` entries.
  void Reserve(int needed, bool withTrackerJournals);
  /// Removes `body` from its factory (null: nothing).
  static void RemoveFromFactory(KyrBody* body);

  int capacity_ = 0;
  std::vector<KyrBody*> bodies_;
  std::vector<int> bodyTaken_;
  std::vector<KyrOrxJournalList*> journals_;
  bool hasTrackerJournals_ = false;
  std::vector<KyrOrxJournalList*> trackerJournals_;
  std::vector<int> journalTaken_;
  /// What ReplaceResult replaced after a caller read it: bodies (a reference of the table's on
  /// each) and journals, let go when the table is destroyed.
  std::vector<KyrOrxObject*> replacedBodies_;
  std::vector<KyrOrxJournalList*> replacedJournals_;
  int count_ = 0;
  int current_ = -2;
  bool multiMode_ = true;
  bool monoAsDefault_ = false;
};
