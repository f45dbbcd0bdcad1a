// The split of a wire into runs of edges between its cutting vertices: the model vertices where
// more than two edge ends meet once the intersection has cut the wire.

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Whether the edge's two ends are the same model vertex.
bool IsClosedEdge(KyrSubdBoundingEdge* edge) {
  KyrVqCell* start = edge->GetStartClass();
  return start && start == edge->GetEndClass();
}

// Whether the model vertex at the end of `edge`, in the direction of its domain, is a cutting.
bool EndsAtCutting(KyrSubdBoundingEdge* edge) {
  KyrVqCell* end = edge->GetOriVsEdgeDomain() == KyrSubdBooleanFalse ? edge->GetStartClass()
                                                                       : edge->GetEndClass();
  KyrVqVertex* vertex = end ? end->CastToVertex() : nullptr;
  return vertex && vertex->GetSubdVerticesCount() > 2;
}

// Appends `run` to `runs`; without `runs` (a null report already made) the run is freed.
void Hand(KyrSubdArrayArrayBndingEdgePP* runs, KyrSubdArrayBoundingEdgeP* run) {
  if (runs)
    runs->Add(run);
  else
    delete run;
}

}  // namespace

unsigned char KyrVqWire::ComputeSplitOnCuttings(KyrSubdArrayArrayBndingEdgePP* runs,
                                                unsigned char withClosed, unsigned char whole) {
  if (!runs) KyrOrxnull(__FILE__, __LINE__);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* last = GetLastEdgeNoExpand();
  if (!first || !last) KyrSubdBlockThrowInternalError();
  auto wholeWire = [&](bool onlyFirst) -> unsigned char {
    if (!whole) return 0;
    auto* run = new KyrSubdArrayBoundingEdgeP(4);
    for (KyrSubdBoundingEdge* edge = first; edge; edge = GetNextEdgeInDomain(edge)) {
      run->Add(edge);
      if (onlyFirst || edge == last) break;
    }
    Hand(runs, run);
    return whole;
  };
  if (GetNbCells() < 2) return wholeWire(true);

  // The first cutting; the end of the last edge is never one (the junction of a closed wire).
  KyrSubdBoundingEdge* cutting = nullptr;
  bool closedMet = false;
  for (KyrSubdBoundingEdge* edge = first; edge && edge != last; edge = GetNextEdgeInDomain(edge)) {
    if (IsClosedEdge(edge)) {
      closedMet = true;
      if (!withClosed) {
        cutting = edge;
        break;
      }
    } else if (EndsAtCutting(edge)) {
      cutting = edge;
      break;
    }
  }
  if (!cutting) {
    if (closedMet) KyrSubdBlockThrowInternalError();
    return wholeWire(false);
  }

  const bool closedWire = IsClosed() != 0;
  KyrSubdBoundingEdge* start = closedWire ? GetNextEdgeInDomain(cutting) : first;
  KyrSubdArrayBoundingEdgeP* open = nullptr;
  try {
    KyrSubdBoundingEdge* edge = start;
    do {
      if (!edge) KyrSubdBlockThrowInternalError();
      const bool closed = IsClosedEdge(edge);
      // A closed edge left out of the runs does not end the open one.
      if (closed && !withClosed) {
        edge = edge == last ? first : GetNextEdgeInDomain(edge);
        continue;
      }
      if (!open) open = new KyrSubdArrayBoundingEdgeP(4);
      open->Add(edge);
      if (EndsAtCutting(edge)) {
        Hand(runs, open);
        open = nullptr;
      }
      edge = edge == last ? first : GetNextEdgeInDomain(edge);
    } while (edge != start);
    if (open) {
      Hand(runs, open);
      open = nullptr;
    }
  } catch (KyrError& error) {
    delete open;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return 1;
}
