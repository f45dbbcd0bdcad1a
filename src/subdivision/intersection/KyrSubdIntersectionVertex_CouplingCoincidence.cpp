// Coincidence tests between intersection vertices: the edge/edge test, the coupling of an edge
// curve with a surface, the edge two vertices share and the choices between vertices of one
// model vertex.

#include <algorithm>

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The edges a vertex on a vertex container lies on: the container's edge and the edge of its
// adjacent vertex (either may be null).
void EdgesAtVertex(KyrSubdOccurence* container, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  KyrSubdBoundingVertex* vertex = container->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  first = vertex->GetEdge();
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  second = adjacent ? adjacent->GetEdge() : nullptr;
}

double SquaredDistance(KyrSubdIntersectionVertex* a, KyrSubdVertex* b) {
  KyrMathPoint pa, pb;
  if (KyrError* error = a->ComputePoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->GetMathPoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double dx = pa.GetX() - pb.GetX();
  const double dy = pa.GetY() - pb.GetY();
  const double dz = pa.GetZ() - pb.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

KyrSubdEdge* KyrSubdIntersectionVertex::FindCommonEdge(KyrSubdIntersectionVertex* a,
                                                       KyrSubdIntersectionVertex* b) {
  if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* ca = a->GetContainer();
  KyrSubdOccurence* cb = b->GetContainer();
  if (!Live(ca) || !Live(cb)) KyrSubdBlockThrowInternalError();
  const int da = a->GetContainerDimension();
  const int db = b->GetContainerDimension();
  if (da == 2 || db == 2) return nullptr;
  if (da == 1 && db == 1) return ca == cb ? ca->CastToEdge() : nullptr;
  if ((da == 1 && db == 0) || (da == 0 && db == 1)) {
    KyrSubdOccurence* edge = da == 1 ? ca : cb;
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    EdgesAtVertex(da == 0 ? ca : cb, first, second);
    return edge == first || edge == second ? edge->CastToEdge() : nullptr;
  }
  if (da == 0 && db == 0) {
    KyrSubdEdge* a1 = nullptr;
    KyrSubdEdge* a2 = nullptr;
    KyrSubdEdge* b1 = nullptr;
    KyrSubdEdge* b2 = nullptr;
    EdgesAtVertex(ca, a1, a2);
    EdgesAtVertex(cb, b1, b2);
    for (KyrSubdEdge* edge : {a1, a2}) {
      if (edge && (edge == b1 || edge == b2)) return edge;
    }
    return nullptr;
  }
  KyrSubdBlockThrowInternalError();
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::ChooseRepresentative(
    KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  if (!Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  const bool aOnVertex = a->GetIsoDimContainer() == KyrSubdBooleanTrue;
  const bool bOnVertex = b->GetIsoDimContainer() == KyrSubdBooleanTrue;
  if (aOnVertex && bOnVertex) {
    KyrSubdOccurence* ca = a->GetContainer();
    KyrSubdOccurence* cb = b->GetContainer();
    return ca && cb && ca->GetClass() == cb->GetClass() ? a : nullptr;
  }
  if (aOnVertex) return a;
  if (bOnVertex) return b;
  // Neither on a vertex: the one bounded by more confused edges.
  KYR_NOT_YET_BUILT("KyrSubdVertexCollectConfusedEdges");
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasSiblingOnCell(KyrSubdIntersectionVertex*,
                                                           KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HasSiblingOnCell");
}

KyrSubdBoolean KyrSubdIntersectionVertex::HasSiblingOnCellOnly(KyrSubdIntersectionVertex*,
                                                               KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HasSiblingOnCellOnly");
}

int KyrSubdIntersectionVertex::AreCoupledEdgeEdge(KyrSubdIntersectionVertex* a, KyrSubdEdge* occA,
                                                  KyrSubdEdge* occB, KyrSubdVertex* b,
                                                  KyrSubdVertex* x, KyrSubdVertex* y, int mode) {
  if (!Live(occA) || !Live(occB) || !Live(b) || !Live(a)) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrVqVertex* ma = a->GetVqVertex();
  KyrVqVertex* mb = b->GetVqVertex();
  if (!ma || !mb) KyrSubdBlockThrowInternalError();
  double gap = 0.0;
  if (mode == 1) {
    // The gap of occA's edge curve.
    KYR_NOT_YET_BUILT("KyrEdgeCurve::GetGap");
  }
  if (mode == -1) {
    KyrSubdOccurence* ca = a->GetContainer();
    KyrSubdOccurence* cb = b->GetContainer();
    if (a->GetIsoDimContainer() != KyrSubdBooleanTrue ||
        b->GetIsoDimContainer() != KyrSubdBooleanTrue || !ca || !cb ||
        ca->GetClass() != cb->GetClass() || !ca->GetClass()) {
      KyrSubdBlockThrowInternalError();
    }
    KyrVqVertex* shared = static_cast<KyrSubdVertex*>(ca)->GetVqVertex();
    if (!shared) KyrSubdBlockThrowInternalError();
    gap = shared->ComputeGap();
  }
  if (!x || !y) {
    const double t = std::max({resolution, gap, ma->ComputeGap(), mb->ComputeGap()});
    return SquaredDistance(a, b) < t * t ? 1 : -1;
  }
  // Both stand-ins given: deposits on the faces and the curve confusion test.
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AreCoupledEdgeEdge");
}

int KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
    KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex* b, KyrSurface* surface,
    const KyrSurParam&, const KyrSurParam&, KyrSubdEdge* e, KyrSubdEdge* f, int, int,
    KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  if (!Live(b) || !Live(e) || !Live(f) || !surface) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface");
}
