/*
 * Runs an operation through a reference-counted extension object, which is made on first need and
 * holds the factory and the warning flags once it exists. Run brackets the extension's work
 * between BeforeRun and AfterRun, passing the nesting depth counted per thread, and lets errors go
 * on to the caller. The operator and its extension point at each other, so each change of
 * extension, and the destructor, cuts the back pointer before dropping the reference. Settings
 * travel between operators in two steps, one for the data set before a run and one for the result
 * status after it.
 */
#include "KyrOrxOperator.h"

#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// Nesting depth of the runs in progress on this thread.
thread_local int runDepth = 0;

// Keeps the depth right whatever way the run leaves.
class RunDepthGuard {
 public:
  RunDepthGuard() { ++runDepth; }
  ~RunDepthGuard() { --runDepth; }
  RunDepthGuard(const RunDepthGuard&) = delete;
  RunDepthGuard& operator=(const RunDepthGuard&) = delete;
};
}  // namespace

KyrOrxOperator::KyrOrxOperator(const char* identifier, KyrSoftwareConfiguration* configuration)
    : hasIdentifier_(identifier != nullptr),
      identifier_(identifier ? identifier : ""),
      configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

// The factory is stored before the extension is attached, because SetExtensible hands it to an
// extension that has none.
KyrOrxOperator::KyrOrxOperator(KyrGeoFactory* factory, const char* identifier,
                               KyrExtGeoOperator* extension)
    : KyrOrxOperator(identifier, nullptr) {
  factory_ = factory;
  if (extension) SetExtensible(extension);
}

KyrOrxOperator::~KyrOrxOperator() {
  if (extension_) {
    // Someone else may still hold the extension after this release; clearing its operator keeps it
    // from pointing at a destroyed one.
    extension_->SetOperator(nullptr);
    extension_->Release();
    extension_ = nullptr;
  }
  if (configuration_) configuration_->Release();
}

int KyrOrxOperator::GetRunDepth() { return runDepth; }

int KyrOrxOperator::Run() {
  KyrExtGeoOperator* extension = RequireExtensible();
  if (!extension) {
    KyrOrxnull("KyrOrxOperator", __LINE__);
    return 1;
  }
  // Counted before `runDepth` is read, so an outermost run passes 1 and a run started inside it
  // passes 2. The early return above leaves the depth untouched.
  RunDepthGuard depth;
  const int r1 = 1;
  const int r2 = runDepth;
  extension->AddRef();  // the operator's work may replace the extension
  int answer = 1;
  try {
    extension->BeforeRun(r1, r2);
    answer = extension->RunOperator();
  } catch (const KyrError& error) {
    // If one of these reporting calls throws, its exception replaces the original error; otherwise
    // the `throw` after this block sends on the original. The extra reference is dropped once on
    // either path.
    try {
      extension->AfterRun(0, r1, r2);
      extension->CreateErrorInfo(&error, 1);
      extension->Mayday_Decorate(0, nullptr);
      extension->Mayday_Decorate(1, nullptr);
    } catch (...) {
      extension->Release();
      throw;
    }
    extension->Release();
    throw;
  } catch (...) {
    // Exceptions that are not a KyrError skip AfterRun and the error information; only the
    // reference is dropped.
    extension->Release();
    throw;
  }
  try {
    // The status is the reverse of the answer: answer 0 (success) is passed as 1, and answer 1 as
    // 0.
    extension->AfterRun(answer == 0 ? 1 : 0, r1, r2);
  } catch (...) {
    extension->Release();
    throw;
  }
  extension->Release();
  return answer;
}

const char* KyrOrxOperator::GetOperatorId() const {
  return hasIdentifier_ ? identifier_.c_str() : nullptr;
}

void KyrOrxOperator::SetOperatorId(KyrString identifier) {
  hasIdentifier_ = !identifier.IsNull();
  identifier_ = identifier.CastToCharPtr();
}

KyrTopOperator* KyrOrxOperator::IsTopological() { return nullptr; }

KyrGeoFactory* KyrOrxOperator::GetFactory() const {
  // Once an extension exists its factory is the one that counts; `factory_` only answers before
  // that.
  return extension_ ? extension_->GetFactory() : factory_;
}

void KyrOrxOperator::SetFactory(KyrGeoFactory* factory) {
  factory_ = factory;
  if (KyrExtGeoOperator* extension = RequireExtensible()) extension->SetFactory(factory);
}

KyrGeoFactory* KyrOrxOperator::GetInputFactory() {
  KyrExtGeoOperator* extension = RequireExtensible();
  return extension ? extension->GetInputFactory() : nullptr;
}

// The constructors don't call this, since the virtual CreateExtensible would not yet reach a
// derived class's override there.
KyrExtGeoOperator* KyrOrxOperator::RequireExtensible() {
  if (!extension_) {
    KyrExtGeoOperator* made = CreateExtensible();
    if (!made) {
      KyrOrxnull("KyrOrxOperator", __LINE__);
      return nullptr;
    }
    SetExtensible(made);
  }
  return extension_;
}

void KyrOrxOperator::SetExtensible(KyrExtGeoOperator* extension) {
  // Setting the same extension again must stop here: going on would release it and then use it.
  if (extension == extension_) return;
  if (extension_) {
    extension_->SetOperator(nullptr);
    extension_->Release();
  }
  extension_ = extension;
  if (extension_) {
    extension_->SetOperator(this);
    // An extension that already has a factory keeps it, even when it differs from `factory_`.
    if (!extension_->GetFactory() && factory_) extension_->SetFactory(factory_);
  }
}

KyrExtGeoOperator* KyrOrxOperator::CreateExtensible() { return new KyrExtGeoOperator(this); }

int KyrOrxOperator::GetWarningMode() const {
  if (!extension_) return kKyrOrxWarningOff;
  // The warnings-on bit is tested first, so it wins if both bits are set.
  if (extension_->HasModeFlag(KyrExtGeoOperator::kFlagWarningOn)) return kKyrOrxWarningOn;
  if (extension_->HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced))
    return kKyrOrxWarningAdvanced;
  return kKyrOrxWarningOff;
}

void KyrOrxOperator::SetWarningMode(int mode) {
  if (mode != kKyrOrxWarningOn && mode != kKyrOrxWarningOff && mode != kKyrOrxWarningAdvanced) {
    KyrOrxnull("KyrOrxOperator", __LINE__);
    return;
  }
  KyrExtGeoOperator* extension = RequireExtensible();
  if (!extension) return;
  switch (mode) {
    case kKyrOrxWarningOn:
      extension->SetModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced, false);
      extension->SetModeFlag(KyrExtGeoOperator::kFlagWarningOn, true);
      break;
    case kKyrOrxWarningOff:
      extension->SetModeFlag(
          KyrExtGeoOperator::kFlagWarningOn | KyrExtGeoOperator::kFlagWarningAdvanced, false);
      break;
    default:
      // Going from 701 to 703 has to clear the warnings-on bit, or GetWarningMode would still
      // answer 701.
      extension->SetModeFlag(
          KyrExtGeoOperator::kFlagWarningOn | KyrExtGeoOperator::kFlagWarningAdvancedKind, false);
      extension->SetModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced, true);
      break;
  }
}

void KyrOrxOperator::EnableInterrupt(KyrOrxInterruptFunction callback) {
  interrupt_ = callback;
  // The comparison yields a bool and so picks the virtual overload, which lets a derived class's
  // override see this change too.
  EnableInterrupt(callback != nullptr);
}

int KyrOrxOperator::GetSessionIdentifier() const { return 0; }

int KyrOrxOperator::GetNumberOfReplay() const {
  KyrGeoFactory* factory = GetFactory();
  KyrExtOrxReplay* replay = factory ? KyrExtOrxReplay::GetExtOrxReplay(factory) : nullptr;
  // The replay belongs to the factory and may hold another operator, whose runs must not be
  // counted here.
  if (!replay || replay->GetOperator() != this) return 0;
  return replay->GetRunCount();
}

long KyrOrxOperator::DumpObjects(int, KyrechAttribute*, KyrechSet*) { return KYR_S_OK; }

void KyrOrxOperator::SetResultStatus(bool completion, bool noFreeze) {
  resultCompletion_ = completion;
  resultNoFreeze_ = noFreeze;
}

void KyrOrxOperator::CopyBaseClassDataPreRunFrom(KyrOrxOperator* source) {
  if (!source) {
    KyrOrxnull("KyrOrxOperator", __LINE__);
    return;
  }
  if (source != this) {
    // A factory already set on this operator is kept; the source's only fills a gap.
    if (!GetFactory() && source->GetFactory()) SetFactory(source->GetFactory());
    interruptEnabled_ = source->interruptEnabled_;
    interrupt_ = source->interrupt_;
    KyrExtGeoOperator* mine = RequireExtensible();
    if (mine && source->extension_) {
      constexpr unsigned kWarningBits = KyrExtGeoOperator::kFlagWarningOn |
                                        KyrExtGeoOperator::kFlagWarningAdvanced |
                                        KyrExtGeoOperator::kFlagWarningAdvancedKind;
      // Only the warning bits are replaced, the other flags stay. A target in mode 702 copying
      // from a source in mode 701 ends in 701.
      mine->SetModeFlags((mine->GetModeFlags() & ~kWarningBits) |
                         (source->extension_->GetModeFlags() & kWarningBits));
    }
  }
  // Called even when the source is this operator itself, so overrides must cope with a self-copy.
  CopyTopOperatorDataPreRunFrom(source);
}

void KyrOrxOperator::CopyBaseClassDataPostRunFrom(KyrOrxOperator* source) {
  if (!source) {
    KyrOrxnull("KyrOrxOperator", __LINE__);
    return;
  }
  if (source != this) {
    resultCompletion_ = source->resultCompletion_;
    resultNoFreeze_ = source->resultNoFreeze_;
  }
  CopyTopOperatorDataPostRunFrom(source);
}

void KyrOrxOperator::CopyTopOperatorDataPreRunFrom(KyrOrxOperator*) {}

void KyrOrxOperator::CopyTopOperatorDataPostRunFrom(KyrOrxOperator*) {}

void KyrOrxOperator::Dump(KyrOrxOutput& out) {
  const char* id = GetOperatorId();
  out << "Operator " << (id ? id : "(none)") << "\n";
}

void KyrOrxOperator::DumpOutput(KyrOrxOutput&) {}
