#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopMultiResult;
class KyrGeoFactory;
class KyrOrxCellTrackerImp;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The base of the operators that give several result bodies, each with its journal (and
/// optionally a journal for cell tracking). The table lives in the extension, a
/// KyrExtTopMultiResult. A caller runs the operator, calls BeginningResult and, while NextResult
/// answers true, reads GetResult (with a journal): each read marks the result taken. Results
/// never taken are removed from their factory when the operator is destroyed.
///
/// In mono-result mode (SetInMultiResultMode(false)) the operator behaves as a plain
/// KyrTopOperator. Members forward to the extension; without one they answer 0, false or null.
///
/// Errors: the pre-run and post-run copies raise KyrTopOpInError 52 "TopOpIntInvalidType"
/// ("KyrTopologicalOperators") for a source that is not a multi-result topological operator.
class KyrTopMultiResult : public KyrTopOperator {
 public:
  ~KyrTopMultiResult() override;

  /// The class's meta-class, made on first use over the meta-class of KyrTopOperator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopMultiResult_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Moves the current result before the first one (multi-result mode only).
  void BeginningResult();
  /// Moves to the next result; answers whether it exists (false outside multi-result mode).
  bool NextResult();
  /// The number of results (0 without extension).
  int GetNumberOfResults() const;
  /// Whether the operator presents several results.
  bool IsInMultiResultMode() const;
  /// Switches the multi-result mode.
  void SetInMultiResultMode(bool on);

  /// The operator itself when the extension has the multi-result behaviour, else null.
  KyrTopMultiResult* IsMultiResult() override;
  /// In multi-result mode the current result, or with mono result as default the single result
  /// (marked taken in the table); outside it the single result, marked taken the same way.
  KyrBody* GetResult() override;
  /// The same choice; the current result's journal is copied into `journal`. The single-result
  /// fallback raises KyrTopOpInError "TopOpInNull".
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The cell tracker of the extension (null without extension).
  KyrOrxCellTrackerImp* CreateCellTracker() override;

  /// Hands `delegate` this operator's freeze mode, cell-tracker flag, complete journal, warning
  /// mode and pre-run data; answers 0.
  int TransferGenericSettingsToDelegateBeforeRun(KyrTopOperator* delegate) override;
  /// Takes `delegate`'s post-run data and its results into the table (the table owns their
  /// journals; `journal` is set to null); answers 1 when either operator has no extension,
  /// else 0.
  int TransferResultDataFromDelegateAfterRun(KyrTopOperator* delegate,
                                             KyrOrxJournalList*& journal) override;

 protected:
  /// An operator on `factory` reporting into `journal` (old form), in multi-result mode when
  /// `multiResult` is true; `extension` null: a KyrExtTopMultiResult is made.
  KyrTopMultiResult(bool multiResult, KyrGeoFactory* factory, KyrOrxJournalList* journal,
                    KyrBodyFreezeMode mode, KyrExtTopMultiResult* extension = nullptr,
                    const char* identifier = nullptr);
  /// An operator on `factory` with the topological data `data` (new form).
  KyrTopMultiResult(bool multiResult, KyrGeoFactory* factory, const KyrTopData* data,
                    KyrBodyFreezeMode mode, KyrExtTopMultiResult* extension = nullptr,
                    const char* identifier = nullptr);

  /// Makes a KyrExtTopMultiResult when the operator has none.
  KyrExtGeoOperator* CreateExtensible() override;
  /// The multi-result extension (null when there is none).
  KyrExtTopMultiResult* GetMultiExtension() const;

  /// Appends results to the table (see KyrExtTopMultiResult::AddResults); no extension: a null
  /// report.
  void AddResults(KyrBody* const* bodies, KyrOrxJournalList* const* journals, int count,
                  KyrOrxJournalList* const* trackerJournals = nullptr);
  /// The current index (-2 without extension).
  int GetNumCur() const;
  /// Body of result `number` (1-based), marked taken; null when invalid.
  KyrBody* GetNumBody(int number);
  /// Journal of result `number`, marked taken; null when invalid.
  KyrOrxJournalList* GetNumReport(int number);
  /// The cell-tracker journal of result `number` (see the extension).
  virtual KyrOrxJournalList* GetNumReportForCellTracker(int number);
  /// Releases the results not taken.
  void ReleaseResults();
  /// Releases the results not taken from `number` on.
  void ReleaseResultsFrom(int number);
  /// Replaces result `number`.
  void ReplaceResult(int number, KyrBody* body, KyrOrxJournalList* journal);

  /// Checks that `source` is a multi-result topological operator; copies nothing.
  void CopyTopMultiResultDataPreRunFrom(KyrOrxOperator* source) override;
  /// Checks `source` as above, then adds every result of its extension to this table.
  void CopyTopMultiResultDataPostRunFrom(KyrOrxOperator* source) override;

 private:
  /// The source as a multi-result topological operator, or raises KyrTopOpInError 52.
  KyrTopMultiResult* CheckMultiResultSource(KyrOrxOperator* source) const;

  KyrTopMultiResult(const KyrTopMultiResult&) = delete;
  KyrTopMultiResult& operator=(const KyrTopMultiResult&) = delete;
};
