/*
 * Runs a topological operator on persistent bodies held by a cell infrastructure, and keeps its
 * inputs, result, journal and main error from one run to the next. The constructors turn the given
 * bodies into persistent ones, or take persistent ones as they are, and attach a context that a
 * run cannot do without. RunOperator then clears what the previous run left, calls
 * RunPersistentOperator between two hooks, hands the result's journal to the caller and turns a
 * failure into a thrown error. GetResult is called after that and, following an interruption, can
 * fall back on the best result the context has kept. KyrPersistentOperator is the public face: it
 * finds the extension object behind it and forwards each request.
 */
#include "KyrPersistentExtTopOperator.h"

#include <cmath>
#include <exception>
#include <string>

#include "KyrAppPerfTrackerUtilities.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGMBaseInfra.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVector.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperatorRunTransaction.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamRecordObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqSwitch.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoPersistentTrace.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoTagStreams.h"
#include "KyrtfoUtilDebug.h"

KYR_DEFINE_POOL(KyrPersistentExtTopOperator, kyrorxPoolTEMP, 8)

namespace {
constexpr const char* kSource = "KyrPersistentExtTopOperator";
// Identifier of the input error that RunOperator throws when an interruption was requested but no
// caught error reports it.
constexpr const char* kInterruption = "MathInteruptedOperator_ERR_110";
constexpr const char* kInputName = "InputBody";

// Never returns, so callers can use the checked pointer right after it. The number is a fixed
// label chosen by the caller and need not be unique: 1551 is raised by both the double and the
// vector step methods.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}

// Without a configuration the current level applies, so the version tests below then compare
// against that level and not against a recorded one.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// A new journal list that receives a copy of `journal`'s content.
KyrOrxJournalList* CopyOf(KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration) {
  // The caller owns the list returned. `journal` is dereferenced unchecked, so every caller tests
  // it for null first, while the configuration may be null. Inserting a duplicate leaves the
  // source list with its own content.
  auto* copy = new KyrOrxJournalList(configuration);
  copy->InsertJournal(journal->Duplicate());
  copy->Tass();
  return copy;
}
}  // namespace

// Construction.

KyrGMBaseInfra* KyrPersistentExtTopOperator::InfraOrNew(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrGMBaseInfra* infra) {
  // This is evaluated while the base class is being initialised, so it can't note that it made an
  // infra. The constructor bodies therefore repeat the condition as `!infra && factory` when they
  // call Construct; the two tests must stay the same, or an infra made here would not be marked as
  // owned.
  if (infra || !factory) return infra;
  return new KyrPersistentCellInfra(*factory, configuration, nullptr);
}

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(KyrGeoFactory* factory, KyrBody* body,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrGMBaseInfra* infra,
                                                         bool allowMultiRun,
                                                         bool persistentInfraExpected)
    : KyrAdvancedExtTopOperator(factory, body, configuration,
                                InfraOrNew(factory, configuration, infra)),
      allowMultiRun_(allowMultiRun),
      persistentInfraExpected_(persistentInfraExpected) {
  // The order of these four steps matters. Construct resets persistentContext_ to null, so it must
  // come before the context that attaches itself. The input bodies come after the context because
  // NameInput does nothing without one, and the incremental check comes last because Construct
  // also resets its counter.
  Construct(!infra && factory);
  new KyrtfoPersistentContext(body, this, configuration, 1);  // attaches itself
  CreateInputPersistentBodies();
  CheckForIncrementalMultiRun();
}

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(KyrGeoFactory* factory,
                                                         KyrPersistentBody& body,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrGMBaseInfra& infra, bool allowMultiRun)
    : KyrAdvancedExtTopOperator(factory, configuration, &infra),
      allowMultiRun_(allowMultiRun),
      persistentInfraExpected_(true) {
  // The infra belongs to the caller here, hence `false`: it is never marked as owned by this
  // constructor.
  Construct(false);
  KyrPersistentCellInfra* persistent = GetPersistentCellInfra();
  // The persistent body is recorded only if the base class accepts the plain body behind it, so
  // both input lists stay in step.
  if (KyrAdvancedExtTopOperator::AppendInputBody(persistent->GetBodyFromPersistentBody(&body)))
    inputPersistentBodies_.Append(&body);
  // When no plain body is found no context is made, and RunOperator will stop with failure 1135
  // unless ReplacePersistentContext has supplied one by then.
  if (KyrBody* first = persistent->GetBodyFromPersistentBody(&body))
    new KyrtfoPersistentContext(first, this, configuration, 1);
  AttachSharedInputs();
  CheckForIncrementalMultiRun();
}

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(KyrGeoFactory* factory,
                                                         const KyrListPtrKyrBody& bodies,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrGMBaseInfra* infra,
                                                         bool allowMultiRun,
                                                         bool persistentInfraExpected)
    : KyrAdvancedExtTopOperator(factory, bodies, configuration,
                                InfraOrNew(factory, configuration, infra)),
      allowMultiRun_(allowMultiRun),
      persistentInfraExpected_(persistentInfraExpected) {
  Construct(!infra && factory);
  // These lists count from 1, so `bodies[1]` is the first body. An empty list or a null first body
  // leaves the operator without a context.
  if (bodies.Size() > 0 && bodies[1]) new KyrtfoPersistentContext(bodies[1], this, configuration, 1);
  CreateInputPersistentBodies();
  CheckForIncrementalMultiRun();
}

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(
    KyrGeoFactory* factory, const KyrListPtrKyrPersistentBody& bodies,
    KyrSoftwareConfiguration* configuration, KyrGMBaseInfra& infra, bool allowMultiRun)
    : KyrAdvancedExtTopOperator(factory, configuration, &infra),
      allowMultiRun_(allowMultiRun),
      persistentInfraExpected_(true) {
  Construct(false);
  KyrPersistentCellInfra* persistent = GetPersistentCellInfra();
  // Every persistent body is recorded, in the caller's order, so position i in
  // inputPersistentBodies_ is position i in `bodies`.
  for (KyrPersistentBody* body : bodies) {
    KyrAdvancedExtTopOperator::AppendInputBody(persistent->GetBodyFromPersistentBody(body));
    inputPersistentBodies_.Append(body);
  }
  if (bodies.Size() > 0)
    if (KyrBody* first = persistent->GetBodyFromPersistentBody(bodies[1]))
      new KyrtfoPersistentContext(first, this, configuration, 1);
  AttachSharedInputs();
  CheckForIncrementalMultiRun();
}

KyrPersistentExtTopOperator::KyrPersistentExtTopOperator(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrGMBaseInfra* infra, bool allowMultiRun)
    : KyrAdvancedExtTopOperator(factory, configuration, InfraOrNew(factory, configuration, infra)),
      allowMultiRun_(allowMultiRun),
      persistentInfraExpected_(true) {
  Construct(!infra && factory);
  // There is no input body to build the context on, so it is given the factory. Inputs can be
  // added afterwards through AppendInputBody or AppendInputPersistentBody.
  new KyrtfoPersistentContext(factory, this, configuration, 1);
  CreateInputPersistentBodies();
  CheckForIncrementalMultiRun();
}

void KyrPersistentExtTopOperator::Construct(bool made) {
  if (made) OwnTheInfra();
  InitPersistentOperator();
}

// Puts the state that lasts across runs into its starting position. It must run before a context
// attaches itself, since it clears persistentContext_ without deleting anything.
void KyrPersistentExtTopOperator::InitPersistentOperator() {
  firstRunPending_ = true;
  resultPersistentBody_ = nullptr;
  lastResultJournal_ = nullptr;
  savedInputJournal_ = nullptr;
  persistentContext_ = nullptr;
  inputWorkPersistentBody_ = nullptr;
  copyOfMainError_ = nullptr;
  bodyTracker_ = nullptr;
  numberOfRuns_ = 0;
  multiRunForReplay_ = false;
  nbIncrementalRuns_ = 0;
  inputAsOutputProtection_ = true;
  KyrAppPerfTrackerUtilities::StartPersistentOperatorConstr(this);
  KyrtfoPTraceStart(this);
}

// For constructors whose inputs are already persistent: nothing is created in the infra. Only the
// first body is attached to the informer, while each one gets the input name.
void KyrPersistentExtTopOperator::AttachSharedInputs() {
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  if (inputPersistentBodies_.Size() > 0)
    infra->AttachPersistentBodyToCellInformer(inputPersistentBodies_[1], informer_);
  if (persistentContext_)
    for (KyrPersistentBody* body : inputPersistentBodies_) NameInput(body);
}

void KyrPersistentExtTopOperator::NameInput(KyrPersistentBody* body) {
  if (persistentContext_ && body)
    persistentContext_->PutNameAndColorOnInputPBody(body, kInputName, -1, -1, -1, -1);
}

// The parts are released while the infra can still be reached, and each pointer is cleared once
// its object is gone, so that later steps and base class destructors don't meet a stale one.
KyrPersistentExtTopOperator::~KyrPersistentExtTopOperator() {
  KyrAppPerfTrackerUtilities::EndPersistentOperatorDestr(1);
  KyrtfoPTraceEnd(this);
  inputPersistentBodies_.RemoveAll();
  // The replay's run transaction goes with the operator that made it (and only that one).
  if (GetReadOrxReplayMode() && IsInfraOwner() && replayTransaction_ &&
      KyrOrxTransaction::TrueSearch(KyrOrxOperatorRunTransaction::kKind) == replayTransaction_)
    delete replayTransaction_;
  replayTransaction_ = nullptr;
  // The test comes first because GetPersistentCellInfra throws when the infra is not a persistent
  // one, and a destructor must not let an exception out.
  if (IsPersistentCellInfra()) GetPersistentCellInfra()->CleanInputDataCarrier(this);
  if (copyOfMainError_) copyOfMainError_->Flush();
  delete copyOfMainError_;
  copyOfMainError_ = nullptr;
  firstRunPending_ = allowMultiRun_ = multiRunForReplay_ = persistentInfraExpected_ = false;
  nbIncrementalRuns_ = 0;
  numberOfRuns_ = 0;
  inputAsOutputProtection_ = false;
  delete bodyTracker_;
  bodyTracker_ = nullptr;
  delete lastResultJournal_;
  lastResultJournal_ = nullptr;
  delete savedInputJournal_;
  savedInputJournal_ = nullptr;
  // The member is cleared before the delete, so anything that asks this operator for its context
  // meanwhile finds none. The base class may hold the same object as its basic context; in that
  // case its link is reset too, or it would keep a pointer to a deleted context.
  KyrtfoPersistentContext* persistent = persistentContext_;
  persistentContext_ = nullptr;
  if (GetBasicContext() == static_cast<KyrtfoContext*>(persistent)) {
    delete persistent;
    ReplaceBasicContext(nullptr, 0);
  } else {
    delete persistent;
  }
  inputWorkPersistentBody_ = nullptr;
  resultPersistentBody_ = nullptr;
}

// Contexts and infrastructure.

void KyrPersistentExtTopOperator::ReplacePersistentContext(KyrtfoPersistentContext* context,
                                                           unsigned char) {
  persistentContext_ = context;
}

// Throws where there is no context, so the pointer returned is never null. Methods that can do
// without a context test persistentContext_ directly.
KyrtfoPersistentContext* KyrPersistentExtTopOperator::GetPersistentContext() const {
  if (!persistentContext_) Fail(724);
  return persistentContext_;
}

// Throws when there is no infra or it isn't a persistent one. Some methods call it just for that
// check and drop the result; IsPersistentCellInfra asks the same question without throwing.
KyrPersistentCellInfra* KyrPersistentExtTopOperator::GetPersistentCellInfra() const {
  KyrGMBaseInfra* infra = GetBaseInfraOrNull();
  KyrPersistentCellInfra* persistent = infra ? infra->GetAsPersistentInfra() : nullptr;
  if (!persistent) Fail(443);
  return persistent;
}

bool KyrPersistentExtTopOperator::IsPersistentCellInfra() const {
  KyrGMBaseInfra* infra = GetBaseInfraOrNull();
  return infra && infra->GetAsPersistentInfra();
}

// The configuration comes from the infra, so this throws without a persistent one. That is why the
// journal methods and GetResult ask IsPersistentCellInfra first and otherwise pass a null
// configuration.
KyrSoftwareConfiguration* KyrPersistentExtTopOperator::GetSoftwareConfiguration() const {
  return GetPersistentCellInfra()->GetSoftwareConfiguration();
}

// Inputs.

int KyrPersistentExtTopOperator::AppendInputBody(KyrBody* body, bool makePersistent,
                                                 KyrPersistentBody** persistent) {
  // The base class decides first, and a refusal ends the call with 0. With makePersistent off the
  // call succeeds without making a persistent body, and `*persistent` is left as the caller set
  // it.
  if (!KyrAdvancedExtTopOperator::AppendInputBody(body)) return 0;
  if (!makePersistent) return 1;
  KyrPersistentBody* made = GetPersistentCellInfra()->AppendInputBody(
      body, informer_, CastToKyrGMTessformExtTopOperator() != nullptr);
  if (!made) return 0;
  inputPersistentBodies_.Append(made);
  NameInput(made);
  if (persistent) *persistent = made;
  return 1;
}

int KyrPersistentExtTopOperator::AppendInputPersistentBody(KyrPersistentBody* body,
                                                           bool appendToInfra) {
  if (!body) return 0;
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  const int appended = KyrAdvancedExtTopOperator::AppendInputBody(infra->GetBodyFromPersistentBody(body));
  if (appended) {
    // A persistent body is listed once here even if it is appended twice.
    if (!inputPersistentBodies_.Locate(body)) inputPersistentBodies_.Append(body);
    NameInput(body);
  }
  // For a shared infra, or when the caller asks not to touch the infra, the base class's answer is
  // returned. Otherwise the infra is asked as well and its answer alone becomes the return value.
  if (IsInfraShared() || !appendToInfra) return appended;
  return infra->AppendInputPersistentBody(body) ? 1 : 0;
}

void KyrPersistentExtTopOperator::CreateInputPersistentBodies() {
  const KyrListPtrKyrBody& bodies = GetRefInputBodies();
  // When no persistent infra is expected nothing is made and the list stays empty; GetInputBody
  // then serves the base class's bodies. Testing the flag inside the loop also keeps
  // GetPersistentCellInfra from throwing in that case.
  for (KyrBody* body : bodies)
    if (persistentInfraExpected_)
      inputPersistentBodies_.Append(GetPersistentCellInfra()->AppendInputBody(body, informer_, true));
  if (persistentContext_ && inputPersistentBodies_.Size() > 0)
    for (KyrPersistentBody* body : inputPersistentBodies_) NameInput(body);
}

int KyrPersistentExtTopOperator::ReplaceInputBody(KyrBody* body, int index, bool makePersistent,
                                                  KyrPersistentBody** persistent) {
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  // Called for its check only: a missing context stops the replacement before the base class has
  // changed its own list.
  GetPersistentContext();
  int code = KyrAdvancedExtTopOperator::ReplaceInputBody(body, index);
  if (code == 0) return 0;
  // Positions are looked up in a local list, from 1, with the work body placed after the inputs.
  // An index outside it leaves `previous` null; the persistent part is then skipped and the base
  // class's code is returned.
  KyrListPtrKyrPersistentBody working = inputPersistentBodies_;
  if (inputWorkPersistentBody_) working.Append(inputWorkPersistentBody_);
  KyrPersistentBody* previous =
      index >= 1 && index <= working.Size() ? working[index] : nullptr;
  if (makePersistent && previous) {
    KyrPersistentBody* made =
        infra->AppendInputBody(body, informer_, CastToKyrGMTessformExtTopOperator() != nullptr);
    if (!made) Fail(941);
    if (index <= inputPersistentBodies_.Size()) inputPersistentBodies_[index] = made;
    code = 1;
    NameInput(made);
    if (persistent) *persistent = made;
    // The old body leaves the infra only after the new one has been made and stored, so a failure
    // to make the new one leaves the old one in place.
    infra->RemoveBody(previous, true);
  }
  return code;
}

// Puts `body` at `index` and moves the body that was there to the end, then drops repeats and
// keeps first occurrences. With inputs A, B, C, index 1 and body C, the list goes through C, B, C,
// A and ends as C, B, A. If `body` was not listed before, the list grows by one.
void KyrPersistentExtTopOperator::ReplaceInputPersistentBodyOrder(int index,
                                                                  KyrPersistentBody* body) {
  if (index < 1 || index > inputPersistentBodies_.Size() || !inputPersistentBodies_[index])
    Fail(517);
  KyrPersistentBody* there = inputPersistentBodies_[index];
  inputPersistentBodies_[index] = body;
  inputPersistentBodies_.Append(there);
  KyrListPtrKyrPersistentBody unique;
  for (KyrPersistentBody* entry : inputPersistentBodies_)
    if (!unique.Locate(entry)) unique.Append(entry);
  inputPersistentBodies_ = unique;
}

KyrPersistentBody* KyrPersistentExtTopOperator::ComputeInputPersistentBodyWithJournal(
    KyrBody* body, KyrOrxJournalList* journal) {
  if (!body || !journal) Fail(528);
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  // The work body, when there is one, is preferred to the first input as the body that the journal
  // refers to.
  KyrPersistentBody* reference = inputWorkPersistentBody_;
  if (!reference && inputPersistentBodies_.Size() > 0) reference = inputPersistentBodies_[1];
  auto* copy = new KyrOrxJournalList(GetSoftwareConfiguration());
  // The infra needs a journal written in cells. One written in cell manifolds is translated, and
  // any other is duplicated; either way the work is done on `copy`, which is deleted below, and
  // the caller keeps its own journal.
  if (KyrtfoJournalUtil::IsACellManifoldJournal(journal)) {
    infra->CreateJournalOfCellsFromJournalOfCellManifolds(*journal, *copy);
  } else {
    copy->InsertJournal(journal->Duplicate());
    copy->Tass();
  }
  KyrListPtrKyrPersistentBody references;
  references.Append(reference);
  KyrRawCollint modes;
  modes.Append(1);
  KyrPersistentBody* made =
      infra->CreatePersistentBodyFromJournal(body, references, modes, copy, true, false, true);
  delete copy;
  // The new body is registered with the infra as an input but is not added to
  // inputPersistentBodies_; that is left to the caller.
  infra->AppendInputPersistentBody(made);
  return made;
}

// Looks in turn at the work body, the first persistent input and the first body of the base class,
// and throws instead of returning null. Setting skipWorkBody passes over both persistent choices,
// not just the work body, so the original input body comes back.
KyrBody* KyrPersistentExtTopOperator::GetInputBody(unsigned char skipWorkBody) const {
  if (persistentInfraExpected_ && !skipWorkBody) {
    KyrPersistentBody* reference = inputWorkPersistentBody_;
    if (!reference && inputPersistentBodies_.Size() > 0) reference = inputPersistentBodies_[1];
    if (reference) {
      KyrBody* body = GetPersistentCellInfra()->GetBodyFromPersistentBody(reference);
      if (!body) Fail(475);
      return body;
    }
  }
  const KyrListPtrKyrBody& bodies = GetRefInputBodies();
  if (bodies.Size() == 0 || !bodies[1]) Fail(484);
  return bodies[1];
}

KyrPersistentBody* KyrPersistentExtTopOperator::GetInputPersistentBody(unsigned char skipWorkBody,
                                                                       int index) const {
  // The work body takes precedence whatever the index is. With skipWorkBody set, the index counts
  // from 1 and one out of range gives null.
  if (inputWorkPersistentBody_ && !skipWorkBody) return inputWorkPersistentBody_;
  if (index >= 1 && index <= inputPersistentBodies_.Size()) return inputPersistentBodies_[index];
  return nullptr;
}

void KyrPersistentExtTopOperator::GetInputPersistentBodies(KyrListPtrKyrPersistentBody& bodies,
                                                           unsigned char skipWorkBody) const {
  // This replaces what the caller's list held, whereas GetLocalInputPersistentBodyList and
  // GetPersistentBodiesNecessaryForNextRun add to it.
  bodies = inputPersistentBodies_;
  if (inputWorkPersistentBody_ && !skipWorkBody) bodies.Append(inputWorkPersistentBody_);
}

void KyrPersistentExtTopOperator::GetLocalInputPersistentBodyList(
    KyrListPtrKyrPersistentBody& bodies) {
  for (KyrPersistentBody* body : inputPersistentBodies_) bodies.Append(body);
}

// Stops at the first body whose factory differs from the operator's. A null body, or one without a
// factory, met before that is an internal error; no inputs at all gives false.
bool KyrPersistentExtTopOperator::AreInputsMultiFactory() const {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Fail(1103);
  for (KyrBody* body : GetRefInputBodies()) {
    KyrGeoFactory* own = body ? body->GetFactory() : nullptr;
    if (!own) Fail(1112);
    if (own != factory) return true;
  }
  return false;
}

// Covers the inputs and the work body but not the result, which
// GetPersistentBodiesNecessaryForNextRun does add.
bool KyrPersistentExtTopOperator::IsBodyToBeKeptForNextRuns(KyrPersistentBody* body) {
  if (!body) return false;
  return inputPersistentBodies_.Locate(body) || body == inputWorkPersistentBody_;
}

// CleanDataBeforeRunForMultiRun removes from the infra the persistent bodies that are not in this
// list, so a body that must outlive a run has to appear here.
void KyrPersistentExtTopOperator::GetPersistentBodiesNecessaryForNextRun(
    KyrListPtrKyrPersistentBody& bodies) const {
  for (KyrPersistentBody* body : inputPersistentBodies_) bodies.Append(body);
  if (inputWorkPersistentBody_) bodies.Append(inputWorkPersistentBody_);
  if (resultPersistentBody_) bodies.Append(resultPersistentBody_);
}

KyrtfoStreamableAlgoElt* KyrPersistentExtTopOperator::GetInputDataObject(int) { return nullptr; }

void KyrPersistentExtTopOperator::UpdateAgentInputDataCarrier(
    KyrtfoAgentInputDataCarrier* carrier) {
  if (!carrier) Fail(1915);
  carrier->SetUpdated(true);
}

// Result and journal.

KyrPersistentBody* KyrPersistentExtTopOperator::GetResultPersistentBodyForSharedInfra() const {
  // The persistent result is given out only when the infra is shared. Otherwise the caller gets
  // null even after a successful run and has to use GetResult.
  if (IsInfraShared()) return resultPersistentBody_;
  KyrOrxnull(kSource, __LINE__);
  return nullptr;
}

void KyrPersistentExtTopOperator::SetPersistentResultBody(KyrPersistentBody* body) {
  // With no persistent infra expected there is nothing to clear, and returning here avoids the
  // throw of GetPersistentCellInfra.
  if (!persistentInfraExpected_ && !body) return;
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  // An input returned as the result would make both the same persistent body. With the protection
  // on, the result becomes a duplicate with manifolds of its own; with it off, the input itself is
  // recorded as the result.
  if (inputAsOutputProtection_ && body && infra->IsAnInputBody(body)) {
    KyrPersistentBody* duplicate = infra->DuplicatePersistentBody(body);
    if (!duplicate) Fail(600);
    infra->CreateManifolds(duplicate, nullptr, persistentContext_);
    body = duplicate;
  }
  // The persistent result and the plain one are set together. Code that changes one without the
  // other makes GetResult and the persistent result disagree.
  resultPersistentBody_ = body;
  SetResult(body ? infra->GetBodyFromPersistentBody(body) : nullptr);
}

void KyrPersistentExtTopOperator::SetJournalForLastResult(KyrOrxJournalList* journal,
                                                          unsigned char copy,
                                                          unsigned char force) {
  // A stored journal isn't replaced by one without items unless `force` is set. With `copy` off
  // the caller has handed its journal over, so the rejected one is deleted here. With `copy` on, a
  // null journal discards the stored one, while an empty journal changes nothing and stays with
  // the caller.
  if (lastResultJournal_ && KyrtfoJournalUtil::ComputeNbJournalItem(journal) == 0 && !force) {
    if (!copy && journal != lastResultJournal_) {
      delete journal;
    } else if (!journal) {
      delete lastResultJournal_;
      lastResultJournal_ = nullptr;
    }
    return;
  }
  KyrOrxJournalList* used = journal;
  if (copy && journal)
    used = CopyOf(journal, IsPersistentCellInfra() ? GetSoftwareConfiguration() : nullptr);
  // The copy is made before this delete, so passing the stored journal itself with `copy` on
  // works. With `copy` off and the same pointer, the test prevents deleting the list that is about
  // to be kept.
  if (lastResultJournal_ != used) delete lastResultJournal_;
  lastResultJournal_ = used;
}

bool KyrPersistentExtTopOperator::SetPersistentBodyResultAndLastJournalResult(
    KyrPersistentBody* body, KyrOrxJournalList* journal, unsigned char copy) {
  // Setting the same body again while a journal is stored changes nothing. The false return also
  // tells the caller that the journal was not taken, so with `copy` off it still owns it.
  if (body == resultPersistentBody_ && lastResultJournal_) return false;
  SetPersistentResultBody(body);
  SetJournalForLastResult(journal, copy, 0);
  return true;
}

// Adds to the stored journal where SetJournalForLastResult replaces it. With `copy` off the list
// is handed over, either merged or kept as the stored one. A null journal changes nothing.
void KyrPersistentExtTopOperator::InsertJournalForLastResult(KyrOrxJournalList* journal,
                                                             unsigned char copy) {
  KyrOrxJournalList* used = journal;
  if (copy && journal)
    used = CopyOf(journal, IsPersistentCellInfra() ? GetSoftwareConfiguration() : nullptr);
  if (lastResultJournal_) {
    if (used) lastResultJournal_->InsertJournal(used);
  } else {
    lastResultJournal_ = used;
  }
}

void KyrPersistentExtTopOperator::ClearJournal(KyrOrxJournalList* journal) {
  if (!journal) return;
  // Each pass asks again for an item, since the previous one has been removed. A refused removal
  // ends the loop, which would otherwise meet the same item forever, and the operator is then
  // dumped with an error title. The list itself is kept.
  while (KyrOrxJournal* item = journal->Next())
    if (!journal->RemoveReport(item)) break;
  if (journal->Next()) DumpOperatorName(KyrOrxOutput::GetOut(), "ERROR ERROR ERROR  ---  ClearJournal()");
}

// Multi-run.

bool KyrPersistentExtTopOperator::IsMultipleRun() {
  // Asking the question has a side effect in replay: one bit is added to the mode flags, and the
  // others are left as they are.
  if (allowMultiRun_ && multiRunForReplay_) SetModeFlags(GetModeFlags() | 0x20000);
  return allowMultiRun_;
}

void KyrPersistentExtTopOperator::CheckForIncrementalMultiRun() {
  if (!AllowMultiRun()) return;
  const bool debug = KyrOrxDebugAvailable();
  if (debug && KyrVqSwitch::DebugInteger("KyrtfoRunOptions_SameInputAsPreviousRun") != 0) return;
  // Outside debug the count is 0, and RunOperator changes values step by step only when it is
  // above 1.
  nbIncrementalRuns_ = debug ? KyrVqSwitch::DebugInteger("KyrOrxReplay_NbRuns") : 0;
}

// Must run before CleanResultForMultiRun: resultPersistentBody_ still names the previous result at
// this point, so that body is among those kept. The errors and warnings are cleared even when
// several runs aren't allowed, because RunOperator reads the infra's last error after the run and
// would take an old one for its own.
void KyrPersistentExtTopOperator::CleanDataBeforeRunForMultiRun() {
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  if (AllowMultiRun()) {
    KyrListPtrKyrPersistentBody keep;
    GetPersistentBodiesNecessaryForNextRun(keep);
    infra->RemoveAllPersistentBodiesExceptList(keep);
  }
  infra->RemoveLastError();
  infra->ReleaseLastWarning();
  infra->ResetInvalidBodyDetected();
}

// Leaves no result, best result, journal or error copy from the previous run. The error copy has
// to go in particular, since SetCopyOfMainError fails when one is already there.
void KyrPersistentExtTopOperator::CleanResultForMultiRun() {
  SetResult(nullptr);
  if (persistentInfraExpected_) {
    GetPersistentCellInfra();
    resultPersistentBody_ = nullptr;
    SetResult(nullptr);
  }
  if (persistentContext_) persistentContext_->CleanBestResultPersistentBody();
  delete lastResultJournal_;
  lastResultJournal_ = nullptr;
  if (copyOfMainError_) copyOfMainError_->Flush();
  delete copyOfMainError_;
  copyOfMainError_ = nullptr;
}

void KyrPersistentExtTopOperator::SetAllowMultiRunOrxReplay(bool value, bool onlyForTest) {
  if (onlyForTest && !GetTFOOnlyForTestStatus("MultiRun")) return;
  multiRunForReplay_ = value;
}

// Interruption.

void KyrPersistentExtTopOperator::TransfertInterruptionToOtherContext(KyrtfoContext* context) {
  // Only a request is passed on. If none was made here, one already set on the other context is
  // left standing.
  if (context && GetInterruptionRequested(0)) context->SetInterruptionRequested(1);
}

// The run.

int KyrPersistentExtTopOperator::RunAdvancedOperator() {
  // Running a persistent operator goes through RunOperator and RunPersistentOperator, so reaching
  // this entry is an internal error.
  KyrThrow(KyrtfoCreateInternalOperatorError(kSource, 755, this), kSource, 755);
}

// Returns 0 on success and 1 when a further run is refused; every other failure is thrown. Work on
// the infra as a whole, such as cleaning it, collecting warnings and reading its last error, is
// done only when this operator owns it, since a shared infra also serves others.
int KyrPersistentExtTopOperator::RunOperator() {
  const bool owned = IsInfraOwner();
  if (owned) KyrAppPerfTrackerUtilities::StartPersistentOperator(this);
  int code = 0;
  TFOTraceFollowRunOfFirstOperator(this, 1);
  if (!persistentContext_) Fail(1135);
  IncrementNumberOfRun();
  // Without multi-run, a second call does no work and returns 1 without throwing. The run was
  // counted just above, so refused calls count too.
  if (!allowMultiRun_ && !firstRunPending_) {
    if (owned) KyrAppPerfTrackerUtilities::EndPersistentOperator(static_cast<unsigned char>(0));
    TFOTraceFollowRunOfFirstOperator(this, 1);
    return 1;
  }
  KyrPersistentCellInfra* infra = GetPersistentCellInfra();
  infra->SetDRepBehavior(GetDRepBehavior());
  persistentContext_->CreateProgressBarManager();
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int runLevel = LevelOf(configuration, "KyrPersistentExtTopOperator::RunOperator");
  // The first run keeps a copy of what the caller's journal already held. Each later run empties
  // that journal and puts a duplicate of the copy back, so it starts from the same content instead
  // of piling up the reports of earlier runs.
  if (GetNumberOfRun() == 1) {
    if (owned) infra->SetLiveBodyAllowed(GetLiveBodyAllowed());
    if (journal && journal->GetNumberOfChildren() > 0) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "Run # " << GetNumberOfRun() << "  --- Operator : "
          << (OperatorIdOrNull() ? OperatorIdOrNull() : "Unknown") << "  ---  "
          << "ERROR ERROR ERROR  ---  Input Journal Not Empty" << "\n";
      journal->Dump(out);
      delete savedInputJournal_;
      savedInputJournal_ = CopyOf(
          journal,
          runLevel >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4 ? configuration
                                                                               : nullptr);
    }
    firstRunPending_ = false;
  } else if (journal) {
    ClearJournal(journal);
    if (savedInputJournal_) journal->InsertJournal(savedInputJournal_->Duplicate());
  }
  if (owned) persistentContext_->CreateBodyForCleanNewerUnusedGeometry();
  // Only the first operator changes its values. An operator run inside another leaves its own
  // alone, so a step is not applied twice.
  if (nbIncrementalRuns_ > 1 && TFOTraceIsFirstOperator(this)) ModifyValueForIncrementalMultiRun();

  // The caught error stays alive in `caught` until it is thrown again.
  std::exception_ptr caught;
  KyrError* error = nullptr;
  try {
    // If the hook declines, the cleaning and the run are both skipped, so the previous result and
    // journal stay. `code` remains 0, and the call ends as a success unless the infra's last error
    // says otherwise.
    if (JustBeforeRunPersistentOperator()) {
      ResetAgentInputDataCarrier();
      if (owned) CleanDataBeforeRunForMultiRun();
      CleanResultForMultiRun();
      code = RunPersistentOperator();
      if (code == 0) code = JustAfterRunSpecialInterruptCheck();
    }
    JustAfterRunPersistentOperator();
  } catch (KyrError& thrown) {
    caught = std::current_exception();
    error = &thrown;
  }
  const bool succeeded = !error && code == 0;
  TFOTraceFollowRunOfFirstOperator(this, succeeded ? 1 : 0);
  // From here to the journal the steps serve success and failure alike, which is why the caught
  // error is thrown again only further down.
  if (persistentContext_) persistentContext_->CreateAllReps(OperatorIdOrNull());
  if (owned) TransfertWarningList();
  CleanMemoryAfterRunPersistentOperator();
  persistentContext_->CleanNewerUnusedGeometry();
  // An interrupted run also hands over its journal, because GetResult may still deliver a body for
  // it. After any other error nothing is added to the caller's journal. A copy is inserted, so
  // lastResultJournal_ stays with the operator.
  if ((succeeded || IsInterruption(error)) && journal) {
    if (lastResultJournal_)
      journal->InsertJournal(CopyOf(
          lastResultJournal_,
          runLevel >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 ? configuration
                                                                               : nullptr));
    CheckJournalForDebug(journal);
  }
  KyrTopOpInError* lastError = owned ? infra->GetLastError() : nullptr;
  // A last error at this level makes the run fail even though it returned 0. With a code of 0, a
  // last error at another level doesn't.
  if (lastError && infra->GetLastErrorLevel() == KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup)
    code = 1;
  if (!error && code == 0) {
    if (owned) KyrAppPerfTrackerUtilities::EndPersistentOperator(static_cast<long>(code));
    return 0;
  }
  if (owned) KyrAppPerfTrackerUtilities::EndPersistentOperator(static_cast<unsigned char>(0));
  if (error) {
    if (IsInterruption(error)) persistentContext_->SetInterruptionRequested(1);
    if (GetReadOrxReplayMode()) {
      // The copy for the replay prefers the infra's last error to the caught one. It is taken now
      // because each path below leaves by throwing.
      if (lastError)
        SetCopyOfMainError(lastError);
      else if (error->IsAKindOf("KyrTopOpInError"))
        SetCopyOfMainError(static_cast<KyrTopOpInError*>(error));
    }
    // The caught error goes out unchanged when the infra has no last error or has that same one.
    // When they differ, the caught one is flushed and the infra's is thrown in its place.
    if (!lastError || static_cast<KyrError*>(lastError) == error) std::rethrow_exception(caught);
    error->Flush();
    ThrowTakenLastError(infra, 1364);
  }
  // Nothing was caught, but the code is not 0. An interruption is reported first, then the infra's
  // last error, and a general internal error if neither explains the failure.
  if (GetInterruptionRequested(0))
    KyrThrow(KyrInputError(kInterruption, "KyrMathematics"), kSource, 1370);
  if (lastError) {
    SetCopyOfMainError(lastError);
    if (owned) ThrowTakenLastError(infra, 1380);
    KyrThrow(KyrTopOpInError(*lastError), kSource, 1380);
  }
  KyrThrow(KyrtfoCreateInternalOperatorError(kSource, 1384, this), kSource, 1384);
}

KyrBody* KyrPersistentExtTopOperator::GetResult() {
  KyrBody* result = nullptr;
  if (!GetInterruptionRequested(0)) {
    TFOTraceLevelN(2, 44, "GetResult without Interruption\n");
    result = KyrAdvancedExtTopOperator::GetResult();
  } else if (persistentContext_) {
    TFOTraceLevelN(2, 44, "GetResult after Interruption\n");
    result = KyrAdvancedExtTopOperator::GetResult();
    // The best result is fetched only when no result is stored. It is then stored as the result,
    // so a later call finds it and doesn't go through this again.
    if (!result) {
      auto* journal = new KyrOrxJournalList(IsPersistentCellInfra() ? GetSoftwareConfiguration()
                                                                    : nullptr);
      result = persistentContext_->GetBodyAndJournalFromBestResultPersistentBody(journal);
      SetResult(result);
      SetPersistentResultBody(persistentContext_->GetBestResultPersistentBody());
      if (KyrOrxJournalList* callers = GetTopData().GetJournal()) {
        // RunOperator may already have inserted a journal after the interruption. It is emptied
        // first so that the caller's journal describes only the body returned here.
        ClearJournal(callers);
        callers->InsertJournal(journal->Duplicate());
        callers->Tass();
      }
      delete journal;
    }
  }
  if (KyrOrxOutput* trace = GetTFOTraceOuput(2, KyrtfoUtilTrace_Interrupt)) {
    TFOTraceRestoreOrxoutForNoSpam();
    *trace << "GetResult Body Tag" << KyrtfoTagStreams::TagOf(result) << "\n";
    TFOTraceDisableOrxoutForNoSpam();
  }
  if (persistentContext_ && result) {
    // When the context works with two different factories, the result is also sent to the explicit
    // one.
    KyrGeoFactory* implicit = persistentContext_->GetFactory(0);
    if (implicit && implicit != persistentContext_->GetFactory(1)) {
      KyrListPtrKyrBody bodies;
      bodies.Append(result);
      KyrtfoUtilDebug::SendToExplicitFactory(bodies);
    }
  }
  return result;
}

// Record and replay.

void KyrPersistentExtTopOperator::SetOrxMode(short mode) {
  if (persistentContext_) persistentContext_->SetOrxMode(mode);
}

void KyrPersistentExtTopOperator::SetCopyOfMainError(const KyrTopOpInError* error) {
  // Does nothing outside replay. In replay the copy may be set once per run:
  // CleanResultForMultiRun frees it, and a second one before that is an internal error. A copy is
  // kept because the error itself is thrown on to the caller.
  if (!GetReadOrxReplayMode() || !error) return;
  if (copyOfMainError_) Fail(828);
  copyOfMainError_ = new KyrTopOpInError(*error);
}

KyrTopOpInError* KyrPersistentExtTopOperator::GetCopyOfMainError() const {
  return GetReadOrxReplayMode() ? copyOfMainError_ : nullptr;
}

void KyrPersistentExtTopOperator::CreateOrxRunTransactionForOrxReplay(int) {
  if (!GetReadOrxReplayMode() || !IsInfraOwner()) return;
  const int kind = KyrOrxOperatorRunTransaction::kKind;
  if (!KyrOrxTransaction::AreUsed() || !(KyrOrxTransaction::GetKindsInUse() & kind)) return;
  // A transaction of this kind that is already there is left in use, and replayTransaction_ then
  // isn't set here. The destructor relies on that to delete only the one it made.
  if (KyrOrxTransaction::TrueSearch(kind)) return;
  try {
    replayTransaction_ = new KyrOrxOperatorRunTransaction(GetFactory());
  } catch (KyrError& error) {
    // A transaction that cannot be made doesn't stop the replay: the error is flushed and the
    // operator goes on without one. Only the "not yet built" kind is passed on.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

void KyrPersistentExtTopOperator::CreateTFOFileWithAdditionalName() {
  if (IsInfraOwner()) GetPersistentCellInfra()->CreateTFOFileWithAdditionalName(this);
}

void KyrPersistentExtTopOperator::WriteMultiInputData(KyrOrxStream& stream) {
  if (persistentContext_) KyrtfoPersistentContext::WriteMultiInputData(*persistentContext_, stream);
}

void KyrPersistentExtTopOperator::ReadMultiInputData(KyrOrxStream& stream) {
  if (!persistentContext_ || !GetOperator()) return;
  // The cast gives null when the operator is of another type, and that null is passed on to the
  // reader.
  auto* op = dynamic_cast<KyrPersistentOperator*>(GetOperator());
  KyrtfoPersistentContext::ReadMultiInputData(*persistentContext_, op, stream);
}

void KyrPersistentExtTopOperator::CreateBodyTrackerDebug() {
  // At most one tracker is made, and only while its trace is active. The destructor deletes it.
  if (!bodyTracker_ && KyrtfoBodyTrackerDebug::GetActivateTrace())
    bodyTracker_ = new KyrtfoBodyTrackerDebug(this);
}

// Dumps.

void KyrPersistentExtTopOperator::Dump(KyrOrxOutput& out) {
  out << std::string(120, '-') << "\n";
  KyrAdvancedExtTopOperator::Dump(out);
}

void KyrPersistentExtTopOperator::DumpOperatorName(KyrOrxOutput& out, const char* name) {
  const char* rule = "# ------------------------------------------------ #";
  out << rule << "\n";
  // A given name replaces the operator's identifier, which is how ClearJournal prints its error
  // title. Without either, the frame is printed with an empty line inside.
  const char* shown = name ? name : OperatorIdOrNull();
  if (shown) out << "#     " << shown;
  out << "\n" << rule << "\n";
  KyrListPtrKyrBody copied, uncopied;
  ReadInputBodies(copied, uncopied);
  if (copied.Size() > 0) KyrtfoUtilDebug::DumpList(out, copied, "InputCopyBodies");
  if (uncopied.Size() > 0) KyrtfoUtilDebug::DumpList(out, uncopied, "InputNoCopyBodies");
  out << "\n";
}

// The platform's bodies have no visibility of their own: hiding every body but the result
// leaves nothing to do once the factory is known.
void KyrPersistentExtTopOperator::DumpOutput(KyrOrxOutput& out) {
  GetPersistentCellInfra();
  KyrExtTopOperator::DumpOutput(out);
  if (GetReadOrxReplayMode() && copyOfMainError_)
    KyrtfoUtilDebug::DumpTopOpInError(out, copyOfMainError_, "Result Main Error :");
  if (KyrTopOpInError* warning = GetBaseInfra()->GetLastWarning())
    KyrtfoUtilDebug::DumpTopOpInError(out, warning, "Result Main Warning :");
  DumpLiveOutput(out);
  if (!GetFactory()) Fail(1806);
}

// Incremental multi-run.

int KyrPersistentExtTopOperator::IncrementalStep() const {
  const int n = nbIncrementalRuns_;
  int k = static_cast<int>(numberOfRuns_ % static_cast<unsigned>(n));
  return k == 0 ? n : k;
}

void KyrPersistentExtTopOperator::ModifyDoubleForIncrementalMultiRun(double& value,
                                                                     double reference) {
  if (!persistentContext_) Fail(1551);
  const double t = persistentContext_->GetEpsgForRelativeTest();
  double base = 0.0;
  // A reference clearly different from 0 is the starting value. Otherwise a project level supplies
  // it, and if that is also within the tolerance of 0 the start is 0.
  if (std::fabs(reference) > t) {
    base = reference;
  } else {
    const double start = static_cast<double>(
        GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(7)));
    if (std::fabs(start) > t) base = start;
  }
  const int n = nbIncrementalRuns_;
  const int k = IncrementalStep();
  // The value still holds the previous step, so that step is undone before the new one is applied.
  // For a full value of 10, base 0 and n = 4, run 1 gives 2.5; run 2 restores 2.5 * 4 / 1 = 10 and
  // gives 5; runs 3 and 4 give 7.5 and 10. This needs the caller to keep the changed value between
  // runs. Step 1 has nothing to undo: the value is either the original or the full one reached at
  // step n.
  if (k != 1) value = (value - base) * n / (k - 1) + base;
  value = (value - base) * k / n + base;
}

void KyrPersistentExtTopOperator::ModifyIntegerForIncrementalMultiRun(int& value) {
  const int base = GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(7));
  const int n = nbIncrementalRuns_;
  const int k = IncrementalStep();
  if (k != 1) value = (value - base) * n / (k - 1) + base;
  value = (value - base) * k / n + base;
}

void KyrPersistentExtTopOperator::ModifyMathVectorForIncrementalMultiRun(KyrMathVector& vector) {
  if (!persistentContext_) Fail(1551);
  double x, y, z;
  vector.GetCoord(x, y, z);
  // Each coordinate takes the same fraction, so with a base of 0 the vector keeps its direction
  // and only its length changes.
  ModifyDoubleForIncrementalMultiRun(x, 0.0);
  ModifyDoubleForIncrementalMultiRun(y, 0.0);
  ModifyDoubleForIncrementalMultiRun(z, 0.0);
  vector.SetCoord(x, y, z);
}

void KyrPersistentExtTopOperator::ModifyMathTransformationForIncrementalMultiRun(
    KyrMathTransformation& transformation) {
  if (!persistentContext_) Fail(1648);
  const double tolerance = persistentContext_->GetEpsgForRelativeTest();
  // A rotation runs its angle, from 0, about the same axis; a scaling its ratio, from 1, about
  // the same centre; anything else its translation.
  double angle = 0.0;
  KyrMathLine axis;
  // The transformation is rebuilt from its angle and axis, since scaling its coefficients one by
  // one would not give a rotation at the steps in between. The rebuilt one is again a rotation, so
  // the next run can read the angle back and undo the step.
  if (KyrMathIsRotation(transformation, tolerance, angle, axis)) {
    ModifyDoubleForIncrementalMultiRun(angle, 0.0);
    transformation = KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle);
    return;
  }
  KyrMathPoint centre;
  double ratio = 1.0;
  if (KyrMathIsScaling(transformation, tolerance, centre, ratio)) {
    ModifyDoubleForIncrementalMultiRun(ratio, 1.0);
    // This shift keeps the centre fixed, since ratio * centre + centre * (1 - ratio) = centre. For
    // a centre at x = 2 and a full ratio of 3 with n = 2, run 1 uses ratio 2 and shift -2, and 2 *
    // 2 - 2 = 2; run 2 uses ratio 3 and shift -4, and 2 * 3 - 4 = 2.
    const KyrMathVector shift = (centre - KyrMathPoint(0, 0, 0)) * (1.0 - ratio);
    transformation = KyrMathTransformation(KyrMathVector(ratio, 0, 0), KyrMathVector(0, ratio, 0),
                                           KyrMathVector(0, 0, ratio), shift);
    return;
  }
  // Only the translation goes through the steps; the rest of the transformation is applied in full
  // from the first run.
  KyrMathVector translation = transformation.GetTranslation();
  ModifyMathVectorForIncrementalMultiRun(translation);
  transformation.SetTranslation(translation);
}

// The public operator.

const KyrOrxVirtualMetaClass* KyrPersistentOperator::StaticMetaClass() {
  // Made on the first call and reused afterwards, so every operator of this class returns the same
  // object.
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrPersistentOperator", KyrAdvancedOperator::StaticMetaClass());  // kept to the end
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPersistentOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrPersistentOperator::KyrPersistentOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrPersistentExtTopOperator* extension)
    : KyrAdvancedOperator(factory, data, extension) {}

// Null when there is no extension or when it is not a persistent one; the second case is also
// reported through KyrOrxnull. The methods below test for null and then answer null or false, or
// do nothing.
KyrPersistentExtTopOperator* KyrPersistentOperator::GetPersistentOperatorImpl() const {
  KyrAdvancedExtTopOperator* advanced = GetAdvancedOperatorImpl();
  KyrPersistentExtTopOperator* persistent =
      advanced ? advanced->GetAsPersistentExtTopOperator() : nullptr;
  if (advanced && !persistent) KyrOrxnull(__FILE__, __LINE__);
  return persistent;
}

KyrtfoPersistentContext* KyrPersistentOperator::GetContext() const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  return ext ? ext->GetContext() : nullptr;
}

KyrBody* KyrPersistentOperator::GetInputBody() const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  // Passing 1 passes over the work body and the persistent inputs, so this gives the first body
  // the operator was created with or had appended. It throws if there is none.
  return ext ? ext->GetInputBody(1) : nullptr;
}

KyrPersistentBody* KyrPersistentOperator::GetInputPersistentBody(unsigned char skipWorkBody,
                                                                 int index) const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  return ext ? ext->GetInputPersistentBody(skipWorkBody, index) : nullptr;
}

void KyrPersistentOperator::GetPersistentBodiesNecessaryForNextRun(
    KyrListPtrKyrPersistentBody& bodies) const {
  if (KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl())
    ext->GetPersistentBodiesNecessaryForNextRun(bodies);
}

KyrPersistentCellInfra* KyrPersistentOperator::GetPersistentCellInfra() const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  return ext ? ext->GetPersistentCellInfra() : nullptr;
}

KyrPersistentBody* KyrPersistentOperator::GetResultPersistentBody() const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  // Null unless the infra is shared, even after a successful run.
  return ext ? ext->GetResultPersistentBodyForSharedInfra() : nullptr;
}

bool KyrPersistentOperator::IsInfraShared() const {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  return ext && ext->IsInfraShared();
}

void KyrPersistentOperator::SetBestResultMode(unsigned char mode) {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  if (ext && ext->GetContext()) ext->GetContext()->SetBestResultMode(mode);
}

void KyrPersistentOperator::SetParentContext(KyrtfoPersistentContext* context) {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  if (ext && ext->GetContext()) ext->GetContext()->SetParentContext(context);
}

void KyrPersistentOperator::SetInputAsOutputProtection(bool on) {
  if (KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl())
    ext->SetInputAsOutputProtection(on);
}

void KyrPersistentOperator::SetJournalForLastResult(KyrOrxJournalList* journal,
                                                    unsigned char copy, unsigned char force) {
  if (KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl())
    ext->SetJournalForLastResult(journal, copy, force);
}

bool KyrPersistentOperator::SetPersistentBodyResultAndLastJournalResult(
    KyrPersistentBody* body, KyrOrxJournalList* journal, unsigned char copy) {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  // False means either that there is no extension or that nothing was changed. In both cases the
  // journal was not taken over.
  return ext && ext->SetPersistentBodyResultAndLastJournalResult(body, journal, copy);
}

void KyrPersistentOperator::SetPersistentResultBody(KyrPersistentBody* body) {
  if (KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl())
    ext->SetPersistentResultBody(body);
}

void KyrPersistentOperator::TransfertInterruptionToOtherContext(KyrtfoContext* context) {
  if (KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl())
    ext->TransfertInterruptionToOtherContext(context);
}

KyrCellManifoldsManager* KyrPersistentOperator::CreateCellManifoldsManager(
    const KyrListPtrKyrBody& copyBodies, const KyrListPtrKyrBody& noCopyBodies, KyrBody* result,
    KyrOrxJournalList* journal) {
  KyrPersistentExtTopOperator* ext = GetPersistentOperatorImpl();
  if (!ext)
    return KyrAdvancedOperator::CreateCellManifoldsManager(copyBodies, noCopyBodies, result,
                                                           journal);
  KyrSoftwareConfiguration* configuration = ext->GetTopData().GetSoftwareConfiguration();
  // Below this level the base class's manager is used, so a configuration recorded at an older
  // level keeps that behaviour. Without a configuration the current level is compared.
  if (LevelOf(configuration, "KyrPersistentOperator::CreateCellManifoldsManager") <
      KyrOrxVersionLevel_PersistentCell_CreateCellManifoldManager)
    return KyrAdvancedOperator::CreateCellManifoldsManager(copyBodies, noCopyBodies, result,
                                                           journal);
  if (journal) journal->Tass();
  // The persistent manager takes one list, with the bodies to copy first. The two lists are still
  // passed separately to the agents below, which need to know which is which.
  KyrListPtrKyrBody bodies = copyBodies;
  for (KyrBody* body : noCopyBodies) bodies.Append(body);
  KyrCellManifoldsManager* manager =
      ext->GetPersistentCellInfra()->CreateKyrPersistentCellsBasedCellManifoldsManager(bodies,
                                                                                     result);
  if (!manager) return nullptr;
  // The manager belongs to this method until it is returned. If adding the agents throws, it is
  // deleted and the error goes on unchanged.
  try {
    ext->AddDeclarativeManifoldAgents(manager, copyBodies, noCopyBodies, result, journal);
  } catch (...) {
    delete manager;
    throw;
  }
  return manager;
}

// The inputs are written as on a first writing while the record says they were not written yet,
// or asks for them again.
bool KyrPersistentExtTopOperator_FirstWriteInput(KyrOrxStream& stream) {
  KyrOrxStreamRecordObject* record = KyrOrxGetStreamRecordObject(stream);
  if (!record) Fail(418);
  // A missing first record is reported but doesn't alter the answer, which depends on the two
  // flags alone. Neither flag is changed here, so asking twice gives the same answer until the
  // record itself is updated.
  if (!record->first) KyrOrxnull(__FILE__, __LINE__);
  return !record->inputsWritten || record->writeInputsAgain;
}
