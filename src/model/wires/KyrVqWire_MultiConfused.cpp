// The multi-confusion flag of the engine edges of a wire's model edges.

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

// Walks the wire's edges once, stopping at null on an open wire or back at the first edge on a
// closed one. Edges without a model edge are skipped, and a null entry among the copies raises
// 0x2000d.
void KyrVqWire::EnableMultiConfused(KyrSubdBoolean flag) {
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      KyrSubdArrayMemEdgeP copies;
      model->GetCopySubdEdges(copies);
      for (int i = 0; i < copies.GetCount(); ++i) {
        if (!copies[i]) KyrSubdBlockThrowInternalError(0x2000d);
        copies[i]->SetMultiConfused(flag);
      }
    }
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}
