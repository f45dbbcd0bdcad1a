// The intersection of a plane and a cylinder: a circle of a parallel when the plane is square to
// the axis, meridians when it runs along the axis, an ellipse at any other angle (see the class
// comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCrossingAndSignature.h"
#include "KyrCylinder.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// How far a section may run outside the limits and the search box without being cut there: a
// tenth of the resolution, the margin by which the engine widens the 3D box of a face's loop
// (KyrSubdBoundingBoxUV), of which the limits are the parameter form.
double BoxSlack(double resolution) { return 0.1 * resolution; }

// The unit normal of `surface` at `param`.
KyrMathVector NormalAt(const KyrSurface& surface, const KyrSurParam& param) {
  KyrMathVector normal;
  surface.EvalNormal(param, normal);
  return normal;
}

}  // namespace

// The plane's signed distance to the cylinder's point (u, v) is
//   d(u, v) = d0 + R (a cos u + b sin u) + k v,  a = X.N, b = Y.N, k = Z.N,
// so that it varies by 2 R hypot(a, b) along a parallel and by |k| times the height along a
// meridian. The variation that stays within the resolution over the limits tells the case.
void KyrIntersectionSurSur::SolvePlaneCylinder(int planeIndex) {
  const int c = 1 - planeIndex;
  const double resolution = GetFactory()->GetResolution();
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[planeIndex]));
  const auto& cylinder = static_cast<const KyrCylinder&>(*shapes_[c]);
  const KyrMathVector& normal = frame.GetNormal();
  const double radius = cylinder.GetRadius();
  const double a = cylinder.GetFirstDirection().Dot(normal);
  const double b = cylinder.GetSecondDirection().Dot(normal);
  const double k = cylinder.GetThirdDirection().Dot(normal);
  const double d0 = frame.SignedDistance(cylinder.GetOrigin());
  const double amplitude = radius * std::hypot(a, b);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_[c].GetExtremities(uLow, vLow, uHigh, vHigh);

  if (2.0 * amplitude <= resolution) {
    // Square to the axis (k is then +-1 within the rounding).
    const double height = -d0 / k;
    if (height < vLow - resolution || height > vHigh + resolution) return;
    SolveParallel(c, std::clamp(height, vLow, vHigh));
    return;
  }
  if (std::fabs(k) * (vHigh - vLow) <= resolution) {
    // Along the axis: the distance at the middle height stands for every height.
    const double distance = d0 + k * 0.5 * (vLow + vHigh);
    if (std::fabs(distance) - amplitude > resolution) return;
    const double phi = std::atan2(b, a);
    // The angle of the meridian nearest to the plane from the axis's side.
    const double nearest = distance > 0.0 ? phi + std::numbers::pi : phi;
    const double ratio = -distance / amplitude;
    if (std::fabs(ratio) >= 1.0) {
      SolveMeridians(c, {nearest}, true);
      return;
    }
    const double half = std::acos(ratio);
    if (2.0 * radius * std::sin(half) <= resolution) {
      SolveMeridians(c, {nearest}, true);
      return;
    }
    SolveMeridians(c, {phi - half, phi + half}, false);
    return;
  }
  // At an angle: an ellipse, unless the plane stays apart from the cylinder over its heights.
  const double lowest = d0 + std::min(k * vLow, k * vHigh) - amplitude;
  const double highest = d0 + std::max(k * vLow, k * vHigh) + amplitude;
  if (lowest > resolution || highest < -resolution) return;
  SolveSection(c, -d0 / k, -radius * a / k, -radius * b / k);
}

// The ellipse where the plane cuts the cylinder at an angle, by the cylinder's angle t:
//   (u, v) = (t, v0 + p cos t + q sin t),
//   P(t) = C + A cos t + B sin t,  C = O + v0 Z,  A = R X + p Z,  B = R Y + q Z.
// Its arcs within the cylinder's angles and heights, the plane's limits and the search box are
// the curves (a stretch where it lies outside them by no more than BoxSlack does not cut it): a
// p-ellipse of the cylinder and a p-circle of the plane (the axes' images), both read
// through the map t -> start + t (end - start).
void KyrIntersectionSurSur::SolveSection(int cylinderIndex, double v0, double p, double q) {
  const int pl = 1 - cylinderIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  auto* cylinder = static_cast<KyrCylinder*>(shapes_[cylinderIndex]);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[pl]));
  const double radius = cylinder->GetRadius();
  const KyrMathVector& z = cylinder->GetThirdDirection();
  const KyrMathPoint centre = cylinder->GetOrigin() + z * v0;
  const KyrMathVector first = cylinder->GetFirstDirection() * radius + z * p;
  const KyrMathVector second = cylinder->GetSecondDirection() * radius + z * q;
  const KyrSurParam centreOnPlane = frame.ParamOf(centre);
  double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
  frame.ParamOfVector(first, fu, fv);
  frame.ParamOfVector(second, su, sv);

  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_[pl].GetExtremities(lowU, lowV, highU, highV);
  double angleLow = 0.0, heightLow = 0.0, angleHigh = 0.0, heightHigh = 0.0;
  limits_[cylinderIndex].GetExtremities(angleLow, heightLow, angleHigh, heightHigh);
  std::vector<KyrGeoCircleBound> bounds{{centreOnPlane.GetU(), fu, su, lowU, highU},
                                        {centreOnPlane.GetV(), fv, sv, lowV, highV},
                                        {v0, p, q, heightLow, heightHigh}};
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    bounds.push_back({centre.GetX(), first.GetX(), second.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({centre.GetY(), first.GetY(), second.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({centre.GetZ(), first.GetZ(), second.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  const double slack = BoxSlack(resolution);
  for (const auto& [from, to] : KyrGeoCircleArcs(bounds, angleLow, angleHigh, slack)) {
    // The ellipse runs at least R per radian.
    if ((to - from) * radius <= resolution) continue;
    const double middle = 0.5 * (from + to);
    const KyrMathVector tangent = second * std::cos(middle) - first * std::sin(middle);
    const KyrSurParam onCylinder(middle, v0 + p * std::cos(middle) + q * std::sin(middle));
    const KyrMathVector normals[2] = {
        cylinderIndex == 0 ? NormalAt(*cylinder, onCylinder) : frame.GetNormal(),
        cylinderIndex == 1 ? NormalAt(*cylinder, onCylinder) : frame.GetNormal()};
    const bool increasing = tangent.Dot(normals[0].Cross(normals[1])) > 0.0;
    const double start = increasing ? from : to;
    const double end = increasing ? to : from;
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    KyrMapX maps[2];
    // Both p-curves run the way the curve does: an arc of decreasing angle is read backwards
    // from its high end (t = to - s, the p-ellipse's centre moved along its sweep to there).
    KyrSurParam ellipseCentre(0.0, v0);
    KyrMathVector2D sweep(1.0, 0.0), ellipseFirst(0.0, p), ellipseSecond(0.0, q);
    KyrMathVector2D circleFirst(fu, fv), circleSecond(su, sv);
    if (!increasing) {
      ellipseCentre = KyrSurParam(to, v0);
      sweep = KyrMathVector2D(-1.0, 0.0);
      KyrGeoAxesBackFrom(to, ellipseFirst, ellipseSecond);
      KyrGeoAxesBackFrom(to, circleFirst, circleSecond);
    }
    pcurves[cylinderIndex] = factory->CreatePEllipse(surfaces_[cylinderIndex], ellipseCentre, sweep,
                                                     ellipseFirst, ellipseSecond);
    pcurves[pl] = factory->CreatePCircle(surfaces_[pl], centreOnPlane, circleFirst, circleSecond);
    maps[0] = maps[1] =
        increasing ? KyrGeoArcMap(end - start, start) : KyrGeoArcMap(to - from, 0.0);
    const short sign = static_cast<short>(KyrTransversalSignOnFirst(1.0));
    const short signs[2] = {sign, static_cast<short>(-sign)};
    AddCurveSolution(pcurves, maps, signs, kCrossingTransversal);
  }
}

// The circle O + height Z + R (cos u X + sin u Y) of the cylinder lies in the plane: its arcs
// within the cylinder's angles, the plane's limits and the search box are the curves. A stretch
// where it lies outside them by no more than BoxSlack does not cut it: the circle of a cylinder
// a little wider than a disc's rim leaves the disc's box at its four extreme points by that
// little, and is one curve, not arcs that miss each other there.
void KyrIntersectionSurSur::SolveParallel(int cylinderIndex, double height) {
  const int p = 1 - cylinderIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  auto* cylinder = static_cast<KyrCylinder*>(shapes_[cylinderIndex]);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const double radius = cylinder->GetRadius();
  const KyrMathPoint centre = cylinder->GetOrigin() + cylinder->GetThirdDirection() * height;
  const KyrMathVector first = cylinder->GetFirstDirection() * radius;
  const KyrMathVector second = cylinder->GetSecondDirection() * radius;
  const KyrSurParam centreOnPlane = frame.ParamOf(centre);
  double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
  frame.ParamOfVector(first, fu, fv);
  frame.ParamOfVector(second, su, sv);

  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_[p].GetExtremities(lowU, lowV, highU, highV);
  std::vector<KyrGeoCircleBound> bounds{{centreOnPlane.GetU(), fu, su, lowU, highU},
                                        {centreOnPlane.GetV(), fv, sv, lowV, highV}};
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    bounds.push_back({centre.GetX(), first.GetX(), second.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({centre.GetY(), first.GetY(), second.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({centre.GetZ(), first.GetZ(), second.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  double angleLow = 0.0, heightLow = 0.0, angleHigh = 0.0, heightHigh = 0.0;
  limits_[cylinderIndex].GetExtremities(angleLow, heightLow, angleHigh, heightHigh);
  std::vector<std::pair<double, double>> curves;
  const double slack = BoxSlack(resolution);
  for (const auto& [from, to] : KyrGeoCircleArcs(bounds, angleLow, angleHigh, slack)) {
    if ((to - from) * radius <= resolution) continue;
    curves.emplace_back(from, to);
    // The arc runs along N1 x N2: the sense of increasing angle or the other.
    const double middle = 0.5 * (from + to);
    const KyrSurParam onCylinder(middle, height);
    const KyrMathVector tangent = cylinder->GetSecondDirection() * std::cos(middle) -
                                  cylinder->GetFirstDirection() * std::sin(middle);
    const KyrMathVector normals[2] = {
        cylinderIndex == 0 ? NormalAt(*cylinder, onCylinder) : frame.GetNormal(),
        cylinderIndex == 1 ? NormalAt(*cylinder, onCylinder) : frame.GetNormal()};
    const bool increasing = tangent.Dot(normals[0].Cross(normals[1])) > 0.0;
    const double start = increasing ? from : to;
    const double end = increasing ? to : from;
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    KyrMapX maps[2];
    pcurves[cylinderIndex] = factory->CreatePLine(
        surfaces_[cylinderIndex], KyrSurParam(start, height), KyrSurParam(end, height));
    // The p-circle runs the way the curve does: an arc of decreasing angle is read backwards
    // from its high end, as the engine orders the cuttings of an edge by its p-curve.
    KyrMathVector2D first2D(fu, fv), second2D(su, sv);
    if (!increasing) KyrGeoAxesBackFrom(to, first2D, second2D);
    pcurves[p] = factory->CreatePCircle(surfaces_[p], centreOnPlane, first2D, second2D);
    maps[p] = increasing ? KyrGeoArcMap(end - start, start) : KyrGeoArcMap(to - from, 0.0);
    const short sign = static_cast<short>(KyrTransversalSignOnFirst(1.0));
    const short signs[2] = {sign, static_cast<short>(-sign)};
    AddCurveSolution(pcurves, maps, signs, kCrossingTransversal);
  }
  if (boundaryContacts_) AddCircleContacts(cylinderIndex, height, bounds, curves);
}

// Where the circle of the cylinder at `height` meets the bounds (the plane's limits and the
// search box, as `bounds` gives them, and the cylinder's angle limits) only at a point or
// along no more than the resolution, as the common line of two planes does: with the bounds
// widened by half the resolution the circle meets them along a stretch that holds no curve
// solution (`curves`), and the angle of that stretch where the circle comes nearest to lying
// within every bound is a point solution.
void KyrIntersectionSurSur::AddCircleContacts(
    int cylinderIndex, double height, const std::vector<KyrGeoCircleBound>& bounds,
    const std::vector<std::pair<double, double>>& curves) {
  const int p = 1 - cylinderIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const double margin = 0.5 * resolution;
  auto* cylinder = static_cast<KyrCylinder*>(shapes_[cylinderIndex]);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const double radius = cylinder->GetRadius();
  double angleLow = 0.0, heightLow = 0.0, angleHigh = 0.0, heightHigh = 0.0;
  limits_[cylinderIndex].GetExtremities(angleLow, heightLow, angleHigh, heightHigh);
  std::vector<KyrGeoCircleBound> widened = bounds;
  for (KyrGeoCircleBound& bound : widened) {
    bound.low -= margin;
    bound.high += margin;
  }
  // A whole turn has no ends to widen: a stretch across its seam is one stretch.
  const bool wholeTurn = angleHigh - angleLow >= kTurn;
  const double slack = wholeTurn ? 0.0 : margin / radius;
  std::vector<std::pair<double, double>> stretches =
      KyrGeoCircleArcs(widened, angleLow - slack, angleHigh + slack);
  if (wholeTurn && stretches.size() > 1 && stretches.front().first == angleLow &&
      stretches.back().second == angleHigh) {
    stretches.front().first = stretches.back().first - kTurn;
    stretches.pop_back();
  }
  // How far the circle's point at `angle` lies outside the bounds and the cylinder's angles.
  const auto outside = [&](double angle) {
    double worst = 0.0;
    for (const KyrGeoCircleBound& bound : bounds) {
      const double value = bound.At(angle);
      worst = std::max({worst, bound.low - value, value - bound.high});
    }
    if (!wholeTurn)
      worst = std::max({worst, (angleLow - angle) * radius, (angle - angleHigh) * radius});
    return worst;
  };
  for (const auto& [from, to] : stretches) {
    bool holdsCurve = false;
    for (const auto& [start, end] : curves)
      for (double shift : {-kTurn, 0.0, kTurn})
        holdsCurve = holdsCurve || (start + shift < to && end + shift > from);
    if (holdsCurve) continue;
    // The candidates: the ends of the stretch, and within it the angles where a coordinate is
    // at its extreme (where a bound touches the circle) or reaches a bound.
    std::vector<double> candidates{from, to};
    for (const KyrGeoCircleBound& bound : bounds) {
      const double phi = std::atan2(bound.b, bound.a);
      for (double extreme : {phi, phi + std::numbers::pi})
        for (double angle = extreme + std::ceil((from - extreme) / kTurn) * kTurn; angle <= to;
             angle += kTurn)
          candidates.push_back(angle);
    }
    if (!wholeTurn)
      for (double end : {angleLow, angleHigh})
        if (end >= from && end <= to) candidates.push_back(end);
    double angle = candidates.front();
    for (double candidate : candidates)
      if (outside(candidate) < outside(angle)) angle = candidate;
    // Where the circle's seam in the stretch lies within the resolution of every bound, the
    // contact is taken on it, as a tangent meridian is taken on the seam: the seam's vertex is
    // then the one point of the touch.
    if (wholeTurn) {
      double nearest = angle, gap = kTurn;
      for (double seam = angleLow + std::ceil((from - angleLow) / kTurn) * kTurn; seam <= to;
           seam += kTurn) {
        if (std::fabs(seam - angle) < gap && outside(seam) <= resolution) {
          gap = std::fabs(seam - angle);
          nearest = seam;
        }
      }
      angle = nearest;
    }
    if (wholeTurn && angle < angleLow) angle += kTurn;
    if (wholeTurn && angle > angleHigh) angle -= kTurn;
    angle = std::clamp(angle, angleLow, angleHigh);
    const KyrSurParam onCylinder(angle, height);
    const KyrMathPoint contact = cylinder->EvalPoint(onCylinder);
    PointSolution point{};
    point.onSurface[cylinderIndex] =
        factory->CreatePointOnSurface(surfaces_[cylinderIndex], onCylinder);
    point.onSurface[p] = factory->CreatePointOnSurface(
        surfaces_[p], KyrGeoPlaneFrame::ClampInto(frame.ParamOf(contact), limits_[p]));
    points_.push_back(point);
  }
}

// The meridians O + R (cos u X + sin u Y) + v Z at the angles found, each clipped as the common
// line of two planes is: the limits and the box widened by half the resolution tell whether it
// meets them, the exact ones give the piece kept.
void KyrIntersectionSurSur::SolveMeridians(int cylinderIndex, const std::vector<double>& angles,
                                           bool tangent) {
  const int p = 1 - cylinderIndex;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  auto* cylinder = static_cast<KyrCylinder*>(shapes_[cylinderIndex]);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shapes_[p]));
  const KyrSurLimits& limits = limits_[cylinderIndex];
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const double slack = resolution / cylinder->GetRadius();
  const KyrMathVector& axis = cylinder->GetThirdDirection();
  const double margin = 0.5 * resolution;
  // Whether the meridian at u lies within the resolution of the plane over the heights.
  const auto onPlane = [&](double u) {
    for (const double v : {vLow, vHigh})
      if (std::fabs(frame.SignedDistance(cylinder->EvalPoint(KyrSurParam(u, v)))) > resolution)
        return false;
    return true;
  };
  std::vector<double> kept;
  for (const double angle : angles) {
    // A tangent plane touches the cylinder along a band of meridians within the resolution of
    // it, and any of them is the contact. When a limit meridian (the seam, or a side of the
    // face) lies in the band, the contact is taken there: that meridian is an edge of the face
    // already, and a contact a little beside it would cut the face a second time along a line
    // that stands for the same touch.
    // The limit nearest to the angle: round the turn, or, on a whole turn whose two ends are
    // the seam, the end the angle lies nearer to within the turn (the side of the seam).
    const bool wholeTurn = uHigh - uLow >= kTurn - slack;
    const double inTurn = uLow + std::fmod(std::fmod(angle - uLow, kTurn) + kTurn, kTurn);
    double u = 0.0, gap = kTurn;
    if (tangent) {
      for (const double limit : {uLow, uHigh}) {
        const double apart =
            wholeTurn ? std::fabs(limit - inTurn) : std::fabs(std::remainder(limit - angle, kTurn));
        if (apart < gap && onPlane(limit)) {
          gap = apart;
          u = limit;
        }
      }
    }
    if (gap == kTurn) {
      // The turn of the angle that falls in the cylinder's angle limits, when one does.
      u = uLow + std::fmod(std::fmod(angle - uLow, kTurn) + kTurn, kTurn);
      if (u > uHigh + slack && u - kTurn >= uLow - slack) u -= kTurn;
      if (u < uLow - slack || u > uHigh + slack) continue;
      u = std::clamp(u, uLow, uHigh);
    }
    // The seam is one meridian at both ends of a full turn.
    bool twice = false;
    for (double other : kept) twice = twice || std::fabs(std::remainder(other - u, kTurn)) <= slack;
    if (twice) continue;
    kept.push_back(u);

    const KyrMathPoint foot = cylinder->EvalPoint(KyrSurParam(u, 0.0));
    double low = vLow, high = vHigh;
    double exactLow = vLow, exactHigh = vHigh;
    if (!frame.ClipLine(foot, axis, limits_[p], margin, low, high)) continue;
    frame.ClipLine(foot, axis, limits_[p], 0.0, exactLow, exactHigh);
    if (!KyrGeoPlaneFrame::ClipLineToBox(foot, axis, searchBox_, margin, low, high)) continue;
    // A side of the box that the meridian runs along within the resolution does not cut it (as
    // for the common line of two planes): a tangent plane's face is flat, its box one plane that
    // the contact meridian lies on or just above, and the exact clip cut the meridian anywhere
    // along its length by rounding, down to a point.
    KyrGeoPlaneFrame::ClipLineToBoxAcross(foot, axis, searchBox_, resolution, exactLow, exactHigh);
    if (exactHigh - exactLow <= resolution) {
      // The limits touch the meridian at one point: a point solution when boundary contacts
      // are on, as for the common line of two planes.
      if (!boundaryContacts_) continue;
      const double v = std::clamp(0.5 * (exactLow + exactHigh), low, high);
      const KyrSurParam onCylinder(u, std::clamp(v, vLow, vHigh));
      PointSolution point{};
      point.onSurface[cylinderIndex] =
          factory->CreatePointOnSurface(surfaces_[cylinderIndex], onCylinder);
      point.onSurface[p] = factory->CreatePointOnSurface(
          surfaces_[p], KyrGeoPlaneFrame::ClampInto(frame.ParamOf(foot + axis * v), limits_[p]));
      points_.push_back(point);
      continue;
    }

    const KyrSurParam middle(u, 0.5 * (exactLow + exactHigh));
    const KyrMathVector cylinderNormal = NormalAt(*cylinder, middle);
    const KyrMathVector normals[2] = {cylinderIndex == 0 ? cylinderNormal : frame.GetNormal(),
                                      cylinderIndex == 1 ? cylinderNormal : frame.GetNormal()};
    short signs[2];
    short crossing = kCrossingTransversal;
    double start = exactLow, end = exactHigh;
    if (tangent) {
      const short touch = static_cast<short>(cylinderNormal.Dot(frame.GetNormal()) > 0.0
                                                 ? kKyrSignTangentSameDirection
                                                 : kKyrSignTangentOppositeDirection);
      signs[0] = signs[1] = touch;
      crossing = static_cast<short>(kKyrCrossingTangent);
    } else {
      // The meridian runs along N1 x N2.
      if (axis.Dot(normals[0].Cross(normals[1])) < 0.0) std::swap(start, end);
      signs[0] = static_cast<short>(KyrTransversalSignOnFirst(1.0));
      signs[1] = static_cast<short>(-signs[0]);
    }
    KyrPCurve* pcurves[2] = {nullptr, nullptr};
    const KyrMapX maps[2];
    pcurves[cylinderIndex] =
        factory->CreatePLine(surfaces_[cylinderIndex], KyrSurParam(u, start), KyrSurParam(u, end));
    pcurves[p] = factory->CreatePLine(
        surfaces_[p], KyrGeoPlaneFrame::ClampInto(frame.ParamOf(foot + axis * start), limits_[p]),
        KyrGeoPlaneFrame::ClampInto(frame.ParamOf(foot + axis * end), limits_[p]));
    AddCurveSolution(pcurves, maps, signs, crossing);
  }
}

void KyrIntersectionSurSur::AddCurveSolution(KyrPCurve* const pcurves[2], const KyrMapX maps[2],
                                             const short signs[2], short crossing) {
  if (!pcurves[0] || !pcurves[1])
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionSurSur::Run");
  CurveSolution curve{};
  curve.edgeCurve = GetFactory()->CreateIntersectionCurve(pcurves[0], maps[0], pcurves[1], maps[1]);
  if (!curve.edgeCurve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionSurSur::Run");
  for (int i = 0; i < 2; ++i) {
    curve.pcurve[i] = pcurves[i];
    curve.sign[i] = signs[i];
    curve.crossing[i] = crossing;
  }
  curve.start = StartingPointOf(curve.edgeCurve->EvalPoint(KyrCrvParam(0.0)));
  curve.end = StartingPointOf(curve.edgeCurve->EvalPoint(KyrCrvParam(1.0)));
  curves_.push_back(curve);
}

int KyrIntersectionSurSur::StartingPointOf(const KyrMathPoint& point) {
  const double resolution = GetFactory()->GetResolution();
  for (std::size_t i = 0; i < startingPoints_.size(); ++i)
    if (startingPoints_[i].DistanceTo(point) <= resolution) return static_cast<int>(i);
  startingPoints_.push_back(point);
  return static_cast<int>(startingPoints_.size()) - 1;
}
