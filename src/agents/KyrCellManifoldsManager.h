#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrPGMCellManifoldsManager.h"

class KyrBody;
class KyrCellFollower;
class KyrCellManifold;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldsManagerImpl;
class KyrCellManifoldsManagerOpe;
class KyrDeclarativeContext;
class KyrDeclarativeManifoldAgent;
class KyrDeclarativeOperatorsBridge;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxProgressBar;
class KyrPGMDRepBehavior;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentCellsBasedCellManifoldsManager;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrVariationalPatternParameters;
class KyrtfoAgentInputDataCarrier;

/// The cell-manifolds manager that callers and agents hold: it makes the result of a
/// topological operator live (see KyrCellManifoldsManagerImpl) and forwards every call to its
/// operator's implementation. A call on a manager without operator raises the face-editing
/// layer's invalid-internal-data error.
///
/// A caller makes the manager with the inputs, the output body and the operator journal, sets
/// options, optionally adds agents, calls CreateImageManifolds (or CreateImageManifoldGroups for
/// an output body already live), reads the live body of the output body and the journals, then
/// deletes the manager.
class KyrCellManifoldsManager : public KyrPGMCellManifoldsManager {
 public:
  KYR_DECLARE_POOL();

  /// Wraps `facade`; owns nothing.
  explicit KyrCellManifoldsManager(KyrCellManifoldsManagerOpe* facade);
  /// Makes the topological data on a new journal of `configuration` and the operator, which it
  /// owns; `journal` is the operator journal of the run (not owned).
  KyrCellManifoldsManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrBody& copyInputs,
                          const KyrListPtrKyrBody& noCopyInputs, KyrBody* output,
                          KyrOrxJournalList* journal);
  /// The same without no-copy inputs.
  KyrCellManifoldsManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrBody& copyInputs, KyrBody* output,
                          KyrOrxJournalList* journal);
  /// Without inputs; the implementation makes an operator journal of its own.
  KyrCellManifoldsManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrBody* output);
  /// All null; owns the operator it will be given.
  KyrCellManifoldsManager();
  /// Copies the four fields. The copy holds the same operator, data and journal with the same
  /// ownership flag; the original alone deletes them, so the copy must not outlive it.
  KyrCellManifoldsManager(const KyrCellManifoldsManager& other);
  KyrCellManifoldsManager& operator=(const KyrCellManifoldsManager& other);
  /// Deletes the topological data, then the operator when owned, then the journal (a copy
  /// deletes nothing).
  ~KyrCellManifoldsManager() override;

  // Runs.
  long CreateImageManifolds(KyrOrxJournalList* journal, bool skipLiveBodyCheck) override;
  long CreateImageManifolds(KyrOrxJournalList* journal) override;
  long CreateImageManifoldGroups(KyrOrxJournalList* journal, bool skipLiveBodyCheck) override;

  // Access.
  KyrCellManifoldsManagerOpe* GetOperator() const { return facade_; }
  KyrCellManifoldsManagerImpl* GetCMManagerImpl() const;
  KyrGeoFactory* GetFactory() const;
  KyrSoftwareConfiguration* GetConfig() const;
  KyrOrxJournalList* GetJournal() override;
  /// The angular tolerance of `factory`'s tolerance object (the default one without factory).
  static double GetAngleTolerance(KyrGeoFactory* factory);
  /// Ten times the length resolution of `factory`'s tolerance object (default without factory).
  static double GetLengthTolerance(KyrGeoFactory* factory);
  double GetAngleTolerance() const;
  double GetLengthTolerance() const;
  /// The declarative application of the behaviour of the operator of `extension`; -1 when the
  /// operator or its behaviour is missing.
  static int GetDeclarativeApplication(KyrExtTopOperator* extension);

  // Forwarders of the implementation's options and queries.
  void TransferDataFromDRepBehavior(KyrPGMDRepBehavior* behavior) override;
  void SetUserDefinedCuttingVertices(const KyrListPtrKyrVertex& vertices) override;
  void SetDeclarativeContext(KyrDeclarativeContext* context) override;
  KyrDeclarativeContext* GetDeclarativeContext() const;
  void SetDeclarativeApplication(int application) override;
  int GetDeclarativeApplication() const;
  void SetDeclarativeOriginModeler(int modeler);
  int GetDeclarativeOriginModeler() const;
  void SetUserDefinedSelection(const KyrListPtrKyrFace& faces) override;
  void GetUserDefinedSelection(KyrListPtrKyrFace& faces) override;
  KyrMathTransformation* GetGlobalTransformation() override;
  void SetGlobalTransformation(const KyrMathTransformation& transformation);
  void SetAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier* carrier);
  /// The manager's copy of the live operator's inputs, null when none.
  KyrtfoAgentInputDataCarrier* GetAgentInputDataCarrier() const;
  KyrOrxHashTable* GetGroupsCarriedBeforeManifoldGroupCarrier() override;
  void SetBRepToDRepMode(bool mode) override;
  void SetPatternOfPatternCollisionCM(const KyrListPtrKyrCellManifold& manifolds) override;
  KyrListPtrKyrCellManifold GetPatternOfPatternCollisionCM() override;
  void SetPatternNumberOfInstances(int count) override;
  int GetPatternNumberOfInstances() override;
  void SetPatternGroupsInInstances(KyrListPtrKyrCellManifoldGroup* groups) override;
  KyrListPtrKyrCellManifoldGroup* GetPatternGroupsInInstances() override;
  void SetLivificationInputLiveBodyList(KyrListPtrKyrLiveBody* bodies) override;
  void SetFullDomainMove() override;
  void SetIsLastRun(bool value) override;
  void SetIsCalledByRedoFillet(bool value) override;
  void SetSplitterMode(int contextualMode) override;
  void SetProgressBar(KyrOrxProgressBar* bar) override;
  KyrPersistentCellsBasedCellManifoldsManager* GetAsPersistentCellsBasedCellManifoldsManager()
      override {
    return nullptr;
  }
  KyrCellFollower* CreateCellFollower(bool onlyThroughModifyOrders) override;
  KyrCellManifoldGroupCarrier* CreateCellManifoldGroupCarrier() override;
  void AllowSubdivision();
  void SetNoFacePropagation();
  void SetCanonicRecognizerMode(bool mode);
  void ForbidDMCreationFromDatumManifoldCarrier();
  void SetForceCreationOrders(bool force);
  void SetCarrierTypeChangeAllowed(bool allowed);
  void SetTypeChangeAllowedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& list);
  void SetDeclarativeManifoldsNotToBeShared(const KyrListPtrKyrDeclarativeManifold& list);
  void SetExpectedCellsForReporting(const KyrListPtrKyrCell& cells);
  void GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const;
  void StoreNotUpToDateDeclarativeManifolds(bool store);
  void SetRedeclaredCMG(KyrListPtrKyrCellManifoldGroup* groups);
  KyrListPtrKyrCellManifoldGroup* GetRedeclaredCMG() const;
  void SetOriginalBodyForKeepManifolds(KyrLiveBody* body);
  void SetLiveInfra(KyrPersistentCellInfra* infra);
  KyrPersistentCellInfra* GetLiveInfra() const;
  void SetVariationalPatternParameters(KyrVariationalPatternParameters* parameters);
  void SetDeclarativeOperatorsBridge(KyrDeclarativeOperatorsBridge* bridge);
  KyrDeclarativeOperatorsBridge* GetDeclarativeOperatorsBridge() const;
  void SetNumFatherOperator(int number);
  int GetNumFatherOperator() const;
  void SetCellManifoldsCuttingMode(bool mode);
  void SetSmartContext(bool value);
  bool InSmartContext() const;
  void SetAssembleContext(bool value);
  bool InAssembleContext() const;

  // Inputs and outputs.
  int GetNbOfInputBodies() const;
  KyrBody* GetInputBody(int i) const;
  KyrLiveBody* GetInputLiveBody(int i) const;
  KyrPersistentBody* GetInputPersistentBody(int i) const;
  KyrBody* GetOutputBody() const;
  KyrLiveBody* GetOutputLiveBody() const;
  KyrPersistentBody* GetOutputPersistentBody() const;
  bool FromAnExternalCaller() const;
  bool IsCartonApplication() const;
  bool IsSHMApplication() const;

  // Agents and results.
  long AddAgent(KyrDeclarativeManifoldAgent*& agent);
  long AddAdvancedRecognizer(bool withChamfer);
  long AddAdvancedRecognizerWithFenwickCheck(KyrExtTopOperator* extension);
  void GetDeclarativeManifoldAgents(KyrListPtrKyrDeclarativeManifoldAgent& agents) const;
  KyrOrxJournalList* GetCellManifoldJournal() const;
  int GetCreationOrder(KyrCellManifold* manifold) const;
  void GetNotUpToDateDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds,
                                          KyrListPtrKyrDeclarativeManifold* parents) const;
  void GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
      KyrListPtrKyrCellManifold& manifolds) const;
  void GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(
      KyrListPtrKyrDeclarativeManifold& manifolds) const;

 protected:
  /// A derived manager hands over what it made: the operator, the topological data and the
  /// journal, which the manager owns from then on.
  void TakeOwnership(KyrCellManifoldsManagerOpe* facade, KyrTopData* data,
                     KyrOrxJournalList* journal) {
    facade_ = facade;
    ownsOperator_ = true;
    data_ = data;
    journal_ = journal;
  }

 private:
  /// The implementation; a manager without operator raises the invalid-internal-data error
  /// (with the line of the call).
  KyrCellManifoldsManagerImpl* Impl(int line) const;
  long Run(KyrOrxJournalList* journal, bool skipLiveBodyCheck, bool groupMode);

  KyrCellManifoldsManagerOpe* facade_ = nullptr;
  bool ownsOperator_ = true;
  KyrTopData* data_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool copy_ = false;
};

/// A new manager on the constructor of the same arguments; null only when allocation fails.
KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       const KyrListPtrKyrBody& copyInputs,
                                                       KyrBody* output,
                                                       KyrOrxJournalList* journal);
/// A new manager without inputs; null only when allocation fails.
KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrBody* output);
