/*
 * Prepares a body for healing and brackets the engine session in which the healing runs.
 * BodyToHeal sets the factory and finds the model body, and RefuseUnlessOne rejects unsuitable
 * work. Session then lends its own collector to the engine parameters when they have none. Its
 * owner has to call Close and then FreeCollector, since destroying a Session releases nothing.
 */
#include "KyrHealerOperatorSteps.h"

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

KyrVqBody* KyrHealerOperatorSteps::BodyToHeal(KyrGeoFactory* factory, KyrBody* body) {
  if (!factory) KyrSubdBlockThrowInternalError();
  ::SetFactory(factory);  // the engine-wide factory
  // The factory is already set by now, and stays set when the body is refused.
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

// A count of 0 is refused just like 2 or more.
void KyrHealerOperatorSteps::RefuseUnlessOne(int count, KyrVqBody* work) {
  if (count == 1) return;
  if (work)
    if (KyrOrxContainer* container = work->GetContainer()) container->Remove(work);
  KyrSubdBlockThrowInternalError();
}

void KyrHealerOperatorSteps::DumpBodyToHeal(const char* name, KyrVqBody* body) {
  KyrVq_NOrx* dump = body ? KyrVq_NOrx::GetDebug(name) : nullptr;
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(body->GetInterface());
  dump->SaveObjects(objects);
}

// The session is opened before the parameters are read because members are initialised in
// declaration order.
KyrHealerOperatorSteps::Session::Session()
    : session_(new KyrSubdSession(KyrSubdBooleanTrue, 1)),
      parameters_(KyrSubdSession::GetParameters()) {}

KyrSubdParameters& KyrHealerOperatorSteps::Session::Parameters() {
  if (!parameters_) KyrSubdBlockThrowInternalError();
  if (!parameters_->_GarbageCollector) {
    collector_ = new KyrSubdGarbageCollector();
    parameters_->_GarbageCollector = collector_;
  }
  return *parameters_;
}

void KyrHealerOperatorSteps::Session::Close(KyrError* error) {
  // Detaches the collector only if it is still the one made here; another owner's collector stays
  // in place.
  if (collector_ && parameters_ && parameters_->_GarbageCollector == collector_)
    parameters_->_GarbageCollector = nullptr;
  if (!session_) return;
  session_->SubdCleaner(error);
  delete session_;
  session_ = nullptr;
}

// Belongs after Close, which removes the parameters' pointer to this collector; deleting it
// earlier would leave them pointing at freed memory.
void KyrHealerOperatorSteps::Session::FreeCollector() {
  if (!collector_) return;
  collector_->Flush();
  delete collector_;
  collector_ = nullptr;
}
