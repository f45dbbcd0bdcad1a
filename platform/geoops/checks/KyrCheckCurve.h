#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrCurve;
class KyrError;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The checker of a curve's geometry between two limit points: it lists the errors that it
/// finds on the curve (KyrGeometryCheckError, one per case found on a curve). Exact analytic
/// geometry (KyrGeoIsExactGeometry: lines, circles, p-curves on planes, p-lines on the
/// elementary surfaces that do not shrink to a point, and edge curves over them) has none. Other
/// curves are read at 33 evenly spread samples of the stretch (129 in the advanced mode):
/// - kNoGeometry: an edge curve without member, a p-curve without surface, a limited curve
///   without basis;
/// - kNotFinite: a point or a tangent that is not finite;
/// - kDegenerate: a stretch shorter than the resolution (a p-line shrunk to a pole, say), or a
///   tangent at an inner sample that moves the point by less than a thousandth of the resolution
///   over the whole stretch;
/// - kOutsideSupport: on a stretch given by two limit points, a p-curve sample outside its
///   surface's limits by more than the resolution (in parameter units), along a parameter in
///   which the surface does not close (a p-curve's maximal limits bound its parameter, not its
///   use: a p-line's reach far beyond its surface);
/// - kTurnsBack (advanced mode): two neighbouring tangents that point against each other.
/// An edge curve is checked through each of its members (those of exact kinds are valid), over
/// the stretch read through the member's map, and a limited curve through its basis. The
/// platform's checks find errors, never warnings: SetErrorsOnly changes nothing found.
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
  /// curve's ends, read on the curve; null: that end of the curve's maximal limits). Run raises
  /// KyrGeoOperatorsError kBadArgument when a point cannot tell its parameter on the curve.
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
