#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"
#include "KyrOrxOperator.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"

class KyrBody;
class KyrCellManifoldsManager;
class KyrContextForFastRun;
class KyrContextForFastRunExt;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrIOrxUnknown;
class KyrOrxCellTrackerImp;
class KyrOrxDiagnosis;
class KyrOrxJournal;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxNoxScaleManager;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrOrxVoBTool;
class KyrPGMDRepBehavior;
class KyrReplayCheckStep;
class KyrSoftwareConfiguration;
class KyrTopCheckJournal;
class KyrTopMultiResult;
class KyrTopOpInError;
struct KyrTopCheckJournalData;

/// The base of the topological operators. Nearly all state lives in the extension, a
/// KyrExtTopOperator made with the operator: topological data (software configuration and
/// journal), declared inputs and outputs, result, warnings, freeze and failsafe modes. The
/// operator keeps its result, a copy of the freeze mode, the journal-empty and cell-tracker
/// flags and the declarative agents added by the caller; its members forward to the extension,
/// making it when missing. An impossible null is reported (KyrOrxnull) and the member then has
/// no effect.
class KyrTopOperator : public KyrOrxOperator {
 public:
  /// A topological operator with `identifier` (null: none) and the topological data `data`,
  /// freeze mode On, on no factory.
  KyrTopOperator(const char* identifier, const KyrTopData& data);
  /// Clears the result, deletes the added agents and releases the extension.
  ~KyrTopOperator() override;

  /// The class's meta-class, made on first use over the meta-class of the platform operator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopOperator_MetaClass();
  /// The class's meta-class.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;

  /// The operator itself when GivesBodyAsResult is true, else null.
  KyrTopOperator* IsTopological() override;
  /// True.
  bool IsAKyrTopOperator() const override { return true; }
  /// Null here; a multi-result operator answers itself.
  virtual KyrTopMultiResult* IsMultiResult() { return nullptr; }
  /// Whether the operator gives a body as result: true here.
  virtual bool GivesBodyAsResult() { return true; }
  /// Whether the operator gives a valid journal as result: sets `journal` (when given) to null
  /// and answers true here.
  virtual bool GivesValidJournalAsResult(KyrOrxJournalList** journal = nullptr);

  // KyrTopOperator_JournalCheck.cpp
  /// Checks the journal of every result against the declared inputs and the result body: the
  /// cells the journal says the result holds must be exactly the cells the result exposes for
  /// reporting. `level` 0 reports only; above 1 a malformed journal throws
  /// KyrTopObjInternalError 0x20007; -9999 prepares the check data without judging. The report
  /// goes to `output`; when null, to the standard output while the "TopCheckDump" trace is on,
  /// else nowhere (the error output gets a banner on failure). Answers 1 when the
  /// journal of at least one result failed (or the check data is missing), 0 otherwise.
  int BasicCheckJournal(int level, KyrOrxOutput* output);
  /// Whether the result is consistent: sets `count` to 0 and `errors` to null, answers true.
  virtual bool HasConsistentResult(int& count, KyrOrxDiagnosis**& errors);

  // Inputs and outputs, through the extension's check record (made on demand).

  /// Declares `body` as an input of kind `kind` (32 no-copy mode, 33 copy mode, 34 other
  /// input). A null body or another kind changes nothing.
  void AddInputBody(KyrBody* body, KyrTopCheckJournalType kind);
  /// Declares `object` as an input of kind `kind`: a body goes to AddInputBody, another object
  /// to the input objects of its kind. A null object or another kind changes nothing.
  void AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind);
  /// AddInputObject on each element of `objects` in order (a null element is a null report).
  void AddInputObjects(const KyrListPtrKyrGeometry& objects, KyrTopCheckJournalType kind);
  /// Fills `bodies` with the no-copy-mode input bodies followed by the copy-mode ones, each
  /// body once at its first place; empty when nothing is declared.
  void GetInputBodies(KyrListPtrKyrBody& bodies);
  /// For a recordable operator, fills `objects` with the declared inputs of `kind` whose type
  /// test answers `objectType` and sets `defined`; `defined` stays false otherwise.
  virtual void GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                         KyrTopCheckJournalType kind, unsigned objectType);
  /// The declared output (null without extension or record).
  KyrBody* GetOutputBody();
  /// Declares `body` as the output.
  void SetOutputBody(KyrBody* body);
  /// Declares the inputs and outputs of the run; operators override it and call the base at
  /// the end, which declares the result as output and marks the extension fully defined.
  virtual void RequireDefinitionOfInputAndOutputObjects();
  /// Whether the inputs and outputs are declared (false without extension).
  bool IsFullyDefinedForInputAndOutputObjects() const;
  /// Sets that flag; clearing it discards the check record.
  void SetFullyDefinedForInputAndOutputObjects(bool defined);
  /// Fills `copyBodies` and `noCopyBodies` with the declared input bodies (see the extension).
  virtual void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies);

  // Topological data, configuration and journal.

  /// Fills `data` with the extension's topological data (a default one without extension).
  void GetTopData(KyrTopData& data) const;
  /// The journal the operator reports into (null without extension).
  KyrOrxJournalList* GetJournal() const;
  /// The software configuration (null without extension); raises KyrTopOpIntError
  /// "TopOpIntAllTopo" when it fails the platform's level check.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const override;
  /// Makes `configuration` the operator's configuration (null: a null report).
  virtual void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);

  // Results.

  /// The result: the result field, else the extension's result. With freeze mode On the
  /// result is completed and frozen on the operator's behalf (KyrVqTopology::CompletedFreeze:
  /// the body records the operator's level of "BodyCompleted" and its shells are reordered when
  /// the reordering switch asks), then the over-model-size check of the held body runs. A result
  /// that is not a body of this library is a null report and is not completed.
  virtual KyrBody* GetResult();
  /// The result with its journal: raises KyrTopOpInError "TopOpInNull" here.
  virtual KyrBody* GetResult(KyrOrxJournalList*& journal);
  // KyrTopOperator_Live.cpp
  /// The result made live by a cell-manifold manager with the default and added agents, or
  /// null (after a trace) when the caller's journal held items at the start, an input body is
  /// not live or the manager fails; the operator's journal of cells then becomes a journal of
  /// cell manifolds. A result already live with a journal of no cell is returned at once; a
  /// failure leaves the journal as it was. A null input body raises the face-editing layer's
  /// invalid-internal-data error.
  KyrBody* GetLiveResult();
  /// The same, filling `manifoldJournal` and leaving the operator's journal unchanged; null
  /// input bodies are skipped.
  KyrBody* GetLiveResult(KyrOrxJournalList* manifoldJournal);
  /// Makes `result` live from `inputs` on the journal of cells `cellJournal` (a manager of this
  /// operator, deleted at the end) and writes the journal of cell manifolds into
  /// `manifoldJournal`. A null factory or manager is a null report.
  void CreateManifolds(const KyrListPtrKyrBody& inputs, KyrBody* result,
                       KyrOrxJournalList* cellJournal, KyrOrxJournalList* manifoldJournal);
  /// Takes `agent` over (0: the operator owns it and `agent` becomes null) unless it is null or
  /// an added agent has its priority for the operator's configuration while either of the two
  /// refuses agents of the same priority (0x80004005: the caller keeps it).
  long AppendDeclarativeManifoldAgent(KyrDeclarativeManifoldAgent*& agent);
  /// The warnings of the run as one error owned by the caller (null when none).
  KyrTopOpInError* GetWarning();
  /// Appends `diagnosis` to the warnings.
  void AppendWarning(KyrOrxDiagnosis* diagnosis);
  /// Releases all warnings.
  void RemoveAllWarning();
  /// The freeze mode of the result.
  KyrBodyFreezeMode GetFreezeMode() const;
  /// Sets the freeze mode of the result.
  void SetFreezeMode(KyrBodyFreezeMode mode);

  // Options forwarded to the extension.

  /// Sets the volume-of-bodies tool (the extension keeps its own copy).
  virtual void SetVoBTool(const KyrOrxVoBTool* tool);
  /// Appends to `results` the results of the volume-of-bodies check of the run (copies owned
  /// by the caller when `copies` is set) and sets `succeeded` (KyrExtTopOperator::GetVoBResults).
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies, bool& succeeded);
  /// Sets the declarative-representation behaviour (not owned).
  virtual void SetDRepBehavior(KyrPGMDRepBehavior* behavior);
  /// Sets the failsafe mode.
  virtual void SetFailsafeMode(bool failsafe);
  /// The failsafe mode.
  virtual bool GetFailsafeMode();
  /// Appends to `diagnoses` each failsafe diagnosis with a new reference.
  virtual void GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// Appends `diagnosis` (a reference is taken; null is ignored) to the failsafe diagnoses.
  virtual void AppendFailsafeDiagnosis(KyrOrxDiagnosis* diagnosis);

  // Cell tracking and fast run.

  /// Switches the cell tracker on or off.
  void EnableCellTracker(bool enable) { cellTracker_ = enable; }
  /// Whether the cell tracker is on.
  bool IsCellTrackerEnable() const { return cellTracker_; }
  /// A new cell tracker owned by the caller (null without extension).
  virtual KyrOrxCellTrackerImp* CreateCellTracker();
  /// The journal the cell tracker reads (null without extension).
  virtual KyrOrxJournalList* GetJournalForCellTracker();
  /// The fast-run context, made when `create` is true; a returned context carries a reference
  /// for the caller. Null without extension.
  virtual KyrContextForFastRun* GetContextForFastRun(bool create);
  /// Whether the caller's journal was empty when the run started (or the test is off).
  bool IsJournalEmptyAtStart() const { return journalEmpty_; }
  /// Sets that flag (the before-run sequence does).
  void SetJournalEmptyAtStart(bool empty) { journalEmpty_ = empty; }
  /// The declarative agents added by the caller (null until the first need).
  KyrListPtrKyrDeclarativeManifoldAgent* GetAddedAgents() const { return addedAgents_; }

  /// The extension, made on demand only when `create` is true.
  KyrExtTopOperator* GetTopExtensible(bool create) const;

  // Record and replay: the common operator record (KyrTopOperator_Record.cpp).

  /// Writes the input record of the operator into `stream`: declares the inputs and outputs
  /// when they are not yet, then writes the common record of an input through the extension on
  /// the operator's factory. A null report and nothing written without extension.
  virtual void WriteInput(KyrOrxStream& stream);
  /// Writes the output record of the operator into `stream`: declares the inputs and outputs,
  /// takes the result (none after a failed run, whose error bodies become the output errors) as
  /// the result and declared output, then writes the common record of an output.
  virtual void WriteTopOutput(KyrOrxStream& stream);
  /// Writes the common record of an input on `factory`; `specifiedInOut` says whether the
  /// counts and objects of the inputs and outputs are written.
  void WriteTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, bool specifiedInOut);
  /// Reads a common record from `stream` into `factory` (null: the factory of the stream's
  /// replay extension, else a new factory given back through `factoryUsed`, which the caller
  /// then owns). Fills `data` and `mode`, the inputs to copy (`copied`), the inputs used as they
  /// are (`notCopied`), the output body and the neutral objects (each may be null when the
  /// record has none of its kind; a kind that the record has and the caller did not ask for is
  /// a null report); `specifiedInOut` is the value expected in the record. `context` reads the
  /// fast-run context's record when the record has one; a `scale` manager that makes a scaled
  /// factory of its own moves the objects read into it, and they are handed on through their
  /// images (an error of the scaling passes). Answers through `factoryUsed` (when given) the
  /// factory the objects were read into. A damaged record raises KyrOrxStreamError: a version
  /// this reader does not know (it reads 1 to 12), a count that is negative, that does not add
  /// up with the objects, or that is larger than what the bytes left can hold; the record's
  /// header is closed first.
  static void ReadTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, KyrTopData& data,
                              KyrBodyFreezeMode& mode, bool specifiedInOut,
                              KyrListPtrKyrIOrxObject* copied, KyrListPtrKyrIOrxObject* notCopied,
                              KyrBody** outputBody, KyrListPtrKyrIOrxObject* neutral,
                              KyrOrxNoxScaleManager* scale, KyrContextForFastRunExt* context,
                              KyrGeoFactory** factoryUsed = nullptr);
  /// What a replay loader calls first: reads the common record of `stream` (ReadTopOperator
  /// without factory, expecting the inputs and outputs to be specified) and answers in `factory`
  /// the factory of the objects read: that of the output body, else of the first input to copy,
  /// of the first input not copied, of the context's first old result, of the first neutral
  /// object, else the factory the read used. Errors as ReadTopOperator.
  static void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                           KyrBodyFreezeMode& mode, KyrListPtrKyrIOrxObject& copied,
                           KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
                           KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
                           KyrContextForFastRunExt* context);
  // Reference and validation of a replay (KyrTopOperator_Reference.cpp).

  /// Reads the recorded output of `stream` (a common record, LoadInOutput) back as a reference
  /// operator owned by the caller: a KyrTopCheckJournal on the factory of the objects read,
  /// with the topological data, freeze mode, inputs and output body of the record. Objects of
  /// the reference factory that are shown, other than the output body, are hidden. The
  /// extension's fast-run context, when it has one, reads its reference fields meanwhile.
  /// Answers null (after a null report) when an object of that factory has no implementation.
  /// A damaged record raises the errors of LoadInOutput.
  virtual KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream);
  /// Validates the output of the run against `reference` (read by ReadTopOutput) in named
  /// steps, writing verdicts to `out` and one-line status texts to KyrOrxOutput::GetOut(): the
  /// error mapping when the run ended in an error, else the bodies mapping, the cell-tracking
  /// data, the journal mapping, the recycling rate, the volume-of-body results, the warnings and
  /// the fast-run status. A failing step registers with the replay that holds the operator
  /// (Asynchronous_Add), whose answer counts; without replay every failure counts. Answers true
  /// when nothing counted; false (after a null report) for a null reference or an operator
  /// without extension. Platform errors of a step fail that step; errors of members that are not
  /// built go on to the caller.
  virtual bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out);
  /// Declares the recorded inputs and outputs: the bodies of `copied` go to the bodies to copy
  /// and its other objects to the other objects to copy, `notCopied` likewise, `neutral` (may be
  /// null) to the neutral objects; `outputBody` (null included) becomes the output. Appends to
  /// what was declared before, then marks the operator fully defined. A null object is a null
  /// report and is left out.
  void DefineInputAndOutputObjects(KyrListPtrKyrIOrxObject& copied,
                                   KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
                                   KyrListPtrKyrIOrxObject* neutral);
  /// Fills `objects` (emptied first) with the recorded objects asked for: the inputs to copy
  /// (bodies, then other objects), the inputs not copied, the neutral objects, the result (the
  /// operator's own, else the declared output; nothing when both are null). Answers false,
  /// leaving the list empty, for an operator that is not recordable; true otherwise.
  bool HasInOutReplayDefinition(KyrListPtrKyrIOrxObject& objects, bool withCopied,
                                bool withNotCopied, bool withNeutral, bool withResult);

  // Checks and dumps of a replay (KyrTopOperator_ReplayCheck.cpp).
  /// Checks the inputs before a replayed run in the step "CheckInput_Factory": failures go to
  /// `out` as lines beginning "<** ", one-line verdicts to KyrOrxOutput::GetOut(). Answers 0
  /// (success) or 2 (a counted failure; also, after a null report, without extension). The
  /// factory check runs the model log's check over the inputs of both modes; inputs that are
  /// not defined are a counted failure.
  virtual int CheckInput(KyrOrxOutput& out);
  /// Checks the outputs after a replayed run: the extension's check, the persistency, live-body,
  /// factory and cell-tracker steps. Answers 0 success, 1 weak failure, 2 failure (also without
  /// extension, after a null report).
  virtual int CheckOutput(KyrOrxOutput& out);
  /// Dumps the operator and its settings before the run into `out`.
  virtual void Dump(KyrOrxOutput& out);
  /// Dumps what the run produced into `out`: the result and its journal, or all results.
  virtual void DumpOutput(KyrOrxOutput& out);
  /// Dumps the recorded `reference` into `out` (null: a null report, then the lines that need no
  /// reference).
  virtual void DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out);

  // Delegation.

  /// Copies this operator's pre-run data into `delegate`; answers 0.
  virtual int TransferGenericSettingsToDelegateBeforeRun(KyrTopOperator* delegate);
  /// Takes the post-run data of `delegate`, its cell-tracker journal and inserts `journal` into
  /// this operator's journal (then sets it to null); answers 0.
  virtual int TransferResultDataFromDelegateAfterRun(KyrTopOperator* delegate,
                                                     KyrOrxJournalList*& journal);

  /// Removes the newer unused objects of a body (the platform's clean-up mode 0) and answers how
  /// many; 0 for null, for any object that is not a body and for a body being removed.
  static int CleanNewerUnused(KyrIOrxUnknown* object);
  /// The same with the platform's mode -1: every unused object of the body's container.
  static int CleanAnyNewerUnused(KyrIOrxUnknown* object);

 protected:
  /// The new form: an operator on `factory` with the topological data `data` (null: only the
  /// journal checker may do this, otherwise a null report), the freeze mode `mode` and the
  /// extension `extension` (null: a KyrExtTopOperator is made).
  KyrTopOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBodyFreezeMode mode,
                 KyrExtTopOperator* extension = nullptr, const char* identifier = nullptr);
  /// The old form: an operator on `factory` reporting into `journal` (may be null) with a new
  /// default configuration; `mode` gives the platform result status only.
  KyrTopOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrBodyFreezeMode mode,
                 KyrExtTopOperator* extension = nullptr, const char* identifier = nullptr);

  /// Makes a KyrExtTopOperator when the operator has none.
  KyrExtGeoOperator* CreateExtensible() override;
  /// Stores `body` as the result, here and in the extension.
  void SetResult(KyrBody* body);
  /// Gives `data` to the extension's SetTopData.
  void SetTopData(const KyrTopData& data);
  /// Sets the journal of the extension's topological data.
  void SetJournal(KyrOrxJournalList* journal);
  /// The configuration, made (default) and stored when missing.
  virtual KyrSoftwareConfiguration* GetConfig();
  /// The topological data an inner operator run by this one must use: a copy of the
  /// extension's local topological data when the operator has a journal, else a copy of its
  /// own. `journal` is not used.
  KyrTopData CreateTopDataForInner(KyrOrxJournalList*& journal);
  /// The extension's check record, made when `create` is true; a null report when missing.
  KyrTopCheckJournalData* GetTopCheckJournalData(bool create);
  /// The multi-result part of the pre-run copy; nothing here.
  virtual void CopyTopMultiResultDataPreRunFrom(KyrOrxOperator* source);
  /// The multi-result part of the post-run copy; nothing here.
  virtual void CopyTopMultiResultDataPostRunFrom(KyrOrxOperator* source);
  /// Empties `agents` (deleting nothing) and appends the added agents.
  void GetAddedAgents(KyrListPtrKyrDeclarativeManifoldAgent& agents) const;
  /// A new cell-manifold manager owned by the caller, on the operator's factory and
  /// configuration, from `copyBodies` and `noCopyBodies` to `result` on `journal` (compacted
  /// first; may be null), with the extension's agents (the default recognizers without
  /// extension); null when it cannot be made or a default recognizer cannot be added.
  virtual KyrCellManifoldsManager* CreateCellManifoldsManager(const KyrListPtrKyrBody& copyBodies,
                                                              const KyrListPtrKyrBody& noCopyBodies,
                                                              KyrBody* result,
                                                              KyrOrxJournalList* journal);

 private:
  friend class KyrExtTopOperator;

  /// Copies from the topological operator `source` the freeze mode, cell-tracker flag and the
  /// extension's pre-run data; raises KyrTopOpInError 52 for another operator.
  void CopyTopOperatorDataPreRunFrom(KyrOrxOperator* source) override;
  /// Takes from `source` its result, clones of its added agents and the extension's post-run
  /// data; raises KyrTopOpInError 52 for another operator.
  void CopyTopOperatorDataPostRunFrom(KyrOrxOperator* source) override;
  /// A new default configuration owned by the caller.
  KyrSoftwareConfiguration* MustDisappearOldDeprecatedConfiguration() const;
  /// The extension as a KyrExtTopOperator, made when missing (null: a null report).
  KyrExtTopOperator* RequireTopExtension() const;

  // KyrTopOperator_JournalCheck.cpp
  /// Reports the malformed journal described by `message` (with `item` when given) and throws
  /// KyrTopObjInternalError 0x20007 when the check level is above 1 or under the test scenarios.
  void ThrowError(const char* message, KyrOrxJournal* item);
  /// Writes the tag of `body` ("NULL Body" for null) and the tags of its faces, border edges and
  /// border vertices into `out`, with `name` in brackets when given.
  void DumpBodyCells(KyrBody* body, KyrOrxOutput& out, const char* name);
  // KyrTopOperator_JournalCheckScopes.cpp
  /// Fills the copy-mode and no-copy-mode input scopes from the declared inputs.
  void CalculateInputScope();
  /// Fills the output scope (and the internal output scope) from the output body.
  void CalculateOutputScope();
  /// Rebuilds from the journal copy the report output scope of the standard pass (`internal` 0)
  /// or the internal pass (1); sets `invalidType` when an item names other than faces, edges and
  /// vertices under the valid-types rule, and `nonBorder` when an item names cells outside the
  /// inputs or the output under the border-cells rule.
  void CalculateReportOutputScopeNew(unsigned char internal, unsigned char& invalidType,
                                     unsigned char& nonBorder);
  /// Appends the reporting cells of `body` to `scope`, its inner imprint edges to `internalScope`.
  void FillScope(KyrBody* body, KyrListPtrKyrIOrxObject& scope,
                 KyrListPtrKyrIOrxObject& internalScope);
  /// 1 when `object` is an imprint edge of the internal input scopes, else 0.
  int ObjectIsInInternalInputs(KyrIOrxObject* object);
  /// 1 when `object` is an imprint edge of the internal output scope, else 0.
  int ObjectIsInInternalOutPut(KyrIOrxObject* object);
  /// The input scopes of a journal of cell manifolds: the input bodies each once, then the cell
  /// manifolds of each copy-mode body in the copy-mode scope and of each no-copy-mode body in
  /// the no-copy-mode scope, each once (a null body is a null report).
  void CalculateInputScopeTF();
  /// The output scope of a journal of cell manifolds: the output body's cell manifolds.
  void CalculateOutputScopeTF();
  /// The report output scope of a journal of cell manifolds: the journal's replay over the
  /// copy-mode input scope, where only the cell manifolds an item names are looked for (its
  /// parents among the inputs' manifolds, its children among the output's); no type rule, no
  /// internal journal and no check of duplicates.
  void CalculateReportOutputScopeTF(unsigned char& invalidType, unsigned char& nonBorder);

 public:
  // The journal check services that other libraries call (KyrTopOperator_JournalCheckScopes.cpp).
  /// 1 when `object` is in the copy-mode or the no-copy-mode input scope, else, with
  /// `withInternal`, ObjectIsInInternalInputs; 0 without check data.
  int ObjectIsInInputs(KyrIOrxObject* object, unsigned char withInternal);
  /// 1 when `object` is in the output scope, else, with `withInternal`,
  /// ObjectIsInInternalOutPut; 0 without check data.
  int ObjectIsInOutPut(KyrIOrxObject* object, unsigned char withInternal);
  /// CalculateReportOutputScopeNew with the same arguments.
  void CalculateReportOutputScope(unsigned char internal, unsigned char& invalidType,
                                  unsigned char& nonBorder);
  /// Appends the cell manifolds to report of `body` to `scope`; a null body is a null report.
  void FillScopeTF(KyrBody* body, KyrListPtrKyrIOrxObject& scope);
  /// Appends the edges of `body`, then its vertices, to `cells`; a null body is a null report.
  void FillCells(KyrBody* body, KyrListPtrKyrCell& cells);
  /// Warns about an `object` (of the journal item `item`, when given) that is not a face, an
  /// edge or a vertex: on the detail output when there is one, else by counting one ignored
  /// order. A null object is a null report.
  void CheckType(KyrIOrxObject* object, KyrOrxJournal* item);

 private:
  // KyrTopOperator_JournalCheckNameDimension.cpp
  /// Applies the name-dimension rule to a compacted duplicate of the journal copy (`internal` 0)
  /// or to its internal journal (1): the cells an item of type 23 (24 and 25 count as 23) makes,
  /// and the cells items of one type (21 or 23) make from the same parents with the same
  /// information, must all have one dimension. Each breach is written on the detail output and
  /// clears `ok`; the duplicate (the working journal) is deleted at the end. Answers false after
  /// a null report when the journal copy or its duplicate is missing or an object compared is
  /// null (the check must stop), true otherwise; throws as ThrowError does on a nested journal.
  bool CheckJournalNameDimension(unsigned char internal, bool& ok);
  // KyrTopOperator_Persistency.cpp
  /// The persistency step of CheckOutput, `step` (offered by the replay): saves the frozen
  /// objects of the run (inputs and results of the extension `ext`) into a memory stream, loads
  /// them into a new factory and compares that factory with the operator's by tag, appending a
  /// line to the difference report when they differ. A platform error there fails the step: a
  /// message to `out`, a status text and a registration whose answer is added to `failures`.
  /// Answers false, after a null report, when the save and load themselves failed (a refused
  /// save or load, a short copy, a count of objects loaded that is not the count saved, a
  /// missing container): the output check then ends at once with 2 and the step is not told.
  bool CheckOutputPersistency(KyrReplayCheckStep& step, KyrExtTopOperator* ext, KyrOrxOutput& out,
                              int& failures);

  KyrBody* result_ = nullptr;
  KyrBodyFreezeMode freezeMode_ = KyrBodyFreezeMode_On;
  bool journalEmpty_ = true;
  bool cellTracker_ = false;
  KyrListPtrKyrDeclarativeManifoldAgent* addedAgents_ = nullptr;
};
