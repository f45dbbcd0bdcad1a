/*
 * Gathers the steps around a relimitation: the session is prepared first, the result is then kept
 * or removed, and the collector goes last. The steps share state only through the session's
 * parameters and the `ownCollector` pointer, which the caller carries from PrepareSession to
 * DropCollector.
 */
#include "KyrRelimitRun.h"

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

namespace KyrRelimitRun {

void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

void SaveOperands(const char* name, KyrBody* trimming, KyrBody* relimited) {
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name)) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(trimming);
    objects.Append(relimited);
    dump->SaveObjects(objects);
  }
}

KyrSubdParameters* PrepareSession(KyrVqBody* container, KyrOrxJournalList* journal,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrSubdGarbageCollector*& ownCollector) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  // A collector already in the session is reused and `ownCollector` is not written, so the caller
  // must set it to null beforehand.
  if (!parameters->_GarbageCollector) {
    ownCollector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = ownCollector;
  }
  parameters->_ContainerBody = container;
  parameters->_Journal = journal;
  parameters->_JournalMode = 1;
  parameters->SetConfiguration(configuration);
  return parameters;
}

// The session's parameters are not reset here, so call this once the session no longer needs its
// collector.
void DropCollector(KyrSubdGarbageCollector* ownCollector) {
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
}

KyrBody* KeepUnlessEmpty(KyrBody* result, KyrVqBody* vqResult, KyrOrxOperator* op) {
  // The test precedes the freeze, so an empty body is removed without being frozen.
  if (vqResult->GetNbDomains() == 0) {
    RemoveFromItsFactory(result);
    return nullptr;
  }
  vqResult->CompletedFreeze(op);
  return result;
}

}  // namespace KyrRelimitRun
