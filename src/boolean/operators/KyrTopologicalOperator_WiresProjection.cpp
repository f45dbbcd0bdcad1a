// The wires that the projections of the wires of one body onto a shell of another make: the
// projections are coupled and reported, the cuttings selected and homogenised, and the wires
// and vertices built into the result body, with the operator's journal.

#include <exception>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCreateWire.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportProjections.h"
#include "KyrSubdSession.h"
#include "KyrSubdWiresProjectionSteps.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopologicalOperator_IntersectRun.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

// Walks the session's current occurrences and takes out the entries that are no longer live,
// together with the projection edges that hang free at both ends. Entries that are not
// intersection edges, or whose model edge has a junction status other than 1, stay untouched. A
// session without an occurrence array is accepted and nothing happens.
void KyrSubdCleanDanglingProjectionEdges(KyrSubdParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* array = parameters->_CurrentOccurences;
  if (!array) return;
  // The index moves only past entries that stay; after a removal the same index is read again, so
  // no entry is skipped.
  for (int i = 0; i < array->GetCount();) {
    KyrSubdOccurence* entry = (*array)[i];
    if (!entry) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(entry)) {
      array->RemoveByIndex(i);
      continue;
    }
    KyrSubdIntersectionEdge* edge = entry->CastToIntersectionEdge();
    KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!edge || !model || model->GetJunctionStatus() != 1) {
      ++i;
      continue;
    }
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    // The connection tests below go through the model vertices of both ends, so a dead end or one
    // without a model vertex is an internal error here.
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end) ||
        !start->GetVqVertex() || !end->GetVqVertex())
      KyrSubdBlockThrowInternalError();
    // One connected end is enough to keep the edge, so the end vertex is not even asked when the
    // start answers true.
    const KyrSubdBoolean first = start->GetVqVertex()->IsConnectedToOther(model);
    if (first == KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    const KyrSubdBoolean second = end->GetVqVertex()->IsConnectedToOther(model);
    // Only two definite false answers condemn the edge. False then true keeps it, while false then
    // an answer that is neither true nor false reaches the internal error below.
    if (first == KyrSubdBooleanFalse && second == KyrSubdBooleanFalse) {
      int sign = 0;
      start->EvaluateTwinData(model, sign);
      end->EvaluateTwinData(model, sign);
      KyrSubdArrayVqEdgeP touched(3);
      edge->ApplyToEndVertices(&touched);
      KyrSubdArrayOccurenceP destroyed(3);
      edge->Destroy(&destroyed);
      KyrSubdOccurence* handed = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed);
      // The index is left where it is: the next turn reads the same slot and, the edge being no
      // longer live, drops it through the first test of the loop.
      continue;
    }
    if (second != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    ++i;
  }
}

// Ends the life of the held vertices: each one is reported if it qualifies, then gives back the
// reference taken when it was collected. Without a journal the references are still given back.
void KyrSubdReportProjectedVertices(KyrSubdArrayVqVertexP* vertices, KyrOrxJournalList* journal) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrVqVertex* vertex = (*vertices)[i];
    if (!vertex) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdCreateWire", 617);
    KyrSubdArrayOccurenceP occurrences(2);
    vertex->GetOccurences(occurrences);
    KyrSubdArrayVqEdgeP cuttings(2);
    vertex->RetrieveIncidentCuttingEdges(&cuttings);
    // A vertex that has occurrences but no incident cutting edge is passed over; one with no
    // occurrence at all is reported, with an empty output list.
    if (journal && (occurrences.GetCount() == 0 || cuttings.GetCount() > 0)) {
      KyrListPtrKyrIOrxObject inputs, none;
      inputs.Append(dynamic_cast<KyrIOrxObject*>(vertex->GetInterface()));
      journal->Report(26, inputs, none);
    }
    vertex->Release();
  }
  // Emptying the array keeps the caller's own cleanup from releasing the same vertices a second
  // time.
  vertices->RemoveAllFrom(0);
}

// Variant for callers that do not need the distance: it starts from infinity and the local value
// is lost on return.
void KyrTopologicalOperator::CreateWiresFromWiresProjection(
    KyrBody* shellBody, KyrShell* shell, KyrBody* wiresBody, KyrListPtrKyrVertex* vertices,
    unsigned char mode, unsigned char side, int selection, unsigned char clean, KyrBody* result) {
  double distance = KyrMathInfinite;
  CreateWiresFromWiresProjection(shellBody, shell, wiresBody, vertices, mode, side, selection,
                                 clean, result, distance);
}

// Couples the wires with the shell, optionally selects among the cuttings, then builds the result
// inside a session of its own. All arguments up to the result must be non-null except the vertex
// list. A KyrError raised on the way is kept aside until the temporary data is detached from the
// session, and only then passed on.
void KyrTopologicalOperator::CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell,
                                                            KyrBody* wiresBody,
                                                            KyrListPtrKyrVertex* vertices,
                                                            unsigned char mode, unsigned char side,
                                                            int selection, unsigned char clean,
                                                            KyrBody* result, double& distance) {
  if (!shellBody || !shell || !wiresBody || !result) KyrSubdBlockThrowInternalError();
  KyrTopologicalOperatorIntersectRun::SaveOperands("PbCreateWiresFromWiresProjection", shellBody, wiresBody);
  KyrVqBody* vqShellBody = KyrOrxTopologyImpl::GetImplementVqBody(shellBody);
  KyrVqBody* vqWires = KyrOrxTopologyImpl::GetImplementVqBody(wiresBody);
  KyrVqBody* vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vqShellBody || !vqWires || !vqResult || !vqShell) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the level equals the stabilization constant, so the stabilized branch
  // further down is the one taken.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_BooleanStabilization")
                    : KyrOrxVersionLevel_Projection_BooleanStabilization;
  KyrSubdArrayVqWireP wires(4);
  KyrSubdArrayVqVertexP held(4);
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // These two stay null when the session already carries a collector or an occurrence array; only
  // what is made here is detached and deleted at the end.
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* ownOccurrences = nullptr;
  KyrOrxJournalList* journal = GetJournal();
  KyrOrxJournalList* saved = nullptr;
  KyrSubdArrayArrayEdgePP* edgeArrays = nullptr;
  KyrSubdArrayInt* integers = nullptr;
  KyrSubdArrayVqVertexP* starts = nullptr;
  KyrSubdArrayVqVertexP* ends = nullptr;
  std::exception_ptr pending;
  // Shared by the normal and the error path. The edge arrays are owned one by one as well as
  // through their container, so the elements go first.
  auto release = [&] {
    for (int i = 0; i < held.GetCount(); ++i)
      if (held[i]) held[i]->Release();
    held.RemoveAllFrom(0);
    if (edgeArrays)
      for (int i = 0; i < edgeArrays->GetCount(); ++i) delete (*edgeArrays)[i];
    delete edgeArrays;
    delete integers;
    delete starts;
    delete ends;
    edgeArrays = nullptr;
    integers = nullptr;
    starts = ends = nullptr;
  };
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    parameters->_ContainerBody = vqResult;
    parameters->_ProjectionShell = vqShell;
    parameters->_SideCode = -1;
    if (GetWarningMode() == 701) {
      parameters->_WarningCollection = 1;
      parameters->_CallingOperator = this;
    }
    // Mode 1 gives 4 whatever the selection; otherwise a non-zero selection gives 6 and zero gives
    // 5. Mode 0 with selection 2 therefore gives 6, and the same code is handed to the wire
    // construction below.
    parameters->_ProjectionModeCode = mode == 1 ? 4 : (selection != 0 ? 6 : 5);
    // Any side other than 0 or 1 leaves the value the parameters already hold.
    if (side == 1)
      parameters->_ProjectionSide = 1;
    else if (side == 0)
      parameters->_ProjectionSide = -1;
    parameters->SetConfiguration(configuration);
    if (journal) {
      parameters->_Journal = journal;
      parameters->_JournalMode = 1;
    }
    // From the smart-projection journal level on, the journal the session carries (the
    // operator's, or else the one the enclosing session handed down, such as the creation
    // journal of a projection of wires) is set aside while the projections are coupled and
    // reported, and receives the built wires, their projected edges and their ends.
    if (level >= KyrOrxVersionLevel_SmartProject_Journal) {
      // Below this level saved stays null, which the journal branches after the construction rely
      // on.
      saved = parameters->_Journal;
      parameters->_Journal = nullptr;
    }
    if (!parameters->_CurrentOccurences) {
      ownOccurrences = new KyrSubdArrayOccurenceP(16);
      parameters->_CurrentOccurences = ownOccurrences;
    }
    KyrSubdArrayOccurenceP* occurrences = parameters->_CurrentOccurences;

    // The vertices matter only for the journal of an unselected projection. The list counts from
    // 1, and each vertex is held by a reference until it is reported or the cleanup runs.
    if (vertices && journal && selection == 0) {
      for (int i = 1; i <= vertices->Size(); ++i) {
        KyrVqVertex* vertex =
            (*vertices)[i] ? KyrOrxTopologyImpl::GetImplementVqVertex((*vertices)[i]) : nullptr;
        if (!vertex) KyrSubdBlockThrowInternalError();
        vertex->AddRef();
        held.Add(vertex);
      }
    }
    // Every wire is coupled before the shell reports, since the report works on the whole set;
    // domains that are not wires are ignored.
    for (int i = 1; i <= vqWires->GetNbDomains(); ++i) {
      auto* wire = dynamic_cast<KyrVqWire*>(vqWires->GetDomainImpl(i));
      if (!wire) continue;
      wire->Done();
      wire->ProjectionCoupling();
      wires.Add(wire);
    }
    vqShell->ProjectionReport(occurrences, KyrSubdBooleanTrue);
    if (level >= KyrOrxVersionLevel_Projection_WireAfterShell)
      for (int i = 0; i < wires.GetCount(); ++i) wires[i]->SecondProjectionCoupling();
    // Mode 1 or a zero selection skips this block, and the caller's distance is then left as it
    // was given.
    if (mode != 1 && selection != 0) {
      for (int i = 0; i < wires.GetCount(); ++i) {
        wires[i]->MergeLimitsAsOnShell();
        // The same distance variable goes to each wire in turn, so it is shared by the whole set
        // and not restarted per wire.
        wires[i]->SelectCuttings(selection, distance);
      }
      // Selection can leave edges with no neighbour at either end; they are removed before the
      // cuttings are homogenized and built.
      KyrSubdCleanDanglingProjectionEdges(parameters);
    }
    if (mode == 1 || level >= KyrOrxVersionLevel_Projection_ZTreatment)
      for (int i = 0; i < wires.GetCount(); ++i) wires[i]->HomogenizeCuttings(KyrSubdBooleanFalse);
    vqShell->CompatibleCuttings(nullptr);
    if (level >= KyrOrxVersionLevel_Projection_BooleanStabilization) {
      for (int i = 0; i < wires.GetCount(); ++i) {
        // With a selection the limits were already merged above, so this covers only the
        // unselected case of mode 0.
        if (mode == 0 && selection == 0) wires[i]->MergeLimitsAsOnShell();
        // Only an array made here is filled from the wires; one that the session already carried
        // is used as it stands.
        if (ownOccurrences) wires[i]->RetrieveProjectionResults(occurrences);
      }
      edgeArrays = new KyrSubdArrayArrayEdgePP(3);
      integers = new KyrSubdArrayInt(3);
      starts = new KyrSubdArrayVqVertexP(5);
      ends = new KyrSubdArrayVqVertexP(5);
      // The journal returns just before the construction, so that it receives the built wires but
      // nothing from the coupling.
      if (level >= KyrOrxVersionLevel_SmartProject_Journal) parameters->_Journal = saved;
      KyrListPtrKyrIOrxObject traces;
      KyrVq_NOrx* tracer = KyrVq_NOrx::GetDebug("BuildWiresInput");
      if (tracer) SubdTracesBuildWireTrace(tracer, &traces, occurrences, "BuildWiresInput", 0, 1);
      int count = 0;
      KyrSubdIntersectWiresAndShells(vqResult, KyrSubdBooleanTrue, 1, KyrSubdBooleanTrue, -1,
                                     occurrences, &count, edgeArrays, integers, starts, ends,
                                     parameters->_ProjectionModeCode);
      if (tracer) SubdTracesStreamWireTraces(tracer, &traces);
      if (saved && level >= KyrOrxVersionLevel_SmartProject_Journal && ownOccurrences) {
        // The array is emptied and refilled for each wire, so that each call reports the projected
        // edges of a single wire.
        for (int i = 0; i < wires.GetCount(); ++i) {
          occurrences->RemoveAllFrom(0);
          wires[i]->RetrieveProjectionResults(occurrences);
          KyrSubdReportProjectedEdges(occurrences, shellBody, saved, 0);
        }
        parameters->_Journal = saved;
        KyrSubdSmartProjectJournal(saved, &wires, edgeArrays, starts, ends, &held, shellBody);
      } else if (journal) {
        KyrSubdSmartProjectJournal(journal, &wires, edgeArrays, starts, ends, &held, nullptr);
      }
      if (level < KyrOrxVersionLevel_SmartProject_Journal && selection == 0 && journal)
        KyrSubdReportProjectedVertices(&held, journal);
    } else {
      // Levels before the stabilization build directly from the cuttings found on the shell,
      // without the arrays used above.
      KyrSubdCreateWiresOfShellCuttings(vqShell, vqResult, 1);
    }
    if (selection == 0) {
      // Vertices are built separately unless there are wires and the level is recent enough. A
      // body without any wire, such as one holding only vertices, always comes here.
      const bool done =
          wires.GetCount() > 0 && level >= KyrOrxVersionLevel_Projection_BooleanSoftware;
      if (!done) {
        if (wires.GetCount() == 0 && level >= KyrOrxVersionLevel_SmartProject_Journal && !saved)
          parameters->_Journal = journal;
        KyrSubdCreateVerticesOfShellCuttings(vqShell, vqResult);
      }
    }
    if (clean == 1)
      for (int i = 0; i < wires.GetCount(); ++i) wires[i]->CleanProjectionData(KyrSubdBooleanFalse);
  } catch (KyrError& error) {
    pending = std::current_exception();
    // Only the internal error 0x2000d met during a selection of 1 or more, from the given level
    // on, is turned into an operator error; all others keep their identity.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error) &&
        level >= KyrOrxVersionLevel_SmartProject_UnexplicitInternalError_IR244704 &&
        selection >= 1 && dynamic_cast<KyrSubdInternalError*>(&error) &&
        static_cast<KyrSubdInternalError&>(error).GetId() == 0x2000d) {
      error.Flush();
      // Thrown and caught on the spot because current_exception can capture only an exception
      // being handled.
      try {
        throw KyrTopOpInError("TopObInSmartProjIncompleteSolution_ERR_4513",
                              "KyrTopologicalObjects");
      } catch (KyrError&) {
        pending = std::current_exception();
      }
    }
  }
  // The session must not keep a pointer to the array about to be deleted; an array it brought
  // itself is left in place.
  if (parameters && parameters->_CurrentOccurences == ownOccurrences && ownOccurrences)
    parameters->_CurrentOccurences = nullptr;
  delete ownOccurrences;
  release();
  // Detached before the session is deleted, but flushed and deleted only after it, on both paths.
  if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
  if (pending) {
    // Rethrown here to give the session cleaner access to the error object; the plain throw below
    // then passes the same exception to the caller.
    try {
      std::rethrow_exception(pending);
    } catch (KyrError& error) {
      session->SubdCleaner(&error);
      delete session;
      if (ownCollector) ownCollector->Flush();
      delete ownCollector;
      if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdCreateWire", 1148);
      throw;
    }
  }
  session->SubdCleaner(nullptr);
  delete session;
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
}
