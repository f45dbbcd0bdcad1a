// A circle against a cylinder, a cone, a sphere or a torus where the surface's section in the
// circle's plane is made of circles: a circle square to the axis, any circle on a sphere (see
// the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoFactory.h"
#include "KyrGeoLineRevolution.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

[[noreturn]] void ThrowUnsupported() {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                             "KyrIntersectionCrvSur::Run");
}

}  // namespace

// The section circles (centre, radius) of the surface in the circle's plane are met by the
// circle/circle rule of the resolution: two crossings farther apart than it, one tangent point
// where the gap along the line of centres is within it; a section that is the circle itself
// (centres and radii within the resolution) holds it, a curve solution along the surface's
// parallel when it is one.
void KyrIntersectionCrvSur::RunCircleRevolution(const KyrCircle& circle, double resolution) {
  const auto& surface = static_cast<const KyrElementarySurface&>(*surface_);
  const KyrMathVector& z = surface.GetThirdDirection();
  const KyrMathVector& normal = circle.GetNormal();
  const double height = (circle.GetCentre() - surface.GetOrigin()).Dot(z);
  const KyrMathPoint foot = surface.GetOrigin() + z * height;
  const bool square = normal.Cross(z).Norm() * circle.GetRadius() <= resolution;
  struct Section {
    KyrMathPoint centre;
    double radius;
  };
  std::vector<Section> sections;
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface)) {
    const double offset = (circle.GetCentre() - sphere->GetOrigin()).Dot(normal);
    const double r2 = sphere->GetRadius() * sphere->GetRadius() - offset * offset;
    if (r2 < -2.0 * sphere->GetRadius() * resolution) return;
    sections.push_back({sphere->GetOrigin() + normal * offset, std::sqrt(std::max(0.0, r2))});
  } else if (!square) {
    // A section that is no circle: nothing when the circle stays apart from the surface's box.
    KyrMathBox box, arc;
    circle.GetBoundingBox(crvLimits_, arc);
    if (surface.GetBoundingBox(surLimits_, box) && !box.Intersects(arc, resolution)) return;
    ThrowUnsupported();
  } else if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface)) {
    sections.push_back({foot, cylinder->GetRadius()});
  } else if (const auto* cone = dynamic_cast<const KyrCone*>(&surface)) {
    const double radius = cone->GetRadius() + std::tan(cone->GetHalfAngle()) * height;
    if (radius < -resolution) return;
    sections.push_back({foot, std::max(0.0, radius)});
  } else {
    const auto& torus = static_cast<const KyrTorus&>(surface);
    const double minor = torus.GetMinorRadius();
    if (std::fabs(height) > minor + resolution) return;
    const double half = std::sqrt(std::max(0.0, minor * minor - height * height));
    sections.push_back({foot, torus.GetMajorRadius() + half});
    if (half > 0.5 * resolution) sections.push_back({foot, torus.GetMajorRadius() - half});
  }

  const double low = crvLimits_.GetLow().GetParam(), high = crvLimits_.GetHigh().GetParam();
  const double slack = resolution / circle.GetRadius();
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
  auto addPoint = [&](const KyrMathPoint& at, bool tangent) {
    double t = circle.InvertPoint(at).GetParam();
    t = low + std::fmod(std::fmod(t - low, kTurn) + kTurn, kTurn);
    if (t > high + slack && t - kTurn >= low - slack) t -= kTurn;
    if (t < low - slack || t > high + slack) return;
    t = std::clamp(t, low, high);
    const KyrMathPoint hit = circle.EvalPoint(KyrCrvParam(t));
    const KyrSurParam param =
        KyrGeoLineRevolution::ParamWithin(surface, hit, surLimits_, resolution);
    if (!KyrGeoLineRevolution::IsWithin(surface, param, surLimits_, resolution)) return;
    if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, resolution)) return;
    for (const PointSolution& known : points_)
      if (circle.EvalPoint(known.crvParam).DistanceTo(hit) <= resolution) return;
    points_.push_back(PointSolution{
        KyrCrvParam(t),
        KyrSurParam(std::clamp(param.GetU(), uLow, uHigh), std::clamp(param.GetV(), vLow, vHigh)),
        tangent ? kPointTangent : kPointTransversal});
  };
  for (const Section& section : sections) {
    KyrMathVector join = circle.GetCentre() - section.centre;
    join = join - normal * join.Dot(normal);
    const double d = join.Norm();
    const double r1 = section.radius, r2 = circle.GetRadius();
    if (d <= resolution && std::fabs(r1 - r2) <= resolution) {
      AddCircleOnSurface(circle, resolution);
      continue;
    }
    if (d <= resolution) continue;
    const KyrMathVector e = join * (1.0 / d), n = normal.Cross(e);
    const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h2 = r1 * r1 - along * along;
    if (h2 > 0.0 && 2.0 * std::sqrt(h2) > resolution) {
      const double h = std::sqrt(h2);
      addPoint(section.centre + e * along - n * h, false);
      addPoint(section.centre + e * along + n * h, false);
    } else if (std::min(std::fabs(d - (r1 + r2)), std::fabs(d - std::fabs(r1 - r2))) <=
               resolution) {
      addPoint(section.centre + e * (along >= 0.0 ? r1 : -r1), true);
    }
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.crvParam.GetParam() < q.crvParam.GetParam();
  });
}

// The circle lies on the surface: along a parallel (the circle square to the axis about it),
// its arcs within its limits, the surface's angle limits (read through the angle of the
// circle's frame and its sense about the axis) and the search box, each with a p-line of the
// surface at the parallel's v; another circle of a sphere has no p-curve there.
void KyrIntersectionCrvSur::AddCircleOnSurface(const KyrCircle& circle, double resolution) {
  const auto& surface = static_cast<const KyrElementarySurface&>(*surface_);
  const KyrMathVector& z = surface.GetThirdDirection();
  const double radius = circle.GetRadius();
  if (circle.GetNormal().Cross(z).Norm() * radius > resolution) ThrowUnsupported();
  KyrSurParam onSurface;
  surface.InvertPoint(circle.EvalPoint(KyrCrvParam(0.0)), onSurface);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
  double v = onSurface.GetV();
  if (dynamic_cast<const KyrTorus*>(&surface)) {
    v = vLow + std::fmod(std::fmod(v - vLow, kTurn) + kTurn, kTurn);
    if (v > vHigh + resolution && v - kTurn >= vLow - resolution) v -= kTurn;
  }
  if (v < vLow - resolution || v > vHigh + resolution) return;
  v = std::clamp(v, vLow, vHigh);
  // u = phi + sense t along the circle.
  const double phi = onSurface.GetU();
  const double sense = circle.GetNormal().Dot(z) > 0.0 ? 1.0 : -1.0;
  const double low = crvLimits_.GetLow().GetParam(), high = crvLimits_.GetHigh().GetParam();
  const double mappedLow = sense * (uLow - phi), mappedHigh = sense * (uHigh - phi);
  const double from0 = std::min(mappedLow, mappedHigh), to0 = std::max(mappedLow, mappedHigh);
  std::vector<KyrGeoCircleBound> bounds;
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& c = circle.GetCentre();
    const KyrMathVector a = circle.GetFirstDirection() * radius;
    const KyrMathVector b = circle.GetSecondDirection() * radius;
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    bounds.push_back({c.GetX(), a.GetX(), b.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({c.GetY(), a.GetY(), b.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({c.GetZ(), a.GetZ(), b.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  for (int turn = -2; turn <= 2; ++turn) {
    const double from = std::max(low, from0 + turn * kTurn);
    const double to = std::min(high, to0 + turn * kTurn);
    if ((to - from) * radius <= resolution) continue;
    for (const auto& [a, b] : KyrGeoCircleArcs(bounds, from, to)) {
      if ((b - a) * radius <= resolution) continue;
      auto uAt = [&](double t) {
        return std::clamp(phi + sense * (t - turn * kTurn), uLow, uHigh);
      };
      CurveSolution solution{};
      solution.limits = KyrCrvLimits(KyrCrvParam(a), KyrCrvParam(b));
      solution.pcurve =
          GetFactory()->CreatePLine(surface_, KyrSurParam(uAt(a), v), KyrSurParam(uAt(b), v));
      if (!solution.pcurve)
        throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                                   "KyrIntersectionCrvSur::Run");
      curves_.push_back(solution);
    }
  }
}
