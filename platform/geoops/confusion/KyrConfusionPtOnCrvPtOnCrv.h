#pragma once

#include "KyrGeoOperator.h"

class KyrCurve;
class KyrGeoFactory;
class KyrPoint;
class KyrSoftwareConfiguration;

/// Whether two points on a curve are confused on it within a tolerance: whether the arc of
/// the curve between them is not longer than the tolerance. When both points give a parameter
/// on the curve (points on the curve, or points on an edge curve that holds it), the arc between
/// the two parameters is measured along the curve (summed over short chords), so that the two
/// ends of a closed curve, at one position a whole turn apart, are not confused; otherwise the
/// points are confused when their positions are within the tolerance of each other. The answer
/// is computed at the first reading (GetConfusion runs the operator when it has not run).
///
/// Use: create with KyrCreateConfusion; GetConfusion; Remove.
class KyrConfusionPtOnCrvPtOnCrv : public KyrGeoOperator {
 public:
  /// The confusion of `point1` and `point2` on `curve` within `tolerance` (a length; negative
  /// counts as 0). Raises KyrGeoOperatorsError kBadArgument for a null factory, point or curve.
  KyrConfusionPtOnCrvPtOnCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrPoint* point1, KyrPoint* point2, KyrCurve* curve, double tolerance,
                             int skill);
  ~KyrConfusionPtOnCrvPtOnCrv() override;

  /// The work of Run: answers 0.
  int RunOperator() override;
  /// Whether the two points are confused (runs the operator first when needed).
  bool GetConfusion();

  /// The operator's answer computed at once, without making an operator: whether `point1` and
  /// `point2` are confused on `curve` within `tolerance` (negative counts as 0). The points and
  /// the curve must not be null.
  static bool Answer(KyrPoint* point1, KyrPoint* point2, const KyrCurve* curve, double tolerance);

 private:
  KyrPoint* points_[2];
  KyrCurve* curve_;
  double tolerance_;
  bool confused_ = false;
};

/// Makes the confusion test of `point1` and `point2` on `curve` within `tolerance` on
/// `factory` with `configuration` and the skill value `skill`; the caller releases it with
/// Remove.
KyrConfusionPtOnCrvPtOnCrv* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                                               double tolerance, int skill);
