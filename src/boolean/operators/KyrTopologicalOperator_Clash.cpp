// The clash test of the toolbox: whether two bodies meet, by the engine's topology intersection
// of their multi-volumes, and, when asked, whether one lies inside the other.

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIsInMultiVolume.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

namespace {

// The source that the clash test gives its refusals and the errors it passes on.
constexpr const char* kSource = "KyrSubdIsIntersecting";

// A missing argument or implementation: the engine's internal error, from this test.
[[noreturn]] void Refuse(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// Takes `temporary` out of its factory with everything the test made after it and gave to
// nobody: the working topology of the engine that belongs to no body or to the temporary body
// (a face of the intersection holds its loops, a loop its edges, an edge its vertices and back,
// so the loops are dismantled first, then each piece leaves the factory, newest first, and lets
// go of what it holds once all are out), then every object made after it and left unused (the
// geometry of those cells and of the intersection edges). Topology held by an operand and frozen
// objects stay.
void RemoveWithLeftovers(KyrBody* temporary) {
  KyrOrxObject* impl = temporary ? temporary->GetImpl() : nullptr;
  KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr;
  if (!container) return;
  const int mark = impl->GetTag();
  KyrVqBody* vqTemporary = KyrOrxTopologyImpl::GetImplementVqBody(temporary);
  auto made = [&](KyrOrxObject* object) {
    if (!object || object->GetTag() <= mark || object->IsFrozen() || object->IsBeingRemoved())
      return false;
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (!topology || topology->IsBody()) return false;
    KyrVqBody* body = topology->GetUpwardLinksBody();
    return !body || body == vqTemporary;
  };
  std::vector<int> tags;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (!made(object)) continue;
    tags.push_back(object->GetTag());
    if (KyrVqLoop* loop = object->CastToKyrVqTopology()->CastToLoop()) loop->Isolate();
  }
  // Each piece is kept alive until all have let go of each other.
  std::vector<KyrOrxObject*> removed;
  auto take = [&](KyrOrxObject* object) {
    object->AddRef();
    removed.push_back(object);
    container->Remove(object);
  };
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    KyrOrxObject* object = container->FindObjectFromTag(*tag);
    if (made(object)) take(object);
  }
  take(impl);
  for (KyrOrxObject* object : removed)
    if (object != impl) object->Clear();
  for (KyrOrxObject* object : removed) object->Release();
  container->RemoveUnusedAfter(mark);
}

// The two single inter-topology shell arrays of the session's parameters, kept aside while the
// test runs (an enclosing operation may have restricted its own inter-topology step) and given
// back as they were. The parameters own their arrays, so the shells are copied out and in.
class InterTopoShellsAside {
 public:
  explicit InterTopoShellsAside(KyrSubdParameters* parameters) : parameters_(parameters) {
    if (KyrSubdArrayVqShellP* first = parameters_->GetFirstInterTopoShells()) {
      hadFirst_ = true;
      for (int i = 0; i < first->GetCount(); ++i) first_.Add((*first)[i]);
    }
    if (KyrSubdArrayVqShellP* second = parameters_->GetSecondInterTopoShells()) {
      hadSecond_ = true;
      for (int i = 0; i < second->GetCount(); ++i) second_.Add((*second)[i]);
    }
    parameters_->ResetInterTopoShells();
  }
  InterTopoShellsAside(const InterTopoShellsAside&) = delete;
  InterTopoShellsAside& operator=(const InterTopoShellsAside&) = delete;
  void Restore() {
    parameters_->ResetInterTopoShells();
    if (!hadFirst_ && !hadSecond_) return;
    parameters_->SetSingleInterTopoShells(hadFirst_ && first_.GetCount() ? first_[0] : nullptr,
                                          hadSecond_ && second_.GetCount() ? second_[0] : nullptr);
    if (KyrSubdArrayVqShellP* first = parameters_->GetFirstInterTopoShells())
      for (int i = 1; i < first_.GetCount(); ++i) first->Add(first_[i]);
    if (KyrSubdArrayVqShellP* second = parameters_->GetSecondInterTopoShells())
      for (int i = 1; i < second_.GetCount(); ++i) second->Add(second_[i]);
  }

 private:
  KyrSubdParameters* parameters_;
  bool hadFirst_ = false;
  bool hadSecond_ = false;
  KyrSubdArrayVqShellP first_;
  KyrSubdArrayVqShellP second_;
};

// Lets go of a multi-volume of the test: its composites are destroyed and it goes to the
// garbage collector. Its free shells are the operands' own, so it forgets them first: a
// multi-volume deleted inside a boolean session takes its unfrozen free shells out of the
// factory.
void Dispose(KyrSubdMultiVolume*& multiVolume) {
  if (!multiVolume) return;
  multiVolume->DestroyComposites(KyrSubdBooleanFalse);
  multiVolume->GetShells().RemoveAllFrom(0);
  KyrSubdOccurence* occurrence = multiVolume;
  multiVolume = nullptr;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The wire/wire test of the bodies of older levels where one has no shell: every wire closed,
// each wire of the first intersected with each of the second until one meets, every wire
// reopened. 0 when a body has no wire.
int WiresMeet(KyrVqBody* first, KyrVqBody* second, int wires1, int wires2,
              KyrSoftwareConfiguration* configuration) {
  if (wires1 == 0 || wires2 == 0) return 0;
  auto forEachWire = [](KyrVqBody* body, auto&& work) {
    KyrVqBodyIterator it(body);
    while (KyrVqWire* wire = it.NextWire()) work(wire);
  };
  forEachWire(first, [&](KyrVqWire* wire) { wire->Hermetise(configuration); });
  forEachWire(second, [&](KyrVqWire* wire) { wire->Hermetise(configuration); });
  int result = 0;
  try {
    KyrVqBodyIterator it1(first);
    while (result == 0) {
      KyrVqWire* wire1 = it1.NextWire();
      if (!wire1) break;
      KyrVqBodyIterator it2(second);
      while (result == 0) {
        KyrVqWire* wire2 = it2.NextWire();
        if (!wire2) break;
        KyrSubdArrayOccurenceP created(1);
        wire1->IntersectTopology(wire2, &created, &result);
      }
    }
  } catch (...) {
    forEachWire(first, [](KyrVqWire* wire) { wire->Dishermetise(); });
    forEachWire(second, [](KyrVqWire* wire) { wire->Dishermetise(); });
    throw;
  }
  forEachWire(first, [](KyrVqWire* wire) { wire->Dishermetise(); });
  forEachWire(second, [](KyrVqWire* wire) { wire->Dishermetise(); });
  return result;
}

// The numbers of shells and wires of `body`.
void CountShellsAndWires(KyrVqBody* body, int& shells, int& wires) {
  shells = 0;
  wires = 0;
  KyrVqBodyIterator byShell(body);
  while (byShell.NextShell()) ++shells;
  KyrVqBodyIterator byWire(body);
  while (byWire.NextWire()) ++wires;
}

}  // namespace

int KyrTopologicalOperator::IsClashing(KyrBody* first, KyrBody* second, int mode) {
  // 1. Entry.
  if (!first || !second) Refuse(__LINE__);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("IsIntersecting")) dump->Save(first, second);

  // 2. The test's own body, active while the engine works, gone before return.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) Refuse(__LINE__);
  KyrBody* temporary = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* vqTemporary = temporary ? KyrOrxTopologyImpl::GetImplementVqBody(temporary) : nullptr;
  KyrVqBody* vq1 = KyrOrxTopologyImpl::GetImplementVqBody(first);
  KyrVqBody* vq2 = KyrOrxTopologyImpl::GetImplementVqBody(second);
  if (!vqTemporary || !vq1 || !vq2) {
    RemoveWithLeftovers(temporary);
    Refuse(__LINE__);
  }

  int result = 0;
  KyrSubdMultiVolume* multi1 = nullptr;
  KyrSubdMultiVolume* multi2 = nullptr;
  KyrSubdGarbageCollector* made = nullptr;
  // The garbage collector and the test's own body go, on every way out.
  auto release = [&] {
    if (made) {
      made->Flush();
      delete made;
      made = nullptr;
    }
    RemoveWithLeftovers(temporary);
  };
  try {
    // 3. The session.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
      InterTopoShellsAside aside(parameters);
      if (!parameters->_GarbageCollector) {
        made = new KyrSubdGarbageCollector();
        parameters->_GarbageCollector = made;
      }
      try {
        // 4. Configuration and mode.
        KyrSoftwareConfiguration* configuration = GetConfig();
        parameters->SetConfiguration(configuration);
        const int level = configuration
                              ? configuration->GetOrxLevel("Orx_Versionning_Compatible_Journal")
                              : KyrSoftwareConfiguration::GetCurrentLevel();
        const bool hasIntersectionLevel =
            level >= KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection;
        if (hasIntersectionLevel) parameters->_OperationType = KyrSubdOperationCompatible;

        // 5. The inverse links of both bodies; a body that cannot have them clashes.
        for (KyrVqBody* body : {vq1, vq2})
          if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "IsClashing", 0);
        if (vq1->GetUpwardLinksBody() != vq1 || vq2->GetUpwardLinksBody() != vq2) {
          result = 1;
        } else {
          // 6. Contents.
          int shells1 = 0, wires1 = 0, shells2 = 0, wires2 = 0;
          CountShellsAndWires(vq1, shells1, wires1);
          CountShellsAndWires(vq2, shells2, wires2);
          parameters->_ContainerBody = vqTemporary;

          // 7. The test.
          if ((shells1 == 0 || shells2 == 0) && !hasIntersectionLevel) {
            result = WiresMeet(vq1, vq2, wires1, wires2, configuration);
          } else {
            multi1 = new KyrSubdMultiVolume();
            multi2 = new KyrSubdMultiVolume();
            multi1->FillWithBody(vq1);
            multi2->FillWithBody(vq2);
            multi1->IntersectTopologyMulti(multi2, nullptr, &result);
            if (mode != 0 && result == 0) {
              result = KyrSubdIsInMultiVolume(multi1, multi2);
              if (result == 0) result = KyrSubdIsInMultiVolume(multi2, multi1);
            }
            Dispose(multi1);
            Dispose(multi2);
          }
          // The intersection met first sits in the contents of the operands' engine cells,
          // where nothing else would take it out: the test leaves the operands as it found
          // them (cleaned, not completed: the test changed nothing of them).
          KyrSubdBooleanCleaner(vq1, vq2, 0, this, nullptr, 0);
        }
      } catch (...) {
        aside.Restore();
        if (made) parameters->_GarbageCollector = nullptr;
        throw;
      }
      // 8. The session as it was.
      aside.Restore();
      if (made) parameters->_GarbageCollector = nullptr;
    });
  } catch (KyrError& error) {
    // The session is closed with the error. What the engine left on the operands goes in a
    // session of its own: the multi-volumes (both, so that neither operand keeps composites),
    // then the operands' engine data.
    std::exception_ptr owed;
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        if (parameters && made) parameters->_GarbageCollector = made;
        try {
          Dispose(multi1);
          Dispose(multi2);
          KyrListPtrKyrBody bodies;
          bodies.Append(first);
          if (second != first) bodies.Append(second);
          KyrSubdBooleanCleaner(bodies, this, nullptr);
        } catch (...) {
          if (parameters && made) parameters->_GarbageCollector = nullptr;
          throw;
        }
        if (parameters && made) parameters->_GarbageCollector = nullptr;
      });
    } catch (KyrError& cleaning) {
      // The first error is the one the caller hears of; a failed clean-up is dropped, unless
      // it met an owed member, which goes on once the rest is cleaned.
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaning))
        owed = std::current_exception();
      else
        cleaning.Flush();
    } catch (...) {
      release();
      throw;
    }
    release();
    if (owed) std::rethrow_exception(owed);
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, __LINE__);
    throw;
  } catch (...) {
    release();
    throw;
  }
  release();
  return result;
}
