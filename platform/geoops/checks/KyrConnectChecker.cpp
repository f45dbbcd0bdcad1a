/*
 * Measures how much the curvatures of two surfaces across a shared edge differ. The constructor
 * refuses inconsistent operands and turns the two end points into a parameter range on the first
 * p-curve. RunOperator steps through that range, Measure fills one Sample per step with the help
 * of NormalCurvature, and GetMinMaxCurvature picks the extremes from samples_. ok_ becomes true
 * only when a run leaves at least one sample, and the reader depends on it.
 */
#include "KyrConnectChecker.h"

#include <algorithm>
#include <cmath>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

namespace {
constexpr const char* kCreator = "KyrCreateConnectChecker";
constexpr int kSampleIntervals = 10;

[[noreturn]] void Refuse(const char* member) {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}

// The normal curvature of `surface` at `param` in the direction `direction` of its tangent
// plane, signed with `normal` (the surface's unit normal there).
double NormalCurvature(const KyrSurface& surface, const KyrSurParam& param, const KyrMathVector& su,
                       const KyrMathVector& sv, const KyrMathVector& normal,
                       const KyrMathVector& direction) {
  KyrMathVector suu, suv, svv;
  surface.EvalSecondDerivatives(param, suu, suv, svv);
  // The direction in the (su, sv) frame, from the first fundamental form.
  const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv);
  const double bu = direction.Dot(su), bv = direction.Dot(sv);
  // Cramer's rule on direction = a su + b sv, after taking dot products with su and sv. The
  // determinant is the squared length of su x sv; Measure turns away a zero normal before it calls
  // this function.
  const double determinant = e * g - f * f;
  const double a = (g * bu - f * bv) / determinant;
  const double b = (e * bv - f * bu) / determinant;
  const double first = e * a * a + 2.0 * f * a * b + g * b * b;
  const double second =
      suu.Dot(normal) * a * a + 2.0 * suv.Dot(normal) * a * b + svv.Dot(normal) * b * b;
  // The quotient does not depend on the length or sense of the direction. On a cylinder of radius
  // 5 with the angle as u, su and suu have length 5; round the circle a = 0.2, first = 25 x 0.04 =
  // 1 and, with the normal outward, second = -5 x 0.04 = -0.2, the curvature.
  return second / first;
}
}  // namespace

KyrConnectChecker::KyrConnectChecker(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration,
                                     KyrEdgeCurve* edgeCurve, KyrSurface* surface1,
                                     KyrSurface* surface2, KyrPointOnEdgeCurve* start,
                                     KyrPointOnEdgeCurve* end, KyrCurve* curve1, KyrCurve* curve2,
                                     int side1, int side2)
    : KyrGeoOperator(factory, configuration, "KyrConnectChecker", kKyrGeoSkillAdvanced),
      edgeCurve_(edgeCurve),
      surfaces_{surface1, surface2},
      curves_{dynamic_cast<KyrPCurve*>(curve1), dynamic_cast<KyrPCurve*>(curve2)},
      sides_{side1, side2} {
  if (!factory || !edgeCurve || !surface1 || !surface2 || !start || !end) Refuse(kCreator);
  for (int k = 0; k < 2; ++k) {
    // The casts above left null for a curve that is no p-curve. The surface test matters later:
    // Measure feeds the p-curve's parameters straight to surfaces_[k].
    if (!curves_[k] || curves_[k]->GetSurface() != surfaces_[k]) Refuse(kCreator);
    if (!edgeCurve->HasCurve(curves_[k]) || curves_[k] == static_cast<KyrCurve*>(edgeCurve))
      Refuse(kCreator);
    if (sides_[k] != -1 && sides_[k] != 1) Refuse(kCreator);
  }
  // Both ends are read on the first curve, so range_ holds parameters of curves_[0]; GetParam
  // fills it as part of the test.
  KyrPointOnEdgeCurve* ends[2] = {start, end};
  for (int k = 0; k < 2; ++k)
    if (ends[k]->GetEdgeCurve() != edgeCurve || !ends[k]->GetParam(curves_[0], range_[k]))
      Refuse(kCreator);
}

KyrConnectChecker::~KyrConnectChecker() = default;

KyrConnectChecker* KyrCreateConnectChecker(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrEdgeCurve* edgeCurve, KyrSurface* surface1,
                                           KyrSurface* surface2, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrCurve* curve1,
                                           KyrCurve* curve2, int side1, int side2) {
  return new KyrConnectChecker(factory, configuration, edgeCurve, surface1, surface2, start, end,
                               curve1, curve2, side1, side2);
}

void KyrConnectChecker::SetDiscretizationType(int type) {
  discretization_ = type;
  ResetRun();
}

void KyrConnectChecker::SetEvaluationType(int type) {
  evaluation_ = type;
  ResetRun();
}

void KyrConnectChecker::SetNewSpecifications(int value) {
  specifications_ = value;
  ResetRun();
}

void KyrConnectChecker::SetCurvatureTolerances(double tolerance, double largest) {
  // Written as negations so that NaN is refused too. The strict order keeps `largest` above 0,
  // which std::clamp in Measure needs for its bounds.
  if (!(tolerance >= 0.0) || !(largest > tolerance))
    Refuse("KyrConnectChecker::SetCurvatureTolerances");
  tolerance_ = tolerance;
  largest_ = largest;
  ResetRun();
}

// Measures one sample at `param` of the first curve. False when the sample cannot be measured
// (a degenerate surface, a parameter the maps do not carry); `tangent` is false when the two
// surfaces do not meet tangentially there.
bool KyrConnectChecker::Measure(const KyrCrvParam& param, Sample& sample, bool& tangent) const {
  tangent = true;
  KyrCrvParam params[2] = {param, KyrCrvParam()};
  if (!edgeCurve_->ConvertParam(curves_[0], param, curves_[1], params[1])) return false;
  double curvatures[2] = {0.0, 0.0};
  KyrMathVector reference;
  for (int k = 0; k < 2; ++k) {
    const KyrSurParam uv = curves_[k]->EvalParam(params[k]);
    KyrMathVector su, sv;
    surfaces_[k]->EvalFirstDerivatives(uv, su, sv);
    KyrMathVector normal = su ^ sv;
    if (normal.Normalize() <= 0.0) return false;
    double du = 0.0, dv = 0.0;
    curves_[k]->EvalParamFirstDerivative(params[k], du, dv);
    // Chain rule: the p-curve's (du, dv) carried into space gives the edge tangent.
    KyrMathVector along = su * du + sv * dv;
    if (along.Normalize() <= 0.0) return false;
    KyrMathVector across = normal ^ along;
    if (across.Normalize() <= 0.0) return false;
    double sign = 1.0;
    if (k == 0) {
      reference = normal;
      sample.point = surfaces_[0]->EvalPoint(uv);
      sample.direction = across;
    } else {
      // The sine is also 0 for opposite normals, so surfaces oriented against each other still
      // count as tangent; the sign below makes up for it. Without it, one shape with opposite
      // normals would give 0.2 and -0.2 instead of two equal values.
      const double sine = (reference ^ normal).Norm();
      if (sine > std::sin(GetFactory()->GetTolerance().GetAngleTolerance())) tangent = false;
      if (reference.Dot(normal) < 0.0) sign = -1.0;
    }
    curvatures[k] = sign * NormalCurvature(*surfaces_[k], uv, su, sv, normal, across);
    curvatures[k] = std::clamp(curvatures[k], -largest_, largest_);
  }
  const double gap = std::fabs(curvatures[0] - curvatures[1]);
  const double larger = std::max(std::fabs(curvatures[0]), std::fabs(curvatures[1]));
  // With tolerance_ at 0, curvatures 0.2 and 0.15 give 100 x 0.05 / 0.2 = 25. Opposite signs can
  // take the value up to 200, as 0.2 and -0.2 do.
  sample.gap = gap <= tolerance_ || larger <= 0.0 ? 0.0 : 100.0 * gap / larger;
  return true;
}

int KyrConnectChecker::RunOperator() {
  if (discretization_ != 1 || evaluation_ != 4) Refuse("KyrConnectChecker::Run");
  samples_.clear();
  ok_ = false;
  for (int i = 0; i <= kSampleIntervals; ++i) {
    KyrCrvParam param;
    param.SetParam(static_cast<double>(i) / kSampleIntervals, range_[0], range_[1]);
    Sample sample{};
    bool tangent = true;
    const bool measured = Measure(param, sample, tangent);
    // Tested before `measured`, since Measure returns true for a sample that is not tangent. One
    // such sample fails the whole run and drops those already taken.
    if (!tangent) {
      samples_.clear();
      return 1;
    }
    if (measured) samples_.push_back(sample);
  }
  if (samples_.empty()) return 1;
  ok_ = true;
  return 0;
}

void KyrConnectChecker::GetMinMaxCurvature(double& low, double& high, KyrMathPoint* points,
                                           KyrMathVector* directions) const {
  RequireRun("KyrConnectChecker::GetMinMaxCurvature");
  // ok_ guarantees that samples_ is not empty, so the iterators below can be dereferenced.
  if (!ok_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kNotRun,
                               "KyrConnectChecker::GetMinMaxCurvature");
  // On ties std::minmax_element takes the first smallest and the last largest, so equal gaps
  // everywhere give the first and the last sample.
  auto [lowest, highest] =
      std::minmax_element(samples_.begin(), samples_.end(),
                          [](const Sample& a, const Sample& b) { return a.gap < b.gap; });
  low = lowest->gap;
  high = highest->gap;
  if (points) {
    points[0] = lowest->point;
    points[1] = highest->point;
  }
  if (directions) {
    directions[0] = lowest->direction;
    directions[1] = highest->direction;
  }
}
