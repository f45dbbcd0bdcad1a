// The run of the split of a shell by wires: the order of the stages in one subdivision session
// (check of the splitting bodies, lay-down of the wires, optional prolongation, cut, result
// shells and journals), the version levels that choose between branches, and the clean-up,
// also when a platform error stops the run.

#include <exception>
#include <vector>

#include "CellHashTableAssocList.h"
#include "EdgeOrientationTable.h"
#include "HashTableAssocIntList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtrapolTool.h"
#include "KyrFailedRunLeftovers.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShellWireBodies.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFirstIntersectionEdges.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShell.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"
#include "NewTopoProtectedUtilities.h"
#include "SplitShellByWires_OrientationTable.h"
#include "TableWithAbsolutePositions.h"

// The state one run shares between its stages; released at its end, also on the error path.
struct KyrTopSplitShellByWiresOrx::RunData {
  // Version level read from the configuration; it stays 0 when the operator has none. The stages
  // compare it with the KyrOrxVersionLevel constants to choose their branches.
  int level = 0;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrSubdParameters* parameters = nullptr;
  // Cells of the input body, taken before the lay-down, and cells of the laid-down body, taken
  // after it. Both stay null below the ExtrapolOnlyIfNecessary level; compared, they give the wire
  // ends that still need a prolongation.
  CellHashTableAssocList* ShellCellTable = nullptr;
  CellHashTableAssocList* LaidDownCellTable = nullptr;
  // The three temporary bodies live in the factory, so RunOperator removes them there and
  // ReleaseRun leaves them alone.
  KyrVqBody* wireBody = nullptr;
  KyrVqBody* LaidDownBody = nullptr;
  KyrVqBody* ExtrapolatedBody = nullptr;
  bool someWireClosed = false;
  // Owns its arrays. Entry i holds the edges of input wire i; the free-edge chains of the input
  // shells are appended behind the wires.
  KyrSubdArrayArrayBndingEdgePP splittingBoundaries{0};
  // One array per input wire, in the order of _Wires. That index is the wire's identity for the
  // whole run: it selects the entry of ExtrapolationEdges and gives the wire codes, so no entry
  // may be dropped or moved.
  KyrSubdArrayArrayVqEdgePP WireEdges{0};
  // Parallel to WireEdges. An entry stays null until a prolongation of that wire is found.
  KyrSubdArrayArrayVqEdgePP ExtrapolationEdges{0};
  EdgeOrientationTable* LaidDownOrientations = nullptr;
  TableWithAbsolutePositions* PositionTable = nullptr;
  // Maps an edge to wire codes: 2 * i and 2 * i + 1 for wire i. It is made only on the branch that
  // fills the newer tables.
  HashTableAssocIntList* WireCodeTable = nullptr;
  KyrTopData* workData = nullptr;
  KyrTopLayDownWiresOnShell* layDown = nullptr;
  KyrListPtrKyrVertex* vertices = nullptr;
  // Owned by the run until it is handed to another journal; the pointer is set to null at that
  // moment so that ReleaseRun does not delete it as well.
  KyrOrxJournalList* ExtrapolationJournal = nullptr;
  // Tells RunInSession whether the extrapolated body has already been used to activate the
  // cutting.
  bool cuttingActivated = false;
};

namespace {

using KyrShellWireBodies::Itf;
using KyrShellWireBodies::RemoveFromFactory;
using KyrShellWireBodies::RemoveWithDependencies;

}  // namespace

// Wraps one run in a subdivision session. RunInSession does the work; this method owns the
// session, the garbage collector and the temporary bodies, and takes them down in the same careful
// order on success and on error. A KyrError is rethrown to the caller after the clean-up.
int KyrTopSplitShellByWiresOrx::RunOperator() {
  // With a replay directory set the method returns 0 before it opens a session or creates a body.
  if (GetSaveDirectoryForReplays()) return 0;
  KyrGeoFactory* factory = GetFactory();
  // These checks come before the session is opened, so a throw here leaves nothing to undo.
  if (_RunCount > 1 || !_SurfacicBody || !factory) KyrSubdBlockThrowInternalError();

  // Declared outside the try block because the handler needs what the stages had stored before
  // they stopped.
  RunData run;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  // Asked for after the session is created, since the parameters are those of the current session.
  run.parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* own = nullptr;
  try {
    // A collector already in place is kept and stays the property of whoever set it. `own` is
    // non-null only when this run installed one, and every later detach or delete depends on that.
    if (run.parameters && !run.parameters->_GarbageCollector) {
      own = new KyrSubdGarbageCollector();
      run.parameters->_GarbageCollector = own;
    }
    KyrSubdPerfoMeasureStart("KyrTopSplitShellByWiresOrx::Run");
    KyrSubdPerfoCumulMeasureStart(1);
    RunInSession(run);
    KyrSubdPerfoCumulMeasureStop(1);
    KyrSubdPerfoMeasureStop();
    // The parameters must stop pointing to the run's own collector before the session ends; the
    // collector itself lives on until the bodies and tables are gone.
    if (own && run.parameters) run.parameters->_GarbageCollector = nullptr;
    // Each pointer is set to null after its body is removed. A later step in this block can still
    // throw, and the handler would otherwise remove the same body a second time.
    RemoveWithDependencies(run.LaidDownBody);
    run.LaidDownBody = nullptr;
    RemoveWithDependencies(run.wireBody);
    run.wireBody = nullptr;
    RemoveWithDependencies(run.ExtrapolatedBody);
    run.ExtrapolatedBody = nullptr;
    if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("SplitShellByWires_InputsAndResults"))
      SaveInputsAndResults(debug);
    SetResult(Itf(_ResultBody));
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    // The order matters here: detach the collector, let the failed session clean itself with the
    // error, delete it, and only then open the session that cleans the input.
    if (own && run.parameters) run.parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    // The temporary bodies of the run leave the factory with it; so does the result it made,
    // and what the run made after it that nothing uses any more.
    const int made = _ResultBody ? _ResultBody->GetTag() : -1;
    KyrFailedRunLeftovers::DropCuttingEdgesOf(error);
    // The engine data goes off the input shell and the laid-down wires in a session of its own.
    auto* cleaning = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    // The new session has its own parameters, so they are fetched again and the run's collector is
    // installed there for the duration of the cleaning.
    KyrSubdParameters* again = KyrSubdSession::GetParameters();
    if (again && own) again->_GarbageCollector = own;
    try {
      // Needs the laid-down body, which is why the temporary bodies are removed only after this
      // session is finished.
      KyrSubdBooleanCleaner(_SurfacicBody, run.LaidDownBody, 0, this, nullptr, 0);
      if (again && own) again->_GarbageCollector = nullptr;
      cleaning->SubdCleaner(nullptr);
    } catch (KyrError& inner) {
      if (again && own) again->_GarbageCollector = nullptr;
      // A platform error during the cleaning ends with this session. The error that stopped the
      // run remains the one the caller receives.
      cleaning->SubdCleaner(&inner);
    }
    delete cleaning;
    RemoveWithDependencies(run.LaidDownBody);
    RemoveWithDependencies(run.wireBody);
    RemoveWithDependencies(run.ExtrapolatedBody);
    RemoveWithDependencies(_ResultBody);
    _ResultBody = nullptr;
    // The tables and arrays go before the collector, whose deletion flushes what was collected.
    ReleaseRun(run);
    delete own;
    // The items of the work journal hold the cells the run made; the journal stays, empty.
    if (_WorkJournal) _WorkJournal->ClearFrom(nullptr);
    // `made` is the tag the result body had before it was removed. With no result body it is -1
    // and there is no starting point for the sweep, so it is skipped.
    if (made >= 0) KyrFailedRunLeftovers::RemoveUnusedAfter(factory, made);
    error.SetSource(__FILE__, __LINE__);
    // Rethrows the caught object itself, so the caller still sees its real class and not a
    // KyrError copy.
    throw;
  }
  ReleaseRun(run);
  delete own;  // flushes what the run collected
  return 0;
}

// Frees the tables, journals and arrays the run still owns, on both paths. Each pointer is cleared
// after its release, so whatever was handed over or released earlier is passed over. The
// configuration and parameters are borrowed and are left as they are.
void KyrTopSplitShellByWiresOrx::ReleaseRun(RunData& run) {
  delete run.vertices;
  run.vertices = nullptr;
  delete run.ShellCellTable;
  run.ShellCellTable = nullptr;
  delete run.LaidDownCellTable;
  run.LaidDownCellTable = nullptr;
  if (run.layDown) run.layDown->Release();
  run.layDown = nullptr;
  delete run.workData;
  run.workData = nullptr;
  delete run.ExtrapolationJournal;
  run.ExtrapolationJournal = nullptr;
  if (run.LaidDownOrientations) run.LaidDownOrientations->Release();
  run.LaidDownOrientations = nullptr;
  delete run.PositionTable;
  run.PositionTable = nullptr;
  delete run.WireCodeTable;
  run.WireCodeTable = nullptr;
  // The outer arrays hold plain pointers, so the inner arrays are deleted one by one before
  // Reset(). The edges inside them belong to the bodies and are not touched. Null entries, usual
  // in ExtrapolationEdges, are harmless to delete.
  for (int i = 0; i < run.WireEdges.GetCount(); ++i) delete run.WireEdges[i];
  run.WireEdges.Reset();
  for (int i = 0; i < run.ExtrapolationEdges.GetCount(); ++i) delete run.ExtrapolationEdges[i];
  run.ExtrapolationEdges.Reset();
  for (int i = 0; i < run.splittingBoundaries.GetCount(); ++i) delete run.splittingBoundaries[i];
  run.splittingBoundaries.Reset();
}

// Runs the stages in their fixed order within the session opened by RunOperator. Anything created
// is stored in `run` or in a member as soon as possible, so a throw at any stage leaves it where
// the handler can find it.
void KyrTopSplitShellByWiresOrx::RunInSession(RunData& run) {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = run.parameters;
  if (!parameters) KyrSubdBlockThrowInternalError();
  run.configuration = GetSoftwareConfiguration();
  run.level =
      run.configuration ? run.configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  const int level = run.level;

  // A non-null result is an error object that this method must delete. It is checked before any
  // body or journal is created.
  if (KyrError* error = CheckSplittingWires(_SplittingBodies, run.configuration)) {
    error->SetSource(__FILE__, __LINE__);
    // The error is thrown as its own class; the checker only makes operator errors.
    auto* operatorError = dynamic_cast<KyrTopOpInError*>(error);
    if (!operatorError) {
      delete error;
      KyrSubdBlockThrowInternalError();
    }
    // Throwing through the KyrError pointer would copy only the base part. The local copy has the
    // derived type, and it also allows the heap object to be deleted before the throw.
    KyrTopOpInError thrown(*operatorError);
    delete error;
    throw thrown;
  }
  if (level >= KyrOrxVersionLevel_SSBW_ExtrapolOnlyIfNecessary)
    run.ShellCellTable = CellHashTableAssocList::CreateFromTopology(Itf(_SurfacicBody), true, true,
                                                                    true, true, false);

  // A body left from before leaves the factory first, so that _ResultBody never stands for two
  // bodies.
  if (_ResultBody) {
    RemoveFromFactory(_ResultBody);
    _ResultBody = nullptr;
  }
  KyrBody* result = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrBody* wires = factory->CreateBody(1, "", __FILE__, __LINE__);
  _ResultBody = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  run.wireBody = wires ? KyrOrxTopologyImpl::GetImplementVqBody(wires) : nullptr;
  if (!_ResultBody || !run.wireBody) KyrSubdBlockThrowInternalError();
  // The run makes its own journal and does not replace one that is already there. The error path
  // empties the journal but keeps it, so it counts as present too.
  if (_WorkJournal) KyrSubdBlockThrowInternalError();
  _WorkJournal = new KyrOrxJournalList(run.configuration);
  run.workData = new KyrTopData(run.configuration, _WorkJournal);

  // From here on the engine reaches the result body and the work journal through the session's
  // parameters. BuildResultShells exchanges _Journal for a short time and has to put this one
  // back.
  parameters->_ContainerBody = _ResultBody;
  parameters->_Journal = _WorkJournal;
  parameters->SetConfiguration(run.configuration);
  parameters->_JournalMode = 1;

  LayDownWires(run);

  // ExtrapolateAndCut may return without cutting, either because no wire end needs a prolongation
  // or because the tool gives no body. The flag is then still false and the laid-down body is used
  // to activate the cutting below.
  if (_ExtrapolTool) ExtrapolateAndCut(run);
  if (!run.cuttingActivated)
    KyrTopCutting::ActivateCutting(Itf(run.LaidDownBody), Itf(_SurfacicBody), 0);
  BuildResultShells(run);
}

// Lays the input wires on the shell and records, per wire, the edges that came out. It sets up the
// index order shared by WireEdges and ExtrapolationEdges, and fetches the orientations while the
// lay-down operator still exists.
void KyrTopSplitShellByWiresOrx::LayDownWires(RunData& run) {
  const int level = run.level;
  KyrGeoFactory* factory = GetFactory();
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    if (!wire) KyrSubdBlockThrowInternalError();
    // Remembered for the end of the run, where a closed wire is one of the conditions for the
    // warning about tied indexes.
    if (wire->IsClosed()) run.someWireClosed = true;
    auto* edges = new KyrSubdArrayBoundingEdgeP(0);
    // Added before it is filled, so that ReleaseRun frees the array if ComputeEdges throws.
    run.splittingBoundaries.Add(edges);
    wire->ComputeEdges(edges);
    run.wireBody->AddDomainImpl(wire, 3);
  }

  run.layDown = KyrCreateLayDownWiresOnShell(factory, run.workData, nullptr, Itf(run.wireBody),
                                             Itf(_SurfacicBody));
  if (!run.layDown) KyrSubdBlockThrowInternalError();
  // Has to be requested before Run(); the same level test further down decides whether the table
  // is read from the operator.
  if (level >= KyrOrxVersionLevel_SSBW_LayDownCreatesOriTable)
    run.layDown->SetComputeOrientations(1);
  run.layDown->SetCheckLayDown(1);
  run.layDown->SetFreezeMode(KyrBodyFreezeMode_Off);
  run.layDown->Run();
  KyrBody* laidDown = run.layDown->GetResult();
  run.LaidDownBody = laidDown ? KyrOrxTopologyImpl::GetImplementVqBody(laidDown) : nullptr;
  if (!run.LaidDownBody) KyrSubdBlockThrowInternalError();

  // Optional check, made as soon as the laid-down body exists, so that an incomplete cut stops the
  // run before prolongation and cutting.
  if (_CheckWiresAreCompletelySplitting &&
      !NewTopoProtectedUtilities::VerifyWiresAreCompletelySplitting(laidDown, Itf(_SurfacicBody))) {
    KyrTopOpInError error("TopObInBoolIncompleteCut_ERR_4503", "KyrTopologicalObjects");
    error.SetSource(__FILE__, __LINE__);
    throw error;
  }
  if (level >= KyrOrxVersionLevel_SSBW_ExtrapolOnlyIfNecessary)
    run.LaidDownCellTable =
        CellHashTableAssocList::CreateFromTopology(laidDown, true, true, true, true, false);

  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    if (!wire) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrEdge laidDownEdges;
    run.layDown->GetLaidDownEdges(static_cast<KyrWire*>(wire->GetInterface()), laidDownEdges);
    auto* edges = new KyrSubdArrayVqEdgeP(laidDownEdges.Size());
    // Added even when a wire gave no edges, to keep the index equal to that in _Wires. Wires that
    // give 3, 0 and 2 edges produce three arrays, the second one empty.
    run.WireEdges.Add(edges);
    // The platform list counts from 1, the engine arrays from 0.
    for (int k = 1; k <= laidDownEdges.Size(); ++k) {
      KyrVqEdge* edge =
          laidDownEdges[k] ? KyrOrxTopologyImpl::GetImplementVqEdge(laidDownEdges[k]) : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      edge->DegenerateSigns();
      edges->Add(edge);
    }
  }

  // Both tables are built from WireEdges, so they come after the loop above. From the newer level
  // on the orientations come from the lay-down operator and must be fetched before it is released.
  if (_ComputeOrientations) {
    if (level < KyrOrxVersionLevel_SSBW_LayDownCreatesOriTable) CheckConfusedWires(&run.WireEdges);
    run.PositionTable = TableWithAbsolutePositions::Build(&run.WireEdges);
    if (level >= KyrOrxVersionLevel_SSBW_LayDownCreatesOriTable)
      run.LaidDownOrientations = run.layDown->GetOrientations();
    else
      run.LaidDownOrientations = EdgeOrientationTable::Build(run.LaidDownBody, &run.WireEdges);
  }
  run.layDown->Release();
  // Cleared so that ReleaseRun does not release the operator again.
  run.layDown = nullptr;
  // One null placeholder per wire gives ExtrapolationEdges the same length as WireEdges, so index
  // k can be used on both.
  for (int i = 0; i < _Wires.GetCount(); ++i) run.ExtrapolationEdges.Add(nullptr);
}

// Prolongs the laid-down wires, links each prolongation to the wire it continues, then cuts the
// shells with the extrapolated body and gathers the journals of these steps. An early return means
// that no cutting was activated.
void KyrTopSplitShellByWiresOrx::ExtrapolateAndCut(RunData& run) {
  const int level = run.level;
  if (level >= KyrOrxVersionLevel_SSBW_ExtrapolOnlyIfNecessary) {
    if (!run.ShellCellTable || !run.LaidDownCellTable) KyrSubdBlockThrowInternalError();
    run.vertices = new KyrListPtrKyrVertex();
    CollectWireEndsToExtrapolate(*run.LaidDownCellTable, *run.ShellCellTable, *run.vertices);
    // No open end needs a prolongation, so the laid-down wires do the cutting themselves.
    if (run.vertices->Size() == 0) return;
  }
  run.ExtrapolationJournal = new KyrOrxJournalList(run.configuration);
  // Below the level tested above the list is null, and the tool is run without a selection of
  // vertices.
  if (run.vertices) _ExtrapolTool->SetVertices(*run.vertices);
  if (_RemergeMode == 1) _ExtrapolTool->SetRemergeMode(1);
  KyrBody* extrapolated = _ExtrapolTool->Extrapolate(
      Itf(run.LaidDownBody), run.ExtrapolationJournal, _ForceCodeSpecialLevel);
  if (!extrapolated) return;
  run.ExtrapolatedBody = KyrOrxTopologyImpl::GetImplementVqBody(extrapolated);
  if (!run.ExtrapolatedBody) KyrSubdBlockThrowInternalError();
  if (run.ExtrapolatedBody->GetUpwardLinksBody() != run.ExtrapolatedBody)
    run.ExtrapolatedBody->EnsureInverseCache(run.ExtrapolatedBody, "KyrTopSplitShellByWiresOrx", 0);

  // The wires that were there before the prolongation. The extrapolated body is compared with this
  // list further down, and what is not in it is a prolongation.
  KyrSubdArrayVqWireP laidDownWires(4);
  {
    KyrVqBodyIterator it(run.LaidDownBody);
    while (KyrVqWire* wire = it.NextWire()) laidDownWires.Add(wire);
  }
  const bool correctTables =
      level >= KyrOrxVersionLevel_SSBW_CorrectTables || _ForceCodeSpecialLevel > 0;
  if (correctTables) {
    // Counts the edges of the extrapolated body to size the code table, and checks on the way that
    // each one is live and has its engine edge.
    KyrListPtrKyrDomain domains;
    run.ExtrapolatedBody->GetAllDomains(1, 3, domains);
    int count = 0;
    for (int d = 1; d <= domains.Size(); ++d) {
      KyrVqWire* wire = domains[d] ? KyrOrxTopologyImpl::GetImplementVqWire(domains[d]) : nullptr;
      if (!wire) KyrSubdBlockThrowInternalError();
      KyrSubdArrayBoundingEdgeP edges(0);
      wire->ComputeEdges(&edges);
      for (int e = 0; e < edges.GetCount(); ++e)
        if (!KyrSubdOccurence::IsLive(edges[e]) || !edges[e]->GetVqEdge())
          KyrSubdBlockThrowInternalError();
      count += edges.GetCount();
    }
    // Half as many places again as there are edges, plus one so that the size is never zero: 10
    // edges give 16, none give 1.
    run.WireCodeTable = new HashTableAssocIntList(count * 3 / 2 + 1);
    for (int i = 0; i < run.WireEdges.GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* edges = run.WireEdges[i];
      if (!edges) KyrSubdBlockThrowInternalError();
      for (int e = 0; e < edges->GetCount(); ++e) {
        // An edge of the wire itself carries both codes of its wire, while an edge of a
        // prolongation gets just one. For wire 3 the laid-down edges get 6 and 7.
        run.WireCodeTable->AddInt((*edges)[e], 2 * i);
        run.WireCodeTable->AddInt((*edges)[e], 2 * i + 1);
      }
    }
  }

  KyrVqBodyIterator it(run.ExtrapolatedBody);
  while (KyrVqWire* wire = it.NextWire()) {
    if (laidDownWires.Find(wire) >= 0) continue;
    int32_t side = 0;
    KyrVqWire* continued = nullptr;
    // Gives three answers: the edge at which the prolongation starts, the wire it continues, and
    // the side, which selects the code given to its edges.
    KyrVqEdge* extremity = FindProlongedWire(wire, &side, &continued);
    if (_ComputeOrientations) {
      if (!run.PositionTable || !continued) KyrSubdBlockThrowInternalError();
      run.PositionTable->SetAttachedWire(continued, wire);
      if (!run.LaidDownOrientations || !extremity) KyrSubdBlockThrowInternalError();
      // The prolongation's edges take the codes of the edge it continues.
      run.LaidDownOrientations->PropagateThroughWire(wire, extremity);
    }
    // Needed with or without orientations, because this edge is the sole link back to the index of
    // the wire.
    if (!extremity) KyrSubdBlockThrowInternalError();
    int k = -1;
    // Looks for the wire whose edges include the extremity; the first match ends the search, and
    // its index k is the one used for the codes and for ExtrapolationEdges.
    for (int i = 0; i < run.WireEdges.GetCount() && k < 0; ++i)
      if (run.WireEdges[i] && run.WireEdges[i]->Find(extremity) >= 0) k = i;
    if (k < 0) continue;
    KyrSubdArrayBoundingEdgeP edges(0);
    wire->ComputeEdges(&edges);
    if (correctTables) {
      if (!run.WireCodeTable) KyrSubdBlockThrowInternalError();
      for (int e = 0; e < edges.GetCount(); ++e) {
        if (!KyrSubdOccurence::IsLive(edges[e]) || !edges[e]->GetVqEdge())
          KyrSubdBlockThrowInternalError();
        // With k = 3, side 0 gives code 6 and side 1 gives code 7, so prolongations on different
        // sides of one wire can be told apart.
        run.WireCodeTable->AddInt(edges[e]->GetVqEdge(), 2 * k + side);
      }
    }
    // Created at the first prolongation of wire k. A further prolongation of the same wire adds
    // its edges to the same array.
    if (!run.ExtrapolationEdges[k]) run.ExtrapolationEdges[k] = new KyrSubdArrayVqEdgeP(4);
    for (int e = 0; e < edges.GetCount(); ++e) {
      KyrVqEdge* edge = edges[e] ? edges[e]->GetVqEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      run.ExtrapolationEdges[k]->Add(edge);
    }
  }
  if (_ComputeOrientations) {
    if (!run.PositionTable) KyrSubdBlockThrowInternalError();
    // Numbering waits until the loop has attached all the prolongations.
    run.PositionTable->NumberAttachedWires();
  }
  KyrTopCutting::ActivateCutting(Itf(run.ExtrapolatedBody), Itf(_SurfacicBody), 0);
  // Keeps RunInSession from activating the cutting again with the laid-down body.
  run.cuttingActivated = true;

  // The cut of the shells by the extrapolated body, journalled apart.
  auto* CuttingJournal = new KyrOrxJournalList(run.configuration);
  // Ties the cutting operator to the separate journal, so that the clean-up can read the items of
  // this cut without those of the earlier stages.
  KyrTopData cuttingData(run.configuration, CuttingJournal);
  KyrTopologicalOperator* cutting = nullptr;
  try {
    cutting = KyrCreateTopologicalOperator(GetFactory(), &cuttingData, Itf(run.ExtrapolatedBody),
                                           nullptr);
    if (!cutting) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < _Shells.GetCount(); ++i) {
      KyrVqShell* shell = _Shells[i];
      if (!shell) KyrSubdBlockThrowInternalError();
      cutting->CreateWiresFromCuttings(Itf(_SurfacicBody),
                                       static_cast<KyrDomain*>(shell->GetInterface()),
                                       Itf(run.ExtrapolatedBody), 1);
    }
    if (level < KyrOrxVersionLevel_SplitShellByWires_SimplifVtx && _ForceCodeSpecialLevel <= 0) {
      KyrOrxJournalList* gathering = run.ExtrapolationJournal;
      // The gathering journal is handed over here, so the run gives up its pointer before the
      // call; ReleaseRun must not delete it too.
      run.ExtrapolationJournal = nullptr;
      IntegrateStepJournal(CuttingJournal, gathering, &run.WireEdges, &run.ExtrapolationEdges,
                           run.ExtrapolatedBody, cutting);
      CuttingJournal = nullptr;  // inserted into the gathering journal, deleted with it
    } else {
      // Runs before the journals are joined, because it reads the cutting journal alone and
      // appends the vertex simplifications to it. Then the cutting journal goes into the
      // extrapolation journal and that one into the work journal, each pointer being cleared once
      // its journal has a new owner.
      CleanUpAfterCutting(run, CuttingJournal);
      run.ExtrapolationJournal->InsertJournal(CuttingJournal);
      CuttingJournal = nullptr;
      run.ExtrapolationJournal->Tass();
      _WorkJournal->InsertJournal(run.ExtrapolationJournal);
      run.ExtrapolationJournal = nullptr;
      cutting->RecalculateTouched(Itf(run.ExtrapolatedBody));
    }
  } catch (...) {
    // The operator is released while cuttingData still exists. CuttingJournal is non-null here
    // only if no other journal has taken it.
    if (cutting) cutting->Release();
    delete CuttingJournal;
    throw;
  }
  cutting->Release();
}

namespace {

// Calls `visit` with the engine face of each face of `shells`, shell by shell; an unset shell,
// or a face whose engine face is missing or no longer live, is the engine's internal error.
template <class Visit>
void ForEachEngineFace(KyrSubdArrayVqShellP& shells, Visit&& visit) {
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    for (int f = 1; f <= shell->GetNbFaces(); ++f) {
      KyrVqFace* face = shell->GetFaceImpl(f);
      // A missing face is passed over, whereas a face without a live engine face stops the run.
      if (!face) continue;
      KyrSubdFaceSurface* engine = face->GetSubdFace();
      if (!engine || !KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
      visit(engine);
    }
  }
}

// The level from which degenerated prolongation edges are removed: the per-name override of
// "SplitShellByWires_RemoveDegeneratedEdges", read once per process, else the constant.
int RemoveDegeneratedEdgesLevel() {
  static const int level = [] {
    // The value -2 stands for no override. Any other value, 0 included, replaces the constant, so
    // an override of 0 turns the removal on for every level from 0 upwards.
    const int forced = Get_BOO_Versionning_OrxLevel("SplitShellByWires_RemoveDegeneratedEdges");
    return forced == -2 ? KyrOrxVersionLevel_SplitShellByWires_RemoveDegeneratedEdges : forced;
  }();
  return level;
}

}  // namespace

// Shortens the prolongations to their first intersection. `beyond` receives the edges past that
// point, `removed` those of them that a face really held. The wire codes must already have been
// carried to the pieces of the cut, since the search reads them.
void KyrTopSplitShellByWiresOrx::CutProlongationsAtFirstIntersection(RunData& run) {
  if (!run.WireCodeTable) KyrSubdBlockThrowInternalError();
  KyrAdaptiveHashTable beyond, removed;
  CollectEdgesBeyondFirstIntersection(run.configuration, &run.WireEdges, &run.ExtrapolationEdges,
                                      beyond, *run.WireCodeTable);
  ForEachEngineFace(_Shells, [&](KyrSubdFaceSurface* engine) {
    // Collected first: unlinking changes the contents array being read.
    std::vector<KyrSubdOccurence*> pieces;
    KyrSubdArrayOccurenceP* contents = engine->GetLowerDimContents();
    for (int c = 0; contents && c < contents->GetCount(); ++c) {
      KyrSubdOccurence* content = (*contents)[c];
      auto* edge = content ? dynamic_cast<KyrVqEdge*>(content->GetClass()) : nullptr;
      // Contents that are not edges, and edges before the first intersection, stay in the face.
      if (!edge || !beyond.Locate(edge)) continue;
      removed.Insert(edge);
      pieces.push_back(content);
    }
    for (KyrSubdOccurence* piece : pieces) {
      if (!piece) KyrSubdBlockThrowInternalError();
      // The piece is taken out of the face before it is destroyed, so the face does not keep a
      // dead occurrence. After the last call the pointer must not be used.
      engine->UnlinkLowerDimContent(piece, 0);
      piece->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
    }
  });
  // Older levels also take out of the arrays the pieces that no face held.
  KyrAdaptiveHashTable& taken =
      run.level < KyrOrxVersionLevel_SSBW_UsefulExtrapolationFix ? beyond : removed;
  // Both sets of arrays lose the same edges, so that the later stages do not work with edges that
  // have left the faces.
  RemoveEdgesInTable(taken, &run.WireEdges);
  RemoveEdgesInTable(taken, &run.ExtrapolationEdges);
}

// Brings the edge arrays, the wire codes and the orientation tables up to date after the cut. The
// steps build on each other: codes pass to the new pieces, prolongations may be shortened with the
// help of those codes, vertices are simplified, and the tables are completed last from the joined
// journal.
void KyrTopSplitShellByWiresOrx::CleanUpAfterCutting(RunData& run,
                                                     KyrOrxJournalList* CuttingJournal) {
  const int level = run.level;
  if (!run.WireCodeTable || !CuttingJournal) KyrSubdBlockThrowInternalError();
  for (KyrOrxJournal* node = CuttingJournal->Next(); node; node = CuttingJournal->Next(node)) {
    KyrOrxJournalItem* item = node->CastToReportItem();
    if (!item) KyrSubdBlockThrowInternalError();
    // Done before the journal is read for the wire codes below.
    if (item->GetType() == 21) item->SetActiveMode(0);
  }
  CuttingJournal->Tass();
  // Degenerated edges leave the arrays before the codes are propagated.
  if (level >= RemoveDegeneratedEdgesLevel()) RemoveDegeneratedEdges(&run.ExtrapolationEdges);
  PropagateWireCodesThroughJournal(CuttingJournal, &run.WireEdges, &run.ExtrapolationEdges,
                                   *run.WireCodeTable);
  if (_StopExtrapolationsAtFirstIntersection == 1) CutProlongationsAtFirstIntersection(run);

  // A journal of its own lets the forward table below contain the simplifications alone, without
  // the items of the cut.
  auto* SimplificationJournal = new KyrOrxJournalList(run.configuration);
  KyrAdaptiveHashTable* prolongations = nullptr;
  CellHashTableAssocList* forward = nullptr;
  try {
    // Older levels hand the set of prolongation edges to the simplification of each face; from
    // this level on the pointer stays null.
    if (level < KyrOrxVersionLevel_SSBW_SimplifAllVertices) {
      prolongations = new KyrAdaptiveHashTable(CountEdges(&run.ExtrapolationEdges) * 3 / 2);
      InsertEdges(*prolongations, &run.ExtrapolationEdges);
    }
    ForEachEngineFace(_Shells, [&](KyrSubdFaceSurface* engine) {
      SimplifyVerticesOfFace(run.ExtrapolatedBody, engine, prolongations, SimplificationJournal);
    });
    delete prolongations;
    // Cleared because the steps that follow can throw, and the handler deletes the pointer as
    // well.
    prolongations = nullptr;
    CellHashTableAssocList::FillFromJournal(SimplificationJournal, &forward, nullptr, false);
    if (!forward) KyrSubdBlockThrowInternalError();
    // Simplifying vertices can replace edges, so the arrays are moved on to the new ones before
    // any later stage reads them.
    UpdateEdgeArraysThroughJournal(*forward, &run.WireEdges, &run.ExtrapolationEdges);
    delete forward;
    forward = nullptr;
  } catch (...) {
    delete prolongations;
    delete forward;
    delete SimplificationJournal;
    throw;
  }
  // Comes after the arrays are updated; from here the simplifications belong to the cutting
  // journal.
  CuttingJournal->InsertJournal(SimplificationJournal);
  CuttingJournal->Tass();

  // The backward table is read from the joined journal, so it covers the cut and the
  // simplification together. Filling it before the insertion above would lose the second step.
  if (_ComputeOrientations) {
    CellHashTableAssocList* backward = nullptr;
    CellHashTableAssocList::FillFromJournal(CuttingJournal, nullptr, &backward, false);
    if (!backward) KyrSubdBlockThrowInternalError();
    try {
      if (!run.LaidDownOrientations || !run.PositionTable) KyrSubdBlockThrowInternalError();
      run.LaidDownOrientations->CompleteFromAssociations(&run.WireEdges, &run.ExtrapolationEdges,
                                                         *backward);
      run.PositionTable->CompleteFromAssociations(&run.WireEdges, &run.ExtrapolationEdges,
                                                  *backward);
    } catch (...) {
      delete backward;
      throw;
    }
  }
}

// Copies the touched shells into the result body, disconnects the copies along the cuttings and
// replaces each one by a shell per piece. It then settles the tables of bounding edges, the
// orientation table and the caller's journal, which all depend on the final shells.
void KyrTopSplitShellByWiresOrx::BuildResultShells(RunData& run) {
  const int level = run.level;
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = run.parameters;

  // Work shells: the copies of the touched input shells; the free edges of every input shell
  // join the splitting boundaries.
  KyrSubdArrayVqShellP workShells(4);
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    KyrSubdArrayArrayEdgePP freeEdges(0);
    shell->RetrieveFreeEdges(run.configuration, &freeEdges, 0);
    for (int k = 0; k < freeEdges.GetCount(); ++k) {
      auto* chain = new KyrSubdArrayBoundingEdgeP(0);
      // Appended behind the entries of the wires and owned by `run` before it is filled.
      run.splittingBoundaries.Add(chain);
      KyrSubdArrayEdgeP* edges = freeEdges[k];
      for (int e = 0; edges && e < edges->GetCount(); ++e)
        if (auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>((*edges)[e])) chain->Add(bounding);
      // The inner arrays of freeEdges belong to this loop; their bounding edges have been copied
      // to the chain by now.
      delete edges;
    }
    // Placed after the free edges are collected: an untouched shell still contributes its boundary
    // but gets no copy and so no result shells. Of three shells with only the second touched, all
    // three add chains and one is copied.
    if (!shell->IsTouched()) continue;
    // A duplicator of no source body: the body's own maker refuses one without input.
    auto* smart = new KyrVqSmartBodyDuplicator(factory, nullptr, _ResultBody, *run.workData);
    KyrVqTopology* copy = nullptr;
    try {
      copy = shell->SmartDuplicate(_ResultBody, smart);
    } catch (...) {
      smart->Release();
      throw;
    }
    smart->Release();
    auto* copied = dynamic_cast<KyrVqShell*>(copy);
    if (!copied) KyrSubdBlockThrowInternalError();
    workShells.Add(copied);
  }

  // Disconnection along the cuttings, in a journal of its own.
  auto* disconnection = new KyrOrxJournalList(run.configuration);
  // The engine writes to the journal named in the parameters, so this exchange sends the
  // disconnection to a separate one. Both exits put _WorkJournal back; otherwise the parameters
  // would name a journal that has been deleted or handed over.
  parameters->_Journal = disconnection;
  try {
    for (int i = 0; i < workShells.GetCount(); ++i) {
      if (!workShells[i]) KyrSubdBlockThrowInternalError();
      workShells[i]->Disconnect(1, KyrSubdBooleanFalse);
    }
    // Compares the two journals, so it has to run while the disconnection is not yet part of the
    // work journal.
    if (level >= KyrOrxVersionLevel_SSBW_DiscoCreatesEdge)
      RecordEdgesCreatedByDisconnection(_WorkJournal, disconnection, workShells, &run.WireEdges,
                                        &run.ExtrapolationEdges, run.LaidDownOrientations);
  } catch (...) {
    parameters->_Journal = _WorkJournal;
    delete disconnection;
    throw;
  }
  _WorkJournal->InsertJournal(disconnection);
  parameters->_Journal = _WorkJournal;

  // One result shell per piece of each work shell.
  const bool newerTables =
      level >= KyrOrxVersionLevel_SSBW_CorrectTables || _ForceCodeSpecialLevel > 0;
  for (int i = 0; i < workShells.GetCount(); ++i) {
    KyrVqShell* shell = workShells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    // The older branch filters the useful prolongations first and does not fill _NewShellEdges;
    // the newer one fills the shells and both edge tables in a single call.
    if (!newerTables) {
      if (_ExtrapolTool) shell->KeepUsefullExtrapolation(&run.WireEdges, &run.ExtrapolationEdges);
      shell->CreateNewShells(&run.WireEdges, &run.ExtrapolationEdges, &_NewShells,
                             &_BoundingEdgesTable);
    } else {
      shell->CreateNewShellsAndFillBoundingEdgesTable(&run.WireEdges, &run.ExtrapolationEdges,
                                                      &_NewShells, &_BoundingEdgesTable,
                                                      &_NewShellEdges);
    }
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    composite->DissolveOnSide(_ExtrapolTool ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, nullptr,
                              nullptr, nullptr, -1);
    // The shell lets go of its composite before that is deleted. The work shell then leaves its
    // container, since the new shells take its place.
    shell->SetComposite(nullptr);
    delete composite;
    if (KyrOrxContainer* container = shell->GetContainer()) container->Remove(shell);
  }

  // Merging needs at least two shells and a wire. It comes before the shells join the result body
  // because it works on _NewShells.
  if (_RemergeMode == 1 && _NewShells.GetCount() > 1 && _Wires.GetCount() > 0)
    MergeShellsAcrossExtrapolations(factory, &run.WireEdges, &run.ExtrapolationEdges, &_NewShells,
                                    &_BoundingEdgesTable, &_NewShellEdges);
  for (int i = 0; i < _NewShells.GetCount(); ++i) {
    if (!_NewShells[i]) KyrSubdBlockThrowInternalError();
    _ResultBody->AddDomainImpl(_NewShells[i], 3);
  }

  // With prolongations, the free-boundary edges are brought to their last images.
  if (_ExtrapolTool)
    for (int i = 0; i < _BoundingEdgesTable.GetCount(); ++i) {
      KyrSubdArrayArrayVqEdgePP* row = _BoundingEdgesTable[i];
      if (!row) KyrSubdBlockThrowInternalError();
      // The free-boundary edges are in the last entry of the row: index 3 in a row of four. An
      // empty row has no such entry and is skipped.
      const int last = row->GetCount() - 1;
      KyrSubdArrayVqEdgeP* entry = last >= 0 ? (*row)[last] : nullptr;
      if (!entry) continue;
      // The edges are copied out first because the same array is emptied and refilled with their
      // images.
      std::vector<KyrVqEdge*> edges(entry->Data(), entry->Data() + entry->GetCount());
      entry->Reset();
      for (KyrVqEdge* edge : edges) {
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrListPtrKyrIOrxObject images;
        _WorkJournal->FindLasts(edge->GetInterface(), images, 0);
        // An edge that no item of the work journal carries further (one that no cut reached, or
        // the last piece of a cut) is its own last image; a deleted edge has none.
        if (images.Size() == 0 && !_WorkJournal->IsDeleted(edge->GetInterface()))
          images.Append(edge->GetInterface());
        // Exactly one image is accepted. A deleted edge, with none, and an edge that ends in
        // several pieces both stop the run.
        if (images.Size() != 1 || !images[1]) KyrSubdBlockThrowInternalError();
        KyrVqEdge* image = KyrOrxTopologyImpl::GetImplementVqEdge(images[1]);
        // An unchanged edge is put back as it is, while a changed one is added only if it is not
        // there yet. If A is unchanged and B and C both end as D, the entry becomes A, D.
        if (image == edge)
          entry->Add(edge);
        else if (image)
          entry->FindOrAdd(image);
      }
    }
  _SurfacicBody->SetTouched(false);
  // Counted once the shells are in the result body. A run stopped earlier is not counted, one
  // stopped in the lines below is.
  ++_RunCount;

  if (_ComputeOrientations) {
    if (!run.LaidDownOrientations || !run.PositionTable || _OrientationTable)
      KyrSubdBlockThrowInternalError();
    // Built after the merge and after the edges have reached their last images, since it reads the
    // final shells and bounding edges. An existing table is refused above, not replaced.
    _OrientationTable = SplitShellByWires_OrientationTable::Create(
        &_NewShells, &_BoundingEdgesTable, run.LaidDownOrientations, run.PositionTable);
    if (!_OrientationTable) KyrSubdBlockThrowInternalError();
    // The warning needs all three conditions: a closed input wire, tied indexes in the table, and
    // the matching warning mode. It is added to the operator and does not stop the run.
    if (run.someWireClosed && _OrientationTable->HasTieIndexes() && GetWarningMode() == 701) {
      auto* warning = new KyrOrxDiagnosis("TopObInBoolWarningIndexingOfSolutions_ERR_4709",
                                          "KyrTopologicalObjects");
      AppendWarning(warning);
      warning->Release();
    }
  }
  // The last step, because it needs the complete work journal, the final table of bounding edges
  // and the boundaries of both wires and shells.
  FillCallerJournal(_WorkJournal, GetJournal(), _BoundingEdgesTable, run.splittingBoundaries,
                    level);
}
