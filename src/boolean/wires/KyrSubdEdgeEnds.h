#pragma once

#include "KyrCrvParam.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

class KyrCurve;

/// The two ends of the engine edge `edge` as points on edge curve and their parameters on
/// `curve` (the edge's support when null). Raises the engine internal error 0x2000d when the
/// edge has no such curve, an end rests on no point on edge curve, or a point gives no parameter
/// on the curve.
struct KyrSubdEdgeEnds {
  KyrSubdEdgeEnds(KyrSubdEdge* edge, KyrCurve* curve) {
    KyrCurve* support = nullptr;
    edge->GetGeometry(support, start, end);
    if (!curve) curve = support;
    if (!curve || !start || !end || !start->GetParam(curve, startParam) ||
        !end->GetParam(curve, endParam))
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  KyrCrvParam startParam;
  KyrCrvParam endParam;
};
