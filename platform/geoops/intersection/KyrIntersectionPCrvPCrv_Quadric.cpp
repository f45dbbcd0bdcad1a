// Two p-curves of a cylinder, a cone, a sphere or a torus that are circles, ellipses or lines of
// space (p-conics, the p-ellipses of a cylinder's plane sections, p-lines along parallels and
// meridians): their crossings found in space (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCastCache.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathVector.h"
#include "KyrPConic.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// A p-curve as a curve of space: a conic c + a cos w + b sin w at the angle w = offset + scale t
// of its parameter t, or a line c + a t.
struct SpaceCurve {
  bool line = false;
  KyrMathPoint c;
  KyrMathVector a, b;
  double offset = 0.0, scale = 1.0;
};

// The conic of the p-conic in space, while its map leaves (u, v) as made (up to a whole turn of
// u, which moves no point).
bool OfPConic(const KyrPConic& pconic, SpaceCurve& curve) {
  const auto* surface =
      KyrCachedCast<const KyrElementarySurface>(KyrRollingBallFillet::ShapeOf(pconic.GetSurface()));
  const double turns = pconic.GetMap(0, 2) / kTurn;
  if (!surface || pconic.GetMap(0, 0) != 1.0 || pconic.GetMap(0, 1) != 0.0 ||
      pconic.GetMap(1, 0) != 0.0 || pconic.GetMap(1, 1) != 1.0 || pconic.GetMap(1, 2) != 0.0 ||
      std::fabs(turns - std::round(turns)) > 1.0e-12)
    return false;
  const KyrMathVector& X = surface->GetFirstDirection();
  const KyrMathVector& Y = surface->GetSecondDirection();
  const KyrMathVector& Z = surface->GetThirdDirection();
  auto toSpace = [&](const KyrMathVector& v) { return X * v.GetX() + Y * v.GetY() + Z * v.GetZ(); };
  curve.c = surface->GetOrigin() + toSpace(pconic.GetCentre());
  curve.a = toSpace(pconic.GetFirstAxis());
  curve.b = toSpace(pconic.GetSecondAxis());
  return true;
}

// The p-ellipse of a cylinder's plane section, (u, v) = (u0 + e t, v0 + p cos t + q sin t) with
// e = +-1: O + v0 Z + cos t (R X(u0) + p Z) + sin t (e R Y(u0) + q Z), X(u0) and Y(u0) the radial
// directions at u0 and a quarter turn further.
bool OfPEllipse(const KyrPEllipse& pellipse, SpaceCurve& curve) {
  const auto* cylinder =
      KyrCachedCast<const KyrCylinder>(KyrRollingBallFillet::ShapeOf(pellipse.GetSurface()));
  const double e = pellipse.GetSweep().GetU();
  if (!cylinder || std::fabs(e) != 1.0 || pellipse.GetSweep().GetV() != 0.0 ||
      pellipse.GetFirstAxis().GetU() != 0.0 || pellipse.GetSecondAxis().GetU() != 0.0)
    return false;
  const double u0 = pellipse.GetCentre().GetU(), v0 = pellipse.GetCentre().GetV();
  const KyrMathVector& Z = cylinder->GetThirdDirection();
  const KyrMathVector radial =
      cylinder->GetFirstDirection() * std::cos(u0) + cylinder->GetSecondDirection() * std::sin(u0);
  const KyrMathVector across = Z.Cross(radial);
  const double r = cylinder->GetRadius();
  curve.c = cylinder->GetOrigin() + Z * v0;
  curve.a = radial * r + Z * pellipse.GetFirstAxis().GetV();
  curve.b = across * (e * r) + Z * pellipse.GetSecondAxis().GetV();
  return true;
}

// A p-line along a parallel (a circle, at the angle u), along a meridian of a sphere (a great
// circle, at the angle v), along a meridian of a torus (a circle of the tube, at the angle v,
// centred on the tube's core) or along a line of a cylinder or a cone.
bool OfPLine(const KyrPLine& pline, SpaceCurve& curve) {
  const auto* surface =
      KyrCachedCast<const KyrElementarySurface>(KyrRollingBallFillet::ShapeOf(pline.GetSurface()));
  if (!surface) return false;
  const KyrSurParam& s = pline.GetStartParam();
  const KyrSurParam& e = pline.GetEndParam();
  const KyrMathPoint& o = surface->GetOrigin();
  const KyrMathVector& Z = surface->GetThirdDirection();
  if (s.GetV() == e.GetV()) {
    const KyrMathVector reach = surface->EvalPoint(KyrSurParam(0.0, s.GetV())) - o;
    const double along = reach.Dot(Z);
    const double radius = reach.Dot(surface->GetFirstDirection());
    if (radius == 0.0) return false;
    curve.c = o + Z * along;
    curve.a = surface->GetFirstDirection() * radius;
    curve.b = surface->GetSecondDirection() * radius;
    curve.offset = s.GetU();
    curve.scale = e.GetU() - s.GetU();
    return true;
  }
  if (s.GetU() != e.GetU()) return false;
  if (const auto* sphere = KyrCachedCast<const KyrSphere>(surface)) {
    const KyrMathVector radial = surface->GetFirstDirection() * std::cos(s.GetU()) +
                                 surface->GetSecondDirection() * std::sin(s.GetU());
    curve.c = o;
    curve.a = radial * sphere->GetRadius();
    curve.b = Z * sphere->GetRadius();
    curve.offset = s.GetV();
    curve.scale = e.GetV() - s.GetV();
    return true;
  }
  if (const auto* torus = KyrCachedCast<const KyrTorus>(surface)) {
    const KyrMathVector radial = surface->GetFirstDirection() * std::cos(s.GetU()) +
                                 surface->GetSecondDirection() * std::sin(s.GetU());
    curve.c = o + radial * torus->GetMajorRadius();
    curve.a = radial * torus->GetMinorRadius();
    curve.b = Z * torus->GetMinorRadius();
    curve.offset = s.GetV();
    curve.scale = e.GetV() - s.GetV();
    return true;
  }
  if (!KyrCachedCast<const KyrCylinder>(surface) && !KyrCachedCast<const KyrCone>(surface))
    return false;
  curve.line = true;
  curve.c = pline.EvalPoint(KyrCrvParam(0.0));
  curve.a = pline.EvalPoint(KyrCrvParam(1.0)) - curve.c;
  return true;
}

bool SpaceCurveOf(const KyrPCurve* pcurve, SpaceCurve& curve) {
  if (const auto* pconic = KyrCachedCast<const KyrPConic>(pcurve)) return OfPConic(*pconic, curve);
  if (const auto* pellipse = KyrCachedCast<const KyrPEllipse>(pcurve))
    return OfPEllipse(*pellipse, curve);
  if (const auto* pline = KyrCachedCast<const KyrPLine>(pcurve)) return OfPLine(*pline, curve);
  return false;
}

// The angle of `point` on the conic: (cos w, sin w) solves [a b] (cos w, sin w) = point - c in
// the least squares (the normal equations of the conic's two half diameters).
double AngleOnConic(const SpaceCurve& conic, const KyrMathPoint& point) {
  const KyrMathVector r = point - conic.c;
  const double aa = conic.a.SquareNorm(), bb = conic.b.SquareNorm(), ab = conic.a.Dot(conic.b);
  const double ra = r.Dot(conic.a), rb = r.Dot(conic.b);
  const double det = aa * bb - ab * ab;
  return std::atan2((aa * rb - ab * ra) / det, (bb * ra - ab * rb) / det);
}

// The smallest half axis of the conic: its slowest speed per radian.
double MinorOf(const SpaceCurve& conic) {
  const double aa = conic.a.SquareNorm(), bb = conic.b.SquareNorm(), ab = conic.a.Dot(conic.b);
  return std::sqrt(std::max(0.0, 0.5 * (aa + bb - std::hypot(aa - bb, 2.0 * ab))));
}

// The stretches where two arcs of one conic overlap, in the first's angles: the second's angle
// is phi + e w of the first's w (both curves being affine images of one turn), its arc mapped
// back and taken at the turns near the first's.
struct Overlap {
  double from, to, shift;
};

bool OverlapsOnOneConic(const SpaceCurve& one, double low1, double high1, const SpaceCurve& two,
                        double low2, double high2, double tolerance, double& phi, double& e,
                        std::vector<Overlap>& overlaps) {
  auto at = [](const SpaceCurve& c, double w) {
    return c.c + c.a * std::cos(w) + c.b * std::sin(w);
  };
  phi = AngleOnConic(two, at(one, 0.0));
  const double quarter =
      std::remainder(AngleOnConic(two, at(one, 0.5 * std::numbers::pi)) - phi, kTurn);
  e = quarter >= 0.0 ? 1.0 : -1.0;
  for (const double w : {0.7, 2.1, 4.0})
    if (at(one, w).DistanceTo(at(two, phi + e * w)) > tolerance) return false;
  const double from2 = e * (low2 - phi), to2 = e * (high2 - phi);
  const double lo = std::min(from2, to2), hi = std::max(from2, to2);
  const double slack = tolerance / std::max(tolerance, MinorOf(one));
  for (int turn = -2; turn <= 2; ++turn) {
    const double shift = turn * kTurn;
    const double from = std::max(lo + shift, low1 - slack);
    const double to = std::min(hi + shift, high1 + slack);
    if (from > to) continue;
    overlaps.push_back({std::clamp(from, low1, high1), std::clamp(to, low1, high1), shift});
  }
  return true;
}

}  // namespace

bool KyrIntersectionPCrvPCrv::IsOnQuadricPair(const KyrPCurve* first, const KyrPCurve* second) {
  // A surface on a host (a rolling-ball fillet, a draft, an offset) is read as its host, whose
  // parameters it has; so are the curves on it below.
  const KyrSurface* surface = KyrRollingBallFillet::ShapeOf(first->GetSurface());
  if (!KyrCachedCast<const KyrCylinder>(surface) && !KyrCachedCast<const KyrCone>(surface) &&
      !KyrCachedCast<const KyrSphere>(surface) && !KyrCachedCast<const KyrTorus>(surface))
    return false;
  // Two p-lines of a cylinder are straight in its development, which solves them.
  if (KyrCachedCast<const KyrCylinder>(surface) && KyrCachedCast<const KyrPLine>(first) &&
      KyrCachedCast<const KyrPLine>(second))
    return false;
  SpaceCurve curves[2];
  return SpaceCurveOf(first, curves[0]) && SpaceCurveOf(second, curves[1]);
}

// A conic meets the other conic's plane where d0 + alpha cos w + beta sin w vanishes (two
// crossings, one tangent point where the chord between them is within tau, none beyond), a line
// where it crosses it; the point lies on the other curve too, both lying on the one surface
// whose section by that plane is the other conic. Two lines of a cone meet at the apex. Each
// place is read on both curves (an angle in the turn of the limits, tau of slack) and kept
// within both limits. Two conics of one plane are one conic of the surface: its arcs overlap
// (confusions) or touch at an end (tangent points). Two lines along each other are one line of
// the cone, met as two segments of space (RunSegments).
// A torus is cut by a plane square to its axis or through it in two circles: two circles of
// one such plane that are not one circle are apart (no solution), and a meridian touching the
// plane of the top or bottom parallel, which is tangent to the torus all along that parallel,
// crosses the parallel square to it (a crossing, not a tangent point).
void KyrIntersectionPCrvPCrv::RunOnQuadric(double tolerance) {
  SpaceCurve curves[2];
  for (int i = 0; i < 2; ++i) SpaceCurveOf(sides_[i].pcurve, curves[i]);
  const KyrSurface* shape = KyrRollingBallFillet::ShapeOf(sides_[0].pcurve->GetSurface());
  const bool torus = KyrCachedCast<const KyrTorus>(shape) != nullptr;
  struct Found {
    KyrMathPoint point;
    bool tangent;
  };
  std::vector<Found> found;
  const int conicSide = curves[0].line ? 1 : 0;
  const SpaceCurve& first = curves[conicSide];
  const SpaceCurve& other = curves[1 - conicSide];
  if (first.line) {
    // Two lines of a cone: the apex, where their nearest points meet.
    const KyrMathVector r = first.c - other.c;
    const double aa = first.a.SquareNorm(), ee = other.a.SquareNorm(), ab = first.a.Dot(other.a);
    const double denominator = aa * ee - ab * ab;
    if (denominator <= 1.0e-24 * aa * ee) {
      // Along each other: one line of the cone, whose two stretches are met as two segments of
      // space (an overlap, a shared end or nothing), signed by the cone's normal at the first's
      // low end.
      KyrMathVector su, sv;
      sides_[0].pcurve->GetSurface()->EvalFirstDerivatives(
          sides_[0].pcurve->EvalParam(KyrCrvParam(sides_[0].low)), su, sv);
      KyrMathVector normal = su.Cross(sv);
      normal.Normalize();
      RunSegments(normal, tolerance, GetFactory()->GetResolution(),
                  GetFactory()->GetTolerance().GetEpsgForLengthTest());
      return;
    }
    const double c = first.a.Dot(r), f = other.a.Dot(r);
    const double s = (ab * f - c * ee) / denominator, t = (aa * f - ab * c) / denominator;
    const KyrMathPoint p = first.c + first.a * s, q = other.c + other.a * t;
    if (p.DistanceTo(q) <= tolerance) found.push_back({p + (q - p) * 0.5, false});
  } else if (other.line) {
    KyrMathVector n = first.a.Cross(first.b);
    n.Normalize();
    const double rate = other.a.Dot(n);
    const double d = (other.c - first.c).Dot(n);
    if (std::fabs(rate) > 0.0) found.push_back({other.c + other.a * (-d / rate), false});
  } else {
    KyrMathVector n = other.a.Cross(other.b);
    n.Normalize();
    const double d0 = (first.c - other.c).Dot(n);
    const double alpha = first.a.Dot(n), beta = first.b.Dot(n);
    const double h = std::hypot(alpha, beta);
    if (std::fabs(d0) + h <= tolerance) {
      // Two arcs of one conic of the surface (its plane holds both): each stretch where they
      // overlap over more than tau is a confusion, each shorter contact (a shared end) a
      // tangent point, as for two p-circles of one plane.
      double angles[2][2];
      for (int i = 0; i < 2; ++i) {
        const double w0 = curves[i].offset + curves[i].scale * sides_[i].low;
        const double w1 = curves[i].offset + curves[i].scale * sides_[i].high;
        angles[i][0] = std::min(w0, w1);
        angles[i][1] = std::max(w0, w1);
      }
      double phi = 0.0, e = 1.0;
      std::vector<Overlap> overlaps;
      if (!OverlapsOnOneConic(curves[0], angles[0][0], angles[0][1], curves[1], angles[1][0],
                              angles[1][1], tolerance, phi, e, overlaps)) {
        if (torus) return;
        ThrowUnsupportedOperands("KyrIntersectionPCrvPCrv::Run");
      }
      auto param = [&](int side, double w) {
        const SpaceCurve& c = curves[side];
        return c.scale != 0.0
                   ? std::clamp((w - c.offset) / c.scale, sides_[side].low, sides_[side].high)
                   : sides_[side].low;
      };
      auto secondParam = [&](double w, double shift) { return param(1, phi + e * (w - shift)); };
      const double spans[2] = {sides_[0].high - sides_[0].low, sides_[1].high - sides_[1].low};
      auto ratio = [&](int side, double t) {
        return spans[side] > 0.0 ? (t - sides_[side].low) / spans[side] : 0.0;
      };
      const double minor = MinorOf(curves[0]);
      std::vector<KyrMathPoint> taken;
      for (const Overlap& piece : overlaps) {
        if ((piece.to - piece.from) * minor <= tolerance) continue;
        const double t0 = param(0, piece.from), t1 = param(0, piece.to);
        Stretch stretch{
            MakePlace(ratio(0, std::min(t0, t1)),
                      ratio(1, secondParam(t0 <= t1 ? piece.from : piece.to, piece.shift))),
            MakePlace(ratio(0, std::max(t0, t1)),
                      ratio(1, secondParam(t0 <= t1 ? piece.to : piece.from, piece.shift)))};
        confusions_.push_back(std::move(stretch));
        taken.push_back(sides_[0].pcurve->EvalPoint(KyrCrvParam(t0)));
        taken.push_back(sides_[0].pcurve->EvalPoint(KyrCrvParam(t1)));
      }
      for (const Overlap& piece : overlaps) {
        if ((piece.to - piece.from) * minor > tolerance) continue;
        const double w = 0.5 * (piece.from + piece.to);
        const double t = param(0, w);
        const KyrMathPoint position = sides_[0].pcurve->EvalPoint(KyrCrvParam(t));
        bool known = false;
        for (const KyrMathPoint& other : taken)
          known = known || other.DistanceTo(position) <= tolerance;
        if (known) continue;
        taken.push_back(position);
        AddQuadricPoint(t, secondParam(w, piece.shift), true);
      }
      std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
        return p.place.param[0] < q.place.param[0];
      });
      std::sort(confusions_.begin(), confusions_.end(), [](const Stretch& p, const Stretch& q) {
        return p.start.param[0] < q.start.param[0];
      });
      return;
    }
    if (std::fabs(d0) - h <= tolerance) {
      const double phi = std::atan2(beta, alpha);
      const double nearest = d0 > 0.0 ? phi + std::numbers::pi : phi;
      auto at = [&](double w) { return first.c + first.a * std::cos(w) + first.b * std::sin(w); };
      const double ratio = h > 0.0 ? -d0 / h : 2.0;
      if (std::fabs(ratio) >= 1.0) {
        found.push_back({at(nearest), true});
      } else {
        const double half = std::acos(ratio);
        if (at(phi - half).DistanceTo(at(phi + half)) <= tolerance) {
          found.push_back({at(nearest), true});
        } else {
          found.push_back({at(phi - half), false});
          found.push_back({at(phi + half), false});
        }
      }
    }
  }

  for (const Found& place : found) {
    double params[2];
    bool inside = true;
    for (int i = 0; i < 2 && inside; ++i) {
      const SpaceCurve& curve = curves[i];
      const Side& side = sides_[i];
      if (curve.line) {
        const double speed = curve.a.Norm();
        const double t = (place.point - curve.c).Dot(curve.a) / (speed * speed);
        const double slack = tolerance / speed;
        inside = t >= side.low - slack && t <= side.high + slack &&
                 (curve.c + curve.a * t).DistanceTo(place.point) <= tolerance;
        params[i] = std::clamp(t, side.low, side.high);
        continue;
      }
      // The angles the limits span, and the turn of the place's angle among them.
      const double w0 = curve.offset + curve.scale * side.low;
      const double w1 = curve.offset + curve.scale * side.high;
      const double slack = tolerance / std::max(tolerance, MinorOf(curve));
      double w = 0.0;
      const double angle = AngleOnConic(curve, place.point);
      const KyrMathPoint back = curve.c + curve.a * std::cos(angle) + curve.b * std::sin(angle);
      inside = back.DistanceTo(place.point) <= tolerance &&
               AngleInArcOf(angle, std::min(w0, w1), std::max(w0, w1), slack, w);
      params[i] = curve.scale != 0.0
                      ? std::clamp((w - curve.offset) / curve.scale, side.low, side.high)
                      : side.low;
    }
    if (inside) AddQuadricPoint(params[0], params[1], place.tangent && !torus);
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.place.param[0] < q.place.param[0];
  });
}

// The signature's cross is (T1 x T2).(Su x Sv) at the place, as on a plane (whose normal is
// Su x Sv) and on a cylinder's development.
void KyrIntersectionPCrvPCrv::AddQuadricPoint(double t1, double t2, bool tangent) {
  double ratios[2];
  const double params[2] = {t1, t2};
  for (int i = 0; i < 2; ++i) {
    const double span = sides_[i].high - sides_[i].low;
    ratios[i] = span > 0.0 ? (params[i] - sides_[i].low) / span : 0.0;
  }
  PointSolution point;
  point.place = MakePlace(ratios[0], ratios[1]);
  const KyrCrvParam at(point.place.param[0]);
  if (IsDropped(sides_[0].pcurve->EvalPoint(at))) return;
  const KyrMathVector tangents[2] = {
      sides_[0].pcurve->EvalFirstDerivative(at),
      sides_[1].pcurve->EvalFirstDerivative(KyrCrvParam(point.place.param[1]))};
  KyrMathVector du, dv;
  sides_[0].pcurve->GetSurface()->EvalFirstDerivatives(sides_[0].pcurve->EvalParam(at), du, dv);
  KyrMathVector normal = du.Cross(dv);
  normal.Normalize();
  point.contact = tangent ? Contact::kTangent : Contact::kTransversal;
  point.cross = tangents[0].Cross(tangents[1]).Dot(normal);
  point.dot = tangents[0].Dot(tangents[1]);
  points_.push_back(std::move(point));
}
