#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurParam.h"

class KyrGeoFactory;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Whether two points of a surface are confused on it within a tolerance: for the surfaces of
/// this platform (planes), whether their positions are within the tolerance of each other. The
/// points are given as points on surface or as two parameters of one surface. The answer is
/// computed at the first reading (GetConfusion runs the operator when it has not run).
///
/// Use: create with KyrCreateConfusion; GetConfusion; Remove.
class KyrConfusionPtOnSurPtOnSur : public KyrGeoOperator {
 public:
  /// The confusion of `point1` and `point2` (points on one surface) within `tolerance` (a
  /// length; negative counts as 0). Raises KyrGeoOperatorsError kBadArgument for a null
  /// factory or point, or for points on two different surfaces.
  KyrConfusionPtOnSurPtOnSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrPointOnSurface* point1, KyrPointOnSurface* point2, double tolerance,
                             int skill);
  /// The confusion of the points of `surface` at `param1` and `param2` within `tolerance`.
  /// Raises kBadArgument for a null factory or surface.
  KyrConfusionPtOnSurPtOnSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             const KyrSurParam& param1, const KyrSurParam& param2,
                             KyrSurface* surface, double tolerance, int skill);
  ~KyrConfusionPtOnSurPtOnSur() override;

  /// The work of Run: answers 0.
  int RunOperator() override;
  /// Whether the two points are confused (runs the operator first when needed).
  bool GetConfusion();

 private:
  KyrSurface* surface_;
  KyrSurParam params_[2];
  double tolerance_;
  bool confused_ = false;
};

/// Makes the confusion test of the points on surface `point1` and `point2` within `tolerance`
/// on `factory` with `configuration` and the skill value `skill`; the caller releases it with
/// Remove.
KyrConfusionPtOnSurPtOnSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPointOnSurface* point1, KyrPointOnSurface* point2,
                                               double tolerance, int skill);
/// Makes the confusion test of the points of `surface` at `param1` and `param2` within
/// `tolerance`, as above.
KyrConfusionPtOnSurPtOnSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const KyrSurParam& param1, const KyrSurParam& param2,
                                               KyrSurface* surface, double tolerance, int skill);
