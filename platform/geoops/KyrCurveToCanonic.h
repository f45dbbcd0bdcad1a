#pragma once

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Recognition of a canonical curve: whether a curve between two parameters is, within a
/// tolerance, a line or a circle, and that canonical curve with its limits.
///
/// - Line: the points of the curve at 33 equally spaced parameters between the limits all lie
///   within the tolerance of the chord from the first to the last, and run along it without
///   turning back. The result is a new line from the curve's point at the low limit (parameter
///   0) to its point at the high limit (parameter 1), with the limits [0, 1]. A chord not longer
///   than the resolution gives no result.
/// - Circle: a circle, or an edge curve whose reference curve is a circle, is given back as a
///   new circle about the same centre and normal with the same radius, and the limits of the arc
///   between the two ends on it (the high limit is above the low one, at most 2 pi further).
///   Other curves are not recognised as circles.
/// The line is sought first (a straight curve is never a circle). A requested type other than 1
/// keeps only a result of that type (its type test), so a requested circle gives no line.
/// The result is made in the factory and handed to the caller by GetResult, the limits on it
/// with it; a result not taken is removed from the factory by the next run or with the
/// operator. No result is not a failure: Run answers 0 and GetResult null.
///
/// Tolerance: the factory's resolution unless SetTolerance gives another (a length).
/// Handled inputs: any curve without support surface. A support surface (the p-curve forms)
/// raises KyrGeoOperatorsError kUnsupportedOperands when the operator is made.
///
/// Use: create with KyrCreateCurveToCanonic (skill 0 runs it at once); SetTolerance and
/// SetRequestedType (optional); Run; GetResult; Remove.
class KyrCurveToCanonic : public KyrGeoOperator {
 public:
  /// The type value that accepts every curve.
  static constexpr unsigned int kAnyType = 1;

  /// The recognition of `curve` (not null, else kBadArgument) between `limits`; `surface`
  /// must be null.
  KyrCurveToCanonic(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrCurve* curve, const KyrCrvLimits& limits, KyrSurface* surface, int skill);
  ~KyrCurveToCanonic() override;

  /// Sets the tolerance (a length; 0 or less: the factory's resolution).
  void SetTolerance(double tolerance);
  /// Sets the type identifier of the wanted curve (1: any).
  void SetRequestedType(unsigned int type);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// The canonical curve found, null when none; a curve of the factory that the caller then
  /// owns (a second call answers null). Raises kNotRun before a successful run.
  KyrCurve* GetResult();
  /// The same, with the limits of the result on its curve copied into `limits` (untouched
  /// without result).
  KyrCurve* GetResult(KyrCrvLimits& limits);

 private:
  KyrCurve* RecognizeLine() const;
  KyrCurve* RecognizeCircle(KyrCrvLimits& limits) const;

  KyrCurve* curve_;
  KyrCrvLimits limits_;
  double tolerance_ = 0.0;
  unsigned int requestedType_ = kAnyType;
  KyrCurve* result_ = nullptr;
  KyrCrvLimits resultLimits_;
};

/// Makes the recognition of `curve` between the points `start` and `end` of it (points on the
/// edge curve `curve`, not null; else kBadArgument): the limits are their parameters, ordered.
/// The curve's orientation is kept: the result runs from the low parameter to the high one.
/// `surface` must be null. With `skill` 0 the operator is run at once. The caller releases it
/// with Remove.
KyrCurveToCanonic* KyrCreateCurveToCanonic(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrSurface* surface,
                                           int skill);
/// Makes the recognition of `curve` between `limits`; `surface` must be null. With `skill` 0
/// the operator is run at once. The caller releases it with Remove.
KyrCurveToCanonic* KyrCreateCurveToCanonic(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                           const KyrCrvLimits& limits, KyrSurface* surface,
                                           int skill);
