#pragma once

#include "KyrGeoOperator.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeoStraightCurve;
class KyrMathSetOfPointsND;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The propagation of the confusion of two curves from a common point: each curve k is walked
/// from its first point towards its second point (points on edge curve placed on, or
/// converting to, curve k), and the confusion goes on while the points of the two curves at
/// the same length from their first points stay within the tolerance of each other, and no
/// farther than the nearer second point. Handled curves: any curve, directly or as the
/// reference of an edge curve (an edge curve that holds no curve is refused): straight curves
/// (see KyrGeoStraightCurve), circular ones (see KyrIsCircularCurve), p-curves of planes and of
/// cylinders (ellipses, helices, p-circles of a cylinder), and the curves of no closed form
/// (B-spline curves, p-curves of other surfaces, helices, intersection curves over them). Two straight curves are confused up to where that distance reaches the
/// tolerance, found as the root of a quadratic. The end is sought where the distance is the
/// tolerance less a billionth of it and a few roundings of the coordinates (or the distance at the
/// common point, when larger), and the points evaluated there are checked within the tolerance (the
/// ends move back towards the common point until they are): whoever measures the ends again, as the
/// edge-curve computation does, finds them within the tolerance rather than a rounding beyond it.
/// Other pairs are walked by length: from a length where the points stand d apart, a step goes as
/// far as the bounds of the curves' curvatures (0 on a straight curve, the inverse of the radius on
/// a circle or a helix of a cylinder, twice the largest curvature at 65 evenly spread samples on a
/// curve of no closed form, unknown on the other p-curves of planes and cylinders and where a
/// curve stops) keep their distance within the
/// tolerance (at least an eighth of the tolerance), and the length where a step leaves the
/// tolerance is found by bisection. The lengths along a curve that does not run at a constant speed
/// are computed by quadrature (KyrMassProperties1D), between the walk's two points only.
/// - The curves are confused (GetConfusion) when their first points are within the tolerance
///   of each other; otherwise nothing propagates.
/// - The confusion end on each curve (GetConfusionEndOnCurve) is the last point of the
///   confusion there; the projection end on one curve (GetConfusionProjectionEndOnCurve) is the
///   foot there of the confusion end of the other curve, kept between its first and second
///   points. An end within the factory's resolution of the curve's first or second point is
///   that point itself (curves that leave their common point in opposite senses, or diverge at
///   once, answer their first points; so does a walk of no length, from a point to itself);
///   any other end is a new point on the edge curve of the first point, owned by the factory.
///   The foot on a curve that is not straight is found by Newton's steps from its confusion
///   end.
/// - A mapping handed by FillParamMapping receives, at each run that finds a confusion, the
///   points (parameter on curve 1, parameter on curve 2) of its start and of its end (the
///   parameters of the points answered as confusion ends).
///
/// Use: create with KyrCreateConfusionPropagation; FillParamMapping (optional); Run; read;
/// release with RemoveConfusionPropagation (or Remove). Reading before a successful Run raises
/// KyrGeoOperatorsError kNotRun.
class KyrConfusionPropagationCrvCrv : public KyrGeoOperator {
 public:
  /// The propagation between `curve1` from `first1` towards `second1` and `curve2` from
  /// `first2` towards `second2` within `tolerance` (a length, raised to the factory's
  /// resolution). Raises KyrGeoOperatorsError kBadArgument for a null argument or a point that
  /// gives no parameter on its curve, kUnsupportedOperands for a curve it does not handle (see
  /// the class comment).
  KyrConfusionPropagationCrvCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                KyrPointOnEdgeCurve* first1, KyrPointOnEdgeCurve* second1,
                                KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
                                KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance);
  ~KyrConfusionPropagationCrvCrv() override;

  /// The set (of dimension 2, kept by the caller; null for none) that the runs fill with the
  /// parameter mapping of the confusion found; another dimension raises kBadArgument.
  void FillParamMapping(KyrMathSetOfPointsND* mapping);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the curves are confused at their first points.
  bool GetConfusion() const;
  /// The end of the confusion on `edgeCurve`, the edge curve of first1 (curve 1) or of first2
  /// (curve 2; curve 1 when both are the same); null without confusion. Another edge curve
  /// raises kBadArgument.
  KyrPointOnEdgeCurve* GetConfusionEndOnCurve(const KyrEdgeCurve* edgeCurve) const;
  /// The projection end of the confusion on `edgeCurve` (as above).
  KyrPointOnEdgeCurve* GetConfusionProjectionEndOnCurve(const KyrEdgeCurve* edgeCurve) const;

 private:
  int IndexOf(const KyrEdgeCurve* edgeCurve, const char* member) const;
  KyrPointOnEdgeCurve* PointAt(int side, double param) const;
  bool PropagateStraight(const KyrGeoStraightCurve carriers[2], const double from[2],
                         const double to[2], double tolerance, double ends[2],
                         double projected[2]) const;
  /// Moves `ends` back towards `from` until the curves' points there are within `tolerance`.
  void KeepEndsWithin(const double from[2], double ends[2], double tolerance) const;

  KyrPointOnEdgeCurve* firsts_[2];
  KyrPointOnEdgeCurve* seconds_[2];
  KyrCurve* curves_[2];
  double tolerance_;
  KyrMathSetOfPointsND* mapping_ = nullptr;
  bool confused_ = false;
  KyrPointOnEdgeCurve* ends_[2] = {nullptr, nullptr};
  KyrPointOnEdgeCurve* projectionEnds_[2] = {nullptr, nullptr};
};

/// Makes the confusion propagation between `curve1` from `first1` towards `second1` and
/// `curve2` from `first2` towards `second2` within `tolerance` on `factory` with
/// `configuration`; the caller releases it with RemoveConfusionPropagation.
KyrConfusionPropagationCrvCrv* KyrCreateConfusionPropagation(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* first1,
    KyrPointOnEdgeCurve* second1, KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
    KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance);

/// Releases `propagation` (nothing for null).
void RemoveConfusionPropagation(KyrConfusionPropagationCrvCrv* propagation);
