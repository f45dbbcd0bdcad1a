// The intersection of a plane and a cone, a sphere or a torus where the answer is circles, lines
// through the apex or points: a plane square to the axis or through it (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCone.h"
#include "KyrCrossingAndSignature.h"
#include "KyrElementarySurface.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kHalfPi = 0.5 * std::numbers::pi;

[[noreturn]] void ThrowUnsupported() {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                             "KyrIntersectionSurSur::Run");
}

KyrMathVector NormalAt(const KyrSurface& surface, const KyrSurParam& param) {
  KyrMathVector normal;
  surface.EvalNormal(param, normal);
  return normal;
}

// The turn of `angle` that falls in [low, high] widened by `slack`, moved into [low, high];
// false when none does.
bool TurnInto(double angle, double low, double high, double slack, double& turned) {
  turned = low + std::fmod(std::fmod(angle - low, kTurn) + kTurn, kTurn);
  if (turned > high + slack && turned - kTurn >= low - slack) turned -= kTurn;
  if (turned < low - slack || turned > high + slack) return false;
  turned = std::clamp(turned, low, high);
  return true;
}

}  // namespace

// With the plane's unit normal N, a = X.N, b = Y.N, k = Z.N and d0 the plane's signed distance
// to the origin, the distance to the surface's point (u, v) is
//   d0 + radius(v) (a cos u + b sin u) + k height(v):
// it does not depend on u when radius(v) hypot(a, b) stays within half the resolution over the
// limits (square to the axis: parallels at the heights -d0 / k), and the axis lies in the plane
// when d0 + k height stays within the resolution over the heights (through the axis: the
// meridians where e(u) . N = 0).
void KyrIntersectionSurSur::SolvePlaneRevolution(int planeIndex) {
  const int s = 1 - planeIndex;
  const double resolution = GetFactory()->GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[planeIndex]));
  const auto& surface = static_cast<const KyrElementarySurface&>(*shapes_[s]);
  const KyrMathVector& normal = frame.GetNormal();
  const double a = surface.GetFirstDirection().Dot(normal);
  const double b = surface.GetSecondDirection().Dot(normal);
  const double k = surface.GetThirdDirection().Dot(normal);
  const double d0 = frame.SignedDistance(surface.GetOrigin());
  const double tilt = std::hypot(a, b);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[s].GetExtremities(uLow, vLow, uHigh, vHigh);

  // The largest radius and the heights of the profile over the v limits.
  const auto* cone = dynamic_cast<const KyrCone*>(&surface);
  const auto* sphere = dynamic_cast<const KyrSphere*>(&surface);
  const auto* torus = dynamic_cast<const KyrTorus*>(&surface);
  double widest = 0.0, heightLow = 0.0, heightHigh = 0.0;
  if (cone) {
    const double slope = std::tan(cone->GetHalfAngle());
    widest = std::max(std::fabs(cone->GetRadius() + slope * vLow),
                      std::fabs(cone->GetRadius() + slope * vHigh));
    heightLow = vLow;
    heightHigh = vHigh;
  } else if (sphere) {
    widest = sphere->GetRadius();
    heightLow = -sphere->GetRadius();
    heightHigh = sphere->GetRadius();
  } else {
    widest = torus->GetMajorRadius() + torus->GetMinorRadius();
    heightLow = -torus->GetMinorRadius();
    heightHigh = torus->GetMinorRadius();
  }

  if (2.0 * widest * tilt <= resolution) {
    SolveSquareToAxis(s, -d0 / k);
    return;
  }
  const double axisLow = d0 + std::min(k * heightLow, k * heightHigh);
  const double axisHigh = d0 + std::max(k * heightLow, k * heightHigh);
  if (std::fabs(axisLow) <= resolution && std::fabs(axisHigh) <= resolution) {
    const double phi = std::atan2(b, a);
    SolveThroughAxis(s, {phi - kHalfPi, phi + kHalfPi});
    return;
  }
  // At another angle: a circle of a sphere, a section of a cone; nothing when the plane passes
  // apart from the torus's box over its limits, else curves that no p-curve of the platform
  // draws.
  if (sphere) {
    SolveSphereSection(planeIndex == 0 ? 1 : 0);
    return;
  }
  KyrMathBox box;
  if (surface.GetBoundingBox(limits_[s], box)) {
    const KyrMathPoint& low = box.GetLow();
    const KyrMathPoint& high = box.GetHigh();
    bool above = true, below = true;
    for (int corner = 0; corner < 8; ++corner) {
      const KyrMathPoint point(corner & 1 ? high.GetX() : low.GetX(),
                               corner & 2 ? high.GetY() : low.GetY(),
                               corner & 4 ? high.GetZ() : low.GetZ());
      const double distance = frame.SignedDistance(point);
      above = above && distance > resolution;
      below = below && distance < -resolution;
    }
    if (above || below) return;
  }
  if (cone) {
    SolveConeSection(s);
    return;
  }
  ThrowUnsupported();
}

// The plane at the height `height` along the axis: the parallels of the profile at that height,
// a point where the parallel shrinks to the axis (the apex, a pole), a tangent circle at the top
// or the bottom of a torus's tube.
void KyrIntersectionSurSur::SolveSquareToAxis(int surfaceIndex, double height) {
  const double resolution = GetFactory()->GetResolution();
  const auto& surface = static_cast<const KyrElementarySurface&>(*shapes_[surfaceIndex]);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[surfaceIndex].GetExtremities(uLow, vLow, uHigh, vHigh);
  struct Parallel {
    double v;
    bool tangent;
  };
  std::vector<Parallel> parallels;
  if (const auto* cone = dynamic_cast<const KyrCone*>(&surface)) {
    if (height < vLow - resolution || height > vHigh + resolution) return;
    const double v = std::clamp(height, vLow, vHigh);
    if (std::fabs(cone->GetRadius() + std::tan(cone->GetHalfAngle()) * v) <= resolution) {
      AddPointSolution(surfaceIndex, KyrSurParam(uLow, v));
      return;
    }
    parallels.push_back({v, false});
  } else if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface)) {
    const double radius = sphere->GetRadius();
    if (std::fabs(height) > radius + resolution) return;
    if (radius - std::fabs(height) <= resolution) {
      const double pole = height > 0.0 ? kHalfPi : -kHalfPi;
      if (pole >= vLow - resolution / radius && pole <= vHigh + resolution / radius)
        AddPointSolution(surfaceIndex, KyrSurParam(uLow, std::clamp(pole, vLow, vHigh)));
      return;
    }
    const double v = std::asin(height / radius);
    if (v < vLow - resolution / radius || v > vHigh + resolution / radius) return;
    parallels.push_back({std::clamp(v, vLow, vHigh), false});
  } else {
    const auto& torus = static_cast<const KyrTorus&>(surface);
    const double minor = torus.GetMinorRadius();
    const double slack = resolution / minor;
    if (std::fabs(height) > minor + resolution) return;
    std::vector<Parallel> found;
    if (minor - std::fabs(height) <= resolution) {
      found.push_back({height > 0.0 ? kHalfPi : -kHalfPi, true});
    } else {
      const double v = std::asin(height / minor);
      found.push_back({v, false});
      found.push_back({std::numbers::pi - v, false});
    }
    for (const Parallel& parallel : found) {
      double v = 0.0;
      if (!TurnInto(parallel.v, vLow, vHigh, slack, v)) continue;
      bool twice = false;
      for (const Parallel& kept : parallels)
        twice = twice || std::fabs(std::remainder(kept.v - v, kTurn)) <= slack;
      if (twice) continue;
      parallels.push_back({v, parallel.tangent});
    }
  }
  for (const Parallel& parallel : parallels) {
    // The parallel at v: its centre on the axis and its radius from the point at the angle 0.
    const KyrMathVector reach =
        surface.EvalPoint(KyrSurParam(0.0, parallel.v)) - surface.GetOrigin();
    const double along = reach.Dot(surface.GetThirdDirection());
    const double radius = reach.Dot(surface.GetFirstDirection());
    SurfaceCircle circle;
    circle.centre = surface.GetOrigin() + surface.GetThirdDirection() * along;
    circle.first = surface.GetFirstDirection() * radius;
    circle.second = surface.GetSecondDirection() * radius;
    circle.parallel = true;
    circle.fixed = parallel.v;
    circle.low = uLow;
    circle.high = uHigh;
    circle.tangent = parallel.tangent;
    SolveSurfaceCircle(surfaceIndex, circle);
  }
}

// The plane through the axis: the meridians at the angles `angles` (taken in the turn of the
// angle limits, the seam once), half circles of a sphere, circles of a torus's tube, lines
// through a cone's apex.
void KyrIntersectionSurSur::SolveThroughAxis(int surfaceIndex, const std::vector<double>& angles) {
  const double resolution = GetFactory()->GetResolution();
  const auto& surface = static_cast<const KyrElementarySurface&>(*shapes_[surfaceIndex]);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[surfaceIndex].GetExtremities(uLow, vLow, uHigh, vHigh);
  const auto* cone = dynamic_cast<const KyrCone*>(&surface);
  const auto* sphere = dynamic_cast<const KyrSphere*>(&surface);
  const auto* torus = dynamic_cast<const KyrTorus*>(&surface);
  const double widest = sphere ? sphere->GetRadius()
                               : (torus ? torus->GetMajorRadius() + torus->GetMinorRadius()
                                        : std::max(resolution, std::fabs(cone->GetRadius())));
  const double slack = resolution / widest;
  std::vector<double> kept;
  for (const double angle : angles) {
    double u = 0.0;
    if (!TurnInto(angle, uLow, uHigh, slack, u)) continue;
    bool twice = false;
    for (double other : kept) twice = twice || std::fabs(std::remainder(other - u, kTurn)) <= slack;
    if (twice) continue;
    kept.push_back(u);
    const KyrMathVector radial =
        surface.GetFirstDirection() * std::cos(u) + surface.GetSecondDirection() * std::sin(u);
    if (cone) {
      SolveGeneratrix(surfaceIndex, u);
      continue;
    }
    SurfaceCircle circle;
    circle.parallel = false;
    circle.fixed = u;
    circle.tangent = false;
    if (sphere) {
      circle.centre = sphere->GetOrigin();
      circle.first = radial * sphere->GetRadius();
      circle.second = sphere->GetThirdDirection() * sphere->GetRadius();
      circle.low = std::max(vLow, -kHalfPi);
      circle.high = std::min(vHigh, kHalfPi);
    } else {
      circle.centre = torus->GetOrigin() + radial * torus->GetMajorRadius();
      circle.first = radial * torus->GetMinorRadius();
      circle.second = torus->GetThirdDirection() * torus->GetMinorRadius();
      circle.low = vLow;
      circle.high = vHigh;
    }
    SolveSurfaceCircle(surfaceIndex, circle);
  }
}

// The circle of space lying on both surfaces: its arcs within the circle's own angles, the
// plane's limits and the search box, each a p-line of the surface (at the fixed parameter) and
// a p-circle of the plane whose angle is the surface's parameter along the circle, or, for an
// arc whose parameters leave [0, 2 pi], that parameter less the arc's low end.
void KyrIntersectionSurSur::SolveSurfaceCircle(int surfaceIndex, const SurfaceCircle& circle) {
  const int p = 1 - surfaceIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  KyrSurface* surface = surfaces_[surfaceIndex];
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const double radius = circle.first.Norm();
  const KyrSurParam centreOnPlane = frame.ParamOf(circle.centre);
  double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
  frame.ParamOfVector(circle.first, fu, fv);
  frame.ParamOfVector(circle.second, su, sv);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_[p].GetExtremities(lowU, lowV, highU, highV);
  std::vector<KyrGeoCircleBound> bounds{{centreOnPlane.GetU(), fu, su, lowU, highU},
                                        {centreOnPlane.GetV(), fv, sv, lowV, highV}};
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    const KyrMathPoint& c = circle.centre;
    const KyrMathVector& f = circle.first;
    const KyrMathVector& g = circle.second;
    bounds.push_back({c.GetX(), f.GetX(), g.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({c.GetY(), f.GetY(), g.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({c.GetZ(), f.GetZ(), g.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  auto paramAt = [&](double t) {
    return circle.parallel ? KyrSurParam(t, circle.fixed) : KyrSurParam(circle.fixed, t);
  };
  for (const auto& [from, to] : KyrGeoCircleArcs(bounds, circle.low, circle.high)) {
    if ((to - from) * radius <= resolution) continue;
    const double middle = 0.5 * (from + to);
    const KyrMathVector surfaceNormal = NormalAt(*surface, paramAt(middle));
    short signs[2];
    short crossing = kCrossingTransversal;
    bool increasing = true;
    if (circle.tangent) {
      signs[0] = signs[1] = static_cast<short>(surfaceNormal.Dot(frame.GetNormal()) > 0.0
                                                   ? kKyrSignTangentSameDirection
                                                   : kKyrSignTangentOppositeDirection);
      crossing = static_cast<short>(kKyrCrossingTangent);
    } else {
      // The arc runs along N1 x N2: the sense of the increasing angle or the other.
      const KyrMathVector tangent =
          circle.second * std::cos(middle) - circle.first * std::sin(middle);
      const KyrMathVector normals[2] = {surfaceIndex == 0 ? surfaceNormal : frame.GetNormal(),
                                        surfaceIndex == 1 ? surfaceNormal : frame.GetNormal()};
      increasing = tangent.Dot(normals[0].Cross(normals[1])) > 0.0;
      signs[0] = static_cast<short>(KyrTransversalSignOnFirst(1.0));
      signs[1] = static_cast<short>(-signs[0]);
    }
    const double start = increasing ? from : to;
    const double end = increasing ? to : from;
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    KyrMapX maps[2];
    pcurves[surfaceIndex] = factory->CreatePLine(surface, paramAt(start), paramAt(end));
    // The p-circle's angles run over one turn from 0: an arc whose angles leave [0, 2 pi] (a
    // meridian's below the equator) is read on a p-circle turned to start at the arc's low end.
    // An arc of decreasing angle is read backwards from its high end, so that the p-circle runs
    // the way the curve does (the engine orders the cuttings of an edge by its p-curve).
    const bool turned = increasing && (from < 0.0 || to > kTurn);
    double au = fu, av = fv, bu = su, bv = sv;
    if (turned) {
      KyrMathVector first = circle.first, second = circle.second;
      KyrGeoAxesFrom(from, first, second);
      frame.ParamOfVector(first, au, av);
      frame.ParamOfVector(second, bu, bv);
    }
    KyrMathVector2D first2D(au, av), second2D(bu, bv);
    if (!increasing) KyrGeoAxesBackFrom(to, first2D, second2D);
    pcurves[p] = factory->CreatePCircle(surfaces_[p], centreOnPlane, first2D, second2D);
    maps[p] =
        !increasing ? KyrGeoArcMap(to - from, 0.0)
                    : KyrGeoArcMap(end - start, turned ? start - from : start);
    AddCurveSolution(pcurves, maps, signs, crossing);
  }
}

// The cone's line at the angle u through its apex, O + radius e(u) + v (tan(alpha) e(u) + Z),
// clipped as the common line of two planes is over the cone's v limits, the plane's limits and
// the search box.
void KyrIntersectionSurSur::SolveGeneratrix(int coneIndex, double u) {
  const int p = 1 - coneIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  auto* cone = static_cast<KyrCone*>(shapes_[coneIndex]);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[coneIndex].GetExtremities(uLow, vLow, uHigh, vHigh);
  const KyrMathVector radial =
      cone->GetFirstDirection() * std::cos(u) + cone->GetSecondDirection() * std::sin(u);
  const KyrMathVector direction =
      radial * std::tan(cone->GetHalfAngle()) + cone->GetThirdDirection();
  const KyrMathPoint foot = cone->EvalPoint(KyrSurParam(u, 0.0));
  const double margin = 0.5 * resolution;
  double low = vLow, high = vHigh, exactLow = vLow, exactHigh = vHigh;
  if (!frame.ClipLine(foot, direction, limits_[p], margin, low, high)) return;
  frame.ClipLine(foot, direction, limits_[p], 0.0, exactLow, exactHigh);
  if (!KyrGeoPlaneFrame::ClipLineToBox(foot, direction, searchBox_, margin, low, high)) return;
  KyrGeoPlaneFrame::ClipLineToBox(foot, direction, searchBox_, 0.0, exactLow, exactHigh);
  if ((exactHigh - exactLow) * direction.Norm() <= resolution) return;
  const KyrMathVector coneNormal = NormalAt(*cone, KyrSurParam(u, 0.5 * (exactLow + exactHigh)));
  const KyrMathVector normals[2] = {coneIndex == 0 ? coneNormal : frame.GetNormal(),
                                    coneIndex == 1 ? coneNormal : frame.GetNormal()};
  double start = exactLow, end = exactHigh;
  if (direction.Dot(normals[0].Cross(normals[1])) < 0.0) std::swap(start, end);
  short signs[2];
  signs[0] = static_cast<short>(KyrTransversalSignOnFirst(1.0));
  signs[1] = static_cast<short>(-signs[0]);
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  const KyrMapX maps[2];
  pcurves[coneIndex] =
      factory->CreatePLine(surfaces_[coneIndex], KyrSurParam(u, start), KyrSurParam(u, end));
  pcurves[p] = factory->CreatePLine(
      surfaces_[p],
      KyrGeoPlaneFrame::ClampInto(frame.ParamOf(foot + direction * start), limits_[p]),
      KyrGeoPlaneFrame::ClampInto(frame.ParamOf(foot + direction * end), limits_[p]));
  AddCurveSolution(pcurves, maps, signs, kCrossingTransversal);
}

// A point where the plane touches the surface at `param` (an apex, a pole), kept when it lies
// in the plane's limits widened by the resolution and in the search box.
void KyrIntersectionSurSur::AddPointSolution(int surfaceIndex, const KyrSurParam& param) {
  const int p = 1 - surfaceIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const KyrMathPoint point = surfaces_[surfaceIndex]->EvalPoint(param);
  const KyrSurParam onPlane = frame.ParamOf(point);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_[p].GetExtremities(lowU, lowV, highU, highV);
  const KyrSurParam clamped = KyrGeoPlaneFrame::ClampInto(onPlane, limits_[p]);
  if (surfaces_[p]->EvalPoint(clamped).DistanceTo(point) > resolution) return;
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& low = searchBox_.GetLow();
    const KyrMathPoint& high = searchBox_.GetHigh();
    if (point.GetX() < low.GetX() - resolution || point.GetX() > high.GetX() + resolution ||
        point.GetY() < low.GetY() - resolution || point.GetY() > high.GetY() + resolution ||
        point.GetZ() < low.GetZ() - resolution || point.GetZ() > high.GetZ() + resolution)
      return;
  }
  PointSolution solution{};
  solution.onSurface[surfaceIndex] = factory->CreatePointOnSurface(surfaces_[surfaceIndex], param);
  solution.onSurface[p] = factory->CreatePointOnSurface(surfaces_[p], clamped);
  points_.push_back(solution);
}
