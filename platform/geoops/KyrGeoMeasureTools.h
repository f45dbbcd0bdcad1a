#pragma once

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeoStraightCurve;
class KyrPoint;
class KyrPointOnEdgeCurve;

/// Nearest points of straight curves and of circular arcs, shared by the inclusion,
/// minimum-distance and projection operators. Parameters of straight curves are those of the
/// straight carriers (KyrGeoStraightCurve), intervals are given by their two ends in any order.
class KyrGeoMeasureTools {
 public:
  /// The position of `point`; raises KyrGeoOperatorsError kBadArgument naming `member` when it
  /// is null.
  static KyrMathPoint PositionOf(const KyrPoint* point, const char* member);

  /// The distance from `point` to the segment of `carrier` between the parameters `low` and
  /// `high`; gives in `param` the parameter of its nearest point (an end of the interval when the
  /// foot lies outside it).
  static double NearestOnSegment(const KyrGeoStraightCurve& carrier, double low, double high,
                                 const KyrMathPoint& point, double& param);

  /// The distance from `point` to the arc of the circular curve `curve` (KyrIsCircularCurve)
  /// between its parameters `low` and `high`; gives in `param` the parameter of its nearest
  /// point. The foot of the point on the circle is read as an angle from the curve's point at
  /// the middle of the interval, about the circle's normal (which turns with the curve), and
  /// becomes a parameter by the curve's speed, tried at three turns; a foot outside the interval
  /// at every turn leaves the nearer end of the arc. Answers -1, `param` unchanged, when the
  /// curve has no circle there (a parallel of radius 0, a curve that is not circular).
  static double NearestOnArc(const KyrCurve& curve, double low, double high,
                             const KyrMathPoint& point, double& param);

  /// The minimum distance between the segment of `first` on [`firstLow`, `firstHigh`] and the
  /// segment of `second` on [`secondLow`, `secondHigh`]; gives the parameters of one nearest
  /// pair. Parallel segments that face each other have a whole interval of nearest pairs: the
  /// pair answered is the one at the middle of the part of the first segment that faces the
  /// second.
  static double NearestBetweenSegments(const KyrGeoStraightCurve& first, double firstLow,
                                       double firstHigh, const KyrGeoStraightCurve& second,
                                       double secondLow, double secondHigh, double& firstParam,
                                       double& secondParam);

  /// A point on `edgeCurve` at the parameter `param` of `curve` (the edge curve itself or one
  /// of its curves), made in `factory`; null when the factory refuses it.
  static KyrPointOnEdgeCurve* CreatePointOnEdgeCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                                     const KyrCrvParam& param,
                                                     KyrEdgeCurve* edgeCurve);
};
