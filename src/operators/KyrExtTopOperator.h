#pragma once

#include <string>
#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrContextForFastRun.h"
#include "KyrExtGeoOperator.h"
#include "KyrListTypes.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"

class KyrBody;
class KyrCellManifoldsManager;
class KyrCellTrackingData;
class KyrDRepExtTopOperator;
class KyrContextForFastRun;
class KyrError;
class KyrExtOrxReplay;
class KyrExtTopMultiResult;
class KyrGMTopErrorInfo;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxCellTrackerImp;
class KyrOrxDiagnosis;
class KyrOrxJournalList;
class KyrOrxNoxScaleManager;
class KyrOrxStream;
class KyrOrxOperatorRunTransaction;
class KyrOrxOutput;
class KyrOrxVoBOptionControl;
class KyrOrxVoBTool;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;
class KyrTopOpInError;
class KyrTopOperator;
class KyrTopVoBOperator;
class KyrechAttribute;
struct KyrTopCheckJournalData;
namespace Nux {
class Trace;
}  // namespace Nux

/// How the inputs of an operator are made: 0 not computed, 1 cannot be computed, 2 exact
/// inputs, 3 polyhedral inputs only, 4 mixed polyhedral and exact inputs.
enum KyrTopInputDefinitionType : int {
  KyrTopInputDefinitionType_NotComputed = 0,
  KyrTopInputDefinitionType_Undefined = 1,
  KyrTopInputDefinitionType_Exact = 2,
  KyrTopInputDefinitionType_Polyhedral = 3,
  KyrTopInputDefinitionType_Mixed = 4,
};

/// The extension of a topological operator: the state of its run (topological data, declared
/// inputs and outputs, result, freeze and failsafe modes, warnings, local journal of inner
/// operators, cell tracking, fast-run context) and the before-run and after-run sequences that
/// the platform's run driver calls around RunOperator. Operator families derive their own
/// extension and override RunOperator.
class KyrExtTopOperator : public KyrExtGeoOperator {
 public:
  /// An extension of `op` (may be null); the warning mode is taken from the run transaction.
  explicit KyrExtTopOperator(KyrTopOperator* op = nullptr);
  /// Releases everything the extension holds (the journal of its topological data only when
  /// self-reporting).
  ~KyrExtTopOperator() override;

  // Run sequences.

  /// The before-run sequence with the run arguments `r1` and `r2` (nesting depth); answers true.
  bool BeforeRun(int r1, int r2) override;
  /// The after-run sequence with the run status (nonzero: success), `r1` and `r2`.
  void AfterRun(int status, int r1, int r2) override;
  /// The operator's work: 1 (failure) here; operator families override it.
  int RunOperator() override;

  // Inputs, outputs and the check record.

  /// The check record, made when missing and `create` is true (null otherwise).
  KyrTopCheckJournalData* GetTopCheckJournalData(bool create);
  /// Replaces the record's multiple output bodies by `bodies` (record made on demand).
  void SetMultipleOutputBodies(const KyrListPtrKyrBody& bodies);
  /// Replaces the record's output errors by `bodies` (record made on demand).
  void SetOutputErrors(const KyrListPtrKyrBody& bodies);
  /// Makes this record's input lists copies of those of `other` (null or this: nothing).
  void SynchroKyrTopCheckJournalData(KyrExtTopOperator* other);
  /// Prepares a repeated run: empties the declared inputs and outputs, deletes the record when
  /// fully defined, and resets the inputs definition type.
  void CleanDefinedInputAndOutputForMultiRun();
  /// Whether the inputs and outputs are declared.
  bool IsFullyDefinedForInputAndOutputObjects() const { return fullyDefined_; }
  /// Declares the operator without input objects.
  void SetNoInputObjects() { noInputObjects_ = true; }
  /// Whether the operator declared that it has no input objects.
  bool HasNoInputObjects() const { return noInputObjects_; }
  /// Fills `copyBodies` with the copy-mode and `noCopyBodies` with the no-copy-mode input
  /// bodies, declaring the inputs first when not fully defined.
  virtual void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies);
  /// The input bodies of `op` (fatal for null): those of its extension, else of its record,
  /// asking the operator to declare its inputs when nothing is found.
  static void KyrTopOperator_ReadInputBodies(KyrTopOperator* op, KyrListPtrKyrBody& copyBodies,
                                             KyrListPtrKyrBody& noCopyBodies);
  /// The extension's own input declaration; nothing here.
  virtual void RequireDefinitionOfInputAndOutputObjects();

  /// The inputs definition type, computed on first need.
  KyrTopInputDefinitionType GetInputsDefinitionType();
  /// Refuses polyhedral inputs (KyrTopOpInError 56 "TopOpInPolyhedralInputNotAllowed") and
  /// mixed inputs (KyrTopObInError 5 "TopObInMixPolyExactInputs") where not allowed.
  virtual void CheckInputDefinitionCompliance();
  /// Whether polyhedral inputs are allowed: false here.
  virtual bool Is_PolyInputs_Allowed() { return false; }
  /// Whether mixed polyhedral and exact inputs are allowed: false here.
  virtual bool Is_MixedPolyExactInputs_Allowed() { return false; }
  /// Raises KyrTopObInError 5 "TopObInMixPolyExactInputs" when mixed inputs are not allowed.
  void Check_MixedPolyExactInputs_Allowed();

  // Topological data.

  /// Sets the journal-must-be-created-by-the-operator mark of `data`.
  static void ModifyTopData(KyrTopData& data);
  /// Copies that mark from `source` to `destination`.
  static void PropagateJournalMustBeCreatedByTopOperator(const KyrTopData& source,
                                                         KyrTopData& destination);
  /// Takes `data`: its configuration (null: a null report) and journal, made by the operator
  /// when the data ask for it.
  virtual void SetTopData(const KyrTopData& data);
  /// The topological data.
  KyrTopData& GetTopData() { return topData_; }
  /// The topological data (read only).
  const KyrTopData& GetTopData() const { return topData_; }
  /// The local topological data of inner operators (null when none).
  KyrTopData* GetLocalTopData() const { return localTopData_; }
  /// Makes the local topological data of inner operators (twice: a null report) and answers it.
  KyrTopData* CreateLocalTopData();
  /// Moves the local journal into the caller's journal when it must still be moved.
  void InsertLocalJournalInMasterJournal();
  /// Sets whether the local journal must still be moved into the caller's journal.
  void SetInsertLocalJournalInMasterJournal(bool insert) { insertLocalJournal_ = insert; }
  /// The local journal (null when none; owned by the extension).
  KyrOrxJournalList* GetLocalJournal() const { return localJournal_; }
  /// Makes a journal on `configuration` into `journal` when it is null, and owns it.
  void CreateAndManageLifeCycleOfJournal(KyrSoftwareConfiguration* configuration,
                                         KyrOrxJournalList*& journal);
  /// Whether the extension created the journal of its topological data itself.
  bool IsSelfReportingActivated() const { return selfReporting_; }
  /// Sets the complete journal for the cell tracker; the extension owns it from then on. A
  /// different journal already set is a null report, and is deleted.
  void SetJournalComplet(KyrOrxJournalList* journal);
  /// Whether a complete journal is set and used.
  bool IsJournalComplet() const;

  // Factory.

  /// Sets the factory, then takes the warning mode of the run transaction again.
  void SetFactory(KyrGeoFactory* factory) override;
  /// The input factory: the platform's, else RetrieveInputFactory (stored when found).
  KyrGeoFactory* GetInputFactory() override;
  /// The factory of the first declared input object that has one (null when none).
  KyrGeoFactory* RetrieveInputFactory();
  /// The operator (null: a null report).
  KyrTopOperator* GetTopOperator() const;

  // Results.

  /// The result (null when none).
  KyrBody* GetResult() const { return result_; }
  /// Stores `body` as the result.
  void SetResult(KyrBody* body) { result_ = body; }
  /// The result and the journal of the topological data.
  virtual void GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal);
  /// All results: arrays of one body and one journal (freed by the caller with the platform's
  /// free) and a count of 1, or null arrays and 0 without result and journal.
  virtual void GetAllResults(KyrBody**& bodies, KyrOrxJournalList**& journals, int& count);
  /// Whether the extension behaves as a multi-result one: false here.
  virtual bool HasMultiResultBehavior() { return false; }
  /// The multi-result extension: null here.
  virtual KyrExtTopMultiResult* GetMultiResultExtension() { return nullptr; }

  // Modes and options.

  /// Sets the freeze mode and the platform's freeze bits (0x100 NoCompletion, 0x200 On) when
  /// it changes.
  void SetFreezeMode(KyrBodyFreezeMode mode);
  /// The freeze mode.
  KyrBodyFreezeMode GetFreezeMode() const { return freezeMode_; }
  /// Sets the failsafe mode.
  void SetFailsafeMode(bool failsafe) { failsafe_ = failsafe; }
  /// The failsafe mode.
  bool GetFailsafeMode() const { return failsafe_; }
  /// Sets the declarative-representation behaviour (not owned).
  void SetDRepBehavior(KyrPGMDRepBehavior* behavior) { drepBehavior_ = behavior; }
  /// The declarative-representation behaviour.
  KyrPGMDRepBehavior* GetDRepBehavior() const { return drepBehavior_; }
  /// Sets the scale manager (taken over).
  void SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager);
  /// The scale manager.
  KyrOrxNoxScaleManager* GetOrxNoxScaleManager() const { return scaleManager_; }
  /// Keeps a copy of `tool` when given and the extension has none.
  void SetVoBTool(const KyrOrxVoBTool* tool);
  /// The volume-of-bodies tool.
  KyrOrxVoBTool* GetVoBTool() const { return vobTool_; }
  /// Sets whether the volume-of-bodies results were saved.
  void SetVoBSaved(bool saved) { vobSaved_ = saved; }
  /// Whether they were saved.
  bool IsVoBSaved() const { return vobSaved_; }
  /// Replaces the volume-of-bodies operator (taken over).
  void ReplaceVoBOperator(KyrTopVoBOperator* op);
  /// The volume-of-bodies operator.
  KyrTopVoBOperator* GetVoBOperator() const { return vobOperator_; }
  /// Makes a new volume-of-bodies option control.
  void AllocateVoBOptionControl();
  /// The volume-of-bodies option control.
  KyrOrxVoBOptionControl* GetVoBOperatorOptionControl() const { return vobOptionControl_; }
  /// Whether the operator supports the volume-of-bodies check: false here.
  virtual bool IsVoBSupported() { return false; }
  /// Adapts the volume-of-bodies options; nothing here.
  virtual void AdaptVoBOptions() {}
  /// Takes the cell tracking, volume-of-bodies, failsafe and DRep settings of `replay`.
  void UpdateSettingsFromExtOrxReplay(KyrExtOrxReplay* replay) override;
  /// The platform's names, then the ten output checks of the topological operators.
  void KyrOrxReplay_GetAsynchronous(std::vector<std::string>& names) override;
  /// Sets whether cell tracking follows cells of every dimension.
  void SetMultiDimensionTracking(bool on) { multiDimensionTracking_ = on; }
  /// Whether it does.
  bool IsEnableMultiDimensionTrack() const { return multiDimensionTracking_; }
  /// Whether the journal of domains is still wanted for this run.
  bool IsJournalOfDomainsWanted() const { return journalOfDomains_; }
  /// Sets that flag.
  void SetJournalOfDomainsWanted(bool wanted) { journalOfDomains_ = wanted; }
  /// Whether the framework forced the operator's cell tracker on.
  bool IsCellTrackerForced() const { return cellTrackerForced_; }
  /// Sets that flag.
  void SetCellTrackerForced(bool forced) { cellTrackerForced_ = forced; }
  /// Combines `labels` into the handled attribute mask by exclusive or.
  void SetOrxAttributeManagingStatus(unsigned labels) { handledAttributes_ ^= labels; }
  /// The handled attribute mask.
  unsigned GetHandledOrxAttributes() const { return handledAttributes_; }

  // Warnings, failsafe diagnoses and errors.

  /// Appends `diagnosis` to the warnings (or to the collecting transaction).
  void AppendWarning(KyrOrxDiagnosis* diagnosis);
  /// The warnings as one error "TopOpInWarning_ERR_5011" owned by the caller (null when none or
  /// in mode 702).
  KyrTopOpInError* GetWarning();
  /// GetWarning.
  KyrError* GetKyrOrxWarning() override;
  /// Moves the warnings into `diagnoses` (the references pass to the caller).
  void GetLocalWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// Releases every warning.
  void RemoveAllWarning();
  /// Appends `diagnosis` (a reference is taken; null is ignored) to the warning references.
  void AppendWarningReference(KyrOrxDiagnosis* diagnosis);
  /// The warning references.
  const KyrListPtrKyrOrxDiagnosis& ReadWarningReference() const { return warningReferences_; }
  /// Releases the warning references.
  void RemoveAllWarningReference();
  /// Holds `body` for the over-model-size check made when the result is read.
  void SetBodyForOverModelSizeAdvancedCheck(KyrBody* body);
  /// The body held for that check.
  KyrBody* GetBodyForOverModelSizeAdvancedCheck() const { return overModelSizeBody_; }
  /// Runs the advanced check of `kind` on `body`, appending a warning when it fails; answers 0
  /// when nothing was appended.
  int AdvancedCheckAndAppendWarning(int kind, KyrBody* body);
  /// Appends `diagnosis` (a reference is taken; null is ignored) to the failsafe diagnoses.
  void AppendFailsafeDiagnosis(KyrOrxDiagnosis* diagnosis);
  /// Appends each failsafe diagnosis to `diagnoses` with a new reference.
  void GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// The error information of a failed run (KyrGMTopErrorInfo for the operator errors).
  void CreateErrorInfo(const KyrError* error, int flag) override;
  /// Relocates the diagnoses of `error` onto the input bodies.
  void UpdateError(KyrError* error);
  /// Relocates the diagnoses of `error` (may be null: the warnings) onto `inputBodies` (null:
  /// the declared input bodies), tracing their cells back through `journal` when given.
  void KyrTopOpUpdateBodyInError(KyrTopOpInError* error,
                                 KyrListPtrKyrBody* inputBodies = nullptr,
                                 KyrOrxJournalList* journal = nullptr);

  // Cell tracking and fast run.

  /// A new cell tracker owned by the caller (null when it cannot be made).
  virtual KyrOrxCellTrackerImp* CreateCellTracker();
  /// The journal the cell tracker reads: the complete journal when used, else the journal of
  /// the topological data.
  virtual KyrOrxJournalList* GetJournalForCellTracker();
  /// Builds the cell-tracking data of the run.
  virtual void GenerateCellTrackingData();
  /// The imprint part of the output dump: with the imprint replay mode on, the imprint journal
  /// and the imprinted cells of every result that has a body and a journal.
  virtual void DumpOutputExt_Imprint(KyrOrxOutput& out);
  /// The output dump of a journal check (`checker`, may be null) followed by its imprint part.
  void DumpTopOutputExt(KyrTopOperator* checker, KyrOrxOutput& out);
  /// The imprint part of the journal check's dump: with the imprint replay mode on and a
  /// checker, the imprint journal of its journal and the imprinted cells of its output body.
  virtual void DumpTopOutputExt_Imprint(KyrTopOperator* checker, KyrOrxOutput& out);
  /// The cell-tracking data (null when none).
  KyrCellTrackingData* GetCellTrackingData() const { return cellTrackingData_; }
  /// The fast-run context (null when none).
  virtual KyrContextForFastRun* GetContextForFastRun();
  /// The fast-run context, made when missing: null here.
  virtual KyrContextForFastRun* GetOrCreateContextForFastRun() { return nullptr; }
  /// Sets the fast-run context (a reference is taken).
  virtual void SetContextForFastRun(KyrContextForFastRun* context);
  /// Whether a fast-run context is set.
  virtual bool WithFastRunContext();
  // KyrExtTopOperator_FastRun.cpp
  /// Asks a black-box context (fast-run solution 0) whether its fast run applies; any other
  /// context, or a black-box answer Impossible, sets the context's fast run Impossible with
  /// "Topo Status impossible for black box". Answers the black-box status, Impossible without
  /// context or for a context that is not a black box.
  virtual KyrFastRunStatus CheckContextForFastRun();
  /// The black-box fast run: a new body in the factory and a new journal on the configuration
  /// of the topological data are made for the context to compute its result into (it may put
  /// others in their place). When the operator must still run partially, answers PartialRun on
  /// them; otherwise the body becomes the result, the journal's items are copied into the
  /// operator's journal and 0 is answered. The journal is deleted in both cases. Without context,
  /// extension or factory (a null report), for a context that is not a black box, and when no
  /// body or no journal is left (a null report; the unused new body is taken back), answers 1.
  virtual int FastRun();
  /// Prepares or executes the fast run of the context: Unset (-1) without context; Impossible
  /// (0) for a context judged impossible or one that is not a black box; otherwise the black
  /// box's decision when it is not Possible, else Possible (1) when FastRun made the result and
  /// Impossible when it did not.
  virtual KyrFastRunStatus PrepareOrExecuteFastRun();
  /// Finishes a partial fast run on `body` and `journal` (the fast run deletes the journal
  /// afterwards); 0 when done. 1 (not done) here: operator families that can finish a partial
  /// fast run override it.
  virtual int PartialRun(KyrBody* body, KyrOrxJournalList* journal) {
    (void)body;
    (void)journal;
    return 1;
  }

  // Declarative representation.

  /// Adds the fillet and canonic recognizers to `manager`, stopping at the first failure.
  virtual void AddDeclarativeManifoldAgents(KyrCellManifoldsManager* manager,
                                            const KyrListPtrKyrBody& inputBodies,
                                            const KyrListPtrKyrBody& moreInputBodies,
                                            KyrBody* outputBody, KyrOrxJournalList* journal);

  // Delegation.

  /// Copies from `source` the failsafe and freeze modes, DRep behaviour and no-input flag.
  void CopyTopExtDataPreRunFrom(KyrExtTopOperator* source);
  /// Takes from `source` its failsafe flags, warnings, over-model-size body, failsafe
  /// diagnoses and result, and moves the local journal into the caller's journal.
  void CopyTopExtDataPostRunFrom(KyrExtTopOperator* source);

  /// The run trace of the before-run sequence (null when none).
  Nux::Trace* GetRunTrace() const { return runTrace_; }

  // Record and replay (KyrExtTopOperator_Record.cpp).

  /// Writes the input record of the operator into `stream`: declares the inputs and outputs
  /// when they are not yet, then writes the common record of an input on the extension's
  /// factory.
  virtual void WriteInput(KyrOrxStream& stream);
  /// Writes the common operator record into `stream`: `inputRecord` true for the record written
  /// before the run, false for the one after it; `specifiedInOut` says whether the counts and
  /// objects of the inputs and outputs are written (the objects are those of `factory` when it is
  /// false). A null report and nothing written without operator. Errors of the objects' writers
  /// pass through after the record's header is closed.
  void WriteTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, bool specifiedInOut,
                        bool inputRecord);
  /// Makes the operator declare its inputs and outputs again (it is marked not fully defined,
  /// asked, and marked fully defined). A null report without operator.
  virtual void Redefinition();
  /// Nothing here: an extension that keeps a definition of its operator rebuilds it.
  virtual void Redefine() {}
  /// Sets `definition` to null: the base keeps no definition of its operator. An extension
  /// that keeps one gives it with a reference for the caller.
  virtual void GetDefinition(KyrechAttribute*& definition) { definition = nullptr; }
  /// Null: the base extension knows no topological operator of an operator record.
  virtual KyrTopOperator* GetOprTopologicalOperator() { return nullptr; }
  /// The extension as the declarative-representation extension: null here, the extension
  /// itself for that kind.
  virtual KyrDRepExtTopOperator* CastToKyrDRepExtTopOperator() { return nullptr; }
  /// Saves into `stream`, inside a factory block of the extension's factory, the error of a
  /// failed run when it is a topological error; writes nothing otherwise.
  virtual void WriteTopOpStochasticAfterRun(KyrOrxStream& stream);

  // Reference of a replay (KyrExtTopOperator_Reference.cpp).

  /// Reads back, once, what WriteTopOpStochasticAfterRun saved: while the extension holds no
  /// expected error, opens a factory block of the extension's factory, reads a new
  /// KyrGMTopErrorInfo as the expected error and closes the block, then makes the error's
  /// objects the output errors. A second call reads nothing. A stream without implementation is
  /// a null report and nothing is read; errors of the stream go on to the caller (the expected
  /// error is then none).
  virtual void ReadTopOpStochasticAfterRun(KyrOrxStream& stream);
  /// The error that the recorded run ended in (owned by the extension; null when none was
  /// read).
  KyrGMTopErrorInfo* GetRefErrorInfo() const { return refError_.info; }
  /// Replaces the expected error by `info` (taken over; null: none).
  void SetRefErrorInfo(KyrGMTopErrorInfo* info);
  /// The comment that the validation of a replay leaves on the operator (empty when none).
  const std::string& GetReplayComment() const { return replayComment_; }
  /// Replaces that comment.
  void SetReplayComment(const std::string& comment) { replayComment_ = comment; }

  // Fast-run context from a first run (src/replay/KyrFastRunFromFirstRun.cpp).

  /// A fast-run context built from the run that has just ended, as if it had been the previous
  /// run: the operator declares its inputs and outputs again (Redefinition), a new context
  /// (GetOrCreateContextForFastRun, which keeps it) gets the operator's result and journal as
  /// old result 1 and every input body, to copy then not copied, as its own old and new input.
  /// Answers the context, or null when the extension already had a context (left as it is),
  /// has no operator (null report), no check-journal data or cannot make a context.
  virtual KyrContextForFastRun* NoxGenerateFastRunContextFromFirstRun();
  /// Fills `context` (not owned) the same way from the run that has just ended; a null context
  /// or a missing operator is a null report and nothing is filled; without check-journal data
  /// only the redefinition is made.
  virtual void NoxFillFastRunContextFromFirstRun(KyrContextForFastRun* context);

 protected:
  /// Gives `context` the result and journal of `op` as its old result 1 (both must exist: a
  /// null report otherwise).
  virtual void SetAllContextResults(KyrContextForFastRun* context, KyrTopOperator* op);

 public:
  /// Sets the reference results of the volume-of-body check (not owned; null for none).
  void SetVoBResultReference(KyrListPtrKyrOrxVoBResult* results) { vobResults_ = results; }
  /// Gives in `results` the reference results of the volume-of-body check (null when none).
  void GetVoBResultReference(const KyrListPtrKyrOrxVoBResult*& results) const {
    results = vobResults_;
  }
  /// Appends to `results` the results of the volume-of-body check operator of the run (copies,
  /// owned by the caller, when `copies` is true) and sets `succeeded`; without check operator
  /// nothing is appended and `succeeded` is false.
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies, bool& succeeded);

  // Checks, registrations and dumps of a replay (KyrExtTopOperator_ReplayCheck.cpp).
  /// Checks the extension's outputs after a replayed run: the result's existence (step
  /// "CheckOutput_Factory") and the journal (step "CheckOutput_Journal"). Failures go to `out`
  /// as lines beginning "<** ", verdicts to KyrOrxOutput::GetOut(). Answers 0 success, 1 weak
  /// failure (no result), 2 failure.
  virtual int CheckOutput(KyrOrxOutput& out);
  /// The journal step of the output checks ("CheckOutput_Journal"), answering the number of
  /// failures it counts; `available` false (and 0) when the replay does not offer the step now.
  /// An incomplete definition of the inputs and outputs fails; a complete one runs the
  /// operator's basic journal check, except that without journal and with
  /// `notPertinentWithoutJournal` the step only says it is not pertinent.
  int CheckOutputJournal(KyrOrxOutput& out, bool notPertinentWithoutJournal, bool& available);
  /// The registrations of a failed check step: each asks the replay that holds the operator
  /// (Asynchronous_Add with the step's name, the operator and `out`) and answers its answer,
  /// which is the count the failure adds to the verdict; 1 when no replay holds the operator.
  int KyrOrxReplay_CheckInput_Factory(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_Extension(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_Persistency(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_Factory(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_Journal(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_LiveBody(KyrOrxOutput& out);
  int KyrOrxReplay_CheckOutput_CellTrackerData(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_BodiesMapping(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_JournalMapping(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_RecyclingRate(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_CellTrackerData(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_CheckVoB(KyrOrxOutput& out);
  int KyrOrxReplay_ValidateOutput_CheckFastUpdate(KyrOrxOutput& out);
  /// Dumps the extension's settings into `out` (configuration level, freeze mode, behaviour,
  /// definition flag, journal when there is no result, fast-run context).
  virtual void Dump(KyrOrxOutput& out);
  /// Dumps the extension's results into `out` (DumpAllResults).
  virtual void DumpOutput(KyrOrxOutput& out);
  /// Dumps every result of GetAllResults into `out`: its tag ("NULL result" for none) and its
  /// journal, packed first.
  void DumpAllResults(KyrOrxOutput& out);

 protected:
  /// Builds the cell-tracking data of the run for the result bodies `outputs` (see
  /// GenerateCellTrackingData); the multi-result extension gives all its results.
  void GenerateCellTrackingDataFor(const KyrListPtrKyrBody& outputs);
  /// The operator's record without making it, asking the operator to declare its inputs where
  /// needed (see the flag kFlagDeclareInputs).
  KyrTopCheckJournalData* RetrieveTopCheckJournalData();
  /// Declares `body` as an input of `kind` in this extension's record.
  void AddInputBody(KyrBody* body, KyrTopCheckJournalType kind);
  /// Declares `object` as an input of `kind` in this extension's record.
  void AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind);
  /// AddInputObject on each element of `objects`.
  void AddInputObjects(const KyrListPtrKyrGeometry& objects, KyrTopCheckJournalType kind);
  /// Sets the fully-defined flag; clearing it deletes the record.
  void SetFullyDefinedForInputAndOutputObjects(bool defined);
  /// The result read with its journal: raises KyrTopOpInError "TopOpInNull" here (the single
  /// result has no journal of its own to give); the multi-result extension answers its current
  /// result.
  virtual KyrBody* GetResult(KyrOrxJournalList* journal);
  /// Computes the inputs definition type when not yet above 1.
  virtual void DefineInputsType();
  /// Whether `object` is a polyhedral input: a polyhedral topology of the model, or polyhedral
  /// geometry (point, edge curve, triangulated surface).
  virtual bool IsPolyhedralInput(KyrIOrxObject* object);
  /// Writes the operator's inputs and result into the replay record `record` for `phase`.
  void Mayday_Decorate(int phase, KyrechAttribute* record) override;

  // Steps of the before-run sequence.
  void _BeforeRun_AllowMultiRun();
  void _BeforeRun_QZ7_CheckUpMemorize();
  void _BeforeRun_FootPrint(int r1);
  void _BeforeRun_QZ7_UnsmartGeometry(int r1);
  void _BeforeRun_QZ7_OrxAttributePropagation();
  void _BeforeRun_QZ7_JournalOfDomains();
  void _BeforeRun_Chain();
  void _BeforeRun_Check();
  void _BeforeRun_EmptyJournalCheck();
  void _BeforeRun_IncrementalStreamSave(int mode);
  void _BeforeRun_DecorateNames();
  void _BeforeRun_Test() {}

  // Steps of the after-run sequence.
  void _AfterRun_IncrementalStreamCheck(int mode);
  void _AfterRun_FootPrint(int status, int r1, int r2);
  void _AfterRun_QZ7_ReOrder();
  void _AfterRun_QZ7_UnsmartGeometry(int r2);
  void _AfterRun_QZ7_OrxAttributePropagation();
  void _AfterRun_LiveAttribute();
  void _AfterRun_Check();
  void _AfterRun_Chain();
  void _AfterRun_QZ7_CheckUpMemorize();
  void _AfterRun_QZ7_JournalOfDomains();
  void _AfterRun_Test() {}

 private:
  friend class KyrTopOperator;

  /// The operator-run transaction that applies to this operator (null when none).
  KyrOrxOperatorRunTransaction* GetRunTransaction() const;
  /// Applies the warning mode of the run transaction to the flag word.
  void TakeWarningModeFromRunTransaction();
  /// Appends the warnings to `diagnoses` without new references (or the transaction's).
  void ReadWarningDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// Releases the failsafe diagnoses.
  void RemoveAllFailsafeDiagnosis();
  /// Hands the DRep behaviour's context and application to `manager`.
  void TransfertContextAndApplication(KyrCellManifoldsManager* manager);

  KyrListPtrKyrOrxDiagnosis warnings_;
  KyrTopData topData_;
  KyrTopCheckJournalData* checkJournalData_ = nullptr;
  KyrBody* result_ = nullptr;
  KyrOrxVoBTool* vobTool_ = nullptr;
  KyrTopVoBOperator* vobOperator_ = nullptr;
  bool vobSaved_ = false;
  KyrPGMDRepBehavior* drepBehavior_ = nullptr;
  KyrBodyFreezeMode freezeMode_ = KyrBodyFreezeMode_On;
  bool fullyDefined_ = false;
  bool noInputObjects_ = false;
  bool multiDimensionTracking_ = false;
  bool journalOfDomains_ = true;
  KyrOrxNoxScaleManager* scaleManager_ = nullptr;
  Nux::Trace* runTrace_ = nullptr;
  KyrTopInputDefinitionType inputsDefinitionType_ = KyrTopInputDefinitionType_NotComputed;
  KyrCellTrackingData* cellTrackingData_ = nullptr;
  bool cellTrackerForced_ = false;
  unsigned handledAttributes_ = 0;
  bool insertLocalJournal_ = false;
  KyrTopData* localTopData_ = nullptr;
  KyrOrxJournalList* localJournal_ = nullptr;
  KyrOrxJournalList* flattenedLocalJournal_ = nullptr;
  bool selfReporting_ = false;
  KyrListPtrKyrOrxVoBResult* vobResults_ = nullptr;
  KyrOrxVoBOptionControl* vobOptionControl_ = nullptr;
  KyrListPtrKyrOrxDiagnosis warningReferences_;
  KyrContextForFastRun* fastRunContext_ = nullptr;
  KyrOrxJournalList* completeJournal_ = nullptr;
  bool failsafe_ = false;
  KyrListPtrKyrOrxDiagnosis failsafeDiagnoses_;
  KyrBody* overModelSizeBody_ = nullptr;
  // The expected error of a replay; deleted with the extension.
  struct RefErrorHolder {
    KyrGMTopErrorInfo* info = nullptr;
    RefErrorHolder() = default;
    RefErrorHolder(const RefErrorHolder&) = delete;
    RefErrorHolder& operator=(const RefErrorHolder&) = delete;
    ~RefErrorHolder();
  };
  RefErrorHolder refError_;
  std::string replayComment_;
};
