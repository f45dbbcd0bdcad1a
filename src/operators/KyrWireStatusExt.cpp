/*
 * Answers geometric queries on a wire by turning a rank into a model edge through EdgeOfRank,
 * which looks up the wire's implementation again on each call. The edge count taken at
 * construction bounds the rank checks, so edges added to the wire later are not seen. Vertex 0 is
 * resolved on edge 1 and vertex i on edge i, and the edge's orientation then picks which of its
 * two ends is meant. Tangents build on the parameters found that way, and the whole-wire box and
 * largest extent build on the boxes of the single edges.
 */
#include "KyrWireStatusExt.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {
/// Whether an edge used with `orientation` in the wire runs along its own direction there.
bool IsForward(short orientation) { return orientation == 1; }
}  // namespace

KyrWireStatusExt::KyrWireStatusExt(KyrWire* wire) : wire_(wire) {
  if (KyrVqWire* impl = KyrOrxTopologyImpl::GetImplementVqWire(wire_)) n_ = impl->GetNbCellUses();
}

KyrWireStatusExt::~KyrWireStatusExt() { wire_ = nullptr; }

// Ranks are tested before the lookup, so with n_ at 0 nothing is looked up. On that path
// `orientation` is not written, which is why callers that go on to use it preset it to 1.
KyrVqEdge* KyrWireStatusExt::EdgeOfRank(int i, short* orientation) const {
  if (i < 1 || i > n_) return nullptr;
  KyrVqWire* impl = KyrOrxTopologyImpl::GetImplementVqWire(wire_);
  return impl ? impl->GetCellImplGeom(i, orientation) : nullptr;
}

// Edges and vertices ------------------------------------------------------------------------------

KyrEdge* KyrWireStatusExt::GetFirstEdge(short& orientation) {
  KyrVqEdge* edge = EdgeOfRank(1, &orientation);
  return edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
}

KyrEdge* KyrWireStatusExt::GetLastEdge(short& orientation) {
  // With no edges this asks for rank 0, which EdgeOfRank rejects, so no separate test is needed.
  KyrVqEdge* edge = EdgeOfRank(n_, &orientation);
  return edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
}

KyrVertex* KyrWireStatusExt::GetFirstVertex() { return GetVertex(0); }

KyrVertex* KyrWireStatusExt::GetLastVertex() { return GetVertex(n_); }

KyrVertex* KyrWireStatusExt::GetVertex(int i) {
  // The test on n_ is not redundant: for an empty wire i = 0 passes the range check, and wire_ may
  // then be null.
  if (n_ == 0 || i < 0 || i > n_) return nullptr;
  return wire_->GetVertex(i);
}

// Coordinates ---------------------------------------------------------------------------------

KyrMathPoint KyrWireStatusExt::GetFirstCoord() { return GetVertexCoord(0); }

KyrMathPoint KyrWireStatusExt::GetLastCoord() { return GetVertexCoord(n_); }

// The point on edge curve at the edge's extremity is the vertex's position as that edge sees
// it; the vertex itself answers only when the edge has no point there.
KyrMathPoint KyrWireStatusExt::GetVertexCoord(int i) {
  if (n_ == 0 || i < 0 || i > n_) return KyrMathPoint();
  // No edge precedes vertex 0, so it is read from the start of edge 1; with n = 3, vertices 0, 1,
  // 2, 3 use edges 1, 1, 2, 3.
  const int rank = i == 0 ? 1 : i;
  short orientation = 1;
  if (KyrVqEdge* edge = EdgeOfRank(rank, &orientation)) {
    // True when the vertex lies at the edge's own end. Vertex 2 on a forward edge 2 gives false !=
    // true, hence the end; on a reversed edge 2 it gives false != false, hence the start.
    const bool atOwnEnd = (i == 0) != IsForward(orientation);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    if (KyrPointOnEdgeCurve* point = atOwnEnd ? end : start) return point->GetMathPoint();
  }
  KyrVertex* vertex = wire_->GetVertex(i);
  if (!vertex) return KyrMathPoint();
  if (KyrPoint* point = vertex->GetPoint()) return point->GetMathPoint();
  KyrMathPoint centre;
  if (KyrVqVertex* impl = KyrOrxTopologyImpl::GetImplementVqVertex(vertex))
    impl->EstimateCenter(centre);
  return centre;
}

// Parameters ----------------------------------------------------------------------------------

KyrCrvParam KyrWireStatusExt::ExtremityParam(int i, bool atEnd) const {
  short orientation = 1;
  KyrVqEdge* edge = EdgeOfRank(i, &orientation);
  KyrCrvParam param;
  if (!edge) return param;
  // Wire order and the edge's own order agree only when forward: the wire-order end of a reversed
  // edge gives true == false, so its start parameter is read.
  if (atEnd == IsForward(orientation))
    edge->GetVerticesParamsOnEdgeCurve(nullptr, &param);
  else
    edge->GetVerticesParamsOnEdgeCurve(&param, nullptr);
  return param;
}

KyrCrvParam KyrWireStatusExt::GetFirstParamOnEdgeCurve() { return ExtremityParam(1, false); }

KyrCrvParam KyrWireStatusExt::GetLastParamOnEdgeCurve() { return ExtremityParam(n_, true); }

void KyrWireStatusExt::GetVertexParamOnEdgeCurve(int i, KyrCrvParam& before, KyrCrvParam& after) {
  // Without the test on n_, i = 0 on an empty wire would overwrite the caller's values with
  // default parameters.
  if (n_ == 0 || i < 0 || i > n_) return;
  if (i == 0) {
    before = after = GetFirstParamOnEdgeCurve();
  } else if (i == n_) {
    before = after = GetLastParamOnEdgeCurve();
  } else {
    // Each side has its own edge curve, so the two values need not match: vertex 2 is the end of
    // edge 2 and the start of edge 3.
    before = ExtremityParam(i, true);
    after = ExtremityParam(i + 1, false);
  }
}

// Tangents ------------------------------------------------------------------------------------

KyrMathVector KyrWireStatusExt::TangentOfEdge(int i, const KyrCrvParam& param) const {
  short orientation = 1;
  KyrVqEdge* edge = EdgeOfRank(i, &orientation);
  KyrMathVector tangent;
  if (!edge) return tangent;
  edge->EvalTangent(param, tangent, 1);
  // The evaluation follows the edge's own direction, so a reversed edge needs its tangent negated
  // to point along the wire.
  return orientation == -1 ? -tangent : tangent;
}

KyrMathVector KyrWireStatusExt::GetFirstTangent() {
  if (n_ == 0) return KyrMathVector();
  return TangentOfEdge(1, GetFirstParamOnEdgeCurve());
}

KyrMathVector KyrWireStatusExt::GetLastTangent() {
  if (n_ == 0) return KyrMathVector();
  return TangentOfEdge(n_, GetLastParamOnEdgeCurve());
}

void KyrWireStatusExt::GetTangent(int i, KyrMathVector& arriving, KyrMathVector& leaving) {
  // An empty wire passes this test for i = 0, and both outputs then become the zero vector.
  if (i < 0 || i > n_) return;
  if (i == 0) {
    arriving = leaving = GetFirstTangent();
  } else if (i == n_) {
    arriving = leaving = GetLastTangent();
  } else {
    KyrCrvParam before;
    KyrCrvParam after;
    GetVertexParamOnEdgeCurve(i, before, after);
    arriving = TangentOfEdge(i, before);
    leaving = TangentOfEdge(i + 1, after);
  }
}

// Length and boxes ----------------------------------------------------------------------------

double KyrWireStatusExt::GetLength() {
  double length = 0.0;
  // Lengths add up per use, so an edge the wire uses twice counts twice.
  for (int i = 1; i <= n_; ++i)
    if (KyrVqEdge* edge = EdgeOfRank(i, nullptr)) length += edge->CalcLength();
  return length;
}

KyrMathBox KyrWireStatusExt::GetBoundingBox(int i) {
  KyrMathBox box;
  KyrVqEdge* edge = EdgeOfRank(i, nullptr);
  if (!edge) return box;
  if (KyrEdgeCurve* curve = edge->GetCurve()) {
    KyrCrvParam start;
    KyrCrvParam end;
    // Both ends are taken in the edge's own order, since the wire's direction does not change the
    // box.
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    curve->GetBoundingBox(KyrCrvLimits(start, end), box);
  } else {
    edge->GetBoundingBox(box);
  }
  return box;
}

KyrMathBox KyrWireStatusExt::GetBoundingBox() {
  KyrMathBox box;
  for (int i = 1; i <= n_; ++i) box.AddInside(GetBoundingBox(i));
  return box;
}

double KyrWireStatusExt::GetMaxDimension() {
  if (n_ == 0) return 0.0;
  const KyrMathBox box = GetBoundingBox();
  // Corners are read only from a box that holds something.
  if (box.IsEmpty()) return 0.0;
  const KyrMathVector extent = box.GetHigh() - box.GetLow();
  return std::max({extent.GetX(), extent.GetY(), extent.GetZ()});
}

int KyrWireStatusExt::IsBodyValid(KyrBody* body) {
  if (n_ == 0 || !body) return 0;
  // The table is released here on the single way out; when it is null the loop is skipped and the
  // answer stays 1.
  KyrCellHashTable* edges = body->GetAllCells(1);
  int valid = 1;
  // Testing `valid` stops the search at the first shared edge.
  for (int i = 1; edges && valid && i <= n_; ++i)
    if (KyrVqEdge* edge = EdgeOfRank(i, nullptr))
      if (edges->Locate(static_cast<KyrCell*>(edge->GetInterface()))) valid = 0;
  delete edges;
  return valid;
}
