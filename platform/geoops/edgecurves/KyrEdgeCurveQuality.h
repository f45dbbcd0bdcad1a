#pragma once

#include <vector>

#include "KyrMapX.h"

class KyrCrvParam;
class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The quality of an edge curve: the largest gap, over a parameter range of the edge curve,
/// between the edge curve's point (its reference curve's) and the point of each measured curve
/// at the same place (the parameter carried by the edge curve's maps). The gap is 0, up to
/// rounding, for an edge curve whose curves run exactly along each other, as lines and p-lines
/// on planes made between the same points. A measured curve that is not one of the edge curve's
/// curves (a curve made apart, that runs along it or not) has no place on the edge curve: its gap
/// at a parameter is the distance from the edge curve's point to the curve (its nearest point
/// within its maximal limits), so a curve lying along the edge curve measures 0 as its own curves
/// do.
///
/// Range: the limits given to ComputeGlobalMaxGap; without them, the parameters of the two end
/// points when they were given; otherwise the range on which every measured curve is defined
/// (their maximal limits carried to the edge curve's parameter; the edge curve's own limits for an
/// end that none of its curves bounds).
///
/// Search: the range is sampled at 17 equally spaced parameters, then twice as many, and so on
/// until two successive maxima differ by at most the precision asked (up to 1025 samples).
///
/// Holds a reference on the configuration; the factory, the edge curve, the points and the
/// curves stay the caller's and must outlive the object. Destroyed with delete.
class KyrEdgeCurveQuality {
 public:
  /// The quality of `edgeCurve` between the points `start` and `end` (points on it, or both
  /// null) measured on the `count` curves `curves` (curves of the edge curve at any depth, or
  /// other curves: see the class comment). Raises KyrGeoOperatorsError kBadArgument for a null
  /// factory or edge curve, a single null point, a point of another edge curve, or a curve that
  /// is null or the edge curve itself.
  KyrEdgeCurveQuality(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                      int count, KyrCurve* const* curves);
  /// The quality of `edgeCurve` measured on all its curves that are not edge curves, at any
  /// depth, without end points. Same errors.
  KyrEdgeCurveQuality(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      KyrEdgeCurve* edgeCurve);
  ~KyrEdgeCurveQuality();
  KyrEdgeCurveQuality(const KyrEdgeCurveQuality&) = delete;
  KyrEdgeCurveQuality& operator=(const KyrEdgeCurveQuality&) = delete;

  /// The largest gap (a length) between `low` and `high` (edge-curve parameters, either may be
  /// null: the range of the class comment then gives that end), searched to within `precision`
  /// (a length; 0 or less: the factory's resolution). 0 without a curve to measure.
  double ComputeGlobalMaxGap(const KyrCrvParam* low, const KyrCrvParam* high,
                             double precision) const;
  /// The largest gap over the whole range, to within the resolution: ComputeGlobalMaxGap(null,
  /// null, 0).
  double GetMeasure() const;

 private:
  // The place of a measured curve on the edge curve: the map from the edge curve's parameter to
  // the curve's, when the curve is one of the edge curve's.
  struct Place {
    bool onEdgeCurve;
    KyrMapX map;
  };
  void CheckAndKeep(KyrCurve* curve);
  // The places of the measured curves, in the order of `curves_`.
  std::vector<Place> PlacesOfCurves() const;
  // The largest gap at `t` over the measured curves, placed by `places`.
  double GapAt(double t, const std::vector<Place>& places) const;

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrEdgeCurve* edgeCurve_;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
  std::vector<KyrCurve*> curves_;
};
