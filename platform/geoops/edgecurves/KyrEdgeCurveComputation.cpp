/*
 * Holds the inputs and results that a derived computation works on: two operands, the curves
 * merged for them, four limits, a tolerance, and the edge curve and distance found. Public setters
 * store an input and call ResetRun, and the result getters call RequireRun first, so a result is
 * read only against the inputs it came from. The derived run clears the results, settles the
 * tolerance, then records what it finds.
 */
#include "KyrEdgeCurveComputation.h"

#include <algorithm>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"

KyrEdgeCurveComputation::KyrEdgeCurveComputation(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrCurve* curveA, KyrCurve* curveB,
                                                 const char* identifier)
    : KyrGeoOperator(factory, configuration, identifier, kKyrGeoSkillStandard),
      operands_{curveA, curveB},
      merged_{curveA, curveB} {
  if (!factory || !curveA || !curveB)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateEdgeCurveComputation");
}

KyrEdgeCurveComputation::~KyrEdgeCurveComputation() = default;

void KyrEdgeCurveComputation::SetEdgeCurves(KyrCurve* curveA, KyrCurve* curveB) {
  // Null falls back to the operand, not to the curve set earlier, so passing null undoes a former
  // replacement on that side.
  KyrCurve* curves[2] = {curveA ? curveA : operands_[0], curveB ? curveB : operands_[1]};
  for (int i = 0; i < 2; ++i) {
    if (curves[i] == operands_[i]) continue;
    const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(curves[i]);
    if (!edgeCurve || !edgeCurve->HasCurve(operands_[i]))
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                                 "KyrEdgeCurveComputation::SetEdgeCurves");
  }
  // Stored only once both sides have passed, so a throw leaves the former pair whole.
  merged_[0] = curves[0];
  merged_[1] = curves[1];
  ResetRun();
}

void KyrEdgeCurveComputation::SetLimits(const KyrCrvParam& startA, const KyrCrvParam& endA,
                                        const KyrCrvParam& startB, const KyrCrvParam& endB) {
  limits_[0] = startA;
  limits_[1] = endA;
  limits_[2] = startB;
  limits_[3] = endB;
  limitsSet_ = true;
  ResetRun();
}

void KyrEdgeCurveComputation::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

void KyrEdgeCurveComputation::Prepare() {
  // Overwrites the given value; repeating it changes nothing. With a resolution of 0.001, 0
  // becomes 0.001 and 0.01 stays.
  tolerance_ = std::max(tolerance_, GetFactory()->GetResolution());
}

KyrEdgeCurve* KyrEdgeCurveComputation::GetEdgeCurve() const {
  RequireRun("KyrEdgeCurveComputation::GetEdgeCurve");
  return result_;
}

bool KyrEdgeCurveComputation::IsSuccessful() const {
  RequireRun("KyrEdgeCurveComputation::IsSuccessful");
  return result_ != nullptr;
}

// A distance can exist without an edge curve, as when the stretches lie too far apart.
bool KyrEdgeCurveComputation::GetDistance(double& distance) const {
  RequireRun("KyrEdgeCurveComputation::GetDistance");
  if (!hasDistance_) return false;
  distance = distance_;
  return true;
}

void KyrEdgeCurveComputation::SetResult(KyrEdgeCurve* edgeCurve) { result_ = edgeCurve; }

void KyrEdgeCurveComputation::SetDistance(double distance) {
  distance_ = distance;
  hasDistance_ = true;
}

void KyrEdgeCurveComputation::ClearResults() {
  // Only the pointer is dropped, since the factory owns the curve.
  result_ = nullptr;
  hasDistance_ = false;
  distance_ = 0.0;
}
