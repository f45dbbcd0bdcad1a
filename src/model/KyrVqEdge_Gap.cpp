#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

namespace {
/// Number of pieces the arc is cut into for the gap: the ends and 15 inner parameters.
constexpr int kGapPieces = 16;

// The edge curve's point is its reference curve's; each p-curve is read at its own parameter
// through its map, so the distance is the one the model sees between the edge and the faces.
// Only the curves in `kept` are measured when it is given.
double MeasureGap(const KyrVqEdge& edge, const KyrSubdArrayCurveP* kept) {
  KyrEdgeCurve* reference = edge.GetCurve();
  if (!reference) return 0.0;
  KyrCrvLimits arc;
  if (edge.GetStartPointOnEdgeCurve() && edge.GetEndPointOnEdgeCurve()) {
    KyrCrvParam start;
    KyrCrvParam end;
    edge.GetVerticesParamsOnEdgeCurve(&start, &end);
    arc = KyrCrvLimits(start, end);
  } else {
    reference->GetLimits(arc);
  }
  double gap = 0.0;
  KyrEdgeCurveIterator curves(reference, 1);
  KyrMapX map;
  while (KyrCurve* curve = curves.Next(nullptr, &map)) {
    if (!dynamic_cast<KyrPCurve*>(curve)) continue;
    if (kept && kept->Find(curve) < 0) continue;
    for (int k = 0; k <= kGapPieces; ++k) {
      const KyrCrvParam t = arc.GetParamAt(static_cast<double>(k) / kGapPieces);
      gap = std::max(gap, (curve->EvalPoint(map.Apply(t)) - reference->EvalPoint(t)).Norm());
    }
  }
  return gap;
}

}  // namespace

double KyrVqEdge::ComputeGap(int) { return MeasureGap(*this, nullptr); }

// The curves of the subdivision edges that lie in the shell, each once; fewer than two of them
// cannot be apart.
double KyrVqEdge::ComputeGap(KyrVqShell* shell, int) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayCurveP used;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->BelongsToShell(shell) != KyrSubdBooleanTrue) continue;
    if (!edge->GetStart() || !edge->GetEnd()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCurve* curve = edge->RetrieveCurve();
    if (used.Find(curve) < 0) used.Add(curve);
  }
  if (used.GetCount() < 2) return 0.0;
  return MeasureGap(*this, &used);
}
