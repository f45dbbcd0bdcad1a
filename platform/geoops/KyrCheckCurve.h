#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrCurve;
class KyrError;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The checker of a curve's geometry between two limit points: it lists the errors (and, unless
/// asked for errors only, the warnings) that it finds on the curve. Exact analytic geometry
/// (KyrGeoIsExactGeometry: lines, circles, p-curves on planes, p-lines on the elementary
/// surfaces that do not shrink to a point, and edge curves over them) has none; the checks of
/// other kinds, degenerate p-lines among them, come with those kinds (KYR_NOT_YET_BUILT from
/// RunOperator).
///
/// Use: create with KyrCreateCheckCurve; SetEdgeCurveLimits, SetAdvancedMode, SetErrorsOnly
/// (optional); Run; GetNumberOfErrors, TakeErrors; Remove. Reading before a successful Run
/// raises KyrGeoOperatorsError kNotRun.
class KyrCheckCurve : public KyrGeoOperator {
 public:
  /// The checker of `curve` (null raises KyrGeoOperatorsError kBadArgument, as a null factory
  /// does) with `configuration`.
  KyrCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrCurve* curve);
  ~KyrCheckCurve() override;

  /// Limits the check to the stretch between `start` and `end` (points on edge curve of the
  /// curve's ends; null: the whole curve).
  void SetEdgeCurveLimits(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Runs the advanced checks as well as the basic ones.
  void SetAdvancedMode(bool on = true);
  /// Reports errors only, no warnings.
  void SetErrorsOnly(bool on = true);

  /// The work of Run: answers 0 once the curve is checked.
  int RunOperator() override;

  /// The number of errors found (0 for exact analytic geometry).
  int GetNumberOfErrors() const;
  /// Hands the errors found to the caller, which owns them from then on.
  std::vector<KyrError*> TakeErrors();

 private:
  KyrCurve* curve_;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
  bool advanced_ = false;
  bool errorsOnly_ = false;
  std::vector<KyrError*> errors_;
};

/// Makes the checker of `curve` on `factory` with `configuration`; the caller releases it with
/// Remove. Raises as the constructor.
KyrCheckCurve* KyrCreateCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrCurve* curve);
