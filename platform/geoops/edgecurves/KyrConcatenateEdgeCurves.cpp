#include "KyrConcatenateEdgeCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "KyrCircle.h"
#include "KyrCircularCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoStraightCurve.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

namespace {

// The distance from `point` to the circle of centre `centre`, unit normal `normal` and radius
// `radius`.
double DistanceToCircle(const KyrMathPoint& point, const KyrMathPoint& centre,
                        const KyrMathVector& normal, double radius) {
  const KyrMathVector offset = point - centre;
  const double height = offset.Dot(normal);
  const double across = (offset - normal * height).Norm() - radius;
  return std::sqrt(height * height + across * across);
}

// The angle swept from `from` to `to` about `axis` through `centre`, counterclockwise, in
// (0, 2 pi].
double SweptAngle(const KyrMathPoint& centre, const KyrMathVector& axis, const KyrMathPoint& from,
                  const KyrMathPoint& to) {
  const KyrMathVector a = from - centre;
  const KyrMathVector b = to - centre;
  double angle = std::atan2(a.Cross(b).Dot(axis), a.Dot(b));
  if (angle <= 0.0) angle += 2.0 * std::numbers::pi;
  return angle;
}

// The tangent of `curve` at `at`, turned the way the curve is run from `from` to `to` (points
// on it); false when a point is not on the curve or the two coincide in parameter.
bool RunTangent(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* from, KyrPointOnEdgeCurve* to,
                KyrPointOnEdgeCurve* at, KyrMathVector& tangent) {
  KyrCrvParam t0, t1, t;
  if (!from->GetParam(curve, t0) || !to->GetParam(curve, t1) || !at->GetParam(curve, t))
    return false;
  if (t0.GetParam() == t1.GetParam()) return false;
  tangent = curve->EvalFirstDerivative(t);
  if (t1.GetParam() < t0.GetParam()) tangent = tangent * -1.0;
  return true;
}

// Two arcs of one circle run one after the other: the first from `firstFar` to `firstShared`,
// the second from `secondShared` to `secondFar`, in one sense, together at most once around.
bool CircularRun(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                 KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                 KyrPointOnEdgeCurve* secondShared, KyrPointOnEdgeCurve* secondFar,
                 double resolution) {
  KyrMathPoint c1, c2;
  KyrMathVector n1, n2;
  if (!KyrGetCircleOfCurve(*first, c1, n1) || !KyrGetCircleOfCurve(*second, c2, n2)) return false;
  const KyrMathPoint f1 = firstFar->GetMathPoint();
  const KyrMathPoint s1 = firstShared->GetMathPoint();
  const KyrMathPoint s2 = secondShared->GetMathPoint();
  const KyrMathPoint f2 = secondFar->GetMathPoint();
  const double r1 = (s1 - c1).Norm();
  const double r2 = (s2 - c2).Norm();
  if (KyrWithinResolution::IsBeyond((c2 - c1).Norm(), resolution) ||
      KyrWithinResolution::IsBeyond(std::fabs(r2 - r1), resolution) ||
      KyrWithinResolution::IsBeyond(n1.Cross(n2).Norm() * r1, resolution))
    return false;
  if (KyrWithinResolution::IsBeyond((s2 - s1).Norm(), resolution) ||
      (f1 - s1).Norm() <= resolution || (f2 - s2).Norm() <= resolution)
    return false;
  if (KyrWithinResolution::IsBeyond(DistanceToCircle(f1, c2, n2, r2), resolution) ||
      KyrWithinResolution::IsBeyond(DistanceToCircle(f2, c1, n1, r1), resolution))
    return false;
  KyrMathVector t1, t2;
  if (!RunTangent(first, firstFar, firstShared, firstShared, t1) ||
      !RunTangent(second, secondShared, secondFar, secondShared, t2) || t1.Dot(t2) <= 0.0)
    return false;
  KyrMathVector axis = (s1 - c1).Cross(t1);
  if (axis.Norm() == 0.0) return false;
  axis = axis * (1.0 / axis.Norm());
  return SweptAngle(c1, axis, f1, s1) + SweptAngle(c1, axis, s2, f2) <=
         2.0 * std::numbers::pi + resolution / r1;
}

// The parameters on `curve` (a curve of `edge`) of `from` and `to`, points on `edge`; false when
// either is not on it.
bool ParamsOn(KyrEdgeCurve* edge, const KyrCurve* curve, KyrPointOnEdgeCurve* from,
              KyrPointOnEdgeCurve* to, double& a, double& b) {
  KyrCrvParam t0, t1, s0, s1;
  if (!from->GetParam(edge, t0) || !to->GetParam(edge, t1)) return false;
  if (!edge->ConvertParam(edge, t0, curve, s0) || !edge->ConvertParam(edge, t1, curve, s1))
    return false;
  a = s0.GetParam();
  b = s1.GetParam();
  return true;
}

// Two stretches of one curve run one after the other: the first from `a` to `b`, the second from
// `c` (where the first stops) to `d`, in one sense, neither a point, and the second does not come
// back over the first (no inner sample of it within the resolution of the first), which a curve
// that closes on itself would do past one turn.
bool StretchesRunOn(const KyrCurve& curve, double a, double b, double c, double d,
                    double resolution) {
  constexpr int kSamples = 32;
  const KyrMathPoint pb = curve.EvalPoint(KyrCrvParam(b));
  if (KyrWithinResolution::IsBeyond(pb.DistanceTo(curve.EvalPoint(KyrCrvParam(c))), resolution))
    return false;
  if (a == b || c == d || (b - a) * (d - c) <= 0.0) return false;
  if (curve.EvalPoint(KyrCrvParam(a)).DistanceTo(pb) <= resolution ||
      curve.EvalPoint(KyrCrvParam(d)).DistanceTo(pb) <= resolution)
    return false;
  for (int i = 1; i < kSamples; ++i) {
    const KyrMathPoint sample = curve.EvalPoint(KyrCrvParam(c + (d - c) * i / kSamples));
    double param = a;
    if (KyrNearestOnCurve(curve, a, b, sample, param) <= resolution) return false;
  }
  return true;
}

// A curve that both edge curves are made of (a leaf curve of each, the same object) along which
// the two stretches run one after the other.
bool SharedCurveRun(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                    KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                    KyrPointOnEdgeCurve* secondShared, KyrPointOnEdgeCurve* secondFar,
                    double resolution) {
  KyrEdgeCurveIterator leaves(first, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    if (!second->HasCurve(leaf)) continue;
    double a, b, c, d;
    if (!ParamsOn(first, leaf, firstFar, firstShared, a, b) ||
        !ParamsOn(second, leaf, secondShared, secondFar, c, d))
      continue;
    if (StretchesRunOn(*leaf, a, b, c, d, resolution)) return true;
  }
  return false;
}

// The place on `surface` of the point of the (u, v) segment from `p` to `q` at `ratio`.
KyrMathPoint PointOnSegment(const KyrSurface& surface, const KyrSurParam& p, const KyrSurParam& q,
                            double ratio) {
  return surface.EvalPoint(KyrSurParam(p.GetU() + ratio * (q.GetU() - p.GetU()),
                                       p.GetV() + ratio * (q.GetV() - p.GetV())));
}

// Two p-lines of one surface, one of each edge curve, that continue each other as one p-line:
// the (u, v) segment from the first's far point to the second's far point passes, on the surface,
// within the resolution of the shared point and of the middles of both stretches, and the shared
// point lies strictly between the far points along it.
bool PLineRun(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar, KyrPointOnEdgeCurve* firstShared,
              KyrEdgeCurve* second, KyrPointOnEdgeCurve* secondShared,
              KyrPointOnEdgeCurve* secondFar, double resolution) {
  KyrEdgeCurveIterator firstLeaves(first, 1);
  while (KyrCurve* leaf1 = firstLeaves.Next()) {
    auto* pline1 = dynamic_cast<KyrPLine*>(leaf1);
    if (!pline1 || !pline1->GetSurface()) continue;
    KyrEdgeCurveIterator secondLeaves(second, 1);
    secondLeaves.SetRequiredSurface(pline1->GetSurface());
    while (KyrCurve* leaf2 = secondLeaves.Next()) {
      auto* pline2 = dynamic_cast<KyrPLine*>(leaf2);
      if (!pline2) continue;
      double a, b, c, d;
      if (!ParamsOn(first, pline1, firstFar, firstShared, a, b) ||
          !ParamsOn(second, pline2, secondShared, secondFar, c, d) || a == b || c == d)
        continue;
      const KyrSurface& surface = *pline1->GetSurface();
      const KyrSurParam far1 = pline1->EvalParam(KyrCrvParam(a));
      const KyrSurParam shared1 = pline1->EvalParam(KyrCrvParam(b));
      const KyrSurParam far2 = pline2->EvalParam(KyrCrvParam(d));
      const KyrMathVector2D run(far2.GetU() - far1.GetU(), far2.GetV() - far1.GetV());
      const double square = run.Dot(run);
      if (square == 0.0) continue;
      const KyrMathVector2D toShared(shared1.GetU() - far1.GetU(), shared1.GetV() - far1.GetV());
      const double ratio = toShared.Dot(run) / square;
      if (ratio <= 0.0 || ratio >= 1.0) continue;
      const KyrMathPoint shared = firstShared->GetMathPoint();
      const KyrMathPoint middle1 = pline1->EvalPoint(KyrCrvParam(0.5 * (a + b)));
      const KyrMathPoint middle2 = pline2->EvalPoint(KyrCrvParam(0.5 * (c + d)));
      if (KyrWithinResolution::IsWithin(
              PointOnSegment(surface, far1, far2, ratio).DistanceTo(shared), resolution) &&
          KyrWithinResolution::IsWithin(
              PointOnSegment(surface, far1, far2, 0.5 * ratio).DistanceTo(middle1), resolution) &&
          KyrWithinResolution::IsWithin(
              PointOnSegment(surface, far1, far2, 0.5 * (1.0 + ratio)).DistanceTo(middle2),
              resolution))
        return true;
    }
  }
  return false;
}

}  // namespace

int KyrConcatenateEdgeCurves::IsConcatenable(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                                             KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                                             KyrPointOnEdgeCurve* secondShared,
                                             KyrPointOnEdgeCurve* secondFar,
                                             KyrSoftwareConfiguration*, KyrListPtrKyrCurve* curves,
                                             int& nbSubCrv) {
  nbSubCrv = 0;
  if (!first || !second || !firstFar || !firstShared || !secondShared || !secondFar) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const KyrGeoFactory* factory = first->GetFactory();
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  KyrGeoStraightCurve lines[2];
  const bool straight[2] = {KyrGeoStraightCurve::Of(first, lines[0]),
                            KyrGeoStraightCurve::Of(second, lines[1])};
  const bool circular[2] = {KyrIsCircularCurve(*first), KyrIsCircularCurve(*second)};
  bool run = false;
  if (circular[0] && circular[1]) {
    run = CircularRun(first, firstFar, firstShared, second, secondShared, secondFar, resolution);
  } else if (straight[0] && straight[1]) {
    const KyrMathPoint f1 = firstFar->GetMathPoint();
    const KyrMathPoint s1 = firstShared->GetMathPoint();
    const KyrMathPoint s2 = secondShared->GetMathPoint();
    const KyrMathPoint f2 = secondFar->GetMathPoint();
    // The far points on either side of the shared point: the second goes on where the first
    // ends.
    run = KyrWithinResolution::IsWithin((s2 - s1).Norm(), resolution) &&
          KyrWithinResolution::IsWithin(lines[1].DistanceTo(f1), resolution) &&
          KyrWithinResolution::IsWithin(lines[0].DistanceTo(f2), resolution) &&
          (s1 - f1).Dot(f2 - s2) > 0.0;
  } else if (!(straight[0] || circular[0]) || !(straight[1] || circular[1])) {
    // A straight curve and a circle never make one curve; curves of other kinds do when they
    // are made of one curve or of p-lines that continue each other.
    run = KyrWithinResolution::IsWithin(
              firstShared->GetMathPoint().DistanceTo(secondShared->GetMathPoint()), resolution) &&
          (SharedCurveRun(first, firstFar, firstShared, second, secondShared, secondFar,
                          resolution) ||
           PLineRun(first, firstFar, firstShared, second, secondShared, secondFar, resolution));
  }
  if (!run) return 0;
  nbSubCrv = 2;
  if (curves) {
    curves->Append(first);
    curves->Append(second);
  }
  return 1;
}

// ---- The concatenation of a chain of straight edge curves ------------------------------------

namespace {

// The parameter along the segment from `a` to `b` (0 at a, 1 at b) of the foot of `p`.
double SegmentParam(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& p) {
  const KyrMathVector ab = b - a;
  return (p - a).Dot(ab) / ab.Dot(ab);
}

// The map sending the parameters `t0`, `t1` of a curve to `s0`, `s1`; false when the two
// parameters are one.
bool MapOf(double t0, double t1, double s0, double s1, KyrMathTransformation1D& w) {
  if (t0 == t1) return false;
  const double scale = (s1 - s0) / (t1 - t0);
  w = KyrMathTransformation1D(scale, s0 - scale * t0);
  return true;
}

}  // namespace

KyrConcatenateEdgeCurves::KyrConcatenateEdgeCurves(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration)
    : factory_(factory), configuration_(configuration) {}

KyrConcatenateEdgeCurves::~KyrConcatenateEdgeCurves() = default;

KyrConcatenateEdgeCurves* KyrCreateConcatenateEdgeCurves(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrConcatenateEdgeCurves(factory, configuration);
}

void KyrConcatenateEdgeCurves::AddInput(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* from,
                                        KyrPointOnEdgeCurve* to) {
  if (!curve || !from || !to) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  inputs_.push_back({curve, from, to});
}

int KyrConcatenateEdgeCurves::Run() {
  result_ = nullptr;
  correspondences_.clear();
  if (!Build()) {
    result_ = nullptr;
    correspondences_.clear();
  }
  return 0;
}

// A chain of arcs of one circle, each continuing the one before in one sense and together at
// most once around, becomes one arc: a circle whose angle 0 is the chain's first point and, on
// every elementary surface on which each arc has a p-line along one parameter, the p-line that
// continues their steps in (u, v) within the surface's limits.
// Records the map of an input's `source` (its edge curve or one of its curves) onto `image`, a
// curve of the result whose parameters at the input's two points are `s0` and `s1`; false,
// nothing recorded, when a point is not on the source or the map cannot be made.
bool KyrConcatenateEdgeCurves::Correspond(const Input& input, const KyrCurve* source,
                                          KyrCurve* image, double s0, double s1) {
  KyrCrvParam t0, t1;
  if (!input.from->GetParam(source, t0) || !input.to->GetParam(source, t1)) return false;
  KyrMathTransformation1D w;
  if (!MapOf(t0.GetParam(), t1.GetParam(), s0, s1, w)) return false;
  correspondences_.push_back({source, image, w});
  return true;
}

bool KyrConcatenateEdgeCurves::BuildCircular() {
  const double resolution = factory_->GetTolerance().GetResolution();
  KyrMathPoint centre;
  KyrMathVector normal;
  if (!KyrGetCircleOfCurve(*inputs_.front().curve, centre, normal)) return false;
  const KyrMathPoint a = inputs_.front().from->GetMathPoint();
  const double radius = (a - centre).Norm();
  if (radius <= resolution) return false;
  // The sense of the run: counterclockwise about `axis`.
  KyrMathVector t0;
  if (!RunTangent(inputs_.front().curve, inputs_.front().from, inputs_.front().to,
                  inputs_.front().from, t0))
    return false;
  KyrMathVector axis = (a - centre).Cross(t0);
  if (axis.Norm() == 0.0) return false;
  axis = axis * (1.0 / axis.Norm());
  // The angle of each input's ends along the run, from the chain's first point.
  std::vector<double> starts(inputs_.size()), ends(inputs_.size());
  double swept = 0.0;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const Input& input = inputs_[i];
    KyrMathPoint c;
    KyrMathVector n;
    if (!KyrIsCircularCurve(*input.curve) || !KyrGetCircleOfCurve(*input.curve, c, n)) return false;
    const KyrMathPoint from = input.from->GetMathPoint();
    const KyrMathPoint to = input.to->GetMathPoint();
    if (KyrWithinResolution::IsBeyond((c - centre).Norm(), resolution) ||
        KyrWithinResolution::IsBeyond(n.Cross(normal).Norm() * radius, resolution) ||
        KyrWithinResolution::IsBeyond(DistanceToCircle(from, centre, axis, radius), resolution) ||
        KyrWithinResolution::IsBeyond(DistanceToCircle(to, centre, axis, radius), resolution) ||
        (to - from).Norm() <= resolution)
      return false;
    if (i > 0 && KyrWithinResolution::IsBeyond((from - inputs_[i - 1].to->GetMathPoint()).Norm(),
                                               resolution))
      return false;
    KyrMathVector tangent;
    if (!RunTangent(input.curve, input.from, input.to, input.from, tangent) ||
        tangent.Dot((from - centre).Cross(axis) * -1.0) <= 0.0)
      return false;
    starts[i] = swept;
    swept += SweptAngle(centre, axis, from, to);
    ends[i] = swept;
  }
  if (swept > 2.0 * std::numbers::pi + resolution / radius) return false;
  swept = std::min(swept, 2.0 * std::numbers::pi);
  ends.back() = std::min(ends.back(), swept);

  // The p-lines of each input along one parameter of one elementary surface.
  std::vector<std::vector<KyrCurve*>> leaves(inputs_.size());
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    KyrEdgeCurveIterator iterator(inputs_[i].curve, 1);
    while (KyrCurve* leaf = iterator.Next()) leaves[i].push_back(leaf);
  }
  struct OnSurface {
    KyrSurface* surface;
    std::vector<KyrPLine*> plines;
    KyrSurParam start, end;
    std::vector<double> steps;  // per input, its step along the varying parameter
    bool alongU;
  };
  std::vector<OnSurface> surfaces;
  for (KyrCurve* leaf : leaves.front()) {
    auto* pline = dynamic_cast<KyrPLine*>(leaf);
    auto* surface = pline ? dynamic_cast<KyrElementarySurface*>(pline->GetSurface()) : nullptr;
    if (!surface) continue;
    OnSurface found{surface, {}, {}, {}, {}, false};
    bool complete = true;
    KyrSurParam at;
    for (std::size_t i = 0; i < inputs_.size() && complete; ++i) {
      // The first input's p-line is the leaf itself; each next one is the p-line of the surface
      // that starts nearest (in u, v) to where the chain has got to: an arc used twice on one
      // surface (on a seam) has a p-line for each use, and each chain keeps to its own.
      KyrPLine* mine = i == 0 ? pline : nullptr;
      double nearest = 0.0;
      for (KyrCurve* other : leaves[i]) {
        auto* candidate = dynamic_cast<KyrPLine*>(other);
        if (i == 0 || !candidate || candidate->GetSurface() != surface) continue;
        KyrCrvParam t;
        if (!inputs_[i].from->GetParam(candidate, t)) continue;
        const KyrSurParam uv = candidate->EvalParam(t);
        const double du = uv.GetU() - at.GetU(), dv = uv.GetV() - at.GetV();
        const double distance = du * du + dv * dv;
        if (!mine || distance < nearest) {
          mine = candidate;
          nearest = distance;
        }
      }
      KyrCrvParam p0, p1;
      if (!mine || !inputs_[i].from->GetParam(mine, p0) || !inputs_[i].to->GetParam(mine, p1)) {
        complete = false;
        break;
      }
      const KyrSurParam uv0 = mine->EvalParam(p0);
      const KyrSurParam uv1 = mine->EvalParam(p1);
      const bool alongU = uv0.GetV() == uv1.GetV();
      if (!alongU && uv0.GetU() != uv1.GetU()) complete = false;
      if (i == 0) {
        found.alongU = alongU;
        found.start = uv0;
        at = uv0;
      } else if (alongU != found.alongU ||
                 (alongU ? uv0.GetV() != at.GetV() : uv0.GetU() != at.GetU())) {
        complete = false;
      }
      const double step = alongU ? uv1.GetU() - uv0.GetU() : uv1.GetV() - uv0.GetV();
      if (!found.steps.empty() && (step > 0.0) != (found.steps.front() > 0.0)) complete = false;
      found.steps.push_back(step);
      found.plines.push_back(mine);
      at = alongU ? KyrSurParam(at.GetU() + step, at.GetV())
                  : KyrSurParam(at.GetU(), at.GetV() + step);
    }
    if (!complete) continue;
    found.end = at;
    // The continued p-line must stay within the surface's limits.
    KyrSurLimits limits;
    surface->GetLimits(limits);
    if (!limits.IsContaining(found.start, 0.0) || !limits.IsContaining(found.end, 0.0))
      return false;
    surfaces.push_back(found);
  }

  // The p-circles of the arcs on a plane: one p-circle of that plane per input, the first of
  // which gives the centre and the axes of the result's one, turned so that its angle is the
  // new circle's (0 at the chain's first point, growing the way the chain runs).
  struct OnPlane {
    KyrPlane* plane;
    std::vector<KyrPCircle*> pcircles;
    KyrSurParam centre;
    KyrMathVector2D first, second;
  };
  std::vector<OnPlane> planes;
  for (KyrCurve* leaf : leaves.front()) {
    auto* pcircle = dynamic_cast<KyrPCircle*>(leaf);
    auto* plane = pcircle ? dynamic_cast<KyrPlane*>(pcircle->GetSurface()) : nullptr;
    if (!plane) continue;
    OnPlane found{plane, {}, pcircle->GetCentre(), {}, {}};
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      for (KyrCurve* other : leaves[i]) {
        auto* candidate = dynamic_cast<KyrPCircle*>(other);
        if (candidate && candidate->GetSurface() == plane) {
          found.pcircles.push_back(candidate);
          break;
        }
      }
    }
    if (found.pcircles.size() != inputs_.size()) continue;
    KyrCrvParam p0, p1;
    if (!inputs_.front().from->GetParam(pcircle, p0) ||
        !inputs_.front().to->GetParam(pcircle, p1) || p0.GetParam() == p1.GetParam())
      return false;
    const double sense = p1.GetParam() > p0.GetParam() ? 1.0 : -1.0;
    const double c = std::cos(p0.GetParam()), s = std::sin(p0.GetParam());
    found.first = pcircle->GetFirstAxis() * c + pcircle->GetSecondAxis() * s;
    found.second = (pcircle->GetSecondAxis() * c - pcircle->GetFirstAxis() * s) * sense;
    planes.push_back(found);
  }

  const KyrMathVector first = (a - centre) * (1.0 / radius);
  auto* circle = new KyrCircle(factory_, centre, first, axis.Cross(first), radius);
  KyrEdgeCurve* result = factory_->CreateEdgeCurve(circle);
  std::vector<KyrPLine*> images(surfaces.size(), nullptr);
  std::vector<KyrPCircle*> circleImages(planes.size(), nullptr);
  // What was made leaves the factory again when the concatenation cannot be completed.
  auto fail = [&] {
    if (result) factory_->Remove(result);
    for (KyrPLine* image : images)
      if (image) factory_->Remove(image);
    for (KyrPCircle* image : circleImages)
      if (image) factory_->Remove(image);
    factory_->Remove(circle);
    correspondences_.clear();
    return false;
  };
  if (!result) return fail();
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    images[k] = factory_->CreatePLine(surfaces[k].surface, surfaces[k].start, surfaces[k].end);
    // The p-line runs over [0, 1] while the circle runs over the swept angle.
    if (!images[k] || !result->AddCurve(images[k], KyrMapX(1.0 / swept, 0.0),
                                        KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(swept))))
      return fail();
  }
  for (std::size_t k = 0; k < planes.size(); ++k) {
    circleImages[k] = factory_->CreatePCircle(planes[k].plane, planes[k].centre, planes[k].first,
                                              planes[k].second);
    if (!circleImages[k]) return fail();
    // The p-circle keeps the circle's angle: it must run on the circle, point for point.
    for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const KyrCrvParam angle(fraction * swept);
      if ((circleImages[k]->EvalPoint(angle) - circle->EvalPoint(angle)).Norm() > resolution)
        return fail();
    }
    if (!result->AddCurve(circleImages[k], KyrMapX(1.0, 0.0),
                          KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(swept))))
      return fail();
  }
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!Correspond(inputs_[i], inputs_[i].curve, result, starts[i], ends[i])) return fail();
    for (KyrCurve* leaf : leaves[i]) {
      if (!dynamic_cast<KyrPCurve*>(leaf)) {
        if (!Correspond(inputs_[i], leaf, circle, starts[i], ends[i])) return fail();
        continue;
      }
      // Every p-curve of an input needs its image on the result: a face the input bounds reads
      // the edge through it. A p-curve that is no p-line of an elementary surface nor a
      // p-circle of a plane (a circle across a sphere off its parallels and meridians) has
      // none, and the chain stays as it is.
      bool imaged = false;
      for (const OnSurface& on : surfaces) imaged = imaged || on.plines[i] == leaf;
      for (const OnPlane& on : planes) imaged = imaged || on.pcircles[i] == leaf;
      if (!imaged) return fail();
      for (std::size_t k = 0; k < surfaces.size(); ++k) {
        if (surfaces[k].plines[i] != leaf) continue;
        double before = 0.0, total = 0.0;
        for (std::size_t j = 0; j < surfaces[k].steps.size(); ++j) {
          if (j < i) before += surfaces[k].steps[j];
          total += surfaces[k].steps[j];
        }
        if (!Correspond(inputs_[i], leaf, images[k], before / total,
                        (before + surfaces[k].steps[i]) / total))
          return fail();
      }
      for (std::size_t k = 0; k < planes.size(); ++k)
        if (planes[k].pcircles[i] == leaf &&
            !Correspond(inputs_[i], leaf, circleImages[k], starts[i], ends[i]))
          return fail();
    }
  }
  result_ = result;
  return true;
}

bool KyrConcatenateEdgeCurves::Build() {
  if (inputs_.empty() || !factory_) return false;
  if (KyrIsCircularCurve(*inputs_.front().curve)) return BuildCircular();
  KyrGeoStraightCurve first;
  if (!KyrGeoStraightCurve::Of(inputs_.front().curve, first)) return BuildOther();
  const double resolution = factory_->GetTolerance().GetResolution();
  const KyrMathPoint a = inputs_.front().from->GetMathPoint();
  const KyrMathPoint b = inputs_.back().to->GetMathPoint();
  KyrGeoStraightCurve carrier;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!KyrGeoStraightCurve::Of(inputs_[i].curve, carrier)) return false;
    if (i > 0 && KyrWithinResolution::IsBeyond(
                     (inputs_[i].from->GetMathPoint() - inputs_[i - 1].to->GetMathPoint()).Norm(),
                     resolution))
      return false;
  }
  if ((b - a).Norm() <= resolution) return false;
  const KyrGeoStraightCurve whole(a, b - a);
  // Every input runs on along the chain's sense: a chain that turns back on its line is no
  // one run of it, whatever line joins its ends.
  for (const Input& input : inputs_)
    if ((input.to->GetMathPoint() - input.from->GetMathPoint()).Dot(b - a) <= 0.0) return false;
  for (const Input& input : inputs_)
    if (KyrWithinResolution::IsBeyond(whole.DistanceTo(input.from->GetMathPoint()), resolution) ||
        KyrWithinResolution::IsBeyond(whole.DistanceTo(input.to->GetMathPoint()), resolution))
      return false;

  // The surfaces on which every curve of the chain has a p-line, with that p-line per input: a
  // row for each p-line of the first input, each next input's p-line on the surface the one that
  // starts nearest (in u, v) to where the row got to, so that an edge used twice on a closed
  // surface (a seam) keeps a p-line for each use.
  std::vector<std::vector<KyrCurve*>> onSurfaces;  // per row, the p-line of each input
  std::vector<KyrSurface*> surfaces;
  std::vector<std::vector<KyrCurve*>> leaves(inputs_.size());
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    KyrEdgeCurveIterator iterator(inputs_[i].curve, 1);
    while (KyrCurve* leaf = iterator.Next()) leaves[i].push_back(leaf);
  }
  auto uvAt = [](KyrPLine* pline, KyrPointOnEdgeCurve* point, KyrSurParam& uv) {
    KyrCrvParam t;
    if (!point->GetParam(pline, t)) return false;
    uv = pline->EvalParam(t);
    return true;
  };
  std::vector<std::pair<KyrSurParam, KyrSurParam>> ends;  // per row, (u, v) at a and at b
  for (KyrCurve* leaf : leaves.front()) {
    auto* pline = dynamic_cast<KyrPLine*>(leaf);
    KyrSurface* surface = pline ? pline->GetSurface() : nullptr;
    if (!surface) continue;
    std::vector<KyrCurve*> row{pline};
    KyrSurParam start, at;
    if (!uvAt(pline, inputs_.front().from, start) || !uvAt(pline, inputs_.front().to, at)) continue;
    for (std::size_t i = 1; i < inputs_.size(); ++i) {
      KyrPLine* found = nullptr;
      KyrSurParam foundEnd;
      double nearest = 0.0;
      for (KyrCurve* other : leaves[i]) {
        auto* otherLine = dynamic_cast<KyrPLine*>(other);
        KyrSurParam from, to;
        if (!otherLine || otherLine->GetSurface() != surface ||
            !uvAt(otherLine, inputs_[i].from, from) || !uvAt(otherLine, inputs_[i].to, to))
          continue;
        const double du = from.GetU() - at.GetU(), dv = from.GetV() - at.GetV();
        if (!found || du * du + dv * dv < nearest) {
          found = otherLine;
          foundEnd = to;
          nearest = du * du + dv * dv;
        }
      }
      if (!found) break;
      row.push_back(found);
      at = foundEnd;
    }
    if (row.size() != inputs_.size()) continue;
    surfaces.push_back(surface);
    onSurfaces.push_back(row);
    ends.push_back({start, at});
  }

  KyrLine* line = factory_->CreateLine(a, b);
  KyrEdgeCurve* result = line ? factory_->CreateEdgeCurve(line) : nullptr;
  if (!result) return false;
  std::vector<KyrCurve*> images(surfaces.size(), nullptr);
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    KyrSurParam ua = ends[k].first, ub = ends[k].second;
    auto* plane = dynamic_cast<KyrPlane*>(surfaces[k]);
    if (plane && (!plane->InvertPoint(a, ua) || !plane->InvertPoint(b, ub))) return false;
    KyrPLine* pline = factory_->CreatePLine(surfaces[k], ua, ub);
    if (!pline) return false;
    // Off a plane the p-line must run along the line at every input's points and middles.
    if (!plane)
      for (const Input& input : inputs_) {
        const KyrMathPoint p = input.from->GetMathPoint(), q = input.to->GetMathPoint();
        for (const KyrMathPoint& x :
             {p, q,
              KyrMathPoint((p.GetX() + q.GetX()) * 0.5, (p.GetY() + q.GetY()) * 0.5,
                           (p.GetZ() + q.GetZ()) * 0.5)})
          if (KyrWithinResolution::IsBeyond(
                  pline->EvalPoint(KyrCrvParam(SegmentParam(a, b, x))).DistanceTo(x), resolution))
            return false;
      }
    if (!result->AddCurve(pline)) return false;
    images[k] = pline;
  }

  // The maps: each curve of an input through the parameters of its two points.
  auto correspond = [&](const Input& input, const KyrCurve* source, KyrCurve* image) {
    return Correspond(input, source, image, SegmentParam(a, b, input.from->GetMathPoint()),
                      SegmentParam(a, b, input.to->GetMathPoint()));
  };
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!correspond(inputs_[i], inputs_[i].curve, result)) return false;
    for (KyrCurve* leaf : leaves[i]) {
      KyrCurve* image = nullptr;
      if (!dynamic_cast<KyrPCurve*>(leaf)) {
        image = line;
      } else {
        for (std::size_t k = 0; k < surfaces.size() && !image; ++k)
          if (onSurfaces[k][i] == leaf) image = images[k];
      }
      if (image && !correspond(inputs_[i], leaf, image)) return false;
    }
  }
  result_ = result;
  return true;
}

// Every other curve that all inputs hold beside `leaf` (the other p-curve of a seam on a closed
// surface, a p-curve on another face) joins `result`, made on `leaf` over the inputs' `spans`:
// an edge used twice on one surface keeps both its p-curves, each use its own. Its map is the
// first input's from `leaf` to it; every input must run on it through that map to within the
// resolution. False when one does not: the chain then has no common curve.
bool KyrConcatenateEdgeCurves::CarrySharedCurves(
    KyrCurve* leaf, const std::vector<std::pair<double, double>>& spans, KyrEdgeCurve* result) {
  const double resolution = factory_->GetTolerance().GetResolution();
  const Input& front = inputs_.front();
  const double low = std::min(spans.front().first, spans.back().second);
  const double high = std::max(spans.front().first, spans.back().second);
  KyrEdgeCurveIterator others(front.curve, 1);
  while (KyrCurve* other = others.Next()) {
    if (other == leaf || result->HasCurve(other)) continue;
    bool everywhere = true;
    for (const Input& input : inputs_) everywhere = everywhere && input.curve->HasCurve(other);
    if (!everywhere) continue;
    // The map from the leaf's parameter to the other curve's, through the first input's maps.
    KyrMapX toLeaf, toOther;
    if (!front.curve->FindCurve(leaf, toLeaf) || !front.curve->FindCurve(other, toOther) ||
        !toLeaf.IsInvertible())
      return false;
    const double scale = toOther.GetScale() / toLeaf.GetScale();
    const KyrMapX map(scale, toOther.GetOffset() - scale * toLeaf.GetOffset());
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      double a, b;
      if (!ParamsOn(inputs_[i].curve, other, inputs_[i].from, inputs_[i].to, a, b)) return false;
      const double speed = other->EvalFirstDerivative(KyrCrvParam(a)).Norm();
      if (!(speed > 0.0) ||
          KyrWithinResolution::IsBeyond(std::fabs(map.Apply(spans[i].first) - a) * speed,
                                        resolution) ||
          KyrWithinResolution::IsBeyond(std::fabs(map.Apply(spans[i].second) - b) * speed,
                                        resolution))
        return false;
    }
    if (!result->AddCurve(other, map, KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high))))
      return false;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      if (!Correspond(inputs_[i], other, other, map.Apply(spans[i].first),
                      map.Apply(spans[i].second)))
        return false;
  }
  return true;
}

// A chain of curves of other kinds: on one curve that every input holds, or along p-lines of
// one surface that continue each other.
bool KyrConcatenateEdgeCurves::BuildOther() {
  const double resolution = factory_->GetTolerance().GetResolution();
  for (std::size_t i = 1; i < inputs_.size(); ++i)
    if (KyrWithinResolution::IsBeyond(
            inputs_[i].from->GetMathPoint().DistanceTo(inputs_[i - 1].to->GetMathPoint()),
            resolution))
      return false;
  const Input& front = inputs_.front();

  // One leaf curve of every input: the result runs along it, in its parameter.
  KyrEdgeCurveIterator leaves(front.curve, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    bool everywhere = true;
    for (const Input& input : inputs_) everywhere = everywhere && input.curve->HasCurve(leaf);
    if (!everywhere) continue;
    // The stretches follow each other in the leaf's parameter, in one sense (a chain across
    // the ends of a curve that closes on itself is no one stretch of it).
    std::vector<std::pair<double, double>> spans;
    double sense = 0.0;
    for (const Input& input : inputs_) {
      double a, b;
      if (!ParamsOn(input.curve, leaf, input.from, input.to, a, b) || a == b) return false;
      if (sense * (b - a) < 0.0) return false;
      if (!spans.empty()) {
        const double speed = leaf->EvalFirstDerivative(KyrCrvParam(a)).Norm();
        if (!(speed > 0.0) ||
            KyrWithinResolution::IsBeyond(std::fabs(a - spans.back().second) * speed, resolution))
          return false;
      }
      sense = b - a;
      spans.push_back({a, b});
    }
    KyrEdgeCurve* result = factory_->CreateEdgeCurve(leaf);
    if (!result) return false;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (!Correspond(inputs_[i], inputs_[i].curve, result, spans[i].first, spans[i].second) ||
          !Correspond(inputs_[i], leaf, leaf, spans[i].first, spans[i].second)) {
        factory_->Remove(result);
        return false;
      }
    }
    if (!CarrySharedCurves(leaf, spans, result)) {
      factory_->Remove(result);
      correspondences_.clear();
      return false;
    }
    result_ = result;
    return true;
  }

  // P-lines of one surface: one p-line from the chain's first point to its last.
  KyrEdgeCurveIterator firstLeaves(front.curve, 1);
  KyrPLine* firstLine = nullptr;
  while (KyrCurve* leaf = firstLeaves.Next())
    if ((firstLine = dynamic_cast<KyrPLine*>(leaf)) && firstLine->GetSurface()) break;
  if (!firstLine || !firstLine->GetSurface()) return false;
  KyrSurface* surface = firstLine->GetSurface();
  std::vector<KyrPLine*> lines;
  for (const Input& input : inputs_) {
    KyrEdgeCurveIterator on(input.curve, 1);
    on.SetRequiredSurface(surface);
    KyrPLine* line = nullptr;
    while (KyrCurve* leaf = on.Next())
      if ((line = dynamic_cast<KyrPLine*>(leaf))) break;
    if (!line) return false;
    lines.push_back(line);
  }
  auto uvOf = [&](std::size_t i, KyrPointOnEdgeCurve* point, KyrSurParam& uv) {
    KyrCrvParam t;
    if (!point->GetParam(lines[i], t)) return false;
    uv = lines[i]->EvalParam(t);
    return true;
  };
  KyrSurParam start, end;
  if (!uvOf(0, front.from, start) || !uvOf(inputs_.size() - 1, inputs_.back().to, end))
    return false;
  const KyrMathVector2D run(end.GetU() - start.GetU(), end.GetV() - start.GetV());
  const double square = run.Dot(run);
  if (square == 0.0) return false;
  auto ratioOf = [&](const KyrSurParam& uv) {
    return KyrMathVector2D(uv.GetU() - start.GetU(), uv.GetV() - start.GetV()).Dot(run) / square;
  };
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    KyrSurParam from, to;
    if (!uvOf(i, inputs_[i].from, from) || !uvOf(i, inputs_[i].to, to)) return false;
    spans.push_back({ratioOf(from), ratioOf(to)});
    if (!(spans[i].second > spans[i].first)) return false;
  }
  KyrPLine* pline = factory_->CreatePLine(surface, start, end);
  KyrEdgeCurve* result = pline ? factory_->CreateEdgeCurve(pline) : nullptr;
  bool made = result != nullptr;
  for (std::size_t i = 0; made && i < inputs_.size(); ++i) {
    const auto [s0, s1] = spans[i];
    KyrCrvParam t0, t1;
    made = inputs_[i].from->GetParam(inputs_[i].curve, t0) &&
           inputs_[i].to->GetParam(inputs_[i].curve, t1);
    const KyrMathPoint middle =
        inputs_[i].curve->EvalPoint(KyrCrvParam(0.5 * (t0.GetParam() + t1.GetParam())));
    made =
        made &&
        pline->EvalPoint(KyrCrvParam(s0)).DistanceTo(inputs_[i].from->GetMathPoint()) <=
            resolution &&
        pline->EvalPoint(KyrCrvParam(s1)).DistanceTo(inputs_[i].to->GetMathPoint()) <= resolution &&
        pline->EvalPoint(KyrCrvParam(0.5 * (s0 + s1))).DistanceTo(middle) <= resolution &&
        Correspond(inputs_[i], inputs_[i].curve, result, s0, s1) &&
        Correspond(inputs_[i], lines[i], pline, s0, s1);
  }
  if (!made) {
    if (result) factory_->Remove(result);
    if (pline) factory_->Remove(pline);
    correspondences_.clear();
    return false;
  }
  result_ = result;
  return true;
}

bool KyrConcatenateEdgeCurves::GetCorrespondingTransformation1D(const KyrCurve* curve,
                                                                KyrMathTransformation1D& w) const {
  if (!result_) return false;
  for (const Input& input : inputs_)
    if (input.curve == curve) {
      for (const Correspondence& c : correspondences_)
        if (c.source == curve && c.image == result_) {
          w = c.w;
          return true;
        }
    }
  return false;
}

KyrCurve* KyrConcatenateEdgeCurves::GetCorrespondingCurve(const KyrCurve* curve,
                                                          KyrMathTransformation1D& w) const {
  if (!result_) return nullptr;
  for (const Correspondence& c : correspondences_)
    if (c.source == curve && c.image != result_) {
      w = c.w;
      return c.image;
    }
  return nullptr;
}
