// Members of the intersection edge that the confusion side calls and builds.
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

// A limit edge leaves the loop that chains it, its model edge with it; one in no loop stays.
void LeaveEdgeDomain(KyrSubdBoundingEdge* limit) {
  KyrVqEdgeDomain* domain = limit->ReturnEdgeDomain();
  if (domain) domain->RemoveEdge(limit);
}

}  // namespace

void KyrSubdIntersectionEdge::RemoveFromEdgeDomain(KyrSubdIntersectionEdge* edge,
                                                   KyrSubdBoundingEdge* other, KyrVqListCells*) {
  KyrSubdOccurence* holder = edge;
  if (!IsLive(holder)) KyrSubdBlockThrowInternalError();
  if (other) {
    KyrSubdOccurence* limit = other;
    if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
    bool held = false;
    for (int corner = 0; corner < 4 && !held; ++corner)
      held = static_cast<KyrSubdBoundingEdge*>(edge->GetConfusionLimit(corner)) == other;
    if (!held) KyrSubdBlockThrowInternalError(0x2000c);
    LeaveEdgeDomain(other);
    return;
  }
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = edge->GetConfusionLimit(corner);
    if (limit) LeaveEdgeDomain(limit);
  }
}
