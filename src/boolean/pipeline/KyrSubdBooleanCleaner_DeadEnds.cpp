// The dead-end edges that the scar completion removes with their chains.

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"

namespace {
void DestroyOne(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) return;
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}
}  // namespace

// Each edge goes with its intersection companion, which would otherwise stand alone for a curve
// that no longer exists. The results keep their entries: the caller cleans their garbage.
void KyrSubdBooleanOperators::DestroyDeadEndEdges(KyrSoftwareConfiguration*,
                                                  KyrSubdArrayEdgeP* edges,
                                                  KyrSubdArrayOccurenceP*) {
  if (!edges) return;
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*edges)[i];
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    KyrSubdIntersectionEdge* companion = edge->GetInter();
    DestroyOne(edge);
    if (companion) DestroyOne(companion);
  }
}
