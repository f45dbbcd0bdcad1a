// A confusion recorded twice around an intersection vertex: the vertex and its twin each hold a
// limit vertex at one corner, and the confused edge that the limit bounds runs to a far vertex
// that records the same confusion. The far vertex decides whether the two records are kept,
// merged into one, or dropped.

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdIntersectionVertex* TwinOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* link = vertex ? vertex->GetInterLink() : nullptr;
  return link ? link->CastToIntersectionVertex() : nullptr;
}

// Hands an isolated or destroyed occurrence to the garbage.
void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  occurrence->Destroy(nullptr);
  Collect(occurrence);
}

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  occurrence->Isolate();
  Collect(occurrence);
}

// The model vertex of `absorbing` takes the one of `absorbed` when they differ; both required.
void MergeClasses(KyrSubdIntersectionVertex* absorbing, KyrSubdIntersectionVertex* absorbed) {
  KyrVqVertex* kept = absorbing->GetVqVertex();
  KyrVqVertex* gone = absorbed->GetVqVertex();
  if (!kept || !gone) KyrSubdBlockThrowInternalError();
  if (kept != gone) kept->Merge(gone, nullptr);
}

// Whether the far limit `limit` runs along the container of `vertex`: the container itself for
// a vertex inside an edge, the edge of its bounding vertex for one placed at a vertex.
bool AgreesWithContainer(KyrSubdConfusionLimitVertex* limit, KyrSubdIntersectionVertex* vertex) {
  KyrSubdEdge* edge = limit->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = vertex->GetContainer();
  const KyrSubdBoolean placed = vertex->GetIsoDimContainer();
  if (placed == KyrSubdBooleanFalse) return edge->GetContainer() == container;
  if (placed != KyrSubdBooleanTrue || !container) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* at = container->CastToBoundingVertex();
  if (!at) KyrSubdBlockThrowInternalError();
  return edge->GetContainer() == at->GetEdge();
}

}  // namespace

void KyrSubdConfusionLimitVertex::EliminateConfusionRedondancy2x2(
    KyrSubdIntersectionVertex* vertex, KyrSubdBoolean first, KyrSubdBoolean second,
    KyrSubdArrayIntersectionVertexP& collected) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  const int corner = KyrSubdOrientationPairToCorner(first, second);
  const int swapped = KyrSubdLimitSideSwap(corner);
  KyrSubdIntersectionVertex* twin = TwinOf(vertex);
  const bool marker = this == KyrSubdSession::GetUnsetCLV();

  // The far vertex that records the confusion again.
  KyrSubdIntersectionVertex* far = nullptr;
  if (marker) {
    KyrSubdBoolean emptied = KyrSubdBooleanFalse;
    far = vertex->DecideConfusionRedondancy2x2(first, second, collected, emptied);
    if (!far) {
      if (emptied == KyrSubdBooleanTrue) {
        if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
        vertex->ReplaceConfusionLimit(corner, nullptr);
        twin->ReplaceConfusionLimit(swapped, nullptr);
      }
      return;
    }
  } else {
    if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* confused = edge_->GetConfusedEdge();
    if (!confused || confused->IsCE() != KyrSubdBooleanTrue) return;
    far = RetrieveLimitAtEdgeEnd(first);
    if (!IsLive(far)) KyrSubdBlockThrowInternalError();
    if (far->GetOrigin() == KyrSubdBooleanTrue) return;
  }

  // The far vertex's own decision for the corner (1: a confusion was found there).
  const KyrSubdBoolean decided =
      far->ResolveCornerLimitAndCollect(first, second, &collected) == 1 ? KyrSubdBooleanTrue
                                                                         : KyrSubdBooleanFalse;
  if (far == vertex) {
    if (marker && decided == KyrSubdBooleanTrue) {
      if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
      vertex->ReplaceConfusionLimit(corner, nullptr);
      twin->ReplaceConfusionLimit(swapped, nullptr);
    }
    return;
  }

  KyrSubdConfusionLimitVertex* limit = vertex->GetSetConfusionLimit(corner);
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = limit->GetEdge();
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  if (decided == KyrSubdBooleanTrue) {
    IsolateAndCollect(edge);
    IsolateAndCollect(confused);
    return;
  }
  if (!marker) return;

  // The far end of the confused edge from the vertex's own limit, and its twin.
  KyrSubdIntersectionVertex* farEnd = limit->RetrieveLimitAtEdgeEnd(first);
  if (!IsLive(farEnd)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* farTwin = TwinOf(farEnd);
  if (!IsLive(twin) || !IsLive(farTwin)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* farLimit = farEnd->GetSetConfusionLimit(corner);
  KyrSubdConfusionLimitVertex* farTwinLimit = farTwin->GetSetConfusionLimit(swapped);
  vertex->UnlinkConfusionLimit(corner);
  twin->UnlinkConfusionLimit(swapped);

  // The two records become one at the vertex: its model vertex takes the far one's, both are
  // multi-confused, and the confused stretch between them goes.
  const auto merge = [&] {
    MergeClasses(vertex, farEnd);
    vertex->PropagateMultiConfused(KyrSubdBooleanTrue);
    farEnd->PropagateMultiConfused(KyrSubdBooleanTrue);
    IsolateAndCollect(edge);
    IsolateAndCollect(confused);
  };
  // `absorbed` collapses into `kept`: the model vertices merge, the twin of the absorbed one
  // gives up its opposite corner, and the absorbed vertex and the confused edge go.
  const auto collapse = [&](KyrSubdIntersectionVertex* absorbed, KyrSubdIntersectionVertex* kept,
                            int at) {
    MergeClasses(kept, absorbed);
    KyrSubdIntersectionVertex* absorbedTwin = TwinOf(absorbed);
    if (!IsLive(absorbedTwin)) KyrSubdBlockThrowInternalError();
    absorbedTwin->UnlinkConfusionLimit(KyrSubdLimitSideReverse(at));
    IsolateAndCollect(absorbed);
    DestroyAndCollect(edge);
  };
  // The far vertex stays while another confusion holds it.
  const auto fallback = [&] {
    KyrSubdArrayEdgeP bounded;
    farEnd->CollectConfusedEdges(&bounded);
    if (bounded.GetCount() < 2) DestroyAndCollect(farEnd);
    DestroyAndCollect(edge);
  };

  if (farLimit && farTwinLimit) {
    if (AgreesWithContainer(farLimit, vertex) && AgreesWithContainer(farTwinLimit, twin)) {
      farEnd->UnlinkConfusionLimit(corner);
      farTwin->UnlinkConfusionLimit(swapped);
      vertex->SetConfusionLimit(corner, farLimit);
      twin->SetConfusionLimit(swapped, farTwinLimit);
      DestroyAndCollect(farEnd);
      DestroyAndCollect(edge);
    } else {
      merge();
    }
    return;
  }
  if (farLimit || farTwinLimit) {
    // Only one of the two expected records: clean it up before refusing.
    if (farLimit)
      farEnd->UnlinkConfusionLimit(corner);
    else
      farTwin->UnlinkConfusionLimit(swapped);
    DestroyAndCollect(farEnd);
    DestroyAndCollect(edge);
    KyrSubdBlockThrowInternalError();
  }
  const KyrSubdBoolean farPlaced = farEnd->GetIsoDimContainer();
  const KyrSubdBoolean farTwinPlaced = farTwin->GetIsoDimContainer();
  const auto supported = [](KyrSubdIntersectionVertex* of) {
    KyrSubdOccurence* container = of->GetContainer();
    if (!IsLive(container)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* carrier = container->CastToEdge();
    return carrier && carrier->HasParametricSupport() != nullptr;
  };
  if (farPlaced == KyrSubdBooleanTrue && farTwinPlaced == KyrSubdBooleanTrue) {
    merge();
  } else if (farPlaced == KyrSubdBooleanTrue && farTwinPlaced == KyrSubdBooleanFalse) {
    if (supported(farTwin))
      fallback();
    else
      collapse(farTwin, twin, corner);
  } else if (farPlaced == KyrSubdBooleanFalse && farTwinPlaced == KyrSubdBooleanTrue) {
    if (supported(farEnd))
      fallback();
    else
      collapse(farEnd, vertex, swapped);
  } else {
    KyrSubdBlockThrowInternalError();
  }
}
