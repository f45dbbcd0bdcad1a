#include "KyrSubdBooleanOperators_LoopRuns.h"

#include <vector>

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

void AddLiveContents(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& out) {
  KyrSubdArrayOccurenceP* contents = occurrence ? occurrence->GetIsoDimContents() : nullptr;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (KyrSubdOccurence::IsLive(content) && out.Find(content) < 0) out.Add(content);
  }
}

// The point of an engine vertex: its model vertex's point when it has one (a bounding vertex of
// a loop not yet in its face has no parametric support to evaluate), else the engine's own; an
// error the engine's query answers is thrown.
KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  if (!vertex) InternalError();
  if (KyrVqVertex* model = vertex->GetVqVertex())
    if (KyrPoint* point = model->GetPoint()) return point->GetMathPoint();
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point)) throw *error;
  return point;
}

bool Near(const KyrMathPoint& a, const KyrMathPoint& b, double tolerance) {
  return a.DistanceTo(b) <= tolerance;
}

// Moves each occurrence that lay on the old loop onto the place of the new loop that it lies
// on: an intersection vertex to the first bounding vertex, in the loop's order (edge starts
// before edge ends), at its point; a
// confused edge to the first bounding edge with the same two end points. An occurrence that no
// place of the new loop takes would be lost with the old loop: that is refused.
void CarryOccurrences(KyrVqLoop* loop, const KyrSubdArrayOccurenceP& occurrences,
                      double tolerance) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    chain.push_back(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* content = occurrences[i];
    if (!KyrSubdOccurence::IsLive(content)) continue;
    KyrSubdOccurence* place = nullptr;
    if (content->GetDimension() == 0) {
      const KyrMathPoint point = PointOf(dynamic_cast<KyrSubdVertex*>(content));
      // Every joint of a closed loop is the start of an edge: starts are asked first.
      for (size_t k = 0; k < chain.size() && !place; ++k)
        if (Near(PointOf(chain[k]->GetStart()), point, tolerance)) place = chain[k]->GetStart();
      for (size_t k = 0; k < chain.size() && !place; ++k)
        if (Near(PointOf(chain[k]->GetEnd()), point, tolerance)) place = chain[k]->GetEnd();
    } else if (content->GetDimension() == 1) {
      auto* confused = dynamic_cast<KyrSubdEdge*>(content);
      if (!confused) InternalError();
      const KyrMathPoint start = PointOf(confused->GetStart());
      const KyrMathPoint end = PointOf(confused->GetEnd());
      for (size_t k = 0; k < chain.size() && !place; ++k) {
        const KyrMathPoint low = PointOf(chain[k]->GetStart());
        const KyrMathPoint high = PointOf(chain[k]->GetEnd());
        if ((Near(low, start, tolerance) && Near(high, end, tolerance)) ||
            (Near(low, end, tolerance) && Near(high, start, tolerance)))
          place = chain[k];
      }
    }
    if (!place) InternalError();
    if (place != content) place->LinkIsoDimContent(content, 0);
  }
}

}  // namespace

KyrSubdArrayOccurenceP* KyrSubdBooleanOperators::CollectRunOccurrences(
    KyrSubdArrayArrayBndingEdgePP& runs) {
  auto* out = new KyrSubdArrayOccurenceP();
  for (int r = 0; r < runs.GetCount(); ++r) {
    if (!runs[r]) {
      delete out;
      InternalError();
    }
    KyrSubdArrayBoundingEdgeP& run = *runs[r];
    for (int i = 0; i < run.GetCount(); ++i) {
      KyrSubdBoundingEdge* edge = run[i];
      if (!edge) {
        delete out;
        InternalError();
      }
      AddLiveContents(edge, *out);
      AddLiveContents(edge->GetStart(), *out);
      AddLiveContents(edge->GetEnd(), *out);
    }
  }
  return out;
}

void KyrSubdBooleanOperators::FillLoopWithRuns(KyrSoftwareConfiguration*, KyrVqLoop* loop,
                                               KyrSubdArrayArrayVqEdgePP& runs,
                                               KyrSubdArrayPCurveP& pcurves,
                                               KyrSubdArrayBoolean& orientations, double tolerance,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrOrxHashTable*) {
  if (!loop || runs.GetCount() != pcurves.GetCount() || runs.GetCount() != orientations.GetCount())
    InternalError();
  for (int r = 0; r < runs.GetCount(); ++r) {
    KyrSubdArrayVqEdgeP* edges = runs[r];
    KyrPCurve* pcurve = pcurves[r];
    const KyrSubdBoolean orientation = orientations[r];
    if (!edges || !pcurve) InternalError();
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) InternalError();
    const bool along = orientation == KyrSubdBooleanTrue;
    const int count = edges->GetCount();
    for (int k = 0; k < count; ++k) {
      KyrVqEdge* edge = (*edges)[along ? k : count - 1 - k];
      if (!edge) InternalError();
      KyrPointOnEdgeCurve* startPoint = nullptr;
      KyrPointOnEdgeCurve* endPoint = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      KyrCrvParam start;
      KyrCrvParam end;
      if (!startPoint || !endPoint || !startPoint->GetParam(pcurve, start) ||
          !endPoint->GetParam(pcurve, end))
        InternalError();
      const bool forward = start < end;
      loop->AddEdgeImpl(edge, forward == along ? 1 : -1);
    }
  }
  if (occurrences && occurrences->GetCount() > 0) CarryOccurrences(loop, *occurrences, tolerance);
}
