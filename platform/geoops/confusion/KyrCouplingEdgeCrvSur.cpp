#include "KyrCouplingEdgeCrvSur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCircularCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoCurveSurfaceRoots.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoLineCylinder.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoSegmentPlane.h"
#include "KyrGeoStraightCurve.h"
#include "KyrHostedSurface.h"
#include "KyrMapX.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateCouplingEdgeCrvSur";
constexpr const char* kRun = "KyrCouplingEdgeCrvSur::Run";
}  // namespace

KyrCouplingEdgeCrvSur::KyrCouplingEdgeCrvSur(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start,
                                             KyrPointOnEdgeCurve* end, KyrCurve* curveE,
                                             KyrCurve* curveF, KyrSurface* surface)
    : KyrGeoOperator(factory, configuration, "KyrCouplingEdgeCrvSur", kKyrGeoSkillStandard),
      edgeCurve_(edgeCurve),
      start_(start),
      end_(end),
      curveE_(curveE),
      curveF_(curveF),
      surface_(surface) {
  if (!factory || !edgeCurve || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(start, edgeCurve, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(end, edgeCurve, kCreator);
  KyrMapX map;
  KyrGeoStraightCurve carrier;
  const bool straight = KyrGeoStraightCurve::Of(edgeCurve, carrier);
  // A surface on a host (a round, a draft) is read through its host, whose parameters it has.
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  const bool plane = dynamic_cast<const KyrPlane*>(shape) != nullptr;
  const bool elementary = plane || dynamic_cast<const KyrCylinder*>(shape);
  const bool circleOnPlane = plane && KyrIsCircularCurve(*edgeCurve);
  if (!(straight && elementary) && !circleOnPlane && !MemberOn(map) &&
      !KyrGeoCurveSurfaceRoots::Takes(*shape))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, kCreator);
}

KyrPCurve* KyrCouplingEdgeCrvSur::MemberOn(KyrMapX& map) const {
  for (int i = 1; i <= edgeCurve_->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(edgeCurve_->GetCurve(i));
    if (pcurve && pcurve->GetSurface() == surface_) {
      map = edgeCurve_->GetMap(i);
      return pcurve;
    }
  }
  return nullptr;
}

KyrCouplingEdgeCrvSur::~KyrCouplingEdgeCrvSur() = default;

KyrCouplingEdgeCrvSur* KyrCreateCouplingEdgeCrvSur(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrEdgeCurve* edgeCurve,
                                                   KyrPointOnEdgeCurve* start,
                                                   KyrPointOnEdgeCurve* end, KyrCurve* curveE,
                                                   KyrCurve* curveF, KyrSurface* surface) {
  return new KyrCouplingEdgeCrvSur(factory, configuration, edgeCurve, start, end, curveE, curveF,
                                   surface);
}

void KyrCouplingEdgeCrvSur::SetInputData(KyrPointOnEdgeCurve* point, KyrCurve* curve,
                                         const KyrSurParam& param) {
  if (!point || inputCount_ >= 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrCouplingEdgeCrvSur::SetInputData");
  inputs_[inputCount_++] = Input{point, curve, param};
  ResetRun();
}

void KyrCouplingEdgeCrvSur::SetConfusionPoint(KyrPointOnEdgeCurve* point) {
  confusionPoint_ = point;
  ResetRun();
}

void KyrCouplingEdgeCrvSur::SetTangentCase(int on) {
  tangent_ = on;
  ResetRun();
}

int KyrCouplingEdgeCrvSur::RunOperator() {
  coupled_ = false;
  merged_ = nullptr;
  pcurve_ = nullptr;
  corresponding_[0] = corresponding_[1] = nullptr;
  if (inputCount_ != 2) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(edgeCurve_, carrier);
  const double a = KyrGeoEdgeCurvePoint::ParamOf(inputs_[0].point, edgeCurve_, kRun);
  const double b = KyrGeoEdgeCurvePoint::ParamOf(inputs_[1].point, edgeCurve_, kRun);
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  if (!dynamic_cast<const KyrPlane*>(shape) || !KyrGeoStraightCurve::Of(edgeCurve_, carrier)) {
    RunOnSurface(a, b, carrier);
    return 0;
  }
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shape));
  const KyrGeoSegmentPlane meeting(carrier, std::min(a, b), std::max(a, b), frame, resolution);
  if (carrier.PointAt(a).DistanceTo(carrier.PointAt(b)) <= resolution) {
    // A point: coupled when it lies on the plane.
    coupled_ = meeting.GetKind() != KyrGeoSegmentPlane::Kind::kNone;
    return 0;
  }
  if (meeting.GetKind() != KyrGeoSegmentPlane::Kind::kInPlane) return 0;
  coupled_ = true;
  // The p-line runs in the edge curve's sense, so that the merged curve keeps its parameter.
  const double low = std::min(a, b), high = std::max(a, b);
  Merge(a, b, NewPLine(frame.ParamOf(carrier.PointAt(low)), frame.ParamOf(carrier.PointAt(high))),
        StretchMap(low, high));
  return 0;
}

KyrPCurve* KyrCouplingEdgeCrvSur::NewPLine(const KyrSurParam& from, const KyrSurParam& to) {
  KyrPCurve* pline = GetFactory()->CreatePLine(surface_, from, to);
  if (!pline) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  return pline;
}

KyrMapX KyrCouplingEdgeCrvSur::StretchMap(double low, double high) {
  KyrMapX map;
  KyrMapX::FromPairs(low, 0.0, high, 1.0, map);
  return map;
}

// Not a straight stretch on a plane: the edge curve holds a p-curve of the surface (the stretch
// lies on it), or it is a circle and the surface a plane, or it is straight and lies on a
// meridian of a cylinder (KyrGeoLineCylinder), or any other pair measured by the gap to the
// surface (RunByGap).
void KyrCouplingEdgeCrvSur::RunOnSurface(double a, double b, const KyrGeoStraightCurve& carrier) {
  const double resolution = GetFactory()->GetResolution();
  const double low = std::min(a, b), high = std::max(a, b);
  const bool point =
      edgeCurve_->EvalPoint(KyrCrvParam(a)).DistanceTo(edgeCurve_->EvalPoint(KyrCrvParam(b))) <=
      resolution;
  KyrMapX map;
  if (KyrPCurve* member = MemberOn(map)) {
    // The stretch lies on the surface along its own p-curve.
    coupled_ = true;
    if (point) return;
    Merge(a, b, member, map);
    return;
  }
  KyrGeoStraightCurve line;
  const bool straight = KyrGeoStraightCurve::Of(edgeCurve_, line);
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  if (dynamic_cast<const KyrPlane*>(shape) && KyrIsCircularCurve(*edgeCurve_)) {
    RunCircleOnPlane(a, b);
    return;
  }
  if (!straight || !dynamic_cast<const KyrCylinder*>(shape)) {
    RunByGap(a, b, point);
    return;
  }
  const auto& cylinder = static_cast<const KyrCylinder&>(*shape);
  const KyrGeoLineCylinder meeting(carrier, low, high, cylinder, resolution);
  if (point) {
    KyrSurParam param;
    cylinder.InvertPoint(carrier.PointAt(a), param);
    coupled_ = cylinder.EvalPoint(param).DistanceTo(carrier.PointAt(a)) <= resolution;
    return;
  }
  if (meeting.GetKind() != KyrGeoLineCylinder::Kind::kOnSurface) return;
  coupled_ = true;
  const double u = meeting.GetAngle();
  KyrSurParam from, to;
  cylinder.InvertPoint(carrier.PointAt(low), from);
  cylinder.InvertPoint(carrier.PointAt(high), to);
  Merge(a, b, NewPLine(KyrSurParam(u, from.GetV()), KyrSurParam(u, to.GetV())),
        StretchMap(low, high));
}

// Any other edge curve against a surface whose gap is written (KyrGeoCurveSurfaceRoots::Gap): a
// point stretch is coupled when its point lies within the resolution of the surface; a longer
// one when the edge curve stays within the resolution of it at every sample of the stretch
// (kGapSamples evenly spread, ends included). Such a stretch is merged along the p-line from the
// low end's surface parameter to the high end's when that p-line keeps within the resolution of
// the edge curve at every sample under the stretch's affine map (an end on the seam of a closed
// surface taken at either end of the period); a stretch on the surface no p-line follows raises
// kUnsupportedOperands, since no other p-curve is made here.
void KyrCouplingEdgeCrvSur::RunByGap(double a, double b, bool point) {
  constexpr int kGapSamples = 65;
  const double resolution = GetFactory()->GetResolution();
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  const auto offSurface = [&](double t) {
    return !(std::fabs(KyrGeoCurveSurfaceRoots::Gap(
                 *shape, edgeCurve_->EvalPoint(KyrCrvParam(t)))) <= resolution);
  };
  if (point) {
    coupled_ = !offSurface(a);
    return;
  }
  const double low = std::min(a, b), high = std::max(a, b);
  const auto sample = [&](int k) {
    return k == kGapSamples - 1 ? high : low + (high - low) * k / (kGapSamples - 1);
  };
  for (int k = 0; k < kGapSamples; ++k)
    if (offSurface(sample(k))) return;
  const KyrSurParam& from = a <= b ? inputs_[0].param : inputs_[1].param;
  const KyrSurParam& to = a <= b ? inputs_[1].param : inputs_[0].param;
  const auto follows = [&](const KyrSurParam& p, const KyrSurParam& q) {
    if (p.GetU() == q.GetU() && p.GetV() == q.GetV()) return false;
    for (int k = 0; k < kGapSamples; ++k) {
      const double f = static_cast<double>(k) / (kGapSamples - 1);
      const KyrSurParam along(p.GetU() + f * (q.GetU() - p.GetU()),
                              p.GetV() + f * (q.GetV() - p.GetV()));
      if (!(surface_->EvalPoint(along).DistanceTo(
                edgeCurve_->EvalPoint(KyrCrvParam(sample(k)))) <= resolution))
        return false;
    }
    return true;
  };
  // An end on the seam of a closed surface stands at both ends of the period: the p-line takes
  // the representatives that make it follow the stretch, the ones given first.
  const std::vector<KyrSurParam> froms = SeamRepresentatives(from);
  const std::vector<KyrSurParam> tos = SeamRepresentatives(to);
  for (const KyrSurParam& p : froms)
    for (const KyrSurParam& q : tos)
      if (follows(p, q)) {
        coupled_ = true;
        Merge(a, b, NewPLine(p, q), StretchMap(low, high));
        return;
      }
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, kRun);
}

// `param` and, in each direction in which the surface closes, its value at the other end of the
// period when it lies on the seam (within the resolution read as a parameter length there).
std::vector<KyrSurParam> KyrCouplingEdgeCrvSur::SeamRepresentatives(const KyrSurParam& param) const {
  std::vector<KyrSurParam> representatives{param};
  const bool closed[2] = {surface_->IsClosedU(), surface_->IsClosedV()};
  if (!closed[0] && !closed[1]) return representatives;
  const double resolution = GetFactory()->GetResolution();
  KyrSurLimits limits;
  surface_->GetLimits(limits);
  KyrMathVector du, dv;
  surface_->EvalFirstDerivatives(param, du, dv);
  const double low[2] = {limits.GetLow().GetU(), limits.GetLow().GetV()};
  const double high[2] = {limits.GetHigh().GetU(), limits.GetHigh().GetV()};
  const double speed[2] = {du.Norm(), dv.Norm()};
  for (int d = 0; d < 2; ++d) {
    if (!closed[d]) continue;
    const double slack = speed[d] > 0.0 ? resolution / speed[d] : 0.0;
    const std::size_t count = representatives.size();
    for (std::size_t i = 0; i < count; ++i) {
      double value[2] = {representatives[i].GetU(), representatives[i].GetV()};
      if (std::fabs(value[d] - low[d]) <= slack)
        value[d] = high[d];
      else if (std::fabs(value[d] - high[d]) <= slack)
        value[d] = low[d];
      else
        continue;
      representatives.emplace_back(value[0], value[1]);
    }
  }
  return representatives;
}

// A circular edge curve and a plane: a point stretch (no longer than the resolution along the
// circle) is coupled when its point lies on the plane; a longer one when the whole circle lies in
// the plane (its centre on it, and its points off the plane by no more than the radius times the
// sine of the angle of the normals), along a new p-circle of the plane run in the edge curve's
// sense. A circle that crosses the plane has only the points where it crosses on it: a stretch
// between two of them is not coupled.
void KyrCouplingEdgeCrvSur::RunCircleOnPlane(double a, double b) {
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*KyrSurfaceOnHost::ShapeOf(surface_)));
  const double low = std::min(a, b), high = std::max(a, b);
  const KyrMathPoint from = edgeCurve_->EvalPoint(KyrCrvParam(low));
  // A point is a stretch not longer than the resolution along the circle: a whole turn, whose
  // ends meet, is the whole circle.
  const double speed = edgeCurve_->EvalFirstDerivative(KyrCrvParam(low)).Norm();
  if (speed * (high - low) <= resolution) {
    coupled_ = std::fabs(frame.SignedDistance(from)) <= resolution;
    return;
  }
  KyrMathPoint centre;
  KyrMathVector normal;
  if (!KyrGetCircleOfCurve(*edgeCurve_, centre, normal)) return;
  const KyrMathVector radial = from - centre;
  const double radius = radial.Norm();
  const double sine = normal.Cross(frame.GetNormal()).Norm();
  if (std::fabs(frame.SignedDistance(centre)) > resolution || radius * sine > resolution) return;
  coupled_ = true;
  // The p-circle starts at the stretch's low end and turns with the edge curve (about its
  // normal), its parameter being the angle from there.
  KyrMathVector2D axes[2];
  const KyrMathVector directions[2] = {radial, normal.Cross(radial)};
  for (int k = 0; k < 2; ++k) {
    double du = 0.0, dv = 0.0;
    frame.ParamOfVector(directions[k], du, dv);
    axes[k] = KyrMathVector2D(du, dv);
  }
  KyrPCircle* circle = factory.CreatePCircle(surface_, frame.ParamOf(centre), axes[0], axes[1]);
  if (!circle) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  const double angularSpeed = speed / radius;
  KyrMapX map;
  KyrMapX::FromPairs(low, 0.0, high, angularSpeed * (high - low), map);
  Merge(a, b, circle, map);
}

// The merged curve of the stretch from `a` to `b` of the edge curve and of `pcurve`, whose
// parameter `map` gives from the edge curve's, with a point on it at each input.
void KyrCouplingEdgeCrvSur::Merge(double a, double b, KyrPCurve* pcurve, const KyrMapX& map) {
  KyrGeoFactory& factory = *GetFactory();
  const double low = std::min(a, b), high = std::max(a, b);
  pcurve_ = pcurve;
  merged_ = KyrGeoFactoryProtected(&factory).CreateMergedCurve(
      edgeCurve_, KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high)), pcurve, map);
  if (!merged_) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  const double onCurve[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    corresponding_[k] = factory.CreatePointOnEdgeCurve(edgeCurve_, KyrCrvParam(onCurve[k]), pcurve,
                                                       map.Apply(KyrCrvParam(onCurve[k])), merged_);
    if (!corresponding_[k]) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  }
}

bool KyrCouplingEdgeCrvSur::GetCoupling() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetCoupling");
  return coupled_;
}

KyrEdgeCurve* KyrCouplingEdgeCrvSur::GetMergedCurve() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetMergedCurve");
  return merged_;
}

KyrPCurve* KyrCouplingEdgeCrvSur::GetPCurve() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetPCurve");
  return pcurve_;
}

KyrPointOnEdgeCurve* KyrCouplingEdgeCrvSur::GetCorrespondingPOEC(
    const KyrPointOnEdgeCurve* input) const {
  const char* member = "KyrCouplingEdgeCrvSur::GetCorrespondingPOEC";
  RequireRun(member);
  for (int k = 0; k < inputCount_; ++k) {
    if (inputs_[k].point == input) return corresponding_[k];
  }
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}
