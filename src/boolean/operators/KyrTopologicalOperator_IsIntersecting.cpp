// Intersection tests of the toolbox: whether two bodies, or two shells, meet.

#include <exception>

#include "KyrBody.h"
#include "KyrDiagOfPersistence.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

namespace {

// The source that the intersection tests give their refusals and the errors they pass on.
constexpr const char* kSource = "KyrSubdIsIntersecting";

// A missing argument or implementation: the engine's internal error, from this test.
[[noreturn]] void Refuse(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// Raises the error in flight again; one of the platform family names this test as its source
// (an owed member met keeps its own).
[[noreturn]] void RaiseAgain(int line) {
  try {
    throw;
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, line);
    throw;
  }
}

// Takes `body` out of its factory, with no trace left.
void RemoveFromFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

// Takes `temporary` out of its factory with what the engine made after it and left unused: the
// geometry of the intersection edges (edge curves, p-curves, points on them, macro points), which
// the model edges and vertices of those edges held until the engine let them go.
void RemoveWithLeftovers(KyrBody* temporary) {
  KyrOrxObject* impl = temporary ? temporary->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr)
    container->RemoveUnusedAfter(impl->GetTag());
  RemoveFromFactory(temporary);
}

// Dissolves and deletes the composite shell the intersection left on `shell`, when any.
void DissolveComposite(KyrVqShell* shell) {
  if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
    composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
    delete composite;
  }
}

}  // namespace

int KyrTopologicalOperator::IsIntersecting(KyrBody* first, KyrBody* second) {
  return IsClashing(first, second, 0);
}

int KyrTopologicalOperator::IsIntersecting(KyrShell* shell1, KyrShell* shell2, KyrBody* body1,
                                           KyrBody* body2) {
  if (!shell1 || !shell2 || !body1 || !body2) Refuse(__LINE__);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("IsIntersecting")) dump->Save(body1, body2);
  KyrVqShell* vqShell1 = KyrOrxTopologyImpl::GetImplementVqShell(shell1);
  KyrVqShell* vqShell2 = KyrOrxTopologyImpl::GetImplementVqShell(shell2);
  KyrVqBody* vqBody1 = KyrOrxTopologyImpl::GetImplementVqBody(body1);
  KyrVqBody* vqBody2 = KyrOrxTopologyImpl::GetImplementVqBody(body2);
  KyrGeoFactory* factory = GetFactory();
  if (!vqShell1 || !vqShell2 || !vqBody1 || !vqBody2 || !factory) Refuse(__LINE__);
  // A body of the test's own, active while the engine works, gone before return.
  KyrBody* temporary = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* vqTemporary = temporary ? KyrOrxTopologyImpl::GetImplementVqBody(temporary) : nullptr;
  if (!vqTemporary) {
    RemoveFromFactory(temporary);
    Refuse(__LINE__);
  }

  int result = 0;
  KyrSubdGarbageCollector* made = nullptr;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
      if (!parameters->_GarbageCollector) {
        made = new KyrSubdGarbageCollector();
        parameters->_GarbageCollector = made;
      }
      try {
        parameters->SetConfiguration(GetConfig());
        parameters->_ContainerBody = vqTemporary;
        vqTemporary->IsActiveBodyForDisjointBodies(vqBody1, vqBody2);
        if (vqBody1 == vqBody2 && vqShell1->IsSharingTopology(shell2) == 1)
          KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdArrayOccurenceP created(10);
        vqShell1->IntersectTopology(vqShell2, nullptr, nullptr, &created, &result, nullptr, nullptr,
                                    KyrDiagNotDiagnosed, KyrDiagNotDiagnosed);
        DissolveComposite(vqShell1);
        DissolveComposite(vqShell2);
        // The intersection edges and vertices sit in the contents of the operands' engine
        // cells, where nothing else would take them out: the test leaves the operands as it
        // found them (cleaned, not completed: the test changed nothing of them).
        KyrSubdBooleanCleaner(vqBody1, vqBody2, 0, this, nullptr, 0);
      } catch (...) {
        if (made) parameters->_GarbageCollector = nullptr;
        throw;
      }
      if (made) parameters->_GarbageCollector = nullptr;
    });
  } catch (...) {
    // The session is closed with the error; what the engine left on the operands goes.
    DissolveComposite(vqShell1);
    DissolveComposite(vqShell2);
    KyrListPtrKyrBody bodies;
    bodies.Append(body1);
    if (body2 != body1) bodies.Append(body2);
    std::exception_ptr owed;
    try {
      KyrSubdBooleanCleaner(bodies, this, nullptr);
    } catch (KyrError& cleaning) {
      // The first error is the one the caller hears of; a failed clean-up is dropped, unless
      // it met an owed member, which goes on once the rest is cleaned.
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaning)) owed = std::current_exception();
    }
    if (made) {
      made->Flush();
      delete made;
    }
    RemoveWithLeftovers(temporary);
    if (owed) std::rethrow_exception(owed);
    RaiseAgain(__LINE__);
  }
  if (made) {
    made->Flush();
    delete made;
  }
  RemoveWithLeftovers(temporary);
  return result;
}
