/*
 * Runs the operator a replay holds, and dumps, checks and validates it through the services of the
 * library that holds it. Those services are looked up again on each call from the operator's
 * identifier, and any of their functions may be absent, so each method tests for its own and falls
 * back to doing nothing, to 2 or to a failure status. Run keeps the count that Write later uses to
 * decide whether a record gets an output half.
 */
#include "KyrExtGeoOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayServices.h"

namespace {
// A null result also covers a null operator, which is why callers dereference operator_ once they
// hold services. The library name arrives as an array this function must delete, on failure too.
const KyrOrxReplayServices* ServicesOfOperator(KyrExtOrxReplay& replay, KyrOrxOperator* op) {
  if (!op || !op->GetOperatorId()) return nullptr;
  char* library = nullptr;
  const long status = replay.GetSharedlibOfOperator(op->GetOperatorId(), &library);
  const KyrOrxReplayServices* services =
      (!KyrExtOrxReplay::Failed(status) && library) ? KyrOrxReplayServices::Find(library) : nullptr;
  delete[] library;
  return services;
}

// Marks the replay as replaying for the duration of a run, whatever leaves the scope.
class ReplayingScope {
 public:
  // The earlier value is restored rather than false, so when one run is nested in another the flag
  // stays true until the outer one ends.
  explicit ReplayingScope(KyrExtOrxReplay& replay)
      : replay_(replay), previous_(replay.GetReplaying()) {
    replay_.SetReplaying(true);
  }
  ~ReplayingScope() { replay_.SetReplaying(previous_); }
  ReplayingScope(const ReplayingScope&) = delete;
  ReplayingScope& operator=(const ReplayingScope&) = delete;

 private:
  KyrExtOrxReplay& replay_;
  bool previous_;
};
}  // namespace

KyrTopOperator* KyrExtOrxReplay::IsTopological() {
  return operator_ ? operator_->IsTopological() : nullptr;
}

void KyrExtOrxReplay::DumpReference(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  if (services && services->dumpReference) services->dumpReference(*operator_, out);
}

void KyrExtOrxReplay::DumpDefinition(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  if (services && services->dump) services->dump(*operator_, out);
}

void KyrExtOrxReplay::DumpResultAfterRun(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  if (services && services->dumpResult) services->dumpResult(*operator_, out);
}

int KyrExtOrxReplay::CheckInputBeforeRun(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  // 2 is the answer when no check could be made: no operator, no services for its library, or
  // services without this function.
  return (services && services->checkInput) ? services->checkInput(*operator_, out) : 2;
}

int KyrExtOrxReplay::CheckOutputAfterRun(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  return (services && services->checkOutput) ? services->checkOutput(*operator_, out) : 2;
}

long KyrExtOrxReplay::ValidateReference(KyrOrxOutput& out) {
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  bool hasReference = false;
  KyrTopCheckJournal* reference = nullptr;
  GetValidateDefinition(hasReference, reference);
  // A missing reference fails just as a missing service does, so KYR_E_FAIL does not by itself
  // mean that the output differed.
  if (!services || !services->validateOutput || !reference) return KYR_E_FAIL;
  return services->validateOutput(*operator_, reference, out) ? KYR_S_OK : KYR_E_FAIL;
}

long KyrExtOrxReplay::GetReplayDefinition(KyrOrxOperator*& op, KyrGeoFactory*& factory) {
  op = operator_;
  factory = factory_;
  return operator_ ? KYR_S_OK : KYR_E_FAIL;
}

void KyrExtOrxReplay::Dump(KyrOrxOutput& out) { DumpDefinition(out); }

void KyrExtOrxReplay::DumpResult(KyrOrxOutput& out) { DumpResultAfterRun(out); }

int KyrExtOrxReplay::CheckInput(KyrOrxOutput& out) { return CheckInputBeforeRun(out); }

int KyrExtOrxReplay::CheckOutput(KyrOrxOutput& out) { return CheckOutputAfterRun(out); }

long KyrExtOrxReplay::Run(KyrOrxOutput&, int& status, KyrListPtrKyrIOrxObject*, bool) {
  // Set first so that a replay without an operator reports 1, not whatever the caller's variable
  // held.
  status = 1;
  if (!operator_) return KYR_E_FAIL;
  if (KyrExtGeoOperator* extension = operator_->GetExtensible())
    extension->UpdateSettingsFromExtOrxReplay(this);
  ReplayingScope replaying(*this);
  // Counted before the operator runs, so a run that ends with a nonzero status counts as well.
  ++runCount_;
  status = operator_->Run();
  return status == 0 ? KYR_S_OK : KYR_E_FAIL;
}

long KyrExtOrxReplay::GetValidateDefinition(bool& hasReference, KyrTopCheckJournal*& reference) {
  hasReference = false;
  reference = nullptr;
  if (!operator_) return KYR_E_FAIL;
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  // A reference recorded with the replay takes precedence; the library is asked only when there is
  // none. KYR_S_OK means just that an operator is held, so callers must look at hasReference.
  reference = GetRecordedReference();
  if (!reference && services && services->getReference)
    reference = services->getReference(*operator_);
  hasReference = reference != nullptr;
  return KYR_S_OK;
}

long KyrExtOrxReplay::ValidateOutput(KyrOrxOutput& out, int*) { return ValidateReference(out); }

bool KyrExtOrxReplay::RecordsCarryReference() {
  if (!operator_) return false;
  const KyrOrxReplayServices* services = ServicesOfOperator(*this, operator_);
  // Tests readOutput because ReadRecord needs that function to take in a recorded answer. It tells
  // what the library can do, not whether this replay's record had one.
  return services && services->readOutput;
}
