// The run of the touch-down of a skin and the wires made of what it touched down.

#include <exception>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTopData.h"
#include "KyrTopTouchDownSkinOrx.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"

namespace {

// Runs the touch-down of the skin shell on the trimming shell, then turns the occurrences it kept
// into wires of edges. Both methods follow the same path: open a session, lend it a garbage
// collector when it has none, build a temporary result body, call the engine, close the session
// and remove the body. GetTouchDownWires reads the _Occurrences that RunOperator filled, so it
// relies on an earlier run. A KyrError is held until the cleaning is finished and only then
// rethrown to the caller.
KyrVqBody* NewBody(KyrGeoFactory* factory) {
  KyrBody* body = factory ? factory->CreateBody(1, "") : nullptr;
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

// The pointer comes by reference so that the member ends up null even when the body has no
// container; a second call then does nothing.
void RemoveFromFactory(KyrVqBody*& body) {
  if (body)
    if (KyrOrxContainer* container = body->GetContainer()) container->Remove(body);
  body = nullptr;
}

KyrIOrxObject* PublicOf(KyrOrxObject* object) { return object ? object->GetInterface() : nullptr; }

}  // namespace

int KyrTopTouchDownSkinOrx::RunOperator() {
  // The count goes up only once the engine call has returned, so a run that threw before that does
  // not use up one of the two.
  if (_RunCount >= 2) KyrSubdBlockThrowInternalError();
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TouchDownSkinOrx");
  KyrGeoFactory* factory = GetFactory();
  // The operands are checked before the session is created, so raising here leaves nothing to
  // close.
  if (!factory || !_TrimmingShell || !_SkinShell || !_SkinBody || !_TrimmingBody)
    KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Stays null when the session parameters already hold a collector. The later steps test it, so a
  // collector owned elsewhere is not flushed or deleted here.
  KyrSubdGarbageCollector* collector = nullptr;
  std::exception_ptr caught;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    RemoveFromFactory(_ResultBody);
    _ResultBody = NewBody(factory);
    // The journal of an earlier run goes first, because the next line overwrites its pointer.
    DeleteOwnJournal();
    _Journal = new KyrOrxJournalList(configuration);

    // The arguments of the touch-down call carry neither the result body, nor the journal, nor the
    // record array, so these must be in the session parameters before it.
    parameters->_ContainerBody = _ResultBody;
    parameters->_Journal = _Journal;
    parameters->SetConfiguration(configuration);
    parameters->_TouchDownRecords = &_TouchDownRecords;
    parameters->_OperationType = KyrSubdOperationSewing;
    parameters->_ReportOfEdges = _ReportOfEdges;
    // The projection report of the touch-down couples the vertices of the faces it cut.
    if (!parameters->_CouplingCriterion)
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    _ResultBody->IsActiveBodyForDisjointBodies(_SkinBody, _TrimmingBody);

    // Skin and trimming shell may lie in one body, but then they must not share topology; the dump
    // saves that body once.
    if (_SkinBody == _TrimmingBody) {
      if (_SkinShell->IsSharingTopology(dynamic_cast<KyrTopology*>(PublicOf(_TrimmingShell))))
        KyrSubdBlockThrowInternalError();
      if (dump) dump->Save(PublicOf(_TrimmingBody));
    } else if (dump) {
      dump->Save(PublicOf(_SkinBody), PublicOf(_TrimmingBody));
    }

    // The array can still hold occurrences of the first run, so growth is what counts, not being
    // non-empty: 3 before and 3 after turns an engine answer of TRUE into FALSE.
    const int occurrencesBefore = _Occurrences.GetCount();
    _FullyTouchDown = _TrimmingShell->TouchDownTopology(
        _SkinShell, _CoveredFaces, _NoGeometricProjection, &_Occurrences, _Tolerance);
    // The engine checks the touched-down chains only on a skin it touched, and answers TRUE for
    // a skin it did not touch at all: a run that laid nothing down is no full touch-down.
    if (_FullyTouchDown == KyrSubdBooleanTrue && _Occurrences.GetCount() == occurrencesBefore)
      _FullyTouchDown = KyrSubdBooleanFalse;
    ++_RunCount;
    if (collector) parameters->_GarbageCollector = nullptr;
    CompactOccurrences();
    session->SubdCleaner(nullptr);
    delete session;
    // A null session tells the handler below that it is already closed and must not be cleaned or
    // deleted again.
    session = nullptr;
  } catch (KyrError& error) {
    // Captured before the cleaning, which can raise an error of its own. That second error is only
    // flushed, and the first one is what the caller receives.
    caught = std::current_exception();
    if (session) {
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
    }
    // The bodies are cleaned of what the engine left on them, in a session of their own.
    auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    try {
      // The cleaning session's parameters are fetched anew, so the collector is attached again for
      // the two body cleanings and detached before that session closes.
      if (collector)
        if (KyrSubdParameters* again = KyrSubdSession::GetParameters())
          again->_GarbageCollector = collector;
      _TrimmingBody->SubdCleaner(KyrSubdBooleanTrue, "KyrTopTouchDownSkin(TrimmingBody::Error)");
      _SkinBody->SubdCleaner(KyrSubdBooleanTrue, "KyrTopTouchDownSkin(SkinBody::Error)");
      if (collector)
        if (KyrSubdParameters* again = KyrSubdSession::GetParameters())
          again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(nullptr);
      delete cleaning;
    } catch (KyrError& second) {
      if (KyrSubdParameters* again = KyrSubdSession::GetParameters())
        if (again->_GarbageCollector == collector) again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(&second);
      delete cleaning;
      second.Flush();
    }
  }
  if (collector) {
    // Dead occurrences leave the array before the collector is flushed and deleted, so none is
    // tested after that. Going backwards keeps the indexes still to be visited unchanged by a
    // removal.
    for (int k = _Occurrences.GetCount() - 1; k >= 0; --k) {
      if (!_Occurrences[k]) KyrSubdBlockThrowInternalError();
      if (!KyrSubdOccurence::IsLive(_Occurrences[k])) _Occurrences.RemoveByIndex(k);
    }
    collector->Flush();
    delete collector;
  }
  RemoveFromFactory(_ResultBody);
  if (caught) std::rethrow_exception(caught);
  return 0;
}

// The edges of all wires go into one flat array and counts[w] gives the length of wire w. Two
// wires of 3 and 2 edges give count 2, counts {3, 2}, the first wire in edges[0..2] and the second
// in edges[3..4]. Both arrays come from new[] and pass to the caller; each stays null when there
// is nothing to put in it.
void KyrTopTouchDownSkinOrx::GetTouchDownWires(int& count, KyrEdge**& edges, int*& counts) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TouchDownSkinOrxResulkt");
  count = 0;
  edges = nullptr;
  counts = nullptr;
  KyrGeoFactory* factory = GetFactory();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  std::exception_ptr caught;
  KyrSubdArrayArrayEdgePP wires;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    KyrTopData data;
    GetTopData(data);
    parameters->SetConfiguration(data.GetSoftwareConfiguration());
    RemoveFromFactory(_ResultBody);
    _ResultBody = NewBody(factory);

    int total = 0;
    KyrSubdArrayInt statuses;
    KyrSubdArrayVqVertexP startDeadEnds, endDeadEnds;
    KyrSubdIntersectWiresAndShells(_ResultBody, dump ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, 1,
                                   KyrSubdBooleanFalse, -1, &_Occurrences, &total, &wires,
                                   &statuses, &startDeadEnds, &endDeadEnds, 0);
    count = wires.GetCount();
    if (count > 0) counts = new int[count];
    if (total > 0) edges = new KyrEdge*[total];
    int next = 0;
    for (int w = 0; w < count; ++w) {
      KyrSubdArrayEdgeP* wire = wires[w];
      if (!wire) KyrSubdBlockThrowInternalError();
      for (int e = 0; e < wire->GetCount(); ++e) {
        KyrSubdEdge* edge = (*wire)[e];
        KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
        // The array was sized by the engine's total, so this stops a write past its end if the
        // wires hold more edges than announced.
        if (!cell || next >= total) KyrSubdBlockThrowInternalError();
        edges[next++] = dynamic_cast<KyrEdge*>(cell->GetInterface());
      }
      counts[w] = wire->GetCount();
      delete wire;
      // The handler deletes whatever is still in wires; a null slot keeps it from deleting this
      // one twice.
      wires[w] = nullptr;
    }
    if (collector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    caught = std::current_exception();
    for (int w = 0; w < wires.GetCount(); ++w) delete wires[w];
    if (session) {
      session->SubdCleaner(&error);
      delete session;
    }
  }
  // Placed after the handler so that a failed call is dumped too, and before the result body is
  // removed because that body is among the saved objects.
  if (dump) {
    KyrListPtrKyrIOrxObject saved;
    saved.Append(PublicOf(_TrimmingBody));
    saved.Append(PublicOf(_ResultBody));
    if (_SkinBody != _TrimmingBody) saved.Append(PublicOf(_SkinBody));
    dump->SaveObjects(saved);
  }
  if (collector) {
    collector->Flush();
    delete collector;
  }
  RemoveFromFactory(_ResultBody);
  if (caught) {
    // On failure the caller gets empty outputs and owns nothing, even if some edges had already
    // been written.
    delete[] edges;
    delete[] counts;
    edges = nullptr;
    counts = nullptr;
    count = 0;
    std::rethrow_exception(caught);
  }
  // Reached only without an error, so a failed call leaves the edges marked as not handed out.
  _WiresHandedOut = 1;
}
