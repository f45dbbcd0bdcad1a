#pragma once

class KyrCurve;
class KyrGeoFactory;
class KyrPoint;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrSurface;

/// Geometric questions answered at once, without an operator kept by the caller.
class KyrGeoTools {
 public:
  /// Whether `point1` and `point2` are confused on `curve` within `tolerance` (see
  /// KyrConfusionPtOnCrvPtOnCrv). Raises KyrGeoOperatorsError kBadArgument for a null factory,
  /// point or curve.
  static bool KyrGetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                              double tolerance);
  /// Whether the points of `surface` at `param1` and `param2` are confused on it within
  /// `tolerance` (see KyrConfusionPtOnSurPtOnSur). Raises kBadArgument for a null factory or
  /// surface.
  static bool KyrGetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              const KyrSurParam& param1, const KyrSurParam& param2,
                              KyrSurface* surface, double tolerance);
  /// The same question under the name some callers use: KyrGetConfusion on a curve.
  static bool GetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrPoint* point1, KyrPoint* point2, KyrCurve* curve, double tolerance);
  /// The same question under the name some callers use: KyrGetConfusion on a surface.
  static bool GetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           const KyrSurParam& param1, const KyrSurParam& param2,
                           KyrSurface* surface, double tolerance);
};
