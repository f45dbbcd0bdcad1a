// Two p-curves of one surface of which one at least is a p-spline (or two conics of a plane, one
// an ellipse of space): their meetings found in the
// surface's (u, v) plane by subdividing both curves while the boxes of their pieces overlap,
// then by Newton's method from each pair of small pieces left (see the class comment).

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrIntersectionPCrvPCrv.h"
#include "KyrCastCache.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrRollingBallFillet.h"
#include "KyrSplineData.h"
#include "KyrSurface.h"

namespace {

struct Box {
  double low[2];
  double high[2];
};

// A piece of a p-curve is cut until its box is this fraction of the whole curve's box.
constexpr double kLeafFraction = 1.0 / 64.0;
// Pieces are halved at most this many times on each curve.
constexpr int kMaxDepth = 24;
// Samples of a piece, for its box.
constexpr int kBoxSamples = 8;
// Samples of the first curve along which the second is followed for confusions.
constexpr int kConfusionSamples = 64;
// Samples of the second curve from which the foot of a point is sought.
constexpr int kFootSamples = 32;
// Samples inside a stretch within tau, whose gaps tell curves along each other from a touch.
constexpr int kSteadySamples = 9;
constexpr int kNewtonSteps = 60;
// A parameter whose rate is this fraction of the other's or less stops moving the point.
constexpr double kStoppedRate = 1e-9;
constexpr int kBisections = 48;

void ParamOf(const KyrPCurve* curve, double t, double out[2]) {
  const KyrSurParam param = curve->EvalParam(KyrCrvParam(t));
  out[0] = param.GetU();
  out[1] = param.GetV();
}

void DerivativeOf(const KyrPCurve* curve, double t, double out[2]) {
  curve->EvalParamFirstDerivative(KyrCrvParam(t), out[0], out[1]);
}

// The box in (u, v) of the p-curve over [from, to]: the box of samples widened by a quarter of
// their longest chord, which holds the sag of an arc turning up to 2 radians between two
// samples; for a p-spline, cut down to the box of the poles acting there (the curve lies in their
// hull, which does not shrink within a knot span).
Box PieceBox(const KyrPCurve* curve, double from, double to) {
  Box box;
  double previous[2];
  ParamOf(curve, from, previous);
  box.low[0] = box.high[0] = previous[0];
  box.low[1] = box.high[1] = previous[1];
  double chord = 0.0;
  for (int k = 1; k <= kBoxSamples; ++k) {
    double next[2];
    ParamOf(curve, from + (to - from) * k / kBoxSamples, next);
    for (int c = 0; c < 2; ++c) {
      box.low[c] = std::min(box.low[c], next[c]);
      box.high[c] = std::max(box.high[c], next[c]);
    }
    chord = std::max(chord, std::hypot(next[0] - previous[0], next[1] - previous[1]));
    previous[0] = next[0];
    previous[1] = next[1];
  }
  for (int c = 0; c < 2; ++c) {
    box.low[c] -= 0.25 * chord;
    box.high[c] += 0.25 * chord;
  }
  if (const auto* spline = KyrCachedCast<const KyrPSpline>(curve);
      spline && spline->GetData().GetDimension() == 2) {
    Box poles;
    spline->GetData().PoleBox(from, to, poles.low, poles.high);
    for (int c = 0; c < 2; ++c) {
      box.low[c] = std::max(box.low[c], poles.low[c]);
      box.high[c] = std::min(box.high[c], poles.high[c]);
    }
  }
  return box;
}

double Diagonal(const Box& box) {
  return std::hypot(box.high[0] - box.low[0], box.high[1] - box.low[1]);
}

bool Overlap(const Box& a, const Box& b, double margin) {
  for (int c = 0; c < 2; ++c)
    if (a.low[c] > b.high[c] + margin || b.low[c] > a.high[c] + margin) return false;
  return true;
}

struct Range {
  double from, to;
};

}  // namespace

bool KyrIntersectionPCrvPCrv::IsSplinePair(const KyrPCurve* first, const KyrPCurve* second) {
  return KyrCachedCast<const KyrPSpline>(first) || KyrCachedCast<const KyrPSpline>(second);
}

// A p-line of a cylinder or a cone that is neither a ruling nor a parallel (a helix in space)
// against a curve that is not a p-line there: no closed form reads the pair in space, the
// (u, v) plane does.
bool KyrIntersectionPCrvPCrv::IsLineOnRevolutionPair(const KyrPCurve* first,
                                                     const KyrPCurve* second) {
  const KyrSurface* surface = KyrRollingBallFillet::ShapeOf(first->GetSurface());
  if (!KyrCachedCast<const KyrCylinder>(surface) && !KyrCachedCast<const KyrCone>(surface))
    return false;
  const bool lines[2] = {KyrCachedCast<const KyrPLine>(first) != nullptr,
                         KyrCachedCast<const KyrPLine>(second) != nullptr};
  return lines[0] != lines[1] && !IsOnQuadricPair(first, second);
}

// Both curves are halved while the boxes of two pieces meet within the tolerance mapped to
// (u, v), down to pieces of a small part of each curve's box; from the middles of each pair of
// pieces left, Gauss-Newton on P1(t1) - P2(t2) in (u, v), each parameter kept within its limits,
// reaches a crossing, or the nearest points of a touch or of a contact at a limit. A place whose
// points stand within tau in space is a solution: a crossing where the tangents of space are not
// parallel, a tangent point where they are or where two such places lie within tau of each
// other. Confusions: the first curve is sampled and each sample's foot on the second is sought;
// two or more samples in a row within tau of the second curve make a stretch whose ends are
// bisected to where the curves part (an end of the second curve there is put on it), a
// confusion when longer than tau and when the gap stays steady along it (a touch's grows from
// the contact); the point solutions on a confusion are dropped.
void KyrIntersectionPCrvPCrv::RunInParamPlane(double tolerance) {
  const KyrPCurve* curves[2] = {sides_[0].pcurve, sides_[1].pcurve};
  const KyrSurface* surface = curves[0]->GetSurface();
  const double lows[2] = {sides_[0].low, sides_[1].low};
  const double highs[2] = {sides_[0].high, sides_[1].high};

  // The tolerance in (u, v): tau over the smallest rate of the surface met along the curves (the
  // other one where a parameter stops moving the point, as at a pole).
  double rate = 0.0;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k <= kBoxSamples; ++k) {
      KyrMathVector du, dv;
      surface->EvalFirstDerivatives(
          curves[i]->EvalParam(KyrCrvParam(lows[i] + (highs[i] - lows[i]) * k / kBoxSamples)), du,
          dv);
      // At a pole the rate of one parameter is a rounding of 0 (2 R cos(pi / 2)), which would
      // stretch the tolerance over the whole plane: a rate a billionth of the other one or less
      // counts as stopped.
      const double least = std::min(du.Norm(), dv.Norm());
      const double most = std::max(du.Norm(), dv.Norm());
      const double here = least > kStoppedRate * most ? least : most;
      if (here > 0.0) rate = rate > 0.0 ? std::min(rate, here) : here;
    }
  const double margin = rate > 0.0 ? 4.0 * tolerance / rate : 4.0 * tolerance;

  const Box whole[2] = {PieceBox(curves[0], lows[0], highs[0]),
                        PieceBox(curves[1], lows[1], highs[1])};
  const double leaf[2] = {std::max(Diagonal(whole[0]) * kLeafFraction, margin),
                          std::max(Diagonal(whole[1]) * kLeafFraction, margin)};

  struct Pair {
    Range ranges[2];
    int depth[2];
  };
  std::vector<Pair> work{{{{lows[0], highs[0]}, {lows[1], highs[1]}}, {0, 0}}};
  std::vector<Pair> leaves;
  while (!work.empty()) {
    const Pair pair = work.back();
    work.pop_back();
    const Box boxes[2] = {PieceBox(curves[0], pair.ranges[0].from, pair.ranges[0].to),
                          PieceBox(curves[1], pair.ranges[1].from, pair.ranges[1].to)};
    if (!Overlap(boxes[0], boxes[1], margin)) continue;
    bool splits[2];
    for (int i = 0; i < 2; ++i)
      splits[i] = Diagonal(boxes[i]) > leaf[i] && pair.depth[i] < kMaxDepth;
    if (!splits[0] && !splits[1]) {
      leaves.push_back(pair);
      continue;
    }
    const int side = splits[0] && splits[1] ? (Diagonal(boxes[0]) >= Diagonal(boxes[1]) ? 0 : 1)
                                            : (splits[0] ? 0 : 1);
    const double middle = 0.5 * (pair.ranges[side].from + pair.ranges[side].to);
    Pair lower = pair, upper = pair;
    lower.ranges[side].to = middle;
    upper.ranges[side].from = middle;
    lower.depth[side] = upper.depth[side] = pair.depth[side] + 1;
    work.push_back(upper);
    work.push_back(lower);
  }

  struct Found {
    double t[2];
    bool tangent;
  };
  std::vector<Found> found;
  auto spaceGap = [&](const double t[2]) {
    return curves[0]
        ->EvalPoint(KyrCrvParam(t[0]))
        .DistanceTo(curves[1]->EvalPoint(KyrCrvParam(t[1])));
  };
  for (const Pair& pair : leaves) {
    double t[2] = {0.5 * (pair.ranges[0].from + pair.ranges[0].to),
                   0.5 * (pair.ranges[1].from + pair.ranges[1].to)};
    for (int step = 0; step < kNewtonSteps; ++step) {
      double p1[2], p2[2], d1[2], d2[2];
      ParamOf(curves[0], t[0], p1);
      ParamOf(curves[1], t[1], p2);
      DerivativeOf(curves[0], t[0], d1);
      DerivativeOf(curves[1], t[1], d2);
      const double f[2] = {p1[0] - p2[0], p1[1] - p2[1]};
      // The normal equations of the columns d1 and -d2, slightly damped so that a touch, where
      // they are parallel, still moves to the nearest points.
      const double a = d1[0] * d1[0] + d1[1] * d1[1];
      const double b = -(d1[0] * d2[0] + d1[1] * d2[1]);
      const double c = d2[0] * d2[0] + d2[1] * d2[1];
      const double g0 = d1[0] * f[0] + d1[1] * f[1];
      const double g1 = -(d2[0] * f[0] + d2[1] * f[1]);
      const double damping = 1e-14 * (a + c);
      const double det = (a + damping) * (c + damping) - b * b;
      if (!(det > 0.0)) break;
      const double s0 = -((c + damping) * g0 - b * g1) / det;
      const double s1 = -((a + damping) * g1 - b * g0) / det;
      const double next[2] = {std::clamp(t[0] + s0, lows[0], highs[0]),
                              std::clamp(t[1] + s1, lows[1], highs[1])};
      const bool still = std::fabs(next[0] - t[0]) <= 1e-15 * (1.0 + std::fabs(t[0])) &&
                         std::fabs(next[1] - t[1]) <= 1e-15 * (1.0 + std::fabs(t[1]));
      t[0] = next[0];
      t[1] = next[1];
      if (still) break;
    }
    if (spaceGap(t) > tolerance) continue;
    const KyrMathVector tangents[2] = {curves[0]->EvalFirstDerivative(KyrCrvParam(t[0])),
                                       curves[1]->EvalFirstDerivative(KyrCrvParam(t[1]))};
    const double norms = tangents[0].Norm() * tangents[1].Norm();
    const bool tangent = !(norms > 0.0) || tangents[0].Cross(tangents[1]).Norm() <= 1e-9 * norms;
    const KyrMathPoint position = curves[0]->EvalPoint(KyrCrvParam(t[0]));
    bool known = false;
    for (Found& other : found) {
      if (curves[0]->EvalPoint(KyrCrvParam(other.t[0])).DistanceTo(position) > tolerance) continue;
      // Two distinct places within tau of each other are one touch.
      if (std::fabs(other.t[0] - t[0]) > 1e-9 * (1.0 + std::fabs(t[0])) ||
          std::fabs(other.t[1] - t[1]) > 1e-9 * (1.0 + std::fabs(t[1])))
        other.tangent = true;
      known = true;
      break;
    }
    if (!known) found.push_back({{t[0], t[1]}, tangent});
  }

  // Confusions along the first curve.
  double footStarts[kFootSamples + 1];
  double footParams[kFootSamples + 1][2];
  for (int k = 0; k <= kFootSamples; ++k) {
    footStarts[k] = lows[1] + (highs[1] - lows[1]) * k / kFootSamples;
    ParamOf(curves[1], footStarts[k], footParams[k]);
  }
  // The foot on curve `side` of the point `p` of (u, v), Newton from `t` kept in the limits.
  auto footOn = [&](int side, const double p[2], double& t) {
    for (int step = 0; step < kNewtonSteps; ++step) {
      double q[2], d[2];
      ParamOf(curves[side], t, q);
      DerivativeOf(curves[side], t, d);
      const double dd = d[0] * d[0] + d[1] * d[1];
      if (!(dd > 0.0)) break;
      const double next = std::clamp(t + ((p[0] - q[0]) * d[0] + (p[1] - q[1]) * d[1]) / dd,
                                     lows[side], highs[side]);
      const bool still = std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t));
      t = next;
      if (still) break;
    }
  };
  auto footOf = [&](double t1, double& t2) {
    double p1[2];
    ParamOf(curves[0], t1, p1);
    int best = 0;
    double bestGap = 0.0;
    for (int k = 0; k <= kFootSamples; ++k) {
      const double gap = std::hypot(footParams[k][0] - p1[0], footParams[k][1] - p1[1]);
      if (k == 0 || gap < bestGap) {
        best = k;
        bestGap = gap;
      }
    }
    t2 = footStarts[best];
    footOn(1, p1, t2);
    const double t[2] = {t1, t2};
    return spaceGap(t) <= tolerance;
  };
  // A stretch that ends where the second curve does ends at the foot of that limit on the first.
  auto settle = [&](double& t1, double& t2) {
    for (double limit : {lows[1], highs[1]}) {
      const double t[2] = {t1, limit};
      if (spaceGap(t) > tolerance) continue;
      double p2[2];
      ParamOf(curves[1], limit, p2);
      footOn(0, p2, t1);
      t2 = limit;
      return;
    }
  };
  // A touch is where the tangents in (u, v) are parallel, the second curve's place the foot of
  // the first's: a simple root of their cross product, found by the secant method from the
  // place reached, which Newton's method nears only slowly there.
  auto parallelism = [&](double t1, double& t2) {
    double p1[2], d1[2], d2[2];
    ParamOf(curves[0], t1, p1);
    footOn(1, p1, t2);
    DerivativeOf(curves[0], t1, d1);
    DerivativeOf(curves[1], t2, d2);
    const double n1 = std::hypot(d1[0], d1[1]), n2 = std::hypot(d2[0], d2[1]);
    return n1 > 0.0 && n2 > 0.0 ? (d1[0] * d2[1] - d1[1] * d2[0]) / (n1 * n2) : 0.0;
  };
  for (Found& place : found) {
    if (!place.tangent) continue;
    const double step = 1e-6 * (highs[0] - lows[0]);
    double a = place.t[0], b = std::clamp(place.t[0] + step, lows[0], highs[0]);
    if (a == b) b = std::clamp(place.t[0] - step, lows[0], highs[0]);
    double ta = place.t[1], tb = place.t[1];
    double ha = parallelism(a, ta), hb = parallelism(b, tb);
    for (int k = 0; k < kNewtonSteps && hb != ha && hb != 0.0; ++k) {
      const double c = std::clamp(b - hb * (b - a) / (hb - ha), lows[0], highs[0]);
      a = b;
      ha = hb;
      ta = tb;
      b = c;
      hb = parallelism(b, tb);
      if (std::fabs(b - a) <= 1e-15 * (1.0 + std::fabs(b))) break;
    }
    const double t[2] = {b, tb};
    if (std::fabs(b - place.t[0]) <= 1e3 * step && spaceGap(t) <= tolerance) {
      place.t[0] = b;
      place.t[1] = tb;
    }
  }
  auto ratio = [&](int side, double t) {
    return highs[side] > lows[side] ? (t - lows[side]) / (highs[side] - lows[side]) : 0.0;
  };
  std::vector<Range> stretches;
  {
    double params[kConfusionSamples + 1];
    bool near[kConfusionSamples + 1];
    for (int k = 0; k <= kConfusionSamples; ++k) {
      params[k] = lows[0] + (highs[0] - lows[0]) * k / kConfusionSamples;
      double t2 = 0.0;
      near[k] = footOf(params[k], t2);
    }
    // The place between a sample near the second curve and one apart where they part.
    auto part = [&](double inside, double outside) {
      for (int k = 0; k < kBisections; ++k) {
        const double middle = 0.5 * (inside + outside);
        double t2 = 0.0;
        (footOf(middle, t2) ? inside : outside) = middle;
      }
      return inside;
    };
    for (int k = 0; k <= kConfusionSamples;) {
      if (!near[k]) {
        ++k;
        continue;
      }
      int last = k;
      while (last + 1 <= kConfusionSamples && near[last + 1]) ++last;
      if (last > k) {
        const double from = k > 0 ? part(params[k], params[k - 1]) : params[k];
        const double to =
            last < kConfusionSamples ? part(params[last], params[last + 1]) : params[last];
        stretches.push_back({from, to});
      }
      k = last + 1;
    }
  }
  std::vector<Range> kept;
  for (const Range& range : stretches) {
    double ends1[2] = {range.from, range.to};
    double ends2[2];
    for (int k = 0; k < 2; ++k) {
      footOf(ends1[k], ends2[k]);
      settle(ends1[k], ends2[k]);
    }
    double length = 0.0;
    KyrMathPoint previous = curves[0]->EvalPoint(KyrCrvParam(range.from));
    for (int k = 1; k <= kBoxSamples; ++k) {
      const KyrMathPoint next =
          curves[0]->EvalPoint(KyrCrvParam(range.from + (range.to - range.from) * k / kBoxSamples));
      length += next.DistanceTo(previous);
      previous = next;
    }
    if (length <= tolerance) continue;
    // A touch keeps the curves within tau over a stretch too, the gap growing from the place of
    // contact; curves along each other keep a steady gap.
    double least = tolerance, most = 0.0;
    for (int k = 1; k < kSteadySamples; ++k) {
      double t[2] = {ends1[0] + (ends1[1] - ends1[0]) * k / kSteadySamples, 0.0};
      footOf(t[0], t[1]);
      const double gap = spaceGap(t);
      least = std::min(least, gap);
      most = std::max(most, gap);
    }
    if (most - least > 0.5 * tolerance) continue;
    kept.push_back({ends1[0], ends1[1]});
    confusions_.push_back(Stretch{MakePlace(ratio(0, ends1[0]), ratio(1, ends2[0])),
                                  MakePlace(ratio(0, ends1[1]), ratio(1, ends2[1]))});
  }

  for (const Found& place : found) {
    const KyrMathPoint position = curves[0]->EvalPoint(KyrCrvParam(place.t[0]));
    bool covered = false;
    for (const Range& range : kept) {
      const KyrMathPoint from = curves[0]->EvalPoint(KyrCrvParam(range.from));
      const KyrMathPoint to = curves[0]->EvalPoint(KyrCrvParam(range.to));
      covered = covered || (place.t[0] >= range.from && place.t[0] <= range.to) ||
                position.DistanceTo(from) <= tolerance || position.DistanceTo(to) <= tolerance;
    }
    if (covered) continue;
    PointSolution point;
    point.place = MakePlace(ratio(0, place.t[0]), ratio(1, place.t[1]));
    if (IsDropped(curves[0]->EvalPoint(KyrCrvParam(point.place.param[0])))) continue;
    double d1[2], d2[2];
    DerivativeOf(curves[0], place.t[0], d1);
    DerivativeOf(curves[1], place.t[1], d2);
    point.contact = place.tangent ? Contact::kTangent : Contact::kTransversal;
    // The (u, v) plane is oriented by Su x Sv: the sign of the cross product of the tangents
    // there is that of (T1 x T2) . N in space.
    point.cross = d1[0] * d2[1] - d1[1] * d2[0];
    point.dot = curves[0]
                    ->EvalFirstDerivative(KyrCrvParam(place.t[0]))
                    .Dot(curves[1]->EvalFirstDerivative(KyrCrvParam(place.t[1])));
    points_.push_back(std::move(point));
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.place.param[0] < q.place.param[0];
  });
  std::sort(confusions_.begin(), confusions_.end(),
            [](const Stretch& p, const Stretch& q) { return p.start.param[0] < q.start.param[0]; });
}
