// The run of the lay-down of wires on a shell: the stages of one lay-down in one subdivision
// session, and the clean-up of the inputs when a platform error stops it.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFailedRunLeftovers.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownCouplingCriterion.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrLayDownRunResult.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrShellWireBodies.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdCuspsCheck.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdReportProjections.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrTopSimplifyLayDownWireOnShell.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

// The engine objects one run shares between its steps; all deleted at its end.
struct KyrTopLayDownWiresOnShellOrx::RunData {
  // Handed by address to the boolean operator and to the simplifier, so it has to live until both
  // are released; as part of the run it stays in RunOperator's frame for that long.
  KyrTopData data;
  KyrSubdParameters* parameters = nullptr;
  // Made in RunInSession but released in RunOperator, on the normal exit and on both error exits,
  // after the session it worked in is deleted.
  KyrTopBooleanOperator* boolean = nullptr;
  // Written by the admissibility test and then passed to the touch-down, shared by all shells and
  // wires of the run.
  KyrSubdArrayOccurenceP admissible;
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayIntersectionVertexP intersectionVertices;
  // The central list of the run: the projection reports receive it, RetrieveCuttings appends each
  // wire's cuttings, and the intersection of wires and shells reads it to build the result.
  KyrSubdArrayOccurenceP layDown;
  // Refilled for each shell; the arrays in it are owned here and deleted by LayDownOnShell before
  // the next shell starts.
  KyrSubdArrayArrayEdgePP chains;
  KyrSubdArrayVqShellP shells;
  int level = 0;
};

namespace {

using KyrShellWireBodies::Itf;
using KyrShellWireBodies::RemoveFromFactory;
using KyrShellWireBodies::RemoveWithDependencies;

}  // namespace

// A null entry or an index at or past the count raises the internal error, so the loops can use
// the answer directly. Only the upper bound is tested: callers pass indexes from 0 up.
KyrVqWire* KyrTopLayDownWiresOnShellOrx::WireAt(int index) {
  KyrVqWire* wire = index < _Wires.GetCount() ? _Wires[index] : nullptr;
  if (!wire) KyrSubdBlockThrowInternalError();
  return wire;
}

// Opens the session, lets RunInSession do the work and then takes everything down in a fixed
// order: session, boolean operator, collector. It answers 0 on success; a failure leaves as an
// exception, never as a return value.
int KyrTopLayDownWiresOnShellOrx::RunOperator() {
  if (!_ShellBody || !_WireBody) KyrSubdBlockThrowInternalError();
  if (_RemoveArtefacts != 0 && _RemoveArtefacts != 1) KyrOrxnull(__FILE__, __LINE__);
  KyrGeoFactory* factory = GetFactory();
  if (!Itf(_ShellBody) || !Itf(_WireBody) || !factory) KyrSubdBlockThrowInternalError();

  RunData run;
  GetTopData(run.data);
  // The steps reach the shared data through this member. It points at a local, so each way out of
  // this function that follows the run sets it back to null.
  run_ = &run;
  KyrBody* finalTarget = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* own = nullptr;
  KyrSubdGarbageCollector* collector = parameters ? parameters->_GarbageCollector : nullptr;
  try {
    // A collector already present in the parameters is used as it is. Otherwise one is made here,
    // and `own` stays non-null to record that this function must delete it.
    if (parameters && !collector) {
      own = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = own;
      collector = own;
    }
    run.parameters = parameters;
    RunInSession(finalTarget);
  } catch (KyrError& error) {
    // The failed session is cleaned with the error in hand and deleted before the second one
    // opens. Its parameters must not be used after that, which is why they are fetched again
    // below.
    session->SubdCleaner(&error);
    delete session;
    // The engine data goes off the inputs in a session of its own.
    auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* again = KyrSubdSession::GetParameters();
    // The clean-up collects into the same collector as the run did; one made here is still alive,
    // since it is deleted only further down.
    if (again && collector) again->_GarbageCollector = collector;
    try {
      KyrSubdBooleanCleaner(_ShellBody, _WireBody, 0, this, nullptr, 0);
      // Detached before the session's own clean-up, on this path and on the error path below,
      // because the collector's life is not tied to this second session.
      if (again) again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(nullptr);
    } catch (KyrError& inner) {
      if (again) again->_GarbageCollector = nullptr;
      // An error of the clean-up ends here and is not passed on, so the caller receives the error
      // that stopped the run.
      cleaning->SubdCleaner(&inner);
    }
    delete cleaning;
    // Only a duplicated wire body is removed; without activation _WireBody is still the input
    // itself. This follows the cleaning above, which needs the duplicate in place, and then the
    // members name the initial wires again.
    if (_BodiesActivated) {
      RemoveWithDependencies(_WireBody);
      _WireBody = _InitialWireBody;
      _ProjectedWire = _InitialProjectedWire;
      _BodiesActivated = 0;
    }
    // What the run made after its result body and nothing uses any more (the geometry of the
    // projections and of the engine's intersection cells, the bodies the engine made to show a
    // failure that another error replaced) leaves the factory too.
    KyrFailedRunLeftovers::DropCuttingEdgesOf(error);
    if (_BodyToRemove) KyrFailedRunLeftovers::RemoveUnusedAfter(factory, _BodyToRemove->GetTag());
    if (run.boolean) run.boolean->Release();
    delete own;
    run_ = nullptr;
    error.SetSource(__FILE__, __LINE__);
    // Rethrows the caught object itself, so the source set on it just above travels with it.
    throw;
  } catch (...) {
    // An exception that is not a platform error gets the shorter path: no second session and no
    // removal of bodies. The collector made here is detached first because it is deleted after the
    // session.
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    if (run.boolean) run.boolean->Release();
    delete own;
    run_ = nullptr;
    throw;
  }
  if (own && parameters) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  if (run.boolean) run.boolean->Release();
  delete own;  // flushes what the run collected
  run_ = nullptr;
  return 0;
}

// Needs run_ set and a session open. The inputs are checked, the result body prepared, every wire
// laid on every shell, the projections coupled, the cuttings gathered, and only then are the
// result wires built, reported and, on request, simplified.
void KyrTopLayDownWiresOnShellOrx::RunInSession(KyrBody*& finalTarget) {
  RunData& run = *run_;
  KyrSubdParameters* parameters = run.parameters;
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSubdPerfoMeasureStart("KyrTopLayDownWiresOnShellOrx::Run");
  KyrSubdPerfoCumulMeasureStart(1);

  // The inputs: shells or lumps, not both; only wires.
  KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
  int lumps = 0, shells = 0, wires = 0, vertices = 0;
  _ShellBody->CountDomainsPerType(lumps, shells, wires, vertices);
  const int shellDomains = _ShellBody->GetDomains() ? _ShellBody->GetDomains()->Size() : 0;
  // Two shells pass and two lumps pass, but one lump with one shell is refused, as is a body
  // without domains.
  if (shellDomains == 0 || (lumps > 0 && shells > 0)) KyrSubdBlockThrowInternalError();
  lumps = shells = wires = vertices = 0;
  _WireBody->CountDomainsPerType(lumps, shells, wires, vertices);
  const int wireDomains = _WireBody->GetDomains() ? _WireBody->GetDomains()->Size() : 0;
  // Every domain has to be a wire: three wires and one lone vertex give 3 against 4 and are
  // refused.
  if (wires == 0 || wires != wireDomains) KyrSubdBlockThrowInternalError();
  // Without a configuration the level is 0. The optional stages below each compare this one value
  // with the level that introduced them.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire") : 0;
  run.level = level;

  // Result body and session parameters.
  if (_SimplificationMode == 1 && _Result) {
    // The caller's body is set aside and _Result emptied before the preparation, so that the
    // lay-down works in an intermediate body and Simplify fills the caller's one at the end.
    finalTarget = Itf(_Result);
    _Result = nullptr;
  }
  KyrLayDownRunResult::Prepare(factory, "KyrTopLayDownWiresOnShellOrx", run.data, parameters,
                               _Result, _BodyToRemove, _Journal);
  // The projection report of the shell couples the vertices that the wire's edges made on the
  // bounding edges of the faces they cross.
  if (!parameters->_CouplingCriterion)
    parameters->_CouplingCriterion = &KyrLayDownCouplingCriterion;
  parameters->_OperationType = KyrSubdOperationPosage;
  if (level >= KyrOrxVersionLevel_LayDown_NoThrowForIncoherentOrientation &&
      GetWarningMode() == 701)
    parameters->_CallingOperator = this;
  if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge)
    parameters->_TouchDownThreshold = _Tolerance;
  run.boolean = KyrCreateTopBooleanOperator(factory, &run.data, Itf(_Result));
  if (!run.boolean) KyrSubdBlockThrowInternalError();
  run.boolean->SetJournal(_Journal);

  // The wires, duplicated when the wire body must be, and the shells.
  if (level >= KyrOrxVersionLevel_LayDow_StoreInitialWires) {
    // Recorded before the activation below, which may replace the wire body and the projected wire
    // by duplicates.
    if (_ProjectedWire) {
      _InitialWires.Add(_ProjectedWire);
    } else {
      KyrVqBodyIterator it(_WireBody);
      while (KyrVqWire* wire = it.NextWire()) _InitialWires.Add(wire);
    }
  }
  KyrBody* wireBody = Itf(_WireBody);
  KyrDomain* projected =
      _ProjectedWire ? static_cast<KyrWire*>(_ProjectedWire->GetInterface()) : nullptr;
  KyrDomain* target = _TargetShell ? static_cast<KyrShell*>(_TargetShell->GetInterface()) : nullptr;
  // The wire body and the projected wire are passed as locals and read back afterwards: when the
  // answer is not zero they name the duplicates, and the members must follow them.
  _BodiesActivated = run.boolean->ActivateBodiesAndJournal(
      wireBody, Itf(_ShellBody), projected, target,
      level >= KyrOrxVersionLevel_Posage_ActivateJournal ? 1 : 0);
  if (_BodiesActivated) {
    _WireBody = KyrOrxTopologyImpl::GetImplementVqBody(wireBody);
    if (_ProjectedWire)
      _ProjectedWire = KyrOrxTopologyImpl::GetImplementVqWire(static_cast<KyrWire*>(projected));
    if (!_WireBody || (_InitialProjectedWire && !_ProjectedWire)) KyrSubdBlockThrowInternalError();
  }
  _WireBody->EnsureInverseCache(_Result, "KyrTopLayDownWiresOnShellOrx", 0);
  _ShellBody->EnsureInverseCache(_Result, "KyrTopLayDownWiresOnShellOrx", 0);
  if (level >= KyrOrxVersionLevel_LayDown_Journal) {
    // From this level on the journal is detached during the projection. It returns to the
    // parameters only after the projected edges have been reported from the finished per-wire
    // lists.
    run.boolean->SetJournal(nullptr);
    parameters->_Journal = nullptr;
  }
  if (_ProjectedWire) {
    _ProjectedWire->Done();
    _Wires.Add(_ProjectedWire);
  } else {
    KyrVqBodyIterator it(_WireBody);
    while (KyrVqWire* wire = it.NextWire()) {
      wire->Done();
      _Wires.Add(wire);
    }
  }
  if (_TargetShell) {
    run.shells.Add(_TargetShell);
  } else {
    KyrVqBodyIterator it(_ShellBody);
    while (KyrVqShell* shell = it.NextShell()) run.shells.Add(shell);
  }

  for (int s = 0; s < run.shells.GetCount(); ++s) {
    KyrVqShell* shell = run.shells[s];
    if (!shell) KyrSubdBlockThrowInternalError();
    LayDownOnShell(shell, level);
  }

  // Projection coupling and cuttings.
  parameters->_CurrentOccurences = &run.layDown;
  // The loops stay separate so that each stage has gone through all its wires or shells before the
  // next one begins.
  for (int w = 0; w < _Wires.GetCount(); ++w) WireAt(w)->ProjectionCoupling();
  for (int s = 0; s < run.shells.GetCount(); ++s)
    run.shells[s]->ProjectionReport(&run.layDown, KyrSubdBooleanTrue);
  if (level >= KyrOrxVersionLevel_Projection_WireAfterShell)
    for (int w = 0; w < _Wires.GetCount(); ++w) WireAt(w)->SecondProjectionCoupling();
  for (int w = 0; w < _Wires.GetCount(); ++w) WireAt(w)->HomogenizeCuttings(KyrSubdBooleanFalse);
  for (int s = 0; s < run.shells.GetCount(); ++s) run.shells[s]->CompatibleCuttings(nullptr);

  // The cuttings of every wire on the shell.
  _LaidDownStatus = 1;
  // The status starts at 1 and one wire answering false turns it to -1 for good: answers true,
  // false, true end at -1.
  for (int w = 0; w < _Wires.GetCount(); ++w) RetrieveCuttings(WireAt(w), level);

  // Result wires, journal, options.
  int count = 0;
  KyrSubdArrayArrayEdgePP perWire;
  KyrSubdArrayInt ints;
  KyrSubdArrayVqVertexP starts;
  KyrSubdArrayVqVertexP ends;
  // The inner arrays belong to this function once the intersection has filled them, so they are
  // deleted both when a later step throws and after the last report has read them.
  auto freePerWire = [&]() {
    for (int i = 0; i < perWire.GetCount(); ++i) delete perWire[i];
    perWire.Reset();
  };
  try {
    KyrSubdIntersectWiresAndShells(_Result, KyrSubdBooleanTrue, 1, KyrSubdBooleanTrue,
                                   KyrSubdBooleanFalse, &run.layDown, &count, &perWire, &ints,
                                   &starts, &ends, _RemoveArtefacts);
    if (_Journal && level >= KyrOrxVersionLevel_LayDown_Journal) {
      KyrSubdArrayOccurenceP all;
      for (int i = 0; i < perWire.GetCount(); ++i)
        for (int e = 0; perWire[i] && e < perWire[i]->GetCount(); ++e) all.Add((*perWire[i])[e]);
      KyrSubdReportProjectedEdges(&all, Itf(_ShellBody), _Journal, 1);
      parameters->_Journal = _Journal;
    }
    if (_Journal) KyrSubdReportWireProjections(_Journal, &_Wires, &perWire, &starts, &ends);
    if (_ComputeOrientations) {
      if (_Orientations) _Orientations->Release();
      // Cleared before the computation, so that a throw from it does not leave the member pointing
      // at the released table.
      _Orientations = nullptr;
      _Orientations = ComputeOrientations(_Wires);
    }
  } catch (...) {
    freePerWire();
    throw;
  }
  freePerWire();
  for (int w = 0; w < _Wires.GetCount(); ++w) WireAt(w)->CleanProjectionData(KyrSubdBooleanFalse);

  KyrBody* result = Itf(_Result);
  if (!result) KyrSubdBlockThrowInternalError();
  if (GetFreezeMode() == KyrBodyFreezeMode_On)
    _Result->CompletedFreeze(this);
  else
    KyrTopCutting::DesactivateCutting(Itf(_Result));
  // Simplify replaces _Result, so the journal is finished after it and the freeze is settled on
  // the intermediate body before it.
  if (_SimplificationMode == 1 && result->GetNbDomains() > 0) Simplify(finalTarget);
  if (_Journal) FinishJournal();

  _ShellBody->SubdCleaner(KyrSubdBooleanTrue, "LayDownWiresOnShell");
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
  if (level >= KyrOrxVersionLevel_VqShell_KeepUsefullExtrapolation_New && _LaidDownEdgesByWire) {
    for (int w = 0; w < _LaidDownEdgesByWire->GetCount(); ++w) {
      KyrSubdArrayOccurenceP* edges = (*_LaidDownEdgesByWire)[w];
      // Runs from the end so that a removal does not shift entries still to be looked at: with
      // dead entries at 1 and 2, index 2 goes first and 1 keeps its place. A null list starts at
      // -1 and is skipped.
      for (int i = edges ? edges->GetCount() - 1 : -1; i >= 0; --i)
        if (!KyrSubdOccurence::IsLive((*edges)[i])) edges->RemoveByIndex(i);
    }
  }
}

// The laid-down result simplified into the caller's body kept aside, or into a new body; the
// intermediate result leaves the factory.
void KyrTopLayDownWiresOnShellOrx::Simplify(KyrBody* finalTarget) {
  RunData& run = *run_;
  KyrGeoFactory* factory = GetFactory();
  KyrBody* target = finalTarget;
  if (!target) target = factory->CreateBody(1, "KyrTopLayDownWiresOnShellOrx");
  if (!target) KyrSubdBlockThrowInternalError();
  KyrTopSimplifyLayDownWireOnShell* simplifier = KyrCreateSimplifyLayDownWireOnShell(
      factory, &run.data, target, Itf(_Result), Itf(_ShellBody));
  if (!simplifier) KyrSubdBlockThrowInternalError();
  // The simplifier writes its items into the lay-down's journal after the lay-down's own: the
  // journal is flat from here on (the simplifier flattens it at its end anyway).
  int laidItems = 0;
  if (_Journal) {
    _Journal->Tass();
    // Marks where the lay-down's items end: with 5 children here and 8 after the simplifier has
    // run, the last 3 are the simplifier's.
    laidItems = _Journal->GetNumberOfChildren();
  }
  try {
    if (_TargetShell)
      simplifier->SetShellSupport(static_cast<KyrShell*>(_TargetShell->GetInterface()));
    simplifier->SetFreezeMode(GetFreezeMode());
    simplifier->Run();
  } catch (...) {
    simplifier->Release();
    throw;
  }
  simplifier->Release();
  if (!_BodyToRemove) KyrSubdBlockThrowInternalError();
  // The laid cells the simplification merged leave with the intermediate result: its items
  // must speak of the cells they were laid from.
  if (_Journal) ChainSimplificationItems(laidItems);
  RemoveFromFactory(_BodyToRemove);
  _Result = KyrOrxTopologyImpl::GetImplementVqBody(target);
  // A body given by the caller is no longer marked for removal, while one created here still is.
  _BodyToRemove = finalTarget ? nullptr : _Result;
}

// The touch-down cuttings of `wire`, appended to the lay-down occurrences (and kept for the
// wire under the lay-down check).
void KyrTopLayDownWiresOnShellOrx::RetrieveCuttings(KyrVqWire* wire, int level) {
  RunData& run = *run_;
  // On the heap because under the lay-down check the array outlives this call and passes to
  // _LaidDownEdgesByWire.
  auto* cuttings = new KyrSubdArrayOccurenceP();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  try {
    answer = wire->RetrieveTouchDownCuttings(
        _CheckLayDown == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, _Tolerance, cuttings,
        _TouchDownData);
    if (level >= KyrOrxVersionLevel_LayDown_CheckNoCusps && GetWarningMode() == 701 &&
        KyrSubdFindFreeWireEnds(cuttings, nullptr)) {
      KyrOrxDiagnosis* cusps = KyrSubdCheckCuspsOnEdgeDomain(
          GetFactory(), run.data.GetSoftwareConfiguration(), wire, Itf(_ShellBody), Itf(_WireBody));
      AppendWarning(cusps);
      if (cusps) cusps->Release();
    }
  } catch (KyrError&) {
    delete cuttings;
    throw;
  }
  // Intersection edges that no projection produced are dropped; they stay in the array,
  // marked removed.
  if (level >= KyrOrxVersionLevel_LayDown_AcceptIEWithNoSource) {
    for (int i = 0; i < run.layDown.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = run.layDown[i];
      auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>(occurrence);
      // An entry that is not an intersection edge gives a null cast, so the live test stands
      // before the use of the edge.
      if (!KyrSubdOccurence::IsLive(edge) || edge->GetProjectionSources()) continue;
      edge->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  // Added after the sweep above, so this wire's cuttings are not swept in this call; the call for
  // the next wire passes over them.
  for (int i = 0; i < cuttings->GetCount(); ++i) run.layDown.Add((*cuttings)[i]);
  if (answer == KyrSubdBooleanFalse) _LaidDownStatus = -1;
  if (_CheckLayDown == 1)
    _LaidDownEdgesByWire->Add(cuttings);
  else
    delete cuttings;
}

void KyrTopLayDownWiresOnShellOrx::LayDownOnShell(KyrVqShell* shell, int level) {
  RunData& run = *run_;
  KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
  shell->RetrieveFreeEdges(configuration, &run.chains, _RemoveArtefacts);
  if (level >= KyrOrxVersionLevel_Project_WireAdmissibleArrayBound) JoinFreeEdgeChains(&run.chains);
  // The chains of free edges are the run's own: they go whatever happens.
  auto dropChains = [&run] {
    // The list is emptied as well as its arrays deleted, since the next shell fills the same one.
    for (int c = 0; c < run.chains.GetCount(); ++c) delete run.chains[c];
    run.chains.Reset();
  };
  try {
    for (int w = 0; w < _Wires.GetCount(); ++w) {
      KyrVqWire* wire = _Wires[w];
      if (!wire) KyrSubdBlockThrowInternalError();
      // Stays false below the level of the admissibility test, so there every wire is touched
      // down; from that level on, a wire found admissible skips the touch-down.
      KyrSubdBoolean admissible = KyrSubdBooleanFalse;
      if (level >= KyrOrxVersionLevel_LayDown_AdmissibleWire)
        admissible = wire->IsAdmissible(shell, &run.chains, _Tolerance, &run.admissible);
      if (admissible == KyrSubdBooleanFalse)
        shell->TouchDownTopology(wire, _Tolerance, _CoveredFaces, &run.vertices,
                                 &run.intersectionVertices, &run.admissible);
    }
  } catch (...) {
    dropChains();
    throw;
  }
  dropChains();
  // Done once all wires have been laid on this shell, and not reached when one of them throws.
  shell->Dishermetise();
}
