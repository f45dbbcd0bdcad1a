#pragma once

#include "KyrEdgeCurveComputation.h"

class KyrCurve;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The edge-curve computation for two curves: each straight (lines, p-lines on planes, edge
/// curves over them; see KyrGeoStraightCurve), whose points are affine in their parameters, or
/// circular (KyrIsCircularCurve: circles, p-circles, parallels of a cylinder, edge curves over
/// them), whose angles are affine in their parameters, or any other curve (the last rule).
/// - With limits: the distance measured is the larger of the distances between the two starts
///   and between the two ends (the stretches are straight, so no inner point is farther).
///   A distance above the tolerance gives no edge curve and the diagnostic kDiagnosticApart; a
///   stretch of curve A not longer than the resolution (or the tolerance when that is smaller)
///   gives none and kDiagnosticDegenerate,
///   whether degenerate results are allowed (SetDegenerated) or not: an edge curve cannot hold
///   a stretch without length. Otherwise the result is the merged curve of the two curves
///   (KyrGeoFactoryProtected's CreateMergedCurve: curve A is its reference curve and keeps its
///   parameter, curve B is mapped by the linear map sending the starts and the ends onto each
///   other); a merged curve refused by the factory (ends that meet within the tolerance but
///   not within the resolution, which an edge curve's members must) gives none and
///   kDiagnosticApart. One curve given on both sides (two confused edges on one curve) over one
///   stretch gives that curve: itself when it is an edge curve, else a new edge curve of it
///   alone (the factory's rule for one curve twice).
/// - Without limits no edge curve is made: parallel carriers (the sine of their angle not above
///   the resolution divided by the infinite length) report their distance apart (0 for one
///   line), carriers at an angle report no distance, both with kDiagnosticApart.
/// - Two curves not both straight are compared with limits only (without, nothing is measured
///   and no edge curve is made, kDiagnosticApart): the distance is the largest distance between
///   their points at the ends, the quarters and the middles of the two stretches; the stretch
///   of curve A is degenerate when the polygon through its five points is not longer than the
///   resolution or the tolerance (a full turn is not). The result is made as above: two arcs of
///   one circle, or a straight stretch and an arc that stays within the tolerance of it.
/// - Any other pair (one curve at least neither straight nor circular: splines, intersection
///   curves) is compared with limits only, at 33 evenly spread fractions of both stretches, the
///   ends included: the merged curve holds curve B by the affine map of the stretches' ends,
///   which is right only where the points at the same fractions meet. The distance is the
///   largest of those gaps; within the tolerance the result is made as above (degenerate when
///   the polygon through A's points is not longer than the resolution or the tolerance). Beyond
///   it, the curves are apart (kDiagnosticApart) unless the ends meet and every inner point of A
///   stands within the tolerance of B's stretch: the two run together under parameters no affine
///   map relates, which an edge curve cannot hold, and the run raises kUnsupportedOperands.
/// The lay-down mode (SetLayDownMode) changes nothing for straight or circular curves.
class KyrEdgeCurveComputationCx2 : public KyrEdgeCurveComputation {
 public:
  /// Diagnostic values of a run.
  static constexpr int kDiagnosticNone = 0;
  static constexpr int kDiagnosticApart = 1;
  static constexpr int kDiagnosticDegenerate = 2;

  /// The computation between `curveA` and `curveB` (any curves; null raises kBadArgument).
  KyrEdgeCurveComputationCx2(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrCurve* curveA, KyrCurve* curveB);
  ~KyrEdgeCurveComputationCx2() override;

  /// Allows (nonzero) or refuses (0) a degenerate result (see the class comment).
  void SetDegenerated(int on);
  /// The special mode of the lay-down operation (nonzero on).
  void SetLayDownMode(int on);
  /// The test mode (nonzero on): the run is read through Test and GetResultObject rather
  /// than GetEdgeCurve. The run itself is the same for straight curves.
  void SetTestMode(int on);
  /// The test query of a run made in test mode: answers whether the run found an edge curve.
  /// `argument`, when not null, is a double that receives the distance the run measured (left
  /// as it is when none was measured). Raises kBadArgument outside the test mode.
  bool Test(void* argument) const;
  /// The result object of the test query: the edge curve the run found (owned by the factory),
  /// null when none.
  KyrEdgeCurve* GetResultObject() const;

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// The diagnostic of the last run (kDiagnosticNone when an edge curve was made).
  int GetDiagnostic() const;

 private:
  /// The run for two curves not both straight (see the class comment).
  int RunSampled(double tolerance);
  // The length up to which a stretch is a point, for the merge tolerance `tolerance`.
  double PointLength(double tolerance) const;
  /// The run for two curves of which one is neither straight nor circular (see the class
  /// comment).
  int RunGeneral(double tolerance);
  /// Makes the merged curve of the two stretches, which meet.
  int MergeStretches();

  bool general_ = false;

  bool degenerated_ = false;
  bool layDown_ = false;
  bool testMode_ = false;
  int diagnostic_ = kDiagnosticNone;
};

/// Makes the edge-curve computation between `curveA` and `curveB` on `factory` with
/// `configuration`; the caller releases it with Remove. A null curve raises KyrGeoOperatorsError
/// kBadArgument.
KyrEdgeCurveComputationCx2* KyrCreateEdgeCurveComputation(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration* configuration,
                                                          KyrCurve* curveA, KyrCurve* curveB);
