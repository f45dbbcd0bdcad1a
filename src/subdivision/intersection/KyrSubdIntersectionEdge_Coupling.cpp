// Confusion limits taken over from another intersection edge of the same model edge, and the
// coupling services of the homogenisation of coupling merged curves.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"

// Two cuttings of one model edge end as one: the one kept holds the zones of confusion that
// either of them bounded, each at the corner it had where that corner is free.
void KyrSubdIntersectionEdge::AbsorbConfusionLimit(KyrSubdIntersectionEdge* other,
                                                   KyrSubdBoolean orientation) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (other == this) return;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = other->GetConfusionLimit(corner);
    if (!limit) continue;
    other->DetachConfusionLimit(corner);
    const int free = FindFreeCorner(corner, 1);
    if (free > 3) KyrSubdBlockThrowInternalError();
    AttachConfusionLimit(free, limit, orientation);
  }
}

int KyrSubdIntersectionEdge::SplitCoupling(KyrSubdIntersectionEdge*, KyrSubdIntersectionEdge*,
                                           KyrSubdBoolean, KyrSubdStatus&, KyrSubdArrayOccurenceP&,
                                           KyrSubdArrayOccurenceP&, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::SplitCoupling");
}

void KyrSubdIntersectionEdge::RepositionOnCoupling(KyrSubdIntersectionEdge*, KyrSubdVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::RepositionOnCoupling");
}

void KyrSubdIntersectionEdge::FlattenOnCoupling(KyrSubdIntersectionEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::FlattenOnCoupling");
}
