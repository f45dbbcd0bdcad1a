// The run of the projection of wires on a shell: preparation of the journal, the result body and
// the session, activation of the inputs, the passes over the shells (projection of the wires, the
// edge-on-face projection tasks, creation of the wires, an optional second pass), the end of the
// run and the clean-up of the inputs after a platform error.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDuplicatedWireJournal.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMProcRelationOrxProjection.h"
#include "KyrMathConstants.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrProjectionPairCache.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrTopProjectWiresOnShellOrxRunData.h"
#include "KyrTopSimplifyLayDownWireOnShell.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"
#include "SubdTracesInNOrx.h"

namespace {

// Null passes straight through, so callers test one result for both a missing body and a body
// without implementation.
KyrVqBody* VqOf(KyrBody* body) {
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

// A null body, or one held by no container, is left alone without an error, so callers need not
// check first.
void RemoveFromFactory(KyrBody* body) {
  KyrVqBody* vq = VqOf(body);
  if (KyrOrxContainer* container = vq ? vq->GetContainer() : nullptr) container->Remove(vq);
}

// The model cell of what a projection source projected: the edge that holds its confused edge
// (the confused edge's own cell is a working image of the run), the confused edge's cell when
// it is held by nothing.
KyrVqCell* ProjectedCellOf(KyrSubdProjectionData* source) {
  KyrSubdOccurence* confused = source ? source->GetConfusedEdge() : nullptr;
  if (!confused) return nullptr;
  KyrSubdOccurence* projected = confused->GetContainer();
  KyrVqCell* cell = projected ? projected->GetClass() : nullptr;
  return cell ? cell : confused->GetClass();
}

// The distance of a projection source: its confused edge's, or `none` without one.
double SourceDistance(KyrSubdProjectionData* source, double none) {
  KyrSubdOccurence* projected = source ? source->GetConfusedEdge() : nullptr;
  KyrSubdConfusedEdge* confused = projected ? projected->CastToConfusedEdge() : nullptr;
  return confused ? confused->GetDistance() : none;
}

// The infinite distance of the settling of a pending error (a missing domain, no unique free
// nearest wire): the infinite length of the factory's tolerance (the default one without
// factory) times the infinite value. A length at or above 1 keeps it at or above the infinite
// pass distance of a trapping pass, so that an infinite chosen distance raises the error there
// too; the resolution (below 1) made it a finite distance that every trapping pass dropped.
double InfiniteDistance(KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  return tolerance.GetInfiniteLength() * KyrMathInfinite;
}

// The engine face an intersection edge runs on or an intersection vertex lies in: the first face
// among its containers, or the face of the loop of the first bounding edge among them (a piece
// that landed on an edge of the shell). An intersection edge along an edge of the shell has no
// container of its own: its containers are those of the confused edge that holds it.
KyrSubdOccurence* SupportFaceOf(KyrSubdOccurence* piece) {
  // FillProjectionResults accepts only a live face that has a class, so a piece for which this
  // climb finds no face ends there as an internal error rather than as an entry without support.
  KyrSubdOccurence* container = piece ? piece->GetContainer() : nullptr;
  if (!container && piece && piece->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* confused = piece->CastToEdge() ? piece->CastToEdge()->GetConfusedEdge() : nullptr;
    container = confused ? confused->GetContainer() : nullptr;
  }
  // The climb looks at four containers at most; a longer chain, or one that ends earlier without a
  // face, gives null.
  for (int depth = 0; container && depth < 4; ++depth) {
    if (container->IsFace() == KyrSubdBooleanTrue) return container;
    if (KyrSubdBoundingEdge* edge = container->CastToBoundingEdge()) {
      // A bounding edge whose loop face cannot be retrieved does not end the search: the climb
      // goes on with the container of that edge.
      if (KyrSubdFace* face = edge->RetrieveLoopFace()) return face;
    }
    container = container->GetContainer();
  }
  return nullptr;
}

void Trace(KyrVq_NOrx* tracer, KyrSubdArrayOccurenceP* pieces, const char* label) {
  if (!tracer) return;
  KyrListPtrKyrIOrxObject traces;
  SubdTracesBuildWireTrace(tracer, &traces, pieces, label, 0, 1);
}

}  // namespace

// The two sums are multiplied because any cell of a wire may meet any face of any shell. Wires of
// 3 and 2 cells against shells of 4 and 6 faces give 5 * 10 = 50 pairs. With no wires or no shells
// the room is 0; a null entry is an internal error.
int KyrTopProjectWiresOnShellOrx::CountEdgeFacePairs(const RunData& run) const {
  if (run.wires.empty() || run.shells.empty()) return 0;
  int cells = 0;
  int faces = 0;
  for (KyrVqWire* wire : run.wires) {
    if (!wire) KyrSubdBlockThrowInternalError();
    cells += wire->GetNbCellUses();
  }
  for (KyrVqShell* shell : run.shells) {
    if (!shell) KyrSubdBlockThrowInternalError();
    faces += shell->GetNbFaces();
  }
  return cells * faces;
}

// Runs the steps in a fixed order: prepare, activate the inputs, collect, project on the shells,
// finish. The steps share `run` through run_, which points at this local, so they may be called
// only while this method is on the stack. A KyrError goes through CleanAfterError, which restores
// the inputs and may choose another error to raise.
int KyrTopProjectWiresOnShellOrx::RunOperator() {
  if (!VqOf(_WireBody) || !VqOf(_ShellBody)) KyrSubdBlockThrowInternalError();
  // Kept before the activation, which can replace _WireBody and _Wire by duplicates.
  // CleanAfterError puts these back, and FinishRun links the duplicates to the initial body in the
  // journal.
  KyrBody* const initialWireBody = _WireBody;
  KyrWire* const initialWire = GetWire();
  RunData run;
  run.initialWireBody = initialWireBody;
  run_ = &run;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrError* toRaise = nullptr;
  try {
    run.parameters = KyrSubdSession::GetParameters();
    PrepareRun();
    if (!_ResultBody) KyrSubdBlockThrowInternalError();
    // PrepareRun has just filled run.data from the operator's data. Its journal is cleared so that
    // the boolean operator starts without one and gets the own journal explicitly below.
    run.data.SetJournal(nullptr);
    run.boolean = KyrCreateTopBooleanOperator(GetFactory(), &run.data, _ResultBody);
    if (!run.boolean) KyrSubdBlockThrowInternalError();
    run.boolean->SetJournal(_OwnJournal);
    // The activation works on this local variable; _Wire takes its value back only when the status
    // says that the inputs were activated.
    KyrDomain* single = _Wire;
    _ActivationStatus = run.boolean->ActivateBodiesAndJournal(
        _WireBody, _ShellBody, single, _Shell,
        run.level >= KyrOrxVersionLevel_Posage_ActivateJournal ? 1 : 0);
    if (_ActivationStatus && _Wire) _Wire = static_cast<KyrWire*>(single);
    // From this level on, the activation is the last step that reports straight into the own
    // journal through the boolean operator. CreateWires then sets up a separate creation journal,
    // so that the report of a rejected pass can be thrown away.
    if (run.level >= KyrOrxVersionLevel_SmartProject_Journal) {
      run.boolean->SetJournal(nullptr);
      if (run.parameters) run.parameters->_Journal = nullptr;
    }
    CollectWiresAndShells();
    // The cache is sized from run.wires and run.shells, so this has to follow their collection.
    // The pairs of an earlier run are cleared with their results before the new room is made.
    if (_ProjectionMode != 0 && run.level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering) {
      ClearPairCacheWithResults(_ProjectionCache);
      MakePairCache(_ProjectionCache, CountEdgeFacePairs(run));
    }
    ProjectOnShells();
    FinishRun();
    session->SubdCleaner(nullptr);
    delete session;
    // The null tells the handlers below that the session is already closed, so that they do not
    // clean and delete it twice.
    session = nullptr;
  } catch (KyrError& error) {
    if (session) {
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
    }
    // The run's session has just been closed, and the clean-up of the inputs works on engine data
    // too, so it gets a session of its own.
    auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* again = KyrSubdSession::GetParameters();
    // The cleaning session uses the collector the run used: the one found in the session if there
    // was one, else the run's own. It is unhooked again before the session is closed, because the
    // own collector is deleted further down.
    KyrSubdGarbageCollector* collector = run.sessionCollector ? run.sessionCollector
                                                              : run.ownCollector;
    if (again && collector) again->_GarbageCollector = collector;
    try {
      toRaise = CleanAfterError(error, initialWireBody, initialWire);
      if (again) again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(nullptr);
      delete cleaning;
    } catch (KyrError& inner) {
      if (again) again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(&inner);
      delete cleaning;
      if (run.boolean) run.boolean->Release();
      run.boolean = nullptr;
      delete run.ownCollector;
      run_ = nullptr;
      // Within this handler a bare throw raises `inner`: an error of the clean-up itself takes the
      // place of the one that started it.
      throw;
    }
    if (run.boolean) run.boolean->Release();
    run.boolean = nullptr;
    delete run.ownCollector;
    run_ = nullptr;
    // An answered error is raised in place of the caught one, which CleanAfterError has already
    // flushed. Without one, the caught error goes on with this position as its source.
    if (toRaise) KyrSubdThrowAnsweredError(toRaise, __FILE__, __LINE__);
    error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    if (run.boolean) run.boolean->Release();
    if (run.ownCollector && run.parameters) run.parameters->_GarbageCollector = nullptr;
    delete run.ownCollector;
    run_ = nullptr;
    throw;
  }
  if (run.boolean) run.boolean->Release();
  run.boolean = nullptr;
  delete run.ownCollector;  // flushes what the run collected
  run_ = nullptr;
  // A projection error still pending after a successful run is dropped with the run data.
  return 0;
}

// Sets up what the later steps rely on: a collector, the version level, a fresh own journal, a
// result body and the session parameters. It must run before the boolean operator is created,
// which takes both run.data and _ResultBody.
void KyrTopProjectWiresOnShellOrx::PrepareRun() {
  RunData& run = *run_;
  KyrSubdParameters* parameters = run.parameters;
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue || !parameters) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A collector found here belongs to someone else and stays in place. Only when there is none
  // does the run make its own; a null sessionCollector is later the sign that FinishRun has to
  // unhook it and RunOperator to delete it.
  run.sessionCollector = parameters->_GarbageCollector;
  if (!run.sessionCollector) {
    run.ownCollector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = run.ownCollector;
  }
  GetTopData(run.data);
  KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
  // The level switches the versioned steps of the run on and off; without a configuration it is 0.
  run.level = configuration ? configuration->GetOrxLevel("Vb yu v kqgn !") : 0;
  // A journal not handed over still belongs to the operator and is deleted before the new run. One
  // that was handed over belongs to its receiver, so only the pointer is dropped.
  if (_OwnJournal && !_JournalHandedOver) delete _OwnJournal;
  _OwnJournal = nullptr;
  _JournalOwnership = 1;
  _JournalHandedOver = 0;
  _OwnJournal = new KyrOrxJournalList(configuration);
  // With simplification, the passes must not write into the body given for the result. It is set
  // aside, a working body is made below in its place, and SimplifyResult later fills the set-aside
  // body from the working one.
  if (GetSimplificationMode() && _ResultBody) {
    run.setAside = _ResultBody;
    _ResultBody = nullptr;
  }
  if (!_ResultBody) {
    KyrBody* made = GetFactory()->CreateBody(1, "KyrTopProjectWiresOnShellOrx");
    if (!VqOf(made)) KyrSubdBlockThrowInternalError();
    // _CreatedBody remembers that this body was made here and not given by the caller;
    // SimplifyResult needs it to remove the working body once the simplified one replaces it.
    _CreatedBody = made;
    _ResultBody = made;
  }
  parameters->_ContainerBody = VqOf(_ResultBody);
  parameters->_Journal = _OwnJournal;
  parameters->SetConfiguration(configuration);
  parameters->_OperationType =
      _ProjectionMode != 0 ? KyrSubdOperationSmartProjection : KyrSubdOperationProjection;
  parameters->_CallingOperator = this;
}

// A given wire or shell narrows the run to that one; otherwise all wires and shells of the bodies
// are taken, and domains of the wire body that are no wires are skipped. A given wire without
// implementation is an internal error, whereas a given shell without one leaves the list empty, so
// that no pass runs.
void KyrTopProjectWiresOnShellOrx::CollectWiresAndShells() {
  RunData& run = *run_;
  KyrVqBody* wireBody = VqOf(_WireBody);
  if (!wireBody) KyrSubdBlockThrowInternalError();
  if (_Wire) {
    KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(_Wire);
    if (!wire) KyrSubdBlockThrowInternalError();
    wire->Done();
    run.wires.push_back(wire);
  } else {
    const int count = wireBody->GetDomains() ? wireBody->GetDomains()->Size() : 0;
    for (int i = 1; i <= count; ++i) {
      auto* wire = dynamic_cast<KyrVqWire*>(wireBody->GetDomainImpl(i));
      if (!wire) continue;
      wire->Done();
      run.wires.push_back(wire);
    }
  }
  if (_Shell) {
    if (KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(_Shell))
      run.shells.push_back(shell);
  } else {
    KyrVqBodyIterator it(VqOf(_ShellBody));
    while (KyrVqShell* shell = it.NextShell()) run.shells.push_back(shell);
  }
}

// Sorts each wire into one of two ways: one that lies on the shell is added to the result
// unchanged, any other is projected and leaves its pieces in run.pieces. The recorded tasks run
// after the loop, so that they cover all the wires together.
void KyrTopProjectWiresOnShellOrx::ProjectPass(KyrVqShell* shell, bool second) {
  RunData& run = *run_;
  KyrVqBody* result = VqOf(_ResultBody);
  for (KyrVqWire* wire : run.wires) {
    if (!wire) KyrSubdBlockThrowInternalError();
    KyrShell* itf = static_cast<KyrShell*>(shell->GetInterface());
    // Any answer other than 2 leads to ProjectWire, including for a wire with just some edges on
    // the shell; those edges are separated from the rest there.
    if (wire->IsLyingOn(itf) != 2) {
      KyrError* error = ProjectWire(shell, wire, second ? nullptr : run.passEdges,
                                    second ? nullptr : run.passDistances);
      // One error at most is pending, that of the last wire projected. If the first wire fails and
      // the second succeeds, nothing is pending after the loop. The old error is flushed and
      // deleted before its pointer is overwritten.
      RunData::Drop(run.pendingError);
      run.pendingError = error;
      continue;
    }
    // A wire that lies on the shell goes into the result as it is.
    result->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    for (int c = 1; c <= wire->GetNbCellUses(); ++c)
      if (KyrVqCell* cell = wire->GetCellImpl(c)) _OwnJournal->ReportKeeping(cell->GetInterface());
    // An open wire has two end vertices to report as kept besides its cells; a closed one has no
    // free end. An open wire without both ends is an internal error.
    if (!wire->IsClosed()) {
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      wire->GetExtremities(&start, &end, nullptr, nullptr);
      if (!start || !end) KyrSubdBlockThrowInternalError();
      _OwnJournal->ReportKeeping(start);
      _OwnJournal->ReportKeeping(end);
    }
  }
  // Mode 0 runs the tasks from the serialized level on; the other modes also need the
  // multi-processed level. The second pass passes mode 0 whatever the operator's mode, which
  // selects the plain branch in RunProjectionTasks.
  if (run.level >= KyrOrxVersionLevel_Projection_Serialized &&
      (_ProjectionMode == 0 || run.level >= KyrOrxVersionLevel_SmartProjection_MultiProcessed))
    RunProjectionTasks(second ? 0 : _ProjectionMode);
  shell->Dishermetise();
  Trace(run.tracer, &run.pieces, second ? "AfterRetriedProjection" : "AfterProjection");
}

// Handles the shells one after the other with shared journals and task list, but with fresh pass
// arrays, errors and distances for each shell. An error of the creation is held in
// run.creationError until the end of the shell, since a retry can still discard it.
void KyrTopProjectWiresOnShellOrx::ProjectOnShells() {
  RunData& run = *run_;
  KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
  if (!run.projectionJournal && run.level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering)
    run.projectionJournal = new KyrOrxJournalList(configuration);
  if (run.level >= KyrOrxVersionLevel_Projection_Serialized)
    run.tasks = new KyrSubdArrayProjectEdgeOnFaceP(20);
  try {
    for (KyrVqShell* shell : run.shells) {
      if (!shell || !_ResultBody) KyrSubdBlockThrowInternalError();
      run.tracer = KyrVq_NOrx::GetDebug("TPWS_SubdTraces");
      KyrVqBody* result = VqOf(_ResultBody);
      // The domains this shell adds are those numbered above this count. With 3 domains before and
      // 2 new wires, EndPass and SettlePendingError work on domains 4 and 5 and leave the first
      // three alone.
      const int domainsBefore = result->GetDomains() ? result->GetDomains()->Size() : 0;
      run.DeletePassArrays();
      run.passEdges = new KyrSubdArrayBoundingEdgeP(10);
      run.passDistances = new KyrSubdArrayReal();
      RunData::Drop(run.creationError);
      RunData::Drop(run.pendingError);
      // Starting at infinite lets GatherWireProjection lower the value to the smallest wire
      // distance. Starting at -1 keeps distances of 0 or more from entering there, and as long as
      // the value stays negative SettlePendingError raises a pending error whatever the new wires
      // look like.
      run.passDistance =
          (_TrapError == 1 || _ProjectionMode != 0) ? KyrMathInfinite : -1.0;

      ProjectPass(shell, false);
      // Both must be reset for each shell: EvaluateRetry keeps a retry that is already set and
      // compares with the best distance found so far.
      run.retry = false;
      run.bestDistance = -1.0;
      if (run.pieces.GetCount() > 0) {
        CreationStep(shell, false);
        EndPass(domainsBefore);
      }
      if (run.retry && run.level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering) {
        // Two ways to start over: after a successful creation the shell is cleaned of what the
        // pass left on it; after a failed one the held error is dropped, as otherwise it would be
        // raised at the end of this shell.
        if (!run.creationError) {
          shell->SubdCleaner(KyrSubdBooleanTrue, nullptr);
        } else {
          RunData::Drop(run.creationError);
        }
        ProjectPass(shell, true);
        if (run.pieces.GetCount() > 0) {
          CreationStep(shell, true);
          EndPass(domainsBefore);
        }
      }
      if (run.tracer) {
        KyrListPtrKyrIOrxObject traces;
        SubdTracesStreamWireTraces(run.tracer, &traces);
      }
      run.DeletePassArrays();
      if (run.creationError) {
        KyrError* error = run.creationError;
        // The pointer is cleared before the throw because the raised error passes to the throw;
        // the destructor of RunData would otherwise flush and delete it again.
        run.creationError = nullptr;
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      }
    }
  } catch (...) {
    // Freed here, while the session of the run is still open; RunOperator closes it before RunData
    // is destroyed.
    run.DeletePassArrays();
    run.DeleteTasks();
    throw;
  }
  run.DeleteTasks();
}

// Wraps CreateWires in a temporary state: the run transaction of this factory is out of use and
// the warning flag may be on. Both are put back on the normal path and on an exception. The first
// pass then decides on a retry, whereas the second merges its journal directly.
void KyrTopProjectWiresOnShellOrx::CreationStep(KyrVqShell* shell, bool second) {
  RunData& run = *run_;
  KyrExtGeoOperator* extension = run.boolean->RequireExtensible();
  const unsigned savedFlags = extension ? extension->GetModeFlags() : 0;
  KyrOrxTransaction* transaction =
      KyrOrxTransaction::AreUsed() ? KyrOrxTransaction::TrueSearch(0x4000) : nullptr;
  const bool wasActive = transaction && transaction->IsInUse();
  auto* runTransaction = dynamic_cast<KyrVqOrxOperatorRunTransaction*>(transaction);
  // Only a transaction that is in use and belongs to the operator's own factory is switched off.
  // The restore tests the same flag, so a transaction that was not in use is not switched on by
  // accident.
  const bool switchOff =
      wasActive && runTransaction && runTransaction->GetFactory() == GetFactory();
  if (switchOff) transaction->SetInUse(false);
  auto restore = [&] {
    if (switchOff) transaction->SetInUse(true);
    if (extension) extension->SetModeFlags(savedFlags);
  };
  try {
    if (GetWarningMode() == 701 && extension)
      extension->SetModeFlag(KyrExtGeoOperator::kFlagWarningOn, true);
    // Set back before each creation, so that a distance reported by an earlier pass or shell
    // cannot decide the retry of this one.
    run.creationDistance = KyrMathInfinite;
    CreateWires(shell);
    Trace(run.tracer, &run.pieces, second ? "AfterRetriedCreateWires" : "AfterCreateWires");
    if (second)
      MergeCreationJournal();
    else
      EvaluateRetry();
    if (GetWarningMode() == 701) KyrSubdBooleanOperators::TransferWarning(run.boolean, this);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// Has the boolean operator build wires from the pieces. Errors other than the "not yet built" kind
// do not leave this method: they are cloned into run.creationError, so that the pass can end
// properly and perhaps be retried.
void KyrTopProjectWiresOnShellOrx::CreateWires(KyrVqShell* shell) {
  RunData& run = *run_;
  if (!shell) KyrSubdBlockThrowInternalError();
  unsigned char listsFilled = 0;
  // The result lists are filled in one of two places, depending on the level: here, before the
  // wires exist, or in SettlePendingError, once they have been made. listsFilled tells the boolean
  // operator which case applies.
  if (run.level < KyrOrxVersionLevel_Projection_AllDistances) {
    FillProjectionResults(run.pieces);
    listsFilled = 1;
  }
  if (run.level >= KyrOrxVersionLevel_SmartProject_Journal) {
    // A merged or rejected journal leaves a null pointer behind, so a new one is made here; one
    // that was not taken over is used again.
    if (!run.creationJournal)
      run.creationJournal = new KyrOrxJournalList(run.data.GetSoftwareConfiguration());
    if (run.parameters) run.parameters->_Journal = run.creationJournal;
  }
  auto* itf = static_cast<KyrShell*>(shell->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqEdge*> noted;
  try {
    // The edges are noted before the creation starts, because the handler below needs them to set
    // their report mark back to -1 when the creation fails.
    if (run.level >= KyrOrxVersionLevel_SmartProject_CleanReportOnError) {
      for (int i = 0; i < run.pieces.GetCount(); ++i) {
        KyrSubdOccurence* piece = run.pieces[i];
        auto* edge = piece ? dynamic_cast<KyrSubdEdge*>(piece) : nullptr;
        if (KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr) noted.push_back(model);
      }
    }
    run.boolean->SetRemoveArtefacts(_RemoveArtefacts);
    KyrListPtrKyrVertex vertices;
    run.boolean->CreateWiresFromWiresProjection(
        _ShellBody, itf, _WireBody, &vertices, 0, GetSuppressFlattenedWires() ? 1 : 0,
        _ProjectionMode, listsFilled, _ResultBody, run.creationDistance);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    RunData::Drop(run.creationError);
    // The clone belongs to the run; the caught object ends with this handler.
    run.creationError = error.Clone();
    error.Flush();
    // In the first pass an infinite creation distance together with an error makes EvaluateRetry
    // ask for a retry in any case: the best distance is either still -1 or finite, and both are
    // below infinite.
    run.creationDistance = KyrMathInfinite;
    for (KyrVqEdge* model : noted) model->SetReportDone(-1);
  }
}

// From the face-ordering level on, the creation journals gather in the projection journal, which
// FinishRun inserts into the own journal once. Below it, one creation journal per run goes
// straight into the own journal, guarded by journalInserted. An inserted journal is no longer the
// run's to delete, hence the null pointers, and the session must stop reporting into it.
void KyrTopProjectWiresOnShellOrx::MergeCreationJournal() {
  RunData& run = *run_;
  if (run.level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering) {
    if (run.projectionJournal && run.creationJournal) {
      run.projectionJournal->InsertJournal(run.creationJournal);
      run.creationJournal = nullptr;
      if (run.parameters) run.parameters->_Journal = nullptr;
    }
    return;
  }
  if (run.level >= KyrOrxVersionLevel_SmartProject_Journal && run.creationJournal &&
      !run.journalInserted && _OwnJournal) {
    _OwnJournal->InsertJournal(run.creationJournal);
    run.creationJournal = nullptr;
    if (run.parameters) run.parameters->_Journal = nullptr;
    run.journalInserted = true;
  }
}

// The projection journal goes in before the simplification and the deletion reports, so that the
// later steps work on an own journal that already knows the created wires.
void KyrTopProjectWiresOnShellOrx::FinishRun() {
  RunData& run = *run_;
  KyrVqBody* result = VqOf(_ResultBody);
  if (!result) KyrSubdBlockThrowInternalError();
  if (run.projectionJournal && _OwnJournal &&
      run.level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering) {
    _OwnJournal->InsertJournal(run.projectionJournal);
    run.projectionJournal = nullptr;
    run.journalInserted = true;
  }
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("TPWOSBeforeFreeze"))
    debug->Save(_ResultBody, nullptr, "TPWOSBeforeFreeze");
  if (GetFreezeMode() == KyrBodyFreezeMode_On)
    result->CompletedFreeze(this);
  else
    KyrTopCutting::DesactivateCutting(_ResultBody);
  if (run.level >= KyrOrxVersionLevel_Projection_MultiConfusedCutting) {
    const int count = result->GetDomains() ? result->GetDomains()->Size() : 0;
    for (int i = 1; i <= count; ++i)
      if (auto* wire = dynamic_cast<KyrVqWire*>(result->GetDomainImpl(i)))
        wire->EnableMultiConfused(KyrSubdBooleanFalse);
  }
  // An empty result is not simplified; the working body then stays the result.
  if (_Simplification == 1 && result->GetDomains() && result->GetDomains()->Size() > 0)
    SimplifyResult(run.setAside);
  if (_OwnJournal) {
    _OwnJournal->Tass();
    // After an activation the wires projected were those of _WireBody, no longer the initial ones.
    // The duplicates are chained to the initial body first, then their cells are reported as
    // deleted.
    if (_ActivationStatus) {
      KyrVqBody* initial = VqOf(run.initialWireBody);
      if (initial && initial != VqOf(_WireBody))
        KyrChainDuplicationItems(_OwnJournal, VqOf(_WireBody), initial);
      if (_Wire) {
        ReportWireDeletion(KyrOrxTopologyImpl::GetImplementVqWire(_Wire));
      } else {
        KyrVqBody* wires = VqOf(_WireBody);
        const int count = wires && wires->GetDomains() ? wires->GetDomains()->Size() : 0;
        for (int i = 1; i <= count; ++i)
          if (auto* wire = dynamic_cast<KyrVqWire*>(wires->GetDomainImpl(i)))
            ReportWireDeletion(wire);
      }
      _OwnJournal->Tass();
    }
    std::vector<KyrOrxJournalItem*> items;
    _OwnJournal->CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item && item->GetType() == KyrOrxJournal::Deletion) item->SetActiveMode(0);
  }
  if (KyrVqBody* shells = VqOf(_ShellBody)) shells->SubdCleaner(KyrSubdBooleanTrue, "LayDownWiresOnShell");
  // Unhooked here because RunOperator deletes the run's own collector afterwards; a collector
  // found in the session at the start stays.
  if (!run.sessionCollector && run.parameters) run.parameters->_GarbageCollector = nullptr;
}

// Replaces the working result by a simplified one. On success the working body is removed and
// `target` becomes the result; on failure _ResultBody is unchanged, and a target made here is
// removed before the error goes on.
void KyrTopProjectWiresOnShellOrx::SimplifyResult(KyrBody* setAside) {
  RunData& run = *run_;
  KyrTopData data;
  GetTopData(data);
  KyrBody* target = setAside;
  const bool made = !target;
  if (!target) target = GetFactory()->CreateBody(1, "KyrTopProjectWiresOnShellOrx");
  if (!target) KyrSubdBlockThrowInternalError();
  // A target made here that a failed simplification leaves is reached by nobody: it goes.
  auto dropMade = [&] {
    if (KyrOrxContainer* container = made && VqOf(target) ? VqOf(target)->GetContainer() : nullptr)
      KyrOrxRemoveWithDependencies(container, VqOf(target));
  };
  KyrTopSimplifyLayDownWireOnShell* simplifier =
      KyrCreateSimplifyLayDownWireOnShell(GetFactory(), &data, target, _ResultBody, _ShellBody);
  if (!simplifier) {
    dropMade();
    KyrSubdBlockThrowInternalError();
  }
  try {
    if (GetShell()) simplifier->SetShellSupport(GetShell());
    simplifier->SetFreezeMode(GetFreezeMode());
    simplifier->Run();
  } catch (...) {
    simplifier->Release();
    dropMade();
    throw;
  }
  // Released before the working body is removed from the factory, since the simplifier was created
  // on that body.
  simplifier->Release();
  if (!_CreatedBody) KyrSubdBlockThrowInternalError();
  RemoveFromFactory(_CreatedBody);
  _ResultBody = target;
  // Names the target only if it was made here. A set-aside body came from outside the run, so it
  // must not be recorded as created by the operator.
  _CreatedBody = made ? target : nullptr;
  (void)run;
}

// Reports each object as a deletion with one input and no output. The cells of the wire come
// first; the end vertices of an open wire are not reached by that loop's cell reports alone and
// follow separately.
void KyrTopProjectWiresOnShellOrx::ReportWireDeletion(KyrVqWire* wire) {
  if (!wire || !_OwnJournal) KyrSubdBlockThrowInternalError();
  auto reportDeleted = [this](KyrIOrxObject* object) {
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(object);
    _OwnJournal->Report(KyrOrxJournal::Deletion, inputs, outputs);
  };
  for (int c = 1; c <= wire->GetNbCellUses(); ++c)
    if (KyrVqCell* cell = wire->GetCellImpl(c)) reportDeleted(cell->GetInterface());
  if (wire->IsClosed()) return;
  // The edges of a wire are linked in a ring, so the one before the first is the last. For edges
  // e1, e2, e3, the previous of e1 is e3; the free ends are then the start of e1 and the end of
  // e3. On a wire with one edge, first and last may be the same edge.
  KyrSubdBoundingEdge* first = wire->GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* last = first ? first->GetPreviousInEdgeDomain() : nullptr;
  if (!first || !last) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* unused = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  first->RetrieveLimitsVsEdgeDomain(start, unused);
  last->RetrieveLimitsVsEdgeDomain(unused, end);
  // An open wire must have two live and distinct end vertices; equal ends would contradict
  // IsClosed above.
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end) || start == end)
    KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* vertex : {start, end}) {
    // A vertex that something other than this wire also uses stays in the model, so it is not
    // reported as deleted.
    auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
    if (model && model->OnlyUsedBy(wire) == KyrSubdBooleanTrue) reportDeleted(model->GetInterface());
  }
}

KyrError* KyrTopProjectWiresOnShellOrx::CleanAfterError(KyrError& caught,
                                                        KyrBody* initialWireBody,
                                                        KyrWire* initialWire) {
  RunData& run = *run_;
  // The boolean operator goes before the bodies it worked on are cleaned and perhaps removed. The
  // null pointer keeps RunOperator from releasing it a second time.
  if (run.boolean) run.boolean->Release();
  run.boolean = nullptr;
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("TPWOSCaseOfError"))
    debug->Save(_WireBody, _ShellBody, "TPWOSCaseOfError");
  try {
    KyrSubdBooleanCleaner(VqOf(_ShellBody), VqOf(_WireBody), KyrSubdBooleanTrue, this, nullptr,
                          1);
  } catch (KyrError& error) {
    // A failure of the cleaning is swallowed so that the inputs are still restored below and the
    // first error is still heard; the "not yet built" kind alone goes through.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  // With a status set, _WireBody is the duplicate made by the activation. It is removed, and the
  // operator gets back the body and wire it was given; the status is reset so that it no longer
  // claims an activation.
  if (_ActivationStatus) {
    RemoveFromFactory(_WireBody);
    _WireBody = initialWireBody;
    _Wire = initialWire;
    _ActivationStatus = 0;
  }
  delete _OwnJournal;
  _OwnJournal = nullptr;
  // A pending projection error other than the caught one is what the caller hears of.
  if (run.pendingError && !KyrTopObjInternalError::IsNotYetBuilt(caught)) {
    caught.Flush();
    KyrError* pending = run.pendingError;
    // The caller takes over the error; with the pointer cleared, RunData does not delete it too.
    run.pendingError = nullptr;
    return pending;
  }
  return nullptr;
}

// ---- Steps of a pass ------------------------------------------------------------------------------

KyrError* KyrTopProjectWiresOnShellOrx::ProjectWire(KyrVqShell* shell, KyrVqWire* wire,
                                                    KyrSubdArrayBoundingEdgeP* projectedEdges,
                                                    KyrSubdArrayReal* distances) {
  RunData& run = *run_;
  if (!shell || !wire) return nullptr;
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayIntersectionVertexP intersectionVertices;
  KyrSubdArrayVqEdgeP notLying;
  KyrSubdArrayVqEdgeP lying;
  KyrSubdArrayVqEdgeP duplicates;
  KyrSubdArrayVqFaceP duplicateFaces;
  // Splits the edges of the wire in two: those not lying on the shell are projected below, while
  // those lying on it already have their intersection edges, which GatherWireProjection collects.
  wire->DuplicateLyingEdges(shell, KyrSubdBooleanTrue, _ProjectionFaces, &vertices,
                            &intersectionVertices, &notLying, &lying, &duplicates,
                            &duplicateFaces);
  // Works on a copy of the pass distance; GatherWireProjection decides whether the value that
  // comes back replaces it.
  double wireDistance = run.passDistance;
  KyrError* error = shell->ProjectWireInternal(wire, _Direction, GetMaxDistance(),
                                               _ProjectionFaces, &run.pieces, wireDistance,
                                               &notLying, projectedEdges, distances,
                                               &_ProjectionCache, run.tasks);
  KyrError* returned = nullptr;
  GatherWireProjection(wireDistance, error, returned, lying, shell);
  return returned;
}

void KyrTopProjectWiresOnShellOrx::GatherWireProjection(double wireDistance, KyrError* error,
                                                        KyrError*& returned,
                                                        const KyrSubdArrayVqEdgeP& lying,
                                                        KyrVqShell* shell) {
  RunData& run = *run_;
  // Keeps the minimum over the wires. From infinite, distances of 4.0 and then 2.5 leave 2.5; a
  // following 3.0 changes nothing.
  if (wireDistance < run.passDistance) run.passDistance = wireDistance;
  if (error && !returned)
    returned = error;
  else
    RunData::Drop(error);
  for (int i = 0; i < lying.GetCount(); ++i) {
    KyrVqEdge* edge = lying[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdArrayIntersectionEdgeP found;
    edge->RetrieveIEsOnShell(shell, &found);
    // An edge counted as lying must have at least one intersection edge on the shell. These join
    // the projected pieces, so that the creation can build wires from both kinds together.
    if (found.GetCount() == 0) KyrSubdBlockThrowInternalError();
    for (int k = 0; k < found.GetCount(); ++k) {
      if (!found[k]) KyrSubdBlockThrowInternalError();
      run.pieces.Add(found[k]);
    }
  }
}

void KyrTopProjectWiresOnShellOrx::RunProjectionTasks(int projectionMode) {
  // Works in two stages: first the curves are projected, serially or by the manager, then the
  // completion loop takes the solutions and errors and deletes the tasks. On a normal end or a
  // raised task error the list is empty again, ready for the next pass, while the array itself
  // stays with the run.
  RunData& run = *run_;
  KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
  const bool smart =
      run.level >= KyrOrxVersionLevel_SmartProjection_MultiProcessed && projectionMode != 0;
  if (!run.tasks) return;
  KyrSubdArrayProjectEdgeOnFaceP unfinished;
  KyrSubdArrayProjectEdgeOnFaceP* working = run.tasks;
  // Outside the smart case, only tasks without a stored result still need their curve projected.
  // The completion loop nevertheless goes over the full list, so that finished tasks are completed
  // and deleted as well.
  if (!smart) {
    for (int i = 0; i < run.tasks->GetCount(); ++i) {
      KyrSubdProjectEdgeOnFace* task = (*run.tasks)[i];
      if (!task) KyrSubdBlockThrowInternalError();
      if (task->GetResultStored() != 1) unfinished.Add(task);
    }
    working = &unfinished;
  }
  KyrError* current = nullptr;
  if (working->GetCount() > 0) {
    if (run.level < KyrOrxVersionLevel_Projection_MultiProcessed) {
      if (smart) {
        double threshold = GetMaxDistance();
        double covered = -1.0;
        uint8_t found = 0;
        uint8_t stop = 0;
        KyrListPtrKyrCrvLimits* limits = nullptr;
        KyrSubdBoundingEdge* last = nullptr;
        for (int i = 0; i < working->GetCount(); ++i) {
          KyrSubdProjectEdgeOnFace* task = (*working)[i];
          if (!task) KyrSubdBlockThrowInternalError();
          // The limits, the covered distance and the found flag are carried from task to task, so
          // the outcome depends on the order of the tasks. A task told to stop is skipped, and the
          // limits are cleared once, after the last task.
          task->GetResult(threshold, covered, found, &limits, stop, last);
          if (stop == 1) continue;
          task->ComputeLimits(1);
          task->ProjectCurve(configuration);
          task->ComputeSolutions();
          task->CreateSolutions(run.passDistance, threshold, covered, found, &limits);
          RunData::Drop(current);
          current = task->TakeKeptError();
        }
        KyrSubdProjectEdgeOnFace::ClearLimits(&limits);
      } else {
        for (int i = 0; i < working->GetCount(); ++i) {
          KyrSubdProjectEdgeOnFace* task = (*working)[i];
          if (!task) KyrSubdBlockThrowInternalError();
          task->ProjectCurve(configuration);
        }
      }
    } else {
      KyrMProcRelationOrxProjectionManager manager(GetFactory(), working, smart);
      manager.SetSoftwareConfiguration(configuration);
      // Value 0 goes in as the pass distance and is read back after the run; value 1 is the
      // maximal distance.
      manager.SetValue(0, run.passDistance);
      manager.SetValue(1, GetMaxDistance());
      manager.SetValue(2, -1.0);
      const long status = manager.Run();
      run.passDistance = manager.GetValue(0);
      KyrError* taken = status == static_cast<long>(0x80004005) ? manager.TakeError() : nullptr;
      // A status of 0, or a smart run for which no task was created, goes on to the completion
      // below. In the other cases the tasks are deleted, the completion loop finds an empty list,
      // and the error is raised at the end.
      if (status == 0 || (smart && !manager.WasTaskCreated())) {
        RunData::Drop(taken);
      } else {
        for (int i = 0; i < run.tasks->GetCount(); ++i) {
          if (!(*run.tasks)[i]) KyrSubdBlockThrowInternalError();
          delete (*run.tasks)[i];
        }
        run.tasks->Reset();
        // It holds pointers to the tasks just deleted, so it is emptied with the main list.
        unfinished.Reset();
        current = taken ? taken : new KyrSubdInternalError(0x2000d);
      }
    }
  }
  // Completion: the solutions of every task, then the task goes. The solutions are computed
  // with the task keeping its errors, so that every task is deleted here; the error of a task
  // that was not set to keep them still stops the completion in mode 0.
  for (int i = 0; i < run.tasks->GetCount(); ++i) {
    KyrSubdProjectEdgeOnFace* task = (*run.tasks)[i];
    if (!task) KyrSubdBlockThrowInternalError();
    // The setting is read before it is overwritten: it is put back after the computation, and it
    // decides below whether an error of this task ends the loop.
    const uint8_t saved = task->GetKeepErrors();
    if (!smart) {
      task->SetKeepErrors(1);
      try {
        task->ComputeSolutions();
      } catch (...) {
        RunData::Drop(current);
        throw;
      }
      task->SetKeepErrors(saved);
    }
    // A single error survives the loop, and the outcome of a later task replaces it: if task 1
    // fails and task 2 does not, nothing is raised here.
    RunData::Drop(current);
    current = task->TakeKeptError();
    delete task;
    (*run.tasks)[i] = nullptr;
    if (current && saved == 0 && projectionMode == 0) {
      // The tasks behind the failing one are deleted without computing their solutions, because
      // the loop that would have deleted them is about to end.
      for (int k = i + 1; k < run.tasks->GetCount(); ++k) {
        if (!(*run.tasks)[k]) KyrSubdBlockThrowInternalError();
        delete (*run.tasks)[k];
        (*run.tasks)[k] = nullptr;
      }
      break;
    }
  }
  // Emptied before the throw, so that neither the handler in ProjectOnShells nor RunData meets a
  // deleted task.
  run.tasks->Reset();
  if (current) KyrSubdThrowAnsweredError(current, __FILE__, __LINE__);
}

void KyrTopProjectWiresOnShellOrx::EvaluateRetry() {
  RunData& run = *run_;
  if (!run.passDistances) KyrSubdBlockThrowInternalError();
  delete run.keptEdges;
  delete run.keptDistances;
  run.keptEdges = new KyrSubdArrayBoundingEdgeP(10);
  run.keptDistances = new KyrSubdArrayReal();
  for (int i = 0; i < run.passDistances->GetCount(); ++i) {
    const double d = (*run.passDistances)[i];
    // The list keeps every new minimum, not just the last one. Distances 5, 3, 4, 2 leave 5, 3, 2
    // in keptDistances and 2 in bestDistance; a negative bestDistance means that none has been
    // found yet, and infinite distances are passed over.
    if (d < KyrMathInfinite && (d < run.bestDistance || run.bestDistance < 0)) {
      run.bestDistance = d;
      run.keptEdges->Add(i < run.passEdges->GetCount() ? (*run.passEdges)[i] : nullptr);
      run.keptDistances->Add(d);
    }
  }
  // Retries when some edge projected nearer than the distance the creation reported: best 2
  // against 6 is retried, best 6 against 6 is merged. Without any finite distance (best -1) only a
  // creation error brings a retry.
  if (run.retry || (run.bestDistance < run.creationDistance &&
                    (run.bestDistance >= 0 || run.creationError))) {
    run.retry = true;
    run.passDistance = run.creationDistance;
    // The maximal distance is only ever tightened: with 6 reported, a maximum of 10 becomes 6 and
    // a maximum of 4 stays.
    if (run.creationDistance >= 0 && run.creationDistance < GetMaxDistance())
      SetMaxDistance(run.creationDistance);
    if (run.level >= KyrOrxVersionLevel_SmartProject_Journal) {
      // The journal describes wires that will be discarded, so it is deleted and not merged. The
      // next CreateWires then starts a new one.
      delete run.creationJournal;
      run.creationJournal = nullptr;
      if (run.parameters) run.parameters->_Journal = nullptr;
    }
    return;
  }
  MergeCreationJournal();
}

// The order matters: the pending error and the result lists are settled while the wires still hold
// their projection data, which is cleaned next. The domains go after that, and the pieces last.
void KyrTopProjectWiresOnShellOrx::EndPass(int domainsBefore) {
  RunData& run = *run_;
  if (run.level >= KyrOrxVersionLevel_Projection_AllDistances) {
    KyrSubdBoolean clean = run.level >= KyrOrxVersionLevel_Projection_ChooseSideForCoupling &&
                                   _ProjectionMode != 0
                               ? KyrSubdBooleanTrue
                               : KyrSubdBooleanFalse;
    // The wires of a pass marked for retry are about to be removed, so neither the error nor the
    // lists are settled on them. Because the flag is set to false here, a true value reaches the
    // wires only in a pass marked for retry.
    if (!run.retry) {
      SettlePendingError(domainsBefore);
      clean = KyrSubdBooleanFalse;
    }
    for (KyrVqWire* wire : run.wires) {
      if (!wire) KyrSubdBlockThrowInternalError();
      wire->CleanProjectionData(clean);
    }
  }
  if (run.retry) {
    KyrVqBody* result = VqOf(_ResultBody);
    const int count = result->GetDomains() ? result->GetDomains()->Size() : 0;
    // Goes from the last domain down, so that a removal does not shift the numbers of those still
    // to come: with 3 before and 5 now, 5 goes first and then 4.
    for (int i = count; i > domainsBefore; --i) {
      KyrVqDomain* domain = result->GetDomainImpl(i);
      if (!domain) KyrSubdBlockThrowInternalError();
      // Below the level that fills the result lists after the settling, the lists were filled
      // before the wires were made: their entries name the cells that go with the domain.
      ForgetProjectionResultsInside(nullptr, static_cast<KyrTopology*>(domain->GetInterface()));
      result->RemoveDomainImpl(domain, 1);
    }
  }
  run.pieces.Reset();
}

// Measures the new domains, then either drops or raises the pending error, and fills the result
// lists only afterwards, so that a raised error adds no entries to them.
void KyrTopProjectWiresOnShellOrx::SettlePendingError(int domainsBefore) {
  RunData& run = *run_;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  const double infinite = InfiniteDistance(factory);
  KyrVqBody* result = VqOf(_ResultBody);
  const int count = result->GetDomains() ? result->GetDomains()->Size() : 0;
  KyrSubdArrayOccurenceP pieces;
  std::vector<double> distances;
  for (int i = domainsBefore + 1; i <= count; ++i) {
    KyrVqDomain* domain = result->GetDomainImpl(i);
    double distance = 0.0;
    if (!domain) {
      distance = infinite;
    } else {
      CollectPieces(domain, resolution, distance, pieces);
    }
    // Entry k belongs to domain domainsBefore + 1 + k, missing domains included; ChooseNearestWire
    // relies on this to get from an index back to its wire.
    if (run.pendingError) distances.push_back(distance);
  }
  if (run.pendingError) {
    double chosen = 0.0;
    if (_ProjectionMode == 0) {
      chosen = ChooseNearestWire(distances, domainsBefore);
    } else {
      // Mode 0 judges by the single nearest wire, the other modes by the farthest of the new
      // domains, and by 0 when there are none.
      for (double d : distances) chosen = std::max(chosen, d);
    }
    // The error is dropped only if the chosen distance lies below the pass distance by more than
    // the resolution. With 10 and a resolution of 0.001, a chosen 4 drops it (9.999 > 4), while a
    // chosen 10 raises it.
    if (run.passDistance - resolution > chosen) {
      RunData::Drop(run.pendingError);
    } else {
      KyrError* error = run.pendingError;
      run.pendingError = nullptr;
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    }
  }
  FillProjectionResults(pieces);
}

double KyrTopProjectWiresOnShellOrx::ChooseNearestWire(const std::vector<double>& distances,
                                                       int domainsBefore) {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  const double infinite = InfiniteDistance(factory);
  if (distances.empty()) return infinite;
  std::size_t best = 0;
  // A later wire replaces the best one only when it is nearer by more than the resolution. With 5,
  // 3 and 3.0005 at a resolution of 0.001, index 1 is the best, but the next loop finds the third
  // within the resolution and answers infinite: there is no unique nearest wire.
  for (std::size_t i = 1; i < distances.size(); ++i)
    if (distances[i] < distances[best] - resolution) best = i;
  for (std::size_t i = 0; i < distances.size(); ++i)
    if (i != best && std::fabs(distances[i] - distances[best]) <= resolution) return infinite;
  KyrVqBody* result = VqOf(_ResultBody);
  auto extremities = [](KyrVqWire* wire, KyrVertex*& start, KyrVertex*& end) {
    start = nullptr;
    end = nullptr;
    wire->GetExtremities(&start, &end, nullptr, nullptr);
    // A closed wire is compared by its start alone.
    if (wire->IsClosed()) end = nullptr;
  };
  auto* chosen = dynamic_cast<KyrVqWire*>(result->GetDomainImpl(domainsBefore + 1 +
                                                                 static_cast<int>(best)));
  if (!chosen) return infinite;
  KyrVertex* a = nullptr;
  KyrVertex* b = nullptr;
  extremities(chosen, a, b);
  for (std::size_t i = 0; i < distances.size(); ++i) {
    if (i == best) continue;
    auto* other =
        dynamic_cast<KyrVqWire*>(result->GetDomainImpl(domainsBefore + 1 + static_cast<int>(i)));
    if (!other) continue;
    KyrVertex* c = nullptr;
    KyrVertex* d = nullptr;
    extremities(other, c, d);
    // Sharing an end vertex with another new wire means that the nearest one is not free, so it
    // counts as no choice. The test for null matters: the missing end of one closed wire must not
    // match that of another.
    for (KyrVertex* v : {c, d})
      if (v && (v == a || v == b)) return infinite;
  }
  return distances[best];
}

// A model cell can have several engine copies, and all of them are looked at; only intersection
// vertices and intersection edges go on to CollectPiece. The distance builds up over the whole
// domain from the caller's 0.0.
void KyrTopProjectWiresOnShellOrx::CollectPieces(KyrVqDomain* domain, double resolution,
                                                 double& distance,
                                                 KyrSubdArrayOccurenceP& pieces) {
  for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
    KyrVqCell* cell = domain->GetCellImpl(c);
    if (!cell) KyrSubdBlockThrowInternalError();
    if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) {
      KyrSubdArrayMemVertexP copies;
      vertex->GetCopySubdVertices(copies);
      for (int i = 0; i < copies.GetCount(); ++i) {
        if (!copies[i]) KyrSubdBlockThrowInternalError();
        if (copies[i]->IsIV() == KyrSubdBooleanTrue)
          CollectPiece(copies[i], resolution, distance, pieces);
      }
    } else if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) {
      KyrSubdArrayMemEdgeP copies;
      edge->GetCopySubdEdges(copies);
      for (int i = 0; i < copies.GetCount(); ++i) {
        if (!copies[i]) KyrSubdBlockThrowInternalError();
        if (copies[i]->IsIE() == KyrSubdBooleanTrue)
          CollectPiece(copies[i], resolution, distance, pieces);
      }
    }
  }
}

void KyrTopProjectWiresOnShellOrx::CollectPiece(KyrSubdOccurence* piece, double resolution,
                                                double& distance,
                                                KyrSubdArrayOccurenceP& pieces) {
  KyrSubdArrayProjectionDataP* sources = piece->GetProjectionSources();
  // Pieces without sources are left out here, so the branch for them in FillProjectionResults
  // concerns the lists that CreateWires passes in directly.
  if (!sources) return;
  pieces.Add(piece);
  if (!run_->pendingError) return;
  for (int s = 0; s < sources->GetCount(); ++s) {
    KyrSubdProjectionData* source = (*sources)[s];
    if (!source) KyrSubdBlockThrowInternalError();
    // The farthest source counts: sources at 1.5 and 4 give the domain a distance of 4. Without a
    // pending error nobody reads the distance, hence the early return above.
    distance = std::max(distance, SourceDistance(source, resolution * KyrMathInfinite));
  }
}

void KyrTopProjectWiresOnShellOrx::FillProjectionResults(KyrSubdArrayOccurenceP& pieces) {
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = piece->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    const bool isEdge = piece->IsIE() == KyrSubdBooleanTrue;
    if (!isEdge && piece->IsIV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* support = SupportFaceOf(piece);
    if (!KyrSubdOccurence::IsLive(support) || !support->GetClass())
      KyrSubdBlockThrowInternalError();
    KyrSubdArrayProjectionDataP* sources = piece->GetProjectionSources();
    // A piece may lack sources only if it is an edge whose junction status is 1. It comes from no
    // projected edge, so it adds no entry.
    if (!sources) {
      auto* model = dynamic_cast<KyrVqEdge*>(cell);
      if (!isEdge || !model || model->GetJunctionStatus() != 1) KyrSubdBlockThrowInternalError();
      continue;
    }
    for (int s = 0; s < sources->GetCount(); ++s) {
      KyrSubdProjectionData* source = (*sources)[s];
      if (!source) KyrSubdBlockThrowInternalError();
      KyrVqCell* from = ProjectedCellOf(source);
      // The four appends belong together: skipping one would shift the later entries of that list
      // against the others. That is why an unknown source cell goes in as null and a missing
      // distance as 0.0. A piece with two sources gives two entries with the same projected cell
      // and support face.
      _ProjectedCells.Append(static_cast<KyrCell*>(cell->GetInterface()));
      _SourceCells.Append(from ? static_cast<KyrCell*>(from->GetInterface()) : nullptr);
      _SupportFaces.Append(static_cast<KyrCell*>(support->GetClass()->GetInterface()));
      _Distances.Append(SourceDistance(source, 0.0));
    }
  }
}
