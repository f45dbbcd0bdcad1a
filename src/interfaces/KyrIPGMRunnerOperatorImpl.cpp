/*
 * Forwards to the handled operator and turns the platform errors of a run into return codes.
 */
#include "KyrIPGMRunnerOperatorImpl.h"

#include "KyrError.h"
#include "KyrOrxLastError.h"
#include "KyrTopObjInternalError.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMRunnerOperatorImpl, KyrIPGMRunnerOperator, KyrTopOperator,
                    KyrOrxPlatformItfMetaClass("KyrIPGMVirtual"))

KyrOrxJournalList* KyrIPGMRunnerOperatorImpl::GetJournal() {
  KyrTopOperator* op = Handled();
  return op ? op->GetJournal() : nullptr;
}

void KyrIPGMRunnerOperatorImpl::ReadInputBodies(KyrListPtrKyrBody& copyBodies,
                                                KyrListPtrKyrBody& noCopyBodies) {
  if (KyrTopOperator* op = Handled()) op->ReadInputBodies(copyBodies, noCopyBodies);
}

int KyrIPGMRunnerOperatorImpl::Run() {
  KyrTopOperator* op = Handled();
  // A missing operator answers 0, just like a run without error.
  if (!op) return 0;
  int result = 0;
  try {
    op->Run();
  } catch (KyrError& error) {
    // Rethrown before anything is recorded, so this error leaves the last error unchanged and is
    // not flushed.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    result = KyrErrorGetReturnCode(error);
    KyrSetLastError(error, nullptr);
    // Flushed last, because the return code and the last error are both taken from it first.
    error.Flush();
  }
  return result;
}

KyrBody* KyrIPGMRunnerOperatorImpl::GetLiveResult() {
  KyrTopOperator* op = Handled();
  return op ? op->GetLiveResult() : nullptr;
}
