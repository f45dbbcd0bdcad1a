// The cell-manifolds manager's state: construction and destruction, the options that callers set
// before a run and the queries that agents make during it.

#include "KyrCellManifoldsManagerImpl.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "KyrRawColl.h"
#include "KyrPersistentCellInfra.h"

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldsManager.h"
#include "live/KyrDeclarativeContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "live/KyrManifoldGroups.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "live/KyrLiveBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "live/KyrPGMDRepBehavior.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrRibbonSeedsSharedSorter.h"
#include "KyrTopData.h"
#include "KyrVariationalPatternParameters.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoProjectPilot.h"

const KyrString KyrCellManifoldsManagerImpl::_OperatorId("CellManifoldsManagerOperator");

KYR_DEFINE_POOL(KyrCellManifoldsManagerImpl, kyrorxPoolTEMP, 3)

namespace {
// Project 66 of the face-editing project table: the carton application prototype.
constexpr int kProtoCartonProject = 66;
}  // namespace

// Every constructor: the defaults, then the factory and the topological data on the base.
void KyrCellManifoldsManagerImpl::InitDefaults(KyrSoftwareConfiguration* configuration) {
  // Below this configuration level, or without a configuration, the cell-manifold journal keeps
  // its default state. The guard runs before the level is read, so a null configuration is
  // accepted here.
  if (configuration &&
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1)
    cellManifoldJournal_.SetConfiguration(configuration);
}

// Takes both input lists as they are, null entries included, and leaves the manager and the
// operator journal at their defaults. With null entries kept, input numbers match the positions in
// the caller's lists.
KyrCellManifoldsManagerImpl::KyrCellManifoldsManagerImpl(KyrGeoFactory* factory,
                                                         const KyrTopData& data,
                                                         const KyrListPtrKyrBody& copyInputs,
                                                         const KyrListPtrKyrBody& noCopyInputs,
                                                         KyrBody* output)
    : KyrDRepExtTopOperator(factory, data.GetSoftwareConfiguration()),
      copyInputs_(copyInputs),
      noCopyInputs_(noCopyInputs),
      outputBody_(output) {
  InitDefaults(data.GetSoftwareConfiguration());
  SetFactory(factory);
  SetTopData(data);
}

// The operator journal and the manager are borrowed from the caller; nothing here marks them as
// owned, in contrast to the constructors that make a journal of their own.
KyrCellManifoldsManagerImpl::KyrCellManifoldsManagerImpl(
    KyrGeoFactory* factory, const KyrTopData& data, const KyrListPtrKyrBody& copyInputs,
    const KyrListPtrKyrBody& noCopyInputs, KyrBody* output, KyrOrxJournalList* operatorJournal,
    KyrCellManifoldsManager* manager)
    : KyrDRepExtTopOperator(factory, data.GetSoftwareConfiguration()),
      manager_(manager),
      noCopyInputs_(noCopyInputs),
      outputBody_(output),
      operatorJournal_(operatorJournal) {
  // Null copy inputs are dropped, which renumbers the rest: for {A, null, B}, GetInputBody(2)
  // gives B. The no-copy list is taken unfiltered, so GetInputBody can still return null for one
  // of its entries.
  for (int i = 1; i <= copyInputs.Size(); ++i)
    if (copyInputs[i]) copyInputs_.Append(copyInputs[i]);
  InitDefaults(data.GetSoftwareConfiguration());
  SetFactory(factory);
  SetTopData(data);
}

// Delegates with an empty no-copy list, so each input number refers to a copied body.
KyrCellManifoldsManagerImpl::KyrCellManifoldsManagerImpl(KyrGeoFactory* factory,
                                                         const KyrTopData& data,
                                                         const KyrListPtrKyrBody& copyInputs,
                                                         KyrBody* output,
                                                         KyrOrxJournalList* operatorJournal,
                                                         KyrCellManifoldsManager* manager)
    : KyrCellManifoldsManagerImpl(factory, data, copyInputs, KyrListPtrKyrBody(), output,
                                  operatorJournal, manager) {}

// Has no input bodies, so GetInputBody(1) gives null and HasInputBody is false. The journal made
// here is flagged as owned and goes with the object, unless SetTopOpJournal replaces it earlier.
KyrCellManifoldsManagerImpl::KyrCellManifoldsManagerImpl(KyrGeoFactory* factory,
                                                         const KyrTopData& data, KyrBody* output,
                                                         KyrCellManifoldsManager* manager)
    : KyrDRepExtTopOperator(factory, data.GetSoftwareConfiguration()),
      manager_(manager),
      outputBody_(output),
      operatorJournal_(new KyrOrxJournalList(data.GetSoftwareConfiguration())),
      ownsOperatorJournal_(true) {
  InitDefaults(data.GetSoftwareConfiguration());
  SetFactory(factory);
  SetTopData(data);
}

// Builds the manager from persistent bodies, resolving each one through the infrastructure. With a
// null infrastructure the factory is null and both body lists and the output body stay empty,
// though the persistent bodies themselves are still recorded.
KyrCellManifoldsManagerImpl::KyrCellManifoldsManagerImpl(KyrPersistentCellInfra* infra,
                                                         const KyrTopData& data,
                                                         const KyrListPtrKyrPersistentBody& inputs,
                                                         KyrPersistentBody* output,
                                                         KyrCellManifoldsManager* manager,
                                                         const KyrRawCollint* copyModes)
    : KyrDRepExtTopOperator(infra ? infra->GetFactory(1) : nullptr,
                            data.GetSoftwareConfiguration()),
      manager_(manager),
      outputPersistentBody_(output),
      inputPersistentBodies_(inputs),
      operatorJournal_(new KyrOrxJournalList(data.GetSoftwareConfiguration())),
      ownsOperatorJournal_(true),
      liveInfra_(infra) {
  InitDefaults(data.GetSoftwareConfiguration());
  if (infra) SetFactory(infra->GetFactory(1));
  SetTopData(data);
  // The bodies are those the persistent bodies stand for; copy modes given for every input
  // sort them: 0 copied, 1 not copied, any other mode neither.
  const bool sorted = copyModes && copyModes->Size() == inputs.Size();
  // Inputs P1, P2, P3 with modes 0, 1, 2 put the body of P1 in the copied list and that of P2 in
  // the not-copied list, while P3 stays known only as a persistent body. Null inputs are skipped,
  // so positions in the body lists can differ from those in the persistent list.
  for (int i = 1; i <= inputs.Size(); ++i) {
    if (!inputs[i] || !infra) continue;
    KyrBody* body = infra->GetBodyFromPersistentBody(inputs[i]);
    // A mode list that is absent or whose size differs from the number of inputs is ignored as a
    // whole, and each input then counts as copied.
    const int mode = sorted ? (*copyModes)[i] : 0;
    if (mode == 0)
      copyInputs_.Append(body);
    else if (mode == 1)
      noCopyInputs_.Append(body);
  }
  outputBody_ = infra && output ? infra->GetBodyFromPersistentBody(output) : nullptr;
}

// Frees what the ownership flags mark as owned, and lets go of the reference-counted objects
// instead of deleting them. Borrowed pointers are left to their owners. The infrastructure is
// still needed for its data cache near the end, which is why it is let go after everything else.
KyrCellManifoldsManagerImpl::~KyrCellManifoldsManagerImpl() {
  // The flag is set by CreateKyrCellManifoldsManager. That manager merely wraps the operator and
  // owns nothing, so deleting it here does not lead back into this destructor.
  if (ownsManager_) delete manager_;
  manager_ = nullptr;
  outputBody_ = nullptr;
  outputPersistentBody_ = nullptr;
  inputPersistentBodies_.RemoveAll();
  delete outputCells_;
  delete notUpToDate_;
  delete notUpToDateParents_;
  if (ownsRedeclaredGroups_) delete redeclaredGroups_;
  delete groupsCarriedBefore_;
  delete extrusionContainer_;
  // The pattern groups are an array, hence the array form of delete; SetPatternGroupsInInstances
  // frees them the same way.
  delete[] patternGroups_;
  if (ownsLivificationBodies_) delete livificationBodies_;
  delete inputDataCarrier_;
  // Gives back the single reference that SetDeclarativeContext took.
  if (declarativeContext_) declarativeContext_->Release();
  // The sorter lives on while an attached agent still holds it.
  if (ribbonSorter_) ribbonSorter_->Release();
  ribbonSorter_ = nullptr;
  // Agents are reference counted: the list lets go of the reference it took over.
  for (int i = 1; i <= agents_.Size(); ++i)
    if (agents_[i]) agents_[i]->Release();
  agents_.RemoveAll();
  delete localJournal_;
  if (ownsOperatorJournal_) delete operatorJournal_;
  // Going through the setter deletes the parameters if they are owned and merely forgets them if
  // they are borrowed.
  SetVariationalPatternParameters(nullptr);
  // The edit's data cache outlives the manager: the modified body it keeps for this manager
  // goes with it.
  if (liveInfra_) liveInfra_->GetDataCache(KyrListPtrKyrBody())->CleanModifiedBody();
  // Last: the owned infrastructure holds the persistent bodies the fields above point into.
  SetLiveInfra(nullptr);
}

// Stores borrowed parameters, deleting the former ones if they were owned. Passing the pointer
// already held deletes nothing but clears the ownership flag, so the caller becomes responsible
// for the object.
void KyrCellManifoldsManagerImpl::SetVariationalPatternParameters(
    KyrVariationalPatternParameters* parameters) {
  if (ownsVariationalParameters_ && variationalParameters_ != parameters)
    delete variationalParameters_;
  ownsVariationalParameters_ = false;
  variationalParameters_ = parameters;
}

// The borrowing setter runs first because it disposes of the former object and clears the flag;
// setting the flag before it would be undone. Giving the same pointer again is harmless, and null
// leaves nothing owned.
void KyrCellManifoldsManagerImpl::SetOwnedVariationalPatternParameters(
    KyrVariationalPatternParameters* parameters) {
  SetVariationalPatternParameters(parameters);
  ownsVariationalParameters_ = parameters != nullptr;
}

// Follows the same scheme as the variational parameters: an owned infrastructure is deleted when
// another one or null replaces it, and passing the current one just ends the ownership.
void KyrCellManifoldsManagerImpl::SetLiveInfra(KyrPersistentCellInfra* infra) {
  if (ownsLiveInfra_ && liveInfra_ != infra) delete liveInfra_;
  ownsLiveInfra_ = false;
  liveInfra_ = infra;
}

void KyrCellManifoldsManagerImpl::SetOwnedLiveInfra(KyrPersistentCellInfra* infra) {
  SetLiveInfra(infra);
  ownsLiveInfra_ = infra != nullptr;
}

// Makes the wrapping manager for an operator that was constructed without one. A second call, or a
// call when the constructor received a manager, raises the error, so an existing manager is not
// overwritten.
void KyrCellManifoldsManagerImpl::CreateKyrCellManifoldsManager(KyrCellManifoldsManagerOpe* facade) {
  if (manager_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  manager_ = new KyrCellManifoldsManager(facade);
  ownsManager_ = true;
}

// Each call replaces the former list; nothing is merged. The other list setters below that assign
// a whole list behave alike.
void KyrCellManifoldsManagerImpl::SetTypeChangeAllowedDeclarativeManifolds(
    const KyrListPtrKyrDeclarativeManifold& list) {
  typeChangeAllowed_ = list;
}

void KyrCellManifoldsManagerImpl::SetDeclarativeManifoldsNotToBeShared(
    const KyrListPtrKyrDeclarativeManifold& list) {
  notToBeShared_ = list;
}

void KyrCellManifoldsManagerImpl::SetExpectedCellsForReporting(const KyrListPtrKyrCell& cells) {
  expectedCells_ = cells;
}

void KyrCellManifoldsManagerImpl::GetExpectedCellsForReporting(KyrListPtrKyrCell& cells) const {
  cells = expectedCells_;
}

void KyrCellManifoldsManagerImpl::SetUserDefinedCuttingVertices(
    const KyrListPtrKyrVertex& vertices) {
  cuttingVertices_ = vertices;
}

void KyrCellManifoldsManagerImpl::SetUserDefinedSelection(const KyrListPtrKyrFace& faces) {
  selection_ = faces;
}

void KyrCellManifoldsManagerImpl::GetUserDefinedSelection(KyrListPtrKyrFace& faces) const {
  faces = selection_;
}

// The groups are borrowed. Passing the pointer already held returns early and keeps the ownership
// flag as it was, unlike SetLiveInfra, which clears it.
void KyrCellManifoldsManagerImpl::SetRedeclaredCMG(KyrListPtrKyrCellManifoldGroup* groups) {
  if (groups == redeclaredGroups_) return;
  if (ownsRedeclaredGroups_) delete redeclaredGroups_;
  redeclaredGroups_ = groups;
  ownsRedeclaredGroups_ = false;
}

void KyrCellManifoldsManagerImpl::SetPatternOfPatternCollisionCM(
    const KyrListPtrKyrCellManifold& manifolds) {
  collisionCMs_ = manifolds;
}

// Takes over an array that must come from new[], since it is freed with delete[] here or in the
// destructor. The early return keeps the current array from being freed while still in use; null
// drops it.
void KyrCellManifoldsManagerImpl::SetPatternGroupsInInstances(
    KyrListPtrKyrCellManifoldGroup* groups) {
  if (groups == patternGroups_) return;
  delete[] patternGroups_;
  patternGroups_ = groups;
}

// The list stays the caller's and must live as long as the manager uses it. A former list is
// deleted if it was owned.
void KyrCellManifoldsManagerImpl::SetLivificationInputLiveBodyList(KyrListPtrKyrLiveBody* bodies) {
  if (bodies == livificationBodies_) return;
  if (ownsLivificationBodies_) delete livificationBodies_;
  livificationBodies_ = bodies;
  ownsLivificationBodies_ = false;
}

// Any call turns splitter mode on, even with a contextual mode of 0; the argument does not switch
// it off.
void KyrCellManifoldsManagerImpl::SetSplitterMode(int contextualMode) {
  splitterMode_ = true;
  contextualSplitterMode_ = contextualMode;
}

// Shares the context by reference count. The new reference is taken before the old one is
// released, so a new context that is kept alive through the old one survives the exchange. Null
// just releases the current context.
void KyrCellManifoldsManagerImpl::SetDeclarativeContext(KyrDeclarativeContext* context) {
  if (context == declarativeContext_) return;
  if (context) context->AddRef();
  if (declarativeContext_) declarativeContext_->Release();
  declarativeContext_ = context;
}

// Passing the journal already held changes only who owns it: with owned false it is no longer
// deleted here, with true it is. Another journal replaces it, and the former one is deleted if
// owned.
void KyrCellManifoldsManagerImpl::SetTopOpJournal(KyrOrxJournalList* journal, bool owned) {
  if (ownsOperatorJournal_ && operatorJournal_ != journal) delete operatorJournal_;
  operatorJournal_ = journal;
  ownsOperatorJournal_ = owned;
}

// Works on a duplicate, so the caller's journal is not the one inserted in the new list. The
// former local list goes in either case, which makes a null argument equivalent to
// CleanLocalJournalList.
void KyrCellManifoldsManagerImpl::SetLocalJournalList(KyrOrxJournalList* journal) {
  delete localJournal_;
  localJournal_ = nullptr;
  if (!journal) return;
  localJournal_ = new KyrOrxJournalList(GetConfig());
  localJournal_->InsertJournal(journal->Duplicate());
}

void KyrCellManifoldsManagerImpl::CleanLocalJournalList() {
  delete localJournal_;
  localJournal_ = nullptr;
}

// Copies the carrier, and ignores null so that earlier data stays. The copy replaces the whole
// former carrier, including what SetGlobalTransformation and SetJournalForTransfo stored in it, so
// those must be called after this one.
void KyrCellManifoldsManagerImpl::SetAgentInputDataCarrier(
    const KyrtfoAgentInputDataCarrier* carrier) {
  if (!carrier) return;
  delete inputDataCarrier_;
  inputDataCarrier_ = new KyrtfoAgentInputDataCarrier(*carrier);
}

// The carrier is made on first need, so a transformation can be set without agent data. From then
// on GetAgentInputDataCarrier-style queries see a carrier even though none was handed over.
void KyrCellManifoldsManagerImpl::SetGlobalTransformation(
    const KyrMathTransformation& transformation) {
  if (!inputDataCarrier_) inputDataCarrier_ = new KyrtfoAgentInputDataCarrier;
  inputDataCarrier_->SetGlobalTransformation(transformation);
}

KyrMathTransformation* KyrCellManifoldsManagerImpl::GetGlobalTransformation() const {
  return inputDataCarrier_ ? inputDataCarrier_->GetGlobalTransformation() : nullptr;
}

void KyrCellManifoldsManagerImpl::SetJournalForTransfo(KyrOrxJournalList* journal) {
  if (!inputDataCarrier_) inputDataCarrier_ = new KyrtfoAgentInputDataCarrier;
  inputDataCarrier_->SetJournalForTransfo(journal);
}

KyrOrxJournalList* KyrCellManifoldsManagerImpl::GetJournalForTransfo() const {
  return inputDataCarrier_ ? inputDataCarrier_->GetJournalForTransfo() : nullptr;
}

// The configuration is read from the topological data, not kept in a field of its own, so it is
// available once the constructor has called SetTopData.
KyrSoftwareConfiguration* KyrCellManifoldsManagerImpl::GetConfig() const {
  return GetTopData().GetSoftwareConfiguration();
}

void KyrCellManifoldsManagerImpl::GetCopyInputBodies(KyrListPtrKyrBody& bodies) const {
  bodies = copyInputs_;
}

// Numbers the inputs from 1, copied bodies first and the others after them. With two copied and
// one not copied, 1 and 2 are the copied ones, 3 gives noCopyInputs_[3 - 2], and 0 or 4 raises the
// error.
KyrBody* KyrCellManifoldsManagerImpl::GetInputBody(int i) const {
  const int copies = copyInputs_.Size();
  if (i >= 1 && i <= copies) return copyInputs_[i];
  if (i > copies && i <= copies + noCopyInputs_.Size()) return noCopyInputs_[i - copies];
  // Reached for 1 when there are no inputs at all: asking for the first input is then answered
  // with null instead of the error.
  if (i == 1) return nullptr;
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
}

// Looks at the entries and not just at the count, because a list can hold null bodies.
bool KyrCellManifoldsManagerImpl::HasInputBody() const {
  for (int i = 1; i <= GetNbOfInputBodies(); ++i)
    if (GetInputBody(i)) return true;
  return false;
}

bool KyrCellManifoldsManagerImpl::HasInputLiveBody() const {
  for (int i = 1; i <= GetNbOfInputBodies(); ++i)
    if (KyrBody* body = GetInputBody(i); body && KyrLiveBody::GetLiveBody(body)) return true;
  return false;
}

// Searches the persistent bodies already known, then asks the infrastructure and remembers its
// answer. Without an infrastructure, or for a null input, the result is null; an invalid number
// raises the error in GetInputBody.
KyrPersistentBody* KyrCellManifoldsManagerImpl::GetInputPersistentBody(int i) {
  KyrBody* body = GetInputBody(i);
  if (!body || !liveInfra_) return nullptr;
  for (KyrPersistentBody* kept : inputPersistentBodies_) {
    if (!kept) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // Matches by body because the two numberings differ. With modes 1, 0 for P1, P2, input 1 is
    // the body of P2, the copied one, while the first persistent body is P1.
    if (liveInfra_->GetBodyFromPersistentBody(kept) == body) return kept;
  }
  KyrPersistentBody* found = liveInfra_->GetPersistentBodyFromBody_ForUnstream(body);
  inputPersistentBodies_.Append(found);
  return found;
}

// Appends to the caller's list without clearing it, whereas GetCopyInputBodies overwrites. It
// gives the bodies from the constructor and those GetInputPersistentBody has looked up so far, not
// necessarily one for each input.
void KyrCellManifoldsManagerImpl::GetInputPersistentBodies(
    KyrListPtrKyrPersistentBody& bodies) const {
  bodies.Append(inputPersistentBodies_);
}

// Looked up on first need and then kept; without an infrastructure the stored value is returned,
// which may be null.
KyrPersistentBody* KyrCellManifoldsManagerImpl::GetOutputPersistentBody() {
  if (outputPersistentBody_ || !liveInfra_) return outputPersistentBody_;
  outputPersistentBody_ = liveInfra_->GetPersistentBodyFromBody_ForUnstream(outputBody_);
  return outputPersistentBody_;
}

// The table is fetched once and reused, so later calls do not query the body again. The manager
// keeps ownership and callers must not delete it; without an output body the result is null.
KyrCellHashTable* KyrCellManifoldsManagerImpl::GetOutputBodyCellHashTable() {
  if (!outputCells_ && outputBody_) outputCells_ = outputBody_->GetAllCells(-1);
  return outputCells_;
}

// Creates an empty table on the first call, so callers can fill it directly. It remains the
// manager's property.
KyrOrxHashTable* KyrCellManifoldsManagerImpl::GetGroupsCarriedBeforeManifoldGroupCarrier() {
  if (!groupsCarriedBefore_) groupsCarriedBefore_ = new KyrOrxHashTable;
  return groupsCarriedBefore_;
}

double KyrCellManifoldsManagerImpl::GetAngleTolerance() const {
  return KyrCellManifoldsManager::GetAngleTolerance(GetFactory());
}

double KyrCellManifoldsManagerImpl::GetLengthTolerance() const {
  return KyrCellManifoldsManager::GetLengthTolerance(GetFactory());
}

// True for application 9, or for any application when the prototype project is active. As
// IsSHMApplication tests the same project, both answers are then true and the two are not mutually
// exclusive.
bool KyrCellManifoldsManagerImpl::IsCartonApplication() const {
  if (GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kProtoCartonProject)))
    return true;
  return application_ == 9;
}

bool KyrCellManifoldsManagerImpl::IsSHMApplication() const {
  if (GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kProtoCartonProject)))
    return true;
  return application_ == 1;
}

// Hands out the agents without adding references: a caller that keeps one beyond the manager's
// life must take its own.
void KyrCellManifoldsManagerImpl::GetDeclarativeManifoldAgents(
    KyrListPtrKyrDeclarativeManifoldAgent& agents) const {
  agents = agents_;
}

// Declares the output body as well as the inputs through AddInputBody, told apart by the check
// type: 33 for the output, 32 for copied and not-copied inputs alike. Null bodies are skipped, and
// the base class adds its own declarations afterwards.
void KyrCellManifoldsManagerImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (outputBody_) AddInputBody(outputBody_, static_cast<KyrTopCheckJournalType>(33));
  for (int i = 1; i <= copyInputs_.Size(); ++i)
    if (copyInputs_[i]) AddInputBody(copyInputs_[i], static_cast<KyrTopCheckJournalType>(32));
  for (int i = 1; i <= noCopyInputs_.Size(); ++i)
    if (noCopyInputs_[i]) AddInputBody(noCopyInputs_[i], static_cast<KyrTopCheckJournalType>(32));
  KyrDRepExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrCellManifoldsManagerImpl::TransferDataFromDRepBehavior(KyrPGMDRepBehavior* behavior) {
  if (!behavior) return;
  // A behaviour already attached is kept, yet the options below are still read from the one passed
  // in. The two can therefore be different objects.
  if (!GetDRepBehavior()) SetDRepBehavior(behavior);
  originModeler_ = behavior->GetDeclarativeOriginModeler();
  originModelerForOptions_ = originModeler_;
  application_ = behavior->GetDeclarativeApplication();
  // Uses the setter so that the manager holds its own reference to the context and releases the
  // former one.
  SetDeclarativeContext(behavior->GetDeclarativeContext());
}

// Reports an error on the cells of the given groups: the manifolds of all groups are gathered,
// then turned into cells for the infrastructure. Null groups are skipped, and an empty list still
// records the message. Without an infrastructure there is nowhere to record it and the call does
// nothing.
void KyrCellManifoldsManagerImpl::SetCMGError(const char* message,
                                              const KyrListPtrKyrCellManifoldGroup& groups) {
  if (!liveInfra_) return;
  KyrListPtrKyrCellManifold manifolds;
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) continue;
    KyrListPtrKyrCellManifold own;
    group->CollectAllCellManifolds(own);
    manifolds.Append(own);
  }
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  liveInfra_->SetLastError(message, &cells, "KyrTopologicalOperators",
                           KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);
}
