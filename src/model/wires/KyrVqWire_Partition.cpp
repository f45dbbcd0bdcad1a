// The partition of a wire between the vertices where it meets a disconnector.

#include "KyrEdgeCurve.h"
#include "KyrOrxAttrTangentCrvCrvWarning.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Takes the tangency warning off `point` and appends the model vertex of `vertex` to `cells`
// when the point carried it.
void TakeWarnedVertex(KyrPointOnEdgeCurve* point, KyrSubdBoundingVertex* vertex,
                      KyrSubdArrayVqCellP* cells) {
  if (!point || !KyrOrxAttrTangentCrvCrvWarning::Find(point)) return;
  cells->Add(vertex->GetVqVertex());
  KyrOrxAttrTangentCrvCrvWarning::Remove(point);
}

// The warned cells of `edge` in the walk of its wire: its model edge when its edge curve carries
// the tangency warning; the model vertex of its start when the wire is open and starts on a
// partition limit; at a partition limit ending the edge, the model vertex of the end, or else
// that of the adjacent vertex (or twin) of the end. Each warning found is taken off.
void TakeWarnedCells(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex* start,
                     KyrSubdBoundingVertex* end, bool openFromLimit, KyrSubdArrayVqCellP* cells) {
  KyrEdgeCurve* curve = edge->RetrieveEdgeCurve(nullptr);
  if (curve && KyrOrxAttrTangentCrvCrvWarning::Find(curve)) {
    cells->Add(edge->GetVqEdge());
    KyrOrxAttrTangentCrvCrvWarning::Remove(curve);
  }
  if (openFromLimit) TakeWarnedVertex(start->GetPOEC(), start, cells);
  if (!end->GetTwinData()) return;
  KyrPointOnEdgeCurve* endPoint = end->GetPOEC();
  if (endPoint && KyrOrxAttrTangentCrvCrvWarning::Find(endPoint)) {
    TakeWarnedVertex(endPoint, end, cells);
    return;
  }
  KyrSubdBoundingVertex* across = end->GetAdjacentVertexOrTwin();
  if (KyrSubdOccurence::IsLive(across)) TakeWarnedVertex(across->GetPOEC(), across, cells);
}

}  // namespace

void KyrVqWire::ComputePartition(KyrSubdArrayArrayEdgePP* partitions,
                                 KyrSubdArrayVqCellP* warnedCells) {
  if (!partitions || GetDone() != 1) KyrSubdBlockThrowInternalError();
  const bool closed = IsClosed() != 0;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();

  const int before = partitions->GetCount();
  bool firstStartHasTwin = false;
  KyrSubdArrayEdgeP* open = nullptr;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError();
    if (!open) {
      open = new KyrSubdArrayEdgeP();
      partitions->Add(open);
      if (edge == first) firstStartHasTwin = start->GetTwinData() != nullptr;
    }
    open->Add(edge);
    if (warnedCells)
      TakeWarnedCells(edge, start, end, !closed && firstStartHasTwin, warnedCells);
    if (end->GetTwinData()) open = nullptr;
    edge = edge->GetNextInEdgeDomainBis();
    if (edge == first) break;
  }
  // A closed wire that does not start at a partition limit: its last partition runs on into the
  // first.
  const int made = partitions->GetCount() - before;
  if (closed && !firstStartHasTwin && made >= 2) {
    KyrSubdArrayEdgeP* head = (*partitions)[before];
    KyrSubdArrayEdgeP* tail = (*partitions)[partitions->GetCount() - 1];
    tail->Concat(*head);
    (*partitions)[before] = tail;
    partitions->RemoveByIndex(partitions->GetCount() - 1);
    delete head;
  }
}
