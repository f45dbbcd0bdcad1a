#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrOrxVoBCheckOptions;
class KyrTopCheckJournal;
class KyrTopData;
class KyrTopVoBOperatorOrx;
class KyrVoBContactCheck;

/// The volume-of-body check of the result of another operation: it reports the cells of the
/// result that collide, the recorded contacts between input cells that the result confirms, and
/// the cells that became non-manifold. Each finding is a KyrOrxVoBResult. The data and the
/// checks are the extension's (KyrTopVoBOperatorOrx); callers make one with
/// KyrCreateTopVoBOperator, give it the operation's journal and input bodies, run it and take
/// the results.
class KyrTopVoBOperator : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopVoBOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Appends copies of the results (the caller owns them) to `results`; waits for a background
  /// run when `wait`; `done` tells whether the results could be taken.
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool wait, bool& done) = 0;
  /// Keeps a deep duplicate of `journal`, the journal of the checked operation (null: nothing).
  virtual void SetJournalForCreation(KyrOrxJournalList* journal) = 0;
  /// Appends the bodies of `bodies` (not owned) to the input bodies (null: nothing).
  virtual void SetInputBodies(KyrListPtrKyrBody* bodies) = 0;
  /// GetVoBResults waiting for a background run, the done flag discarded.
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results) = 0;
  /// Starts the check in a worker process; answers 0 when it started.
  virtual int RunInBackground() = 0;

 protected:
  /// The public part on `factory` with `data` and `extension`, freeze mode On.
  KyrTopVoBOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrExtTopOperator* extension);
};

/// The operator that forwards every operation to its extension, a KyrTopVoBOperatorOrx.
class KyrTopVoBOperatorImpl : public KyrTopVoBOperator {
 public:
  /// The operator on `factory` with `data` and `extension` (the operator takes it over).
  KyrTopVoBOperatorImpl(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrTopVoBOperatorOrx* extension);
  /// Collects the results of a background run still going (which ends it) first.
  ~KyrTopVoBOperatorImpl() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// "TopVoBOperator".
  const char* GetOperatorId() const override;
  /// The common output record, then the results record.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common output record (its answer), then the results record read as the reference.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Compares the number of results with that of the reference results.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void WriteInput(KyrOrxStream& stream) override;
  /// Does nothing.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level);
  void DumpOutput(KyrOrxOutput& out) override;
  /// 0, nothing checked.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The results record.
  void WriteOutput(KyrOrxStream& stream);
  /// Writes "ValidateOutput" and answers true.
  bool ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level);
  /// Recordable.
  bool IsRecordable() const override { return true; }
  /// Recordable: answers the replay record's stream factory kind, 1 and 2 in the two values.
  bool IsRecordable(short& first, short& second) const;
  /// Runs the checks synchronously (the extension's run between the run sequences).
  int RunOperator();
  void RequireDefinitionOfInputAndOutputObjects() override;
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool wait, bool& done) override;
  void SetJournalForCreation(KyrOrxJournalList* journal) override;
  void SetInputBodies(KyrListPtrKyrBody* bodies) override;
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results) override;
  int RunInBackground() override;

  /// Sets the body to check when none is set.
  void SetBodyToCheck(KyrBody* body);
  /// ORs `*word` into the option word (null: nothing).
  void AddVoBOptions(const unsigned int* word);
  /// 0 no background run, 1 running, 2 ended or failed to start, 3 results taken.
  int GetBackgroundState();
  /// The extension (made by the platform base when the operator has none; null when that fails).
  KyrTopVoBOperatorOrx* GetOrx() const;
};

/// The operator with the contact check and the warning switch.
class KyrTopVoBOperatorProItf : public KyrTopVoBOperatorImpl {
 public:
  KyrTopVoBOperatorProItf(KyrGeoFactory* factory, const KyrTopData* data,
                          KyrTopVoBOperatorOrx* extension);
  /// Makes the extension's contact check (an earlier one stays owned) and answers it.
  KyrVoBContactCheck* CreateVoBContactCheck();
  /// The extension's contact check, null when none.
  KyrVoBContactCheck* GetVoBContactCheck();
  /// Lets the operation that made the operator turn its results into warnings.
  void ActivateVoBWarnings();
};

/// The check of `body` (the result of an operation) on `factory` with `data` and the checks
/// `options`. A missing factory, data or body is a null report and answers null. A KyrError
/// raised meanwhile is thrown again with the source position of this creation.
KyrTopVoBOperator* KyrCreateTopVoBOperator(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                           const KyrOrxVoBCheckOptions& options);
/// The same with the contact check; the body may be null and given later (SetBodyToCheck).
KyrTopVoBOperatorProItf* KyrCreateTopVoBOperatorProItf(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body,
                                                       const KyrOrxVoBCheckOptions& options);
/// The replay loader of the check: its input record read back into a new operator.
KyrOrxOperator* KyrLoadTopVoBOperator(KyrOrxStream& stream);
