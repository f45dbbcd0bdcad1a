#pragma once

#include "KyrCrvParam.h"

class KyrPointOnEdgeCurve;
class KyrVqEdge;
class KyrVqVertex;

/// A place on a p-curve where an edge ends: the model vertex, its point on the edge's curve and
/// its parameter on the p-curve. The boolean's collection of edges in a parameter range and the
/// fast run's filling edges both compare edges on a p-curve by their ends.
struct KyrSubdCurveEnd {
  KyrVqVertex* vertex = nullptr;
  KyrPointOnEdgeCurve* point = nullptr;
  KyrCrvParam param;
};

/// The comparisons of two ends by their parameters and points, within `tolerance` and the gap
/// `gap` (the engine's parameter tests): one place, at most (below or one place), strictly below.
bool KyrSubdCurveEndsConfused(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                              double gap);
bool KyrSubdCurveEndAtMost(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                           double gap);
bool KyrSubdCurveEndBefore(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                           double gap);

/// The vertices of `edge` in its order with their points on its curve, parameters left unset;
/// false when a vertex or a point is missing.
bool KyrSubdEdgeEnds(KyrVqEdge* edge, KyrSubdCurveEnd& first, KyrSubdCurveEnd& second);
