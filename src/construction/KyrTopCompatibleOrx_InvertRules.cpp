// The geometric rules that decide the orientation of a result domain when its input domains
// disagree: a rule depends only on the domain itself, so that the same domain is always given
// the same orientation.

#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopCompatibleOrx_InvertRules.h"
#include "KyrTolerance.h"
#include "KyrVqCell.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVertex.h"

namespace KyrCompatibleInvertRules {

int ComparePoints(const KyrMathPoint& a, const KyrMathPoint& b, double tolerance) {
  const double first[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double second[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    if (first[axis] > second[axis] + tolerance) return 1;
    if (second[axis] > first[axis] + tolerance) return -1;
  }
  return 0;
}

KyrMathPoint VertexPoint(KyrVqVertex* vertex) {
  KyrMathPoint point;
  if (!vertex) return point;
  if (const KyrPoint* geometry = vertex->GetPoint()) return geometry->GetMathPoint();
  vertex->EstimateCenter(point);
  return point;
}

bool EdgeMiddle(KyrVqEdge* edge, KyrMathPoint& middle) {
  const KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  if (edge) edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!curve || !startPoint || !endPoint) return false;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrCrvParam half;
  half.SetParam(0.5, start, end);
  middle = curve->EvalPoint(half);
  return true;
}

double Resolution(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  const KyrGeoFactory* factory = vq ? vq->GetFactory() : nullptr;
  return factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
}

}  // namespace KyrCompatibleInvertRules

using namespace KyrCompatibleInvertRules;

bool KyrTopCompatibleOrx::IsWireToInvert(KyrDomain* domain, KyrBody* body) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  KyrVqWire* wire = vq ? vq->CastToWire() : nullptr;
  if (!wire || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double tolerance = Resolution(body);
  auto greater = [&](KyrVqVertex* a, KyrVqVertex* b) {
    return ComparePoints(VertexPoint(a), VertexPoint(b), tolerance) > 0;
  };

  if (!wire->IsClosed()) {
    KyrVqVertex* start = wire->GetVertexFromRank(0);
    KyrVqVertex* end = wire->GetVertexFromRank(-1);
    if (!start && !end) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Ends at one place within the tolerance: the end is taken, so that no wire is inverted
    // for the sake of a tie.
    KyrVqVertex* top = !start ? end : !end ? start : greater(start, end) ? start : end;
    return wire->GetVertexRank(static_cast<KyrVertex*>(top->GetInterface())) == 0;
  }

  // A closed wire: its vertices in wire order, the start of each use.
  const int uses = wire->GetNbCells();
  std::vector<KyrVqVertex*> vertices;
  for (int rank = 0; rank < uses; ++rank) {
    KyrVqVertex* vertex = wire->GetVertexFromRank(rank);
    if (!vertex) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    vertices.push_back(vertex);
  }
  const int n = static_cast<int>(vertices.size());
  if (n < 2) return false;
  int p = 0;
  for (int i = 1; i < n; ++i)
    if (!greater(vertices[p], vertices[i])) p = i;  // an equal vertex takes over
  if (n > 2) {
    KyrVqVertex* previous = vertices[p == 0 ? n - 1 : p - 1];
    KyrVqVertex* next = vertices[p == n - 1 ? 0 : p + 1];
    return greater(next, previous);
  }
  // Two vertices: the edge whose middle is greater tells the way round.
  KyrMathPoint middles[2];
  short orientations[2] = {1, 1};
  KyrVqEdge* edges[2] = {};
  for (int i = 0; i < 2; ++i) {
    KyrVqCell* cell = wire->GetCellImpl(i + 1, &orientations[i]);
    edges[i] = cell ? cell->CastToEdge() : nullptr;
    if (!EdgeMiddle(edges[i], middles[i])) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  const int order = ComparePoints(middles[0], middles[1], tolerance);
  if (order == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int kept = order > 0 ? 0 : 1;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edges[kept]->GetVerticesImpl(&start, &end);
  KyrVqVertex* first = orientations[kept] == -1 ? end : start;
  return first == vertices[p];
}
