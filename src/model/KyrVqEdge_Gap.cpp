#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"

namespace {
/// Number of pieces the arc is cut into for the gap: the ends and 15 inner parameters.
constexpr int kGapPieces = 16;
}  // namespace

// The edge curve's point is its reference curve's; each p-curve is read at its own parameter
// through its map, so the distance is the one the model sees between the edge and the faces.
double KyrVqEdge::ComputeGap(int) {
  if (!curve_) return 0.0;
  KyrCrvLimits arc;
  if (startPoint_ && endPoint_) {
    KyrCrvParam start;
    KyrCrvParam end;
    GetVerticesParamsOnEdgeCurve(&start, &end);
    arc = KyrCrvLimits(start, end);
  } else {
    curve_->GetLimits(arc);
  }
  double gap = 0.0;
  KyrEdgeCurveIterator curves(curve_, 1);
  KyrMapX map;
  while (KyrCurve* curve = curves.Next(nullptr, &map)) {
    if (!dynamic_cast<KyrPCurve*>(curve)) continue;
    for (int k = 0; k <= kGapPieces; ++k) {
      const KyrCrvParam t = arc.GetParamAt(static_cast<double>(k) / kGapPieces);
      gap = std::max(gap, (curve->EvalPoint(map.Apply(t)) - curve_->EvalPoint(t)).Norm());
    }
  }
  return gap;
}
