// The clean-up of what the intersection of an intersection edge with another occurrence found:
// confusions and vertices that only touch the reference edge at its end vertices are artefacts
// of the edge's own ends and leave the results.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// One end of a confused result: its limit vertex, the intersection vertex that the limit stands
// for, the vertex that one reports to, and their model vertices.
struct ResultEnd {
  KyrSubdConfusionLimitVertex* limit = nullptr;
  KyrSubdIntersectionVertex* reported = nullptr;
  KyrSubdIntersectionVertex* companion = nullptr;
  KyrVqVertex* model = nullptr;
  KyrVqVertex* companionModel = nullptr;
};

ResultEnd EndOf(KyrSubdBoundingVertex* end) {
  ResultEnd side;
  side.limit = end ? end->CastToCLV() : nullptr;
  if (!Live(side.limit)) KyrSubdBlockThrowInternalError();
  side.reported = side.limit->GetLimit();
  if (!Live(side.reported)) KyrSubdBlockThrowInternalError();
  side.companion = side.reported->GetReport();
  if (!Live(side.companion)) KyrSubdBlockThrowInternalError();
  if (!Live(side.reported->GetContainer()) || !Live(side.companion->GetContainer()))
    KyrSubdBlockThrowInternalError();
  side.model = side.reported->GetVqVertex();
  side.companionModel = side.companion->GetVqVertex();
  if (!side.model || !side.companionModel) KyrSubdBlockThrowInternalError();
  return side;
}

// Neither of the two vertices reports to the other afterwards.
void DropReportLink(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  if (x->GetReport() == y || y->GetReport() == x) x->LeaveReportRing();
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The model edge that a vertex result lies on: that of the confused edge of the vertex it lies
// on, or the border of the confused edge it lies in.
KyrVqEdge* ModelEdgeOfVertexResult(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!Live(container)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = nullptr;
  const KyrSubdBoolean onVertex = vertex->GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* bounding = container->CastToBoundingVertex();
    edge = bounding ? bounding->GetEdge() : nullptr;
  } else if (onVertex == KyrSubdBooleanFalse) {
    KyrSubdEdge* confused = container->CastToEdge();
    edge = confused ? confused->RetrieveBorder() : nullptr;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (!Live(edge)) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqEdge*>(edge->RetrieveClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionEdge::CleanIntersectionResults(KyrSubdOccurence* other,
                                                                 KyrSubdEdge* edge, int mode,
                                                                 KyrSubdArrayOccurenceP& results) {
  if (!Live(other) || !Live(edge)) KyrSubdBlockThrowInternalError();
  if (!Live(edge->GetStart()) || !Live(edge->GetEnd())) KyrSubdBlockThrowInternalError();
  KyrVqVertex* m1 = edge->GetStart()->GetVqVertex();
  KyrVqVertex* m2 = edge->GetEnd()->GetVqVertex();
  auto atAnEnd = [&](KyrVqVertex* model) { return model == m1 || model == m2; };
  // The far end of a confusion that starts at an end of the edge lies on this edge, or on a
  // vertex of it.
  auto onThisEdge = [&](KyrSubdIntersectionVertex* vertex) {
    KyrSubdOccurence* container = vertex->GetContainer();
    if (container == this) return true;
    if (vertex->GetIsoDimContainer() == KyrSubdBooleanFalse) return false;
    KyrSubdBoundingVertex* bounding = container ? container->CastToBoundingVertex() : nullptr;
    return bounding && bounding->GetEdge() == this;
  };

  bool removed = false;
  for (int i = 0; i < results.GetCount();) {
    KyrSubdOccurence* result = results[i];
    if (!Live(result)) KyrSubdBlockThrowInternalError();
    if (result->IsCE() == KyrSubdBooleanTrue) {
      KyrSubdConfusedEdge* confused = result->CastToConfusedEdge();
      const ResultEnd s = EndOf(confused->GetStart());
      const ResultEnd t = EndOf(confused->GetEnd());
      const bool S = atAnEnd(s.model);
      const bool T = atAnEnd(t.model);
      const bool S2 = atAnEnd(s.companionModel);
      const bool T2 = atAnEnd(t.companionModel);
      if (S && T) KyrSubdBlockThrowInternalError();
      if (!S && !T) {
        if (S2) KyrSubdBlockThrowInternalError();
        if (T2) {
          ++i;
          continue;
        }
        // A confusion away from both ends: it stands for nothing of this edge.
        results.RemoveByIndex(i);
        DropReportLink(s.reported, s.companion);
        DropReportLink(t.reported, t.companion);
        DestroyAndCollect(confused);
        removed = true;
        continue;
      }
      // The confusion starts (S) or ends (T) on an end of the edge.
      const ResultEnd& near = S ? s : t;
      const ResultEnd& far = S ? t : s;
      if (!onThisEdge(far.reported)) KyrSubdBlockThrowInternalError();
      if (near.companion->GetContainer() != other || far.companion->GetContainer() == other) {
        ++i;
        continue;
      }
      results.RemoveByIndex(i);
      removed = true;
      if (mode == -1) {
        KyrSubdIntersectionVertex::CleanReportBetween(near.reported, near.limit, nullptr);
        DropReportLink(far.reported, far.companion);
        confused->UnlinkConfusedEdge();
        DestroyAndCollect(confused);
      } else if (mode == 1) {
        KyrSubdEdge* own = confused->GetConfusedEdge();
        if (!Live(own)) KyrSubdBlockThrowInternalError();
        KyrSubdBoundingVertex* match = far.limit->ComputeOriVsEdge(confused, own);
        KyrSubdConfusionLimitVertex* matchLimit = match ? match->CastToCLV() : nullptr;
        if (!Live(matchLimit)) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionVertex::CleanReportBetween(far.companion, matchLimit, nullptr);
        DropReportLink(near.reported, near.companion);
        confused->UnlinkConfusedEdge();
        DestroyAndCollect(own);
      } else {
        KyrSubdBlockThrowInternalError();
      }
      continue;
    }
    if (result->IsIV() == KyrSubdBooleanTrue) {
      KyrSubdIntersectionVertex* vertex = result->CastToIntersectionVertex();
      if (vertex->GetTopoStatus() != -1) {
        ++i;
        continue;
      }
      KyrVqEdge* model = ModelEdgeOfVertexResult(vertex);
      if ((m1 && model->GetVertexSide(m1) != 2) || (m2 && model->GetVertexSide(m2) != 2)) {
        ++i;
        continue;
      }
      results.RemoveByIndex(i);
      DestroyAndCollect(vertex);
      removed = true;
      continue;
    }
    KyrSubdBlockThrowInternalError();
  }
  return removed ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
