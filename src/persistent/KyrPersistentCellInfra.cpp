// The persistent-cell infrastructure: construction, destruction, fields and the registry of
// persistent bodies.

#include "KyrPersistentCellInfra.h"

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrError.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMParameterStore.h"
#include "KyrGeoFactory.h"
#include "live/KyrLiveBody.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrUnicodeString.h"
#include "KyrVqStartUpStatics.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoFile.h"
#include "KyrtfoIntegrity.h"

KYR_DEFINE_POOL(KyrPersistentCellInfra, kyrorxPoolTEMP, 4)

#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

// The pattern parameters are a class of the feature layer that this library does not hold yet;
// no caller can make one, so the infrastructure never holds one to delete.
void KyrDeleteVariationalPatternParameters(KyrVariationalPatternParameters* parameters);

namespace {
// Without a configuration the current version level applies. Both constructors and
// ActiveNewPCellLevel take the level through here, so they treat a null configuration alike.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}
}  // namespace

// This form makes its own thread context and cell factory and marks them as owned, so the
// destructor deletes them.
KyrPersistentCellInfra::KyrPersistentCellInfra(KyrGeoFactory& factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const KyrUnicodeString* name)
    : KyrGMBaseInfra(factory, configuration, name ? name->CastToCharPtr() : nullptr) {
  const int newPCells = LevelOf(configuration, "NewPCells");
  threadContext_ = new KyrAutoBaseThreadContext(factory, 0);
  persistentCellFactory_ = new KyrPersistentCellFactory(configuration);
  ownsFactoryAndThreadContext_ = 1;
  // The journal takes its three arguments by reference, so it is made only when all of them exist.
  // Without a configuration the infrastructure has no journal.
  if (configuration && persistentCellFactory_ && threadContext_)
    persistentCellsJournal_ =
        new KyrPersistentCellsJournal(*persistentCellFactory_, *configuration, *threadContext_);
  Construct(configuration, newPCells);
}

// This form borrows the context and the factory: they must outlive the infrastructure, and the
// destructor does not delete them. Null arguments are accepted, but then there is no journal and
// GetThreadContext or GetPersistentCellFactory throws when its pointer is null.
KyrPersistentCellInfra::KyrPersistentCellInfra(KyrGeoFactory& factory,
                                               const KyrAutoBaseThreadContext* threadContext,
                                               KyrPersistentCellFactory* cellFactory)
    : KyrGMBaseInfra(factory, cellFactory ? cellFactory->GetSoftwareConfiguration() : nullptr,
                     nullptr) {
  persistentCellFactory_ = cellFactory;
  ownsFactoryAndThreadContext_ = 0;
  threadContext_ = threadContext;
  KyrSoftwareConfiguration* configuration =
      cellFactory ? cellFactory->GetSoftwareConfiguration() : nullptr;
  if (cellFactory && threadContext && configuration)
    persistentCellsJournal_ =
        new KyrPersistentCellsJournal(*cellFactory, *configuration, *threadContext);
  Construct(configuration, LevelOf(configuration, "NewPCells"));
}

// What both constructors end with: the kind tags, the parameter store, the new-persistent-cells
// level and the debug file.
void KyrPersistentCellInfra::Construct(KyrSoftwareConfiguration* configuration,
                                       int newPCellsLevel) {
  // The registry associates a persistent body with the address of one of these tags. The tags must
  // therefore stay in place as long as the registry is used.
  for (int i = 0; i < 4; ++i) kindTags_[i] = i;
  specInfra_ = new KyrGMSpecInfra();
  newPCellsLevel_ = NewPCellsLevel_0;
  // Both limits apply to the level of "NewPCells", which the constructors read before calling. If
  // either limit is not reached, the level stays at NewPCellsLevel_0.
  if (newPCellsLevel >= KyrOrxVersionLevel_AllOperators_NewPersistentCells &&
      LevelOf(configuration, "NewPCells") >= KyrOrxVersionLevel_NewPersistentCell)
    newPCellsLevel_ = NewPCellsLevel_2;
  TFOFileCreate(this, KyrVqStartUpStatics::PersistentInfraFileKey(), nullptr);
}

KyrPersistentCellInfra::~KyrPersistentCellInfra() {
  TFOFileClose(this);
  // The journal was built on references to the factory and the context, so it goes before them.
  delete persistentCellsJournal_;
  persistentCellsJournal_ = nullptr;
  // Only the constructor that made these two objects sets the flag. A clone made by
  // CloneWithSamePersistentCellFactory skips this block and just drops its pointers.
  if (ownsFactoryAndThreadContext_) {
    delete threadContext_;
    delete persistentCellFactory_;
    ownsFactoryAndThreadContext_ = 0;
  }
  threadContext_ = nullptr;
  persistentCellFactory_ = nullptr;
  for (int& tag : kindTags_) tag = 0;
  if (variationalPatternParameters_)
    KyrDeleteVariationalPatternParameters(variationalPatternParameters_);
  variationalPatternParameters_ = nullptr;
  if (dataCache_) {
    // The cache cleans its instance bodies out of the geometry factory, so this has to happen
    // before the cache is deleted.
    if (KyrGeoFactory* factory = GetFactory()) dataCache_->CleanInstanceBodyList(*factory);
    delete dataCache_;
    dataCache_ = nullptr;
  }
  // Carriers are deleted from last to first, and an entry is cleared before its delete so that the
  // list never holds a dangling pointer.
  for (int i = agentInputDataCarriers_.Size(); i >= 1; --i) {
    KyrtfoAgentInputDataCarrier* carrier = agentInputDataCarriers_[i];
    agentInputDataCarriers_[i] = nullptr;
    delete carrier;
  }
  agentInputDataCarriers_.RemoveAll();
  delete specInfra_;
  specInfra_ = nullptr;
  invalidBodyDetected_ = 0;
  invalidBodyStatus_ = 0;
  expectedCellsReportingMode_ = KyrExpectedCellsReportingMode_Default;
}

// The clone shares the context and the factory without owning them. When this infrastructure owns
// them, the clone must be destroyed first. Registered bodies and inputs are not passed on, so the
// clone starts with none from here.
KyrPersistentCellInfra* KyrPersistentCellInfra::CloneWithSamePersistentCellFactory() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return nullptr;
  return new KyrPersistentCellInfra(*factory, threadContext_, persistentCellFactory_);
}

KyrPersistentCellFactory& KyrPersistentCellInfra::GetPersistentCellFactory() const {
  if (!persistentCellFactory_) KYR_INVALID_DATA();
  return *persistentCellFactory_;
}

const KyrAutoBaseThreadContext& KyrPersistentCellInfra::GetThreadContext() const {
  // Methods below also call this getter just for the throw: a missing context then is an error and
  // not an answer of "not found".
  if (!threadContext_) KYR_INVALID_DATA();
  return *threadContext_;
}

void KyrPersistentCellInfra::SetVariationalPatternParameters(
    KyrVariationalPatternParameters* parameters) {
  // The infrastructure owns the parameters it holds, and its destructor deletes them. Comparing
  // the pointers keeps a repeated call with the same object from deleting what is stored on the
  // next line.
  if (parameters && variationalPatternParameters_ && parameters != variationalPatternParameters_)
    KyrDeleteVariationalPatternParameters(variationalPatternParameters_);
  variationalPatternParameters_ = parameters;
}

void KyrPersistentCellInfra::ActiveNewPCellLevel(NewPCellsLevel level) {
  // The request is ignored without notice when the configuration is below the level of new
  // persistent cells, so callers cannot count on `level` being taken.
  if (LevelOf(GetSoftwareConfiguration(), "NewPCells") >= KyrOrxVersionLevel_NewPersistentCell)
    newPCellsLevel_ = level;
}

void KyrPersistentCellInfra::SetInvalidBodyDetected(int validity) {
  // The flag is kept apart from the status, so a detection with status 0 still counts as one.
  invalidBodyDetected_ = 1;
  invalidBodyStatus_ = validity;
}

void KyrPersistentCellInfra::ResetInvalidBodyDetected() {
  invalidBodyDetected_ = 0;
  invalidBodyStatus_ = 0;
}

// The kind is found by comparing the address of the stored tag, not its value: a body registered
// with &kindTags_[BodyKind_Input] gives the index BodyKind_Input. A null or unregistered body
// gives -1.
int KyrPersistentCellInfra::GetBodyKind(const KyrPersistentBody* body) const {
  auto* key = const_cast<KyrPersistentBody*>(body);
  if (!body || !persistentBodyKinds_.Locate(key)) return -1;
  const int* tag = static_cast<const int*>(persistentBodyKinds_.LocateAssoc(key));
  for (int i = 0; i < 4; ++i)
    if (tag == &kindTags_[i]) return i;
  return -1;
}

void KyrPersistentCellInfra::GetListPatternFollowers(KyrListPtrOrxVoidP& followers) {
  followers.RemoveAll();
  KYR_INVALID_DATA();
}

// Only the two lists of user cells are changed; the cell itself is not deleted. Null, or a cell
// that is neither an edge nor a vertex, changes nothing.
void KyrPersistentCellInfra::RemovePCellOfInternalDatas(KyrPersistentCell* cell) {
  if (KyrPersistentEdge* edge = cell ? cell->GetAsPersistentEdge() : nullptr)
    userPersistentEdges_.RemoveValue(edge);
  if (KyrPersistentVertex* vertex = cell ? cell->GetAsPersistentVertex() : nullptr)
    userPersistentVertices_.RemoveValue(vertex);
}

// A persistent body may have no view in this thread context, so that is checked before its body is
// asked for. Null covers all the failing cases, which lets the searches below pass over such
// entries.
KyrBody* KyrPersistentCellInfra::BodyOf(const KyrPersistentBody* body) const {
  if (!body || !threadContext_ || !body->LocateThreadContext(*threadContext_)) return nullptr;
  return body->GetBody(*threadContext_);
}

// Registry.

KyrPersistentBody* KyrPersistentCellInfra::AppendInputBody(KyrBody* body,
                                                           KyrGMLivePersistentCellInformer& informer,
                                                           bool) {
  if (!body) return nullptr;
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  const KyrListPtrKyrPersistentBody inputs = inputPersistentBodies_;
  // A body that is already an input gives back its persistent body, so appending it twice does not
  // make a second one.
  for (KyrPersistentBody* input : inputs)
    if (input && BodyOf(input) == body) return input;
  FreezeKyrBody(body);
  // A body registered under another kind is returned as it is: it keeps that kind, does not join
  // the inputs, and `informer` is not changed. Only a newly created persistent body goes through
  // the steps below.
  if (KyrPersistentBody* known = GetPersistentBodyFromBody(body)) return known;
  KyrPersistentCellFactory& factory = GetPersistentCellFactory();
  KyrPersistentBody* created = factory.CreatePersistentBody(context, body, true);
  if (created) {
    if (created->GetPersistentCellFactory() == &factory &&
        !inputPersistentBodies_.Locate(created)) {
      // The registry and the input list are filled together. GetBodyKind and the lookups read the
      // first, IsAnInputBody reads the second, so they must agree.
      persistentBodyKinds_.Insert(created, &kindTags_[BodyKind_Input]);
      inputPersistentBodies_.Append(created);
    }
    // The informer gets the persistent body before its cells are created on the next line.
    informer.SetPersistentBody(created);
    created->CreateDomainDimAndBorderCellsFromBodyDomains(context);
  }
  return created;
}

bool KyrPersistentCellInfra::AppendInputPersistentBody(KyrPersistentBody* body) {
  // Persistent bodies of another factory are refused, and so are those already in the list. False
  // can therefore also mean that `body` is an input already.
  if (!body || body->GetPersistentCellFactory() != persistentCellFactory_ ||
      inputPersistentBodies_.Locate(body))
    return false;
  persistentBodyKinds_.Insert(body, &kindTags_[BodyKind_Input]);
  inputPersistentBodies_.Append(body);
  return true;
}

void KyrPersistentCellInfra::AttachPersistentBodyToCellInformer(
    KyrPersistentBody* body, KyrGMLivePersistentCellInformer& informer) {
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  informer.SetPersistentBody(body);
}

void KyrPersistentCellInfra::AddToCreatedPersistentBodiesList(KyrPersistentBody* body) {
  // Only the registry is filled, so the lookups by body find it while IsAnInputBody does not count
  // it as an input.
  if (body) persistentBodyKinds_.Insert(body, &kindTags_[BodyKind_Created]);
}

void KyrPersistentCellInfra::CleanInputPersistentBodyList(KyrPersistentBody* body) {
  if (!body) return;
  // The body leaves the list and the registry together, so the lookups no longer find it either.
  // The factory still owns it.
  inputPersistentBodies_.RemoveValue(body);
  persistentBodyKinds_.Remove(body);
}

bool KyrPersistentCellInfra::IsAnInputBody(KyrPersistentBody* body) {
  return body && inputPersistentBodies_.Locate(body) != 0;
}

bool KyrPersistentCellInfra::IsAnInputBody(KyrBody* body) {
  GetThreadContext();
  for (KyrPersistentBody* input : inputPersistentBodies_)
    if (input && BodyOf(input) == body) return true;
  return false;
}

// The newest entry of the registry whose body is `body`.
KyrPersistentBody* KyrPersistentCellInfra::LookUpNewest(const KyrBody* body) {
  if (!body) return nullptr;
  GetThreadContext();
  // Registry keys are numbered from 0, while the lists count from 1. With three entries, of which
  // 0 and 2 carry `body`, the search starts at 2 and returns that one.
  for (int i = persistentBodyKinds_.Size() - 1; i >= 0; --i) {
    auto* candidate = static_cast<KyrPersistentBody*>(persistentBodyKinds_.GetKey(i));
    if (candidate && BodyOf(candidate) == body) return candidate;
  }
  return nullptr;
}

KyrPersistentBody* KyrPersistentCellInfra::GetPersistentBodyFromBody(const KyrBody* body) {
  if (!body) return nullptr;
  // The check only reports that the caller should carry the persistent body itself; the answer is
  // the same. The two variants below do the same lookup without the report.
  if (IsIntegrityActive("GetPersistentBodyFromBody", "KyrPersistentCellInfra"))
    DumpIntegrityError("GetPersistentBodyFromBody", "KyrPersistentCellInfra",
                       "Get PersistentBody from Body insteed carrying PersistentBody", 2);
  return LookUpNewest(body);
}

KyrPersistentBody* KyrPersistentCellInfra::GetPersistentBodyFromBody_ForUnstream(
    const KyrBody* body) {
  return LookUpNewest(body);
}

KyrPersistentBody* KyrPersistentCellInfra::GetPersistentBodyFromBody_ForCellManifoldsManager(
    const KyrBody* body) {
  return LookUpNewest(body);
}

void KyrPersistentCellInfra::GetPersistentBodiesFromBody(KyrBody* body,
                                                         KyrListPtrKyrPersistentBody& out) {
  out.RemoveAll();
  if (!body) return;
  GetThreadContext();
  // Here the search goes upwards and keeps every match, so the last element of `out` is the one
  // that LookUpNewest returns.
  for (int i = 0; i < persistentBodyKinds_.Size(); ++i) {
    auto* candidate = static_cast<KyrPersistentBody*>(persistentBodyKinds_.GetKey(i));
    if (candidate && BodyOf(candidate) == body) out.Append(candidate);
  }
}

void KyrPersistentCellInfra::GetInputLiveBodies(KyrListPtrKyrLiveBody& out) {
  out.RemoveAll();
  // A missing context gives an empty list here and does not throw.
  if (!threadContext_) return;
  for (KyrPersistentBody* input : inputPersistentBodies_) {
    KyrBody* body = BodyOf(input);
    // Inputs without a body in this context, or without a live body, are skipped. `out` can be
    // shorter than the list of inputs, so positions in the two do not correspond.
    if (!body) continue;
    if (KyrLiveBody* live = KyrLiveBody::GetLiveBody(body)) out.Append(live);
  }
}

KyrLiveBody* KyrPersistentCellInfra::GetLiveBody(const KyrPersistentBody* body,
                                                 const KyrDRepExtTopOperator* op) {
  KyrBody* modelBody = BodyOf(body);
  if (!modelBody) return nullptr;
  // Without an operator the live body comes straight from the body; with one, the operator is
  // asked and its answer is used.
  if (!op) return KyrLiveBody::GetLiveBody(modelBody);
  return op->GetLiveBodyOrx(modelBody);
}
