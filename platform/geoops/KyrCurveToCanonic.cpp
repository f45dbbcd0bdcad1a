/*
 * Decides whether a stretch of a curve is a line or a circle and builds that simpler curve in the
 * factory. Both creators end in the same constructor, the edge curve one after turning its two
 * points into parameters. RunOperator tries the line test, then the circle test, and keeps what
 * passes the type filter together with its limits. The kept curve belongs to the operator until
 * GetResult hands it over. Changing a setting resets the run, so settings come before Run and
 * reading after it.
 */
#include "KyrCurveToCanonic.h"

#include <cmath>
#include <utility>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateCurveToCanonic";
constexpr int kSampleIntervals = 32;
constexpr double kTwoPi = 6.28318530717958647692;
}  // namespace

KyrCurveToCanonic::KyrCurveToCanonic(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                     const KyrCrvLimits& limits, KyrSurface* surface, int skill)
    : KyrGeoOperator(factory, configuration, "KyrCurveToCanonic", skill),
      curve_(curve),
      limits_(limits) {
  if (!factory || !curve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (surface) ThrowUnsupportedOperands(kCreator);
}

KyrCurveToCanonic::~KyrCurveToCanonic() {
  // A curve already handed out by GetResult is no longer in result_, so only an untaken one is
  // removed here.
  if (result_ && GetFactory()) GetFactory()->Remove(result_);
}

KyrCurveToCanonic* KyrCreateCurveToCanonic(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrSurface* surface,
                                           int skill) {
  KyrCrvParam a, b;
  // The two GetParam calls also fill a and b, so the parameters are read below only when both
  // points lie on the curve.
  if (!curve || !start || !end || !start->GetParam(curve, a) || !end->GetParam(curve, b))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  return KyrGeoOperator::RunWhenBasic(
      new KyrCurveToCanonic(factory, configuration, curve, KyrCrvLimits(a, b, 0), surface, skill),
      skill);
}

KyrCurveToCanonic* KyrCreateCurveToCanonic(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                           const KyrCrvLimits& limits, KyrSurface* surface,
                                           int skill) {
  return KyrGeoOperator::RunWhenBasic(
      new KyrCurveToCanonic(factory, configuration, curve, limits, surface, skill), skill);
}

void KyrCurveToCanonic::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  // A result found under the old tolerance must not be read as one for the new. The old curve
  // itself stays in result_ until the next RunOperator or the destructor removes it.
  ResetRun();
}

void KyrCurveToCanonic::SetRequestedType(unsigned int type) {
  requestedType_ = type;
  ResetRun();
}

KyrCurve* KyrCurveToCanonic::RecognizeLine() const {
  KyrGeoFactory* factory = GetFactory();
  const double tolerance = tolerance_ > 0.0 ? tolerance_ : factory->GetResolution();
  const KyrMathPoint first = curve_->EvalPoint(limits_.GetLow());
  const KyrMathPoint last = curve_->EvalPoint(limits_.GetHigh());
  const KyrMathVector chord = last - first;
  const double length = chord.Norm();
  // Besides refusing a closed or tiny stretch, this keeps the division by length below away from
  // zero.
  if (length <= factory->GetResolution()) return nullptr;
  const KyrMathVector along = chord * (1.0 / length);
  double reached = 0.0;
  // The two ends define the chord and need no test, so only the 31 inner samples are evaluated.
  for (int i = 1; i < kSampleIntervals; ++i) {
    const KyrMathPoint point = curve_->EvalPoint(limits_.GetParamAt(double(i) / kSampleIntervals));
    const KyrMathVector offset = point - first;
    // The offset splits into s along the chord and a remainder square to it. For a chord from
    // (0,0) to (10,0), the point (5,0.002) has s = 5 and a remainder of 0.002, which fails a
    // tolerance of 0.001.
    const double s = offset.Dot(along);
    if ((offset - along * s).Norm() > tolerance) return nullptr;
    if (s < reached - tolerance) return nullptr;  // the curve turns back along the chord
    reached = std::fmax(reached, s);
  }
  return factory->CreateLine(first, last);
}

// Writes limits only on success, so the caller's default range survives a null answer. An edge
// curve is judged by its reference curve, and the map tells whether the two run in the same sense.
KyrCurve* KyrCurveToCanonic::RecognizeCircle(KyrCrvLimits& limits) const {
  const KyrCurve* support = curve_;
  KyrMapX map;
  if (auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(curve_)) {
    support = edgeCurve->GetReferenceCurve();
    if (!support || !edgeCurve->FindCurve(support, map)) return nullptr;
  }
  const auto* circle = dynamic_cast<const KyrCircle*>(support);
  if (!circle) return nullptr;
  KyrCircle* made = GetFactory()->CreateCircle(
      circle->GetCentre(), KyrMathDirection(circle->GetNormal()), circle->GetRadius());
  if (!made) return nullptr;
  // The new circle is made without a start direction from the old one, so the end angles are read
  // on the new circle and not taken from the source parameters.
  double low = made->InvertPoint(curve_->EvalPoint(limits_.GetLow())).GetParam();
  double high = made->InvertPoint(curve_->EvalPoint(limits_.GetHigh())).GetParam();
  // The arc keeps the sense of the curve's parameter: a map that reverses the circle's sense
  // makes the arc run clockwise about the normal, which is the other arc read forwards.
  if (map.GetOrientation() < 0) std::swap(low, high);
  // An arc across the angle origin gets its end one turn later: low 5.5 and high 0.5 become 5.5
  // and about 6.783. Equal angles, as on a closed circle, become a whole turn.
  if (high <= low) high += kTwoPi;
  limits = KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
  return made;
}

int KyrCurveToCanonic::RunOperator() {
  if (result_) GetFactory()->Remove(result_);
  result_ = nullptr;
  resultLimits_ = KyrCrvLimits();
  // These are the limits that fit a line result; RecognizeCircle replaces them when it succeeds.
  KyrCrvLimits limits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrCurve* found = RecognizeLine();
  if (!found) found = RecognizeCircle(limits);
  // The filter comes after recognition, so a line of an unwanted type is dropped without trying
  // the circle. It is removed from the factory because nobody else holds it.
  if (found && requestedType_ != kAnyType && !found->IsATypeOf(requestedType_)) {
    GetFactory()->Remove(found);
    found = nullptr;
  }
  result_ = found;
  if (found) resultLimits_ = limits;
  return 0;
}

KyrCurve* KyrCurveToCanonic::GetResult() {
  RequireRun("KyrCurveToCanonic::GetResult");
  KyrCurve* result = result_;
  result_ = nullptr;
  return result;
}

KyrCurve* KyrCurveToCanonic::GetResult(KyrCrvLimits& limits) {
  RequireRun("KyrCurveToCanonic::GetResult");
  // The limits are copied first because GetResult clears result_, the sign that a result exists.
  if (result_) limits = resultLimits_;
  return GetResult();
}
