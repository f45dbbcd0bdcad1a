// Reports and missing intersections of a shell: the intersection vertices made on the shell's
// faces are coupled and reported onto the coincident edges, the missing intersections among
// them are completed, and what only touches the shell is carried onto its neighbours. What
// remains unsolved at the end means that the intersection of the shells could not be closed.

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportMissingIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSimpleReportProcedure.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNotClosed = 0x20001;

// A pass of the missing treatment that still makes vertices after this many passes is taken
// for a loop that never ends: the treatment stops with the internal error.
constexpr int kMaxMissingPasses = 64;

// The report-done states of a model edge while its reports are rebuilt and once they are.
constexpr short kReportsRebuilt = -1;
constexpr short kReportsBuilt = 1;

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

[[noreturn]] void ThrowNotClosed() {
  throw *KyrSubdReportMissingIntError(kNotClosed).Setup(__FILE__, __LINE__);
}

// Drops the null and dead vertices of `vertices`, keeping the order of the others.
void RemoveDeadKeepingOrder(KyrSubdArrayIntersectionVertexP& vertices) {
  int kept = 0;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = vertices[i];
    if (KyrSubdOccurence::IsLive(vertex)) vertices[kept++] = vertex;
  }
  vertices.RemoveAllFrom(kept);
}

// The level that every version test of one report call compares with.
int ReadReportLevel(KyrSubdParameters* parameters) {
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(kAbort);
  return parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Intersection_4Aretes");
}

// The edge arrays per face and their elements, freed on every exit.
struct EdgesPerFace {
  KyrSubdArrayArrayEdgePP arrays{5};
  ~EdgesPerFace() {
    for (int i = 0; i < arrays.GetCount(); ++i) delete arrays[i];
  }
};

// The parameters' intersection-vertex array is set for the coupling of the faces only.
struct CouplingArray {
  KyrSubdParameters* parameters;
  ~CouplingArray() { parameters->_IntersectionVertices = nullptr; }
};

// A bounding edge of a vertex's carrier, a model cell of it, or the internal error.
KyrSubdOccurence* LiveContainer(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError(kAbort);
  return container;
}

// Marks touched the loop that holds `edge` and `edge`'s model edge; both must exist.
void TouchLoopAndClass(KyrSubdEdge* edge) {
  KyrVqLoop* loop = edge->RetrieveLoop();
  KyrVqCell* cell = edge->GetClass();
  if (!loop || !cell) KyrSubdBlockThrowInternalError(kAbort);
  loop->SetTouched(true);
  cell->SetTouched(true);
}

// The collection of ReportAndMissing and _Report: couples the faces' vertices into `vertices`,
// the reports being made by the coupling. `onlyPending` TRUE couples only the faces still to be
// coupled (clearing their state as soon as each is coupled), any other value every face.
// `keepOutput` leaves the session's output array as it is when no array is given.
void CollectShellVertices(KyrVqShell& shell, KyrSubdParameters* parameters,
                          KyrSubdArrayOccurenceP* occurrences,
                          KyrSubdArrayIntersectionVertexP& vertices, EdgesPerFace& edges,
                          KyrSubdBoolean onlyPending, bool keepOutput) {
  parameters->_CurrentShell = &shell;
  // _Report keeps the output array of its caller when it is given none.
  if (occurrences || !keepOutput) parameters->_OutputOccurences = occurrences;
  parameters->_IntersectionVertices = &vertices;
  CouplingArray reset{parameters};
  const KyrVqOrientedFaces& faces = shell.GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!occurrence) continue;
    // The coupling state is the mark that a face waiting for its coupling carries: the
    // face/face intersection raises it on both faces of a pair that made occurrences, and the
    // touch-down of an edge on a face (KyrSubdBoundingFace::TouchDownEdge) on the face it cut.
    if (IsTrue(onlyPending) && occurrence->GetCouplingState() != KyrSubdBooleanTrue) {
      edges.arrays.Add(nullptr);
      continue;
    }
    auto* coupled = new KyrSubdArrayEdgeP(5);
    edges.arrays.Add(coupled);
    occurrence->Report(&vertices, occurrences, coupled);
    if (IsTrue(onlyPending)) occurrence->SetCouplingState(KyrSubdBooleanFalse);
  }
}

// Reports `vertex`, a cut inside `edge`, onto the occurrence of `edge`'s model edge adjacent
// across `shell` when the vertex has no report and that occurrence holds no cut of the vertex's
// model vertex: both occurrences of one model edge must be cut at the same vertices.
void ReportOntoPartner(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge, KyrVqShell* shell) {
  if (vertex->GetReport() || !vertex->GetClass()) return;
  KyrSubdBoundingEdge* from = edge->CastToBoundingEdge();
  KyrSubdEdge* adjacent = from ? edge->GetAdjacentEdge(shell, 1) : nullptr;
  KyrSubdBoundingEdge* onto = adjacent ? adjacent->CastToBoundingEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(onto) || onto == from || onto->GetClass() != edge->GetClass())
    return;
  if (onto->GetClassInLowerDimContents(vertex->GetClass()) >= 0) return;
  if (!KyrSubdOccurence::IsLive(onto->ReportOnEdgeCurve(vertex, from)))
    KyrSubdBlockThrowInternalError(kAbort);
  TouchLoopAndClass(onto);
}

}  // namespace

void KyrVqShell::ReportAndMissing(KyrSubdArrayOccurenceP* occurrences, KyrListPtrKyrFace* faces,
                                  unsigned char* hasDangling) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    const int level = ReadReportLevel(parameters);
    KyrSubdArrayIntersectionVertexP vertices(10);
    {
      EdgesPerFace edges;
      CollectShellVertices(*this, parameters, occurrences, vertices, edges, KyrSubdBooleanTrue,
                           false);
      parameters->_IntersectionVertices = &vertices;
      CouplingArray reset{parameters};
      if (level >= KyrOrxVersionLevel_Intersection_4Aretes)
        ManageSkinCorner(edges.arrays, vertices);
      if (level >= KyrOrxVersionLevel_InterShell_CreateFewerWires)
        EliminateDanglingReportRings(&vertices);
      RemoveDeadKeepingOrder(vertices);
    }
    // Nothing was coupled: the session closes without further work.
    if (vertices.GetCount() == 0) return;
    if (faces) ReportMissings(&vertices, faces);
    EliminatePointSolutionsAndReported(vertices);
    Missing(&vertices, nullptr);
    if (hasDangling) *hasDangling = IsTrue(HasDanglingIntersectionVertex(vertices)) ? 1 : 0;
    MonoCouplingAndTouchAndGo(&vertices);
    EliminatePointSolutionsAndReported(vertices);
    if (vertices.GetCount() != 0) ThrowNotClosed();
  });
}

void KyrVqShell::ReportAndMissingOnFreeEdges(KyrSubdArrayArrayEdgePP* freeEdges,
                                             KyrSubdArrayOccurenceP* occurrences) {
  if (!freeEdges) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    const int level = ReadReportLevel(parameters);
    parameters->_OutputOccurences = occurrences;
    parameters->_CurrentShell = this;
    KyrSubdArrayIntersectionVertexP vertices(10);
    EdgesPerFace edges;
    for (int s = 0; s < freeEdges->GetCount(); ++s) {
      KyrSubdArrayEdgeP* set = (*freeEdges)[s];
      if (!set) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdArrayEdgeP* reported = nullptr;
      for (int e = 0; e < set->GetCount(); ++e) {
        KyrSubdEdge* edge = (*set)[e];
        KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
        if (!bounding) KyrSubdBlockThrowInternalError(kAbort);
        if (!IsTrue(bounding->NeedReport())) continue;
        if (!reported) {
          reported = new KyrSubdArrayEdgeP(3);
          edges.arrays.Add(reported);
        }
        KyrSubdHomogenizationTable* table = nullptr;
        bounding->VerticesCouplingOnOneSide(occurrences, &vertices, &table);
        delete table;
        reported->Add(edge);
        if (KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(edge->GetClass()))
          model->SetReportDone(kReportsBuilt);
      }
      if (!reported) edges.arrays.Add(nullptr);
    }
    if (level >= KyrOrxVersionLevel_Intersection_4Aretes) ManageSkinCorner(edges.arrays, vertices);
    if (vertices.GetCount() == 0) return;
    EliminatePointSolutionsAndReported(vertices);
    Missing(&vertices, nullptr);
    MonoCouplingAndTouchAndGo(&vertices);
    EliminatePointSolutionsAndReported(vertices);
    if (vertices.GetCount() != 0) ThrowNotClosed();
  });
}

void KyrVqShell::Missing(KyrSubdArrayIntersectionVertexP* vertices,
                         KyrSubdArrayConnectorP* connectors) {
  if (!vertices) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(kAbort);
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel("");

  KyrSubdArrayIntersectionVertexP pending(10);
  pending.Concat(*vertices);
  KyrSubdArrayIntersectionVertexP created(10);
  KyrSubdArrayMemEdgeP carriers(vertices->GetCount());
  for (int pass = 0;; ++pass) {
    if (!connectors) {
      EliminateAlreadyMergedMissing(pending);
      InsertMissing(pending);
    }
    if (pending.GetCount() > 1) CompareMissingWithMissing(pending, connectors);
    if (pending.GetCount() >= 1) CompareMissingWithTrack(pending);
    if (pending.GetCount() > 1) CompareMissingWithMissingUsingGap(pending);
    if (pending.GetCount() >= 1) AloneMissingUsingGap(pending, created, connectors, &carriers);
    if (created.GetCount() == 0) break;
    // Each pass that makes vertices treats them in the next one; a treatment that keeps
    // making vertices would never end.
    if (pass + 1 >= kMaxMissingPasses) KyrSubdBlockThrowInternalError(kAbort);
    pending.Concat(created);
    created.RemoveAllFrom(0);
  }

  if (level >= KyrOrxVersionLevel_Missing_RedoReportAtTheEnd) {
    for (int i = 0; i < carriers.GetCount(); ++i) {
      KyrSubdEdge* carrier = carriers[i];
      if (!carrier) KyrSubdBlockThrowInternalError(kAbort);
      if (!KyrSubdOccurence::IsLive(carrier) || !IsTrue(carrier->IsEC())) continue;
      KyrSubdBoundingEdge* bounding = carrier->CastToBoundingEdge();
      KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(carrier->GetClass());
      if (!bounding || !model) KyrSubdBlockThrowInternalError(kAbort);
      model->SetReportDone(kReportsRebuilt);
      KyrSubdArrayIntersectionVertexP rebuilt(pending.GetCount() + 3);
      bounding->BuildReport(&rebuilt, nullptr, nullptr, KyrSubdBooleanTrue);
      model->SetReportDone(kReportsBuilt);
    }
    RemoveDeadKeepingOrder(pending);
  }

  vertices->RemoveAllFrom(0);
  vertices->Concat(pending);

  if (connectors || vertices->GetCount() == 0) return;
  // A potential missing intersection that was not confirmed is no error: it is dropped.
  int kept = 0;
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(kAbort);
    if (!IsTrue(vertex->GetPotentialMissing())) (*vertices)[kept++] = vertex;
  }
  vertices->RemoveAllFrom(kept);
}

void KyrVqShell::MonoCouplingAndTouchAndGo(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(kAbort);
  int i = 0;
  while (i < vertices->GetCount()) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(kAbort);
    const bool hasLink = vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1);
    if (!IsTrue(vertex->HasConfusionLimit()) && !hasLink) {
      ++i;
      continue;
    }
    KyrSubdOccurence* container = LiveContainer(vertex);
    KyrVqCell* cell = container->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError(kAbort);
    const KyrSubdBoolean atVertex = vertex->GetIsoDimContainer();
    if (atVertex != KyrSubdBooleanTrue && atVertex != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(kAbort);

    if (KyrSubdCuttingShellStatus(cell, this) != 1) {
      // The intersection only touches this shell and goes away: it is carried onto the
      // neighbouring edge of this shell, with the confused vertices of the array merged in.
      KyrSubdEdge* carrier = vertex->GetCarrier();
      if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdEdge* adjacent = carrier->GetAdjacentEdge(this, 1);
      KyrSubdBoundingEdge* onto = adjacent ? adjacent->CastToBoundingEdge() : nullptr;
      KyrSubdBoundingEdge* from = carrier->CastToBoundingEdge();
      if (!KyrSubdOccurence::IsLive(onto) || !from) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdIntersectionVertex* reported = onto->ReportOnEdgeCurve(vertex, from);
      if (!KyrSubdOccurence::IsLive(reported)) KyrSubdBlockThrowInternalError(kAbort);
      const int kind = reported->GetCuttingKind();
      if (reported->GetIsoDimContainer() != KyrSubdBooleanTrue && kind != 7) {
        if (kind != 1 && kind != 2) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdBoundingVertex* end = kind == 1 ? onto->GetStart() : onto->GetEnd();
        if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError(kAbort);
        if (!KyrSubdOccurence::IsLive(KyrSubdIntersectionVertex::LinkOnEdge(reported, end)))
          KyrSubdBlockThrowInternalError(kAbort);
        KyrVqVertex* model = dynamic_cast<KyrVqVertex*>(end->GetClass());
        if (!model) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdArrayMemVertexP& around = model->GetSubdVertices();
        for (int k = 0; k < around.GetCount(); ++k) {
          KyrSubdVertex* occurrence = around[k];
          if (!occurrence) KyrSubdBlockThrowInternalError(kAbort);
          KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
          KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
          if (!edge || !IsTrue(edge->IsEC())) continue;
          TouchLoopAndClass(edge);
        }
      }
      vertices->RemoveByIndex(i);
      reported->MergeConfusedFromArray(vertices);
      KyrVqEdgeDomain* carrierDomain = carrier->RetrieveEdgeDomain();
      KyrVqEdgeDomain* adjacentDomain = onto->RetrieveEdgeDomain();
      if (carrierDomain) carrierDomain->SetTouched(true);
      if (adjacentDomain) adjacentDomain->SetTouched(true);
      continue;
    }

    // The contact lies on a cell of this shell: the domains around it are touched.
    vertices->RemoveByIndex(i);
    if (IsTrue(atVertex)) {
      KyrVqVertex* model = dynamic_cast<KyrVqVertex*>(cell);
      if (!model) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdArrayMemVertexP& around = model->GetSubdVertices();
      for (int k = 0; k < around.GetCount(); ++k) {
        KyrSubdVertex* occurrence = around[k];
        if (!occurrence) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
        KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
        if (!edge || !IsTrue(edge->IsEC())) continue;
        KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
        if (!edge->GetClass() || !domain) KyrSubdBlockThrowInternalError(kAbort);
        if (!domain->CastToLoop() && !domain->CastToWire()) KyrSubdBlockThrowInternalError(kAbort);
        domain->SetTouched(true);
      }
    } else {
      KyrSubdEdge* edge = container->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError(kAbort);
      TouchLoopAndClass(edge);
      // A cut inside an edge of this shell that nothing reported onto the edge's other
      // occurrence across the shell would cut one occurrence of the model edge only: it is
      // reported there.
      ReportOntoPartner(vertex, edge, this);
    }
  }
}

void KyrVqShell::ReportMissings(KyrSubdArrayIntersectionVertexP* vertices,
                                KyrListPtrKyrFace* faces) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!vertices || !parameters) KyrSubdBlockThrowInternalError(kAbort);
  parameters->_ReportMissingMode = 1;
  int i = 0;
  while (i < vertices->GetCount()) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(kAbort);
    int status = KyrSubdBooleanTrue;
    vertex->ReportMissing(this, faces, status, 0);
    if (status == KyrSubdBooleanTrue) {
      vertices->RemoveByIndex(i);
    } else if (status == KyrSubdBooleanFalse) {
      ++i;
    } else {
      KyrSubdBlockThrowInternalError(kAbort);
    }
  }
}

void KyrVqShell::_Report(KyrSubdBoolean missing, KyrSubdArrayOccurenceP* occurrences,
                         KyrSubdBoolean couple) {
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      const int level = ReadReportLevel(parameters);
      const KyrSubdOperation operation = parameters->_OperationType;
      KyrSubdArrayIntersectionVertexP vertices(10);
      {
        EdgesPerFace edges;
        CollectShellVertices(*this, parameters, occurrences, vertices, edges,
                             IsTrue(couple) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, true);
        RemoveDeadKeepingOrder(vertices);
        parameters->_IntersectionVertices = &vertices;
        CouplingArray reset{parameters};
        if (level >= KyrOrxVersionLevel_Intersection_4Aretes)
          ManageSkinCorner(edges.arrays, vertices);
      }
      if (IsTrue(missing)) {
        if (operation == KyrSubdOperationHealing) KyrSubdBlockThrowInternalError(kAbort);
        EliminateReported(vertices, operation, static_cast<short>(level));
        if (level >= KyrOrxVersionLevel_RemoveUnusefulMissing) RemoveUnusefulMissing(&vertices);
        Missing(&vertices, nullptr);
      }
      ReportMissings(&vertices, nullptr);
    });
  } catch (KyrError& error) {
    // Whatever failed inside, the report could not be made; a member still owed is never
    // hidden behind that answer.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    ThrowNotClosed();
  }
}

// The report step without missing treatment, the simple report procedure installed in the
// session for its length (the former procedure comes back on every exit). The couplings of the
// faces make the reports between the coupled vertices themselves.
void KyrVqShell::SimpleReport(KyrSubdArrayOccurenceP* occurrences, KyrSubdBoolean couple) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(kAbort);
  struct Installed {
    KyrSubdParameters* parameters;
    KyrSubdReportFunction previous;
    ~Installed() { parameters->_ReportFunction = previous; }
  } installed{parameters, parameters->_ReportFunction};
  parameters->_ReportFunction = &KyrSubdSimpleReportProcedure;
  _Report(KyrSubdBooleanFalse, occurrences, couple);
}

void KyrVqShell::NonManifoldVerticesReport() {
  KyrSubdArrayVqVertexP found(4);
  const KyrVqOrientedFaces& faces = GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    if (KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr)
      occurrence->RetrieveNonManifoldVertices(&found);
  }
  for (int i = 0; i < found.GetCount(); ++i) {
    KyrVqVertex* vertex = found[i];
    if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
    vertex->ReportOnVertex();
  }
}

void KyrVqShell::EliminateDanglingReportRings(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdArrayIntersectionVertexP removed(10);
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!KyrSubdOccurence::IsLive(vertex)) continue;
    KyrSubdVertex* first = vertex->GetBoundingLink(1);
    KyrSubdVertex* second = vertex->GetBoundingLink(-1);
    if ((first != nullptr) == (second != nullptr)) continue;
    KyrSubdVertex* linked = first ? first : second;
    if (!KyrSubdOccurence::IsLive(linked)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdBoundingVertex* bounding = linked->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || !IsTrue(edge->IsIE())) continue;
    KyrVqVertex* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
    if (!IsRemovableWireEnd(edge->CastToIntersectionEdge(), model)) continue;
    KyrSubdIntersectionVertex* ring = vertex;
    do {
      removed.FindOrAdd(ring);
      ring = ring->GetReport();
    } while (ring && ring != vertex);
  }
  for (int i = 0; i < removed.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = removed[i];
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

void KyrVqShell::RemoveUnusefulMissing(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdArrayIntersectionVertexP useless(10);
  for (int i = 0; i < vertices->GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
    KyrVqCell* model = vertex->GetClass();
    KyrSubdOccurence* container = vertex->GetContainer();
    KyrVqCell* containerClass = container ? container->GetClass() : nullptr;
    if (!model || !containerClass) continue;
    bool found = false;
    for (int side : {1, -1}) {
      KyrSubdVertex* linked = vertex->GetBoundingLink(side);
      if (!linked) continue;
      KyrSubdBoundingVertex* bounding = linked->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdEdge* confused = edge ? edge->GetConfusedEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(confused)) continue;
      KyrSubdBoundingVertex* ends[2] = {confused->GetStart(), confused->GetEnd()};
      if (!KyrSubdOccurence::IsLive(ends[0]) || !KyrSubdOccurence::IsLive(ends[1]))
        KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdIntersectionVertex* candidate = nullptr;
      for (KyrSubdBoundingVertex* end : ends) {
        KyrSubdConfusionLimitVertex* limit = end->CastToCLV();
        if (!limit) continue;
        KyrSubdIntersectionVertex* limited = limit->GetLimit();
        if (!KyrSubdOccurence::IsLive(limited)) KyrSubdBlockThrowInternalError(kAbort);
        if (limited->GetClass() != model) continue;
        if (candidate) KyrSubdBlockThrowInternalError(kAbort);
        candidate = limited;
      }
      if (!candidate) continue;
      KyrSubdOccurence* candidateContainer = candidate->GetContainer();
      if ((candidateContainer ? candidateContainer->GetClass() : nullptr) != containerClass) {
        found = true;
        break;
      }
    }
    if (found) useless.Add(vertex);
  }
  for (int i = 0; i < useless.GetCount(); ++i) vertices->Remove(useless[i]);
}
