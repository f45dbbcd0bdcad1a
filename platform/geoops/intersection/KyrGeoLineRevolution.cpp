/*
 * Builds one polynomial whose zeros are the line's meetings with the surface, finds its real roots
 * by recursion on derivatives, and merges close candidates into crossings or touches. The
 * constructor first tries the case of a line lying on a cone, then goes through polynomial,
 * candidates, sorting and grouping in that order. DistanceTo is the common measure: it decides
 * that case, drops roots on the cone's other nappe and admits near touches. The two parameter
 * helpers turn a length into angles by the radius at the point.
 */
#include "KyrGeoLineRevolution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyrCone.h"
#include "KyrElementarySurface.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// A polynomial c[0] + c[1] t + ... by increasing degree.
using Polynomial = std::vector<double>;

double Eval(const Polynomial& c, double t) {
  double value = 0.0;
  // Horner's scheme from the highest degree down: 1 + 2t + 3t^2 at t = 2 goes 3, 8, 17.
  for (auto k = c.size(); k-- > 0;) value = value * t + c[k];
  return value;
}

Polynomial Derivative(const Polynomial& c) {
  Polynomial d;
  for (std::size_t k = 1; k < c.size(); ++k) d.push_back(c[k] * static_cast<double>(k));
  return d;
}

Polynomial Product(const Polynomial& a, const Polynomial& b) {
  Polynomial p(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) p[i + j] += a[i] * b[j];
  return p;
}

// The real roots of `c` in [a, b], by increasing value: the interval is cut at the roots of the
// derivative, where the polynomial is monotone between two cuts, and each piece whose ends have
// opposite signs is bisected to the rounding.
std::vector<double> RealRoots(Polynomial c, double a, double b) {
  while (!c.empty() && c.back() == 0.0) c.pop_back();
  // With trailing zeros dropped, the size tells the true degree, and c[1] is non-zero in the
  // linear case. Constants, the zero polynomial included, give no roots.
  std::vector<double> roots;
  if (c.size() < 2) return roots;
  if (c.size() == 2) {
    const double root = -c[0] / c[1];
    if (root >= a && root <= b) roots.push_back(root);
    return roots;
  }
  // Example: t^2 - 4 on [-3, 5] has its derivative's root at 0, so the cuts are -3, 0, 5 with
  // values 5, -4, 21, and the two sign changes lead to -2 and 2. The recursion ends because each
  // derivative is one degree lower.
  std::vector<double> cuts{a};
  for (double x : RealRoots(Derivative(c), a, b)) cuts.push_back(x);
  cuts.push_back(b);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    double x0 = cuts[i], x1 = cuts[i + 1];
    double f0 = Eval(c, x0), f1 = Eval(c, x1);
    // A zero on a cut is recorded by the piece that starts there; a zero at a piece's right end is
    // left to the next piece, or to the check after the loop for b. Comparing with the last root
    // avoids a duplicate when two cuts coincide.
    if (f0 == 0.0) {
      if (roots.empty() || roots.back() != x0) roots.push_back(x0);
      continue;
    }
    if (f1 == 0.0 || (f0 < 0.0) == (f1 < 0.0)) continue;
    for (int step = 0; step < 200 && x1 - x0 > 0.0; ++step) {
      const double middle = 0.5 * (x0 + x1);
      // Once no double lies strictly between the ends, the midpoint falls on one of them and
      // further halving would change nothing.
      if (middle <= x0 || middle >= x1) break;
      const double fm = Eval(c, middle);
      if ((fm < 0.0) == (f0 < 0.0)) {
        x0 = middle;
        f0 = fm;
      } else {
        x1 = middle;
      }
    }
    roots.push_back(0.5 * (x0 + x1));
  }
  if (Eval(c, b) == 0.0 && (roots.empty() || roots.back() != b)) roots.push_back(b);
  return roots;
}

// The turn of `angle` that falls in [low, high] widened by `slack`, else `angle` itself.
double TurnInto(double angle, double low, double high, double slack) {
  double turned = low + std::fmod(std::fmod(angle - low, kTurn) + kTurn, kTurn);
  // The line above yields a value in [low, low + 2 pi), so an angle just under low appears nearly
  // a turn above it. Stepping back one turn lets it match low within the slack.
  if (turned > high + slack && turned - kTurn >= low - slack) turned -= kTurn;
  if (turned < low - slack || turned > high + slack) return angle;
  return turned;
}

}  // namespace

double KyrGeoLineRevolution::DistanceTo(const KyrElementarySurface& surface,
                                        const KyrMathPoint& point) {
  const KyrMathVector d = point - surface.GetOrigin();
  const double h = d.Dot(surface.GetThirdDirection());
  const double rho = (d - surface.GetThirdDirection() * h).Norm();
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface))
    return std::fabs(d.Norm() - sphere->GetRadius());
  if (const auto* torus = dynamic_cast<const KyrTorus*>(&surface))
    return std::fabs(std::hypot(rho - torus->GetMajorRadius(), h) - torus->GetMinorRadius());
  // Whatever is neither sphere nor torus is taken as a cone without a check, so callers must pass
  // one of these three.
  const auto& cone = static_cast<const KyrCone&>(surface);
  const double slope = std::tan(cone.GetHalfAngle());
  const double profile = cone.GetRadius() + slope * h;
  // The gap rho - profile is measured square to the axis; the cosine turns it into the distance
  // square to the slanted profile, so a gap of 2 at a half angle of 60 degrees is a distance of 1.
  // Past the apex the distance is taken to the apex itself.
  if (profile >= 0.0) return std::fabs(rho - profile) * std::cos(cone.GetHalfAngle());
  return std::hypot(rho, h - cone.GetApexHeight());
}

KyrGeoLineRevolution::KyrGeoLineRevolution(const KyrGeoStraightCurve& carrier, double low,
                                           double high, const KyrElementarySurface& surface,
                                           double resolution) {
  const KyrMathVector& z = surface.GetThirdDirection();
  const KyrMathVector d = carrier.GetOrigin() - surface.GetOrigin();
  const KyrMathVector& vector = carrier.GetVector();
  const double speed = vector.Norm();
  // Written as a negation so that a NaN speed is turned away as well as zero; the kind stays
  // kApart, and the later division by speed is not reached.
  if (!(speed > 0.0)) return;
  const auto* cone = dynamic_cast<const KyrCone*>(&surface);
  const auto* sphere = dynamic_cast<const KyrSphere*>(&surface);
  const auto* torus = dynamic_cast<const KyrTorus*>(&surface);

  if (cone) {
    // The part of the carrier above the apex (where the profile's radius is not negative),
    // tested at its ends and middle.
    double from = low, to = high;
    const double h0 = d.Dot(z), h1 = vector.Dot(z);
    if (h1 != 0.0) {
      const double atApex = (cone->GetApexHeight() - h0) / h1;
      if (h1 > 0.0)
        from = std::max(from, atApex);
      else
        to = std::min(to, atApex);
    }
    bool on = (to - from) * speed > resolution;
    for (double t : {from, 0.5 * (from + to), to})
      on = on && DistanceTo(surface, carrier.PointAt(t)) <= resolution;
    if (on) {
      // The angle is read at the middle of the stretch because an end may be the apex, where the
      // radial part vanishes and has no direction.
      const KyrMathVector middle = d + vector * (0.5 * (from + to));
      const KyrMathVector radial = middle - z * middle.Dot(z);
      const double angle = std::atan2(radial.Dot(surface.GetSecondDirection()),
                                      radial.Dot(surface.GetFirstDirection()));
      kind_ = Kind::kOnSurface;
      angle_ = angle < 0.0 ? angle + kTurn : angle;
      return;
    }
  }

  // |d + t V|^2, the height h0 + h1 t and rho^2 = |q + t w|^2 (q, w square to the axis).
  const Polynomial square{d.Dot(d), 2.0 * d.Dot(vector), vector.Dot(vector)};
  const Polynomial height{d.Dot(z), vector.Dot(z)};
  const KyrMathVector q = d - z * d.Dot(z);
  const KyrMathVector w = vector - z * vector.Dot(z);
  const Polynomial radial{q.Dot(q), 2.0 * q.Dot(w), w.Dot(w)};
  Polynomial f;
  if (sphere) {
    f = square;
    f[0] -= sphere->GetRadius() * sphere->GetRadius();
  } else if (cone) {
    const double slope = std::tan(cone->GetHalfAngle());
    const Polynomial profile{cone->GetRadius() + slope * height[0], slope * height[1]};
    const Polynomial profile2 = Product(profile, profile);
    f = radial;
    for (std::size_t k = 0; k < profile2.size(); ++k) f[k] -= profile2[k];
  } else {
    const double major = torus->GetMajorRadius(), minor = torus->GetMinorRadius();
    Polynomial shifted = square;
    // Squaring removes the root in rho. With R = 3, r = 1 and a point at rho = 4, h = 0, the
    // shifted square is 16 + 9 - 1 = 24, and 24^2 = 576 equals 4 * 9 * 16, so f is zero there.
    shifted[0] += major * major - minor * minor;
    f = Product(shifted, shifted);
    for (std::size_t k = 0; k < radial.size(); ++k) f[k] -= 4.0 * major * major * radial[k];
  }

  const double slack = resolution / speed;
  // The search reaches two resolutions past each limit, so a reported root may lie slightly
  // outside [low, high].
  const double from = low - 2.0 * slack, to = high + 2.0 * slack;
  struct Candidate {
    double param;
    bool stationary;
  };
  std::vector<Candidate> candidates;
  for (double t : RealRoots(f, from, to)) {
    // A root of the cone's other nappe is no meeting.
    if (cone && DistanceTo(surface, carrier.PointAt(t)) > resolution) continue;
    candidates.push_back({t, false});
  }
  // A line that grazes the surface without reaching it gives f no sign change and no root. The
  // stationary points of f stand in for such touches, kept where the measured distance is within
  // the resolution.
  for (double t : RealRoots(Derivative(f), from, to))
    if (DistanceTo(surface, carrier.PointAt(t)) <= resolution) candidates.push_back({t, true});
  if (candidates.empty()) return;
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.param < b.param; });
  kind_ = Kind::kPoints;
  // Candidates within the resolution of each other in space are one place.
  std::size_t first = 0;
  while (first < candidates.size()) {
    // Grouping compares neighbours, not the first with the last, so it relies on the sort above,
    // and a chain of small gaps can span more than one resolution.
    std::size_t last = first;
    while (last + 1 < candidates.size() &&
           (candidates[last + 1].param - candidates[last].param) * speed <= resolution)
      ++last;
    if (first == last && !candidates[first].stationary) {
      roots_.push_back({candidates[first].param, false});
    } else {
      // Two plain roots merged here give their midpoint; if the group holds stationary points, the
      // last of them replaces it. Either way the place counts as a touch.
      double at = 0.5 * (candidates[first].param + candidates[last].param);
      for (std::size_t k = first; k <= last; ++k)
        if (candidates[k].stationary) at = candidates[k].param;
      roots_.push_back({at, true});
    }
    first = last + 1;
  }
}

KyrSurParam KyrGeoLineRevolution::ParamWithin(const KyrElementarySurface& surface,
                                              const KyrMathPoint& point, const KyrSurLimits& limits,
                                              double slack) {
  KyrSurParam param;
  surface.InvertPoint(point, param);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const KyrMathVector reach = point - surface.GetOrigin();
  const KyrMathVector& z = surface.GetThirdDirection();
  const double rho = (reach - z * reach.Dot(z)).Norm();
  // On the axis the angle has no meaning, so the slack becomes a full turn there.
  const double u = TurnInto(param.GetU(), uLow, uHigh, rho > 0.0 ? slack / rho : kTurn);
  double v = param.GetV();
  if (const auto* torus = dynamic_cast<const KyrTorus*>(&surface))
    v = TurnInto(v, vLow, vHigh, slack / torus->GetMinorRadius());
  return KyrSurParam(u, v);
}

bool KyrGeoLineRevolution::IsWithin(const KyrElementarySurface& surface, const KyrSurParam& param,
                                    const KyrSurLimits& limits, double slack) {
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const KyrMathPoint point = surface.EvalPoint(param);
  const KyrMathVector reach = point - surface.GetOrigin();
  const KyrMathVector& z = surface.GetThirdDirection();
  const double rho = (reach - z * reach.Dot(z)).Norm();
  // The same length is a wider angle near the axis: a slack of 0.01 is 0.005 radians at rho = 2,
  // and a full turn once rho is no larger than the slack.
  const double uSlack = rho > slack ? slack / rho : kTurn;
  double vSlack = slack;
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface))
    vSlack = slack / sphere->GetRadius();
  else if (const auto* torus = dynamic_cast<const KyrTorus*>(&surface))
    vSlack = slack / torus->GetMinorRadius();
  return param.GetU() >= uLow - uSlack && param.GetU() <= uHigh + uSlack &&
         param.GetV() >= vLow - vSlack && param.GetV() <= vHigh + vSlack;
}
