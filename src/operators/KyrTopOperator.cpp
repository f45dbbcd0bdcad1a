/*
 * Implements the common part of topological operators: their data, inputs, result, warnings and
 * options. Much of this state lives in an extension object that the constructors attach; setters
 * go through RequireTopExtension, while many getters only look for an existing extension and fall
 * back to a default. Inputs are recorded by copy mode for later journal checks, and the result is
 * completed and frozen when it is fetched. An operator that delegates its work passes its settings
 * to the delegate before the run and takes back result, agents and journal afterwards.
 */
#include "KyrTopOperator.h"

#include "KyrBody.h"
#include "KyrCastCache.h"
#include "KyrContextForFastRun.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoAbendInfo.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrOrxVersionningTraces.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVqTopology.h"

namespace {
// AddInputObject casts to KyrBody on the strength of this type value, and
// GetInputObjectsForJournal compares the requested type with it.
constexpr unsigned kBodyType = 0x8000004;
constexpr const char* kCatalog = "KyrTopologicalOperators";
// Identifier of the journal checker, the one operator that may be built without data.
constexpr const char* kJournalCheckerId = "TopCheckJournal";

// A debug switch: its integer value when the platform's debugging is available, else 0.
int DebugSwitch(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// Whether the caller's journal must be found empty at the start of a run (read once).
bool CheckInputJournal() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return DebugSwitch("KyrGMTessformCheckInputJournal") == 1; });
  return on;
}

// Whether new operators start with their cell tracker on (read once).
bool CellTrackerByDefault() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return DebugSwitch("KyrOrxCellTracker") == 1; });
  return on;
}

// The operator that the data are copied from: null after a null report for a null `source`;
// a source that is not a topological operator raises KyrTopOpInError "TopOpIntInvalidType".
KyrTopOperator* CopySource(KyrOrxOperator* source) {
  if (!source) {
    KyrOrxnull("KyrTopOperator", __LINE__);
    return nullptr;
  }
  // The static_cast below makes no check of its own, so this test has to come first.
  if (!source->IsAKyrTopOperator()) KYR_THROW(KyrTopOpInError(52, "TopOpIntInvalidType", kCatalog));
  return static_cast<KyrTopOperator*>(source);
}

// Every construction of an operator is counted in the platform's abend information, so that a
// crash report tells how many operators the process had made.
void CountConstruction() {
  KyrGeoAbendInfo::IncrementSoftLevel(KyrGeoAbendInfo::kSoftLevelOperatorsConstructed);
}
}  // namespace

// The form without a factory. journalEmpty_ starts true unless the debug switch asks for the input
// journal to be checked, in which case emptiness still has to be established.
KyrTopOperator::KyrTopOperator(const char* identifier, const KyrTopData& data)
    : KyrOrxOperator(identifier, nullptr), journalEmpty_(!CheckInputJournal()) {
  // The extension has to be attached before the data are set, because the data are stored in it.
  SetExtensible(new KyrExtTopOperator(this));
  // Data without configuration are kept as given: operators of this form may run without one.
  if (data.GetSoftwareConfiguration())
    SetTopData(data);
  else if (KyrExtTopOperator* ext = RequireTopExtension())
    ext->GetTopData() = data;
  // This form takes no freeze mode, so On is set here, in the field and in the extension alike.
  SetFreezeMode(KyrBodyFreezeMode_On);
  CountConstruction();
}

KyrTopOperator::KyrTopOperator(KyrGeoFactory* factory, const KyrTopData* data,
                               KyrBodyFreezeMode mode, KyrExtTopOperator* extension,
                               const char* identifier)
    : KyrOrxOperator(factory, identifier, nullptr),
      freezeMode_(mode),
      journalEmpty_(!CheckInputJournal()),
      cellTracker_(CellTrackerByDefault()) {
  // An extension given by the caller takes the place of the default one.
  SetExtensible(extension ? extension : new KyrExtTopOperator(this));
  if (data) {
    SetTopData(*data);
  } else {
    // Missing data are reported for every identifier except the journal checker's; construction
    // goes on in either case. The null test protects the std::string, which cannot be built from a
    // null pointer.
    const char* id = GetOperatorId();
    if (!id || std::string(id) != kJournalCheckerId) KyrOrxnull("KyrTopOperator", __LINE__);
  }
  // The initialiser list has only set the operator's own field, and GetFreezeMode prefers the
  // extension's value, so the extension must be told as well.
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetFreezeMode(mode);
  CountConstruction();
}

// The form that takes a journal instead of complete data: it pairs the journal with a newly made
// configuration and stores both in the extension.
KyrTopOperator::KyrTopOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                               KyrBodyFreezeMode mode, KyrExtTopOperator* extension,
                               const char* identifier)
    : KyrOrxOperator(factory, identifier, nullptr),
      freezeMode_(mode),
      journalEmpty_(!CheckInputJournal()) {
  SetExtensible(extension ? extension : new KyrExtTopOperator(this));
  if (KyrOrxVersionningTraces() == 9999) {
    KyrOrxOutput::GetOut() << " Error on Old Constructor KyrTopOperator - " << KyrOrxEndl;
    KyrOrxnull("KyrTopOperator", __LINE__);
  }
  KyrSoftwareConfiguration* configuration = MustDisappearOldDeprecatedConfiguration();
  {
    KyrTopData data(configuration, journal);
    if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetTopData(data);
  }
  // Gives up the reference obtained on creation. The inner block has already ended, so the
  // temporary data are gone by now.
  configuration->Release();
  // On gives (true, false), NoCompletion gives (false, true), and any other mode gives (true,
  // true).
  SetResultStatus(mode != KyrBodyFreezeMode_NoCompletion, mode != KyrBodyFreezeMode_On);
  CountConstruction();
}

KyrTopOperator::~KyrTopOperator() {
  // The body is not deleted here: the operator only drops its pointer.
  result_ = nullptr;
  // Null is a normal state, since CopyTopOperatorDataPostRunFrom makes the list on first need. The
  // list counts from 1, and deleting it does not stand in for releasing the agents, which is done
  // one by one first.
  if (addedAgents_) {
    // Agents are reference counted: the operator gives up its own reference, and an agent
    // that someone else still holds lives on.
    for (int i = 1; i <= addedAgents_->Size(); ++i)
      if (KyrDeclarativeManifoldAgent* agent = (*addedAgents_)[i]) agent->Release();
    delete addedAgents_;
    addedAgents_ = nullptr;
  }
}

const KyrOrxVirtualMetaClass* KyrTopOperator::StaticMetaClass() {
  // Built once, on the first call, and never deleted, so the pointer stays valid until the process
  // ends.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopOperator", KyrOrxVirtualMetaClass::OrxVirtual());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopOperator::KyrTopOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopOperator::GetMetaClass() const { return StaticMetaClass(); }

KyrTopOperator* KyrTopOperator::IsTopological() { return GivesBodyAsResult() ? this : nullptr; }

// The base answer is true together with a null journal, so a caller has to test the pointer as
// well as the return value. `journal` itself may be null.
bool KyrTopOperator::GivesValidJournalAsResult(KyrOrxJournalList** journal) {
  if (journal) *journal = nullptr;
  return true;
}

// No check is made at this level: the result counts as consistent, with no errors to hand back.
bool KyrTopOperator::HasConsistentResult(int& count, KyrOrxDiagnosis**& errors) {
  count = 0;
  errors = nullptr;
  return true;
}

KyrExtGeoOperator* KyrTopOperator::CreateExtensible() { return new KyrExtTopOperator(this); }

// Gets the extension through RequireExtensible and casts it to the topological type. A failed cast
// is reported and null is returned, which is why callers still test the pointer. The const_cast
// lets const methods use this path.
KyrExtTopOperator* KyrTopOperator::RequireTopExtension() const {
  auto* self = const_cast<KyrTopOperator*>(this);
  auto* ext = KyrCachedCast<KyrExtTopOperator>(self->RequireExtensible());
  if (!ext) KyrOrxnull("KyrTopOperator", __LINE__);
  return ext;
}

KyrExtTopOperator* KyrTopOperator::GetTopExtensible(bool create) const {
  if (create) return RequireTopExtension();
  // Unlike the path above, an absent extension is an ordinary answer here and is not reported.
  return KyrCachedCast<KyrExtTopOperator>(GetExtensible());
}

// ---- inputs and outputs -------------------------------------------------------------------

KyrTopCheckJournalData* KyrTopOperator::GetTopCheckJournalData(bool create) {
  KyrExtTopOperator* ext = RequireTopExtension();
  KyrTopCheckJournalData* record = ext ? ext->GetTopCheckJournalData(create) : nullptr;
  // A missing record is an error only when its creation was asked for; with `create` false, null
  // just means that nothing has been recorded.
  if (!record && create) KyrOrxnull("KyrTopOperator", __LINE__);
  return record;
}

void KyrTopOperator::AddInputBody(KyrBody* body, KyrTopCheckJournalType kind) {
  if (!body) return;
  KyrTopCheckJournalData* record = GetTopCheckJournalData(true);
  if (!record) return;
  switch (kind) {
    case KyrTopCheckJournalType_NoCopyMode: record->noCopyModeInputBodies.Append(body); break;
    case KyrTopCheckJournalType_CopyMode: record->copyModeInputBodies.Append(body); break;
    // Other inputs have a single list for bodies and other objects alike, so a body recorded this
    // way does not appear in GetInputBodies.
    case KyrTopCheckJournalType_OtherInput: record->otherInputObjects.Append(body); break;
    default: break;
  }
}

void KyrTopOperator::AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind) {
  if (!object) return;
  // Bodies are sent to the body lists, because GetInputBodies reads only those. The type test is
  // also what justifies the static_cast.
  if (object->IsImplementationOfType(kBodyType)) {
    AddInputBody(static_cast<KyrBody*>(object), kind);
    return;
  }
  KyrTopCheckJournalData* record = GetTopCheckJournalData(true);
  if (!record) return;
  switch (kind) {
    case KyrTopCheckJournalType_NoCopyMode: record->noCopyModeInputObjects.Append(object); break;
    case KyrTopCheckJournalType_CopyMode: record->copyModeInputObjects.Append(object); break;
    case KyrTopCheckJournalType_OtherInput: record->otherInputObjects.Append(object); break;
    default: break;
  }
}

void KyrTopOperator::AddInputObjects(const KyrListPtrKyrGeometry& objects,
                                     KyrTopCheckJournalType kind) {
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrGeometry* object = objects[i];
    // A null element is reported and skipped, and the remaining objects are still recorded.
    if (!object) {
      KyrOrxnull("KyrTopOperator", __LINE__);
      continue;
    }
    AddInputObject(object->GetInterface(), kind);
  }
}

void KyrTopOperator::GetInputBodies(KyrListPtrKyrBody& bodies) {
  // The list is emptied before the record is looked up, so without a record the caller gets an
  // empty list, not its old contents.
  bodies.RemoveAll();
  KyrExtTopOperator* ext = RequireTopExtension();
  KyrTopCheckJournalData* record = ext ? ext->RetrieveTopCheckJournalData() : nullptr;
  if (!record) return;
  bodies.Append(record->noCopyModeInputBodies);
  bodies.Append(record->copyModeInputBodies);
  // A body may have been added twice, or under both copy modes; the caller sees it once.
  bodies.RemoveDuplicates();
}

// `defined` tells whether the answer counts. While it is false, `objects` has not been touched;
// once it is true, `objects` has been replaced, possibly by an empty list.
void KyrTopOperator::GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                               KyrTopCheckJournalType kind,
                                               unsigned objectType) {
  defined = false;
  if (!IsRecordable()) return;
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return;
  // The inputs and outputs are defined on demand. The flag is tested again afterwards instead of
  // being assumed, and the record is fetched only then, because the definition step can create it.
  if (!ext->IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  KyrTopCheckJournalData* record = ext->GetTopCheckJournalData(false);
  if (!ext->IsFullyDefinedForInputAndOutputObjects() || !record) return;
  objects.RemoveAll();
  auto appendOfType = [&](const KyrListPtrKyrIOrxObject& from) {
    for (int i = 1; i <= from.Size(); ++i)
      if (from[i] && from[i]->IsImplementationOfType(objectType)) objects.Append(from[i]);
  };
  auto appendBodies = [&](const KyrListPtrKyrBody& from) {
    // Bodies are kept apart from other objects and are not tested one by one: they are added only
    // when the requested type is exactly kBodyType.
    if (objectType != kBodyType) return;
    for (int i = 1; i <= from.Size(); ++i) objects.Append(from[i]);
  };
  switch (kind) {
    case KyrTopCheckJournalType_NoCopyMode:
      appendBodies(record->noCopyModeInputBodies);
      appendOfType(record->noCopyModeInputObjects);
      break;
    case KyrTopCheckJournalType_CopyMode:
      appendBodies(record->copyModeInputBodies);
      appendOfType(record->copyModeInputObjects);
      break;
    case KyrTopCheckJournalType_OtherInput:
      appendOfType(record->otherInputObjects);
      break;
    // An unknown kind adds nothing but still counts as defined, so the caller gets an empty list.
    default:
      break;
  }
  defined = true;
}

KyrBody* KyrTopOperator::GetOutputBody() {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrTopCheckJournalData* record = ext ? ext->GetTopCheckJournalData(false) : nullptr;
  return record ? record->outputBody : nullptr;
}

void KyrTopOperator::SetOutputBody(KyrBody* body) {
  if (KyrTopCheckJournalData* record = GetTopCheckJournalData(true)) record->outputBody = body;
}

void KyrTopOperator::RequireDefinitionOfInputAndOutputObjects() {
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return;
  // Reads the field directly instead of calling GetResult, so recording the output does not
  // complete or freeze the body. With no result yet, any output body set earlier is kept.
  if (result_) SetOutputBody(result_);
  ext->SetFullyDefinedForInputAndOutputObjects(true);
}

bool KyrTopOperator::IsFullyDefinedForInputAndOutputObjects() const {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  return ext && ext->IsFullyDefinedForInputAndOutputObjects();
}

void KyrTopOperator::SetFullyDefinedForInputAndOutputObjects(bool defined) {
  if (KyrExtTopOperator* ext = RequireTopExtension())
    ext->SetFullyDefinedForInputAndOutputObjects(defined);
}

void KyrTopOperator::ReadInputBodies(KyrListPtrKyrBody& copyBodies,
                                     KyrListPtrKyrBody& noCopyBodies) {
  KyrExtTopOperator::KyrTopOperator_ReadInputBodies(this, copyBodies, noCopyBodies);
}

// ---- topological data, configuration and journal -------------------------------------------

void KyrTopOperator::GetTopData(KyrTopData& data) const {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  // Without an extension the caller's data are overwritten with default data, not left as they
  // were.
  data = ext ? ext->GetTopData() : KyrTopData();
}

void KyrTopOperator::SetTopData(const KyrTopData& data) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetTopData(data);
}

KyrOrxJournalList* KyrTopOperator::GetJournal() const {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  return ext ? ext->GetTopData().GetJournal() : nullptr;
}

void KyrTopOperator::SetJournal(KyrOrxJournalList* journal) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->GetTopData().SetJournal(journal);
}

// Returns null when no configuration is set, without making one. A configuration that is set must
// have a level from 0 up to, but not including, kKyrOrxNeverReachedVersionLevel; otherwise
// TopOpIntAllTopo is raised.
KyrSoftwareConfiguration* KyrTopOperator::GetSoftwareConfiguration() const {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrSoftwareConfiguration* configuration =
      ext ? ext->GetTopData().GetSoftwareConfiguration() : nullptr;
  if (configuration) {
    const int level = configuration->GetGeneralLevel();
    if (level < 0 || level >= kKyrOrxNeverReachedVersionLevel)
      KYR_THROW(KyrTopOpIntError(0, "TopOpIntAllTopo", kCatalog));
  }
  return configuration;
}

// Unlike GetSoftwareConfiguration, this makes and stores a configuration when there is none, and
// does not check the level of an existing one.
KyrSoftwareConfiguration* KyrTopOperator::GetConfig() {
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return nullptr;
  KyrSoftwareConfiguration* configuration = ext->GetTopData().GetSoftwareConfiguration();
  if (!configuration) {
    configuration = new KyrSoftwareConfiguration();
    ext->GetTopData().SetSoftwareConfiguration(configuration);
    // Drops the creation reference once the data hold the configuration. The pointer returned
    // below belongs to the data, so the caller must not release it.
    configuration->Release();
  }
  return configuration;
}

void KyrTopOperator::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  if (!configuration) {
    KyrOrxnull("KyrTopOperator", __LINE__);
    return;
  }
  KyrExtTopOperator* ext = RequireTopExtension();
  // Setting the configuration already in place does nothing, so it is not traced and updated a
  // second time.
  if (!ext || ext->GetTopData().GetSoftwareConfiguration() == configuration) return;
  KyrOrxTraceConfiguration(" Input Config - SetSoftwareConfiguration KyrTopOperator - ",
                                   configuration);
  KyrOrxUpdateConfiguration(configuration,
                            "Initialisation Orx - SetSoftwareConfiguration KyrTopOperator");
  ext->GetTopData().SetSoftwareConfiguration(configuration);
}

KyrSoftwareConfiguration* KyrTopOperator::MustDisappearOldDeprecatedConfiguration() const {
  // The caller receives the creation reference and has to release it, as the journal constructor
  // does.
  return new KyrSoftwareConfiguration();
}

// Supplies the data for an operator run inside this one. With no journal to protect, a plain copy
// of the current data is enough; with one, the extension is asked for local data, and its own data
// are copied if it has none to give. The journal argument is not used.
KyrTopData KyrTopOperator::CreateTopDataForInner(KyrOrxJournalList*&) {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!ext || !ext->GetTopData().GetJournal()) {
    KyrTopData data;
    GetTopData(data);
    return data;
  }
  KyrTopData* local = ext->CreateLocalTopData();
  return local ? KyrTopData(*local) : KyrTopData(ext->GetTopData());
}

// ---- results -------------------------------------------------------------------------------

void KyrTopOperator::SetResult(KyrBody* body) {
  // The result is kept in two places. GetResult looks at this field first and turns to the
  // extension only when the field is null, so both are written together.
  result_ = body;
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetResult(body);
}

// The result, completed and frozen on the operator's behalf when the freeze mode is On: the
// completion of the operator (KyrVqTopology::CompletedFreeze) records the level of
// "BodyCompleted" of the operator's configuration in the body and reorders its shells when the
// reordering switch asks for it.
KyrBody* KyrTopOperator::GetResult() {
  KyrBody* result = result_;
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!result && ext) result = ext->GetResult();
  // This runs on every call in On mode, not just the first, so fetching the result is more than a
  // plain read. In the other modes the body is returned as it stands.
  if (ext && ext->GetFreezeMode() == KyrBodyFreezeMode_On && result) {
    if (KyrVqTopology* topology = KyrOrxTopologyImpl::GetImplementVqTopology(result))
      topology->CompletedFreeze(this);
    else
      KyrOrxnull("KyrTopOperator", __LINE__);
    // The held body is cleared after its check, so a second GetResult does not append the same
    // warning again.
    if (KyrBody* held = ext->GetBodyForOverModelSizeAdvancedCheck()) {
      ext->AdvancedCheckAndAppendWarning(1, held);
      ext->SetBodyForOverModelSizeAdvancedCheck(nullptr);
    }
  }
  return result;
}

KyrBody* KyrTopOperator::GetResult(KyrOrxJournalList*&) {
  // The base class has no journal form of the result: the call ends in this error whatever is
  // passed.
  KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
}

KyrTopOpInError* KyrTopOperator::GetWarning() {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!ext) {
    KyrOrxnull("KyrTopOperator", __LINE__);
    return nullptr;
  }
  return ext->GetWarning();
}

void KyrTopOperator::AppendWarning(KyrOrxDiagnosis* diagnosis) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->AppendWarning(diagnosis);
}

void KyrTopOperator::RemoveAllWarning() {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->RemoveAllWarning();
}

KyrBodyFreezeMode KyrTopOperator::GetFreezeMode() const {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  // The extension's mode wins; the field only answers for an operator without an extension.
  return ext ? ext->GetFreezeMode() : freezeMode_;
}

void KyrTopOperator::SetFreezeMode(KyrBodyFreezeMode mode) {
  freezeMode_ = mode;
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetFreezeMode(mode);
}

// ---- options forwarded to the extension ----------------------------------------------------

void KyrTopOperator::SetVoBTool(const KyrOrxVoBTool* tool) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetVoBTool(tool);
}

void KyrTopOperator::GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies,
                                   bool& succeeded) {
  // Without an extension, `results` and `succeeded` keep the values the caller gave them.
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->GetVoBResults(results, copies, succeeded);
}

void KyrTopOperator::SetDRepBehavior(KyrPGMDRepBehavior* behavior) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetDRepBehavior(behavior);
}

void KyrTopOperator::SetFailsafeMode(bool failsafe) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->SetFailsafeMode(failsafe);
}

bool KyrTopOperator::GetFailsafeMode() {
  KyrExtTopOperator* ext = RequireTopExtension();
  return ext && ext->GetFailsafeMode();
}

void KyrTopOperator::GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->GetFailsafeDiagnosis(diagnoses);
}

void KyrTopOperator::AppendFailsafeDiagnosis(KyrOrxDiagnosis* diagnosis) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) ext->AppendFailsafeDiagnosis(diagnosis);
}

// ---- cell tracking and fast run ------------------------------------------------------------

KyrOrxCellTrackerImp* KyrTopOperator::CreateCellTracker() {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  return ext ? ext->CreateCellTracker() : nullptr;
}

KyrOrxJournalList* KyrTopOperator::GetJournalForCellTracker() {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  return ext ? ext->GetJournalForCellTracker() : nullptr;
}

// `create` concerns the context only: a missing extension is not made, and null is returned even
// when `create` is true.
KyrContextForFastRun* KyrTopOperator::GetContextForFastRun(bool create) {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  if (!ext) return nullptr;
  KyrContextForFastRun* context =
      create ? ext->GetOrCreateContextForFastRun() : ext->GetContextForFastRun();
  // The caller gets a reference of its own and must release it.
  if (context) context->AddRef();
  return context;
}

// ---- delegation ----------------------------------------------------------------------------

int KyrTopOperator::TransferGenericSettingsToDelegateBeforeRun(KyrTopOperator* delegate) {
  if (!delegate) {
    KyrOrxnull("KyrTopOperator", __LINE__);
    return 0;
  }
  delegate->CopyBaseClassDataPreRunFrom(this);
  return 0;
}

// Copies the delegate's results first, then deals with the journals. The complete tracker journal
// goes to the extension, and `journal` is merged into this operator's own.
int KyrTopOperator::TransferResultDataFromDelegateAfterRun(KyrTopOperator* delegate,
                                                           KyrOrxJournalList*& journal) {
  if (!delegate) {
    KyrOrxnull("KyrTopOperator", __LINE__);
    return 0;
  }
  CopyBaseClassDataPostRunFrom(delegate);
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return 0;
  if (delegate->IsCellTrackerEnable()) {
    KyrOrxJournalList* trackerJournal = delegate->GetJournalForCellTracker();
    // When the tracker used the very journal passed in, there is no separate complete journal to
    // keep. Otherwise a duplicate is taken, so that the extension does not depend on one reached
    // through the delegate.
    if (trackerJournal && trackerJournal != journal) {
      KyrOrxJournalList* complete = trackerJournal->Duplicate();
      complete->SetConfiguration(GetConfig());
      ext->SetJournalComplet(complete);  // the extension owns the complete journal
    }
  }
  KyrOrxJournalList* mine = ext->GetTopData().GetJournal();
  if (mine && journal) {
    mine->InsertJournal(journal);
    // Once merged, the journal is taken out of the caller's hands by clearing its pointer. If this
    // operator has no journal, the pointer is left as it was and the caller still has it.
    journal = nullptr;
  }
  return 0;
}

void KyrTopOperator::CopyTopOperatorDataPreRunFrom(KyrOrxOperator* source) {
  KyrTopOperator* top = CopySource(source);
  if (!top) return;
  SetFreezeMode(top->GetFreezeMode());
  cellTracker_ = top->cellTracker_;
  KyrExtTopOperator* mine = RequireTopExtension();
  // The source is only read: an extension it lacks is not created, and the extension copy is then
  // skipped.
  KyrExtTopOperator* theirs = top->GetTopExtensible(false);
  if (mine && theirs) mine->CopyTopExtDataPreRunFrom(theirs);
  CopyTopMultiResultDataPreRunFrom(source);
}

void KyrTopOperator::CopyTopOperatorDataPostRunFrom(KyrOrxOperator* source) {
  KyrTopOperator* top = CopySource(source);
  if (!top) return;
  if (!addedAgents_) addedAgents_ = new KyrListPtrKyrDeclarativeManifoldAgent();
  // GetResult completes and freezes the body if the source is in On mode, so the body taken over
  // here is already finished by the source's own rules.
  SetResult(top->GetResult());
  // Agents are cloned, not shared, so each operator's destructor releases its own. They are
  // appended to those already held: two transfers from a source with three agents leave six.
  if (top->addedAgents_) {
    for (int i = 1; i <= top->addedAgents_->Size(); ++i)
      if (KyrDeclarativeManifoldAgent* agent = (*top->addedAgents_)[i])
        addedAgents_->Append(agent->Clone());
  }
  KyrExtTopOperator* mine = RequireTopExtension();
  KyrExtTopOperator* theirs = top->GetTopExtensible(false);
  if (mine && theirs) mine->CopyTopExtDataPostRunFrom(theirs);
  CopyTopMultiResultDataPostRunFrom(source);
}

// A hook with nothing to copy at this level. It is called last, after the common settings are in
// place, and gets the source as an unconverted KyrOrxOperator; the post-run hook below works the
// same way.
void KyrTopOperator::CopyTopMultiResultDataPreRunFrom(KyrOrxOperator*) {}

void KyrTopOperator::CopyTopMultiResultDataPostRunFrom(KyrOrxOperator*) {}

// ---- cleaning of newer unused data ---------------------------------------------------------

int KyrTopOperator::CleanNewerUnused(KyrIOrxUnknown* object) {
  return KyrSubdBooleanOperators::CleanNewerUnusedObjects(object, 0);
}

int KyrTopOperator::CleanAnyNewerUnused(KyrIOrxUnknown* object) {
  return KyrSubdBooleanOperators::CleanNewerUnusedObjects(object, 1);
}
