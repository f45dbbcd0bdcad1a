#pragma once

// Helpers shared by the intersection entries of the topological operator (the
// KyrTopologicalOperator_IntersectShells, _WireIntersect and _WireShell files): the errors they
// raise under the engine's intersection source, the result body they drop, the operands they dump
// and the engine parameters they set for a run. The skin sewing and the wires projection
// (_SewSkin, _WiresProjection) dump their two operands with SaveOperands too.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace KyrTopologicalOperatorIntersectRun {

/// Raises the engine's internal error 0x2000d from the intersection source at `line`.
[[noreturn]] inline void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

/// The timings of a shell intersection (the step "IntersectShells" and the cumulated measure
/// 1): started on entry, stopped on every way out.
inline void StartTimings() {
  KyrSubdPerfoMeasureStart("IntersectShells");
  KyrSubdPerfoCumulMeasureStart(1);
}

inline void StopTimings() {
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
}

/// Activates the result body of a run against its two operands. A result that is one of the
/// operands needs the two operands to be that one body (else the engine's internal error), and
/// that body's upward-link cache is built when it is missing.
inline void ActivateResultAmongOperands(KyrVqBody* result, KyrVqBody* first, KyrVqBody* second) {
  if (result != first && result != second) {
    result->IsActiveBodyForDisjointBodies(first, second);
    return;
  }
  if (first != second) KyrSubdBlockThrowInternalError();
  if (first->GetUpwardLinksBody() != first) first->EnsureInverseCache(first, "IntersectShells", 0);
}

/// Takes `body` (null allowed) out of the factory that holds it, if any.
inline void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

/// The model wire behind `wire`; null for a null wire or one without model wire.
inline KyrVqWire* VqWireOf(KyrWire* wire) {
  return wire ? dynamic_cast<KyrVqWire*>(KyrOrxTopologyImpl::GetImplementVqDomain(wire)) : nullptr;
}

/// Saves the two bodies into the native model dump when the debug switch `name` is on.
inline void SaveOperands(const char* name, KyrBody* first, KyrBody* second) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name);
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(first);
  objects.Append(second);
  dump->SaveObjects(objects);
}

/// Raises `held` again with the entry's source position `line` (a not-yet-built error and any
/// error that is not a platform error unchanged).
[[noreturn]] inline void RaiseAgain(const std::exception_ptr& held, int line) {
  try {
    std::rethrow_exception(held);
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdIntersect", line);
    throw;
  }
}

/// Opens the engine session of a run into `session` and answers its parameters. Without
/// parameters (a null report) the session is cleaned and deleted again, `session` is null and so
/// is the answer.
inline KyrSubdParameters* OpenSession(KyrSubdSession*& session) {
  session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull(__FILE__, __LINE__);
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  }
  return parameters;
}

/// Closes the session of a run: the run's own collector (when it has one) is unset from
/// `parameters`, the session is cleaned after `error` (null after a run that went through) and
/// deleted, and `session` is null.
inline void CloseSession(KyrSubdSession*& session, KyrSubdParameters* parameters,
                         KyrSubdGarbageCollector* ownCollector, KyrError* error) {
  if (ownCollector) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(error);
  delete session;
  session = nullptr;
}

/// Flushes and deletes the run's own collector (nothing when it has none).
inline void ReleaseOwnCollector(KyrSubdGarbageCollector* ownCollector) {
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
}

/// A garbage collector of the run's own, installed in `parameters` when they have none (the
/// caller unsets, flushes and deletes it at the end); null when the session already has one.
inline KyrSubdGarbageCollector* InstallOwnCollector(KyrSubdParameters* parameters) {
  if (parameters->_GarbageCollector) return nullptr;
  auto* own = new KyrSubdGarbageCollector();
  parameters->_GarbageCollector = own;
  return own;
}

/// Makes `container` the body the engine builds into, and couples the intersection vertices by
/// their own criterion (the session's, when a caller has set one).
inline void SetContainerAndCoupling(KyrSubdParameters* parameters, KyrVqBody* container) {
  parameters->_ContainerBody = container;
  if (!parameters->_CouplingCriterion)
    parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
}

/// Whether the run journals by cuttings (from the level `level` on, with edge reporting): the
/// engine then runs without journal, which this takes off `parameters`, and the caller journals
/// the cuttings at the end into the journal it read before.
inline bool HoldJournalForCuttings(KyrSubdParameters* parameters, int level) {
  const bool byCuttings = level >= KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings &&
                          parameters->_EdgeReportingMode == KyrSubdBooleanTrue;
  if (byCuttings) parameters->_Journal = nullptr;
  return byCuttings;
}

/// Ends the journal held by HoldJournalForCuttings when `byCuttings`: `journal` goes back to
/// `parameters` and the cuttings of `intersections` are journalled into it; nothing otherwise.
inline void JournalHeldCuttings(bool byCuttings, KyrSubdParameters* parameters,
                                KyrOrxJournalList* journal, KyrSubdArrayOccurenceP* intersections) {
  if (!byCuttings) return;
  parameters->_Journal = journal;
  KyrSubdBooleanOperators::ReportByCuttings(intersections, journal, 0);
}

}  // namespace KyrTopologicalOperatorIntersectRun
