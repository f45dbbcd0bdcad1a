#pragma once

// Cuttings drawn between model vertices for the tests of a face's edge set.

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace KyrSubdFaceTest {

/// Bounds `edge` by two new bounding vertices, occurrences of the model vertices of `brep` at
/// `from` and at `to` (one vertex when the points are equal).
inline void LinkEndsAt(KyrTestBrep& brep, KyrSubdEdge* edge, const KyrMathPoint& from,
                       const KyrMathPoint& to) {
  for (int side = 0; side < 2; ++side) {
    auto* bounding = new KyrSubdBoundingVertex();
    brep.Vertex(side == 0 ? from : to)->LinkOccurence(bounding);
    if (side == 0)
      edge->LinkStart(bounding);
    else
      edge->LinkEnd(bounding);
  }
}

/// Bounds `edge` by two new bounding vertices, occurrences of the start and end vertices of
/// `model` resting on the model edge's points on edge curve, and makes `edge` an occurrence of
/// `model`.
inline void LinkEndsOnModelEdge(KyrSubdEdge* edge, KyrVqEdge* model) {
  KyrVqVertex *start = nullptr, *end = nullptr;
  model->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  for (int side = 0; side < 2; ++side) {
    auto* bounding = new KyrSubdBoundingVertex();
    (side == 0 ? start : end)->LinkOccurence(bounding);
    bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
    if (side == 0)
      edge->LinkStart(bounding);
    else
      edge->LinkEnd(bounding);
  }
  model->LinkOccurence(edge);
}

/// A cutting on a new model edge of `brep` from `a` to `b`, with material on its side: an
/// intersection edge bounded on the model edge's vertices, supported by the p-line of `surface`
/// from `from` to `to` (the points' parameters) that the model edge's curve holds. Its side
/// positions, partner and face are the caller's.
inline KyrSubdIntersectionEdge* CuttingOnNewModelEdge(KyrGeoFactory& factory, KyrTestBrep& brep,
                                                      KyrSurface* surface, const KyrMathPoint& a,
                                                      const KyrMathPoint& b,
                                                      const KyrSurParam& from,
                                                      const KyrSurParam& to,
                                                      KyrVqEdge** model = nullptr) {
  KyrVqEdge* edge = brep.Edge(a, b);
  auto* cutting = new KyrSubdIntersectionEdge();
  LinkEndsOnModelEdge(cutting, edge);
  cutting->SetOriVsClass(KyrSubdBooleanTrue);
  KyrPLine* pline = factory.CreatePLine(surface, from, to);
  edge->GetCurve()->AddCurve(pline);
  cutting->SetSupportCurve(pline);
  if (model) *model = edge;
  return cutting;
}

/// Isolates the cuttings of `made` that are still live and hands them to the garbage collector
/// (or deletes them): the isolation takes along the bounding vertices that only they hold, which
/// no model vertex deletes (a vertex's engine clearing keeps the bounding vertices of edges). A
/// cutting that refuses its isolation is handed over as it stands.
template <class Cutting>
void CollectLive(const std::vector<Cutting*>& made) {
  for (Cutting* edge : made) {
    KyrSubdOccurence* collected = edge;
    if (!KyrSubdOccurence::IsLive(collected)) continue;
    try {
      collected->IsolateAndDelete();
    } catch (KyrError& error) {
      error.Flush();
      if (KyrSubdOccurence::IsLive(collected))
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

}  // namespace KyrSubdFaceTest
