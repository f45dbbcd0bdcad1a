// Reduction of the long intersection curves shared by several face pairs to the stretches their
// edges use, and the move of those edges onto the reduced curves.

#include "KyrSubdReduceIntCurve.h"

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIntCurveReducer.h"
#include "KyrIntersectionCurve.h"
#include "KyrMacroPoint.h"
#include "KyrMathInterval.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Cuts an intersection curve down to given intervals and then rebinds model edges and their engine
// edges to the reduced curves. The reduction comes first, and its curves are handed to
// KyrSubdMoveEdgesToReducedCurves by index. That function makes new end points at the old
// parameters, updates the model edge and its vertices, and then moves each engine edge to the
// p-curve on its own surface. The same two end points serve all engine edges of one model edge.
KyrSubdReducedCurveList* KyrSubdReduceIntCurve(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrIntersectionCurve* curve, int count,
                                               KyrMathInterval* intervals) {
  if (!curve) return nullptr;
  KyrIntCurveReducer* reducer =
      KyrCreateIntCurveReducer(factory, configuration, curve, count, intervals, 1);
  if (!reducer) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrSubdReducedCurveList* list = nullptr;
  try {
    // The platform's operators answer 0 for a successful run.
    if (reducer->Run() == 0 && reducer->GetNumberOfResults() > 0) {
      list = new KyrSubdReducedCurveList();
      // The loop runs over the intervals and not over the number of results, so that list
      // positions match interval positions.
      for (int i = 0; i < count; ++i) {
        KyrIntersectionCurve* reduced = reducer->GetResult(i);
        if (!reduced) KyrOrxnull(__FILE__, __LINE__);
        list->Append(reduced);
      }
    }
  } catch (...) {
    // The list and the reducer are both released here, because the rethrow skips the normal
    // release below.
    delete list;
    reducer->Remove();
    throw;
  }
  reducer->Remove();
  return list;
}

KyrPointOnEdgeCurve* KyrSubdTransferPOECToCurve(KyrGeoFactory* factory, KyrPointOnEdgeCurve* point,
                                                KyrEdgeCurve* curve) {
  if (!factory || !point || !curve) KyrSubdBlockThrowInternalError();
  // Only the plain number is carried over; a point at 2.5 on the old curve is created at 2.5 on
  // `curve`.
  const KyrCrvParam param(point->GetParam().GetParam());
  return factory->CreatePointOnEdgeCurve(curve, param, curve);
}

void KyrSubdMoveSubdEdgeToReducedCurve(KyrSubdEdge* edge, KyrPCurve* const* pcurves, int count,
                                       KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  if (!edge) return;
  KyrPCurve* own = edge->ReturnPCurve();
  if (!edge->GetStart() || !edge->GetEnd() || !own || !start || !end)
    KyrSubdBlockThrowInternalError();
  KyrPCurve* target = nullptr;
  // The surface is matched by address, and the first p-curve that fits is taken.
  for (int i = 0; i < count && !target; ++i)
    if (pcurves[i] && pcurves[i]->GetSurface() == own->GetSurface()) target = pcurves[i];
  if (!target) KyrSubdBlockThrowInternalError();
  KyrCrvParam first, second;
  // All checks come before the first change, so an edge that fails one keeps its old curve and
  // points.
  if (!start->GetParam(target, first) || !end->GetParam(target, second))
    KyrSubdBlockThrowInternalError();
  edge->SetSupportCurve(target);
  // The start of the edge takes the point with the lower parameter on the target. If `start` lies
  // at 7 and `end` at 2, the edge starts at `end`; equal parameters keep the given order.
  const bool forward = first.GetParam() <= second.GetParam();
  edge->GetStart()->SetSupportPoint(forward ? start : end);
  edge->GetEnd()->SetSupportPoint(forward ? end : start);
  // The old box belongs to the former support curve, so it is reset after the move.
  edge->ResetBoundingBox();
}

void KyrSubdMoveEdgesToReducedCurves(KyrGeoFactory* factory, KyrSoftwareConfiguration*,
                                     KyrVqEdge* const* edges, KyrIntersectionCurve* const* reduced,
                                     int count) {
  // Null arrays are accepted when the count is zero.
  if (count < 0 || (count > 0 && (!edges || !reduced))) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrVqEdge* edge = edges[i];
    KyrIntersectionCurve* curve = reduced[i];
    if (!edge || !curve) KyrSubdBlockThrowInternalError();

    // Collected once per model edge, since all its engine edges choose from the same p-curves.
    std::vector<KyrPCurve*> pcurves;
    KyrEdgeCurveIterator walk(curve, 1);
    walk.SetTargetType(KyrGeometricTypes::kPCurve);
    while (KyrCurve* member = walk.Next()) {
      if (!member->IsATypeOf(KyrGeometricTypes::kPCurve)) KyrSubdBlockThrowInternalError();
      pcurves.push_back(static_cast<KyrPCurve*>(member));
    }

    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* endVertex = nullptr;
    edge->GetVerticesImpl(&startVertex, &endVertex);
    KyrPointOnEdgeCurve* oldStart = edge->GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* oldEnd = edge->GetEndPointOnEdgeCurve();
    if (!edge->GetCurve() || !startVertex || !endVertex || !oldStart || !oldEnd)
      KyrSubdBlockThrowInternalError();
    auto* startMacro = dynamic_cast<KyrMacroPoint*>(startVertex->GetPoint());
    auto* endMacro = dynamic_cast<KyrMacroPoint*>(endVertex->GetPoint());
    if (!startMacro || !endMacro) KyrSubdBlockThrowInternalError();

    // The new points are made from the old ones before the edge changes, so a failure up to here
    // leaves this edge as it was. Edges handled earlier in the loop stay moved.
    KyrPointOnEdgeCurve* p1 = KyrSubdTransferPOECToCurve(factory, oldStart, curve);
    KyrPointOnEdgeCurve* p2 = KyrSubdTransferPOECToCurve(factory, oldEnd, curve);
    if (!p1 || !p2) KyrSubdBlockThrowInternalError();

    edge->SetCurve(curve, 1);
    edge->SetStartPointOnEdgeCurve(p1, 1, 1);
    edge->SetEndPointOnEdgeCurve(p2, 1, 1);
    // The macro points gain the new points, which ties the vertices to the reduced curve; nothing
    // is taken out of them here.
    startMacro->AddPoint(p1);
    endMacro->AddPoint(p2);

    KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* subd = occurrences[k];
      if (!subd) KyrSubdBlockThrowInternalError();
      const int n = static_cast<int>(pcurves.size());
      KyrSubdMoveSubdEdgeToReducedCurve(subd, pcurves.data(), n, p1, p2);
      if (KyrSubdIntersectionEdge* inter = subd->CastToIntersectionEdge()) {
        // An intersection edge may lack some confusion limits; a null one is passed over by the
        // called function.
        for (int corner = 0; corner < 4; ++corner)
          KyrSubdMoveSubdEdgeToReducedCurve(inter->GetConfusionLimit(corner), pcurves.data(), n,
                                            p1, p2);
      }
    }
  }
}
