// The walkers of two edge curves along which a confusion grows from a limit, and the growth
// itself through the platform's confusion propagation.
#include "KyrSubdCuspsChecker.h"

#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

KyrSoftwareConfiguration* SessionConfiguration() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// The far end that the propagation answered on one side, as a point the caller owns: the
// propagation answers the walk's own start or far point when the end stands on it, and those
// belong to the edges.
KyrPointOnEdgeCurve* OwnedEnd(KyrGeoFactory* factory, KyrPointOnEdgeCurve* end,
                              KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* farPoint,
                              KyrCurve* curve) {
  if (!end) KyrSubdBlockThrowInternalError();
  if (end != start && end != farPoint) return end;
  KyrCrvParam param;
  if (!end->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* copy = factory->CreatePointOnEdgeCurve(curve, param, end->GetEdgeCurve());
  if (!copy) KyrSubdBlockThrowInternalError();
  return copy;
}

// Places `vertex` (standing on `point`) on `edge` between the edge's own extremity points.
void LocateOnEdge(KyrSubdIntersectionVertex* vertex, KyrPointOnEdgeCurve* point, KyrSubdEdge* edge) {
  KyrCurve* support = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetGeometry(support, start, end);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  // The far end is a point of its own (see OwnedEnd), and the edge may rest on another edge
  // curve (a confusion limit edge on its limit's curve): the vertex is on an extremity when it
  // stands within the resolution of its point.
  const double resolution = GetFactory()->GetResolution();
  const KyrMathPoint at = point->GetMathPoint();
  if (KyrWithinResolution::IsWithin(at.DistanceTo(start->GetMathPoint()), resolution))
    vertex->SetCuttingKind(1);
  else if (KyrWithinResolution::IsWithin(at.DistanceTo(end->GetMathPoint()), resolution))
    vertex->SetCuttingKind(2);
  else
    vertex->SetCuttingKind(7);
}

// The curve along which a walk from `start` to `farPoint` runs: the edge's support when both
// points answer a parameter on it, else the curve the start point was first placed on, else
// the edge curve of the start point (the far point must answer on the curve chosen).
KyrCurve* WalkCurve(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* farPoint) {
  if (support && start->IsOnCurve(support) && farPoint->IsOnCurve(support)) return support;
  KyrCurve* placed = nullptr;
  KyrCrvParam param;
  if (start->GetPair(1, placed, param) && placed && farPoint->IsOnCurve(placed)) return placed;
  KyrCurve* edgeCurve = start->GetEdgeCurve();
  if (edgeCurve && farPoint->IsOnCurve(edgeCurve)) return edgeCurve;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

KyrSubdCuspsChecker::KyrSubdCuspsChecker(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge,
                                         KyrSubdBoolean orientation,
                                         KyrPointOnEdgeCurve* farPoint)
    : vertex_(vertex), edge_(edge), orientation_(orientation), farPoint_(farPoint),
      start_(nullptr) {
  KyrSubdOccurence* v = vertex;
  KyrSubdOccurence* e = edge;
  if (!KyrSubdOccurence::IsLive(v) || !KyrSubdOccurence::IsLive(e) || !farPoint)
    KyrSubdBlockThrowInternalError();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  // A temporary vertex stands on the point it was made on, held in no container yet.
  KyrPoint* support = vertex->GetSupportPoint();
  start_ = support && support->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)
               ? static_cast<KyrPointOnEdgeCurve*>(support)
               : vertex->RetrievePOEC();
}

KyrSubdBoolean KyrSubdCuspsChecker::PropagateConfusion(
    KyrSubdCuspsChecker* first, KyrSubdCuspsChecker* second, KyrVqVertex* limitClass,
    KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
    KyrMathSetOfPointsND* mapping) {
  vertex = nullptr;
  a = nullptr;
  b = nullptr;
  if (!first || !second || !limitClass) KyrSubdBlockThrowInternalError();
  KyrCurve* support1 = first->edge_->GetSupportCurve();
  KyrCurve* support2 = second->edge_->GetSupportCurve();
  KyrCurve* curve1 = WalkCurve(support1, first->start_, first->farPoint_);
  KyrCurve* curve2 = WalkCurve(support2, second->start_, second->farPoint_);
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();

  KyrConfusionPropagationCrvCrv* propagation = KyrCreateConfusionPropagation(
      factory, SessionConfiguration(), first->start_, first->farPoint_, curve1, second->start_,
      second->farPoint_, curve2, resolution);
  KyrPointOnEdgeCurve* end1 = nullptr;
  KyrPointOnEdgeCurve* end2 = nullptr;
  bool confused = false;
  try {
    propagation->FillParamMapping(mapping);
    propagation->Run();
    confused = propagation->GetConfusion();
    if (confused) {
      end1 = propagation->GetConfusionEndOnCurve(first->start_->GetEdgeCurve());
      end2 = first->start_->GetEdgeCurve() == second->start_->GetEdgeCurve()
                 ? end1
                 : propagation->GetConfusionEndOnCurve(second->start_->GetEdgeCurve());
    }
  } catch (...) {
    RemoveConfusionPropagation(propagation);
    throw;
  }
  RemoveConfusionPropagation(propagation);
  if (!confused) return KyrSubdBooleanFalse;

  // No length of confusion: the curves part at once, or the far end is the limit itself.
  KyrPoint* limitPoint = limitClass->GetPoint();
  const bool backOnLimit =
      limitPoint && end1 &&
      KyrWithinResolution::IsWithin(end1->GetMathPoint().DistanceTo(limitPoint->GetMathPoint()),
                                    resolution);
  if (end1 == first->start_ || end2 == second->start_ || backOnLimit) {
    for (KyrPointOnEdgeCurve* end : {end1, end2}) {
      if (end && end != first->start_ && end != first->farPoint_ && end != second->start_ &&
          end != second->farPoint_)
        factory->Remove(end);
      if (end1 == end2) break;
    }
    if (mapping) mapping->Clear();
    return KyrSubdBooleanFalse;
  }

  a = OwnedEnd(factory, end1, first->start_, first->farPoint_, curve1);
  b = OwnedEnd(factory, end2, second->start_, second->farPoint_, curve2);
  vertex = KyrSubdVertex::CreateTwinIntersectionVertices(a, b, support1, support2, 9, 9);
  KyrSubdOccurence* made = vertex;
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* twin = vertex->GetInterLink();
  KyrSubdIntersectionVertex* twinVertex = twin ? twin->CastToIntersectionVertex() : nullptr;
  if (!twinVertex) KyrSubdBlockThrowInternalError();
  LocateOnEdge(vertex, a, first->edge_);
  LocateOnEdge(twinVertex, b, second->edge_);
  return KyrSubdBooleanTrue;
}
