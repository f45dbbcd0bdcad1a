// The orientation table of a lay-down: for each result edge and the wire it came from, whether
// it runs as the wire's edge, against it, or neither can be told.

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// An orientation as the table combines it: -1 and 1 stay, 0 and 2 (unset) become 2.
short Mapped(KyrSubdBoolean orientation) {
  switch (static_cast<int>(orientation)) {
    case -1:
      return -1;
    case 1:
      return 1;
    case 0:
    case 2:
      return 2;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The bounding edges of `wire` in edge-domain order, once each; each must be live with a model
// edge.
template <class Visit>
void ForEachBoundingEdge(KyrVqWire* wire, Visit&& visit) {
  if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
    visit(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
}

// The model edge of an engine edge, which must exist.
KyrVqEdge* ModelEdgeOf(KyrSubdEdge* edge) {
  KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

double SquaredDistance(const KyrMathPoint& p, const KyrMathPoint& q) {
  const KyrMathVector d = q - p;
  return d.Dot(d);
}

// The point of a model vertex: its point geometry, else its estimated centre.
KyrMathPoint VertexPoint(KyrVqVertex* vertex) {
  if (const KyrPoint* point = vertex->GetPoint()) return point->GetMathPoint();
  KyrMathPoint centre;
  vertex->EstimateCenter(centre);
  return centre;
}

constexpr short kNoProjection = 3;

// The orientation of the piece `cutting` of a wire edge on `curve` against its projection
// result, times its own sense along the curve: +1 or -1, 0 when the ends of the result are not
// nearer to one end each; kNoProjection for a piece without projection result edge.
short CuttingOrientation(KyrSubdOccurence* cutting, KyrEdgeCurve* curve) {
  KyrSubdConfusedEdge* piece = cutting->CastToConfusedEdge();
  if (!piece || ModelEdgeOf(piece)->GetCurve() != curve) KyrSubdBlockThrowInternalError();
  KyrCurve* support = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  piece->GetGeometry(support, start, end);
  KyrCrvParam startParam, endParam;
  if (!support || !start || !end || !start->GetParam(curve, startParam) ||
      !end->GetParam(curve, endParam))
    KyrSubdBlockThrowInternalError();
  const short sense = startParam.GetParam() < endParam.GetParam() ? 1 : -1;

  KyrSubdIntersectionEdge* result = piece->GetProjectionResultEdge();
  if (!result) return kNoProjection;
  // The result edge's direction is that of its model edge, read at its model vertices: the
  // engine edge the projection made may run against the model edge it stands for (a wire laid
  // along an edge of the shell gets pieces of that edge).
  KyrVqEdge* model = ModelEdgeOf(result);
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  model->GetVerticesImpl(&vertices[0], &vertices[1]);
  if (!model->GetCurve() || !vertices[0] || !vertices[1]) KyrSubdBlockThrowInternalError();
  const KyrMathPoint ps = start->GetMathPoint(), pe = end->GetMathPoint();
  const KyrMathPoint qs = VertexPoint(vertices[0]), qe = VertexPoint(vertices[1]);
  const double d1 = SquaredDistance(ps, qs), d2 = SquaredDistance(ps, qe);
  const double d3 = SquaredDistance(pe, qs), d4 = SquaredDistance(pe, qe);
  short direction = 0;
  if (d2 > d1 && d3 > d4)
    direction = 1;
  else if (d1 > d2 && d4 > d3)
    direction = -1;
  return static_cast<short>(direction * sense);
}

}  // namespace

KyrLayDownOrientationTable* KyrTopLayDownWiresOnShellOrx::ComputeOrientations(
    KyrSubdArrayVqWireP& wires) {
  int count = 0;
  for (int i = 0; i < wires.GetCount(); ++i) {
    if (!wires[i]) KyrSubdBlockThrowInternalError();
    ForEachBoundingEdge(wires[i], [&](KyrSubdBoundingEdge*) { ++count; });
  }
  auto* table = new KyrLayDownOrientationTable(wires.GetCount(), count);
  try {
    for (int i = 0; i < wires.GetCount(); ++i) {
      ForEachBoundingEdge(wires[i], [&](KyrSubdBoundingEdge* edge) {
        KyrEdgeCurve* curve = edge->GetVqEdge()->GetCurve();
        if (!curve) KyrSubdBlockThrowInternalError();
        const short a = Mapped(edge->GetOriVsEdgeDomain());
        const short b = Mapped(edge->GetOriVsClass());
        KyrSubdArrayOccurenceP* cuttings = edge->GetIsoDimContents();
        for (int c = 0; cuttings && c < cuttings->GetCount(); ++c) {
          KyrSubdOccurence* cutting = (*cuttings)[c];
          if (!cutting) KyrSubdBlockThrowInternalError();
          const short orientation = CuttingOrientation(cutting, curve);
          if (orientation == kNoProjection) continue;
          KyrSubdIntersectionEdge* result =
              cutting->CastToConfusedEdge()->GetProjectionResultEdge();
          table->Set(ModelEdgeOf(result), i,
                     static_cast<short>(static_cast<short>(a * b) * orientation));
        }
      });
    }
  } catch (...) {
    table->Release();
    throw;
  }
  return table;
}
