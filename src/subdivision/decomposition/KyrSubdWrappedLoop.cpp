#include "KyrSubdWrappedLoop.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"

namespace {

// Samples of a p-curve that is no p-line: enough for the turning sense and the positions of the
// graph, which ask about points away from the curves.
constexpr int kSamples = 32;
// A join or an end is a period away when it is so within this share of the period.
constexpr double kPeriodShare = 1e-6;
// Two points of a surface this close are one point where it collapses (model units).
constexpr double kCollapsed = 1e-9;

bool ParamOn(KyrSubdBoundingVertex* vertex, const KyrPCurve* pcurve, KyrCrvParam& param) {
  if (!KyrSubdOccurence::IsLive(vertex)) return false;
  KyrPointOnEdgeCurve* point = vertex->GetPOEC();
  return point && point->GetParam(pcurve, param);
}

// The whole number of periods nearest to `shift`, when `shift` is that close to it; else 0.
int Periods(double shift, double period) {
  const double turns = std::round(shift / period);
  return std::fabs(shift - turns * period) <= kPeriodShare * period ? static_cast<int>(turns) : 0;
}

double DistanceToSegment(double a, double b, double a0, double b0, double a1, double b1) {
  const double da = a1 - a0, db = b1 - b0;
  const double length2 = da * da + db * db;
  double ratio = length2 > 0.0 ? ((a - a0) * da + (b - b0) * db) / length2 : 0.0;
  ratio = std::clamp(ratio, 0.0, 1.0);
  return std::hypot(a - (a0 + ratio * da), b - (b0 + ratio * db));
}

// Whether `surface` collapses to one point along its closed parameter at `at`: the point half
// a period further along it is the same point (a cone's apex, a sphere's pole).
bool CollapsesAt(const KyrSurface* surface, const KyrSurParam& at, double periodU,
                 double periodV) {
  const KyrMathPoint p = surface->EvalPoint(at);
  const auto same = [&](double du, double dv) {
    return p.DistanceTo(surface->EvalPoint(KyrSurParam(at.GetU() + du, at.GetV() + dv))) <=
           kCollapsed;
  };
  return (periodU > 0.0 && same(0.5 * periodU, 0.0)) || (periodV > 0.0 && same(0.0, 0.5 * periodV));
}

}  // namespace

bool KyrSubdWrappedLoop::Read(KyrVqLoop* loop) {
  vertices_.clear();
  if (!loop) return false;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!first) return false;
  // Only a loop on a closed surface can go once round it, and every p-curve of the loop must
  // lie on the surface of the first: that surface answers for most loops before the loop is
  // walked (the graph asks this of a loop for every contour it places).
  {
    KyrPCurve* pcurve = first->RetrievePCurve();
    KyrSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
    if (!surface || (!surface->IsClosedU() && !surface->IsClosedV())) return false;
  }
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts;
  std::vector<KyrCrvParam> ends;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrPCurve* pcurve = edge->RetrievePCurve();
    KyrCrvParam start, end;
    if (!pcurve || !ParamOn(edge->GetStart(), pcurve, start) ||
        !ParamOn(edge->GetEnd(), pcurve, end))
      return false;
    if (edge->GetOriVsEdgeDomain() == KyrSubdBooleanFalse) std::swap(start, end);
    pcurves.push_back(pcurve);
    starts.push_back(start);
    ends.push_back(end);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return Read(static_cast<int>(pcurves.size()), pcurves.data(), starts.data(), ends.data());
}

bool KyrSubdWrappedLoop::Read(int count, KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                              const KyrCrvParam* ends) {
  vertices_.clear();
  if (count <= 0 || !pcurves || !starts || !ends) return false;
  KyrSurface* surface = pcurves[0] ? pcurves[0]->GetSurface() : nullptr;
  if (!surface || (!surface->IsClosedU() && !surface->IsClosedV())) return false;
  for (int i = 0; i < count; ++i)
    if (!pcurves[i] || pcurves[i]->GetSurface() != surface) return false;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const double periodU = surface->IsClosedU() ? highU - lowU : 0.0;
  const double periodV = surface->IsClosedV() ? highV - lowV : 0.0;
  for (double period : {periodU, periodV})
    if (period != 0.0 && (!(period > 0.0) || !std::isfinite(period))) return false;

  // The polygon in (u, v), each curve moved by whole periods of each closed direction so that
  // it starts where the previous ends.
  std::vector<Vertex> vertices;
  double shiftU = 0.0, shiftV = 0.0;
  KyrSurParam previous;  // the previous curve's end, as its p-curve gives it
  for (int i = 0; i < count; ++i) {
    const int steps = dynamic_cast<const KyrPLine*>(pcurves[i]) ? 1 : kSamples;
    const double t0 = starts[i].GetParam();
    const double t1 = ends[i].GetParam();
    for (int k = 0; k <= steps; ++k) {
      const double t = k == steps ? t1 : t0 + (t1 - t0) * (static_cast<double>(k) / steps);
      const KyrSurParam uv = pcurves[i]->EvalParam(KyrCrvParam(t));
      Vertex vertex{uv.GetU(), uv.GetV()};
      // A join where the surface collapses to a point along the closed parameter (a cone's
      // apex, a sphere's pole) is no crossing of the seam: the polygon runs along that line.
      if (k == 0 && !vertices.empty() && !CollapsesAt(surface, previous, periodU, periodV)) {
        if (periodU > 0.0)
          shiftU -= Periods(vertex.a + shiftU - vertices.back().a, periodU) * periodU;
        if (periodV > 0.0)
          shiftV -= Periods(vertex.b + shiftV - vertices.back().b, periodV) * periodV;
      }
      if (k == steps) previous = uv;
      vertex.a += shiftU;
      vertex.b += shiftV;
      vertices.push_back(vertex);
    }
  }
  const Vertex& start = vertices.front();
  const Vertex& end = vertices.back();
  // Once round one closed direction and closed in the other: on a surface closed in both (a
  // torus) a loop round u and one round v are each read in their own direction.
  auto onceRound = [](double shift, double period) {
    if (!(period > 0.0)) return false;
    const int turns = Periods(shift, period);
    return turns == 1 || turns == -1;
  };
  auto closes = [](double shift, double period) {
    return std::fabs(shift) <= kPeriodShare * (period > 0.0 ? period : 1.0);
  };
  const double dU = end.a - start.a, dV = end.b - start.b;
  // On a surface closed in one direction alone, a loop closing across it is measured against
  // that direction's period.
  const double acrossU = periodU > 0.0 ? periodU : periodV;
  const double acrossV = periodV > 0.0 ? periodV : periodU;
  if (onceRound(dU, periodU) && closes(dV, acrossV)) {
    closedInU_ = true;
    period_ = periodU;
  } else if (onceRound(dV, periodV) && closes(dU, acrossU)) {
    closedInU_ = false;
    period_ = periodV;
    for (Vertex& vertex : vertices) std::swap(vertex.a, vertex.b);
  } else {
    return false;
  }
  vertices_ = std::move(vertices);
  return true;
}

std::vector<KyrSubdWrappedLoop::Vertex> KyrSubdWrappedLoop::Closed(double beyond) const {
  double low = vertices_.front().b, high = low;
  for (const Vertex& vertex : vertices_) {
    low = std::min(low, vertex.b);
    high = std::max(high, vertex.b);
  }
  // Above the point asked as well as the loop: a point above the closing side would be read
  // out of the band, and the band reaches every height above the loop.
  const double far = std::max(high, beyond) + (high - low) + period_;
  std::vector<Vertex> closed = vertices_;
  closed.push_back({vertices_.back().a, far});
  closed.push_back({vertices_.front().a, far});
  return closed;
}

KyrSubdBoolean KyrSubdWrappedLoop::Orientation() const {
  const std::vector<Vertex> closed = Closed(vertices_.front().b);
  double area = 0.0;
  const Vertex& origin = closed.front();
  for (size_t k = 0; k < closed.size(); ++k) {
    const Vertex& p = closed[k];
    const Vertex& q = closed[(k + 1) % closed.size()];
    area += (p.a - origin.a) * (q.b - origin.b) - (q.a - origin.a) * (p.b - origin.b);
  }
  // (a, b) is (v, u) on a surface closed in v: the exchange of the axes turns the sense over.
  if (!closedInU_) area = -area;
  return area > 0.0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdPosition KyrSubdWrappedLoop::Position(const KyrSurParam& point, double tolerance) const {
  const double a = closedInU_ ? point.GetU() : point.GetV();
  const double b = closedInU_ ? point.GetV() : point.GetU();
  // The point moved by whole periods into the span of the loop.
  const double from = std::min(vertices_.front().a, vertices_.back().a);
  const double at = a - std::floor((a - from) / period_) * period_;
  for (double image : {at, at + period_, at - period_})
    for (size_t k = 0; k + 1 < vertices_.size(); ++k)
      if (DistanceToSegment(image, b, vertices_[k].a, vertices_[k].b, vertices_[k + 1].a,
                            vertices_[k + 1].b) <= tolerance)
        return KyrSubdPositionBoundary;
  // The two sides of the closing polygon that run along the seam are one line of the surface
  // and bound nothing: a point on the seam is read just off it, inside the loop's span.
  const double off = kPeriodShare * period_;
  double inside = at;
  if (inside - from < off) inside = from + off;
  if (from + period_ - inside < off) inside = from + period_ - off;
  const std::vector<Vertex> closed = Closed(b);
  int winding = 0;
  for (size_t k = 0; k < closed.size(); ++k) {
    const Vertex& p = closed[k];
    const Vertex& q = closed[(k + 1) % closed.size()];
    const double side = (q.a - p.a) * (b - p.b) - (inside - p.a) * (q.b - p.b);
    if (p.b <= b) {
      if (q.b > b && side > 0.0) ++winding;
    } else if (q.b <= b && side < 0.0) {
      --winding;
    }
  }
  return winding != 0 ? KyrSubdPositionIn : KyrSubdPositionOut;
}
