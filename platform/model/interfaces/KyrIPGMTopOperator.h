#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrIPGMOperator.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrContextForFastRun;
class KyrDeclarativeManifoldAgent;
class KyrOrxCellTrackerImp;
class KyrOrxDiagnosis;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxVoBTool;
class KyrPGMDRepBehavior;
class KyrTopData;
class KyrTopOpInError;
enum KyrTopCheckJournalType : int;

/// The topological operator interface of the current family (identifier
/// "IID_KyrIPGMTopOperator"): results and journals, warnings, live results, cell tracking, fast
/// run, volume-of-bodies tool, failsafe mode and declared inputs of a topological operator. Each
/// operation forwards to the internal topological operator.
class KyrIPGMTopOperator : public KyrIPGMOperator {
 public:
  /// The result body and, in `journal`, the journal of the result.
  virtual KyrBody* GetResult(KyrOrxJournalList*& journal) = 0;
  /// The result body.
  virtual KyrBody* GetResult() = 0;
  /// Sets the freeze mode of the result.
  virtual void SetFreezeMode(KyrBodyFreezeMode mode) = 0;
  /// The freeze mode of the result.
  virtual KyrBodyFreezeMode GetFreezeMode() = 0;
  /// The journal the operator reports into.
  virtual KyrOrxJournalList* GetJournal() = 0;
  /// The declared inputs of kind `kind` whose type test answers `objectType` (see the operator).
  virtual void GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                         KyrTopCheckJournalType kind, unsigned objectType) = 0;
  /// Whether the result is consistent; `count` and `errors` receive the errors found.
  virtual bool HasConsistentResult(int& count, KyrOrxDiagnosis**& errors) = 0;
  /// Fills `data` with the operator's topological data.
  virtual void GetTopData(KyrTopData& data) = 0;
  /// Makes `configuration` the operator's software configuration.
  virtual void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) = 0;
  /// The warnings of the run as one error owned by the caller (null when none).
  virtual KyrTopOpInError* GetWarning() = 0;
  /// Appends `diagnosis` to the warnings.
  virtual void AppendWarning(KyrOrxDiagnosis* diagnosis) = 0;
  /// Releases all warnings.
  virtual void RemoveAllWarning() = 0;
  /// Checks the journal of the run at `level` (see the operator), reporting into `output`.
  virtual int BasicCheckJournal(int level, KyrOrxOutput* output) = 0;
  /// Whether the operator gives a body as result.
  virtual bool GivesBodyAsResult() = 0;
  /// Whether the operator gives a valid journal as result (the journal in `journal` if given).
  virtual bool GivesValidJournalAsResult(KyrOrxJournalList** journal) = 0;
  /// The same as GetExtensible.
  virtual KyrExtGeoOperator* GetTopExtensible(bool require) = 0;
  /// Makes `result` live from `inputs` on the journal of cells `cellJournal`, writing the
  /// journal of cell manifolds into `manifoldJournal`.
  virtual void CreateManifolds(const KyrListPtrKyrBody& inputs, KyrBody* result,
                               KyrOrxJournalList* cellJournal,
                               KyrOrxJournalList* manifoldJournal) = 0;
  /// Hands `agent` to the operator; answers a status (see the operator).
  virtual long AppendDeclarativeManifoldAgent(KyrDeclarativeManifoldAgent*& agent) = 0;
  /// The live result, its journal of cell manifolds written into `manifoldJournal`.
  virtual KyrBody* GetLiveResult(KyrOrxJournalList* manifoldJournal) = 0;
  /// The live result.
  virtual KyrBody* GetLiveResult() = 0;
  /// The fast-run context, made when `create` is set.
  virtual KyrContextForFastRun* GetContextForFastRun(bool create) = 0;
  /// Switches the cell tracker on or off.
  virtual void EnableCellTracker(bool enable) = 0;
  /// Whether the cell tracker is on.
  virtual bool IsCellTrackerEnable() = 0;
  /// A new cell tracker owned by the caller.
  virtual KyrOrxCellTrackerImp* CreateCellTracker() = 0;
  /// Sets the volume-of-bodies tool.
  virtual void SetVoBTool(const KyrOrxVoBTool* tool) = 0;
  /// Appends the volume-of-bodies results to `results` (copies when `copies` is set); `done`
  /// tells whether they were complete.
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies, bool& done) = 0;
  /// Sets the declarative-representation behaviour.
  virtual void SetDRepBehavior(KyrPGMDRepBehavior* behavior) = 0;
  /// Sets the failsafe mode.
  virtual void SetFailsafeMode(bool failsafe) = 0;
  /// The failsafe mode.
  virtual bool GetFailsafeMode() = 0;
  /// Appends the failsafe diagnoses to `diagnoses`, each with a new reference.
  virtual void GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) = 0;
  /// Fills the two lists with the declared input bodies in copy and no-copy mode.
  virtual void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies) = 0;
};
