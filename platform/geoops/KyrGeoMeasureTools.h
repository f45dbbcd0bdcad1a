#pragma once

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeoStraightCurve;
class KyrPoint;
class KyrPointOnEdgeCurve;

/// Nearest points of straight curves, shared by the inclusion, minimum-distance and projection
/// operators. Parameters are those of the straight carriers (KyrGeoStraightCurve), intervals are
/// given by their two ends in any order.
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
