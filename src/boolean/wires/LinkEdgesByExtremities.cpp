/*
 * Links pairs of edges that lie close together, found through their end vertices. The vertices are
 * sorted and ranked along the three axes; each edge's bounding box, widened by a margin, becomes a
 * range of ranks per axis, and the edges ending at vertices inside all three ranges are
 * candidates. Optional tests on end distance and end positions then filter the pairs, and each
 * accepted pair is linked both ways. The searches rely on lists sorted by the same mean points
 * they read.
 */
#include "LinkEdgesByExtremities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrEdge.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"

namespace {

double Coordinate(const KyrMathPoint& point, int axis) {
  return axis == 1 ? point.GetX() : axis == 2 ? point.GetY() : point.GetZ();
}

double CoordinateOf(KyrVertex* vertex, int axis) {
  KyrMathPoint point;
  GetVertexMeanPoint(vertex, point);
  return Coordinate(point, axis);
}

int Compare(KyrVertex* first, KyrVertex* second, int axis) {
  const double a = CoordinateOf(first, axis);
  const double b = CoordinateOf(second, axis);
  return a > b ? 1 : a < b ? -1 : 0;
}

}  // namespace

// A vertex that is null or has no point gives the origin. A macro point gives the average of its
// points, counted from 1: x values 1, 2 and 6 give 3.
void GetVertexMeanPoint(KyrVertex* vertex, KyrMathPoint& point) {
  point = KyrMathPoint(0, 0, 0);
  KyrPoint* own = vertex ? vertex->GetPoint() : nullptr;
  if (!own) return;
  const auto* macro = dynamic_cast<const KyrMacroPoint*>(own);
  if (!macro) {
    point = own->GetMathPoint();
    return;
  }
  const int count = macro->GetNumberOfPoints();
  if (count == 0) return;
  double x = 0, y = 0, z = 0;
  for (int i = 1; i <= count; ++i) {
    const KyrMathPoint p = macro->GetPoint(i)->GetMathPoint();
    x += p.GetX();
    y += p.GetY();
    z += p.GetZ();
  }
  point = KyrMathPoint(x / count, y / count, z / count);
}

int CompareVertexX(KyrVertex* first, KyrVertex* second) { return Compare(first, second, 1); }
int CompareVertexY(KyrVertex* first, KyrVertex* second) { return Compare(first, second, 2); }
int CompareVertexZ(KyrVertex* first, KyrVertex* second) { return Compare(first, second, 3); }

// Binary search for the first position with a coordinate at or above `value`, Size() + 1 when
// there is none. For 1, 3, 3, 7 and value 3, `high` goes 5, 3, 2, then `low` becomes 2, the
// answer.
int FirstVertexNotBelow(double value, const KyrListPtrKyrVertex& sorted, int axis) {
  int low = 1, high = sorted.Size() + 1;  // the answer lies in [low, high]
  while (low < high) {
    const int middle = (low + high) / 2;
    if (CoordinateOf(sorted[middle], axis) >= value)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

int LastVertexNotAbove(double value, const KyrListPtrKyrVertex& sorted, int axis) {
  int low = 0, high = sorted.Size();  // the answer lies in [low, high]
  while (low < high) {
    // Rounds up because `low = middle` would otherwise loop forever once `high` is `low + 1`. For
    // 1, 3, 3, 7 and value 3 it tries 2, 3, 4 and returns 3; with all coordinates above `value` it
    // returns 0.
    const int middle = (low + high + 1) / 2;
    if (CoordinateOf(sorted[middle], axis) <= value)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

void LinkEdgesByExtremities(const KyrAdaptiveHashTable& edges, HashTableAssocTable& links,
                            double tolerance, bool lengthTest, bool endTest) {
  // The end vertices, each with the edges ending at it, in the order met.
  std::vector<KyrVertex*> vertices;
  std::unordered_map<KyrVertex*, std::vector<KyrEdge*>> edgesAt;
  std::unordered_map<KyrVertex*, KyrMathPoint> mean;
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(edges.Get(i));
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* end : ends) {
      if (!end) continue;
      // A vertex is stored and measured once, when first met. A closed edge is listed twice at its
      // single vertex; `linked` below absorbs the repeat.
      auto [it, added] = edgesAt.try_emplace(end);
      if (added) {
        vertices.push_back(end);
        GetVertexMeanPoint(end, mean[end]);
      }
      it->second.push_back(edge);
    }
  }
  if (vertices.empty()) return;

  std::array<KyrListPtrKyrVertex, 3> sorted;
  std::array<std::unordered_map<KyrVertex*, int>, 3> rank;
  for (int axis = 1; axis <= 3; ++axis) {
    std::vector<KyrVertex*> order = vertices;
    std::stable_sort(order.begin(), order.end(), [&](KyrVertex* a, KyrVertex* b) {
      return Coordinate(mean[a], axis) < Coordinate(mean[b], axis);
    });
    for (KyrVertex* v : order) {
      sorted[axis - 1].Append(v);
      // Ranks count from 1 and equal the list positions, so they compare directly with the search
      // results.
      rank[axis - 1][v] = sorted[axis - 1].Size();
    }
  }

  const double t = tolerance * 100.0;
  auto endsOf = [&](KyrEdge* edge, KyrMathPoint& first, KyrMathPoint& second) {
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    edge->GetVertices(&a, &b);
    GetVertexMeanPoint(a, first);
    GetVertexMeanPoint(b, second);
  };
  auto pass = [&](KyrEdge* e, KyrEdge* e2) {
    KyrMathPoint a1, a2, b1, b2;
    endsOf(e, a1, a2);
    endsOf(e2, b1, b2);
    bool passed = true;
    if (lengthTest) {
      // Compares the straight distances between the ends, not lengths along the curves. With
      // tolerance 0.001, `t` is 0.1, so 10 and 10.05 pass. A zero or negative `t` fails either
      // test.
      const double difference = a1.DistanceTo(a2) - b1.DistanceTo(b2);
      passed = t > 0 && std::fabs(difference) <= t;
    }
    if (endTest) {
      const bool same = a1.DistanceTo(b1) <= t && a2.DistanceTo(b2) <= t;
      // Edges running in opposite directions match through the crossed pairing.
      const bool crossed = a1.DistanceTo(b2) <= t && a2.DistanceTo(b1) <= t;
      passed = passed && t > 0 && (same || crossed);
    }
    return passed;
  };

  for (int i = 0; i < edges.Size(); ++i) {
    auto* e = static_cast<KyrEdge*>(edges.Get(i));
    if (!e) continue;
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(e);
    if (!vq) continue;
    const KyrMathBox box = vq->GetBoundingBox();
    // An edge skipped here starts no search but can still be linked from another edge.
    if (box.IsEmpty()) continue;
    std::array<int, 3> first{}, last{};
    bool empty = false;
    for (int axis = 1; axis <= 3; ++axis) {
      first[axis - 1] =
          FirstVertexNotBelow(Coordinate(box.GetLow(), axis) - t, sorted[axis - 1], axis);
      last[axis - 1] =
          LastVertexNotAbove(Coordinate(box.GetHigh(), axis) + t, sorted[axis - 1], axis);
      if (first[axis - 1] > last[axis - 1]) empty = true;
    }
    if (empty) continue;
    int walk = 0;
    // Walks the axis with the fewest candidates: rank spans 1-40, 5-9 and 2-30 choose the second,
    // with 5 vertices.
    for (int k = 1; k < 3; ++k)
      if (last[k] - first[k] < last[walk] - first[walk]) walk = k;
    std::unordered_set<KyrVertex*> examined;
    std::unordered_set<KyrEdge*> linked;
    for (int r = first[walk]; r <= last[walk]; ++r) {
      KyrVertex* v = sorted[walk][r];
      if (!examined.insert(v).second) continue;
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        const int own = rank[k][v];
        // Ranks replace coordinates here, so no point is evaluated again.
        inside = own >= first[k] && own <= last[k];
      }
      if (!inside) continue;
      for (KyrEdge* e2 : edgesAt[v]) {
        if (e2 == e || linked.count(e2)) continue;
        if (!pass(e, e2)) continue;
        linked.insert(e2);
        links.AddLink(e, e2, 2);
        links.AddLink(e2, e, 2);
      }
    }
  }
}
