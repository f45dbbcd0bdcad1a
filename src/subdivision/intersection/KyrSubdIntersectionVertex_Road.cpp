// Confusions recorded twice at the corners of an intersection vertex: after a loop has cut an
// edge, each confusion cutting visits its corners so that a confusion that the vertex and a far
// vertex both record is kept once.

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

void KyrSubdIntersectionVertex::EliminateCornerRedundancy(
    KyrSubdArrayIntersectionVertexP& collected) {
  static constexpr KyrSubdBoolean kOrientations[4][2] = {
      {KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {KyrSubdBooleanTrue, KyrSubdBooleanFalse},
      {KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {KyrSubdBooleanFalse, KyrSubdBooleanFalse},
  };
  for (int corner = 0; corner < 4; ++corner) {
    // The slot is read again for each corner: an earlier corner's elimination may empty it.
    if (KyrSubdConfusionLimitVertex* held = GetConfusionLimit(corner))
      held->EliminateConfusionRedondancy2x2(this, kOrientations[corner][0],
                                            kOrientations[corner][1], collected);
  }
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (int corner = 0; corner < 4; ++corner)
    if (GetConfusionLimit(corner) == unset) KyrSubdBlockThrowInternalError();
}

// Only the vertex knows, through the resolution of its corner, whether its edge and its twin's
// run together from there; no far vertex is looked for before that answer.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::DecideConfusionRedondancy2x2(
    KyrSubdBoolean, KyrSubdBoolean, KyrSubdArrayIntersectionVertexP&, KyrSubdBoolean&) {
  return this;
}

// The edge along which the vertex looks in `orientation` and the point where that look ends. A
// vertex at the far end of its edge looks along the next edge, moving onto its adjacent vertex.
void KyrSubdIntersectionVertex::RetrieveEndOfPropagation(int orientation, KyrPointOnEdgeCurve*& end,
                                                         KyrSubdEdge*& edge) {
  end = nullptr;
  edge = nullptr;
  const KyrSubdBoolean placed = GetIsoDimContainer();
  if (placed == KyrSubdBooleanFalse) {
    edge = container_ ? container_->CastToEdge() : nullptr;
  } else if (placed == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* at = ContainerVertex();
    KyrSubdEdge* own = at ? at->GetEdge() : nullptr;
    if (!IsLive(own)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* first = nullptr;
    KyrSubdBoundingVertex* last = nullptr;
    own->RetrieveTopologicalLimits(KyrSubdBooleanTrue, first, last);
    int side = 0;
    if (at == first)
      side = -orientation;
    else if (at == last)
      side = orientation;
    else
      KyrSubdBlockThrowInternalError();
    if (orientation == 2 || side == -1) {
      if (!own->HasParametricSupport()) KyrSubdBlockThrowInternalError();
      edge = own;
    } else if (side == 1) {
      KyrSubdBoundingVertex* adjacent = at->GetAdjacentVertex();
      KyrSubdEdge* next = adjacent ? adjacent->GetEdge() : nullptr;
      if (next && next->HasParametricSupport()) {
        MoveOn(adjacent, 1, -1);
        edge = next;
      }
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (edge) end = edge->RetrieveEndOfPropagation(static_cast<KyrSubdBoolean>(orientation));
}

int KyrSubdIntersectionVertex::ResolveUnsetCornerLimit(int a, int b, int& flag) {
  const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(a),
                                                    static_cast<KyrSubdBoolean>(b));
  const int reverse = KyrSubdLimitSideReverse(corner);
  const int across = KyrSubdLimitSideSwap(reverse);
  KyrSubdIntersectionVertex* partner = interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* mineEnd = nullptr;
  KyrPointOnEdgeCurve* itsEnd = nullptr;
  KyrSubdEdge* mineEdge = nullptr;
  KyrSubdEdge* itsEdge = nullptr;
  RetrieveEndOfPropagation(a, mineEnd, mineEdge);
  partner->RetrieveEndOfPropagation(b, itsEnd, itsEdge);

  // A confused edge already bounding both edges here is looked for from the bounding vertex
  // that holds the limit on the opposite corner.
  const bool mineHolds = GetIsoDimContainer() == KyrSubdBooleanTrue && GetSetConfusionLimit(reverse);
  const bool itsHolds =
      partner->GetIsoDimContainer() == KyrSubdBooleanTrue && partner->GetSetConfusionLimit(across);
  if (mineHolds || itsHolds) KYR_NOT_YET_BUILT("KyrSubdBoundingVertex confusion limit search");

  if (mineEnd && itsEnd) {
    if (!IsLive(mineEdge) || !IsLive(itsEdge)) KyrSubdBlockThrowInternalError();
    KYR_NOT_YET_BUILT("KyrSubdEdge::CalculateConfusion");
  }
  // Without both ends, only a confusion already bounded at the opposite corner can be
  // followed; none was found there, so the corner keeps that confusion as it is. Without a
  // limit at the opposite corner either (an intersection edge ending at the vertex, with
  // nothing beyond it), nothing runs together from here: the corner has no confusion.
  KyrSubdConfusionLimitVertex* held = GetSetConfusionLimit(reverse);
  if (!held) {
    flag = 1;
    return 2;
  }
  if (!IsLive(held) || !IsLive(held->GetEdge())) KyrSubdBlockThrowInternalError();
  flag = -1;
  return 1;
}
