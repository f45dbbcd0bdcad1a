// Whether open wires can split shells of the creation body (both ends held by the shell), and
// the confusion links the subdivision engine keeps between coincident faces.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// Runs `work` in a subdivision session (kind FALSE) with a garbage collector lent when the
// parameters hold none; the session is closed and the lent collector flushed on every path, and
// an error of the platform family ends the session with it before it goes on.
template <class Work>
auto InQuerySession(KyrSoftwareConfiguration* configuration, Work&& work) {
  return KyrTopRunInToolboxSession(KyrSubdBooleanFalse, configuration,
                                   [&](KyrSubdParameters*) { return work(); });
}

// The engine edge that the vertex occurrence `occurrence` lies on: the edge of a bounding-vertex
// container, an edge container itself; null in a face or without container.
KyrSubdEdge* EdgeUnder(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* container = occurrence->HasContainer();
  if (!container) return nullptr;
  switch (occurrence->GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* bounding = container->CastToBoundingVertex();
      return bounding ? bounding->GetEdge() : nullptr;
    }
    case 1:
      return container->CastToEdge();
    default:
      return nullptr;
  }
}

// The model cell (an edge or a vertex) under the vertex occurrence at `index` of `found`.
KyrVqCell* CellUnder(KyrSubdArrayOccurenceP& found, int index) {
  KyrSubdOccurence* occurrence = found[index];
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* edge = EdgeUnder(occurrence);
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* cell = edge->GetClass();
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  return cell;
}

// Whether one occurrence of `vertex` in `shell` lies on a model cell bordering the shell freely.
bool OnFreeBorder(KyrVqShell* shell, KyrVqVertex* vertex) {
  KyrSubdArrayOccurenceP found(4);
  KyrSubdCuttingCollectVertexOccurrencesInShell(shell, vertex, found);
  for (int i = 0; i < found.GetCount(); ++i)
    if (KyrSubdCuttingIsFreeBorder(CellUnder(found, i), shell)) return true;
  return false;
}

// An end held by the shell: two or more cutting edges of the shell meet there (when
// `countCuttings`), or it lies on the shell's free border.
bool Anchored(KyrVqShell* shell, KyrVqVertex* vertex, bool countCuttings) {
  if (countCuttings && KyrSubdCuttingCountCuttingEdges(vertex, shell, -1) > 1) return true;
  return OnFreeBorder(shell, vertex);
}

// Whether `first` and `second` are one cell, or an edge and one of its end vertices.
bool SameCellOrEnd(KyrVqCell* first, KyrVqCell* second) {
  if (first == second) return true;
  auto endOf = [](KyrVqCell* edgeCell, KyrVqCell* vertexCell) {
    KyrVqEdge* edge = edgeCell->CastToEdge();
    KyrVqVertex* vertex = vertexCell->CastToVertex();
    if (!edge || !vertex) return false;
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    return vertex == start || vertex == end;
  };
  return endOf(first, second) || endOf(second, first);
}

}  // namespace

int KyrTopologicalOperator::ShellDisconnectable(KyrShell* shell, KyrWire* wire) {
  if (!shell || !wire) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  return InQuerySession(configuration, [&] {
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    if (!vqShell || !vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    if (level >= KyrOrxVersionLevel_ShellDisconnectable_EnsureShellActivation &&
        !vqShell->GetUpwardLinksBody()) {
      KyrBody* creation = GetCreationBody();
      KyrVqBody* vqCreation = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
      if (vqCreation && vqCreation->GetUpwardLinksBody() != vqCreation)
        vqCreation->EnsureInverseCache(vqCreation, "KyrTopologicalOperator::ShellDisconnectable",
                                       0);
    }
    KyrVqVertex* start = vqWire->GetStartVertex();
    KyrVqVertex* end = vqWire->GetEndVertex();
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    if (start == end) return 1;
    return Anchored(vqShell, start, true) && Anchored(vqShell, end, true) ? 1 : 0;
  });
}

int KyrTopologicalOperator::ShellDisconnectable(KyrShell* shell, KyrWire* wire,
                                                unsigned char& startAnswer,
                                                unsigned char& endAnswer) {
  if (!shell || !wire) KyrSubdBlockThrowInternalError(0x2000d);
  return InQuerySession(GetSoftwareConfiguration(), [&] {
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    if (!vqShell || !vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVertex* start = vqWire->GetStartVertex();
    KyrVqVertex* end = vqWire->GetEndVertex();
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    const bool closed = start == end;
    startAnswer = closed || Anchored(vqShell, start, false) ? 1 : 0;
    endAnswer = closed || Anchored(vqShell, end, false) ? 1 : 0;
    return startAnswer && endAnswer ? 1 : 0;
  });
}

int KyrTopologicalOperator::ShellDisconnectable(KyrShell* shell, KyrWire* wire, KyrCell*& startCell,
                                                KyrCell*& endCell) {
  startCell = nullptr;
  endCell = nullptr;
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vqShell || !vqWire) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  return InQuerySession(GetSoftwareConfiguration(), [&]() -> int {
    KyrVqVertex* start = vqWire->GetStartVertex();
    KyrVqVertex* end = vqWire->GetEndVertex();
    if (!start || !end) {
      KyrOrxnull(__FILE__, __LINE__);
      return -1;
    }
    if (start == end) return 1;
    // The anchoring cell of one end: the single model cell its occurrences in the shell lie on
    // (an edge and its end vertex count as one), held when two cutting edges meet at the end or
    // when it borders the shell freely. -1 when an occurrence has no model cell.
    auto anchorOf = [&](KyrVqVertex* vertex, KyrCell*& anchor) -> int {
      KyrSubdArrayOccurenceP found(4);
      KyrSubdCuttingCollectVertexOccurrencesInShell(vqShell, vertex, found);
      KyrVqCell* candidate = nullptr;
      for (int i = 0; i < found.GetCount(); ++i) {
        KyrSubdOccurence* occurrence = found[i];
        if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdge* edge = EdgeUnder(occurrence);
        KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
        if (!cell) {
          KyrOrxnull(__FILE__, __LINE__);
          return -1;
        }
        if (!candidate)
          candidate = cell;
        else if (!SameCellOrEnd(candidate, cell))
          KyrSubdBlockThrowInternalError(0x2000d);
      }
      if (candidate && (KyrSubdCuttingCountCuttingEdges(vertex, vqShell, -1) > 1 ||
                        KyrSubdCuttingIsFreeBorder(candidate, vqShell)))
        anchor = static_cast<KyrCell*>(candidate->GetInterface());
      return 0;
    };
    if (anchorOf(start, startCell) < 0 || anchorOf(end, endCell) < 0) return -1;
    return startCell && endCell ? 1 : 0;
  });
}

unsigned char KyrTopologicalOperator::BodyDisconnectable(KyrBody* shells, KyrBody* wires) {
  KyrVqBody* vqShells = shells ? KyrOrxTopologyImpl::GetImplementVqBody(shells) : nullptr;
  if (!vqShells || !wires) KyrSubdBlockThrowInternalError(0x2000d);
  if (vqShells->GetUpwardLinksBody() != vqShells)
    vqShells->EnsureInverseCache(vqShells, "BodyDisconnectable", 0);
  const int nbWires = wires->GetNbDomains();
  for (int w = 1; w <= nbWires; ++w) {
    KyrDomain* domain = wires->GetDomain(w);
    KyrVqDomain* vqDomain = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    KyrVqWire* vqWire = vqDomain ? vqDomain->CastToWire() : nullptr;
    if (!vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    if (vqWire->IsClosed()) continue;
    bool settled = false;
    const int nbShells = shells->GetNbDomains();
    for (int s = 1; s <= nbShells && !settled; ++s) {
      KyrDomain* candidate = shells->GetDomain(s);
      if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqDomain* vqCandidate = KyrOrxTopologyImpl::GetImplementVqDomain(candidate);
      if (!vqCandidate || vqCandidate->GetDimension() != 2) continue;
      unsigned char startAnswer = 0;
      unsigned char endAnswer = 0;
      settled = ShellDisconnectable(static_cast<KyrShell*>(candidate),
                                    static_cast<KyrWire*>(domain), startAnswer, endAnswer) == 1;
    }
    if (!settled) return 0;
  }
  return 1;
}

KyrFace* KyrTopologicalOperator::IsConfused(KyrFace* face) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  KyrSubdFaceSurface* engine = vqFace ? vqFace->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* confused = engine->GetConfusedFace();
  if (!confused) return nullptr;
  KyrSubdOccurence* container = confused->HasContainer();
  KyrVqCell* model = container ? container->GetClass() : confused->GetClass();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  return static_cast<KyrFace*>(model->GetInterface());
}

void KyrTopologicalOperator::RemoveConfusedFaceLink(KyrShell* shell) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrVqOrientedFaces& faces = vqShell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = faces[i];
    KyrSubdFaceSurface* engine = face ? face->GetSubdFace() : nullptr;
    KyrSubdFace* confused = engine ? engine->GetConfusedFace() : nullptr;
    if (!confused) continue;
    if (KyrSubdOccurence::IsLive(confused->HasContainer())) KyrSubdBlockThrowInternalError(0x2000d);
    engine->SetConfusedFace(nullptr);
    confused->SetConfusedFace(nullptr);
    engine->SetOriVsClass(KyrSubdBooleanUnset);
    confused->SetOriVsClass(KyrSubdBooleanUnset);
  }
}
