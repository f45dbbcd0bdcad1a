// The intersection of two elementary surfaces on one axis (not both cylinders): the parallels
// where their profiles meet in a half plane through the axis (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCone.h"
#include "KyrCrossingAndSignature.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

[[noreturn]] void ThrowUnsupported() {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                             "KyrIntersectionSurSur::Run");
}

// A profile in the half plane (rho, h) of the common axis: the line rho = radius + slope h
// (a cylinder, a cone), or the circle about (rho, h) = (offset, centre) of radius `radius` (a
// sphere, a torus's tube).
struct Profile {
  bool straight;
  double radius, slope;   // the line
  double offset, centre;  // the circle (with radius)
};

// The profile of `surface` seen from an axis whose heights are `shift` + `sense` times its own.
Profile ProfileOf(const KyrElementarySurface& surface, double shift, double sense) {
  if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface))
    return Profile{true, cylinder->GetRadius(), 0.0, 0.0, 0.0};
  if (const auto* cone = dynamic_cast<const KyrCone*>(&surface)) {
    // rho = r0 + s (h - shift) / sense.
    const double slope = std::tan(cone->GetHalfAngle()) * sense;
    return Profile{true, cone->GetRadius() - slope * shift, slope, 0.0, 0.0};
  }
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface))
    return Profile{false, sphere->GetRadius(), 0.0, 0.0, shift};
  const auto& torus = static_cast<const KyrTorus&>(surface);
  return Profile{false, torus.GetMinorRadius(), 0.0, torus.GetMajorRadius(), shift};
}

struct Meeting {
  double rho, h;
  bool tangent;
};

// The common points of two profiles, by the rule of the resolution: two where they are farther
// apart than it, one tangent point where the gap is within it.
std::vector<Meeting> Meet(const Profile& a, const Profile& b, double resolution) {
  std::vector<Meeting> found;
  if (a.straight && b.straight) {
    const double ds = a.slope - b.slope;
    if (std::fabs(ds) <= 1e-15) return found;  // parallel lines: one surface or apart
    const double h = (b.radius - a.radius) / ds;
    found.push_back({a.radius + a.slope * h, h, false});
    return found;
  }
  if (a.straight != b.straight) {
    const Profile& line = a.straight ? a : b;
    const Profile& circle = a.straight ? b : a;
    // The line through (radius, 0) along (slope, 1), made unit.
    const double norm = std::hypot(line.slope, 1.0);
    const double dr = line.slope / norm, dh = 1.0 / norm;
    const double px = line.radius - circle.offset, ph = -circle.centre;
    const double along = -(px * dr + ph * dh);
    const double nx = px + along * dr, nh = ph + along * dh;
    const double gap = std::hypot(nx, nh);
    if (gap > circle.radius + resolution) return found;
    const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - gap * gap));
    if (2.0 * half <= resolution) {
      found.push_back({circle.offset + nx, circle.centre + nh, true});
      return found;
    }
    for (const double s : {along - half, along + half})
      found.push_back({line.radius + s * dr, s * dh, false});
    return found;
  }
  const double dx = b.offset - a.offset, dh = b.centre - a.centre;
  const double distance = std::hypot(dx, dh);
  if (distance <= resolution) return found;  // concentric: one surface or apart
  const double ex = dx / distance, eh = dh / distance;
  const double along =
      (distance * distance + a.radius * a.radius - b.radius * b.radius) / (2.0 * distance);
  const double h2 = a.radius * a.radius - along * along;
  if (h2 > 0.0 && 2.0 * std::sqrt(h2) > resolution) {
    const double h = std::sqrt(h2);
    for (const double side : {-h, h})
      found.push_back(
          {a.offset + ex * along - eh * side, a.centre + eh * along + ex * side, false});
    return found;
  }
  const double gap = std::min(std::fabs(distance - (a.radius + b.radius)),
                              std::fabs(distance - std::fabs(a.radius - b.radius)));
  if (gap > resolution) return found;
  const double reach = along >= 0.0 ? a.radius : -a.radius;
  found.push_back({a.offset + ex * reach, a.centre + eh * reach, true});
  return found;
}

// The profile parameter of `surface` at the point (rho, h) of its own half plane (h its own
// height), its angle taken in the turn of [low, high] when it has one; false when the point is
// on the other nappe of a cone.
bool ProfileParam(const KyrElementarySurface& surface, double rho, double h, double& v) {
  if (dynamic_cast<const KyrCylinder*>(&surface) || dynamic_cast<const KyrCone*>(&surface)) {
    v = h;
    if (const auto* cone = dynamic_cast<const KyrCone*>(&surface))
      return cone->GetRadius() + std::tan(cone->GetHalfAngle()) * h >= 0.0;
    return true;
  }
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface)) {
    v = std::asin(std::clamp(h / sphere->GetRadius(), -1.0, 1.0));
    return rho >= 0.0;
  }
  const auto& torus = static_cast<const KyrTorus&>(surface);
  v = std::atan2(h, rho - torus.GetMajorRadius());
  return true;
}

bool TurnInto(double angle, double low, double high, double slack, double& turned) {
  turned = low + std::fmod(std::fmod(angle - low, kTurn) + kTurn, kTurn);
  if (turned > high + slack && turned - kTurn >= low - slack) turned -= kTurn;
  if (turned < low - slack || turned > high + slack) return false;
  turned = std::clamp(turned, low, high);
  return true;
}

// How an arc of a circle of meeting runs and crosses, from the two surfaces' normals at its
// middle and the circle's tangent there: tangent surfaces meet with the tangent code and the
// signs of the normals' sense; crossing ones keep the caller's transversal code, the arc running by
// increasing angle when the tangent goes along the cross product of the normals. Answers whether it
// increases.
bool ArcSense(const KyrMathVector normals[2], bool tangent, const KyrMathVector& direction,
              short signs[2], short& crossing) {
  if (tangent) {
    signs[0] = signs[1] =
        static_cast<short>(normals[0].Dot(normals[1]) > 0.0 ? kKyrSignTangentSameDirection
                                                            : kKyrSignTangentOppositeDirection);
    crossing = static_cast<short>(kKyrCrossingTangent);
    return true;
  }
  signs[0] = static_cast<short>(KyrTransversalSignOnFirst(1.0));
  signs[1] = static_cast<short>(-signs[0]);
  return direction.Dot(normals[0].Cross(normals[1])) > 0.0;
}
}  // namespace

// The second surface's heights along the first's axis are shift + sense times its own; a point
// of the common half plane at (rho, h) is the parallel of radius rho at that height on both,
// the first's angle u being phi + e u' of the second's (e = +-1 by the handedness of the two
// frames about the axis).
void KyrIntersectionSurSur::SolveCoaxial() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const auto* a = static_cast<const KyrElementarySurface*>(shapes_[0]);
  const auto* b = static_cast<const KyrElementarySurface*>(shapes_[1]);
  const KyrMathVector& z = a->GetThirdDirection();
  const KyrMathVector offset = b->GetOrigin() - a->GetOrigin();
  const double shift = offset.Dot(z);
  const KyrMathVector aside = offset - z * shift;
  KyrMathBox boxes[2];
  double reach = 0.0;
  for (int i = 0; i < 2; ++i) {
    const auto* s = i == 0 ? a : b;
    if (s->GetBoundingBox(limits_[i], boxes[i]))
      reach = std::max(reach, boxes[i].GetLow().DistanceTo(boxes[i].GetHigh()));
  }
  const bool coaxial =
      z.Cross(b->GetThirdDirection()).Norm() * reach <= resolution && aside.Norm() <= resolution;
  if (!coaxial && dynamic_cast<const KyrSphere*>(a) && dynamic_cast<const KyrSphere*>(b)) {
    // Every line through a sphere's centre is an axis of it: two spheres meet on the one
    // through both centres.
    SolveSpheres();
    return;
  }
  if (!coaxial) {
    // Apart when their boxes are farther apart than the resolution.
    if (!boxes[0].IsEmpty() && !boxes[1].IsEmpty() && !boxes[0].Intersects(boxes[1], resolution))
      return;
    if (SolveSphereOnAxis()) return;
    ThrowUnsupported();
  }
  const double sense = z.Dot(b->GetThirdDirection()) > 0.0 ? 1.0 : -1.0;
  const Profile profiles[2] = {ProfileOf(*a, 0.0, 1.0), ProfileOf(*b, shift, sense)};
  const KyrMathVector& xa = a->GetFirstDirection();
  const double phi = std::atan2(xa.Dot(b->GetSecondDirection()), xa.Dot(b->GetFirstDirection()));
  const double e = a->GetFirstDirection()
                               .Cross(a->GetSecondDirection())
                               .Dot(b->GetFirstDirection().Cross(b->GetSecondDirection())) > 0.0
                       ? 1.0
                       : -1.0;
  double limits[2][4];
  for (int i = 0; i < 2; ++i)
    limits_[i].GetExtremities(limits[i][0], limits[i][1], limits[i][2], limits[i][3]);

  for (const Meeting& meeting : Meet(profiles[0], profiles[1], resolution)) {
    if (meeting.rho <= resolution) continue;  // on the axis: a point of both profiles
    double v[2];
    bool inside = true;
    for (int i = 0; i < 2; ++i) {
      const auto* s = i == 0 ? a : b;
      const double ownHeight = i == 0 ? meeting.h : sense * (meeting.h - shift);
      double param = 0.0;
      if (!ProfileParam(*s, meeting.rho, ownHeight, param)) {
        inside = false;
        break;
      }
      const double slack =
          dynamic_cast<const KyrCylinder*>(s) || dynamic_cast<const KyrCone*>(s)
              ? resolution
              : resolution / (dynamic_cast<const KyrSphere*>(s)
                                  ? static_cast<const KyrSphere*>(s)->GetRadius()
                                  : static_cast<const KyrTorus*>(s)->GetMinorRadius());
      if (dynamic_cast<const KyrTorus*>(s)) {
        inside = TurnInto(param, limits[i][1], limits[i][3], slack, v[i]);
      } else {
        inside = param >= limits[i][1] - slack && param <= limits[i][3] + slack;
        v[i] = std::clamp(param, limits[i][1], limits[i][3]);
      }
      if (!inside) break;
    }
    if (!inside) continue;
    const KyrMathPoint centre = a->GetOrigin() + z * meeting.h;
    const KyrMathVector first = a->GetFirstDirection() * meeting.rho;
    const KyrMathVector second = a->GetSecondDirection() * meeting.rho;
    std::vector<KyrGeoCircleBound> bounds;
    if (!searchBox_.IsEmpty()) {
      const KyrMathPoint& low = searchBox_.GetLow();
      const KyrMathPoint& high = searchBox_.GetHigh();
      bounds.push_back({centre.GetX(), first.GetX(), second.GetX(), low.GetX(), high.GetX()});
      bounds.push_back({centre.GetY(), first.GetY(), second.GetY(), low.GetY(), high.GetY()});
      bounds.push_back({centre.GetZ(), first.GetZ(), second.GetZ(), low.GetZ(), high.GetZ()});
    }
    // The second's angle limits in the first's angle, at each turn that meets the first's.
    const double mappedLow = e * (limits[1][0] - phi), mappedHigh = e * (limits[1][2] - phi);
    const double lowB = std::min(mappedLow, mappedHigh), highB = std::max(mappedLow, mappedHigh);
    for (int turn = -2; turn <= 2; ++turn) {
      const double from = std::max(limits[0][0], lowB + turn * kTurn);
      const double to = std::min(limits[0][2], highB + turn * kTurn);
      if ((to - from) * meeting.rho <= resolution) continue;
      for (const auto& [arcFrom, arcTo] : KyrGeoCircleArcs(bounds, from, to)) {
        if ((arcTo - arcFrom) * meeting.rho <= resolution) continue;
        auto uOnSecond = [&](double u) {
          return std::clamp(phi + e * (u - turn * kTurn), limits[1][0], limits[1][2]);
        };
        const double middle = 0.5 * (arcFrom + arcTo);
        KyrMathVector normals[2];
        a->EvalNormal(KyrSurParam(middle, v[0]), normals[0]);
        b->EvalNormal(KyrSurParam(uOnSecond(middle), v[1]), normals[1]);
        short signs[2];
        short crossing = kCrossingTransversal;
        const bool increasing =
            ArcSense(normals, meeting.tangent, second * std::cos(middle) - first * std::sin(middle),
                     signs, crossing);
        const double start = increasing ? arcFrom : arcTo;
        const double end = increasing ? arcTo : arcFrom;
        KyrPCurve* pcurves[2] = {
            factory->CreatePLine(surfaces_[0], KyrSurParam(start, v[0]), KyrSurParam(end, v[0])),
            factory->CreatePLine(surfaces_[1], KyrSurParam(uOnSecond(start), v[1]),
                                 KyrSurParam(uOnSecond(end), v[1]))};
        const KyrMapX maps[2];
        AddCurveSolution(pcurves, maps, signs, crossing);
      }
    }
  }
}

// Every line through a sphere's centre is an axis of it. With the centre on the other surface's
// axis, the profiles meet in a half plane through that axis; a meeting at the centre's height is
// the great circle square to that axis, which lies in a plane through the sphere's own axis when
// the two axes are square: a meridian of the sphere, its two halves from pole to pole. The
// circle C + rho (cos t X + sin t Y) of the other's frame has the other's angle t; the north pole
// lies at t = north, the half from the north pole to the south pole (latitude pi / 2 - (t - north))
// at the longitude of the radial direction at north + pi / 2, the other half (latitude
// t - north - 3 pi / 2) at the opposite longitude.
bool KyrIntersectionSurSur::SolveSphereOnAxis() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const int si = dynamic_cast<const KyrSphere*>(shapes_[0]) ? 0 : 1;
  const int oi = 1 - si;
  const auto* sphere = dynamic_cast<const KyrSphere*>(shapes_[si]);
  const auto* other = static_cast<const KyrElementarySurface*>(shapes_[oi]);
  if (!sphere || dynamic_cast<const KyrSphere*>(other)) return false;
  const double radius = sphere->GetRadius();
  const KyrMathVector& z = other->GetThirdDirection();
  const KyrMathVector& zs = sphere->GetThirdDirection();
  const KyrMathVector toCentre = sphere->GetOrigin() - other->GetOrigin();
  const double shift = toCentre.Dot(z);
  if ((toCentre - z * shift).Norm() > resolution) return false;
  const Profile profiles[2] = {ProfileOf(*other, 0.0, 1.0),
                               Profile{false, radius, 0.0, 0.0, shift}};
  const std::vector<Meeting> meetings = Meet(profiles[0], profiles[1], resolution);
  // A circle off the centre's height, or any circle when the sphere's poles are not square to
  // the axis, is no iso-line of the sphere: on a cylinder or a cone it is a conic of both.
  bool meridians = std::fabs(z.Dot(zs)) * radius <= resolution;
  for (const Meeting& meeting : meetings)
    if (meeting.rho > resolution && std::fabs(meeting.h - shift) > resolution) meridians = false;
  if (!meridians) {
    if (!dynamic_cast<const KyrCylinder*>(other) && !dynamic_cast<const KyrCone*>(other))
      return false;
    for (const Meeting& meeting : meetings) {
      if (meeting.rho <= resolution) continue;  // on the axis: a point of both profiles
      SolveConic(other->GetOrigin() + z * meeting.h, other->GetFirstDirection() * meeting.rho,
                 other->GetSecondDirection() * meeting.rho, meeting.tangent);
    }
    return true;
  }

  double limits[2][4];
  for (int i = 0; i < 2; ++i)
    limits_[i].GetExtremities(limits[i][0], limits[i][1], limits[i][2], limits[i][3]);
  const double* own = limits[oi];
  const double* onSphere = limits[si];
  const KyrMathVector& x = other->GetFirstDirection();
  const KyrMathVector& y = other->GetSecondDirection();
  const double north = std::atan2(zs.Dot(y), zs.Dot(x));
  const KyrMathVector across = y * std::cos(north) - x * std::sin(north);
  const double longitude =
      std::atan2(across.Dot(sphere->GetSecondDirection()), across.Dot(sphere->GetFirstDirection()));
  const double halfPi = 0.5 * std::numbers::pi;
  const double angleSlack = resolution / radius;

  for (const Meeting& meeting : meetings) {
    if (meeting.rho <= resolution) continue;  // on the axis: a point of both profiles
    double v = 0.0;
    if (!ProfileParam(*other, meeting.rho, meeting.h, v)) continue;
    double ownV = 0.0;
    if (dynamic_cast<const KyrTorus*>(other)) {
      if (!TurnInto(v, own[1], own[3],
                    resolution / static_cast<const KyrTorus*>(other)->GetMinorRadius(), ownV))
        continue;
    } else {
      if (v < own[1] - resolution || v > own[3] + resolution) continue;
      ownV = std::clamp(v, own[1], own[3]);
    }
    const KyrMathPoint centre = other->GetOrigin() + z * meeting.h;
    const KyrMathVector first = x * meeting.rho;
    const KyrMathVector second = y * meeting.rho;
    std::vector<KyrGeoCircleBound> bounds;
    if (!searchBox_.IsEmpty()) {
      const KyrMathPoint& low = searchBox_.GetLow();
      const KyrMathPoint& high = searchBox_.GetHigh();
      bounds.push_back({centre.GetX(), first.GetX(), second.GetX(), low.GetX(), high.GetX()});
      bounds.push_back({centre.GetY(), first.GetY(), second.GetY(), low.GetY(), high.GetY()});
      bounds.push_back({centre.GetZ(), first.GetZ(), second.GetZ(), low.GetZ(), high.GetZ()});
    }
    for (int half = 0; half < 2; ++half) {
      double lambda = 0.0;
      if (!TurnInto(longitude + half * std::numbers::pi, onSphere[0], onSphere[2], angleSlack,
                    lambda))
        continue;
      // The latitude at t, and the stretch of t the sphere's latitude limits keep.
      auto latitude = [&](double t) {
        const double at = half == 0 ? halfPi - (t - north) : t - north - 3.0 * halfPi;
        return std::clamp(at, onSphere[1], onSphere[3]);
      };
      const double low =
          half == 0 ? north + halfPi - onSphere[3] : north + 3.0 * halfPi + onSphere[1];
      const double high =
          half == 0 ? north + halfPi - onSphere[1] : north + 3.0 * halfPi + onSphere[3];
      for (int turn = -2; turn <= 2; ++turn) {
        const double from = std::max(low, own[0] + turn * kTurn);
        const double to = std::min(high, own[2] + turn * kTurn);
        if ((to - from) * meeting.rho <= resolution) continue;
        for (const auto& [arcFrom, arcTo] : KyrGeoCircleArcs(bounds, from, to)) {
          if ((arcTo - arcFrom) * meeting.rho <= resolution) continue;
          auto ownU = [&](double t) { return std::clamp(t - turn * kTurn, own[0], own[2]); };
          const double middle = 0.5 * (arcFrom + arcTo);
          KyrMathVector normals[2];
          other->EvalNormal(KyrSurParam(ownU(middle), ownV), normals[oi]);
          sphere->EvalNormal(KyrSurParam(lambda, latitude(middle)), normals[si]);
          short signs[2];
          short crossing = kCrossingTransversal;
          const bool increasing =
              ArcSense(normals, meeting.tangent,
                       second * std::cos(middle) - first * std::sin(middle), signs, crossing);
          const double start = increasing ? arcFrom : arcTo;
          const double end = increasing ? arcTo : arcFrom;
          KyrPCurve* pcurves[2];
          pcurves[oi] = factory->CreatePLine(surfaces_[oi], KyrSurParam(ownU(start), ownV),
                                             KyrSurParam(ownU(end), ownV));
          pcurves[si] = factory->CreatePLine(surfaces_[si], KyrSurParam(lambda, latitude(start)),
                                             KyrSurParam(lambda, latitude(end)));
          const KyrMapX maps[2];
          AddCurveSolution(pcurves, maps, signs, crossing);
        }
      }
    }
  }
  return true;
}
