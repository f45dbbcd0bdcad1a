#pragma once

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMathSetOfPointsND;
class KyrSoftwareConfiguration;

/// Whether two curves, each within its limits, run along each other within a threshold (a
/// distance in space), and where: the confusions of the two curves. Handled pair: two straight
/// curves (lines, p-lines on planes, edge curves over them; see KyrGeoStraightCurve): they have
/// at most one confusion, their common stretch when it is longer than the threshold (see
/// KyrGeoSegmentIntersection with the threshold, raised to the factory's resolution, as
/// tolerance). A crossing or a touch at one point is no confusion.
///
/// Use: create with KyrCreateTryConfusionCrvCrv; Run; GetConfusion; BeginningConfusion and
/// NextConfusion over the confusions, reading their limits and parameter mappings; Remove or
/// delete. Reading before a successful Run, or without a current confusion, raises
/// KyrGeoOperatorsError.
class KyrTryConfusionCrvCrv : public KyrGeoOperator {
 public:
  /// The confusions of `curve1` within `limits1` and `curve2` within `limits2` at `threshold`.
  /// Raises KyrGeoOperatorsError kBadArgument for a null factory or curve,
  /// kUnsupportedOperands for curves that are not straight.
  KyrTryConfusionCrvCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrCurve* curve1, const KyrCrvLimits& limits1, KyrCurve* curve2,
                        const KyrCrvLimits& limits2, double threshold);
  ~KyrTryConfusionCrvCrv() override;

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the curves have a confusion.
  bool GetConfusion() const;
  /// Number of confusions.
  int GetNumberOfConfusions() const;
  /// Goes back before the first confusion.
  void BeginningConfusion();
  /// Steps to the next confusion; false after the last.
  bool NextConfusion();
  /// The limits of the current confusion on `curve` (one of the two curves, else kBadArgument).
  KyrCrvLimits GetConfusionLimits(const KyrCurve* curve) const;
  /// The ends of the current confusion on `curve`: `start` on curve 2 stands where `start` on
  /// curve 1 does (the lower parameter on curve 1), so that on curve 2 it is above `end` when
  /// the curves run in opposite senses.
  void GetConfusionLimits(const KyrCurve* curve, KyrCrvParam& start, KyrCrvParam& end) const;
  /// The parameter mapping of the current confusion in `mapping`: a new set of dimension 2
  /// whose points are (parameter on curve 1, parameter on curve 2) at its start and at its end.
  /// The caller owns it (delete).
  void GetParamMapping(KyrMathSetOfPointsND*& mapping) const;

  /// Asks Run to refuse a merged curve that does not run along both stretches (see
  /// GetEdgeCurve); off at creation.
  void SetDetectInvalidMergedCurve(bool detect) { detectInvalidMerged_ = detect; }
  /// The merged curve of the two stretches made by Run: a new edge curve of the factory on the
  /// line through the middles of the two stretches' matching ends, parametrised as curve 2 (its
  /// parameter at a point is curve 2's parameter at the matching point; orientation 1 against
  /// curve 2). Null when the stretches are not collinear within the threshold (an end of one
  /// farther than the threshold from the other's carrier), when the merged line would be shorter
  /// than the resolution and, with the detection on, when an end of the merged stretch falls
  /// beyond either stretch by more than the threshold (the stretches do not run along each
  /// other). The curve belongs to the factory and outlives the operator.
  KyrEdgeCurve* GetEdgeCurve() const;

 private:
  void MakeMergedCurve();

  struct Confusion {
    double start[2];
    double end[2];
  };

  int IndexOf(const KyrCurve* curve, const char* member) const;
  const Confusion& Current(const char* member) const;

  KyrCurve* curves_[2];
  KyrCrvLimits limits_[2];
  double threshold_;
  std::vector<Confusion> confusions_;
  int cursor_ = -1;
  bool detectInvalidMerged_ = false;
  KyrEdgeCurve* merged_ = nullptr;
};

/// Makes the confusion search of `curve1` within `limits1` and `curve2` within `limits2` at
/// `threshold` on `factory` with `configuration`; the caller releases it with Remove.
KyrTryConfusionCrvCrv* KyrCreateTryConfusionCrvCrv(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrCurve* curve1, const KyrCrvLimits& limits1,
                                                   KyrCurve* curve2, const KyrCrvLimits& limits2,
                                                   double threshold);
