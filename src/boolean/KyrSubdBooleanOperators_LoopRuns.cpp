/*
 * Turns runs of edges into loop content: one function gathers the live engine occurrences lying on
 * runs of bounding edges and on their end vertices, the other appends runs of model edges to a
 * loop, each run laid on its own p-curve. The two share no state; the array the first returns is
 * of the type the second accepts as `occurrences`. Malformed input, such as a null run or edge,
 * raises the internal error 0x2000d.
 */
#include "KyrSubdBooleanOperators_LoopRuns.h"

#include "KyrCrvParam.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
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
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// A null occurrence or one without contents adds nothing. The search before adding keeps entries
// unique, in order of first discovery.
void AddLiveContents(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& out) {
  KyrSubdArrayOccurenceP* contents = occurrence ? occurrence->GetIsoDimContents() : nullptr;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (KyrSubdOccurence::IsLive(content) && out.Find(content) < 0) out.Add(content);
  }
}

}  // namespace

// The caller owns the returned array, which is empty rather than null when nothing is found. It is
// held by a raw pointer, hence the delete before each error raised here.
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
      // Consecutive edges may meet at a vertex with the same contents; AddLiveContents keeps them
      // from being listed twice.
      AddLiveContents(edge->GetStart(), *out);
      AddLiveContents(edge->GetEnd(), *out);
    }
  }
  return out;
}

void KyrSubdBooleanOperators::FillLoopWithRuns(KyrSoftwareConfiguration*, KyrVqLoop* loop,
                                               KyrSubdArrayArrayVqEdgePP& runs,
                                               KyrSubdArrayPCurveP& pcurves,
                                               KyrSubdArrayBoolean& orientations, double,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrOrxHashTable*) {
  // The three arrays are parallel: entry r of each describes the same run.
  if (!loop || runs.GetCount() != pcurves.GetCount() ||
      runs.GetCount() != orientations.GetCount())
    InternalError();
  if (occurrences && occurrences->GetCount() > 0)
    KYR_NOT_YET_BUILT(
        "KyrSubdBooleanOperators::FillLoopWithRuns (engine occurrences of a touched loop "
        "carried onto its new edges)");
  for (int r = 0; r < runs.GetCount(); ++r) {
    KyrSubdArrayVqEdgeP* edges = runs[r];
    KyrPCurve* pcurve = pcurves[r];
    const KyrSubdBoolean orientation = orientations[r];
    if (!edges || !pcurve) InternalError();
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) InternalError();
    const bool along = orientation == KyrSubdBooleanTrue;
    const int count = edges->GetCount();
    for (int k = 0; k < count; ++k) {
      // A run against its p-curve is read from its last edge to its first, so the loop receives
      // the edges in travel order.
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
      // The edge's own direction comes from its end parameters on the p-curve. With start 2 and
      // end 5 it runs forward: a run along the p-curve adds it with 1, a reversed run with -1.
      // With start 5 and end 2 the signs swap.
      const bool forward = start < end;
      loop->AddEdgeImpl(edge, forward == along ? 1 : -1);
    }
  }
}
