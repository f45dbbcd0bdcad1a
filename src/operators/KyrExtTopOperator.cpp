

/*
 * Holds what a topological operator needs around its run: the record of its inputs and outputs,
 * the topological data with the journal, the result, the modes and the objects used for tracking
 * and checks. Inputs are declared into the check record, which is created on demand; the input
 * type, the input factory and the lists of input bodies are all derived from it. Readers of the
 * result look at the stored body first and ask the operator only when there is none. When one
 * extension delegates to another, the copy members pass the settings over before the run and the
 * outcome after it.
 */
#include "KyrExtTopOperator.h"

#include <cstdlib>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellTrackingData.h"
#include "KyrContextForFastRunExt.h"
#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxFatal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrOrxVersionningTraces.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopObInError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopology.h"
#include "jur/NuxNode.h"
#include "live/KyrPGMDRepBehavior.h"

namespace {
constexpr unsigned kBodyType = 0x8000004;
// The types of the polyhedral geometry: points, edge curves and triangulated surfaces.
constexpr unsigned kPolyhedralPointType = 0x9000003;
constexpr unsigned kPolyhedralEdgeCurveType = 0x9100003;
constexpr unsigned kPolyhedralSurfaceType = 0x9200003;

void ReleaseAll(KyrListPtrKyrOrxDiagnosis& list) {
  // The list counts from 1 and holds one reference for each diagnosis. It is emptied afterwards,
  // so that no released pointer stays in it.
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i]) list[i]->Release();
  list.RemoveAll();
}

}  // namespace

KyrExtTopOperator::KyrExtTopOperator(KyrTopOperator* op) : KyrExtGeoOperator(op) {
  // Sets the flag that SetFreezeMode maintains for the On mode, so an extension asks for the
  // freeze until that mode is changed.
  SetModeFlag(kFlagFreeze, true);
  TakeWarningModeFromRunTransaction();
}

KyrExtTopOperator::~KyrExtTopOperator() {
  // Comes first, while the topological data still gives the configuration.
  if (KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration())
    KyrOrxTraceConfiguration(" Output Config - Destructor KyrTopOperator - ", configuration);
  delete runTrace_;
  runTrace_ = nullptr;
  if (fastRunContext_) fastRunContext_->Release();
  fastRunContext_ = nullptr;
  delete checkJournalData_;
  checkJournalData_ = nullptr;
  delete cellTrackingData_;
  cellTrackingData_ = nullptr;
  delete scaleManager_;
  scaleManager_ = nullptr;
  ReleaseAll(warnings_);
  // The result is only forgotten: the extension holds no reference on the body and must not
  // release it.
  result_ = nullptr;
  delete completeJournal_;
  if (overModelSizeBody_) overModelSizeBody_->Release();
  delete localTopData_;
  delete localJournal_;
  delete flattenedLocalJournal_;
  // The journal is deleted only when the extension reports for itself; otherwise it belongs to
  // whoever supplied it. The pointer is cleared in both cases, so the topological data does not
  // keep a journal that is gone.
  if (selfReporting_) delete topData_.GetJournal();
  topData_.SetJournal(nullptr);
  ReleaseAll(failsafeDiagnoses_);
  ReleaseAll(warningReferences_);
  delete vobTool_;
  vobTool_ = nullptr;
  if (vobOperator_) vobOperator_->Release();
  vobOperator_ = nullptr;
  delete vobOptionControl_;
  vobOptionControl_ = nullptr;
}

// The base has no work of its own and answers 1.
int KyrExtTopOperator::RunOperator() { return 1; }

// ---- the check record ----------------------------------------------------------------------

KyrTopCheckJournalData* KyrExtTopOperator::GetTopCheckJournalData(bool create) {
  // With `create` false the answer may be null, and callers have to test it.
  if (!checkJournalData_ && create) checkJournalData_ = new KyrTopCheckJournalData();
  return checkJournalData_;
}

KyrTopCheckJournalData* KyrExtTopOperator::RetrieveTopCheckJournalData() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return nullptr;
  if (checkJournalData_) {
    // A record with no input body in either mode may not be filled yet, so the operator is asked
    // to declare its objects. Once the definition is marked complete, empty lists are taken as the
    // answer and nothing is asked again.
    if (checkJournalData_->copyModeInputBodies.Size() == 0 &&
        checkJournalData_->noCopyModeInputBodies.Size() == 0 && !fullyDefined_)
      op->RequireDefinitionOfInputAndOutputObjects();
    // The member is read again rather than kept from before the call, because a declaration may
    // change or delete the record.
    return checkJournalData_;
  }
  // Without a record nothing is declared unless this flag is set. The operator is asked first; the
  // extension follows when the definition is still incomplete or when there is still no record.
  if (HasModeFlag(kFlagDeclareInputs)) {
    op->RequireDefinitionOfInputAndOutputObjects();
    if (!fullyDefined_) RequireDefinitionOfInputAndOutputObjects();
    if (!checkJournalData_) RequireDefinitionOfInputAndOutputObjects();
  }
  return checkJournalData_;
}

void KyrExtTopOperator::AddInputBody(KyrBody* body, KyrTopCheckJournalType kind) {
  if (!body) return;
  // The record is created even when the kind matches none of the cases below, whereas a null body
  // returns before that and creates nothing.
  KyrTopCheckJournalData* record = GetTopCheckJournalData(true);
  switch (kind) {
    case KyrTopCheckJournalType_NoCopyMode: record->noCopyModeInputBodies.Append(body); break;
    case KyrTopCheckJournalType_CopyMode: record->copyModeInputBodies.Append(body); break;
    case KyrTopCheckJournalType_OtherInput: record->otherInputObjects.Append(body); break;
    default: break;
  }
}

void KyrExtTopOperator::AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind) {
  if (!object) return;
  // A body given as a plain object must end up in the body lists, because ReadInputBodies and
  // RetrieveTopCheckJournalData look only there. The type test is also what makes the cast valid.
  if (object->IsImplementationOfType(kBodyType)) {
    AddInputBody(static_cast<KyrBody*>(object), kind);
    return;
  }
  KyrTopCheckJournalData* record = GetTopCheckJournalData(true);
  switch (kind) {
    case KyrTopCheckJournalType_NoCopyMode: record->noCopyModeInputObjects.Append(object); break;
    case KyrTopCheckJournalType_CopyMode: record->copyModeInputObjects.Append(object); break;
    case KyrTopCheckJournalType_OtherInput: record->otherInputObjects.Append(object); break;
    default: break;
  }
}

void KyrExtTopOperator::AddInputObjects(const KyrListPtrKyrGeometry& objects,
                                        KyrTopCheckJournalType kind) {
  for (int i = 1; i <= objects.Size(); ++i) {
    if (!objects[i]) {
      // A null entry is reported and skipped, and the objects after it are still declared.
      KyrOrxnull("KyrExtTopOperator", __LINE__);
      continue;
    }
    AddInputObject(objects[i]->GetInterface(), kind);
  }
}

void KyrExtTopOperator::SetMultipleOutputBodies(const KyrListPtrKyrBody& bodies) {
  // Replaces the former list, so a second call does not add to the first; an empty list clears it.
  GetTopCheckJournalData(true)->multipleOutputBodies = bodies;
}

void KyrExtTopOperator::SetOutputErrors(const KyrListPtrKyrBody& bodies) {
  GetTopCheckJournalData(true)->outputErrors = bodies;
}

void KyrExtTopOperator::SynchroKyrTopCheckJournalData(KyrExtTopOperator* other) {
  // Without the test for itself the member would copy each list onto itself for nothing. Both
  // records are created if needed, so an `other` that declared nothing empties the lists here.
  if (!other || other == this) return;
  KyrTopCheckJournalData* mine = GetTopCheckJournalData(true);
  KyrTopCheckJournalData* theirs = other->GetTopCheckJournalData(true);
  // Only the inputs are copied; the output bodies and output errors of each record stay its own.
  mine->copyModeInputBodies = theirs->copyModeInputBodies;
  mine->noCopyModeInputBodies = theirs->noCopyModeInputBodies;
  mine->copyModeInputObjects = theirs->copyModeInputObjects;
  mine->noCopyModeInputObjects = theirs->noCopyModeInputObjects;
  mine->otherInputObjects = theirs->otherInputObjects;
}

void KyrExtTopOperator::CleanDefinedInputAndOutputForMultiRun() {
  if (checkJournalData_) {
    checkJournalData_->copyModeInputBodies.RemoveAll();
    checkJournalData_->noCopyModeInputBodies.RemoveAll();
    checkJournalData_->outputBody = nullptr;
    checkJournalData_->multipleOutputBodies.RemoveAll();
  }
  // A complete definition is withdrawn, which deletes the whole record and not just the lists
  // cleared above; an incomplete one keeps its record.
  if (fullyDefined_) SetFullyDefinedForInputAndOutputObjects(false);
  // Without this reset DefineInputsType would return at once and the next run would be judged by
  // the inputs of the former one.
  inputsDefinitionType_ = KyrTopInputDefinitionType_NotComputed;
}

void KyrExtTopOperator::SetFullyDefinedForInputAndOutputObjects(bool defined) {
  if (defined == fullyDefined_) return;
  fullyDefined_ = defined;
  // Withdrawing the definition deletes the record, so a pointer obtained from
  // GetTopCheckJournalData must not be kept across this call. Marking it complete leaves the
  // record as it is.
  if (!defined) {
    delete checkJournalData_;
    checkJournalData_ = nullptr;
  }
}

void KyrExtTopOperator::ReadInputBodies(KyrListPtrKyrBody& copyBodies,
                                        KyrListPtrKyrBody& noCopyBodies) {
  // The lists are emptied before the record is read, so the caller must pass its own lists and not
  // those of the record. Without a record both come back empty.
  copyBodies.RemoveAll();
  noCopyBodies.RemoveAll();
  if (!fullyDefined_) RequireDefinitionOfInputAndOutputObjects();
  if (!checkJournalData_) return;
  noCopyBodies.Append(checkJournalData_->noCopyModeInputBodies);
  copyBodies.Append(checkJournalData_->copyModeInputBodies);
}

void KyrExtTopOperator::KyrTopOperator_ReadInputBodies(KyrTopOperator* op,
                                                       KyrListPtrKyrBody& copyBodies,
                                                       KyrListPtrKyrBody& noCopyBodies) {
  if (!op) KyrOrxFatalError("AssertionFailed:pCurTopOperator != NULL");
  copyBodies.RemoveAll();
  noCopyBodies.RemoveAll();
  // Reads the operator's record directly, after asking the operator, and not its extension, to
  // declare its objects if the definition is incomplete. The extension is fetched again
  // afterwards, as the declaration may have created it.
  auto copyRecord = [&]() {
    if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
    KyrExtTopOperator* ext = op->GetTopExtensible(false);
    KyrTopCheckJournalData* record = ext ? ext->GetTopCheckJournalData(false) : nullptr;
    if (!record) return;
    copyBodies = record->copyModeInputBodies;
    noCopyBodies = record->noCopyModeInputBodies;
  };
  if (KyrExtTopOperator* ext = op->GetTopExtensible(false)) {
    // The extension's own reading comes first; the direct copy is tried only when both lists are
    // empty, so one body in either list is enough to stop here.
    ext->ReadInputBodies(copyBodies, noCopyBodies);
    if (copyBodies.Size() == 0 && noCopyBodies.Size() == 0) copyRecord();
  }
  if (copyBodies.Size() == 0 && noCopyBodies.Size() == 0) {
    // Last attempt: the operator declares its objects whether or not the definition is marked
    // complete. It also serves an operator that had no extension until now.
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrExtTopOperator* ext = op->GetTopExtensible(false);
    KyrTopCheckJournalData* record = ext ? ext->GetTopCheckJournalData(false) : nullptr;
    if (record) {
      copyBodies = record->copyModeInputBodies;
      noCopyBodies = record->noCopyModeInputBodies;
    }
  }
}

// ---- inputs definition type ----------------------------------------------------------------

// A topology is polyhedral as the model answers it (a mesh body, its shells and cells); a
// geometry when it is a polyhedral point, edge curve or triangulated surface.
bool KyrExtTopOperator::IsPolyhedralInput(KyrIOrxObject* object) {
  if (!object) return false;
  // For a topology the model's answer is final, and the geometry types below are not tried. An
  // object that is neither a topology nor one of those geometries is not polyhedral.
  if (auto* topology = dynamic_cast<KyrTopology*>(object))
    return KyrOrxTopologyImpl::IsOrxPolyhedral(topology) != 0;
  for (unsigned code : {kPolyhedralPointType, kPolyhedralEdgeCurveType, kPolyhedralSurfaceType})
    if (object->IsImplementationOfType(code)) return true;
  return false;
}

void KyrExtTopOperator::DefineInputsType() {
  // A type already settled is kept, so inputs declared later do not change it until
  // CleanDefinedInputAndOutputForMultiRun resets it. An undefined type is computed again at each
  // call.
  if (inputsDefinitionType_ > KyrTopInputDefinitionType_Undefined) return;
  if (!GetOperator()) {
    KyrOrxnull("KyrExtTopOperator", __LINE__);
    inputsDefinitionType_ = KyrTopInputDefinitionType_Undefined;
    return;
  }
  // Set before the record is retrieved, since that runs the operator's own declaration: if it asks
  // for the input type, it gets this provisional answer instead of starting the computation again.
  inputsDefinitionType_ = KyrTopInputDefinitionType_Exact;
  KyrTopCheckJournalData* record = RetrieveTopCheckJournalData();
  if (!record) {
    inputsDefinitionType_ = KyrTopInputDefinitionType_Undefined;
    return;
  }
  KyrListPtrKyrIOrxObject inputs;
  record->GetAllInputs(inputs);
  int polyhedral = 0;
  for (int i = 1; i <= inputs.Size(); ++i)
    if (inputs[i] && IsPolyhedralInput(inputs[i])) ++polyhedral;
  // Leaves the type at Exact, also when there is no input at all: 0 polyhedral of 0 would
  // otherwise pass the equality below as Polyhedral.
  if (polyhedral == 0) return;
  // With 3 inputs, 3 polyhedral ones give Polyhedral, and 1 or 2 give Mixed.
  inputsDefinitionType_ = polyhedral == inputs.Size() ? KyrTopInputDefinitionType_Polyhedral
                                                      : KyrTopInputDefinitionType_Mixed;
}

KyrTopInputDefinitionType KyrExtTopOperator::GetInputsDefinitionType() {
  if (inputsDefinitionType_ <= KyrTopInputDefinitionType_Undefined) DefineInputsType();
  return inputsDefinitionType_;
}

void KyrExtTopOperator::CheckInputDefinitionCompliance() {
  // A mixed set of inputs has to pass both tests: first that polyhedral inputs are allowed at all,
  // then that they may be combined with exact ones. Exact and undefined inputs pass without
  // either.
  DefineInputsType();
  if ((inputsDefinitionType_ == KyrTopInputDefinitionType_Polyhedral ||
       inputsDefinitionType_ == KyrTopInputDefinitionType_Mixed) &&
      !Is_PolyInputs_Allowed())
    KYR_THROW(KyrTopOpInError(56, "TopOpInPolyhedralInputNotAllowed", "KyrTopologicalOperators"));
  if (inputsDefinitionType_ == KyrTopInputDefinitionType_Mixed)
    Check_MixedPolyExactInputs_Allowed();
}

void KyrExtTopOperator::Check_MixedPolyExactInputs_Allowed() {
  if (!Is_MixedPolyExactInputs_Allowed())
    KYR_THROW(KyrTopObInError(5, "TopObInMixPolyExactInputs", "KyrTopologicalObjects"));
}

// ---- topological data and factory ----------------------------------------------------------

void KyrExtTopOperator::ModifyTopData(KyrTopData& data) {
  data.SetJournalToBeCreatedByOperator(true);
}

void KyrExtTopOperator::PropagateJournalMustBeCreatedByTopOperator(const KyrTopData& source,
                                                                  KyrTopData& destination) {
  destination.SetJournalToBeCreatedByOperator(source.IsJournalToBeCreatedByOperator());
}

void KyrExtTopOperator::SetTopData(const KyrTopData& data) {
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  // Data without configuration is refused as a whole: it is reported, and the former journal and
  // configuration stay in place.
  if (!configuration) {
    KyrOrxnull("KyrExtTopOperator", __LINE__);
    return;
  }
  KyrOrxTraceConfiguration(" Input Config - SetTopData KyrTopOperator - ", configuration);
  KyrOrxUpdateConfiguration(configuration, "Initialisation Orx - SetTopData KyrTopOperator");
  KyrOrxJournalList* journal = data.GetJournal();
  // The journal is settled before anything is stored, so the topological data receives the journal
  // and its configuration together.
  if (data.IsJournalToBeCreatedByOperator()) CreateAndManageLifeCycleOfJournal(configuration, journal);
  topData_.SetJournal(journal);
  topData_.SetSoftwareConfiguration(configuration);
}

void KyrExtTopOperator::SetFactory(KyrGeoFactory* factory) {
  KyrExtGeoOperator::SetFactory(factory);
  TakeWarningModeFromRunTransaction();
}

KyrGeoFactory* KyrExtTopOperator::GetInputFactory() {
  KyrGeoFactory* factory = KyrExtGeoOperator::GetInputFactory();
  // A factory set explicitly wins. One derived from the inputs is stored, so that later calls find
  // it without searching again; a search that finds nothing is repeated at the next call.
  if (factory) return factory;
  factory = RetrieveInputFactory();
  if (factory && !KyrExtGeoOperator::GetInputFactory()) SetInputFactory(factory);
  return factory;
}

KyrGeoFactory* KyrExtTopOperator::RetrieveInputFactory() {
  // Works only on a record that already exists and never asks for a declaration, so a call made
  // before the inputs are declared answers null.
  if (!GetFactory() || !checkJournalData_) return nullptr;
  KyrListPtrKyrIOrxObject inputs;
  checkJournalData_->GetAllInputs(inputs);
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrOrxObject* impl = inputs[i] ? inputs[i]->GetBoundImplementation() : nullptr;
    KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
    // The first input whose container has a factory decides; inputs that are null, have no
    // implementation or sit in no container are passed over.
    if (KyrGeoFactory* factory = container ? container->GetFactory() : nullptr) return factory;
  }
  return nullptr;
}

KyrTopOperator* KyrExtTopOperator::GetTopOperator() const {
  KyrOrxOperator* op = GetOperator();
  // An extension without operator, or with one that is not topological, is reported and gives
  // null, so callers test the answer. The check also justifies the static cast below.
  if (!op || !op->IsAKyrTopOperator()) {
    KyrOrxnull("KyrExtTopOperator", __LINE__);
    return nullptr;
  }
  return static_cast<KyrTopOperator*>(op);
}

// ---- results -------------------------------------------------------------------------------

KyrBody* KyrExtTopOperator::GetResult(KyrOrxJournalList* /*journal*/) {
  // The base has no result to give together with a journal, so this overload always raises the
  // error, whatever the argument.
  KYR_THROW(KyrTopOpInError("TopOpInNull", "KyrTopologicalOperators"));
}

void KyrExtTopOperator::GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal) {
  body = GetResult();
  // The journal is that of the topological data itself and not a copy.
  journal = topData_.GetJournal();
}

void KyrExtTopOperator::GetAllResults(KyrBody**& bodies, KyrOrxJournalList**& journals,
                                      int& count) {
  count = 0;
  bodies = nullptr;
  journals = nullptr;
  // Four sources are tried in order: the result stored here, the one stored in the operator,
  // GetResult of the extension and GetResult of the operator. The last two are reached only when
  // nothing is stored.
  KyrBody* result = result_;
  KyrTopOperator* op = result ? nullptr : GetTopOperator();
  if (!result && op) result = op->result_;
  if (!result) {
    try {
      result = GetResult();
      if (!result && op) result = op->GetResult();
    } catch (const KyrError&) {
      // The not-yet-built error goes on to the caller; any other one just means that there is no
      // result.
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
      result = nullptr;
    }
  }
  KyrOrxJournalList* journal = topData_.GetJournal();
  // A journal without body still counts as one result, with a null body, so callers must test the
  // entry and not just the count.
  if (!result && !journal) return;
  bodies = static_cast<KyrBody**>(std::malloc(sizeof(KyrBody*)));
  journals = static_cast<KyrOrxJournalList**>(std::malloc(sizeof(KyrOrxJournalList*)));
  if (!bodies || !journals) {
    // One of the two allocations may have succeeded, and free() accepts null, so both are freed.
    // The outputs are cleared before the error is raised, and the caller never sees a freed
    // pointer.
    std::free(bodies);
    std::free(journals);
    bodies = nullptr;
    journals = nullptr;
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  bodies[0] = result;
  journals[0] = journal;
  count = 1;
}

// ---- modes and options ---------------------------------------------------------------------

void KyrExtTopOperator::SetFreezeMode(KyrBodyFreezeMode mode) {
  if (mode == freezeMode_) return;
  freezeMode_ = mode;
  // The two flags mirror the mode: On sets only the freeze flag, NoCompletion sets only the other,
  // and any other mode clears both.
  SetModeFlag(kFlagNoCompletion, mode == KyrBodyFreezeMode_NoCompletion);
  SetModeFlag(kFlagFreeze, mode == KyrBodyFreezeMode_On);
}

// The extension owns the manager it is given; a new one replaces (and deletes) the former one.
void KyrExtTopOperator::SetOrxNoxScaleManager(KyrOrxNoxScaleManager* manager) {
  // Giving the same manager again must do nothing, or the manager being kept would be deleted.
  if (manager == scaleManager_) return;
  delete scaleManager_;
  scaleManager_ = manager;
}

// The extension keeps a copy of the first tool it is given; the caller keeps its own.
void KyrExtTopOperator::SetVoBTool(const KyrOrxVoBTool* tool) {
  // A second tool is ignored without notice, as is a null one.
  if (tool && !vobTool_) vobTool_ = new KyrOrxVoBTool(*tool);
}

// The extension owns its volume-of-body operator: a new one replaces (and releases) another.
void KyrExtTopOperator::ReplaceVoBOperator(KyrTopVoBOperator* op) {
  // No reference is added: the extension takes over the caller's and gives it back here or in the
  // destructor. Null simply lets the former operator go.
  if (op == vobOperator_) return;
  if (vobOperator_) vobOperator_->Release();
  vobOperator_ = op;
}

// A new option word replaces (and frees) the former one, so that a second check of the same
// operator starts from a clear word.
void KyrExtTopOperator::AllocateVoBOptionControl() {
  delete vobOptionControl_;
  vobOptionControl_ = new KyrOrxVoBOptionControl;
}

void KyrExtTopOperator::KyrOrxReplay_GetAsynchronous(std::vector<std::string>& names) {
  // The names of the base come first; the ten output and validation checks of topological
  // operators are added after them, and entries already in the list are kept.
  KyrExtGeoOperator::KyrOrxReplay_GetAsynchronous(names);
  static const char* const kChecks[] = {
      "CheckOutput.Journal",          "CheckOutput.LiveBody",
      "CheckOutput.Factory",          "CheckOutput.CellTrackerData",
      "ValidateOutput.BodiesMapping", "ValidateOutput.JournalMapping",
      "ValidateOutput.RecyclingRate", "ValidateOutput.CheckFastUpdate",
      "ValidateOutput.CheckVoB",      "ValidateOutput.CellTrackerData"};
  for (const char* name : kChecks) names.emplace_back(name);
}

// ---- cell tracking and fast run ------------------------------------------------------------

// A tracker on the operator's result and journal of cells; null without result or journal.
KyrOrxCellTrackerImp* KyrExtTopOperator::CreateCellTracker() {
  KyrTopOperator* op = GetOperator() ? GetOperator()->IsTopological() : nullptr;
  if (!op) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = op->GetSoftwareConfiguration();
  if (!op->IsCellTrackerEnable() || !configuration) return nullptr;
  // A stored body is preferred, since GetResult may raise an error. Any error but the
  // not-yet-built one is flushed and leads to a null tracker.
  KyrBody* body = result_ ? result_ : op->result_;
  if (!body) {
    try {
      body = op->GetResult();
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      body = nullptr;
    }
  }
  if (!body) return nullptr;
  KyrOrxJournalList* journal =
      flattenedLocalJournal_ ? flattenedLocalJournal_ : GetJournalForCellTracker();
  if (!journal) return nullptr;
  KyrOrxJournalList* cells = nullptr;
  // The conversion is skipped when the propagation setting is on. If it fails or produces nothing,
  // the tracker works on the journal chosen above.
  if (!KyrOrxTrackerSwitches::PropagationSettingOn() &&
      KyrTopJournalUtilities::ComputeCellJournalFromCellManifoldJournal(configuration, journal,
                                                                        cells) == 0 &&
      cells)
    journal = cells;
  const KyrOrxJournalMode mode =
      completeJournal_ && !KyrOrxCellTrackerImp::DisableUseCompleteJournal()
          ? KyrOrxJournalMode_Complete
          : KyrOrxJournalMode_Reported;
  const char* id = op->GetOperatorId();
  const KyrString name(id ? id : "");
  auto* tracker = new KyrOrxCellTrackerImp(configuration, mode, id ? &name : nullptr);
  tracker->AddOutputBody(body, journal);
  // The converted journal lives as long as the tracker's registration of it.
  if (cells) tracker->TakeJournal(cells);
  return tracker;
}

KyrOrxJournalList* KyrExtTopOperator::GetJournalForCellTracker() {
  return IsJournalComplet() ? completeJournal_ : topData_.GetJournal();
}

// GenerateCellTrackingData: KyrExtTopOperator_CellTracking.cpp.

KyrContextForFastRun* KyrExtTopOperator::GetContextForFastRun() { return fastRunContext_; }

// The operator holds one reference on its context; the context learns which operator it serves.
void KyrExtTopOperator::SetContextForFastRun(KyrContextForFastRun* context) {
  // The new reference is added before the old one is released, so that setting the same context
  // again cannot destroy it in between.
  if (context) context->AddRef();
  KyrContextForFastRun* previous = fastRunContext_;
  fastRunContext_ = context;
  if (previous) previous->Release();
  if (!context) return;
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) KyrOrxnull(__FILE__, __LINE__);
  if (KyrContextForFastRunExt* extension = context->GetExtensible()) extension->SetOperator(op);
}

bool KyrExtTopOperator::WithFastRunContext() { return fastRunContext_ != nullptr; }

// ---- declarative representation ------------------------------------------------------------

// AddDeclarativeManifoldAgents: KyrTopOperator_Live.cpp, with the live results.

void KyrExtTopOperator::TransfertContextAndApplication(KyrCellManifoldsManager* manager) {
  // Without a declarative behavior the manager keeps the context and application it already has.
  if (!manager || !drepBehavior_) return;
  manager->SetDeclarativeContext(drepBehavior_->GetDeclarativeContext());
  manager->SetDeclarativeApplication(drepBehavior_->GetDeclarativeApplication());
}

// ---- delegation ----------------------------------------------------------------------------

void KyrExtTopOperator::CopyTopExtDataPreRunFrom(KyrExtTopOperator* source) {
  if (!source) {
    KyrOrxnull("KyrExtTopOperator", __LINE__);
    return;
  }
  failsafe_ = source->failsafe_;
  // Goes through the setter, not a plain assignment, so that the mode flags follow the mode.
  SetFreezeMode(source->freezeMode_);
  drepBehavior_ = source->drepBehavior_;
  noInputObjects_ = source->noInputObjects_;
}

void KyrExtTopOperator::CopyTopExtDataPostRunFrom(KyrExtTopOperator* source) {
  if (!source) {
    KyrOrxnull("KyrExtTopOperator", __LINE__);
    return;
  }
  failsafe_ = source->failsafe_;
  noInputObjects_ = source->noInputObjects_;
  warnings_.Append(source->warnings_);
  // The source's list is emptied without releasing anything: the references move here with the
  // warnings, and the destructor of the source must not release them as well.
  source->warnings_.RemoveAll();
  if (KyrBody* held = source->overModelSizeBody_) {
    // The body is taken over here before the source lets go of it, so that it is not left without
    // a holder in between.
    SetBodyForOverModelSizeAdvancedCheck(held);
    source->SetBodyForOverModelSizeAdvancedCheck(nullptr);
  }
  for (int i = 1; i <= source->failsafeDiagnoses_.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = source->failsafeDiagnoses_[i];
    if (!diagnosis) continue;
    // The diagnoses are shared and not moved: both extensions keep them and release them on
    // destruction, so each needs its own reference.
    diagnosis->AddRef();
    failsafeDiagnoses_.Append(diagnosis);
  }
  if (source->failsafeDiagnoses_.Size() > 0) failsafe_ = source->failsafe_;
  InsertLocalJournalInMasterJournal();
  // Read through GetResult and not from the source's field, so a source that keeps its results
  // elsewhere can still answer. An error raised there reaches the caller after the warnings and
  // diagnoses have been taken over.
  result_ = source->GetResult();
}
