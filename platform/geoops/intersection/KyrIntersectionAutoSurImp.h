#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The self-intersection of a surface between parameter limits: the points, curves and surface
/// pieces where the surface meets itself. Handled surface: the plane, which never meets itself,
/// so every count of a run is 0.
///
/// Use: create with KyrCreateIntersectionAutoSur; SetLimits (optional); Run; the counts;
/// Remove. Reading before a run raises KyrGeoOperatorsError kNotRun.
class KyrIntersectionAutoSurImp : public KyrGeoOperator {
 public:
  /// The self-intersection of `surface`. A null factory or surface raises KyrGeoOperatorsError
  /// kBadArgument, a surface other than a plane kUnsupportedOperands.
  KyrIntersectionAutoSurImp(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrSurface* surface);
  ~KyrIntersectionAutoSurImp() override;

  /// The parameter limits searched (empty: the surface's own).
  void SetLimits(const KyrSurLimits& limits);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// The isolated points, curves and surface pieces found by the last run.
  int GetNumberOfPoints() const;
  int GetNumberOfCurves() const;
  int GetNumberOfSurfaces() const;

 private:
  KyrSurface* surface_;
  KyrSurLimits limits_;
  int counts_[3] = {0, 0, 0};
};

/// Makes the self-intersection of `surface` on `factory` with `configuration`; the caller
/// releases it with Remove.
KyrIntersectionAutoSurImp* KyrCreateIntersectionAutoSur(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrSurface* surface);
