// A corner of an intersection vertex whose opposite corner already bounds a confusion: before
// the vertex's edge and its InterLink's edge compute a confusion of their own, the bounding
// vertex the pair lies on is asked whether another vertex there already stands at the far end
// of that confusion. A found vertex either closes the confusion back onto the vertex's own
// model vertex (the confusion is dropped) or takes the vertex's corners over.

#include "KyrPCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdIntersectionVertex* InterLinkOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* link = vertex ? vertex->GetInterLink() : nullptr;
  return link ? link->CastToIntersectionVertex() : nullptr;
}

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

int KyrSubdIntersectionVertex::SearchConfusionAtCorner(int reverse,
                                                       KyrSubdIntersectionVertex*& found,
                                                       KyrSubdIntersectionVertex*& foundPartner,
                                                       int& status) {
  found = foundPartner = nullptr;
  status = -1;
  KyrSubdIntersectionVertex* partner = InterLinkOf(this);
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  // The search from `at` (whose InterLink is `other`) at `corner`, when `at` lies on a vertex
  // and holds a limit there: the point and curve followed are the InterLink's when `at` was
  // made at that point, else those of the held limit's confused edge.
  auto ask = [](KyrSubdIntersectionVertex* at, KyrSubdIntersectionVertex* other, int corner,
                KyrSubdIntersectionVertex*& hit, int& answer) -> int {
    hit = nullptr;
    if (at->GetIsoDimContainer() != KyrSubdBooleanTrue) return -1;
    KyrSubdConfusionLimitVertex* held = at->GetSetConfusionLimit(corner);
    if (!held) return -1;
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCurve* curve = nullptr;
    switch (at->GetOrigin()) {
      case KyrSubdBooleanTrue:
        point = other->GetPOEC();
        curve = other->GetPCurve();
        break;
      case KyrSubdBooleanFalse: {
        KyrSubdConfusedEdge* confused = ConfusedEdgeOf(held);
        if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
        point = confused->GetPOEC();
        curve = confused->GetParametricCurve();
        break;
      }
      default:
        KyrSubdBlockThrowInternalError();
    }
    KyrSubdBoundingVertex* container = at->ContainerVertex();
    if (!IsLive(container)) KyrSubdBlockThrowInternalError();
    return container->RetrieveConfusionLimitConnection(corner, point, curve, at, hit, answer);
  };
  KyrSubdIntersectionVertex* hit = nullptr;
  if (ask(this, partner, reverse, hit, status) == 1) {
    found = hit;
    foundPartner = InterLinkOf(hit);
    return 1;
  }
  if (status != -1) return -1;
  if (ask(partner, this, KyrSubdLimitSideSwap(reverse), hit, status) == 1) {
    // Found on the InterLink's side: the vertex on this side is the found one's InterLink.
    foundPartner = hit;
    found = InterLinkOf(hit);
    return 1;
  }
  return -1;
}

void KyrSubdIntersectionVertex::TakeOverFoundConfusion(int reverse,
                                                       KyrSubdIntersectionVertex* found,
                                                       KyrSubdIntersectionVertex* foundPartner) {
  KyrSubdIntersectionVertex* partner = InterLinkOf(this);
  if (!IsLive(partner) || !IsLive(found) || !IsLive(foundPartner))
    KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* held = GetSetConfusionLimit(reverse);
  if (!IsLive(held)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = held->GetEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  // The vertex at the confused edge's other limit.
  KyrSubdBoundingVertex* otherEnd =
      confused->GetStart() == held ? confused->GetEnd() : confused->GetStart();
  KyrSubdConfusionLimitVertex* otherLimit = otherEnd ? otherEnd->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* far = otherLimit ? otherLimit->GetLimit() : nullptr;
  if (!IsLive(far)) KyrSubdBlockThrowInternalError();

  if (far->GetVqVertex() == GetVqVertex()) {
    // The confusion comes back to the vertex's own point: the found vertex stands for that
    // point too, and the confused stretch is dropped.
    KyrVqVertex* mine = GetVqVertex();
    KyrVqVertex* its = found->GetVqVertex();
    if (!mine || !its) KyrSubdBlockThrowInternalError();
    if (mine != its) KyrSubdMergeVertexCells(mine, its);
    KyrSubdEdge* partnerEdge = confused->GetConfusedEdge();
    IsolateAndCollect(confused);
    IsolateAndCollect(partnerEdge);
    found->ReplaceConfusionLimit(reverse, nullptr);
    foundPartner->ReplaceConfusionLimit(KyrSubdLimitSideSwap(reverse), nullptr);
    return;
  }
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  found->TransferCornersOnMissing(configuration, this);
  foundPartner->TransferCornersOnMissing(configuration, partner);
}

void KyrSubdIntersectionVertex::SettleUnsetCorner(int corner) {
  KyrSubdIntersectionVertex* partner = InterLinkOf(this);
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  if (GetConfusionLimit(corner) == unset) ReplaceConfusionLimit(corner, nullptr);
  const int swapped = KyrSubdLimitSideSwap(corner);
  if (partner->GetConfusionLimit(swapped) == unset) partner->ReplaceConfusionLimit(swapped, nullptr);
}
