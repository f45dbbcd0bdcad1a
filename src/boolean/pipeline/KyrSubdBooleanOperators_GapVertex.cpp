// Gap vertices of the topology intersection: an end of an intersection edge that has no vertex
// on a face edge is laid on the nearest edge of its face that both faces share, and the end
// across is linked to the report of that vertex on the adjacent edge.

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// The face surface inside which lies the intersection edge that the bounding vertex `end`
// bounds; 0x2000d when there is none.
KyrSubdFaceSurface* FaceOfIntersectionEnd(KyrSubdOccurence* end) {
  // Each step passes null on to the next, so one test covers an end that is null, of another kind
  // or without an edge.
  KyrSubdBoundingVertex* vertex = end ? end->CastToBoundingVertex() : nullptr;
  KyrSubdEdge* edge = vertex ? vertex->GetEdge() : nullptr;
  if (!edge || edge->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* container = edge->GetContainer();
  KyrSubdFaceSurface* face = container ? container->CastToFaceSurface() : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  return face;
}

}  // namespace

// Carries a vertex already laid on a shared edge over to the adjacent edge, and links the result
// to `end`. The vertex's carrier must stand for a model edge found in `table`, the same condition
// by which TryToLayGapVertexOnNearestEdge picks its edge. Broken preconditions throw; null means
// only that there is no single adjacent edge or no report on it.
KyrSubdIntersectionVertex* KyrSubdBooleanOperators::ReportGapVertexOnAdjacentEdge(
    KyrSubdOccurence* end, KyrSubdIntersectionVertex* vertex, KyrOrxHashTable& table) {
  if (!end || !KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* carrier = vertex->GetCarrier();
  if (!carrier) KyrSubdBlockThrowInternalError(0x2000d);
  auto* model = dynamic_cast<KyrVqEdge*>(carrier->GetClass());
  if (!model || !table.Locate(model)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdgeCurve* curve = carrier->CastToEdgeCurve();
  KyrSubdEdgeCurve* adjacent = curve ? curve->RetrieveSingleAdjacentEdge() : nullptr;
  if (!adjacent) return nullptr;
  KyrSubdIntersectionVertex* reported = vertex->ReportOnEdge(curve, adjacent);
  if (reported) reported->LinkEdge(end);
  return reported;
}

// Searches first and modifies afterwards: null means that no shared edge lies within `tolerance`,
// and then no vertex has been created.
KyrSubdIntersectionVertex* KyrSubdBooleanOperators::TryToLayGapVertexOnNearestEdge(
    KyrGeoFactory* factory, KyrSubdOccurence* end, KyrOrxHashTable& table,
    KyrSoftwareConfiguration* configuration, double tolerance) {
  KyrSubdBoundingVertex* bounding = end ? end->CastToBoundingVertex() : nullptr;
  if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMathPoint point;
  if (KyrError* failure = bounding->GetMathPoint(point))
    KyrSubdThrowAnsweredError(failure, __FILE__, __LINE__);
  // The path runs from the containing surface to the model face and back to that face's engine
  // surface, whose loops are searched. The two surfaces need not be the same object, hence the
  // separate liveness test.
  KyrSubdFaceSurface* container = FaceOfIntersectionEnd(end);
  KyrVqCell* cell = container->GetClass();
  KyrVqFace* modelFace = cell ? cell->CastToFace() : nullptr;
  KyrSubdFaceSurface* face = modelFace ? modelFace->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);

  // The nearest bounding edge on a shared model edge, within the tolerance.
  double limit = 2.0 * tolerance;
  KyrSubdBoundingEdge* nearest = nullptr;
  KyrCrvParam nearestParam;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();  // expands a compact definition
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      // Edges not in `table` are dropped before the costlier distance computation.
      if (KyrVqEdge* model = edge->GetVqEdge(); model && table.Locate(model)) {
        double distance = 0.0;
        KyrCrvParam param;
        if (KyrError* failure =
                edge->ComputeMinDistanceToPoint(factory, configuration, point, distance, param))
          KyrSubdThrowAnsweredError(failure, __FILE__, __LINE__);
        // Starting `limit` at twice the tolerance lets a distance equal to a positive tolerance
        // pass the strict test. With tolerance 0.01, distances 0.01, 0.004, 0.004 and 0.02 select
        // the second edge: the tie keeps the earlier one and the last is too far.
        if (distance <= tolerance && distance < limit) {
          limit = distance;
          nearest = edge;
          // The parameter belongs to this edge's curve, so it must change together with `nearest`.
          nearestParam = param;
        }
      }
      edge = loop->GetNextEdgeInDomain(edge);
      // The edges of a loop may form a ring, so the walk ends on returning to the first edge as
      // well as on null.
      if (edge == first) break;
    }
  }
  if (!nearest) return nullptr;

  KyrSubdIntersectionVertex* laid = nearest->CreateAndLinkIV(factory, configuration, nearestParam);
  if (!KyrSubdOccurence::IsLive(laid) || !laid->GetSupportPoint())
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqVertex* model = bounding->GetVqVertex();
  // The new point is added to the model vertex's macro point, so a vertex with points still
  // pending, or with another kind of point, is refused.
  if (!model || (model->GetVertexFlags() & KyrVqVertex::kFlagPendingPoints) != 0)
    KyrSubdBlockThrowInternalError(0x2000d);
  auto* points = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
  if (!points) KyrSubdBlockThrowInternalError(0x2000d);
  // The model vertex of the end gains both the support point and the occurrence of the laid
  // vertex, which is then linked to the end, as ReportGapVertexOnAdjacentEdge does for its own
  // end.
  points->AddPoint(laid->GetSupportPoint());
  model->LinkOccurence(laid);
  laid->LinkEdge(bounding);
  return laid;
}
