#include "KyrConfusionPropagationCrvCrv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrHostedSurface.h"
#include "KyrMassProperties1D.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrWithinResolution.h"

namespace {
constexpr const char* kCreator = "KyrCreateConfusionPropagation";
constexpr const char* kRun = "KyrConfusionPropagationCrvCrv::Run";
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The room the end of a confusion keeps below the tolerance: the end is sought where the gap is
// the tolerance less a billionth of it and less a few roundings of the coordinates at `at`, so
// that the evaluations of its points that other operators make later (through a point on edge
// curve, an edge curve's map) stay within the tolerance, as the edge-curve computation and the
// merged curve's check require. When the curves start farther apart than that, the end is
// sought at their gap there (curves that keep it stay confused).
double EndTolerance(double tolerance, double startGap, const KyrMathPoint& at) {
  const double scale =
      std::max({1.0, std::fabs(at.GetX()), std::fabs(at.GetY()), std::fabs(at.GetZ())});
  const double room = 1e-9 * tolerance + 16.0 * std::numeric_limits<double>::epsilon() * scale;
  return std::max(tolerance - room, std::min(startGap, tolerance));
}

double ParamOn(const KyrPointOnEdgeCurve* point, const KyrCurve* curve, const char* member) {
  KyrCrvParam param;
  if (!point || !point->GetParam(curve, param))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return param.GetParam();
}

// The largest length s in [0, reach] at which |offset + s along| stays within `tolerance`,
// knowing that it is within it at s = 0 (the distance is convex in s).
double LastLengthWithin(const KyrMathVector& offset, const KyrMathVector& along, double reach,
                        double tolerance) {
  const double a = along.SquareNorm();
  const double b = offset.Dot(along);
  const double c = offset.SquareNorm() - tolerance * tolerance;
  if (a <= 0.0) return reach;
  const double root = (-b + std::sqrt(std::max(b * b - a * c, 0.0))) / a;
  return std::clamp(root, 0.0, reach);
}

// The curve that `curve` reads through its edge curves' reference curves; null when an edge
// curve holds no curve.
const KyrCurve* Carried(const KyrCurve* curve) {
  while (curve && curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve))
    curve = static_cast<const KyrEdgeCurve*>(curve)->GetReferenceCurve();
  return curve;
}

// The number of samples over which the curvature of a curve of no closed form is bounded.
constexpr int kCurvatureSamples = 65;

// One curve walked by its length from its first point towards its second one. Straight and
// circular curves, and p-lines of cylinders (helices), run at a constant speed: the parameter
// is affine in the length, and their curvature is bounded (0, 1 / radius). Other p-curves of
// planes and cylinders (ellipses, p-circles of a cylinder) are walked through their lengths
// computed by quadrature, their curvature taken as unknown. Any other curve (a B-spline curve, a
// p-curve of another surface, a helix, an intersection curve over them: the marched curves) is
// walked through its lengths too, its curvature bounded by twice the largest of
// |C' x C''| / |C'|^3 at kCurvatureSamples evenly spread parameters of the walk (unknown when
// the curve stops at one of them).
class LengthWalk {
 public:
  // Whether the curve is one the walk handles (see the class comment): any curve that reads a
  // curve through its edge curves.
  static bool Handles(const KyrCurve* curve) { return Carried(curve) != nullptr; }

  LengthWalk(const KyrCurve* curve, double from, double to) : curve_(curve), from_(from), to_(to) {
    const double sense = to >= from ? 1.0 : -1.0;
    KyrGeoStraightCurve carrier;
    KyrMathPoint centre;
    KyrMathVector normal;
    const KyrCurve* carried = Carried(curve);
    const auto* pline = dynamic_cast<const KyrPLine*>(carried);
    const auto* cylinder =
        pline ? dynamic_cast<const KyrCylinder*>(KyrSurfaceOnHost::ShapeOf(pline->GetSurface()))
              : nullptr;
    if (KyrGeoStraightCurve::Of(curve, carrier)) {
      curvature_ = 0.0;
    } else if (KyrGetCircleOfCurve(*curve, centre, normal)) {
      const double radius = centre.DistanceTo(curve->EvalPoint(KyrCrvParam(from)));
      curvature_ = radius > 0.0 ? 1.0 / radius : kUnbounded;
    } else if (cylinder) {
      // A helix of the cylinder bends less than its parallels.
      curvature_ = 1.0 / cylinder->GetRadius();
    } else {
      if (!IsPCurveOfPlaneOrCylinder(carried)) curvature_ = SampledCurvatureBound(curve, from, to);
      lengths_ = std::make_unique<KyrMassProperties1D>(nullptr, curve);
      length_ = std::fabs(lengths_->GetLengthFromParams(KyrCrvParam(from), KyrCrvParam(to)));
      sense_ = sense;
      return;
    }
    const double speed = curve->EvalFirstDerivative(KyrCrvParam(from)).Norm();
    length_ = speed * std::fabs(to - from);
    sense_ = sense;
  }

  double Length() const { return length_; }

  // Whether the curve is a p-curve of a plane or a cylinder (an ellipse, a p-circle of a
  // cylinder), whose curvature the walk takes as unknown.
  static bool IsPCurveOfPlaneOrCylinder(const KyrCurve* carried) {
    if (!carried || !carried->IsATypeOf(KyrGeometricTypes::kPCurve)) return false;
    const KyrSurface* surface =
        KyrSurfaceOnHost::ShapeOf(static_cast<const KyrPCurve*>(carried)->GetSurface());
    return dynamic_cast<const KyrPlane*>(surface) || dynamic_cast<const KyrCylinder*>(surface);
  }

  // Twice the largest curvature of `curve` at kCurvatureSamples evenly spread parameters from
  // `from` to `to`; infinite when the curve stops at one of them.
  static double SampledCurvatureBound(const KyrCurve* curve, double from, double to) {
    double largest = 0.0;
    for (int k = 0; k < kCurvatureSamples; ++k) {
      const KyrCrvParam at(from + (to - from) * k / (kCurvatureSamples - 1));
      const KyrMathVector first = curve->EvalFirstDerivative(at);
      const double speed = first.Norm();
      if (!(speed > 0.0)) return kUnbounded;
      const double curvature =
          first.Cross(curve->EvalSecondDerivative(at)).Norm() / (speed * speed * speed);
      if (!std::isfinite(curvature)) return kUnbounded;
      largest = std::max(largest, curvature);
    }
    return 2.0 * largest;
  }

  // The bound of the curvature along the walk (infinite when unknown).
  double Curvature() const { return curvature_; }

  // The parameter at the length `s` (0 <= s <= Length()) from the first point.
  // The length's parameter is sought between the walk's ends only: beyond its second point a
  // curve may be read only by extrapolation (a marched spline's end span), where the quadrature
  // of its lengths may never settle. The last length asked is remembered: a step reads the
  // points at a length, then the tangents there.
  double ParamAt(double s) const {
    if (length_ <= 0.0 || s <= 0.0) return from_;
    if (s >= length_) return to_;
    if (!lengths_) return from_ + (to_ - from_) * (s / length_);
    if (s == lastLength_) return lastParam_;
    const double t =
        lengths_->GetParamFromLength(KyrCrvParam(from_), sense_ * s, KyrCrvParam(to_)).GetParam();
    lastLength_ = s;
    lastParam_ = std::clamp(t, std::min(from_, to_), std::max(from_, to_));
    return lastParam_;
  }
  KyrMathPoint PointAt(double s) const { return curve_->EvalPoint(KyrCrvParam(ParamAt(s))); }
  // The unit tangent in the sense of the walk at the length `s` (null where the curve stops).
  KyrMathVector TangentAt(double s) const {
    KyrMathVector tangent = curve_->EvalFirstDerivative(KyrCrvParam(ParamAt(s))) * sense_;
    const double norm = tangent.Norm();
    if (norm > 0.0) tangent *= 1.0 / norm;
    return tangent;
  }

  // The parameter of the foot on the curve, within the walk, of `point`, which stands near the
  // curve's point at `guess`: Newton's steps on C'(t) . (C(t) - point) from there.
  double FootOf(const KyrMathPoint& point, double guess) const {
    const double low = std::min(from_, to_);
    const double high = std::max(from_, to_);
    double t = guess;
    for (int i = 0; i < 32; ++i) {
      const KyrCrvParam at(t);
      const KyrMathVector gap = curve_->EvalPoint(at) - point;
      const KyrMathVector first = curve_->EvalFirstDerivative(at);
      const double slope = curve_->EvalSecondDerivative(at).Dot(gap) + first.SquareNorm();
      if (slope <= 0.0) break;
      const double next = std::clamp(t - first.Dot(gap) / slope, low, high);
      const bool settled = std::fabs(next - t) <= 1e-14 * std::max(1.0, std::fabs(t));
      t = next;
      if (settled) break;
    }
    // Newton's steps may settle on a farther foot: the nearer of it and the guess is kept.
    if (curve_->EvalPoint(KyrCrvParam(t)).DistanceTo(point) >
        curve_->EvalPoint(KyrCrvParam(guess)).DistanceTo(point))
      t = guess;
    return std::clamp(t, low, high);
  }

 private:
  const KyrCurve* curve_;
  double from_;
  double to_;
  double sense_ = 1.0;
  double length_ = 0.0;
  double curvature_ = kUnbounded;
  std::unique_ptr<KyrMassProperties1D> lengths_;
  mutable double lastLength_ = -1.0;
  mutable double lastParam_ = 0.0;
};

// The largest length s in [0, reach] up to which the points of the two walks at the same length
// stay within `tolerance`, knowing that they are within it at 0. The walk steps from a length
// where they are d apart as far as the gap cannot reach the tolerance: the gap grows by at most
// g h + K h^2 / 2 over a step h, g the difference of the unit tangents and K the sum of the
// curvatures' bounds, and by at most 2 h; a step is at least an eighth of the tolerance, and
// the length where the gap reaches the tolerance within a step is found by bisection.
double LastLengthWithin(const LengthWalk& walk1, const LengthWalk& walk2, double reach,
                        double tolerance, double resolution) {
  auto gapAt = [&](double s) { return walk1.PointAt(s).DistanceTo(walk2.PointAt(s)); };
  const double bend = walk1.Curvature() + walk2.Curvature();
  const double shortest = tolerance / 8.0;
  double s = 0.0;
  double gap = gapAt(0.0);
  while (s < reach) {
    const double room = std::max(tolerance - gap, 0.0);
    const double g = (walk1.TangentAt(s) - walk2.TangentAt(s)).Norm();
    double step = room / 2.0;
    if (std::isfinite(bend)) {
      const double root = std::sqrt(g * g + 2.0 * bend * room);
      if (g + root > 0.0)
        step = std::max(step, 2.0 * room / (g + root));
      else
        step = reach;
    }
    step = std::min(std::max(step, shortest), reach - s);
    const double next = step >= reach - s ? reach : s + step;
    const double nextGap = gapAt(next);
    if (nextGap > tolerance) {
      double inner = s;
      double outer = next;
      for (int i = 0; i < 60 && outer - inner > resolution * 1e-6; ++i) {
        const double middle = 0.5 * (inner + outer);
        if (gapAt(middle) > tolerance)
          outer = middle;
        else
          inner = middle;
      }
      return inner;
    }
    s = next;
    gap = nextGap;
  }
  return reach;
}
}  // namespace

KyrConfusionPropagationCrvCrv::KyrConfusionPropagationCrvCrv(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* first1,
    KyrPointOnEdgeCurve* second1, KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
    KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPropagationCrvCrv", kKyrGeoSkillStandard),
      firsts_{first1, first2},
      seconds_{second1, second2},
      curves_{curve1, curve2},
      tolerance_(tolerance) {
  if (!factory || !curve1 || !curve2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  for (int k = 0; k < 2; ++k) {
    ParamOn(firsts_[k], curves_[k], kCreator);
    ParamOn(seconds_[k], curves_[k], kCreator);
    if (!firsts_[k]->GetEdgeCurve())
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  }
  if (!LengthWalk::Handles(curve1) || !LengthWalk::Handles(curve2))
    ThrowUnsupportedOperands(kCreator);
}

KyrConfusionPropagationCrvCrv::~KyrConfusionPropagationCrvCrv() = default;

KyrConfusionPropagationCrvCrv* KyrCreateConfusionPropagation(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* first1,
    KyrPointOnEdgeCurve* second1, KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
    KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance) {
  return new KyrConfusionPropagationCrvCrv(factory, configuration, first1, second1, curve1, first2,
                                           second2, curve2, tolerance);
}

void RemoveConfusionPropagation(KyrConfusionPropagationCrvCrv* propagation) {
  if (propagation) propagation->Remove();
}

void KyrConfusionPropagationCrvCrv::FillParamMapping(KyrMathSetOfPointsND* mapping) {
  if (mapping && mapping->GetDimension() != 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrConfusionPropagationCrvCrv::FillParamMapping");
  mapping_ = mapping;
  ResetRun();
}

KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::PointAt(int side, double param) const {
  const KyrMathPoint position = curves_[side]->EvalPoint(KyrCrvParam(param));
  const double resolution = GetFactory()->GetResolution();
  if (KyrWithinResolution::IsWithin(position.DistanceTo(firsts_[side]->GetMathPoint()), resolution))
    return firsts_[side];
  if (KyrWithinResolution::IsWithin(position.DistanceTo(seconds_[side]->GetMathPoint()),
                                    resolution))
    return seconds_[side];
  KyrPointOnEdgeCurve* point = GetFactory()->CreatePointOnEdgeCurve(
      curves_[side], KyrCrvParam(param), firsts_[side]->GetEdgeCurve());
  if (!point) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  return point;
}

int KyrConfusionPropagationCrvCrv::RunOperator() {
  confused_ = false;
  ends_[0] = ends_[1] = projectionEnds_[0] = projectionEnds_[1] = nullptr;
  const double resolution = GetFactory()->GetResolution();
  const double tolerance = std::max(tolerance_, resolution);
  double from[2], to[2];
  for (int k = 0; k < 2; ++k) {
    from[k] = ParamOn(firsts_[k], curves_[k], kRun);
    to[k] = ParamOn(seconds_[k], curves_[k], kRun);
  }
  double ends[2], projected[2];
  KyrGeoStraightCurve carriers[2];
  if (KyrGeoStraightCurve::Of(curves_[0], carriers[0]) &&
      KyrGeoStraightCurve::Of(curves_[1], carriers[1])) {
    if (!PropagateStraight(carriers, from, to, tolerance, ends, projected)) return 0;
  } else {
    const LengthWalk walks[2] = {LengthWalk(curves_[0], from[0], to[0]),
                                 LengthWalk(curves_[1], from[1], to[1])};
    if (walks[0].PointAt(0.0).DistanceTo(walks[1].PointAt(0.0)) > tolerance) return 0;
    // Curves that leave their common point in opposite senses part there.
    double reach = std::min(walks[0].Length(), walks[1].Length());
    if (walks[0].TangentAt(0.0).Dot(walks[1].TangentAt(0.0)) < 0.0) reach = 0.0;
    const double startGap = walks[0].PointAt(0.0).DistanceTo(walks[1].PointAt(0.0));
    const double s =
        LastLengthWithin(walks[0], walks[1], reach,
                         EndTolerance(tolerance, startGap, walks[0].PointAt(0.0)), resolution);
    for (int k = 0; k < 2; ++k) ends[k] = walks[k].ParamAt(s);
    KeepEndsWithin(from, ends, tolerance);
    for (int k = 0; k < 2; ++k)
      projected[k] = walks[k].FootOf(curves_[1 - k]->EvalPoint(KyrCrvParam(ends[1 - k])), ends[k]);
  }
  confused_ = true;
  for (int k = 0; k < 2; ++k) {
    ends_[k] = PointAt(k, ends[k]);
    ends[k] = ParamOn(ends_[k], curves_[k], kRun);
    projectionEnds_[k] = PointAt(k, projected[k]);
  }
  if (mapping_) {
    mapping_->Clear();
    mapping_->AddPoint(from[0], from[1]);
    mapping_->AddPoint(ends[0], ends[1]);
  }
  return 0;
}

// Two straight curves: the points at the same length s from the first points stand apart by
// offset + s (d2 - d1), whose norm is convex in s, so the end of the confusion is a root of a
// quadratic. False when the first points are apart.
bool KyrConfusionPropagationCrvCrv::PropagateStraight(const KyrGeoStraightCurve carriers[2],
                                                      const double from[2], const double to[2],
                                                      double tolerance, double ends[2],
                                                      double projected[2]) const {
  double length[2];
  KyrMathPoint starts[2];
  KyrMathVector directions[2];
  for (int k = 0; k < 2; ++k) {
    starts[k] = carriers[k].PointAt(from[k]);
    directions[k] = carriers[k].PointAt(to[k]) - starts[k];
    length[k] = directions[k].Norm();
    if (length[k] > 0.0) directions[k] *= 1.0 / length[k];
  }
  const KyrMathVector offset = starts[1] - starts[0];
  if (offset.Norm() > tolerance) return false;
  double reach = std::min(length[0], length[1]);
  if (directions[0].Dot(directions[1]) < 0.0) reach = 0.0;
  const double s = LastLengthWithin(offset, directions[1] - directions[0], reach,
                                    EndTolerance(tolerance, offset.Norm(), starts[0]));
  for (int k = 0; k < 2; ++k)
    ends[k] = length[k] > 0.0 ? from[k] + (to[k] - from[k]) * (s / length[k]) : from[k];
  KeepEndsWithin(from, ends, tolerance);
  for (int k = 0; k < 2; ++k) {
    const double foot = carriers[k].ParamOf(carriers[1 - k].PointAt(ends[1 - k]));
    projected[k] = std::clamp(foot, std::min(from[k], to[k]), std::max(from[k], to[k]));
  }
  return true;
}

// The ends found are checked as every other operator checks two points within a tolerance: by
// the distance of the curves' evaluated points. Where rounding left them farther apart, the ends
// go back towards the common point (by bisection of the fraction of the way) until they pass.
void KyrConfusionPropagationCrvCrv::KeepEndsWithin(const double from[2], double ends[2],
                                                   double tolerance) const {
  const double reached[2] = {ends[0], ends[1]};
  auto gapAt = [&](double fraction) {
    double at[2];
    for (int k = 0; k < 2; ++k) at[k] = from[k] + fraction * (reached[k] - from[k]);
    return curves_[0]
        ->EvalPoint(KyrCrvParam(at[0]))
        .DistanceTo(curves_[1]->EvalPoint(KyrCrvParam(at[1])));
  };
  if (gapAt(1.0) <= tolerance) return;
  double inner = 0.0;
  double outer = 1.0;
  for (int i = 0; i < 64; ++i) {
    const double middle = 0.5 * (inner + outer);
    if (gapAt(middle) <= tolerance)
      inner = middle;
    else
      outer = middle;
  }
  for (int k = 0; k < 2; ++k) ends[k] = from[k] + inner * (reached[k] - from[k]);
}

bool KyrConfusionPropagationCrvCrv::GetConfusion() const {
  RequireRun("KyrConfusionPropagationCrvCrv::GetConfusion");
  return confused_;
}

int KyrConfusionPropagationCrvCrv::IndexOf(const KyrEdgeCurve* edgeCurve,
                                           const char* member) const {
  RequireRun(member);
  if (edgeCurve && edgeCurve == firsts_[0]->GetEdgeCurve()) return 0;
  if (edgeCurve && edgeCurve == firsts_[1]->GetEdgeCurve()) return 1;
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}

KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::GetConfusionEndOnCurve(
    const KyrEdgeCurve* edgeCurve) const {
  return ends_[IndexOf(edgeCurve, "KyrConfusionPropagationCrvCrv::GetConfusionEndOnCurve")];
}

KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::GetConfusionProjectionEndOnCurve(
    const KyrEdgeCurve* edgeCurve) const {
  return projectionEnds_[IndexOf(
      edgeCurve, "KyrConfusionPropagationCrvCrv::GetConfusionProjectionEndOnCurve")];
}
