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

// The places where a circle at an angle to the axis of a cylinder or a cone meets it. With the
// circle's point r(t) = c + a cos t + b sin t in the surface frame's coordinates, the surface's
// equation G = x^2 + y^2 - rho(z)^2 (rho = R on a cylinder, R + z tan(alpha) on a cone) is a
// trigonometric polynomial of degree 2 in t: it has at most four roots and four extremes a turn.
// The turn is sampled finely enough (256 steps) to bracket every root and every extreme of G,
// which bisection brings to the last bit; the roots are the crossings, two of them whose points
// lie within the resolution of each other are one tangent point, and an extreme of G where the
// circle comes within the resolution of the surface without crossing it is a tangent point.
struct CirclePlace {
  double t;
  bool tangent;
};

std::vector<CirclePlace> CircleAtAnAngle(const KyrCircle& circle,
                                         const KyrElementarySurface& surface, double resolution) {
  const KyrMathVector& X = surface.GetFirstDirection();
  const KyrMathVector& Y = surface.GetSecondDirection();
  const KyrMathVector& Z = surface.GetThirdDirection();
  const KyrMathVector offset = circle.GetCentre() - surface.GetOrigin();
  const KyrMathVector a = circle.GetFirstDirection() * circle.GetRadius();
  const KyrMathVector b = circle.GetSecondDirection() * circle.GetRadius();
  const KyrMathVector c(offset.Dot(X), offset.Dot(Y), offset.Dot(Z));
  const KyrMathVector al(a.Dot(X), a.Dot(Y), a.Dot(Z)), bl(b.Dot(X), b.Dot(Y), b.Dot(Z));
  double radius = 0.0, slope = 0.0;
  if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface)) {
    radius = cylinder->GetRadius();
  } else {
    const auto& cone = static_cast<const KyrCone&>(surface);
    radius = cone.GetRadius();
    slope = std::tan(cone.GetHalfAngle());
  }
  auto point = [&](double t) { return c + al * std::cos(t) + bl * std::sin(t); };
  auto g = [&](double t) {
    const KyrMathVector r = point(t);
    const double rho = radius + slope * r.GetZ();
    return r.GetX() * r.GetX() + r.GetY() * r.GetY() - rho * rho;
  };
  auto dg = [&](double t) {
    const KyrMathVector r = point(t);
    const KyrMathVector r1 = bl * std::cos(t) - al * std::sin(t);
    const double rho = radius + slope * r.GetZ();
    return 2.0 * (r.GetX() * r1.GetX() + r.GetY() * r1.GetY() - rho * slope * r1.GetZ());
  };
  // The distance of the circle's point at t from the surface (from the nearer nappe's line on a
  // cone).
  auto distance = [&](double t) {
    const KyrMathVector r = point(t);
    const double across = std::hypot(r.GetX(), r.GetY()) - std::fabs(radius + slope * r.GetZ());
    return std::fabs(across) / std::hypot(1.0, slope);
  };
  auto bisect = [](const auto& f, double lo, double hi) {
    double flo = f(lo);
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (mid == lo || mid == hi) break;
      const double fmid = f(mid);
      if ((fmid < 0.0) == (flo < 0.0)) {
        lo = mid;
        flo = fmid;
      } else {
        hi = mid;
      }
    }
    return 0.5 * (lo + hi);
  };
  constexpr int kSteps = 256;
  std::vector<double> roots, extremes;
  for (int i = 0; i < kSteps; ++i) {
    const double lo = kTurn * i / kSteps, hi = kTurn * (i + 1) / kSteps;
    const double g0 = g(lo), g1 = g(hi);
    if (g0 == 0.0) {
      roots.push_back(lo);
    } else if ((g0 < 0.0) != (g1 < 0.0) && g1 != 0.0) {
      roots.push_back(bisect(g, lo, hi));
    }
    const double d0 = dg(lo), d1 = dg(hi);
    if ((d0 < 0.0) != (d1 < 0.0)) extremes.push_back(bisect(dg, lo, hi));
  }
  std::vector<CirclePlace> places;
  auto at = [&](double t) { return circle.EvalPoint(KyrCrvParam(t)); };
  // Roots in turn order; two neighbours (the last and the first across the turn included) whose
  // points lie within the resolution make one tangent point.
  std::vector<bool> merged(roots.size(), false);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (merged[i]) continue;
    const std::size_t j = (i + 1) % roots.size();
    if (roots.size() > 1 && !merged[j] && at(roots[i]).DistanceTo(at(roots[j])) <= resolution) {
      merged[i] = merged[j] = true;
      double middle = 0.5 * (roots[i] + roots[j]);
      if (j < i) middle += std::numbers::pi;
      places.push_back({middle, true});
      continue;
    }
  }
  // A lone root where G keeps its sign a resolution away on both sides (a touch that the
  // rounding made cross) is the touch at the extreme beside it.
  const double step = resolution / circle.GetRadius();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (merged[i]) continue;
    const double t = roots[i];
    if ((g(t - step) < 0.0) != (g(t + step) < 0.0)) {
      places.push_back({t, false});
      continue;
    }
    double touch = t, nearest = 2.0 * step;
    for (const double e : extremes) {
      const double gap = std::fabs(std::remainder(e - t, kTurn));
      if (gap <= nearest) {
        nearest = gap;
        touch = e;
      }
    }
    places.push_back({touch, true});
  }
  for (const double t : extremes) {
    if (distance(t) > resolution) continue;
    bool near = false;
    for (const CirclePlace& place : places)
      near = near || at(place.t).DistanceTo(at(t)) <= resolution;
    if (!near) places.push_back({t, true});
  }
  return places;
}

}  // namespace

// The section circles (centre, radius) of the surface in the circle's plane are met by the
// circle/circle rule of the resolution: two crossings farther apart than it, one tangent point
// where the gap along the line of centres is within it; a section that is the circle itself
// (centres and radii within the resolution) holds it, a curve solution along the surface's
// parallel when it is one.
void KyrIntersectionCrvSur::RunCircleRevolution(const KyrCircle& circle, double resolution) {
  const auto& surface = static_cast<const KyrElementarySurface&>(*shape_);
  const KyrMathVector& z = surface.GetThirdDirection();
  const KyrMathVector& normal = circle.GetNormal();
  const double height = (circle.GetCentre() - surface.GetOrigin()).Dot(z);
  const KyrMathPoint foot = surface.GetOrigin() + z * height;
  const bool square = normal.Cross(z).Norm() * circle.GetRadius() <= resolution;
  bool atAnAngle = false;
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
    // A torus's section at an angle is a curve of degree 4 no closed form here solves.
    if (dynamic_cast<const KyrTorus*>(&surface)) ThrowUnsupported();
    atAnAngle = true;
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
  if (atAnAngle)
    for (const CirclePlace& place : CircleAtAnAngle(circle, surface, resolution))
      addPoint(circle.EvalPoint(KyrCrvParam(place.t)), place.tangent);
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
  const auto& surface = static_cast<const KyrElementarySurface&>(*shape_);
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
