// The intersections whose curve is a circle or an ellipse of space that is no parallel or
// meridian of the surfaces: a plane and a sphere or a cone in general position, two spheres
// whose centres are apart (see the class comment).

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
#include "KyrPConic.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrTolerance.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kHalfPi = 0.5 * std::numbers::pi;

[[noreturn]] void ThrowUnsupported() {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                             "KyrIntersectionSurSur::Run");
}

// A unit vector square to the unit vector `n`.
KyrMathVector SquareTo(const KyrMathVector& n) {
  KyrMathVector e =
      std::fabs(n.GetX()) <= std::fabs(n.GetY()) && std::fabs(n.GetX()) <= std::fabs(n.GetZ())
          ? KyrMathVector(1, 0, 0)
          : (std::fabs(n.GetY()) <= std::fabs(n.GetZ()) ? KyrMathVector(0, 1, 0)
                                                        : KyrMathVector(0, 0, 1));
  e = e - n * e.Dot(n);
  e.Normalize();
  return e;
}

// How an elementary surface's limits cut a conic lying on it, in its frame's coordinates.
struct SurfaceSide {
  const KyrElementarySurface* surface = nullptr;
  KyrMathVector centre, first, second;  // the conic in the frame's coordinates
  int nappe = 1;
  double uLow = 0.0, uHigh = 0.0;
  bool fullTurn = true;
};

// The angle of the conic's point at t about the axis, in the turn [uLow, uLow + 2 pi).
double AngleInTurn(const SurfaceSide& side, double t) {
  const KyrMathVector r = side.centre + side.first * std::cos(t) + side.second * std::sin(t);
  const double angle = std::atan2(side.nappe * r.GetY(), side.nappe * r.GetX());
  return side.uLow + std::fmod(std::fmod(angle - side.uLow, kTurn) + kTurn, kTurn);
}

}  // namespace

// The conic C + a cos t + b sin t lies on both surfaces. Its stretches are cut where a
// coordinate reaches a bound: the plane's (u, v) limits, the heights of an elementary surface's
// v limits (z, or R sin v on a sphere) and the search box, all of the form p + a cos t + b sin t;
// and where it crosses the half plane of an angle limit of an elementary surface, (-sin psi,
// cos psi).(x, y) = 0 on the side cos psi x + sin psi y > 0, whose first crossing of the low
// limit (the seam) starts the turn of t, so that no stretch runs over it. A stretch is kept
// where its middle holds every bound and lies in every angle range; each gives a p-circle of a
// plane along the images of a and b, a p-conic of an elementary surface, both read through
// t -> start + t (end - start), running along N1 x N2.
void KyrIntersectionSurSur::SolveConic(const KyrMathPoint& centre, const KyrMathVector& a,
                                       const KyrMathVector& b, bool tangent) {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double aa = a.SquareNorm(), bb = b.SquareNorm(), ab = a.Dot(b);
  const double minor = std::sqrt(std::max(0.0, 0.5 * (aa + bb - std::hypot(aa - bb, 2.0 * ab))));
  std::vector<KyrGeoCircleBound> bounds;
  std::vector<double> cuts;
  double start = 0.0;
  bool seam = false;
  SurfaceSide sides[2];
  for (int i = 0; i < 2; ++i) {
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    limits_[i].GetExtremities(uLow, vLow, uHigh, vHigh);
    if (const auto* plane = dynamic_cast<const KyrPlane*>(shapes_[i])) {
      const KyrGeoPlaneFrame frame(*plane);
      const KyrSurParam onPlane = frame.ParamOf(centre);
      double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
      frame.ParamOfVector(a, fu, fv);
      frame.ParamOfVector(b, su, sv);
      bounds.push_back({onPlane.GetU(), fu, su, uLow, uHigh});
      bounds.push_back({onPlane.GetV(), fv, sv, vLow, vHigh});
      continue;
    }
    SurfaceSide& side = sides[i];
    side.surface = static_cast<const KyrElementarySurface*>(shapes_[i]);
    const KyrMathVector& X = side.surface->GetFirstDirection();
    const KyrMathVector& Y = side.surface->GetSecondDirection();
    const KyrMathVector& Z = side.surface->GetThirdDirection();
    const KyrMathVector offset = centre - side.surface->GetOrigin();
    side.centre = KyrMathVector(offset.Dot(X), offset.Dot(Y), offset.Dot(Z));
    side.first = KyrMathVector(a.Dot(X), a.Dot(Y), a.Dot(Z));
    side.second = KyrMathVector(b.Dot(X), b.Dot(Y), b.Dot(Z));
    double heightLow = vLow, heightHigh = vHigh;
    if (const auto* sphere = dynamic_cast<const KyrSphere*>(side.surface)) {
      heightLow = sphere->GetRadius() * std::sin(std::clamp(vLow, -kHalfPi, kHalfPi));
      heightHigh = sphere->GetRadius() * std::sin(std::clamp(vHigh, -kHalfPi, kHalfPi));
    } else if (const auto* cone = dynamic_cast<const KyrCone*>(side.surface)) {
      const double z0 = side.centre.GetZ() + side.first.GetZ();
      side.nappe = cone->GetRadius() + std::tan(cone->GetHalfAngle()) * z0 < 0.0 ? -1 : 1;
    }
    bounds.push_back(
        {side.centre.GetZ(), side.first.GetZ(), side.second.GetZ(), heightLow, heightHigh});
    side.uLow = uLow;
    side.uHigh = uHigh;
    side.fullTurn = uHigh - uLow >= kTurn - 1.0e-12;
    std::vector<double> limitsToCut{uLow};
    if (!side.fullTurn) limitsToCut.push_back(uHigh);
    for (const double psi : limitsToCut) {
      const double c = std::cos(psi), s = std::sin(psi);
      const double p = -s * side.first.GetX() + c * side.first.GetY();
      const double q = -s * side.second.GetX() + c * side.second.GetY();
      const double r = -s * side.centre.GetX() + c * side.centre.GetY();
      const double rho = std::hypot(p, q);
      if (rho == 0.0 || std::fabs(r) > rho) continue;
      const double phi = std::atan2(q, p);
      const double half = std::acos(std::clamp(-r / rho, -1.0, 1.0));
      for (const double root : {phi + half, phi - half}) {
        const KyrMathVector at =
            side.centre + side.first * std::cos(root) + side.second * std::sin(root);
        if (side.nappe * (c * at.GetX() + s * at.GetY()) <= 0.0) continue;
        cuts.push_back(root);
        if (psi == uLow && !seam) {
          start = root;
          seam = true;
        }
      }
    }
  }
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& low = searchBox_.GetLow();
    const KyrMathPoint& high = searchBox_.GetHigh();
    bounds.push_back({centre.GetX(), a.GetX(), b.GetX(), low.GetX(), high.GetX()});
    bounds.push_back({centre.GetY(), a.GetY(), b.GetY(), low.GetY(), high.GetY()});
    bounds.push_back({centre.GetZ(), a.GetZ(), b.GetZ(), low.GetZ(), high.GetZ()});
  }

  for (const auto& [arcFrom, arcTo] : KyrGeoCircleArcs(bounds, start, start + kTurn)) {
    std::vector<double> ends{arcFrom, arcTo};
    for (const double cut : cuts) {
      const double t = cut + std::ceil((arcFrom - cut) / kTurn) * kTurn;
      if (t > arcFrom && t < arcTo) ends.push_back(t);
    }
    std::sort(ends.begin(), ends.end());
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
      const double from = ends[k], to = ends[k + 1];
      if ((to - from) * minor <= resolution) continue;
      const double middle = 0.5 * (from + to);
      bool inside = true;
      for (const SurfaceSide& side : sides) {
        if (!side.surface || side.fullTurn) continue;
        const KyrMathVector r =
            side.centre + side.first * std::cos(middle) + side.second * std::sin(middle);
        const double slack = resolution / std::max(resolution, std::hypot(r.GetX(), r.GetY()));
        inside = inside && AngleInTurn(side, middle) <= side.uHigh + slack;
      }
      if (!inside) continue;
      // The sense of the curve, along N1 x N2, at the middle of the arc.
      KyrMathVector normals[2];
      for (int i = 0; i < 2; ++i) {
        if (const auto* plane = dynamic_cast<const KyrPlane*>(shapes_[i])) {
          normals[i] = KyrGeoPlaneFrame(*plane).GetNormal();
          continue;
        }
        const KyrMathPoint atMiddle = centre + a * std::cos(middle) + b * std::sin(middle);
        KyrSurParam param;
        if (!surfaces_[i]->InvertPoint(atMiddle, param)) ThrowUnsupported();
        surfaces_[i]->EvalNormal(param, normals[i]);
      }
      const KyrMathVector along = b * std::cos(middle) - a * std::sin(middle);
      // Surfaces that touch all along the conic give it no sense of their own: it runs with t.
      const bool increasing = tangent || along.Dot(normals[0].Cross(normals[1])) > 0.0;
      // Both p-curves run the way the curve does: an arc of decreasing angle is read backwards
      // from its high end (the engine orders the cuttings of an edge by its p-curve). The
      // p-curves run over one turn from 0: an arc whose angles leave [0, 2 pi] (the turn starts
      // where the conic crosses the seam) is read on axes turned to start at its low end.
      KyrMathVector axisA = a, axisB = b;
      double at = middle;
      const bool turned = increasing && (from < 0.0 || to > kTurn);
      if (!increasing) {
        KyrGeoAxesBackFrom(to, axisA, axisB);
        at = to - middle;
      } else if (turned) {
        KyrGeoAxesFrom(from, axisA, axisB);
        at = middle - from;
      }
      KyrPCurve* pcurves[2] = {nullptr, nullptr};
      for (int i = 0; i < 2; ++i) {
        if (const auto* plane = dynamic_cast<const KyrPlane*>(shapes_[i])) {
          const KyrGeoPlaneFrame frame(*plane);
          double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
          frame.ParamOfVector(axisA, fu, fv);
          frame.ParamOfVector(axisB, su, sv);
          pcurves[i] = factory->CreatePCircle(surfaces_[i], frame.ParamOf(centre),
                                              KyrMathVector2D(fu, fv), KyrMathVector2D(su, sv));
          continue;
        }
        pcurves[i] = factory->CreatePConic(surfaces_[i], centre, axisA, axisB, at, sides[i].uLow);
        // A conic the p-conic cannot follow (one that comes within the resolution of the axis).
        if (!pcurves[i]) ThrowUnsupported();
      }
      const KyrMapX map =
          increasing && !turned ? KyrGeoArcMap(to - from, from) : KyrGeoArcMap(to - from, 0.0);
      const KyrMapX maps[2] = {map, map};
      if (tangent) {
        const short sign =
            static_cast<short>(normals[0].Dot(normals[1]) > 0.0 ? kKyrSignTangentSameDirection
                                                                : kKyrSignTangentOppositeDirection);
        const short signs[2] = {sign, sign};
        AddCurveSolution(pcurves, maps, signs, static_cast<short>(kKyrCrossingTangent));
        continue;
      }
      const short sign = static_cast<short>(KyrTransversalSignOnFirst(1.0));
      const short signs[2] = {sign, static_cast<short>(-sign)};
      AddCurveSolution(pcurves, maps, signs, kCrossingTransversal);
    }
  }
}

// A point where the surfaces touch: kept when it lies in both limits widened by the resolution
// and in the search box.
void KyrIntersectionSurSur::AddTouchPoint(const KyrMathPoint& point) {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(point, resolution)) return;
  KyrSurParam params[2];
  for (int i = 0; i < 2; ++i) {
    if (!surfaces_[i]->InvertPoint(point, params[i])) return;
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    limits_[i].GetExtremities(uLow, vLow, uHigh, vHigh);
    // The angles of an elementary surface are read in the turn of its limits.
    if (dynamic_cast<const KyrElementarySurface*>(shapes_[i])) {
      double u = uLow + std::fmod(std::fmod(params[i].GetU() - uLow, kTurn) + kTurn, kTurn);
      if (u > uHigh && u - kTurn >= uLow - 1.0e-9) u -= kTurn;
      params[i] = KyrSurParam(u, params[i].GetV());
    }
    const KyrSurParam clamped = KyrGeoPlaneFrame::ClampInto(params[i], limits_[i]);
    if (surfaces_[i]->EvalPoint(clamped).DistanceTo(point) > resolution) return;
    params[i] = clamped;
  }
  PointSolution solution{};
  for (int i = 0; i < 2; ++i)
    solution.onSurface[i] = factory->CreatePointOnSurface(surfaces_[i], params[i]);
  points_.push_back(solution);
}

// The plane at the signed distance d0 from the sphere's centre O (radius R) along its unit
// normal N: nothing when |d0| > R + resolution, the touch point O - sign(d0) R N when R - |d0| is
// within the resolution (the rule of the parallels square to the axis), else the circle about
// O - d0 N of radius sqrt(R^2 - d0^2).
void KyrIntersectionSurSur::SolveSphereSection(int sphereIndex) {
  const int p = 1 - sphereIndex;
  const double resolution = GetFactory()->GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const auto& sphere = static_cast<const KyrSphere&>(*shapes_[sphereIndex]);
  const KyrMathVector& n = frame.GetNormal();
  const double radius = sphere.GetRadius();
  const double d0 = frame.SignedDistance(sphere.GetOrigin());
  if (std::fabs(d0) > radius + resolution) return;
  if (radius - std::fabs(d0) <= resolution) {
    AddTouchPoint(sphere.GetOrigin() - n * (d0 >= 0.0 ? radius : -radius));
    return;
  }
  const double rho = std::sqrt(radius * radius - d0 * d0);
  const KyrMathVector e = SquareTo(n);
  SolveConic(sphere.GetOrigin() - n * d0, e * rho, n.Cross(e) * rho);
}

// With s = tan(alpha), the cone's lines run along g(u) = s e(u) + Z, and N.g(u) =
// s (a cos u + b sin u) + k ranges over k +- s hypot(a, b). The plane cuts every line of a nappe
// (an ellipse, or the apex alone when it passes through the apex) when |k| - s hypot(a, b)
// keeps N.g / |g| above the angle tolerance; it holds two lines through the apex (at the u where
// N.g vanishes) when it passes through the apex and |k| falls short of s hypot(a, b) by as much.
// In between (a plane along a line of the cone), or apart from the apex short of the ellipse
// (a parabola, a hyperbola), the answer is no curve of this platform.
// The ellipse: along E1, the unit steepest direction of the plane (its Z part ez = sqrt(1 - k^2)),
// and E2 = N x E1, the points foot + xi E1 + eta E2 (foot the apex's foot on the plane, at the
// signed distance d from it) lie on the cone r.r = (1 + s^2)(r.Z)^2 where
//   (1 - (1 + s^2) ez^2) xi^2 + eta^2 + 2 (1 + s^2) ez k d xi + (1 - (1 + s^2) k^2) d^2 = 0,
// an ellipse about xi0 = -(1 + s^2) ez k d / K, K = 1 - (1 + s^2) ez^2, of half axes
// sqrt(-f0 / K) along E1 and sqrt(-f0) along E2, f0 the value at its centre.
void KyrIntersectionSurSur::SolveConeSection(int coneIndex) {
  const int p = 1 - coneIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const auto& cone = static_cast<const KyrCone&>(*shapes_[coneIndex]);
  const KyrMathVector& n = frame.GetNormal();
  const KyrMathVector& z = cone.GetThirdDirection();
  const double s = std::tan(cone.GetHalfAngle());
  const double a = cone.GetFirstDirection().Dot(n);
  const double b = cone.GetSecondDirection().Dot(n);
  const double k = z.Dot(n);
  const double tilt = std::hypot(a, b);
  const double apexHeight = -cone.GetRadius() / s;
  const KyrMathPoint apex = cone.GetOrigin() + z * apexHeight;
  const double d = frame.SignedDistance(apex);
  const double margin = (std::fabs(k) - s * tilt) / std::hypot(1.0, s);
  const double angle = std::sin(factory->GetTolerance().GetAngleTolerance());
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[coneIndex].GetExtremities(uLow, vLow, uHigh, vHigh);
  if (margin > angle) {
    if (std::fabs(d) <= resolution) {
      if (apexHeight >= vLow - resolution && apexHeight <= vHigh + resolution)
        AddPointSolution(coneIndex, KyrSurParam(uLow, std::clamp(apexHeight, vLow, vHigh)));
      return;
    }
    const double grow = 1.0 + s * s;
    KyrMathVector e1 = z - n * k;
    const double ez = e1.Norm();
    e1 = e1 * (1.0 / ez);
    const KyrMathVector e2 = n.Cross(e1);
    const double big = 1.0 - grow * ez * ez;
    const double xi0 = -grow * ez * k * d / big;
    const double f0 = (1.0 - grow * k * k) * d * d + grow * ez * k * d * xi0;
    if (!(f0 < 0.0)) return;
    const KyrMathPoint foot = apex - n * d;
    SolveConic(foot + e1 * xi0, e1 * std::sqrt(-f0 / big), e2 * std::sqrt(-f0));
    return;
  }
  if (margin < -angle && std::fabs(d) <= resolution) {
    const double phi = std::atan2(b, a);
    const double half = std::acos(std::clamp(-k / (s * tilt), -1.0, 1.0));
    SolveThroughAxis(coneIndex, {phi - half, phi + half});
    return;
  }
  ThrowUnsupported();
}

// Two spheres of centres O1, O2 at the distance D, radii R1, R2: the circle of the plane square
// to O1O2 at x = (D^2 + R1^2 - R2^2) / (2 D) from O1, of radius sqrt(R1^2 - x^2); nothing when
// the spheres are apart or one holds the other farther than the resolution, one touch point where
// D is within the resolution of R1 + R2 or of |R1 - R2|; concentric spheres meet nowhere unless
// they are one.
void KyrIntersectionSurSur::SolveSpheres() {
  const double resolution = GetFactory()->GetResolution();
  const auto& one = static_cast<const KyrSphere&>(*shapes_[0]);
  const auto& two = static_cast<const KyrSphere&>(*shapes_[1]);
  const double r1 = one.GetRadius(), r2 = two.GetRadius();
  KyrMathVector axis = two.GetOrigin() - one.GetOrigin();
  const double distance = axis.Norm();
  if (distance <= resolution) {
    // Concentric: apart, or one sphere read in two frames (a confusion, no curve).
    if (std::fabs(r1 - r2) > resolution) return;
    ThrowUnsupported();
  }
  if (distance > r1 + r2 + resolution || distance < std::fabs(r1 - r2) - resolution) return;
  axis = axis * (1.0 / distance);
  if (std::fabs(distance - (r1 + r2)) <= resolution) {
    AddTouchPoint(one.GetOrigin() + axis * r1);
    return;
  }
  if (std::fabs(distance - std::fabs(r1 - r2)) <= resolution) {
    AddTouchPoint(one.GetOrigin() + axis * (r1 >= r2 ? r1 : -r1));
    return;
  }
  const double x = (distance * distance + r1 * r1 - r2 * r2) / (2.0 * distance);
  const double rho = std::sqrt(std::max(0.0, r1 * r1 - x * x));
  const KyrMathVector e = SquareTo(axis);
  SolveConic(one.GetOrigin() + axis * x, e * rho, axis.Cross(e) * rho);
}
