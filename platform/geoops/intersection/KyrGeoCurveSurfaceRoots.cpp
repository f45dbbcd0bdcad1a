/*
 * Finds where a curve meets a surface by following one signed distance, Gap, along the curve. The
 * constructor does all the work: it samples the gap, stops early if the curve runs along the
 * surface, and otherwise gathers candidates from exact zeros, sign changes and least gaps. These
 * are then sorted and merged into roots_. The stages share the sample arrays, and each skips what
 * an earlier one has already recorded.
 */
#include "KyrGeoCurveSurfaceRoots.h"

#include <algorithm>
#include <cmath>

#include "KyrBSplineCurve.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {
constexpr int kLeastSamples = 1024;
constexpr int kSamplesPerSpan = 16;
constexpr int kGoldenSteps = 200;
// A curve whose gap stays within this part of the resolution over three samples and the points
// between them runs on the surface.
constexpr double kAlongFraction = 1e-3;
}  // namespace

bool KyrGeoCurveSurfaceRoots::Takes(const KyrSurface& surface) {
  return dynamic_cast<const KyrPlane*>(&surface) || dynamic_cast<const KyrCylinder*>(&surface) ||
         dynamic_cast<const KyrCone*>(&surface) || dynamic_cast<const KyrSphere*>(&surface) ||
         dynamic_cast<const KyrTorus*>(&surface);
}

double KyrGeoCurveSurfaceRoots::Gap(const KyrSurface& surface, const KyrMathPoint& point) {
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface))
    return plane->GetNormal().Dot(point - plane->GetOrigin());
  const auto* e = dynamic_cast<const KyrElementarySurface*>(&surface);
  if (!e) return 0.0;
  const KyrMathVector offset = point - e->GetOrigin();
  const double h = offset.Dot(e->GetThirdDirection());
  const double rho = (offset - e->GetThirdDirection() * h).Norm();
  if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface))
    return rho - cylinder->GetRadius();
  if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface))
    return offset.Norm() - sphere->GetRadius();
  // The cosine turns the radial excess into a distance square to the cone's side: with radius 1,
  // half angle 45 degrees, h = 1 and rho = 3, the excess 1 becomes about 0.707.
  if (const auto* cone = dynamic_cast<const KyrCone*>(&surface))
    return (rho - (cone->GetRadius() + h * std::tan(cone->GetHalfAngle()))) *
           std::cos(cone->GetHalfAngle());
  if (const auto* torus = dynamic_cast<const KyrTorus*>(&surface))
    return std::hypot(rho - torus->GetMajorRadius(), h) - torus->GetMinorRadius();
  return 0.0;
}

KyrGeoCurveSurfaceRoots::KyrGeoCurveSurfaceRoots(const KyrCurve& curve, double low, double high,
                                                 const KyrSurface& surface, double resolution) {
  // Written as a negation so that a NaN bound is refused too; the result then reads as no meeting.
  if (!Takes(surface) || !(high >= low)) return;
  auto gap = [&](double t) { return Gap(surface, curve.EvalPoint(KyrCrvParam(t))); };
  int count = kLeastSamples;
  if (const auto* spline = dynamic_cast<const KyrBSplineCurve*>(&curve))
    count = std::max(count, kSamplesPerSpan * spline->GetData().GetPoleCount());
  std::vector<double> params(count + 1), gaps(count + 1);
  for (int k = 0; k <= count; ++k) {
    // The last sample takes high itself, so rounding cannot miss the end.
    params[k] = k == count ? high : low + (high - low) * k / count;
    gaps[k] = gap(params[k]);
  }
  // Along the surface the gap stays at the rounding; near a touch it grows from the contact.
  const double along = kAlongFraction * resolution;
  // An empty range is left out because its samples are all one point; if that lies on the surface,
  // the merge below makes it a single touch.
  for (int k = 0; k + 2 <= count && !onSurface_ && high > low; ++k) {
    onSurface_ = true;
    for (int i = k; i <= k + 2 && onSurface_; ++i) onSurface_ = std::fabs(gaps[i]) <= along;
    for (int i = k; i < k + 2 && onSurface_; ++i)
      onSurface_ = std::fabs(gap(0.5 * (params[i] + params[i + 1]))) <= along;
  }
  if (onSurface_) return;

  std::vector<Root> found;
  // A sample on the surface is a crossing when the nearest samples off it on both sides lie on
  // opposite sides, a touch otherwise.
  auto sideNear = [&](int k, int step) {
    // Steps over neighbouring zeros; 0 means that no sample off the surface exists on that side,
    // as at an end of the range.
    for (int i = k + step; i >= 0 && i <= count; i += step)
      if (gaps[i] != 0.0) return gaps[i] < 0.0 ? -1 : 1;
    return 0;
  };
  for (int k = 0; k <= count; ++k)
    if (gaps[k] == 0.0) {
      const int before = sideNear(k, -1), after = sideNear(k, 1);
      found.push_back({params[k], before == 0 || after == 0 || before == after});
    }
  for (int k = 0; k < count; ++k) {
    if (gaps[k] == 0.0) continue;
    // Zero samples were recorded above; without these tests, a negative gap next to a zero would
    // count as a second root.
    if ((gaps[k] < 0.0) == (gaps[k + 1] < 0.0) || gaps[k + 1] == 0.0) continue;
    double a = params[k], b = params[k + 1];
    const bool negative = gaps[k] < 0.0;
    for (int i = 0; i < 200; ++i) {
      const double m = 0.5 * (a + b);
      // The midpoint equals an end once no double lies between them.
      if (m <= a || m >= b) break;
      ((gap(m) < 0.0) == negative ? a : b) = m;
    }
    found.push_back({0.5 * (a + b), false});
  }
  // Touches: a least gap among the neighbours, without a change of sign around it.
  for (int k = 0; k <= count; ++k) {
    // An end sample stands in for its own missing neighbour, so a touch at an end is found too.
    const int before = std::max(k - 1, 0), after = std::min(k + 1, count);
    const double size = std::fabs(gaps[k]);
    // Ties pass, so a flat minimum may give several candidates, which the merge joins.
    if (size == 0.0 || size > std::fabs(gaps[before]) || size > std::fabs(gaps[after])) continue;
    if ((gaps[before] < 0.0) != (gaps[k] < 0.0) || (gaps[after] < 0.0) != (gaps[k] < 0.0)) continue;
    double a = params[before], b = params[after];
    // About 0.618: on the interval 0 to 1 the probes fall at 0.382 and 0.618.
    const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < kGoldenSteps && b - a > 0.0; ++i) {
      const double c = b - ratio * (b - a), d = a + ratio * (b - a);
      if (!(c > a && d < b)) break;
      if (std::fabs(gap(c)) < std::fabs(gap(d)))
        b = d;
      else
        a = c;
    }
    const double t = 0.5 * (a + b);
    if (std::fabs(gap(t)) <= resolution) found.push_back({t, true});
  }
  std::sort(found.begin(), found.end(),
            [](const Root& p, const Root& q) { return p.param < q.param; });
  // Places whose points lie within the resolution of each other are one touch.
  for (std::size_t i = 0; i < found.size();) {
    // Distances are taken from the group's first point, so a chain of close points cannot grow
    // without limit.
    std::size_t j = i + 1;
    const KyrMathPoint first = curve.EvalPoint(KyrCrvParam(found[i].param));
    while (j < found.size() &&
           curve.EvalPoint(KyrCrvParam(found[j].param)).DistanceTo(first) <= resolution)
      ++j;
    if (j == i + 1) {
      roots_.push_back(found[i]);
    } else {
      // Crossings at 2.0 and 2.2 give 2.1, but a touch in the group, say at 2.15, replaces the
      // middle.
      Root merged{0.5 * (found[i].param + found[j - 1].param), true};
      for (std::size_t k = i; k < j; ++k)
        if (found[k].tangent) merged.param = found[k].param;
      roots_.push_back(merged);
    }
    i = j;
  }
}
