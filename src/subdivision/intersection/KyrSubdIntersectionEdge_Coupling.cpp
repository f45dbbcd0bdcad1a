// Confusion limits taken over from another intersection edge of the same model edge, and the
// coupling services of the homogenisation of coupling merged curves.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

// Two cuttings of one model edge end as one: the one kept holds the zones of confusion that
// either of them bounded, each at the corner it had where that corner is free.
void KyrSubdIntersectionEdge::AbsorbConfusionLimit(KyrSubdIntersectionEdge* other,
                                                   KyrSubdBoolean orientation) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (other == this) return;
  // The corners are taken in the order LL, LR, RR, RL: a limit whose own corner is taken here
  // falls back on the first free one, so the order decides where each lands.
  for (int corner : {0, 1, 3, 2}) {
    KyrSubdConfusionLimitEdge* limit = other->GetConfusionLimit(corner);
    if (!limit) continue;
    other->DetachConfusionLimit(corner);
    const int free = FindFreeCorner(corner, 1);
    if (free > 3) KyrSubdBlockThrowInternalError();
    AttachConfusionLimit(free, limit, orientation);
  }
}

// The two cuttings that meet the ends of a merged curve are split at each other as any pair
// of cuttings is (the homogenisation of the pair, without force); no piece is reported to fall
// onto the merged curve by the split itself: the caller finds the flattened pieces.
int KyrSubdIntersectionEdge::SplitCoupling(KyrSubdIntersectionEdge* other,
                                           KyrSubdIntersectionEdge* merged, KyrSubdBoolean,
                                           KyrSubdStatus& status, KyrSubdArrayOccurenceP& pieces,
                                           KyrSubdArrayOccurenceP& otherPieces,
                                           KyrSubdBoolean& flattened) {
  if (!IsLive(other) || !IsLive(merged)) KyrSubdBlockThrowInternalError();
  flattened = KyrSubdBooleanFalse;
  KyrSubdOccurence* partner = other;
  const KyrSubdBoolean split = Homogenize(&partner, &status, &pieces, &otherPieces, 0);
  return split == KyrSubdBooleanTrue ? 1 : -1;
}

// A piece that runs along a coupling merged curve from one end of it ends at the other end:
// the piece's end away from the merged curve's near end takes the model vertex of `far`.
void KyrSubdIntersectionEdge::RepositionOnCoupling(KyrSubdIntersectionEdge* merged,
                                                   KyrSubdVertex* far) {
  if (!IsLive(merged) || !IsLive(far) || !IsLive(GetStart()) || !IsLive(GetEnd()))
    KyrSubdBlockThrowInternalError();
  KyrVqCell* farClass = far->GetClass();
  KyrVqCell* startClass = GetStart()->GetClass();
  KyrVqCell* endClass = GetEnd()->GetClass();
  if (!farClass || !startClass || !endClass) KyrSubdBlockThrowInternalError();
  if (startClass == farClass || endClass == farClass) return;
  KyrVqVertex* farVertex = farClass->CastToVertex();
  if (!farVertex) KyrSubdBlockThrowInternalError();
  KyrVqVertex* nearVertex = merged->RetrieveOppositeVertex(farVertex);
  if (!nearVertex) KyrSubdBlockThrowInternalError();
  const bool startNear = startClass == nearVertex;
  const bool endNear = endClass == nearVertex;
  if (startNear == endNear) KyrSubdBlockThrowInternalError();
  farClass->Merge(startNear ? endClass : startClass, nullptr);
}

// The piece flattened onto this merged curve is about to go: the merged curve takes over the
// zones of confusion it bounded.
void KyrSubdIntersectionEdge::FlattenOnCoupling(KyrSubdIntersectionEdge* piece) {
  if (!IsLive(piece)) KyrSubdBlockThrowInternalError();
  if (piece == this) return;
  AbsorbConfusionLimit(piece, KyrSubdBooleanTrue);
}
