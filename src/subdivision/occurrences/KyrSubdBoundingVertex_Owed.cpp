// Members of the bounding vertex that its callers need and whose work is not written yet. Each
// raises the not-yet-built error naming itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"

void KyrSubdBoundingVertex::RetrieveCuttingFaces(KyrVqShell*, KyrSubdArrayFaceP*,
                                                 KyrListPtrKyrSurParam*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveCuttingFaces");
}

void KyrSubdBoundingVertex::CleanContainerTwins() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::CleanContainerTwins");
}

// The vertex is reported onto the curve of the merged curve's confused edge; a merged curve that
// carries no confusion has no such curve, and nothing is reported.
void KyrSubdBoundingVertex::ReportOnFlattenedCurve(KyrSubdIntersectionEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (!edge->GetConfusedEdge()) return;
  KYR_NOT_YET_BUILT(
      "KyrSubdBoundingVertex::ReportOnFlattenedCurve (deposit and report onto the confused "
      "edge's curve)");
}
