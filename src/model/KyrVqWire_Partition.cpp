// The partition of a wire between the vertices where it meets a disconnector.

#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqWire.h"

void KyrVqWire::ComputePartition(KyrSubdArrayArrayEdgePP* partitions,
                                 KyrSubdArrayVqCellP* warnedCells) {
  if (!partitions || GetDone() != 1) KyrSubdBlockThrowInternalError();
  const bool closed = IsClosed() != 0;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  // The cells that carry a tangency warning go to `warnedCells`: the platform has no such
  // attribute, so no curve or point of the wire carries one and the array stays as it is.
  (void)warnedCells;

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
