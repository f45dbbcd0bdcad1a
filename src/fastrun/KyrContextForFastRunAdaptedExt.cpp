/*
 * Forwards most operations of a fast-run context to the adapter of its public object. Each
 * forwarding method asks GetAdapter anew instead of keeping the pointer, so SetInterface may come
 * at any time before the first call that needs an adapter.
 */
#include "KyrContextForFastRunAdaptedExt.h"

#include "KyrContextForFastRunAdapt.h"
#include "KyrOrxnull.h"

// The adapter of the public object this context serves; a missing link is a misuse of the
// interface builder, reported once per call.
KyrContextForFastRunAdapt* KyrContextForFastRunAdaptedExt::GetAdapter() {
  KyrContextForFastRun* contextInterface = GetInterface();
  if (!contextInterface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // An interface can be present and still yield no adapter; the null then goes on to the caller,
  // which tests it.
  KyrContextForFastRunAdapt* adapter = contextInterface->CastToAdapt();
  if (!adapter) KyrOrxnull(__FILE__, __LINE__);
  return adapter;
}

KyrString KyrContextForFastRunAdaptedExt::GetType() {
  KyrContextForFastRunAdapt* adapter = GetAdapter();
  return adapter ? adapter->GetType() : KyrString();
}

// Not forwarded, so the answer needs neither interface nor adapter.
int KyrContextForFastRunAdaptedExt::GetFastRunSolution() { return KyrFastRunSolutionGeneric; }

KyrSoftwareConfiguration* KyrContextForFastRunAdaptedExt::GetSoftwareConfiguration() {
  KyrContextForFastRunAdapt* adapter = GetAdapter();
  return adapter ? adapter->GetSoftwareConfiguration() : nullptr;
}

unsigned char KyrContextForFastRunAdaptedExt::IsAttributeManagementActive() {
  KyrContextForFastRunAdapt* adapter = GetAdapter();
  return adapter ? adapter->IsAttributeManagementActive() : 0;
}

void KyrContextForFastRunAdaptedExt::FillFastRunBuffer(KyrOrxStream& stream) {
  if (KyrContextForFastRunAdapt* adapter = GetAdapter()) adapter->FillFastRunBuffer(stream);
}

void KyrContextForFastRunAdaptedExt::TransferFastRunAttributeToResult() {
  if (KyrContextForFastRunAdapt* adapter = GetAdapter()) {
    adapter->TransferFastRunAttributeToResult();
  }
}

unsigned char KyrContextForFastRunAdaptedExt::GetAllOperatorInputObjects(
    KyrListPtrKyrIOrxObject* copyBodies, KyrListPtrKyrIOrxObject* noCopyBodies,
    KyrListPtrKyrIOrxObject* neutralObjects) {
  // Without an adapter the lists stay as they are, and CheckThatAllOperationInputsAreInContext
  // takes the answer 0 as a reason to rule the fast run out.
  KyrContextForFastRunAdapt* adapter = GetAdapter();
  return adapter ? adapter->GetAllOperatorInputObjects(copyBodies, noCopyBodies, neutralObjects)
                 : 0;
}
