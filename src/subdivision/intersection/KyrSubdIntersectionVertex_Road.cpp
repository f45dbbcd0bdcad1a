// Confusions recorded twice at the corners of an intersection vertex: after a loop has cut an
// edge, each confusion cutting visits its corners so that a confusion that the vertex and a far
// vertex both record is kept once.

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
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
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* mineEnd = nullptr;
  KyrPointOnEdgeCurve* itsEnd = nullptr;
  KyrSubdEdge* mineEdge = nullptr;
  KyrSubdEdge* itsEdge = nullptr;
  RetrieveEndOfPropagation(a, mineEnd, mineEdge);
  partner->RetrieveEndOfPropagation(b, itsEnd, itsEdge);

  // A vertex already standing at the far end of the confusion held at the opposite corner is
  // looked for around the bounding vertex the pair lies on.
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdIntersectionVertex* foundPartner = nullptr;
  int status = -1;
  const int searched = SearchConfusionAtCorner(reverse, found, foundPartner, status);
  if (status != -1) {
    // Another vertex there bounds that confusion already: this corner has none of its own.
    if (status != 1) KyrSubdBlockThrowInternalError();
    flag = 1;
    return 2;
  }
  if (searched != 1 && searched != -1) KyrSubdBlockThrowInternalError();

  if (mineEnd && itsEnd) {
    if (searched == 1) {
      TakeOverFoundConfusion(reverse, found, foundPartner);
      return 2;
    }
    if (!IsLive(mineEdge) || !IsLive(itsEdge)) KyrSubdBlockThrowInternalError();
    return GrowCornerConfusion(a, b, flag, mineEdge, mineEnd, itsEdge, itsEnd);
  }
  // Without both ends, only a confusion already bounded at the opposite corner can be
  // followed. Without a limit at the opposite corner either (an intersection edge ending at the
  // vertex, with nothing beyond it), nothing runs together from here: the corner has no
  // confusion.
  KyrSubdConfusionLimitVertex* held = GetSetConfusionLimit(reverse);
  if (!held) {
    if (searched == 1) KyrSubdBlockThrowInternalError();
    flag = 1;
    return 2;
  }
  if (!IsLive(held) || !IsLive(held->GetEdge())) KyrSubdBlockThrowInternalError();
  flag = -1;
  if (searched == 1) {
    TakeOverFoundConfusion(reverse, found, foundPartner);
    return 2;
  }
  return 1;
}

// A confused edge grown at `v` may own the point `v` rests on without holding a reference to it
// (the propagation made the point for both). When `v` is destroyed its model vertex removes the
// point it no longer uses, so such an edge lets go of the point first instead of removing it a
// second time when it is isolated.
static void DisownPointOfDestroyedVertex(KyrSubdIntersectionVertex* v,
                                         KyrSubdIntersectionVertex* beside) {
  KyrPointOnEdgeCurve* point = v->GetPOEC();
  if (!point) return;
  for (KyrSubdIntersectionVertex* at : {v, beside}) {
    if (!at) continue;
    for (int corner = 0; corner < 4; ++corner) {
      KyrSubdConfusionLimitVertex* limit = at->GetSetConfusionLimit(corner);
      if (!KyrSubdOccurence::IsLive(limit)) continue;
      KyrSubdEdge* edge = limit->GetEdge();
      KyrSubdConfusedEdge* confused = edge ? edge->CastToConfusedEdge() : nullptr;
      if (!confused || confused->GetPOEC() != point) continue;
      if (confused->GetPOECOwned() == KyrSubdBooleanTrue)
        confused->SetPOECOwned(KyrSubdBooleanFalse);
      confused->SetPOEC(nullptr);
    }
  }
}

// `moved` goes onto the bounding vertex that holds `at` when `at` stands on a vertex and `moved`
// does not; any other placement than on a vertex or inside an edge is refused.
static void MoveIntoVertexContainerOf(KyrSubdIntersectionVertex* moved,
                                      KyrSubdIntersectionVertex* at) {
  const KyrSubdBoolean target = at->GetIsoDimContainer();
  const KyrSubdBoolean own = moved->GetIsoDimContainer();
  if ((target != KyrSubdBooleanTrue && target != KyrSubdBooleanFalse) ||
      (own != KyrSubdBooleanTrue && own != KyrSubdBooleanFalse))
    KyrSubdBlockThrowInternalError();
  if (target != KyrSubdBooleanTrue || own != KyrSubdBooleanFalse) return;
  KyrSubdOccurence* container = at->GetContainer();
  KyrSubdBoundingVertex* holder = container ? container->CastToBoundingVertex() : nullptr;
  if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
  moved->MoveOn(holder, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
}

// No confused edge bounds the two edges here yet: this vertex's edge grows the confusion with
// its partner's edge from here. The points are handed as each edge's point towards the corner
// followed by its end of propagation, this edge's pair first.
int KyrSubdIntersectionVertex::GrowCornerConfusion(int a, int b, int& flag, KyrSubdEdge* mineEdge,
                                                   KyrPointOnEdgeCurve* mineEnd,
                                                   KyrSubdEdge* itsEdge,
                                                   KyrPointOnEdgeCurve* itsEnd) {
  const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(a),
                                                    static_cast<KyrSubdBoolean>(b));
  const int reverse = KyrSubdLimitSideReverse(corner);
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* minePoint = GetPointTowards(mineEdge, a);
  KyrPointOnEdgeCurve* itsPoint = partner->GetPointTowards(itsEdge, b);
  KyrSubdVertex* grown = nullptr;
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  KyrSubdBoolean status = KyrSubdBooleanUnset;
  const KyrSubdBoolean answer = mineEdge->CalculateConfusion(
      itsEdge, minePoint, mineEnd, itsPoint, itsEnd, this, reverse, grown, first, second, status);
  if (answer == KyrSubdBooleanFalse) {
    flag = 1;
    return 2;
  }
  if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  flag = -1;
  KyrSubdIntersectionVertex* next = grown ? grown->CastToIntersectionVertex() : nullptr;
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* nextPartner =
      next->GetInterLink() ? next->GetInterLink()->CastToIntersectionVertex() : nullptr;
  if (!IsLive(nextPartner)) KyrSubdBlockThrowInternalError();
  int result = 0;
  if (status == KyrSubdBooleanTrue) {
    result = 1;
  } else if (status == KyrSubdBooleanFalse) {
    // The grown confusion ends where this pair stands: its far vertices take the pair's place
    // (the bounding vertex of each one that stands on a vertex) and the limits of the pair at
    // the opposite corner.
    MoveIntoVertexContainerOf(next, this);
    MoveIntoVertexContainerOf(nextPartner, partner);
    TransferCornerLimits(next, reverse, first, second);
    result = 2;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // The far end of the grown confusion has its own corner to resolve.
  const int onward = next->ResolveCornerLimit(a, b, flag);
  if (onward == 2) {
    // Its twin goes with it.
    DisownPointOfDestroyedVertex(next, this);
    DisownPointOfDestroyedVertex(nextPartner, partner);
    next->Destroy(nullptr);
    KyrSubdOccurence* dead = next;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  } else if (onward == 1) {
    next->ShareContainerPoint();
    nextPartner->ShareContainerPoint();
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (flag == 1) {
    if (KyrSubdConfusionLimitVertex* held = GetSetConfusionLimit(corner)) {
      KyrSubdOccurence* confused = held->GetEdge();
      if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
      confused->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(confused);
      result = 2;
    }
  }
  return result;
}
