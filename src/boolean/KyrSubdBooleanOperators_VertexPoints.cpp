// The points of model vertices as their engine vertices share them: the ends of two engine edges
// on one model vertex made adjacent, the point at one end of a model edge replaced.

#include <utility>

#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdBooleanOperators::UpdateAdjacentVertices(KyrSubdEdge* first, KyrSubdEdge* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start1 = first->GetStart();
  KyrSubdBoundingVertex* end1 = first->GetEnd();
  KyrSubdBoundingVertex* start2 = second->GetStart();
  KyrSubdBoundingVertex* end2 = second->GetEnd();
  if (!start1 || !end1 || !start2 || !end2) KyrSubdBlockThrowInternalError();
  // The first pair on one model vertex is linked; the others are not looked at.
  const std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*> pairs[] = {
      {start1, start2}, {start1, end2}, {end1, end2}, {end1, start2}};
  for (const auto& [a, b] : pairs) {
    if (!a->GetClass() || a->GetClass() != b->GetClass()) continue;
    a->SetAdjacentVertex(b);
    return;
  }
}

void KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(KyrVqEdge* edge, int side,
                                                         KyrPointOnEdgeCurve* newPoint,
                                                         KyrPointOnEdgeCurve* oldPoint) {
  if (!edge) KyrSubdBlockThrowInternalError();
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError();
  // The end wanted, read against the edge's curve.
  const int wanted = side * edge->GetGeometryOrientation();
  KyrVqVertex* model = nullptr;
  KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
    const int orientation = piece->GetOriVsClass();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* end = orientation == wanted ? piece->GetStart() : piece->GetEnd();
    if (!KyrSubdOccurence::IsLive(end) || end->GetSupportPoint() != oldPoint)
      KyrSubdBlockThrowInternalError();
    end->SetSupportPoint(newPoint);
    if (!model) model = end->GetVqVertex();
    piece->ResetBoundingBox();
  }
  if (pieces.GetCount() == 0) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* finish = nullptr;
    edge->GetVerticesImpl(&start, &finish);
    model = side == 1 ? start : finish;
    if (!model) KyrSubdBlockThrowInternalError();
  }
  if (model) model->RemovePointIfUnused(oldPoint);
}

void KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(KyrVqVertex*, KyrVqVertex*,
                                                            KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge");
}

KyrBody* KyrSubdBooleanOperators::RemoveBodyVertexGaps(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                       KyrBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RemoveBodyVertexGaps");
}
