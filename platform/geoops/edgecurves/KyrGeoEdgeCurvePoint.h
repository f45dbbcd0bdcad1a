#pragma once

#include "KyrCrvParam.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSurface;

/// Points on edge curve as the geometric operators make and read them.
class KyrGeoEdgeCurvePoint {
 public:
  /// The point of `edgeCurve` at its parameter `param`, made by `factory` and placed on the
  /// edge curve's reference curve (at the parameter the edge curve's map gives). Raises
  /// KyrGeoOperatorsError kBadArgument, naming `member`, when the factory refuses it (a blank
  /// edge curve, a parameter outside the reference curve's limits).
  static KyrPointOnEdgeCurve* Create(KyrGeoFactory& factory, KyrEdgeCurve* edgeCurve, double param,
                                     const char* member);
  /// The parameter of `point` on `edgeCurve`. Raises KyrGeoOperatorsError kBadArgument, naming
  /// `member`, when the point is null or cannot answer a parameter on that edge curve.
  static double ParamOf(const KyrPointOnEdgeCurve* point, const KyrEdgeCurve* edgeCurve,
                        const char* member);
  /// The operands of an operator between a span of a straight edge curve and a plane: a factory,
  /// an edge curve and a surface (kBadArgument otherwise, naming `creator`), two points on the
  /// edge curve (ParamOf), a straight edge curve and a planar surface (kUnsupportedOperands).
  static void CheckStraightSpanAndPlane(const KyrGeoFactory* factory, KyrEdgeCurve* edgeCurve,
                                        const KyrPointOnEdgeCurve* start,
                                        const KyrPointOnEdgeCurve* end, KyrSurface* surface,
                                        const char* creator);
};
