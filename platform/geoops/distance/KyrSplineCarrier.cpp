/*
 * Follows reference curves down through nested edge curves until a B-spline turns up, accumulating
 * the parameter map.
 */
#include "KyrSplineCarrier.h"

#include "KyrBSplineCurve.h"
#include "KyrEdgeCurve.h"

namespace {
// Edge curves nested deeper than this are not followed.
constexpr int kMaxDepth = 16;
}  // namespace

bool KyrSplineCarrier::Of(const KyrCurve* curve, KyrSplineCarrier& carrier) {
  KyrMapX map;
  const KyrCurve* at = curve;
  for (int depth = 0; at && depth <= kMaxDepth; ++depth) {
    if (const auto* spline = dynamic_cast<const KyrBSplineCurve*>(at)) {
      // The carrier is written only past this test, so a false answer leaves it unchanged.
      if (!map.IsInvertible()) return false;
      carrier.spline_ = spline;
      carrier.map_ = map;
      return true;
    }
    const auto* edge = dynamic_cast<const KyrEdgeCurve*>(at);
    if (!edge || edge->GetNumberOfCurves() == 0) return false;
    // The deeper map multiplies on the left because it applies last.
    map = edge->GetMap(1) * map;
    at = edge->GetReferenceCurve();
  }
  return false;
}
