#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {
struct EdgeUse {
  KyrVqEdge* edge = nullptr;
  short orientation = 1;
};

// The point of a vertex: its point geometry, else its estimated centre.
KyrMathPoint VertexPoint(KyrVqVertex* vertex) {
  KyrMathPoint point;
  if (!vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return point;
  }
  if (const KyrPoint* geometry = vertex->GetPoint()) return geometry->GetMathPoint();
  vertex->EstimateCenter(point);
  return point;
}

// The distance between the points of the two vertices of the edge.
double Chord(KyrVqEdge* edge) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  return VertexPoint(start).DistanceTo(VertexPoint(end));
}

// The centre of an edge: its estimated centre (its curve halfway between its vertices); an edge
// without curve or points on it is a null report and answers the origin.
KyrMathPoint EdgeCentre(KyrVqEdge* edge) {
  KyrMathPoint centre;
  edge->EstimateCenter(centre);
  return centre;
}

double Coordinate(const KyrMathPoint& point, int axis) {
  return axis == 0 ? point.GetX() : axis == 1 ? point.GetY() : point.GetZ();
}

// The vertex at which a use starts, or ends, in the wire's direction.
KyrVqVertex* UseVertex(const EdgeUse& use, bool atStart) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  use.edge->GetVerticesImpl(&start, &end);
  return (use.orientation == -1) == atStart ? end : start;
}

struct WireData {
  std::vector<EdgeUse> uses;
  bool closed = false;
};

// The reference edge of one wire: the first edge of an open wire; the edge of the longest chord
// of a closed one, chords within 4 resolutions tying and the ties broken by the largest centre
// coordinate beyond 2 resolutions, x first.
KyrVqEdge* ReferenceEdge(const WireData& wire, double res, bool fpControl) {
  const int ne = static_cast<int>(wire.uses.size());
  if (ne == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!wire.closed) return wire.uses[0].edge;

  std::vector<double> chords(ne);
  double longest = -1.0;
  double second = -1.0;
  int candidate = 0;
  for (int j = 0; j < ne; ++j) {
    chords[j] = Chord(wire.uses[j].edge);
    if (j == 0 || chords[j] >= longest) {
      candidate = j;
      second = longest;
      longest = chords[j];
    } else if (fpControl && chords[j] > longest - 4 * res) {
      second = longest;
    }
  }
  if (longest - second > 4 * res) return wire.uses[candidate].edge;

  std::vector<bool> flagged(ne);
  std::vector<KyrMathPoint> centres(ne);
  for (int j = 0; j < ne; ++j) {
    flagged[j] = longest - chords[j] <= 4 * res;
    if (flagged[j]) centres[j] = EdgeCentre(wire.uses[j].edge);
  }
  for (int axis = 0; axis < 3; ++axis) {
    bool found = false;
    double best = 0.0;
    double runnerUp = 0.0;
    int holder = 0;
    for (int j = 0; j < ne; ++j) {
      if (!flagged[j]) continue;
      const double c = Coordinate(centres[j], axis);
      if (!found) {
        found = true;
        best = c;
        runnerUp = c - 1.0;
        holder = j;
      } else if (c >= best) {
        runnerUp = best;
        best = c;
        holder = j;
      }
    }
    if (found && best - runnerUp > 2 * res) return wire.uses[holder].edge;
    for (int j = 0; j < ne; ++j)
      if (flagged[j] && Coordinate(centres[j], axis) < best - 2 * res) flagged[j] = false;
  }
  return wire.uses[0].edge;
}

// The mean of the wire's vertex points: the start of each use in the wire's direction, and the
// end of the last use of an open wire.
KyrMathPoint MeanVertexPoint(const WireData& wire) {
  std::array<double, 3> sum{0.0, 0.0, 0.0};
  int count = 0;
  auto add = [&](KyrVqVertex* vertex) {
    const KyrMathPoint p = VertexPoint(vertex);
    for (int axis = 0; axis < 3; ++axis) sum[axis] += Coordinate(p, axis);
    ++count;
  };
  for (const EdgeUse& use : wire.uses) add(UseVertex(use, true));
  if (!wire.closed && !wire.uses.empty()) add(UseVertex(wire.uses.back(), false));
  if (count == 0) return KyrMathPoint();
  return KyrMathPoint(sum[0] / count, sum[1] / count, sum[2] / count);
}

KyrMathPoint MeanEdgeCentre(const WireData& wire) {
  std::array<double, 3> sum{0.0, 0.0, 0.0};
  for (const EdgeUse& use : wire.uses) {
    const KyrMathPoint p = EdgeCentre(use.edge);
    for (int axis = 0; axis < 3; ++axis) sum[axis] += Coordinate(p, axis);
  }
  const double count = wire.uses.empty() ? 1.0 : static_cast<double>(wire.uses.size());
  return KyrMathPoint(sum[0] / count, sum[1] / count, sum[2] / count);
}

// The ranks of the wires (see GetWireOrderAndReferenceEdge). Each criterion only separates
// the wires its predecessors left tied: within each tied group of rank r, the wires within the
// tolerance of the group's largest value keep r, the next ones take r plus the number placed
// before them, and so on.
std::vector<int> Ranks(const std::vector<WireData>& wires, double res, double big,
                       bool splitEveryGroup) {
  const int n = static_cast<int>(wires.size());
  std::vector<int> rank(n, 0);
  std::vector<bool> done(n, false);
  std::vector<bool> fixed(n, false);
  std::vector<double> value(n, 0.0);
  std::vector<double> tolerance(n);
  std::vector<KyrMathPoint> vertexMeans(n);
  std::vector<KyrMathPoint> centreMeans(n);
  for (int i = 0; i < n; ++i)
    tolerance[i] = std::min(0.5, static_cast<double>(wires[i].uses.size()) * res);

  int base = 1;
  bool tie = true;
  for (int criterion = 1; criterion <= 8 && tie; ++criterion) {
    fixed = done;
    for (int i = 0; i < n; ++i) {
      if (fixed[i]) continue;
      const WireData& wire = wires[i];
      switch (criterion) {
        case 1:
          value[i] = static_cast<double>(wire.uses.size());
          break;
        case 2:
          value[i] = 0.0;
          for (const EdgeUse& use : wire.uses) value[i] += Chord(use.edge);
          break;
        case 3:
          vertexMeans[i] = MeanVertexPoint(wire);
          [[fallthrough]];
        case 4:
        case 5:
          value[i] = Coordinate(vertexMeans[i], criterion - 3);
          break;
        case 6:
          centreMeans[i] = MeanEdgeCentre(wire);
          [[fallthrough]];
        default:
          value[i] = Coordinate(centreMeans[i], criterion - 6);
          break;
      }
    }
    bool unfixed = true;
    while (unfixed) {
      int r = 0;
      for (;;) {
        double best = -big;
        bool found = false;
        for (int i = 0; i < n; ++i) {
          if (fixed[i] || rank[i] < r) continue;
          if (rank[i] > r) {
            r = rank[i];
            best = -big;
            base = 0;
          }
          found = true;
          if (value[i] > best) best = value[i];
        }
        if (!found) break;
        int count = 0;
        int last = 0;
        for (int i = 0; i < n; ++i) {
          if (fixed[i] || rank[i] != r) continue;
          // A value always ties with itself, even for a wire whose tolerance is 0.
          if (value[i] == best || std::fabs(value[i] - best) < tolerance[i]) {
            rank[i] += base;
            fixed[i] = true;
            ++count;
            last = i;
          }
        }
        if (count == 0) {
          // Only values that compare with nothing (not a number) get here: the group stays
          // tied and is left to the next criterion.
          for (int i = 0; i < n; ++i)
            if (!fixed[i] && rank[i] == r) fixed[i] = true;
          continue;
        }
        base += count;
        if (count == 1) done[last] = true;
      }
      unfixed = splitEveryGroup && std::find(fixed.begin(), fixed.end(), false) != fixed.end();
    }
    tie = std::find(done.begin(), done.end(), false) != done.end();
  }
  if (tie)
    for (int i = 0; i < n; ++i) rank[i] = i + 1;
  return rank;
}
}  // namespace

void KyrVqTools::GetWireOrderAndReferenceEdge(const KyrTopData& data,
                                              const KyrListPtrKyrWire& wires, KyrRawCollint& order,
                                              KyrListPtrKyrEdge& referenceEdges) {
  order.RemoveAll();
  referenceEdges.RemoveAll();
  std::vector<WireData> wireData;
  KyrGeoFactory* factory = nullptr;
  for (KyrWire* wire : wires) {
    KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
    if (!vqWire) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (wireData.empty()) factory = vqWire->GetFactory();
    WireData& made = wireData.emplace_back();
    made.closed = vqWire->IsClosed() != 0;
    for (int i = 1; i <= vqWire->GetNbCells(); ++i) {
      EdgeUse use;
      KyrVqCell* cell = vqWire->GetCellImpl(i, &use.orientation);
      use.edge = cell ? cell->CastToEdge() : nullptr;
      if (!use.edge) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      made.uses.push_back(use);
    }
  }
  if (wireData.empty()) return;

  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double res = tolerance.GetResolution();
  const double big = tolerance.GetInfiniteLength();
  const KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("inutile") : 0;

  for (const WireData& wire : wireData) {
    KyrVqEdge* edge = ReferenceEdge(wire, res, level >= KyrOrxVersionLevel_EdgeOrder_FPControl);
    referenceEdges.Append(edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr);
  }
  if (wireData.size() == 1) {
    order.Append(1);
    return;
  }
  for (const int rank : Ranks(wireData, res, big, level >= KyrOrxVersionLevel_Wires_Order))
    order.Append(rank);
}
