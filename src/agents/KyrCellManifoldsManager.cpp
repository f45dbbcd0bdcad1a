// The public cell-manifolds manager: its construction over the operator, the creation
// functions, the runs through the operator and the forwarders to the implementation.

#include "KyrCellManifoldsManager.h"

#include "KyrBody.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCellManifoldsManagerOpe.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "live/KyrLiveBody.h"
#include "KyrOrxJournalList.h"
#include "live/KyrPGMDRepBehavior.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrCellManifoldsManager, kyrorxPoolTEMP, 3)

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

const KyrTolerance& ToleranceOf(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
}
}  // namespace

KyrCellManifoldsManager::KyrCellManifoldsManager(KyrCellManifoldsManagerOpe* facade)
    : facade_(facade), ownsOperator_(false) {}

KyrCellManifoldsManager::KyrCellManifoldsManager(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrBody& copyInputs,
                                                 const KyrListPtrKyrBody& noCopyInputs,
                                                 KyrBody* output, KyrOrxJournalList* journal)
    : journal_(new KyrOrxJournalList(configuration)) {
  data_ = new KyrTopData(configuration, journal_);
  facade_ = KyrCreateCellManifoldsManagerOpe(factory, data_, copyInputs, noCopyInputs, output,
                                             journal, this);
}

KyrCellManifoldsManager::KyrCellManifoldsManager(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrBody& copyInputs,
                                                 KyrBody* output, KyrOrxJournalList* journal)
    : journal_(new KyrOrxJournalList(configuration)) {
  data_ = new KyrTopData(configuration, journal_);
  facade_ = KyrCreateCellManifoldsManagerOpe(factory, data_, copyInputs, output, journal, this);
}

KyrCellManifoldsManager::KyrCellManifoldsManager(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrBody* output)
    : journal_(new KyrOrxJournalList(configuration)) {
  data_ = new KyrTopData(configuration, journal_);
  facade_ = KyrCreateCellManifoldsManagerOpe(factory, data_, output, this);
}

KyrCellManifoldsManager::KyrCellManifoldsManager() = default;

KyrCellManifoldsManager::KyrCellManifoldsManager(const KyrCellManifoldsManager& other)
    : KyrPGMCellManifoldsManager(other),
      facade_(other.facade_),
      ownsOperator_(other.ownsOperator_),
      data_(other.data_),
      journal_(other.journal_),
      copy_(true) {}

KyrCellManifoldsManager& KyrCellManifoldsManager::operator=(const KyrCellManifoldsManager& other) {
  if (this == &other) return *this;
  facade_ = other.facade_;
  ownsOperator_ = other.ownsOperator_;
  data_ = other.data_;
  journal_ = other.journal_;
  copy_ = true;
  return *this;
}

KyrCellManifoldsManager::~KyrCellManifoldsManager() {
  if (copy_) return;
  delete data_;
  data_ = nullptr;
  // The operator is reference counted: the manager lets go of the reference it was made with.
  if (ownsOperator_ && facade_) facade_->Release();
  facade_ = nullptr;
  delete journal_;
  journal_ = nullptr;
}

KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       const KyrListPtrKyrBody& copyInputs,
                                                       KyrBody* output,
                                                       KyrOrxJournalList* journal) {
  return new KyrCellManifoldsManager(factory, configuration, copyInputs, output, journal);
}

KyrCellManifoldsManager* KyrCreateCellManifoldsManager(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrBody* output) {
  return new KyrCellManifoldsManager(factory, configuration, output);
}

KyrCellManifoldsManagerImpl* KyrCellManifoldsManager::Impl(int line) const {
  if (!facade_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
  return facade_->GetImpl();
}

// Both runs: the operator runs on a local copy of the caller's journal, which goes back into the
// caller's journal after a run that did not fail.
long KyrCellManifoldsManager::Run(KyrOrxJournalList* journal, bool skipLiveBodyCheck,
                                  bool groupMode) {
  if (!facade_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  facade_->SetLocalJournalList(journal);
  facade_->SetLocalNoLiveBodyChecker(skipLiveBodyCheck);
  facade_->SetLocalGroupMode(groupMode);
  if (facade_->Run() != 0) return kFail;
  // The local journal begins with the copy of the caller's journal: only what the run added
  // after it goes back, so that the caller's items are not held twice.
  KyrOrxJournalList* local = facade_->GetLocalJournalList();
  if (journal && local) {
    KyrOrxJournalList* added = local->Duplicate();
    added->RemoveReport(added->Next());
    journal->InsertJournal(added);
  }
  return 0;
}

long KyrCellManifoldsManager::CreateImageManifolds(KyrOrxJournalList* journal,
                                                   bool skipLiveBodyCheck) {
  return Run(journal, skipLiveBodyCheck, false);
}

long KyrCellManifoldsManager::CreateImageManifolds(KyrOrxJournalList* journal) {
  return Run(journal, false, false);
}

long KyrCellManifoldsManager::CreateImageManifoldGroups(KyrOrxJournalList* journal,
                                                        bool skipLiveBodyCheck) {
  return Run(journal, skipLiveBodyCheck, true);
}

KyrCellManifoldsManagerImpl* KyrCellManifoldsManager::GetCMManagerImpl() const {
  return Impl(__LINE__);
}

KyrGeoFactory* KyrCellManifoldsManager::GetFactory() const {
  if (!facade_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return facade_->GetFactory();
}

KyrSoftwareConfiguration* KyrCellManifoldsManager::GetConfig() const {
  return Impl(__LINE__)->GetConfig();
}

KyrOrxJournalList* KyrCellManifoldsManager::GetJournal() {
  return Impl(__LINE__)->GetTopData().GetJournal();
}

double KyrCellManifoldsManager::GetAngleTolerance(KyrGeoFactory* factory) {
  return ToleranceOf(factory).GetAngleTolerance();
}

double KyrCellManifoldsManager::GetLengthTolerance(KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = ToleranceOf(factory);
  KyrToleranceError(tolerance);
  return 10.0 * tolerance.GetResolution();
}

double KyrCellManifoldsManager::GetAngleTolerance() const { return GetAngleTolerance(GetFactory()); }

double KyrCellManifoldsManager::GetLengthTolerance() const {
  return GetLengthTolerance(GetFactory());
}

int KyrCellManifoldsManager::GetDeclarativeApplication(KyrExtTopOperator* extension) {
  if (!extension || !extension->GetDRepBehavior()) return -1;
  return extension->GetDRepBehavior()->GetDeclarativeApplication();
}

#define KYR_CMM_SET(Member, Type)                                     \
  void KyrCellManifoldsManager::Member(Type value) { Impl(__LINE__)->Member(value); }
#define KYR_CMM_DO(Member) \
  void KyrCellManifoldsManager::Member() { Impl(__LINE__)->Member(); }
#define KYR_CMM_GET(Member, Type) \
  Type KyrCellManifoldsManager::Member() const { return Impl(__LINE__)->Member(); }

KYR_CMM_SET(TransferDataFromDRepBehavior, KyrPGMDRepBehavior*)
KYR_CMM_SET(SetUserDefinedCuttingVertices, const KyrListPtrKyrVertex&)
KYR_CMM_SET(SetDeclarativeContext, KyrDeclarativeContext*)
KYR_CMM_GET(GetDeclarativeContext, KyrDeclarativeContext*)
KYR_CMM_SET(SetDeclarativeApplication, int)
KYR_CMM_SET(SetDeclarativeOriginModeler, int)
KYR_CMM_GET(GetDeclarativeOriginModeler, int)
KYR_CMM_SET(SetUserDefinedSelection, const KyrListPtrKyrFace&)
KYR_CMM_SET(SetGlobalTransformation, const KyrMathTransformation&)
KYR_CMM_SET(SetAgentInputDataCarrier, const KyrtfoAgentInputDataCarrier*)
KYR_CMM_GET(GetAgentInputDataCarrier, KyrtfoAgentInputDataCarrier*)
KYR_CMM_SET(SetBRepToDRepMode, bool)
KYR_CMM_SET(SetPatternOfPatternCollisionCM, const KyrListPtrKyrCellManifold&)
KYR_CMM_SET(SetPatternNumberOfInstances, int)
KYR_CMM_SET(SetPatternGroupsInInstances, KyrListPtrKyrCellManifoldGroup*)
KYR_CMM_SET(SetLivificationInputLiveBodyList, KyrListPtrKyrLiveBody*)
KYR_CMM_DO(SetFullDomainMove)
KYR_CMM_SET(SetIsLastRun, bool)
KYR_CMM_SET(SetIsCalledByRedoFillet, bool)
KYR_CMM_SET(SetSplitterMode, int)
KYR_CMM_SET(SetProgressBar, KyrOrxProgressBar*)
KYR_CMM_DO(AllowSubdivision)
KYR_CMM_DO(SetNoFacePropagation)
KYR_CMM_SET(SetCanonicRecognizerMode, bool)
KYR_CMM_DO(ForbidDMCreationFromDatumManifoldCarrier)
KYR_CMM_SET(SetForceCreationOrders, bool)
KYR_CMM_SET(SetCarrierTypeChangeAllowed, bool)
KYR_CMM_SET(SetTypeChangeAllowedDeclarativeManifolds, const KyrListPtrKyrDeclarativeManifold&)
KYR_CMM_SET(SetDeclarativeManifoldsNotToBeShared, const KyrListPtrKyrDeclarativeManifold&)
KYR_CMM_SET(SetExpectedCellsForReporting, const KyrListPtrKyrCell&)
KYR_CMM_SET(StoreNotUpToDateDeclarativeManifolds, bool)
KYR_CMM_SET(SetRedeclaredCMG, KyrListPtrKyrCellManifoldGroup*)
KYR_CMM_GET(GetRedeclaredCMG, KyrListPtrKyrCellManifoldGroup*)
KYR_CMM_SET(SetOriginalBodyForKeepManifolds, KyrLiveBody*)
KYR_CMM_SET(SetLiveInfra, KyrPersistentCellInfra*)
KYR_CMM_GET(GetLiveInfra, KyrPersistentCellInfra*)
KYR_CMM_SET(SetVariationalPatternParameters, KyrVariationalPatternParameters*)
KYR_CMM_SET(SetDeclarativeOperatorsBridge, KyrDeclarativeOperatorsBridge*)
KYR_CMM_GET(GetDeclarativeOperatorsBridge, KyrDeclarativeOperatorsBridge*)
KYR_CMM_SET(SetNumFatherOperator, int)
KYR_CMM_GET(GetNumFatherOperator, int)
KYR_CMM_SET(SetCellManifoldsCuttingMode, bool)
KYR_CMM_SET(SetSmartContext, bool)
KYR_CMM_GET(InSmartContext, bool)
KYR_CMM_SET(SetAssembleContext, bool)
KYR_CMM_GET(InAssembleContext, bool)
KYR_CMM_GET(GetNbOfInputBodies, int)
KYR_CMM_GET(GetOutputBody, KyrBody*)
KYR_CMM_GET(FromAnExternalCaller, bool)
KYR_CMM_GET(IsCartonApplication, bool)
KYR_CMM_GET(IsSHMApplication, bool)
KYR_CMM_GET(GetOutputPersistentBody, KyrPersistentBody*)
#undef KYR_CMM_SET
#undef KYR_CMM_DO
#undef KYR_CMM_GET

int KyrCellManifoldsManager::GetDeclarativeApplication() const {
  return Impl(__LINE__)->GetDeclarativeApplication();
}

void KyrCellManifoldsManager::GetUserDefinedSelection(KyrListPtrKyrFace& faces) {
  Impl(__LINE__)->GetUserDefinedSelection(faces);
}

KyrMathTransformation* KyrCellManifoldsManager::GetGlobalTransformation() {
  return Impl(__LINE__)->GetGlobalTransformation();
}

KyrOrxHashTable* KyrCellManifoldsManager::GetGroupsCarriedBeforeManifoldGroupCarrier() {
  return Impl(__LINE__)->GetGroupsCarriedBeforeManifoldGroupCarrier();
}

KyrListPtrKyrCellManifold KyrCellManifoldsManager::GetPatternOfPatternCollisionCM() {
  return Impl(__LINE__)->GetPatternOfPatternCollisionCM();
}

int KyrCellManifoldsManager::GetPatternNumberOfInstances() {
  return Impl(__LINE__)->GetPatternNumberOfInstances();
}

KyrListPtrKyrCellManifoldGroup* KyrCellManifoldsManager::GetPatternGroupsInInstances() {
  return Impl(__LINE__)->GetPatternGroupsInInstances();
}

KyrCellFollower* KyrCellManifoldsManager::CreateCellFollower(bool onlyThroughModifyOrders) {
  return Impl(__LINE__)->CreateCellFollower(onlyThroughModifyOrders);
}

KyrCellManifoldGroupCarrier* KyrCellManifoldsManager::CreateCellManifoldGroupCarrier() {
  return Impl(__LINE__)->CreateCellManifoldGroupCarrier();
}

void KyrCellManifoldsManager::GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const {
  Impl(__LINE__)->GetExpectedCellsForReporting(cells);
}

KyrBody* KyrCellManifoldsManager::GetInputBody(int i) const {
  return Impl(__LINE__)->GetInputBody(i);
}

KyrLiveBody* KyrCellManifoldsManager::GetInputLiveBody(int i) const {
  KyrBody* body = GetInputBody(i);
  return body ? KyrLiveBody::GetLiveBody(body) : nullptr;
}

KyrPersistentBody* KyrCellManifoldsManager::GetInputPersistentBody(int i) const {
  return Impl(__LINE__)->GetInputPersistentBody(i);
}

KyrLiveBody* KyrCellManifoldsManager::GetOutputLiveBody() const {
  KyrBody* body = GetOutputBody();
  return body ? KyrLiveBody::GetLiveBody(body) : nullptr;
}

long KyrCellManifoldsManager::AddAgent(KyrDeclarativeManifoldAgent*& agent) {
  return Impl(__LINE__)->AddAgent(agent);
}

long KyrCellManifoldsManager::AddAdvancedRecognizer(bool withChamfer) {
  return Impl(__LINE__)->AddAdvancedRecognizer(withChamfer);
}

long KyrCellManifoldsManager::AddAdvancedRecognizerWithFenwickCheck(KyrExtTopOperator* extension) {
  return Impl(__LINE__)->AddAdvancedRecognizerWithFenwickCheck(extension);
}

void KyrCellManifoldsManager::GetDeclarativeManifoldAgents(
    KyrListPtrKyrDeclarativeManifoldAgent& agents) const {
  Impl(__LINE__)->GetDeclarativeManifoldAgents(agents);
}

KyrOrxJournalList* KyrCellManifoldsManager::GetCellManifoldJournal() const {
  return Impl(__LINE__)->GetCellManifoldJournal();
}

int KyrCellManifoldsManager::GetCreationOrder(KyrCellManifold* manifold) const {
  return Impl(__LINE__)->GetCreationOrder(manifold);
}

void KyrCellManifoldsManager::GetNotUpToDateDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrDeclarativeManifold* parents) const {
  Impl(__LINE__)->GetNotUpToDateDeclarativeManifolds(manifolds, parents);
}

void KyrCellManifoldsManager::GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrCellManifold& manifolds) const {
  Impl(__LINE__)->GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(manifolds);
}

void KyrCellManifoldsManager::GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrDeclarativeManifold& manifolds) const {
  Impl(__LINE__)->GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(manifolds);
}
