// Whether one shell lies entirely on another: the shells are intersected on a scratch body of
// the test's own, and nothing of the test stays on the operands or in the factory.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

namespace {

// The source that the test gives its scratch body and the errors it passes on.
constexpr const char* kSource = "KyrSubdIntersect";

void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

void DissolveComposite(KyrVqShell* shell) {
  if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
    composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
    delete composite;
  }
}

}  // namespace

int KyrTopBooleanOperator::IsTotallyConfused(KyrBody* body1, KyrShell* shell1, KyrBody* body2,
                                             KyrShell* shell2) {
  if (!body1 || !shell1 || !body2 || !shell2) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TotallyConfused")) dump->Save(body1, body2);
  KyrGeoFactory* factory = GetFactory();
  KyrBody* scratch = factory ? factory->CreateBody(1, "", kSource, 6526) : nullptr;
  KyrVqBody* vqScratch = scratch ? KyrOrxTopologyImpl::GetImplementVqBody(scratch) : nullptr;
  KyrVqShell* vqShell1 = KyrOrxTopologyImpl::GetImplementVqShell(shell1);
  KyrVqShell* vqShell2 = KyrOrxTopologyImpl::GetImplementVqShell(shell2);
  KyrVqBody* vqBody1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
  KyrVqBody* vqBody2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
  if (!vqScratch || !vqShell1 || !vqShell2 || !vqBody1 || !vqBody2) {
    KyrOrxnull(__FILE__, __LINE__);
    RemoveFromFactory(scratch);
    return -1;
  }
  // The operands keep no trace of the test.
  const auto cleanOperands = [&] {
    KyrListPtrKyrBody bodies;
    bodies.Append(body1);
    if (body2 != body1) bodies.Append(body2);
    KyrSubdBooleanCleaner(bodies, this, nullptr);
  };

  int answer = -1;
  KyrSubdGarbageCollector* made = nullptr;
  const auto dropCollector = [&] {
    if (!made) return;
    made->Flush();
    delete made;
    made = nullptr;
  };
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) {
        KyrOrxnull(__FILE__, __LINE__);
        return;
      }
      if (!parameters->_GarbageCollector) {
        made = new KyrSubdGarbageCollector();
        parameters->_GarbageCollector = made;
      }
      try {
        parameters->_ContainerBody = vqScratch;
        parameters->SetConfiguration(GetConfig());
        vqScratch->IsActiveBodyForDisjointBodies(vqBody1, vqBody2);
        if (vqBody1 == vqBody2 && vqShell1->IsSharingTopology(shell2) == 1)
          KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdBoolean created = KyrSubdBooleanUnset;
        const KyrSubdBoolean confused = vqShell1->IsTotallyConfusedOn(vqShell2, &created);
        if (confused == KyrSubdBooleanTrue)
          answer = 1;
        else if (confused == KyrSubdBooleanFalse && created == KyrSubdBooleanTrue)
          answer = 2;
        else if (confused == KyrSubdBooleanFalse && created == KyrSubdBooleanFalse)
          answer = 0;
        else
          KyrSubdBlockThrowInternalError(0x2000d);
        DissolveComposite(vqShell1);
        DissolveComposite(vqShell2);
        cleanOperands();
        RemoveFromFactory(scratch);
        scratch = nullptr;
      } catch (...) {
        if (made) parameters->_GarbageCollector = nullptr;
        throw;
      }
      if (made) parameters->_GarbageCollector = nullptr;
    });
  } catch (KyrError& error) {
    // The session was closed with the error; the operands are cleaned (their composite shells
    // stay for the cleaner) and the scratch body goes before the error passes.
    if (scratch) {
      try {
        cleanOperands();
      } catch (KyrError& cleaning) {
        if (KyrTopObjInternalError::IsNotYetBuilt(cleaning)) throw;
      }
      RemoveFromFactory(scratch);
    }
    dropCollector();
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, 6676);
    throw;
  }
  RemoveFromFactory(scratch);  // when the session gave no parameters
  dropCollector();
  return answer;
}
