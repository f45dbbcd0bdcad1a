#pragma once

#include "KyrDRepExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "KyrString.h"

class KyrBody;
class KyrCanonicRecognizer;
class KyrCellFollower;
class KyrCellHashTable;
class KyrCellManifoldCreator;
class KyrCellManifoldMerger;
class KyrDatumManifoldCarrier;
class KyrDatumManifoldCreator;
class KyrDeclarativeManifoldCarrierTransfoContext;
class KyrDeclarativeManifoldDuplicationCarrier;
class KyrFilletRecognizer;
class KyrCellManifold;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldsManager;
class KyrCellManifoldsManagerOpe;
class KyrDMAgentContext;
class KyrDeclarativeContext;
class KyrDeclarativeManifoldAgent;
class KyrDeclarativeOperatorsBridge;
class KyrExtOrxReplay;
class KyrGMLiveExtrusionPrimitivesContainer;
class KyrGeoFactory;
class KyrGeomHashTableBase;
class KyrIPGMTopOperator;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxOperator;
class KyrOrxProgressBar;
class KyrOrxStream;
class KyrPGMDRepBehavior;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentCellsBasedCellManifoldsManagerImpl;
class KyrRibbonSeedsSharedSorter;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrVariationalPatternParameters;
class KyrtfoAgentInputDataCarrier;

/// The extension object of the cell-manifolds manager operator: it holds the inputs, the output
/// body, the journals, the options and the agents of a make-live run, and runs them.
///
/// A run (CreateImageManifolds) checks the output body (1, nothing done, when it is missing or
/// already live, or when no input body is live), compares the domains of the output and the
/// inputs, makes the agent context, adds the mandatory agents, creates the live body of the
/// output body and runs the agents in ascending priority over a snapshot of the list. It then
/// hands over the journal of cell manifolds, records the declarative manifolds that are no longer
/// up to date and checks the live body. Codes: 0 done, 1 nothing done, 0x80004005 failure.
///
/// Messages of the run's trace (trace operator "CMManagerOpe"): "Output Body is NULL !",
/// "Output Body is already Live !", "Output Body isn't already Live !", "None of the input bodies
/// are Live !", "Internal Error !" and "A KyrDeclarativeManifoldAgent failed !".
///
/// Missing internal data (a second public manager, an input index out of range, a null agent
/// context) raise the face-editing layer's invalid-internal-data error.
class KyrCellManifoldsManagerImpl : public KyrDRepExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "CellManifoldsManagerOperator".
  static const KyrString _OperatorId;
  static const char* GetDefaultOperatorId() { return "CellManifoldsManagerOperator"; }

  // KyrCellManifoldsManagerImpl.cpp: construction, options and queries.

  /// Without operator journal and public manager.
  KyrCellManifoldsManagerImpl(KyrGeoFactory* factory, const KyrTopData& data,
                              const KyrListPtrKyrBody& copyInputs,
                              const KyrListPtrKyrBody& noCopyInputs, KyrBody* output);
  /// With the operator journal (not owned) and the public manager (not owned); null copy
  /// inputs are left out.
  KyrCellManifoldsManagerImpl(KyrGeoFactory* factory, const KyrTopData& data,
                              const KyrListPtrKyrBody& copyInputs,
                              const KyrListPtrKyrBody& noCopyInputs, KyrBody* output,
                              KyrOrxJournalList* operatorJournal, KyrCellManifoldsManager* manager);
  /// As the previous one without no-copy inputs.
  KyrCellManifoldsManagerImpl(KyrGeoFactory* factory, const KyrTopData& data,
                              const KyrListPtrKyrBody& copyInputs, KyrBody* output,
                              KyrOrxJournalList* operatorJournal, KyrCellManifoldsManager* manager);
  /// Without inputs; the implementation makes and owns an operator journal of its own.
  KyrCellManifoldsManagerImpl(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* output,
                              KyrCellManifoldsManager* manager);
  /// On the persistent bodies of a live infrastructure. `copyModes` (may be null), when it has
  /// one entry per input persistent body, sends each body to the copy inputs (0), the no-copy
  /// inputs (1) or neither (other values); otherwise every body is a copy input.
  KyrCellManifoldsManagerImpl(KyrPersistentCellInfra* infra, const KyrTopData& data,
                              const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
                              KyrCellManifoldsManager* manager, const KyrRawCollint* copyModes);
  ~KyrCellManifoldsManagerImpl() override;
  KyrCellManifoldsManagerImpl(const KyrCellManifoldsManagerImpl&) = delete;
  KyrCellManifoldsManagerImpl& operator=(const KyrCellManifoldsManagerImpl&) = delete;

  /// Makes the public manager over `facade` and owns it; a second call raises the
  /// invalid-internal-data error.
  void CreateKyrCellManifoldsManager(KyrCellManifoldsManagerOpe* facade);
  KyrCellManifoldsManager* GetCellManifoldsManager() const { return manager_; }

  // Options.
  void AllowSubdivision() { subdivisionAllowed_ = true; }
  bool IsSubdivisionAllowed() const { return subdivisionAllowed_; }
  void SetNoFacePropagation() { facePropagation_ = false; }
  bool GetFacePropagation() const { return facePropagation_; }
  void SetCanonicRecognizerMode(bool mode) { canonicRecognizerMode_ = mode; }
  bool GetCanonicRecognizerMode() const { return canonicRecognizerMode_; }
  void ForbidDMCreationFromDatumManifoldCarrier() { dmCreationFromDatumCarrier_ = false; }
  bool GetDMCreationFromDatumManifoldCarrier() const { return dmCreationFromDatumCarrier_; }
  void SetForceCreationOrders(bool force) { forceCreationOrders_ = force; }
  bool GetForceCreationOrders() const { return forceCreationOrders_; }
  void SetCarrierTypeChangeAllowed(bool allowed) { carrierTypeChangeAllowed_ = allowed; }
  bool GetCarrierTypeChangeAllowed() const { return carrierTypeChangeAllowed_; }
  void SetTypeChangeAllowedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& list);
  const KyrListPtrKyrDeclarativeManifold& GetTypeChangeAllowedDeclarativeManifolds() const {
    return typeChangeAllowed_;
  }
  void SetDeclarativeManifoldsNotToBeShared(const KyrListPtrKyrDeclarativeManifold& list);
  const KyrListPtrKyrDeclarativeManifold& GetDeclarativeManifoldsNotToBeShared() const {
    return notToBeShared_;
  }
  void SetExpectedCellsForReporting(const KyrListPtrKyrCell& cells);
  void GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const;
  void SetUserDefinedCuttingVertices(const KyrListPtrKyrVertex& vertices);
  const KyrListPtrKyrVertex& GetUserDefinedCuttingVertices() const { return cuttingVertices_; }
  void SetUserDefinedSelection(const KyrListPtrKyrFace& faces);
  /// `faces` becomes a copy of the selection.
  void GetUserDefinedSelection(KyrListPtrKyrFace& faces) const;
  void StoreNotUpToDateDeclarativeManifolds(bool store) { storeNotUpToDate_ = store; }
  bool GetStoreNotUpToDateDeclarativeManifolds() const { return storeNotUpToDate_; }
  /// The redeclared groups (not owned, unless the record reader made the list).
  void SetRedeclaredCMG(KyrListPtrKyrCellManifoldGroup* groups);
  KyrListPtrKyrCellManifoldGroup* GetRedeclaredCMG() const { return redeclaredGroups_; }
  void SetPatternOfPatternCollisionCM(const KyrListPtrKyrCellManifold& manifolds);
  /// A copy of the collision cell manifolds.
  KyrListPtrKyrCellManifold GetPatternOfPatternCollisionCM() const { return collisionCMs_; }
  void SetPatternNumberOfInstances(int count) { patternInstances_ = count; }
  int GetPatternNumberOfInstances() const { return patternInstances_; }
  /// Owned from then on (deleted as an array); a former array is deleted.
  void SetPatternGroupsInInstances(KyrListPtrKyrCellManifoldGroup* groups);
  KyrListPtrKyrCellManifoldGroup* GetPatternGroupsInInstances() const { return patternGroups_; }
  void SetLivificationInputLiveBodyList(KyrListPtrKyrLiveBody* bodies);
  KyrListPtrKyrLiveBody* GetLivificationInputLiveBodyList() const { return livificationBodies_; }
  void SetOriginalBodyForKeepManifolds(KyrLiveBody* body) { originalBodyForKeep_ = body; }
  KyrLiveBody* GetOriginalBodyForKeepManifolds() const { return originalBodyForKeep_; }
  /// Sets the splitter mode and keeps `contextualMode`.
  void SetSplitterMode(int contextualMode);
  /// Whether a splitter mode was set.
  bool GetSplitterMode() const { return splitterMode_; }
  int GetContextualSplitterMode() const { return contextualSplitterMode_; }
  void SetProgressBar(KyrOrxProgressBar* bar) { progressBar_ = bar; }
  KyrOrxProgressBar* GetProgressBar() const { return progressBar_; }
  /// The live infrastructure (not owned); an owned one held before is deleted.
  void SetLiveInfra(KyrPersistentCellInfra* infra);
  /// The same with an infrastructure that the manager owns and deletes with itself (the one
  /// made when a record is read).
  void SetOwnedLiveInfra(KyrPersistentCellInfra* infra);
  KyrPersistentCellInfra* GetLiveInfra() const { return liveInfra_; }
  /// The variational pattern parameters (not owned); owned ones held before are deleted.
  void SetVariationalPatternParameters(KyrVariationalPatternParameters* parameters);
  /// The same with parameters the manager owns and deletes with itself (those read back).
  void SetOwnedVariationalPatternParameters(KyrVariationalPatternParameters* parameters);
  KyrVariationalPatternParameters* GetVariationalPatternParameters() const {
    return variationalParameters_;
  }
  void SetFullDomainMove() { fullDomainMove_ = true; }
  bool GetFullDomainMove() const { return fullDomainMove_; }
  void SetIsLastRun(bool value) { isLastRun_ = value; }
  bool GetIsLastRun() const { return isLastRun_; }
  void SetIsCalledByRedoFillet(bool value) { isCalledByRedoFillet_ = value; }
  bool GetIsCalledByRedoFillet() const { return isCalledByRedoFillet_; }
  void SetBRepToDRepMode(bool mode) { brepToDRepMode_ = mode; }
  bool GetBRepToDRepMode() const { return brepToDRepMode_; }
  void SetDeclarativeOperatorsBridge(KyrDeclarativeOperatorsBridge* bridge) { bridge_ = bridge; }
  KyrDeclarativeOperatorsBridge* GetDeclarativeOperatorsBridge() const { return bridge_; }
  /// Holds a reference on `context` and releases the former one.
  void SetDeclarativeContext(KyrDeclarativeContext* context);
  KyrDeclarativeContext* GetDeclarativeContext() const { return declarativeContext_; }
  void SetDeclarativeApplication(int application) { application_ = application; }
  int GetDeclarativeApplication() const { return application_; }
  void SetDeclarativeOriginModeler(int modeler) { originModeler_ = modeler; }
  int GetDeclarativeOriginModeler() const { return originModeler_; }
  void SetDeclarativeOriginModelerForDRepOptions(int modeler) { originModelerForOptions_ = modeler; }
  int GetDeclarativeOriginModelerForDRepOptions() const { return originModelerForOptions_; }
  void SetNumFatherOperator(int number) { fatherOperator_ = number; }
  int GetNumFatherOperator() const { return fatherOperator_; }
  void SetCellManifoldsCuttingMode(bool mode) { cuttingMode_ = mode; }
  bool GetCellManifoldsCuttingMode() const { return cuttingMode_; }
  void SetExternalOperatorForDataComputing(KyrIPGMTopOperator* op) { externalOperator_ = op; }
  KyrIPGMTopOperator* GetExternalOperatorForDataComputing() const { return externalOperator_; }
  void SetSmartContext(bool value) { smartContext_ = value; }
  bool InSmartContext() const { return smartContext_; }
  void SetSmartFacesOnInputBodies(KyrOrxHashTableWithAssoc* table) { smartFaces_ = table; }
  KyrOrxHashTableWithAssoc* GetSmartFacesOnInputBodies() const { return smartFaces_; }
  void SetAssembleContext(bool value) { assembleContext_ = value; }
  bool InAssembleContext() const { return assembleContext_; }
  /// Deletes the current operator journal when owned, then keeps `journal` and `owned`.
  void SetTopOpJournal(KyrOrxJournalList* journal, bool owned);
  KyrOrxJournalList* GetTopOpJournal() const { return operatorJournal_; }
  /// Deletes the local journal; with `journal`, keeps a copy of it on the configuration.
  void SetLocalJournalList(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetLocalJournalList() const { return localJournal_; }
  void CleanLocalJournalList();
  void SetLocalNoLiveBodyChecker(bool value) { localNoLiveBodyChecker_ = value; }
  bool GetLocalNoLiveBodyChecker() const { return localNoLiveBodyChecker_; }
  void SetLocalGroupMode(bool value) { localGroupMode_ = value; }
  bool GetLocalGroupMode() const { return localGroupMode_; }
  /// Keeps a copy of `carrier` (null: nothing changes).
  void SetAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier* carrier);
  KyrtfoAgentInputDataCarrier* GetAgentInputDataCarrier() const { return inputDataCarrier_; }
  /// Copies `transformation` into the agent input data (made empty when missing).
  void SetGlobalTransformation(const KyrMathTransformation& transformation);
  KyrMathTransformation* GetGlobalTransformation() const;
  void SetJournalForTransfo(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetJournalForTransfo() const;

  // Queries.
  KyrSoftwareConfiguration* GetConfig() const;
  int GetNbOfInputBodies() const { return copyInputs_.Size() + noCopyInputs_.Size(); }
  /// `bodies` becomes a copy of the copy inputs.
  void GetCopyInputBodies(KyrListPtrKyrBody& bodies) const;
  const KyrListPtrKyrBody& GetNoCopyInputBodies() const { return noCopyInputs_; }
  /// The input `i` (from 1): copy inputs, then no-copy inputs. Null for 1 without inputs;
  /// otherwise out of range raises the invalid-internal-data error.
  KyrBody* GetInputBody(int i) const;
  bool HasInputBody() const;
  bool HasInputLiveBody() const;
  KyrPersistentBody* GetInputPersistentBody(int i);
  void GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies) const;
  KyrBody* GetOutputBody() const { return outputBody_; }
  KyrPersistentBody* GetOutputPersistentBody();
  /// The cells of the output body (dimension -1), made on first request and owned.
  KyrCellHashTable* GetOutputBodyCellHashTable();
  KyrOrxHashTable* GetGroupsCarriedBeforeManifoldGroupCarrier();
  double GetAngleTolerance() const;
  double GetLengthTolerance() const;
  bool FromAnExternalCaller() const { return liveInfra_ == nullptr; }
  bool IsCartonApplication() const;
  bool IsSHMApplication() const;
  bool IsApplicationKind0() const { return application_ == 0; }
  bool IsOrxInternalUse() const { return application_ == 11; }
  bool AllDomainsFromOutputBodyAreInInputBodies() const { return allOutputInInputs_; }
  bool AllDomainsFromInputBodiesAreInOutputBody() const { return allInputsInOutput_; }
  /// `agents` becomes a copy of the agent list.
  void GetDeclarativeManifoldAgents(KyrListPtrKyrDeclarativeManifoldAgent& agents) const;
  /// Declares the output body (kind 33) and the non-null inputs (kind 32).
  void RequireDefinitionOfInputAndOutputObjects() override;
  void TransferDataFromDRepBehavior(KyrPGMDRepBehavior* behavior);
  /// With a live infrastructure, sets its last error on the cells of `groups` (level 4).
  void SetCMGError(const char* messageId, const KyrListPtrKyrCellManifoldGroup& groups);
  /// Null here; the persistent-cells-based implementation answers itself.
  virtual KyrPersistentCellsBasedCellManifoldsManagerImpl*
  GetAsPersistentCellsBasedCellManifoldsManagerImpl() {
    return nullptr;
  }

  // KyrCellManifoldsManagerImpl_Agents.cpp: the agent list and the mandatory agents.

  /// Inserts `agent` after every agent of smaller or equal priority; on success the list owns
  /// it and `agent` becomes null. E_FAIL for a null or negative-priority agent, or for a
  /// priority that an agent of the list holds without both allowing same-priority agents.
  long AddAgent(KyrDeclarativeManifoldAgent*& agent);
  long CreateMandatoryAgents(KyrOrxJournalList* journal, KyrDMAgentContext* context);
  long AddAdvancedRecognizer(bool withChamfer);
  long AddAdvancedRecognizerWithFenwickCheck(KyrExtTopOperator* extension);
  long AddAdvancedRecognizerWithVerdantCheck();
  long AddManifoldGroupCarrier();
  long AddCellManifoldGroupCarrier();
  long AddDRepLabelCarrier();
  void InitAllAgentsWithContexts();
  /// Lookups: the first agent of the list whose cast answers, or null.
  KyrCanonicRecognizer* GetCanonicRecognizer() const;
  KyrCellManifoldCreator* GetCellManifoldCreator() const;
  KyrCellManifoldMerger* GetCellManifoldMerger() const;
  KyrDatumManifoldCarrier* GetDatumManifoldCarrier() const;
  KyrDatumManifoldCreator* GetDatumManifoldCreator() const;
  KyrDeclarativeManifoldCarrierTransfoContext* GetDeclarativeManifoldCarrierTransfoContext() const;
  KyrCellManifoldGroupCarrier* GetCellManifoldGroupCarrier() const;
  KyrFilletRecognizer* GetFilletRecognizer() const;
  KyrDeclarativeManifoldDuplicationCarrier* GetDuplicationCarrier() const;
  /// Factories of the standard agents (owned by the caller).
  KyrDeclarativeManifoldAgent* CreateCellManifoldCreator();
  KyrDeclarativeManifoldAgent* CreateDatumManifoldCarrier();
  KyrDeclarativeManifoldAgent* CreateDatumManifoldCreator();
  KyrDeclarativeManifoldAgent* CreateDeclarativeManifoldCarrier();
  KyrDeclarativeManifoldAgent* CreateDeclarativeManifoldDuplicationCarrier();
  KyrDeclarativeManifoldAgent* CreateAdvancedManifoldCarrier();
  KyrDeclarativeManifoldAgent* CreateSharedManifoldAgent();
  KyrDeclarativeManifoldAgent* CreateFilletRecognizer();
  virtual KyrCellManifoldGroupCarrier* CreateCellManifoldGroupCarrier();
  /// A new follower of the operator's journal (owned by the caller).
  virtual KyrCellFollower* CreateCellFollower(bool onlyThroughModifyOrders);
  void AttachCommonExtPrimContainerIfNeeded(KyrDeclarativeManifoldAgent* agent);
  void AttachRibbonSeedsSharedSorterIfNeeded(KyrDeclarativeManifoldAgent* agent);

  // KyrCellManifoldsManagerImpl_Domains.cpp: domains, agent context and live body.

  long AnalyseDomains();
  KyrDMAgentContext* CreateAgentContext();
  KyrLiveBody* CreateLiveBodyWithDRepOptions();
  void SetDRepOptions(KyrLiveBody* liveBody);

  // KyrCellManifoldsManagerImpl_Journal.cpp: journal of cell manifolds and its queries.

  KyrOrxJournalList* GetCellManifoldJournal() { return &cellManifoldJournal_; }
  /// The creation number of `manifold` in the journal (-2 when unknown). The table of numbers
  /// is made on the first call and not rebuilt.
  int GetCreationOrder(KyrCellManifold* manifold);
  void ManageNotUpToDateDeclarativeManifolds();
  void GetNotUpToDateDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds,
                                          KyrListPtrKyrDeclarativeManifold* parents) const;
  void GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
      KyrListPtrKyrCellManifold& manifolds) const;
  void GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(
      KyrListPtrKyrDeclarativeManifold& manifolds) const;
  KyrOrxHashTable* GetOutBodyCellManifoldHashTable() const;

  // KyrCellManifoldsManagerImpl_Run.cpp: the runs.

  /// The make-live run (see the class comment).
  long CreateImageManifolds(KyrOrxJournalList* journal, bool skipLiveBodyCheck);
  /// The group run on an output body that is already live.
  long CreateImageManifoldGroups(KyrOrxJournalList* journal, bool skipLiveBodyCheck);
  /// The make-live run from its agent loop on (the live body of the output body exists):
  /// runs the agents over a snapshot of the list, hands over the journal, records the
  /// declarative manifolds that are no longer up to date, checks the live body, deletes
  /// `context` and checks the patterns. Answers the run code.
  long RunAgentsOnLiveBody(KyrOrxJournalList* journal, bool skipLiveBodyCheck,
                           KyrDMAgentContext* context);
  /// The group run from its agent loop on; deletes `context`.
  long RunGroupAgents(KyrOrxJournalList* journal, bool skipLiveBodyCheck,
                      KyrDMAgentContext* context);
  /// The run of the operator: one of the two runs above on the local journal; the output body
  /// becomes the result. Answers 1 exactly when the run code is E_FAIL.
  int RunAdvancedOperator();
  /// The platform run calls the advanced run.
  int RunOperator() override;

  // KyrCellManifoldsManagerImpl_Record.cpp: record and replay.

  /// The common operator input section, then the manager's section (see the file's comment).
  void WriteInput(KyrOrxStream& stream) override;
  /// The manager's fields from the inputs to the operator journal (version 2 and above).
  void WriteCellManifoldsManager(KyrOrxStream& stream, short version);
  /// Reads the fields written by WriteCellManifoldsManager into the implementation of `facade`,
  /// made on the inputs read when null. A missing facade or a null agent read raises the
  /// invalid-internal-data error.
  static void ReadCellManifoldsManager(KyrOrxStream& stream, KyrGeoFactory* factory,
                                       const KyrTopData& data, short version,
                                       KyrCellManifoldsManagerOpe*& facade);
  /// The journal that the live infrastructure fills from the output and input persistent bodies.
  void StreamPersistentCellInfra(KyrOrxStream& stream);
  /// A new infrastructure on `inputs` and `output` from the journal of `stream`, or null.
  static KyrPersistentCellInfra* UnStreamPersistentCellInfra(
      const KyrListPtrKyrBody& inputs, KyrBody* output, KyrGeoFactory* factory,
      KyrSoftwareConfiguration* configuration, KyrOrxStream& stream);
  /// Versions 1 and 2 and a new replay extension.
  static KyrExtOrxReplay* IsRecordable(short& version, short& second);
  /// The base dump, the manager's banner and the local journal.
  void Dump(KyrOrxOutput& out) override;

 protected:
  void AddCopyInputBody(KyrBody* body) { copyInputs_.Append(body); }
  void AddNoCopyInputBody(KyrBody* body) { noCopyInputs_.Append(body); }

 private:
  void InitDefaults(KyrSoftwareConfiguration* configuration);
  /// The first agent of the list for which `is` answers true, or null.
  KyrDeclarativeManifoldAgent* FindAgent(bool (*is)(KyrDeclarativeManifoldAgent*)) const;
  /// Adds `agent`, destroying it when the list refuses it; answers AddAgent's code.
  long AddOrDestroy(KyrDeclarativeManifoldAgent* agent);
  /// The checks of the output body and the inputs before a run: 0 to go on, 1 otherwise.
  long CheckBodiesForRun(bool groupRun);
  void TraceInputs() const;
  long FinishRun(bool skipLiveBodyCheck, long code, KyrDMAgentContext* context, bool groupRun);
  /// The splitter agent of a run, when its rules ask for it.
  void AddSplitterAgentIfNeeded();
  /// The start both runs share: 0 with the new agent context in `context` (the caller owns it),
  /// 1 when the bodies are refused, 0x80004005 when the domains cannot be analysed (no context
  /// then).
  long StartRun(bool groupRun, KyrDMAgentContext*& context);

  KyrCellManifoldsManager* manager_ = nullptr;
  bool ownsManager_ = false;
  KyrListPtrKyrBody copyInputs_;
  KyrListPtrKyrBody noCopyInputs_;
  KyrBody* outputBody_ = nullptr;
  KyrPersistentBody* outputPersistentBody_ = nullptr;
  KyrListPtrKyrPersistentBody inputPersistentBodies_;
  KyrOrxJournalList cellManifoldJournal_;
  KyrListPtrKyrDeclarativeManifoldAgent agents_;
  bool allOutputInInputs_ = false;
  bool allInputsInOutput_ = false;
  KyrListPtrKyrDeclarativeManifold typeChangeAllowed_;
  bool carrierTypeChangeAllowed_ = true;
  KyrListPtrKyrDeclarativeManifold notToBeShared_;
  bool subdivisionAllowed_ = false;
  bool facePropagation_ = true;
  bool canonicRecognizerMode_ = true;
  bool dmCreationFromDatumCarrier_ = true;
  bool forceCreationOrders_ = false;
  KyrListPtrKyrCell expectedCells_;
  KyrCellHashTable* outputCells_ = nullptr;
  KyrListPtrKyrVertex cuttingVertices_;
  bool storeNotUpToDate_ = false;
  KyrListPtrKyrDeclarativeManifold* notUpToDate_ = nullptr;
  KyrListPtrKyrDeclarativeManifold* notUpToDateParents_ = nullptr;
  KyrListPtrKyrCellManifoldGroup* redeclaredGroups_ = nullptr;
  bool ownsRedeclaredGroups_ = false;
  KyrOrxHashTable* groupsCarriedBefore_ = nullptr;
  KyrListPtrKyrCellManifold collisionCMs_;
  int patternInstances_ = 0;
  KyrListPtrKyrCellManifoldGroup* patternGroups_ = nullptr;
  KyrListPtrKyrLiveBody* livificationBodies_ = nullptr;
  bool ownsLivificationBodies_ = false;
  KyrLiveBody* originalBodyForKeep_ = nullptr;
  bool duplicationMode_ = false;
  KyrOrxJournalList* operatorJournal_ = nullptr;
  bool ownsOperatorJournal_ = false;
  KyrtfoAgentInputDataCarrier* inputDataCarrier_ = nullptr;
  bool splitterMode_ = false;
  int contextualSplitterMode_ = 0;
  KyrOrxProgressBar* progressBar_ = nullptr;
  KyrPersistentCellInfra* liveInfra_ = nullptr;
  bool ownsLiveInfra_ = false;
  KyrVariationalPatternParameters* variationalParameters_ = nullptr;
  bool ownsVariationalParameters_ = false;
  bool fullDomainMove_ = false;
  bool isLastRun_ = false;
  bool isCalledByRedoFillet_ = false;
  bool brepToDRepMode_ = false;
  KyrDeclarativeOperatorsBridge* bridge_ = nullptr;
  KyrDeclarativeContext* declarativeContext_ = nullptr;
  int application_ = -1;
  int originModeler_ = 0;
  int originModelerForOptions_ = 0;
  int fatherOperator_ = 0;
  bool cuttingMode_ = false;
  KyrListPtrKyrFace selection_;
  KyrGMLiveExtrusionPrimitivesContainer* extrusionContainer_ = nullptr;
  KyrRibbonSeedsSharedSorter* ribbonSorter_ = nullptr;
  KyrOrxJournalList* localJournal_ = nullptr;
  bool localNoLiveBodyChecker_ = false;
  bool localGroupMode_ = false;
  KyrListPtrKyrCellManifold creationOrderManifolds_;
  KyrRawCollint creationOrderNumbers_;
  bool creationOrderBuilt_ = false;
  KyrIPGMTopOperator* externalOperator_ = nullptr;
  bool smartContext_ = false;
  KyrOrxHashTableWithAssoc* smartFaces_ = nullptr;
  bool assembleContext_ = false;
};

/// The replay loader of the manager's operator record: the operator (one reference for the
/// caller) or null for an unknown record version.
KyrOrxOperator* KyrLoadCellManifoldsManagerOperator(KyrOrxStream& stream);
