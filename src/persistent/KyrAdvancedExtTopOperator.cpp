/*
 * Runs a topological operator between a before hook and an after hook, and merges three sources of
 * failure (return code, thrown KyrError, the infrastructure's last error) into one result.
 * KyrAdvancedOperator is the public face: it fetches its extension and forwards dumps and runs to
 * it. The extension shares the infrastructure and the basic context between its constructors, the
 * run and the destructor, and the shared flag decides who deletes the infrastructure and whether
 * its warnings and last error are taken over. A run needs both objects in place before the derived
 * work starts.
 */
#include "KyrAdvancedExtTopOperator.h"

#include <ctime>
#include <exception>
#include <string>

#include "KyrBody.h"
#include "KyrDRepBehavior.h"
#include "KyrError.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrPGMDRepBehavior.h"
#include "KyrGMBaseInfra.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTFOTrace.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilDebug.h"

KYR_DEFINE_POOL(KyrAdvancedExtTopOperator, kyrorxPoolTEMP, 8)

namespace {
constexpr const char* kSource = "KyrAdvancedExtTopOperator";
// The same identifier serves to recognise a caught interruption and to raise one at the end of a
// run.
constexpr const char* kInterruption = "MathInteruptedOperator_ERR_110";

// The number is a fixed literal that identifies the failure and does not follow the position of
// the call in the file. The class description lists these numbers, so keep them when code moves.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}

bool ProjectOn(int row) {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(row));
}

// The CPU time of the process in milliseconds.
long CpuMilliseconds() { return static_cast<long>(std::clock() * 1000.0 / CLOCKS_PER_SEC); }
}  // namespace

KyrAdvancedExtTopOperator::KyrAdvancedExtTopOperator(KyrGeoFactory* factory,
                                                     const KyrListPtrKyrBody& bodies,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrGMBaseInfra* infra)
    : KyrDRepExtTopOperator(factory, configuration), inputBodies_(bodies) {
  Construct(factory, configuration, infra);
}

KyrAdvancedExtTopOperator::KyrAdvancedExtTopOperator(KyrGeoFactory* factory, KyrBody* body,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrGMBaseInfra* infra)
    : KyrDRepExtTopOperator(factory, configuration) {
  // A null body leaves the list empty: construction still succeeds, and the absence shows up
  // later, when GetMonoInputBody raises 667.
  if (body && !inputBodies_.Locate(body)) inputBodies_.Append(body);
  Construct(factory, configuration, infra);
}

KyrAdvancedExtTopOperator::KyrAdvancedExtTopOperator(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrGMBaseInfra* infra)
    : KyrDRepExtTopOperator(factory, configuration) {
  Construct(factory, configuration, infra);
}

void KyrAdvancedExtTopOperator::Construct(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrGMBaseInfra* infra) {
  infra_ = infra;
  infraShared_ = true;
  // Must come before the context is made, because the initialisation sets the basic context to
  // null without deleting it. In the other order the new context would be lost.
  InitAdvancedOperator(factory, configuration);
  basicContext_ = new KyrtfoContext(factory, this, configuration, 1);
  // An own infrastructure needs a factory. With neither a given infrastructure nor a factory, the
  // pointer stays null, the flag stays shared, and GetBaseInfra raises 539 at the first run.
  if (!infra_ && factory) {
    infra_ = new KyrGMBaseInfra(*factory, configuration, nullptr);
    infraShared_ = false;
  }
}

void KyrAdvancedExtTopOperator::InitAdvancedOperator(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration) {
  // The factory is set here only together with a configuration. With a null configuration both
  // stay as the base constructor left them.
  if (configuration) {
    GetTopData().SetSoftwareConfiguration(configuration);
    SetFactory(factory);
  }
  readReplayMode_ = 0;
  xScaleFactor_ = 1.0;
  numOperatorId_ = static_cast<unsigned>(KyrGiveUniqueAttributeKey());
  ReplaceBasicContext(nullptr, 0);
  runTimer_ = -1;
  // Registers this object under its address. The destructor withdraws the same key first, before
  // anything else is torn down.
  KyrtfoUtilDebug::SetExtTopKeyForPrefixeName(this);
}

KyrAdvancedExtTopOperator::~KyrAdvancedExtTopOperator() {
  KyrtfoUtilDebug::ResetExtTopKeyForPrefixeName(this);
  inputBodies_.RemoveAll();
  readReplayMode_ = 0;
  xScaleFactor_ = 0.0;
  numOperatorId_ = 0;
  runTimer_ = -1;
  // The flag is read at this moment, so an infrastructure given by the caller is deleted too once
  // OwnTheInfra has been called.
  if (!infraShared_) delete infra_;
  infra_ = nullptr;
  delete basicContext_;
  basicContext_ = nullptr;
  if (forcedBehavior_) {
    // The base part is destroyed after this body, so it must not keep a pointer to a behaviour
    // about to be released. A behaviour that someone else has set since is left in place.
    if (GetDRepBehavior() == forcedBehavior_) SetDRepBehavior(nullptr);
    forcedBehavior_->Release();
    forcedBehavior_ = nullptr;
  }
}

// Inputs.

int KyrAdvancedExtTopOperator::AppendInputBody(KyrBody* body) {
  if (!body || inputBodies_.Locate(body)) return 0;
  inputBodies_.Append(body);
  return 1;
}

int KyrAdvancedExtTopOperator::ReplaceInputBody(KyrBody* body, int index) {
  // Positions start at 1: with two bodies, 1 and 2 are accepted, while 0 and 3 answer 0.
  if (!body || index < 1 || index > inputBodies_.Size()) return 0;
  inputBodies_[index] = body;
  return 1;
}

KyrBody* KyrAdvancedExtTopOperator::GetInputBodyWithCheck() const {
  return inputBodies_.Size() == 1 ? inputBodies_[1] : nullptr;
}

KyrBody* KyrAdvancedExtTopOperator::GetMonoInputBody() const {
  if (inputBodies_.Size() != 1 || !inputBodies_[1]) Fail(667);
  return inputBodies_[1];
}

// Infrastructure and contexts.

KyrGMBaseInfra* KyrAdvancedExtTopOperator::GetBaseInfra() const {
  if (!infra_) Fail(539);
  return infra_;
}

KyrtfoContext* KyrAdvancedExtTopOperator::GetContext() const {
  if (!basicContext_) Fail(548);
  return basicContext_;
}

void KyrAdvancedExtTopOperator::ReplaceBasicContext(KyrtfoContext* context,
                                                    unsigned char deleteOld) {
  // Passing the current context back deletes nothing. Without that test the member would point to
  // a deleted object.
  if (deleteOld && basicContext_ && basicContext_ != context) delete basicContext_;
  basicContext_ = context;
}

void KyrAdvancedExtTopOperator::DeleteContextWithCheck(KyrtfoContext* context) {
  // The basic context is spared because the destructor deletes it.
  if (context && context != basicContext_) delete context;
}

unsigned char KyrAdvancedExtTopOperator::GetInterruptionRequested(unsigned char throwIt) const {
  return basicContext_ ? basicContext_->GetInterruptionRequested(throwIt) : 0;
}

const KyrTolerance& KyrAdvancedExtTopOperator::GetTolerance() const {
  if (KyrGeoFactory* factory = GetFactory()) return factory->GetTolerance();
  KyrGeoFactory* factory = GetContext()->GetFactory(1);
  if (!factory) Fail(564);
  return factory->GetTolerance();
}

// Replay support.

void KyrAdvancedExtTopOperator::SetReadOrxReplayMode(unsigned char mode) {
  readReplayMode_ = mode;
  ForceDRepBehavior_Debug();
}

void KyrAdvancedExtTopOperator::StartRunTimerForOrxReplay() {
  if (!readReplayMode_) return;
  // Serves only as a mark: -1 means never started, 0 means started. The reading itself is kept in
  // runTimerStart_.
  runTimer_ = 0;
  runTimerStart_ = CpuMilliseconds();
}

void KyrAdvancedExtTopOperator::GetRunTimeForOrxReplay() {
  if (!readReplayMode_) return;
  // A timer that was never started gives 0. With a start at 1200 and a reading of 1450 now, 250 is
  // printed.
  const long elapsed = runTimer_ < 0 ? 0 : CpuMilliseconds() - runTimerStart_;
  KyrOrxOutput::GetOut() << "# CPU_RunTime = " << static_cast<unsigned>(elapsed)
                         << " ms (AdvancedExtTopOperator)" << "\n\n";
}

void KyrAdvancedExtTopOperator::ForceDRepBehavior_Debug() {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!configuration || !ProjectOn(16)) return;
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(
      KyrtfoUtilDebug::GetLiveSetting_Industry(), configuration, GetFactory());
  if (!context) return;
  KyrPGMDRepBehavior* behavior = KyrCreateDRepBehavior(
      context, KyrtfoUtilDebug::GetLiveSetting_Application(), KyrtfoUtilDebug::GetLiveSetting_Modeler());
  // The new behaviour is installed before the old forced one is released, so the extension does
  // not point to a released object in between. When none could be made, the previous behaviour
  // stays.
  if (behavior) {
    SetDRepBehavior(behavior);
    if (forcedBehavior_) forcedBehavior_->Release();
    forcedBehavior_ = behavior;
  }
  context->Release();
}

void KyrAdvancedExtTopOperator::TransfertWarningList() {
  // Warnings of a shared infrastructure are left with it.
  if (infraShared_ || !infra_) return;
  KyrListPtrKyrOrxDiagnosis diagnoses;
  infra_->GetWarningList(diagnoses);
  for (KyrOrxDiagnosis* diagnosis : diagnoses) {
    if (!diagnosis) continue;
    diagnosis->AddRef();  // the infrastructure keeps its own reference
    AppendWarning(diagnosis);
  }
}

// Checks and dumps.

void KyrAdvancedExtTopOperator::CheckJournalForDebug(KyrOrxJournalList* journal) {
  if (!ProjectOn(9)) return;
  KyrListPtrKyrLiveBody inputs, outputs;
  if (KyrLiveBody* live = GetLiveBodyOrx(GetMonoInputBody())) inputs.Append(live);
  if (KyrLiveBody* live = GetLiveBodyOrx(GetResult())) outputs.Append(live);
  // Without a live result there is nothing to compare. A missing live input does not stop the
  // check.
  if (outputs.Size() == 0) return;
  KyrtfoUtilDebug::CheckJournalForDebug(journal, OperatorIdOrNull(), inputs, outputs);
}

void KyrAdvancedExtTopOperator::Dump(KyrOrxOutput& out) { KyrDRepExtTopOperator::Dump(out); }

void KyrAdvancedExtTopOperator::DumpLiveOutput(KyrOrxOutput& out) {
  out << std::string(120, '-') << "\n";
  const bool allowed = GetLiveBodyAllowed();
  // The permission is raised just for the lookup and then put back, so a dump leaves the setting
  // as it found it.
  if (!allowed) SetLiveBodyAllowed(true);
  KyrLiveBody* live = GetLiveBodyOrx(GetResult());
  if (!allowed) SetLiveBodyAllowed(false);
  KyrtfoUtilDebug::DumpDRepOptions(out, live);
  out << "\n";
}

// The platform's bodies have no visibility of their own: hiding the other bodies of the
// factory leaves nothing to do once the factory is known.
void KyrAdvancedExtTopOperator::DumpOutput(KyrOrxOutput& out) {
  KyrDRepExtTopOperator::DumpOutput(out);
  DumpLiveOutput(out);
  // Tested after both dumps, so their text is already written when 763 is raised.
  if (!GetFactory()) Fail(763);
}

// The run.

bool KyrAdvancedExtTopOperator::IsInterruption(const KyrError* error) {
  return error && error->GetMessageId() == kInterruption;
}

const char* KyrAdvancedExtTopOperator::OperatorIdOrNull() const {
  KyrOrxOperator* op = GetOperator();
  return op ? op->GetOperatorId() : nullptr;
}

int KyrAdvancedExtTopOperator::RunOperator() {
  int code = 0;
  StartRunTimerForOrxReplay();
  TFOTraceFollowRunOfFirstOperator(this, 1);
  if (!basicContext_) Fail(220);
  KyrGMBaseInfra* infra = GetBaseInfra();
  // Done at each run, for a shared infrastructure too, so a behaviour changed since construction
  // takes effect.
  infra->SetDRepBehavior(GetDRepBehavior());
  basicContext_->CreateProgressBarManager();
  if (!infraShared_) infra->SetLiveBodyAllowed(GetLiveBodyAllowed());
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  // A journal that already has children is only reported and dumped; the run goes on.
  if (journal && journal->GetNumberOfChildren() > 0) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    const char* id = OperatorIdOrNull();
    out << "Run # " << GetNumberOfRun() << "  --- Operator : " << (id ? id : "Unknown")
        << "  ---  " << "ERROR ERROR ERROR  ---  Input Journal Not Empty" << "\n";
    journal->Dump(out);
  }
  // The caught error stays alive in `caught` until it is thrown again.
  std::exception_ptr caught;
  KyrError* error = nullptr;
  try {
    const int before = BeforeRunAdvancedOperator();
    // Answer 1 fails the run without the work. Any value other than 0 and 1, say 2, skips both the
    // work and the after hook and leaves the code at 0.
    if (before == 1) {
      code = 1;
    } else if (before == 0) {
      code = RunAdvancedOperator();
      if (code == 0) code = AfterRunAdvancedOperator();
    }
  } catch (KyrError& thrown) {
    caught = std::current_exception();
    error = &thrown;
  }
  if (!infraShared_) KyrtfoUtilDebug::ResetOrxReplayPrefixeName(this);
  TransfertWarningList();
  // Decided before the last error is looked at, so a run that the next step turns into a failure
  // has still had its journal checked.
  if (journal && ((!error && code == 0) || IsInterruption(error))) CheckJournalForDebug(journal);
  // For a shared infrastructure the last error is ignored here and stays with it.
  KyrTopOpInError* lastError = infraShared_ ? nullptr : infra->GetLastError();
  // This level fails the run even when the work answered 0. A last error of another level matters
  // only if the run has already failed.
  if (lastError && infra->GetLastErrorLevel() == KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup)
    code = 1;
  // Printed before any rethrow, so failed runs report their time as well.
  GetRunTimeForOrxReplay();
  if (code != 0 || error) {
    TFOTraceFollowRunOfFirstOperator(this, 0);
    if (error) {
      if (IsInterruption(error)) basicContext_->SetInterruptionRequested(1);
      // The caught error goes on unchanged when there is no last error or when it is that very
      // object. Otherwise it is flushed and the last error is thrown instead.
      if (!lastError || static_cast<KyrError*>(lastError) == error) std::rethrow_exception(caught);
      error->Flush();
      ThrowTakenLastError(infra, 339);
    }
    // Reached when the run failed by its code alone. An interruption request wins over the last
    // error, and the plain code is returned when there is neither.
    if (basicContext_->GetInterruptionRequested(0))
      KyrThrow(KyrInputError(kInterruption, "KyrMathematics"), kSource, 345);
    if (lastError) ThrowTakenLastError(infra, 353);
    return code;
  }
  TFOTraceFollowRunOfFirstOperator(this, 1);
  return code;
}

// The infrastructure's last error is forced (detached at level 3) and thrown in place of any
// other error.
void KyrAdvancedExtTopOperator::ThrowTakenLastError(KyrGMBaseInfra* infra, int line) {
  KyrTopOpInError* last = infra->GetLastError();
  infra->ForceLastError(nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent);
  // The order matters: detach the error from the infrastructure, copy it, then delete the
  // original. The copy is what gets thrown, so nothing refers to the deleted object.
  KyrTopOpInError copy(*last);
  delete last;
  KyrThrow(copy, kSource, line);
}

// The public operator.

const KyrOrxVirtualMetaClass* KyrAdvancedOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrAdvancedOperator", KyrDRepOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrAdvancedOperator::GetMetaClass() const { return StaticMetaClass(); }

KyrAdvancedOperator::KyrAdvancedOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrAdvancedExtTopOperator* extension)
    : KyrDRepOperator(factory, data, extension) {}

KyrAdvancedOperator::~KyrAdvancedOperator() = default;

KyrAdvancedExtTopOperator* KyrAdvancedOperator::GetAdvancedOperatorImpl() const {
  // The cast is needed because a missing extension may have to be made from this const method.
  auto* self = const_cast<KyrAdvancedOperator*>(this);
  KyrExtGeoOperator* extension = self->GetExtensible();
  if (!extension) extension = self->RequireExtensible();
  // A null extension and one of another kind both give null here, so one report covers both. The
  // callers then skip the dump, or answer 1 for a run.
  auto* advanced = dynamic_cast<KyrAdvancedExtTopOperator*>(extension);
  if (!advanced) KyrOrxnull(__FILE__, __LINE__);
  return advanced;
}

void KyrAdvancedOperator::Dump(KyrOrxOutput& out) {
  if (KyrAdvancedExtTopOperator* extension = GetAdvancedOperatorImpl()) extension->Dump(out);
}

void KyrAdvancedOperator::DumpOutput(KyrOrxOutput& out) {
  if (KyrAdvancedExtTopOperator* extension = GetAdvancedOperatorImpl()) extension->DumpOutput(out);
}

int KyrAdvancedOperator::RunOperator() {
  KyrAdvancedExtTopOperator* extension = GetAdvancedOperatorImpl();
  return extension ? extension->RunOperator() : 1;
}
