// The report of a pair whose one side lies in a face and whose other side lies in a confused
// edge: the face side is moved into a confused edge along the bounding edge adjacent to the
// confusion's container, an existing one of its model edge or one made for it.

#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

// Checks the pair and the current shell, goes from the confusion's container to the bounding edge
// adjacent to it, and obtains a target confusion on that adjacent edge. The target is found among
// the confusions of the edge's model edge, or else built by reporting the two limit vertices first
// and the confusion after them. The edge leaves its container and is linked to the target only in
// the closing block, so both early returns leave it where it was. Broken preconditions throw an
// internal error.
int KyrSubdCreateVertexOnFace(KyrSubdVertex* vertex, KyrSubdFace* face,
                              KyrSubdIntersectionVertex*& made);

namespace {

constexpr unsigned kAbort = 0x2000d;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The product of two orientations against a class, 2 when either is unset.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  // Two equal orientations give true, so two reversed ones cancel: false with false is true, true
  // with false is false.
  return a == b ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void Collect(KyrSubdOccurence* occurrence) {
  // Isolate comes first because the next call may delete the occurrence at once; the caller's
  // pointer must not be used after this.
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// A vertex made on `face` at `end`; answers the face's placement (1 on its boundary, 2 off it).
int MakeVertexOnFace(KyrSubdBoundingVertex* end, KyrSubdFace* face,
                     KyrSubdIntersectionVertex*& made) {
  made = nullptr;
  const int placed = KyrSubdCreateVertexOnFace(end, face, made);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError(kAbort);
  return placed;
}

// The intersection vertex that the limit vertex `limit` of a confused edge holds.
KyrSubdIntersectionVertex* HeldVertex(KyrSubdBoundingVertex* limit) {
  // A null limit, a vertex of another type and a dead held vertex all reach the same throw, so
  // callers can use the answer untested.
  KyrSubdConfusionLimitVertex* asLimit = limit ? limit->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* held = asLimit ? asLimit->GetLimit() : nullptr;
  if (!IsLive(held)) KyrSubdBlockThrowInternalError(kAbort);
  return held;
}

}  // namespace

void KyrSubdIntersectionEdge::ReportConfusedEnds(KyrSubdIntersectionEdge* edge,
                                                 KyrSubdIntersectionEdge* linked) {
  if (!IsLive(linked) || !edge || !IsLive(edge->GetStart()) || !IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdEdge* confusedEdge = linked->GetConfusedEdge();
  if (!IsLive(confusedEdge) || confusedEdge->IsCE() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdConfusedEdge* confused = confusedEdge->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError(kAbort);
  // Read once and used twice: to compare the edge's direction with the confusion's, and at the end
  // to orient the link to the target.
  const KyrSubdBoolean edgeOrientation = edge->GetOriVsClass();
  KyrSubdOccurence* container = edge->GetContainer();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  // Null when the end has no twin data or the data names no vertex; such an end is what makes the
  // code below create vertices.
  KyrSubdIntersectionVertex* atStart = start->GetTwinData() ? start->GetTwinInter() : nullptr;
  KyrSubdIntersectionVertex* atEnd = end->GetTwinData() ? end->GetTwinInter() : nullptr;

  KyrSubdOccurence* confusionContainer = confused->GetContainer();
  KyrSubdBoundingEdge* border = confusionContainer ? confusionContainer->CastToBoundingEdge()
                                                   : nullptr;
  if (!IsLive(border)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdEdge* adjacentEdge = border->GetAdjacentEdge(shell, 1);
  if (!adjacentEdge) return;
  KyrSubdBoundingEdge* adjacent = adjacentEdge->CastToBoundingEdge();
  if (!IsLive(adjacent) || !IsLive(container)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdFace* face = dynamic_cast<KyrSubdFace*>(container);
  if (!face) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdEdge* onFace = nullptr;
  // When the face does not answer true for the border's model edge, the edge is only flagged as
  // multi-confused and keeps its container. The search below for an existing confusion depends on
  // the same flag.
  if (face->RetrieveEdgeOnVertex(border->GetVqEdge(), onFace) != KyrSubdBooleanTrue) {
    edge->PropagateMultiConfused(KyrSubdBooleanTrue);
    return;
  }

  // An existing confusion of the edge's model edge along the adjacent edge.
  KyrSubdConfusedEdge* target = nullptr;
  if (edge->GetMultiConfused() == KyrSubdBooleanTrue) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdArrayConfusedEdgeP multi;
    model->RetrieveMultiConfusedEdge(&multi);
    for (int i = 0; i < multi.GetCount() && !target; ++i) {
      if (!multi[i]) KyrSubdBlockThrowInternalError(kAbort);
      // Containers are compared by identity, so only a confusion lying on this very adjacent edge
      // is reused; the first match ends the loop.
      if (multi[i]->GetContainer() == adjacent) target = multi[i];
    }
    if (target) {
      for (auto [twin, at] : {std::pair{atStart, start}, std::pair{atEnd, end}}) {
        // Only ends without a twin get a vertex. One placed off the boundary (2) is collected at
        // once, while one on it stays.
        if (twin) continue;
        KyrSubdIntersectionVertex* made = nullptr;
        if (MakeVertexOnFace(at, face, made) == 2) Collect(made);
      }
      if (!IsLive(target)) KyrSubdBlockThrowInternalError(kAbort);
    }
  }

  if (!target) {
    // A new confusion along the adjacent edge, its limits reported onto it.
    const KyrSubdBoolean across = Product(adjacent->GetOriVsClass(), border->GetOriVsClass());
    // True when edge and confusion run the same way, false when they run opposite ways. Unset
    // throws below, because the limits could not then be matched with the ends.
    const KyrSubdBoolean along = Product(edgeOrientation, confused->GetOriVsClass());
    KyrSubdIntersectionVertex* limits[2] = {HeldVertex(confused->GetStart()),
                                            HeldVertex(confused->GetEnd())};
    KyrSubdIntersectionVertex* twins[2];
    if (along == KyrSubdBooleanTrue) {
      twins[0] = atStart, twins[1] = atEnd;
    } else if (along == KyrSubdBooleanFalse) {
      twins[0] = atEnd, twins[1] = atStart;
    } else {
      KyrSubdBlockThrowInternalError(kAbort);
    }
    // The limit matching each end of the edge.
    const bool forward = along == KyrSubdBooleanTrue;
    KyrSubdIntersectionVertex* matching[2] = {forward ? limits[0] : limits[1],
                                              forward ? limits[1] : limits[0]};
    KyrSubdBoundingVertex* ends[2] = {start, end};
    auto reportOnAdjacent = [&](KyrSubdIntersectionVertex* limit) {
      KyrSubdBoolean created = KyrSubdBooleanFalse;
      adjacent->ReportOnEdgeCurve(limit, nullptr, border, nullptr, created);
    };
    for (int k = 0; k < 2; ++k) {
      KyrSubdIntersectionVertex* twin = twins[k];
      if (!twin) {
        KyrSubdIntersectionVertex* made = nullptr;
        const int placed = MakeVertexOnFace(ends[k], face, made);
        if (placed == 1) {
          const int kind = made->GetCuttingKind();
          if (kind == 1 || kind == 2) made->MergeReportRings(matching[k]);
        } else if (placed == 2) {
          Collect(made);
        } else {
          KyrSubdBlockThrowInternalError(kAbort);
        }
        reportOnAdjacent(limits[k]);
      } else if (twin->RetrieveContactOn(adjacent)) {
        // The twin already has a contact on the adjacent edge, so the limit joins its ring instead
        // of being reported there.
        twin->MergeReportRings(limits[k]);
      } else {
        reportOnAdjacent(limits[k]);
      }
    }
    target = adjacent->ReportConfusion(confused, across, KyrSubdBooleanFalse);
    if (!IsLive(target)) KyrSubdBlockThrowInternalError(kAbort);
    // The rings stay as the loop left them while ReportConfusion runs, and are cleared only once
    // the target is known to be live.
    limits[0]->ClearReportRing();
    limits[1]->ClearReportRing();
  }

  // The edge now lies in the confusion.
  confused->SetRedondancyReference(KyrSubdBooleanFalse);
  target->SetRedondancyReference(KyrSubdBooleanTrue);
  if (KyrSubdOccurence* holder = edge->GetContainer()) holder->UnlinkLowerDimContent(edge, 0);
  edge->SetInitialOrder(kOrderUnset);
  // Uses the orientation read at the top: an edge and a target both reversed give a true link, one
  // reversed alone gives false.
  edge->LinkConfusedEdge(target, Product(edgeOrientation, target->GetOriVsClass()));
  edge->SetContainerDimension(0);
}
