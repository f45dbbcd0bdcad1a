/*
 * Decides whether an operator may reuse its old result, and carries the data for the next such
 * decision. BeforeRun_ContextFR streams the operator's parameters into a new attribute, compares
 * them with those found on the old result and checks that the inputs can be reached from the
 * context; a failed check sets a status to Impossible and records the reason. AfterRun_ContextFR
 * has the attribute moved to the result, where a later run looks for it. Other methods measure how
 * much of the old journal was redone, a negative size meaning not known. The generic
 * implementation reads inputs and configuration through the operator, so SetOperator must come
 * before the run.
 */
#include "KyrContextForFastRunExt.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFastRunAttribute.h"
#include "KyrJournalUtilitiesForFastRun.h"
#include "KyrMathStreamStackReallocate.h"
#include "KyrMultiPAD.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrScanTopo.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrStreamTool.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopJournalScanner.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopoDebug.h"
#include "KyrTopology.h"
#include "KyrVqTopology.h"
#include "TopoDebugTools.h"

KyrOrxNewMetaBloc* KyrContextForFastRunExt::poolHandle_ = nullptr;
// The constructor increments before it reads, so the first context gets the identifier 1.
int KyrContextForFastRunExt::_ContextFastRun_MaxId = 0;

namespace {

// Only a starting size: the buffer grows when a write does not fit, a behaviour
// DumpCallStackOfBufferFilling relies on.
constexpr int kFastRunBufferInitialSize = 512;

// The switch "FASTUPDATE_STATUSIMPOSSIBLE", read once: 1 makes every new context Impossible.
bool StatusImpossibleAtCreation() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([] {
    const char* text = KyrGetEnv("FASTUPDATE_STATUSIMPOSSIBLE");
    // An unset variable counts as 0. The text goes through atoi, so "01" switches the status off
    // just as "1" does.
    return (text ? std::atoi(text) : 0) == 1;
  });
  return on;
}

// The writer handed to the attribute buffer: the context streams its operator's parameters.
void FillBufferThroughContext(KyrOrxStream& stream, void* data) {
  // `data` must be the KyrContextForFastRunExt pointer itself, as both callers pass it: a cast
  // from void* makes no adjustment for another class. The call is virtual, so a derived context
  // writes its own parameters.
  static_cast<KyrContextForFastRunExt*>(data)->FillFastRunBuffer(stream);
}

// Appends `reason` to `reasons`, after " - " when they already hold something.
void AppendReason(KyrString& reasons, const KyrString& reason) {
  // A first reason "A" is stored as it is; adding "B" then gives "A - B".
  if (!reasons.IsNull()) reasons.Append(" - ");
  reasons.Append(reason);
}

// Whether `object` is a body (platform body type code).
bool IsABody(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode);
}

// Whether `object` is a topological object that the downward scan `scan` reached.
bool IsBelowScannedBodies(KyrScanTopo& scan, KyrIOrxObject* object) {
  auto* topology = dynamic_cast<KyrTopology*>(object);
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!impl) return false;
  const short level = KyrScanTopo::LevelOf(impl);
  // The level is checked before it selects a table, so an object of a kind the scan has no table
  // for counts as not reached.
  if (level < 0 || level >= KyrScanTopo::kNbLevels) return false;
  return scan.GetTableOfLevel(level).Locate(impl) != nullptr;
}

}  // namespace

// Being noexcept, this operator reports failure by null: the new-expression then yields null and
// the constructor does not run. The memory comes from the pool behind `poolHandle_`, so it must go
// back through the matching operator delete below.
void* KyrContextForFastRunExt::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 32, "KyrContextForFastRunExt", kyrorxPoolTEMP, nullptr);
}

void KyrContextForFastRunExt::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrContextForFastRunExt", p);
}

KyrContextForFastRunExt::KyrContextForFastRunExt()
    : id_(++_ContextFastRun_MaxId), doJournalCompletion_(GetDoJournalCompletionBeforeRun()) {
  // The environment switch is tested first, and the dynamic flag only when that switch is off. The
  // flag is asked again for each new context and must be exactly "1", unlike the environment text.
  if (StatusImpossibleAtCreation()) {
    SetStatusImpossible(
        "FastRun/Smartification status set to Impossible at context creation, because of "
        "environment flag FASTUPDATE_STATUSIMPOSSIBLE=1");
  } else if (const char* flag = KyrTopoDebug::CallGetDynamicFlag("FU_StatusImpossible");
             flag && std::string_view(flag) == "1") {
    SetStatusImpossible(
        "FastRun/Smartification status set to Impossible at context creation, because dynamic "
        "flag FU_StatusImpossible=1");
  }
}

// The bodies belong to their factories; everything else the context made or copied is its own.
KyrContextForFastRunExt::~KyrContextForFastRunExt() {
  DeleteOldInputCells();
  delete oldOutputCells_;
  delete _OldJournal;
  delete multiPAD_;
  delete oldJournalUtilities_;
  delete fastJournal_;
  // Still set only when TransferFastRunAttribute did not hand the attribute to a body. The old
  // attribute is not released here: it was merely looked up on the old result.
  if (newAttribute_) newAttribute_->Release();
  for (int i = 1; i <= _InternalContextList.Size(); ++i) {
    auto* internal = static_cast<KyrContextForFastRunExt*>(_InternalContextList[i]);
    if (internal) internal->Release();
  }
}

KyrContextForFastRunExt* KyrContextForFastRunExt::GetExtensible() { return this; }

// Reads the level once, when the operator is set. A null operator, or one without a configuration,
// leaves the earlier level in place, and GetLevelToExecute reports a level that is still negative.
void KyrContextForFastRunExt::SetOperator(KyrTopOperator* op) {
  operator_ = op;
  if (!op) return;
  KyrSoftwareConfiguration* config = op->GetSoftwareConfiguration();
  if (config) {
    levelToExecute_ = static_cast<short>(
        config->GetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment"));
  }
}

void KyrContextForFastRunExt::SetInterface(KyrContextForFastRun* contextInterface) {
  interface_ = contextInterface;
}

// The identifier left-padded with zeros, so that the names made from it (the saved files of a
// run) hold no blanks and sort in creation order.
KyrString KyrContextForFastRunExt::GetIdAsStringOfNCharacters(int n) const {
  return KyrString(TopoDebugTools::ConvertToStringNCharacters(id_, n).CastToCharPtr());
}

short KyrContextForFastRunExt::GetLevelToExecute() const {
  if (levelToExecute_ < 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  return levelToExecute_;
}

KyrSoftwareConfiguration* KyrContextForFastRunExt::GetSoftwareConfiguration() {
  if (!operator_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return operator_->GetSoftwareConfiguration();
}

int KyrContextForFastRunExt::GetFastRunSolution() { return KyrFastRunSolutionGeneric; }

KyrFastRunStatus KyrContextForFastRunExt::GetStatus() { return fastRunStatus_; }

// Setting the current status again does nothing, so a trace appears on a change only, and only for
// the two statuses named below.
void KyrContextForFastRunExt::SetStatus(KyrFastRunStatus status) {
  if (status == fastRunStatus_) return;
  fastRunStatus_ = status;
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces() &&
      (status == KyrFastRunImpossible || status == KyrFastRunPossible)) {
    DumpFastRunStatusChange();
  }
}

// Closes both ways of reuse with the same reason, whereas the two methods it calls each leave the
// other status alone.
void KyrContextForFastRunExt::SetStatusImpossible(const KyrString& reason) {
  SetFastRunStatusImpossible(reason);
  SetSmartificationStatusImpossible(reason);
}

void KyrContextForFastRunExt::SetFastRunStatusImpossible(const KyrString& reason) {
  // The reason is stored before the status changes, because SetStatus may write its trace at once.
  // When the status is Impossible already, SetStatus returns early but the new reason has still
  // been added.
  AppendReason(fastRunReasons_, reason);
  SetStatus(KyrFastRunImpossible);
}

KyrSmartificationStatus KyrContextForFastRunExt::GetSmartificationStatus() {
  return smartificationStatus_;
}

void KyrContextForFastRunExt::SetSmartificationStatus(KyrSmartificationStatus status) {
  if (status == smartificationStatus_) return;
  smartificationStatus_ = status;
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces() &&
      (status == KyrSmartificationImpossible || status == KyrSmartificationDone)) {
    DumpSmartificationStatusChange();
  }
}

void KyrContextForFastRunExt::SetSmartificationStatusImpossible(const KyrString& reason) {
  AppendReason(smartificationReasons_, reason);
  SetSmartificationStatus(KyrSmartificationImpossible);
}

// The count goes in before the status, since the change of status may be traced at once;
// GetSmartLevel adds this count to the fast level.
void KyrContextForFastRunExt::SetSmartificationDone(int n) {
  SetNbOldJournalElementsRetrievedBySmartification(n);
  SetSmartificationStatus(KyrSmartificationDone);
}

// Every check only lowers the status: once Impossible, the later checks are skipped. A platform
// error thrown by a check must not stop the operator, which then simply runs fully.
void KyrContextForFastRunExt::BeforeRun_ContextFR() {
  try {
    // A refusal here ends the preparation at once: no attribute is created, so AfterRun_ContextFR
    // will have nothing to transfer, and the status stays as CheckForbiddenOptions left it.
    if (!CheckForbiddenOptions()) return;
    bool attributeCreated = false;
    // Does not depend on the status: even when this run is already Impossible, its parameters are
    // recorded, so that the result can serve as the old result of a later run.
    if (IsAttributeManagementActive() && !ignoreAttributeManagement_) {
      CreateFastRunAttributeAndFillBuffer();
      attributeCreated = true;
    }
    if (GetStatus() != KyrFastRunImpossible) CheckFastRunAntiVariable();
    if (GetStatus() != KyrFastRunImpossible && attributeCreated) {
      CheckPersistencyOfOptionsAndObjects();
    }
    if (GetStatus() != KyrFastRunImpossible && doJournalCompletion_) ContextJournalCompletion(0);
  } catch (KyrError& error) {
    // A member not built yet is no check failing: it goes on to the caller.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // Both statuses drop to Impossible below, whichever check threw, because it is not known how
    // far the checks came.
    error.Flush();
    SetStatusImpossible("Error thrown during KyrContextForFastRunExt::BeforeRun_ContextFR");
  }
}

void KyrContextForFastRunExt::CheckFastRunAntiVariable() {
  if (IsFastRunForbiddenByEnvironment()) {
    // Only the fast run is ruled out; the smartification status is untouched.
    SetFastRunStatusImpossible("Fast Run forbidden because of environment flag Orx_NOFASTRUN=1");
  }
}

void KyrContextForFastRunExt::CreateFastRunAttributeAndFillBuffer() {
  // A context fills one attribute per run: a second call is reported and the first attribute is
  // kept, as replacing the pointer would lose it.
  if (newAttribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  newAttribute_ = AttributeCreation();
  if (!newAttribute_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The buffer must exist before it is filled. FillBuffer calls back through
  // FillBufferThroughContext, so the content is what FillFastRunBuffer of the actual context
  // writes.
  newAttribute_->CreateBuffer(kFastRunBufferInitialSize);
  newAttribute_->FillBuffer(&FillBufferThroughContext, this);
}

void KyrContextForFastRunExt::CheckPersistencyOfOptionsAndObjects() {
  if (GetStatus() != KyrFastRunImpossible) CheckPersistencyOfOperationParameters();
  if (GetStatus() != KyrFastRunImpossible) CheckThatAllOperationInputsAreInContext();
}

// The first failing case gives the reason: no attribute on the old result, no attribute for this
// run, then differing contents. A first run, which has no old attribute, therefore ends as
// Impossible here and runs fully.
void KyrContextForFastRunExt::CheckPersistencyOfOperationParameters() {
  KyrFastRunAttribute* oldAttribute = GetOrRetrieveOldOperationAttribute();
  if (!oldAttribute) {
    SetFastRunStatusImpossible(
        " Comparison of old/new operation parameters: the old result doesn't contain a "
        "KyrFastRunAttribute.");
  } else if (!newAttribute_) {
    SetFastRunStatusImpossible(
        " Comparison of old/new operation parameters: new operation attribute was not created.");
  } else if (!CompareFastRunAttributes(oldAttribute, newAttribute_, this)) {
    SetFastRunStatusImpossible(
        " Comparison of old/new operation parameters: parameters are different.");
  }
}

// A buffer with room for exactly the bytes both runs agree on must grow at the first write that
// differs: the armed one-time trace then prints who wrote it. When the new parameters are a
// prefix of the old ones nothing grows; the trace is then consumed here, so that it does not
// fire later at the growth of an unrelated buffer.
void KyrContextForFastRunExt::DumpCallStackOfBufferFilling(unsigned long n) {
  KyrFastRunAttribute* probe = new KyrFastRunAttribute();
  probe->CreateBuffer(n);
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  probe->FillBuffer(&FillBufferThroughContext, this);
  probe->Release();
  if (KyrMathStreamStackReallocate::IsStackReallocateDumpActive()) {
    // Using up the armed trace produces a report nobody needs, so it goes to a local output. The
    // output must be reset before `discarded` goes out of scope, or a dangling pointer would
    // remain.
    KyrOrxOutput discarded;
    KyrMathStreamStackReallocate::SetOutput(&discarded);
    KyrMathStreamStackReallocate::ReportReallocation(n, n);
    KyrMathStreamStackReallocate::SetOutput(nullptr);
    KyrOrxOutput::GetOut() << "(no write beyond the " << n << " equal bytes)\n";
  }
}

KyrFastRunAttribute* KyrContextForFastRunExt::GetOrRetrieveOldOperationAttribute() {
  // Only a found attribute is kept; a null answer is not remembered, so the search is repeated at
  // the next call.
  if (!oldAttribute_) oldAttribute_ = RetrieveOldOperationAttribute();
  return oldAttribute_;
}

// An input the context does not reach from its new inputs may be an ephemeral object that the
// next run cannot find again, so the old result cannot stand for the new one. A body is only
// covered by being a new input itself; other objects may lie anywhere below the new inputs.
void KyrContextForFastRunExt::CheckThatAllOperationInputsAreInContext() {
  KyrListPtrKyrIOrxObject inputs;
  // The same list is passed three times, so bodies of both copy modes and neutral objects are
  // gathered together and tested alike.
  if (!GetAllOperatorInputObjects(&inputs, &inputs, &inputs)) {
    SetFastRunStatusImpossible(" GetAllOperatorInputObjects returned FALSE!");
    return;
  }
  KyrListPtrKyrIOrxObject reachable;
  for (int i = 1; i <= newInputs_.Size(); ++i) {
    KyrIOrxObject* body = newInputs_[i];
    if (body && !reachable.Locate(body)) reachable.Append(body);
  }
  bool covered = true;
  KyrListPtrKyrIOrxObject pending;
  for (int i = 1; covered && i <= inputs.Size(); ++i) {
    KyrIOrxObject* object = inputs[i];
    if (!object || reachable.Locate(object)) continue;
    // A body that is not a new input settles the question at once. Other objects are set aside:
    // with body B as new input and one of its faces F as operator input, F waits in `pending`
    // until the scan finds it below B.
    if (IsABody(object)) {
      covered = false;
    } else if (!pending.Locate(object)) {
      pending.Append(object);
    }
  }
  // The scan is run only when it can still change the answer: not after a missing body, and not
  // when nothing is waiting.
  if (covered && pending.Size() > 0) {
    KyrScanTopo scan(64);
    for (int i = 1; i <= newInputs_.Size(); ++i) scan.AddTopology(newInputs_[i]);
    scan.Run();
    // Goes backwards because a removal shifts the positions after it: with three entries, taking
    // out position 3 leaves 1 and 2 where they were.
    for (int i = pending.Size(); i >= 1; --i) {
      if (IsBelowScannedBodies(scan, pending[i])) pending.RemovePosition(i);
    }
  }
  // What remains was found neither among the new inputs nor below them; one such object is enough
  // to rule the fast run out.
  if (pending.Size() > 0) covered = false;
  if (!covered) {
    SetFastRunStatusImpossible(
        " Some operator inputs are not pointed by the context, so they could be ephemeral "
        "objects, not handled by GenericNaming.");
  }
}

// Answers 0 without an operator or without its journal check data. Any of the three lists may be
// null, in which case that group of objects is passed over; the others are appended to, not
// cleared.
unsigned char KyrContextForFastRunExt::GetAllOperatorInputObjects(
    KyrListPtrKyrIOrxObject* copyBodies, KyrListPtrKyrIOrxObject* noCopyBodies,
    KyrListPtrKyrIOrxObject* neutralObjects) {
  if (!operator_) return 0;
  // The operator is asked to define its objects when it has not fully done so, and also whenever
  // journal completion before the run is off.
  if (!operator_->IsFullyDefinedForInputAndOutputObjects() || !GetDoJournalCompletionBeforeRun()) {
    operator_->RequireDefinitionOfInputAndOutputObjects();
  }
  KyrExtTopOperator* extension = operator_->GetTopExtensible(false);
  KyrTopCheckJournalData* data = extension ? extension->GetTopCheckJournalData(false) : nullptr;
  if (!data) return 0;
  const auto appendBodies = [](const KyrListPtrKyrBody& bodies, KyrListPtrKyrIOrxObject* out) {
    if (!out) return;
    for (int i = 1; i <= bodies.Size(); ++i) {
      if (bodies[i]) out->Append(bodies[i]);
    }
  };
  appendBodies(data->copyModeInputBodies, copyBodies);
  appendBodies(data->noCopyModeInputBodies, noCopyBodies);
  // Taken over as a whole without a filter on null entries, unlike the bodies above;
  // CheckThatAllOperationInputsAreInContext skips null entries itself.
  if (neutralObjects) neutralObjects->Append(data->otherInputObjects);
  return 1;
}

void KyrContextForFastRunExt::AfterRun_ContextFR() {
  // Without attribute management there is no new attribute, so the generic
  // TransferFastRunAttributeToResult, which throws, is not reached.
  if (!ignoreAttributeManagement_ && newAttribute_) TransferFastRunAttributeToResult();
}

void KyrContextForFastRunExt::TransferFastRunAttribute(KyrBody* body) {
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (traces) {
    out << GetDescription() << "->TransferFastRunAttribute(" << (impl ? impl->IsA() : "NULL") << " "
        << (impl ? impl->GetPersistentTag() : 0) << ")\n";
  }
  // With no attribute or no implementation nothing happens, and the context keeps its attribute
  // until its destructor. A second call after a successful transfer also ends here.
  if (!newAttribute_ || !impl) return;
  if (KyrFastRunAttribute* existing = KyrFastRunAttribute::GetFastRunAttributeOnBody(body)) {
    // Two attributes on one body would make the next comparison meaningless: the body keeps
    // none, so the next run finds no parameters and runs fully.
    impl->RemoveAttribute(existing);
    if (traces) {
      out << "ERROR: the attribute cannot be attached to the body because the body already "
             "contains a KyrFastRunAttribute!\n";
    }
    return;
  }
  // The context gives up its reference only after the body has received the attribute, since
  // releasing first could destroy it. Clearing the pointer keeps the destructor from releasing it
  // again.
  impl->AddAttribute(newAttribute_);
  newAttribute_->Release();
  newAttribute_ = nullptr;
}

// Answers the previous setting, so a caller can change it for a while and then put it back.
unsigned char KyrContextForFastRunExt::SetIgnoreAttributeManagement(unsigned char ignore) {
  const unsigned char previous = ignoreAttributeManagement_;
  ignoreAttributeManagement_ = ignore;
  return previous;
}

unsigned char KyrContextForFastRunExt::CheckForbiddenOptions() { return 1; }

// A derived context that answers nonzero must also override FillFastRunBuffer and
// TransferFastRunAttributeToResult, because the generic versions of both throw.
unsigned char KyrContextForFastRunExt::IsAttributeManagementActive() { return 0; }

void KyrContextForFastRunExt::FillFastRunBuffer(KyrOrxStream&) {
  KYR_THROW(KyrSubdInternalError(0x2000d));
}

void KyrContextForFastRunExt::TransferFastRunAttributeToResult() {
  KYR_THROW(KyrSubdInternalError(0x2000d));
}

KyrFastRunAttribute* KyrContextForFastRunExt::AttributeCreation() {
  return new KyrFastRunAttribute();
}

KyrFastRunAttribute* KyrContextForFastRunExt::RetrieveOldOperationAttribute() {
  return KyrFastRunAttribute::GetFastRunAttributeOnBody(GetOldResult(1));
}

// 0 stands for a null body or one without a bound implementation.
unsigned int KyrContextForFastRunExt::GetBodyIdentifier(KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? static_cast<unsigned int>(impl->GetPersistentTag()) : 0u;
}

// An exact comparison without tolerance: 0.1 + 0.2 and 0.3 count as different, 0.0 and -0.0 as
// equal, and a NaN differs even from itself.
unsigned char KyrContextForFastRunExt::AreTheyEqualInputParameters(double oldValue,
                                                                   double newValue) {
  return oldValue == newValue ? 1 : 0;
}

KyrOrxJournalList* KyrContextForFastRunExt::GetFastJournal() { return fastJournal_; }

void KyrContextForFastRunExt::SetFastJournal(KyrOrxJournalList* journal) {
  // The context owns the journal and deletes the one it replaces. Without this test, setting the
  // same journal again would delete it and keep the dangling pointer.
  if (journal == fastJournal_) return;
  delete fastJournal_;
  fastJournal_ = journal;
}

// A size that cannot be known (a missing journal) stays -1 and is asked again next time.
int KyrContextForFastRunExt::GetFastLevel(int* oldSize, double* percentage) {
  int fast = GetFastJournalSize();
  int old = GetOldJournalSize();
  if (old < 0) {
    KyrListPtrKyrOrxJournal journals;
    GetAllOldJournal(journals);
    old = GetNumberOfResultsInJournals(journals, 1, 1, 1);
    SetOldJournalSize(old);
  }
  if (fast < 0) {
    KyrListPtrKyrOrxJournal journals;
    GetAllFastJournal(journals);
    fast = GetNumberOfResultsInJournals(journals, 1, 1, 1);
    SetFastJournalSize(fast);
  }
  if (oldSize) *oldSize = old;
  if (percentage) {
    // Unknown sizes are sorted out first, so -1 marks a ratio that cannot be given; an old size of
    // 0 is given as 100 and never reaches the division.
    if (fast < 0 || old < 0) {
      *percentage = -1.0;
    } else if (old == 0) {
      *percentage = 100.0;
    } else {
      *percentage = 100.0 * fast / old;
    }
  }
  return fast;
}

// Adds the results redone to the old elements retrieved, leaving out a negative, unknown part: 20
// and 15 give 35, while -1 and 15 give 15 and not 14. Only when both are unknown is the answer -1.
int KyrContextForFastRunExt::GetSmartLevel() {
  const int fast = GetFastLevel(nullptr, nullptr);
  const int retrieved = GetNbOldJournalElementsRetrievedBySmartification();
  if (fast >= 0 && retrieved >= 0) return fast + retrieved;
  if (fast >= 0) return fast;
  if (retrieved >= 0) return retrieved;
  return -1;
}

void KyrContextForFastRunExt::SetFastJournalSize(int size) { fastJournalSize_ = size; }
void KyrContextForFastRunExt::SetOldJournalSize(int size) { oldJournalSize_ = size; }
int KyrContextForFastRunExt::GetFastJournalSize() { return fastJournalSize_; }
int KyrContextForFastRunExt::GetOldJournalSize() { return oldJournalSize_; }

int KyrContextForFastRunExt::GetNbOldJournalElementsRetrievedBySmartification() {
  return nbOldJournalElementsRetrieved_;
}

void KyrContextForFastRunExt::SetNbOldJournalElementsRetrievedBySmartification(int n) {
  nbOldJournalElementsRetrieved_ = n;
}

// The values stored for replay have members of their own: setting them changes neither the current
// status nor the sizes GetFastLevel works with.
void KyrContextForFastRunExt::SetSmartificationStatusStoredForReplay(
    KyrSmartificationStatus status) {
  smartificationStatusStoredForReplay_ = status;
}

void KyrContextForFastRunExt::SetSmartLevelStoredForReplay(int level) {
  smartLevelStoredForReplay_ = level;
}

int KyrContextForFastRunExt::GetSmartificationStatusStoredForReplay() {
  return smartificationStatusStoredForReplay_;
}

int KyrContextForFastRunExt::GetSmartLevelStoredForReplay() { return smartLevelStoredForReplay_; }

void KyrContextForFastRunExt::SetFastLevelPercentageStoredForReplay(double percentage) {
  fastLevelPercentageStoredForReplay_ = percentage;
}

void KyrContextForFastRunExt::SetFastJournalSizeStoredForReplay(int size) {
  fastJournalSizeStoredForReplay_ = size;
}

double KyrContextForFastRunExt::GetFastLevelPercentageStoredForReplay() {
  return fastLevelPercentageStoredForReplay_;
}

int KyrContextForFastRunExt::GetFastJournalSizeStoredForReplay() {
  return fastJournalSizeStoredForReplay_;
}

int KyrContextForFastRunExt::GetNumberOfResultsInJournal(KyrOrxJournalList* journal,
                                                         unsigned char faces, unsigned char edges,
                                                         unsigned char vertices) {
  KyrListPtrKyrOrxJournal journals;
  journals.Append(journal);
  return GetNumberOfResultsInJournals(journals, faces, edges, vertices);
}

int KyrContextForFastRunExt::GetNumberOfResultsInJournals(const KyrListPtrKyrOrxJournal& journals,
                                                          unsigned char faces, unsigned char edges,
                                                          unsigned char vertices) {
  // One missing journal makes the whole count unknown. This is checked before any scan, so a
  // partial count is never answered; an empty list passes and gives 0.
  for (int i = 1; i <= journals.Size(); ++i) {
    if (!journals[i]) return -1;
  }
  // The results are the children of the creations, modifications, subdivisions and
  // absorptions, faces, edges or vertices as the three bytes ask, counted once each; deletions
  // and keeps name no result.
  KyrAdaptiveHashTable results;
  // Four slots share one table, so an edge that results from a modification in one journal and a
  // subdivision in another is counted once; separate tables would count it twice.
  KyrAdaptiveHashTable* tables[6] = {&results, &results, &results, &results, nullptr, nullptr};
  // The scanner works with pointers to `results` and `tables`; being declared after them, it is
  // destroyed before them, also when a scan throws.
  std::unique_ptr<KyrTopJournalScanner> scanner(
      CreateTopJournalScanner(KyrTopJournalScanner::Children, faces, edges, vertices, 0, tables));
  for (int i = 1; i <= journals.Size(); ++i) {
    KyrOrxJournalList* list = journals[i]->CastToReportList();
    // A journal that is not a report list adds nothing to the count, but unlike a missing one it
    // does not make the answer -1.
    if (!list) continue;
    list->Tass();
    scanner->GetAllGeometriesInJournal(list);
  }
  return results.Size();
}
