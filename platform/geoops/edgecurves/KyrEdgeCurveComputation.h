#pragma once

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The computation of the edge curve that two curves share over two stretches: the common
/// frame of the edge-curve computations (KyrEdgeCurveComputationCx2 is the one for two curves,
/// made by KyrCreateEdgeCurveComputation).
///
/// The operands (curve A and curve B) are the curves whose parameters the limits give; the
/// result merges the curves handed by SetEdgeCurves (by default the operands themselves), each
/// of which must be its operand or an edge curve holding it.
///
/// Use: create; SetEdgeCurves (optional); SetLimits; SetTolerance; Prepare (optional: Run calls
/// it); Run; read GetEdgeCurve, IsSuccessful, GetDistance; Remove or delete.
class KyrEdgeCurveComputation : public KyrGeoOperator {
 public:
  /// The computation between `curveA` and `curveB` on `factory` with `configuration`;
  /// `identifier` names the operator. Raises KyrGeoOperatorsError kBadArgument for a null
  /// factory or curve.
  KyrEdgeCurveComputation(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrCurve* curveA, KyrCurve* curveB, const char* identifier);
  ~KyrEdgeCurveComputation() override;

  /// The curves that the result merges: `curveA` for curve A (the operand or an edge curve
  /// holding it), `curveB` for curve B; null keeps the operand. Raises kBadArgument for a curve
  /// that neither is nor holds its operand.
  void SetEdgeCurves(KyrCurve* curveA, KyrCurve* curveB);
  /// The stretches: from `startA` to `endA` on curve A, from `startB` to `endB` on curve B, the
  /// start of one standing where the start of the other does (startB is above endB when the
  /// curves run in opposite senses).
  void SetLimits(const KyrCrvParam& startA, const KyrCrvParam& endA, const KyrCrvParam& startB,
                 const KyrCrvParam& endB);
  /// The largest distance (a length) at which the two stretches still count as one curve;
  /// values below the factory's resolution count as the resolution (the default).
  void SetTolerance(double tolerance);
  /// Settles the inputs of the run (the tolerance raised to the factory's resolution).
  void Prepare();

  /// The shared edge curve of the last run (owned by the factory), null when none was made.
  KyrEdgeCurve* GetEdgeCurve() const;
  /// Whether the last run made an edge curve.
  bool IsSuccessful() const;
  /// Gives in `distance` the largest distance between the two stretches that the last run
  /// measured and answers true; answers false, `distance` unchanged, when it measured none.
  bool GetDistance(double& distance) const;

 protected:
  /// Curve A (the operand).
  KyrCurve* GetCurveA() const { return operands_[0]; }
  /// Curve B (the operand).
  KyrCurve* GetCurveB() const { return operands_[1]; }
  /// The curve that the result merges for curve A.
  KyrCurve* GetMergedCurveA() const { return merged_[0]; }
  /// The curve that the result merges for curve B.
  KyrCurve* GetMergedCurveB() const { return merged_[1]; }
  /// Whether limits were given.
  bool HasLimits() const { return limitsSet_; }
  /// The limits given: start A, end A, start B, end B.
  const KyrCrvParam* GetLimits() const { return limits_; }
  /// The tolerance settled by Prepare.
  double GetTolerance() const { return tolerance_; }
  /// Records the edge curve made by a run (may be null).
  void SetResult(KyrEdgeCurve* edgeCurve);
  /// Records the distance measured by a run.
  void SetDistance(double distance);
  /// Clears the results before a run.
  void ClearResults();

 private:
  KyrCurve* operands_[2];
  KyrCurve* merged_[2];
  KyrCrvParam limits_[4];
  bool limitsSet_ = false;
  double tolerance_ = 0.0;
  KyrEdgeCurve* result_ = nullptr;
  bool hasDistance_ = false;
  double distance_ = 0.0;
};
