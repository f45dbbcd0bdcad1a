/*
 * Holds the working state of one operation: tolerances taken from the factory, the masters of the
 * element chains, temporary bodies, progress reporting and debug dumps. Masters are handed over
 * through TakeAdmins and belong to the context from then on; the destructor removes the temporary
 * bodies, then the elements, then the masters. Progress and interruption go through a manager that
 * exists only once it has been created, and the calls have neutral answers without it. The dump
 * outputs are opened on the first CreateAllReps call that finds their settings, and stay open
 * until destruction.
 */
#include "KyrtfoContext.h"

#include <fstream>

#include "KyrBody.h"
#include "KyrDRepBehavior.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFormol.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqSwitch.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoProgressBarManager.h"

KYR_DEFINE_POOL(KyrtfoContext, kyrorxPoolTEMP, 8)

namespace {
constexpr std::size_t kMaxDumpPathLength = 511;

// The file path of a dump: the setting's value, followed by the operator's name when no
// operator-name filter is set (so that each operator writes its own file); at most 511
// characters, longer paths are cut.
std::string DumpPath(const char* value, bool filtered, const char* operatorName) {
  std::string path = value;
  // With the value "/tmp/rep_" and the operator "Fillet", the path is "/tmp/rep_Fillet" when no
  // filter is set and "/tmp/rep_" when one is.
  if (!filtered && operatorName) path += operatorName;
  if (path.size() > kMaxDumpPathLength) path.resize(kMaxDumpPathLength);
  return path;
}

KyrOrxObject* ImplOf(KyrBody* body) { return body ? body->GetImpl(0) : nullptr; }
}  // namespace

// A null body is accepted and leads to a context without factory, which works with the default
// tolerances.
KyrtfoContext::KyrtfoContext(KyrBody* body) { Initialize(body ? body->GetFactory() : nullptr); }

KyrtfoContext::KyrtfoContext(KyrGeoFactory* factory) { Initialize(factory); }

KyrtfoContext::KyrtfoContext(KyrGeoFactory* factory, KyrExtTopOperator* extOperator,
                             KyrSoftwareConfiguration* configuration, unsigned char /*flag*/)
    : extOperator_(extOperator), configuration_(configuration) {
  Initialize(factory);
}

// The tolerances are those of the factory, or the platform's defaults without factory. The
// platform's tolerance holds one angle, which serves for both sharp angles.
void KyrtfoContext::Initialize(KyrGeoFactory* factory) {
  // AddRef locks objects into this set, so it must exist before the context is used; the
  // destructor deletes it last.
  lockSet_ = new KyrOrxFormol;
  factory_ = factory;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  resolution_ = tolerance.GetResolution();
  sharpAngle_ = tolerance.GetAngleTolerance();
  weaklySharpAngle_ = tolerance.GetAngleTolerance();
  infinite_ = tolerance.GetInfiniteLength();
  epsgForLengthTest_ = tolerance.GetEpsgForLengthTest();
  epsgForRelativeTest_ = tolerance.GetEpsgForRelativeTest();
  orxMode_ = static_cast<short>(KyrVqSwitch::DebugInteger("KyrOrxMode"));
}

KyrtfoContext::~KyrtfoContext() {
  // This has to come first, while factory_ is still set, because the bodies are removed through
  // the factory.
  RemoveTemporaryBodies();
  DeleteAlgoElements();
  factory_ = nullptr;
  configuration_ = nullptr;
  delete manager_;
  manager_ = nullptr;
  extOperator_ = nullptr;
  orxMode_ = 0;
  delete opNameFilter_;
  // The dump output may be the shared standard output, which the context does not own. An output
  // of its own is deleted before the file stream it writes to.
  if (dumpOutput_ != &KyrOrxOutput::GetOut()) delete dumpOutput_;
  delete dumpFile_;
  delete chronoOutput_;
  delete chronoFile_;
  delete lockSet_;
}

int KyrtfoContext::GetTopData(KyrTopData& data) {
  // Without an operator the caller's data stays untouched and 0 tells so.
  if (!extOperator_) return 0;
  const KyrTopData& own = extOperator_->GetTopData();
  data.SetSoftwareConfiguration(own.GetSoftwareConfiguration());
  data.SetJournal(own.GetJournal());
  return 1;
}

void KyrtfoContext::ComputeSoftwareConfiguration() {
  // Without an operator, the configuration given at construction stays in force.
  if (extOperator_) configuration_ = extOperator_->GetTopData().GetSoftwareConfiguration();
}

void KyrtfoContext::Dump(KyrOrxOutput& /*out*/) {}

// This platform's factory is its own delegate: it removes its objects itself.
KyrGeoFactory* KyrtfoContext::GetFactory(short /*delegate*/) const {
  if (!factory_) {
    KyrOrxnull("KyrtfoContext", __LINE__);
    return nullptr;
  }
  return factory_;
}

void KyrtfoContext::AddRef(KyrOrxObject* geometry) { lockSet_->lock(geometry); }

short KyrtfoContext::IsAlive(const KyrOrxObject* geometry) const {
  // The null test comes first, so callers may pass the result of ImplOf directly. An object that
  // has left its container, or is on its way out, counts as dead and is not removed a second time.
  return geometry && geometry->GetContainer() && !geometry->IsBeingRemoved() ? 1 : 0;
}

// The platform's container has one removal for both removal modes.
void KyrtfoContext::Remove(KyrOrxObject* geometry, short /*mode*/) {
  if (!IsAlive(geometry)) return;
  KyrGeoFactory* factory = GetFactory(orxMode_ < 1 ? 1 : 0);
  if (factory) factory->Remove(geometry);
}

void KyrtfoContext::AppendTemporaryBody(KyrBody* body) {
  if (body) temporaryBodies_.Append(body);
}

void KyrtfoContext::AppendProtectedBody(KyrBody* body) {
  if (body) protectedBodies_.Append(body);
}

// Protected bodies leave the temporary list first; the other temporary bodies that are still
// in their factory are removed from it. The list keeps what it holds.
void KyrtfoContext::RemoveTemporaryBodies() {
  // The walk goes backwards because RemovePosition moves the later entries down. Going forwards
  // with positions 2 and 3 both protected, removing 2 would bring the old 3 into its place and the
  // loop would step over it.
  for (int i = temporaryBodies_.Size(); i >= 1; --i)
    if (protectedBodies_.Locate(temporaryBodies_[i]) > 0) temporaryBodies_.RemovePosition(i);
  // Leaving before GetFactory matters for contexts without factory: the destructor always comes
  // through here, and GetFactory would report a null for nothing.
  if (temporaryBodies_.Size() == 0) return;
  KyrGeoFactory* factory = GetFactory(orxMode_ < 1 ? 1 : 0);
  if (!factory) return;
  for (int i = 1; i <= temporaryBodies_.Size(); ++i) {
    KyrOrxObject* impl = ImplOf(temporaryBodies_[i]);
    if (IsAlive(impl)) factory->Remove(impl);
  }
}

KyrtfoChainMaster* KyrtfoContext::GetAdmin(int index) const {
  if (!admins_ || index < 0 || index >= nbAdmin_) {
    KyrOrxnull("KyrtfoContext", __LINE__);
    return nullptr;
  }
  return admins_[index];
}

KyrtfoAlgoElt* KyrtfoContext::GetAlgoElt(KyrtfoChainMaster* master, int num) const {
  if (!master) {
    KyrOrxnull("KyrtfoContext", __LINE__);
    return nullptr;
  }
  return KyrtfoAlgoElt::GetAlgoElt(master, num);
}

KyrtfoAlgoElt* KyrtfoContext::ImplementGetSameChainElt(KyrtfoAlgoElt* element, int num) const {
  if (!element) {
    KyrOrxnull("KyrtfoContext", __LINE__);
    return nullptr;
  }
  return element->GetAlgoElt(num);
}

void KyrtfoContext::KeepAllObjectsMode() {
  for (int i = 0; i < nbAdmin_; ++i)
    if (admins_[i]) admins_[i]->SetKeepObjectsMode(1);
}

int KyrtfoContext::DumpAll() {
  ImplementDumpAll(nullptr);
  return 1;
}

void KyrtfoContext::ImplementDumpAll(KyrOrxOutput* out) {
  KyrOrxOutput& target = out ? *out : KyrOrxOutput::GetOut();
  for (int i = 0; i < nbAdmin_; ++i)
    if (admins_[i]) admins_[i]->DumpChain(target, 0, 1, nullptr, nullptr, 0);
}

void KyrtfoContext::CheckValid(short /*level*/) {
  for (int i = 0; i < nbAdmin_; ++i) {
    // Only the youngest element of each chain is looked at. Empty chains and null masters are
    // passed over.
    const KyrtfoAlgoElt* youngest = admins_[i] ? admins_[i]->GetYoungest() : nullptr;
    if (youngest && youngest->GetContext() != this) KyrOrxnull("KyrtfoContext", __LINE__);
  }
}

// Appends the masters behind those already held, so earlier indexes stay valid: with 11 held and 3
// added, the new ones are 11 to 13. The pointers are copied and the masters become the context's
// to delete, while the array `masters` remains the caller's.
void KyrtfoContext::TakeAdmins(KyrtfoChainMaster* const* masters, int count) {
  if (!masters || count < 1) {
    KyrOrxnull("KyrtfoContext", __LINE__);
    return;
  }
  KyrtfoChainMaster** grown = new KyrtfoChainMaster*[nbAdmin_ + count];
  for (int i = 0; i < nbAdmin_; ++i) grown[i] = admins_[i];
  for (int i = 0; i < count; ++i) grown[nbAdmin_ + i] = masters[i];
  // The old array is released only after its pointers have been copied. On the first call it is
  // null, which delete[] accepts.
  delete[] admins_;
  admins_ = grown;
  nbAdmin_ += count;
}

void KyrtfoContext::DeleteAlgoElements() {
  // Three separate passes are used so that every master carries the global-delete flag before the
  // first element of any chain goes. The masters go last because DeleteAllObjects works on them
  // and their destructor does not delete elements.
  for (int i = 0; i < nbAdmin_; ++i)
    if (admins_[i]) admins_[i]->SetGlobalDelete(1);
  for (int i = 0; i < nbAdmin_; ++i)
    if (admins_[i]) KyrtfoAlgoElt::DeleteAllObjects(admins_[i]);
  for (int i = 0; i < nbAdmin_; ++i) {
    delete admins_[i];
    admins_[i] = nullptr;
  }
  delete[] admins_;
  admins_ = nullptr;
  // Resetting the pointer and the count makes a further call do nothing.
  nbAdmin_ = 0;
}

void KyrtfoContext::CreateProgressBarManager() {
  // A manager already present is kept, together with the operator it was created with; an operator
  // set later does not reach it.
  if (manager_) return;
  manager_ = new KyrtfoProgressBarManager(extOperator_ ? extOperator_->GetTopOperator() : nullptr);
}

void KyrtfoContext::SetProgressBar(KyrOrxProgressBar* bar) {
  if (!manager_) return;
  const char* name = nullptr;
  try {
    KyrTopOperator* op = extOperator_ ? extOperator_->GetTopOperator() : nullptr;
    if (op) name = op->GetOperatorId();
  } catch (KyrError& error) {
    // Failing to obtain the operator's name must not prevent the bar from being set: the error is
    // flushed and the name stays null, unless the error is a not-yet-built one.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  manager_->SetProgressBar(bar, name);
}

KyrOrxProgressBar* KyrtfoContext::CreateAChildProgressBar(double start, double end,
                                                          KyrTopOperator* op) {
  if (!manager_) return nullptr;
  // The child covers the part from `start` to `end` of the parent bar, while the operator that
  // receives it reports on its own scale from 0 to 100.
  KyrOrxProgressBar* child = manager_->CreateAChildProgressBar(start, end);
  if (child && op) {
    if (KyrExtGeoOperator* ext = op->RequireExtensible())
      ext->SetParentProgressBar(child, 0.0, 100.0);
  }
  return child;
}

unsigned char KyrtfoContext::SetProgress(double a, double b, unsigned char flag, int stepId,
                                         const char* fileName) {
  // Without a manager the answer is 1, the value that IsInterrupted reads as permission to go on.
  return manager_ ? manager_->SetProgress(a, b, flag, stepId, fileName) : 1;
}

double KyrtfoContext::GetProgress() const { return manager_ ? manager_->GetProgress() : 0.0; }

unsigned char KyrtfoContext::IsInterrupted(unsigned char throwIt, int stepId,
                                           const char* fileName) {
  if (!manager_) return 0;
  // A pending request is looked at first. If there is none, a SetProgress call with zero values
  // serves as a poll, and a result other than 1 counts as an interruption.
  bool interrupted = manager_->GetInterruptionRequested() != 0;
  if (!interrupted) {
    if (manager_->SetProgress(0.0, 0.0, 0, stepId, fileName) == 1) return 0;
    interrupted = true;
  }
  if (throwIt) KyrThrow(KyrOrxInterruptCreation(), "KyrtfoContext", 617);
  return 1;
}

unsigned char KyrtfoContext::GetInterruptionRequested(unsigned char throwIt) const {
  return manager_ ? manager_->GetInterruptionRequested(throwIt) : 0;
}

void KyrtfoContext::SetInterruptionRequested(unsigned char requested) {
  // The request is stored in the manager, so one is created if needed; otherwise a request made
  // before any progress bar existed would be lost.
  CreateProgressBarManager();
  manager_->SetInterruptionRequested(requested);
}

void KyrtfoContext::SetExtOperator(KyrExtTopOperator* extOperator) {
  // The first operator set stays; later calls have no effect.
  if (!extOperator_) extOperator_ = extOperator;
}

unsigned char KyrtfoContext::IsActive(short level) const {
  // A missing configuration counts as inactive. With a configured level of 2, asking for level 2
  // gives 1 and asking for level 3 gives 0.
  return configuration_ && configuration_->GetOrxLevel("IR_654101_GroupCellByDomain") >= level
             ? 1
             : 0;
}

KyrPGMDRepBehavior* KyrtfoContext::GetDRepBehavior() const {
  return extOperator_ ? extOperator_->GetDRepBehavior() : nullptr;
}

int KyrtfoContext::GetDeclarativeApplication() const {
  KyrPGMDRepBehavior* behaviour = GetDRepBehavior();
  KyrDRepBehavior* implementation = behaviour ? behaviour->CastToDRepBehaviorImpl() : nullptr;
  // -1 means that there is no operator, no behaviour or no implementation behind it.
  return implementation ? implementation->GetDeclarativeApplication() : -1;
}

KyrOrxOutput* KyrtfoContext::GetDbgOutput(int level) const {
  return GetTFOTraceOuput(level, traceOperator_);
}

void KyrtfoContext::CreateAllRepsOutPut(const char* operatorName) {
  // The filter is read before the outputs because both file paths depend on whether it is set.
  // Each of the three members is created once and then reused by later calls.
  if (!opNameFilter_) {
    const char* value = KyrVqSwitch::DebugText("KyrTFO_AllRepsOpName");
    if (value && *value) opNameFilter_ = new std::string(value);
  }
  if (!dumpOutput_) {
    const char* value = KyrVqSwitch::DebugText("KyrTFO_AllRepsOutputPath");
    if (value && *value) {
      if (std::string(value) == "console") {
        dumpOutput_ = &KyrOrxOutput::GetOut();
      } else {
        dumpFile_ = new std::ofstream(DumpPath(value, opNameFilter_ != nullptr, operatorName));
        dumpOutput_ = new KyrOrxOutput(*dumpFile_);
      }
    }
  }
  if (!chronoOutput_) {
    const char* value = KyrVqSwitch::DebugText("KyrTFO_AllRepsChronoOutputPath");
    if (value && *value) {
      chronoFile_ = new std::ofstream(DumpPath(value, opNameFilter_ != nullptr, operatorName));
      chronoOutput_ = new KyrOrxOutput(*chronoFile_);
    }
  }
}

void KyrtfoContext::CreateAllReps(const char* operatorName) {
  try {
    CreateAllRepsOutPut(operatorName);
    const bool wanted =
        !opNameFilter_ || (operatorName && *opNameFilter_ == operatorName);
    if (!wanted) return;
    if (dumpOutput_) {
      KeepAllObjectsMode();
      for (int i = 0; i < nbAdmin_; ++i)
        KyrtfoAlgoElt::DumpClassOnStream(*dumpOutput_, admins_[i], 1, nullptr, nullptr);
      dumpOutput_->Flush();
    }
    if (chronoOutput_) {
      KeepAllObjectsMode();
      KyrtfoAlgoElt::ChronoDumpClassesOnStream(*chronoOutput_, this, 1);
      chronoOutput_->Flush();
    }
  } catch (KyrError& error) {
    // Platform errors during a dump are flushed here, so debug output does not make the operation
    // fail; only a not-yet-built error is passed on.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}
