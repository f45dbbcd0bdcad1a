// The explicit checks of edge domains: sharp angles and discontinuities where consecutive edges
// meet, a domain that crosses itself, and loops whose direction puts the matter of their face on
// the wrong side. They read the edges' curves through their evaluations, whatever their kind.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometry.h"
#include "KyrOrxObject.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

using namespace KyrVqExplicitCheckGeometry;

namespace {

// One use of an edge in its domain.
struct Use {
  KyrVqEdge* edge;
  short orientation;
};

// The uses of `domain` in reading order; empty when a use has no edge.
std::vector<Use> UsesOf(KyrVqEdgeDomain* domain) {
  std::vector<Use> uses;
  for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
    short orientation = 1;
    auto* edge = dynamic_cast<KyrVqEdge*>(domain->GetCellImpl(k, &orientation));
    if (!edge) return {};
    uses.push_back({edge, static_cast<short>(orientation < 0 ? -1 : 1)});
  }
  return uses;
}

// Whether the domain closes: a loop always, a wire when its last use ends at the vertex where its
// first use starts.
bool Closes(KyrVqEdgeDomain* domain, const std::vector<Use>& uses) {
  if (uses.empty()) return false;
  if (domain->IsATypeOf(kLoop)) return true;
  auto ends = [](const Use& use, bool atEnd) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    use.edge->GetVerticesImpl(&start, &end);
    if (use.orientation < 0) std::swap(start, end);
    return atEnd ? end : start;
  };
  KyrVqVertex* first = ends(uses.front(), false);
  return first && first == ends(uses.back(), true);
}

// The joints of the domain: the pairs (use i, use i + 1), and (last, first) when it closes.
std::vector<std::pair<std::size_t, std::size_t>> JointsOf(KyrVqEdgeDomain* domain,
                                                          const std::vector<Use>& uses) {
  std::vector<std::pair<std::size_t, std::size_t>> joints;
  for (std::size_t i = 0; i + 1 < uses.size(); ++i) joints.emplace_back(i, i + 1);
  if (Closes(domain, uses)) joints.emplace_back(uses.size() - 1, 0);
  return joints;
}

// The curvature of a use at its end (`atEnd`) or start, in the use's direction.
double UseCurvature(const Use& use, bool atEnd) {
  return EdgeCurvature(use.edge, use.orientation >= 0 ? atEnd : !atEnd);
}

// The polyline of a use: its edge sampled in the use's direction.
std::vector<KyrMathPoint> Polyline(const Use& use, int steps) {
  std::vector<KyrMathPoint> points;
  const EdgeStretch stretch = StretchOf(use.edge);
  if (!stretch.curve) return points;
  for (int k = 0; k <= steps; ++k) {
    const double ratio = static_cast<double>(use.orientation >= 0 ? k : steps - k) / steps;
    points.push_back(stretch.curve->EvalPoint(stretch.At(ratio)));
  }
  return points;
}

// The distance between the segments [p, q] and [r, s].
double SegmentDistance(const KyrMathPoint& p, const KyrMathPoint& q, const KyrMathPoint& r,
                       const KyrMathPoint& s) {
  const KyrMathVector d1 = q - p;
  const KyrMathVector d2 = s - r;
  const KyrMathVector w = p - r;
  const double a = d1.Dot(d1);
  const double e = d2.Dot(d2);
  const double f = d2.Dot(w);
  double t1 = 0.0;
  double t2 = 0.0;
  if (a <= 0.0 && e <= 0.0) return p.DistanceTo(r);
  if (a <= 0.0) {
    t2 = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = d1.Dot(w);
    if (e <= 0.0) {
      t1 = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = d1.Dot(d2);
      const double denominator = a * e - b * b;
      t1 = denominator > 0.0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
      t2 = (b * t1 + f) / e;
      if (t2 < 0.0) {
        t2 = 0.0;
        t1 = std::clamp(-c / a, 0.0, 1.0);
      } else if (t2 > 1.0) {
        t2 = 1.0;
        t1 = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  return (p + d1 * t1).DistanceTo(r + d2 * t2);
}

}  // namespace

void KyrVqExplicitCheckServices::CheckEdgeDomain_SharpAngleOnAdjacentEdges(Object object,
                                                                           double angle,
                                                                           CheckUp checkup) {
  KyrVqEdgeDomain* domain = AsEdgeDomain(object);
  if (!domain) return;
  const std::vector<Use> uses = UsesOf(domain);
  // The angle between two consecutive edges at their common vertex: 180 degrees for edges that
  // go on straight, 0 for an edge that turns back along the other.
  std::vector<double> values = {angle};
  for (auto [i, j] : JointsOf(domain, uses)) {
    const KyrMathVector in = EdgeTangent(uses[i].edge, uses[i].orientation, true);
    const KyrMathVector out = EdgeTangent(uses[j].edge, uses[j].orientation, false);
    const double between = AngleDeg(-in, out);
    if (in.Norm() > 0.0 && out.Norm() > 0.0 && between < angle) values.push_back(between);
  }
  if (values.size() > 1) Record(checkup, "EdgeDomain.SharpAngleOnAdjacentEdges", {object}, values);
}

void KyrVqExplicitCheckServices::CheckEdgeDomain_DiscontinuityGx(Object object, CheckUp checkup,
                                                                 int mask, double g0Gap,
                                                                 double g1Max, double g1Min,
                                                                 double g2Max, double g2Min,
                                                                 double g2Infinite) {
  KyrVqEdgeDomain* domain = AsEdgeDomain(object);
  if (!domain || mask == 0) return;
  const std::vector<Use> uses = UsesOf(domain);
  std::vector<double> gaps = {g0Gap};
  std::vector<double> angles = {g1Min, g1Max};
  std::vector<double> ratios = {g2Min, g2Max, g2Infinite};
  for (auto [i, j] : JointsOf(domain, uses)) {
    const Use& a = uses[i];
    const Use& b = uses[j];
    // G0: the end of one edge against the start of the next.
    const double gap =
        EdgePoint(a.edge, a.orientation, true).DistanceTo(EdgePoint(b.edge, b.orientation, false));
    if ((mask & 1) && gap > g0Gap) gaps.push_back(gap);
    // G1: the turn of the tangent, reported between the minimum and the maximum (a larger turn
    // is a corner meant as such).
    const double turn = AngleDeg(EdgeTangent(a.edge, a.orientation, true),
                                 EdgeTangent(b.edge, b.orientation, false));
    if ((mask & 2) && turn > g1Min && (g1Max < 0.0 || turn <= g1Max)) angles.push_back(turn);
    // G2: the change of curvature where the tangent goes on (a curvature above the infinite
    // ratio, when given, is a cusp that is not measured).
    if (!(mask & 4) || turn > g1Min) continue;
    const double ca = UseCurvature(a, true);
    const double cb = UseCurvature(b, false);
    if (g2Infinite > 0.0 && (ca > g2Infinite || cb > g2Infinite)) continue;
    const double ratio = CurvatureRatio(ca, cb);
    if (ratio > g2Min && (g2Max < 0.0 || ratio <= g2Max)) ratios.push_back(ratio);
  }
  if (gaps.size() > 1) Record(checkup, "EdgeDomain.DiscontinuityG0", {object}, gaps);
  if (angles.size() > 2) Record(checkup, "EdgeDomain.DiscontinuityG1", {object}, angles);
  if (ratios.size() > 3) Record(checkup, "EdgeDomain.DiscontinuityG2", {object}, ratios);
}

void KyrVqExplicitCheckServices::CheckEdgeDomain_AutoIntersection(Object object, CheckUp checkup) {
  KyrVqEdgeDomain* domain = AsEdgeDomain(object);
  if (!domain) return;
  const std::vector<Use> uses = UsesOf(domain);
  const double resolution = ResolutionOf(object);
  const bool closes = Closes(domain, uses);
  constexpr int kSteps = 16;
  std::vector<std::vector<KyrMathPoint>> lines;
  for (const Use& use : uses) lines.push_back(Polyline(use, kSteps));
  // Two edges that are not consecutive in the domain must not meet; an edge used twice (a seam)
  // meets itself and is left out.
  const std::size_t n = uses.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (closes && i == 0 && j == n - 1)) continue;
      if (uses[i].edge == uses[j].edge) continue;
      const auto& a = lines[i];
      const auto& b = lines[j];
      bool meet = false;
      for (std::size_t p = 0; !meet && p + 1 < a.size(); ++p)
        for (std::size_t q = 0; !meet && q + 1 < b.size(); ++q)
          meet = SegmentDistance(a[p], a[p + 1], b[q], b[q + 1]) <= resolution;
      if (meet)
        Record(checkup, "EdgeDomain.AutoIntersection", {object, uses[i].edge, uses[j].edge}, {});
    }
  }
}

void KyrVqExplicitCheckServices::CheckEdgeDomain_MatterSideInvalid(Object object, CheckUp checkup) {
  KyrVqEdgeDomain* loop = object && object->IsATypeOf(kLoop) ? AsEdgeDomain(object) : nullptr;
  if (!loop) return;
  const short location = loop->GetLocation();
  if (location != 1 && location != -1) return;
  KyrVqFace* face = FaceOfLoop(loop);
  if (!face) return;
  const std::vector<KyrSurParam> polygon = LoopParamPolygon(loop);
  const double area = SignedArea(polygon);
  if (polygon.empty() || area == 0.0) return;
  // An outer loop turns counterclockwise around the matter of a face that runs with its
  // surface, a hole clockwise; a face turned against its surface turns them the other way.
  const short side = face->GetGeometryOrientation() < 0 ? -1 : 1;
  if ((area > 0.0 ? 1 : -1) != location * side)
    Record(checkup, "GeometryMatterSide.failed", {object, face}, {});
}
