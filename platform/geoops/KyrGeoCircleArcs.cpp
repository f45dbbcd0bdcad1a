#include "KyrGeoCircleArcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double KyrGeoCircleBound::At(double t) const { return p + a * std::cos(t) + b * std::sin(t); }

bool KyrGeoCircleBound::Holds(double t) const {
  const double value = At(t);
  return value >= low && value <= high;
}

namespace {

// Appends to `angles` the angles of [from, to] where p + a cos t + b sin t equals `level`.
void AddCrossings(const KyrGeoCircleBound& bound, double level, double from, double to,
                  std::vector<double>& angles) {
  const double amplitude = std::hypot(bound.a, bound.b);
  if (amplitude == 0.0) return;
  const double ratio = (level - bound.p) / amplitude;
  if (std::fabs(ratio) > 1.0) return;
  const double phi = std::atan2(bound.b, bound.a);
  const double half = std::acos(ratio);
  const double turn = 2.0 * std::numbers::pi;
  for (const double root : {phi - half, phi + half}) {
    for (double t = root + std::ceil((from - root) / turn) * turn; t <= to; t += turn)
      angles.push_back(t);
  }
}

// The stretches of [from, to] where every bound holds (see KyrGeoCircleArcs without slack).
std::vector<std::pair<double, double>> ExactArcs(const std::vector<KyrGeoCircleBound>& bounds,
                                                 double from, double to) {
  std::vector<double> cuts{from, to};
  for (const KyrGeoCircleBound& bound : bounds) {
    AddCrossings(bound, bound.low, from, to, cuts);
    AddCrossings(bound, bound.high, from, to, cuts);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> arcs;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const double a = cuts[i - 1], b = cuts[i];
    if (b <= a) continue;
    const double middle = 0.5 * (a + b);
    bool inside = true;
    for (const KyrGeoCircleBound& bound : bounds) inside = inside && bound.Holds(middle);
    if (!inside) continue;
    if (!arcs.empty() && arcs.back().second == a)
      arcs.back().second = b;
    else
      arcs.emplace_back(a, b);
  }
  return arcs;
}

}  // namespace

std::vector<std::pair<double, double>> KyrGeoCircleArcs(
    const std::vector<KyrGeoCircleBound>& bounds, double from, double to, double slack) {
  std::vector<std::pair<double, double>> arcs = ExactArcs(bounds, from, to);
  if (!(slack > 0.0) || arcs.empty()) return arcs;
  std::vector<KyrGeoCircleBound> widened = bounds;
  for (KyrGeoCircleBound& bound : widened) {
    bound.low -= slack;
    bound.high += slack;
  }
  const std::vector<std::pair<double, double>> near = ExactArcs(widened, from, to);
  // Whether the curve stays within the slack of the bounds from `a` to `b`.
  const auto within = [&near](double a, double b) {
    for (const auto& [low, high] : near)
      if (low <= a && b <= high) return true;
    return false;
  };
  std::vector<std::pair<double, double>> joined;
  for (const auto& arc : arcs) {
    if (!joined.empty() && within(joined.back().second, arc.first))
      joined.back().second = arc.second;
    else
      joined.push_back(arc);
  }
  // Over a whole turn the gap across its ends is one gap: joined, the first stretch starts at
  // `from` and the last ends at `to` (the turn's ends stay a cut, as the callers' seams are).
  const double turn = 2.0 * std::numbers::pi;
  if (to - from >= turn * (1.0 - 1e-12) && within(joined.back().second, to) &&
      within(from, joined.front().first)) {
    joined.front().first = from;
    joined.back().second = to;
  }
  return joined;
}

KyrMapX KyrGeoArcMap(double span, double offset) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double excess = offset + span - kTurn;
  if (excess > 0.0 && excess <= 1e-12 * kTurn) {
    span = kTurn - offset;
    while (span > 0.0 && offset + span > kTurn) span = std::nextafter(span, 0.0);
  }
  return KyrMapX(span, offset);
}
