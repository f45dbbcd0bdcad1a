/*
 * Builds wires of line edges in a body. Polyline gets its edges from NewEdge, which takes both end
 * vertices from Vertex, then passes them to Chain to be assembled and added as a domain.
 * Neighbouring edges are joined only through the vertex map, by looking up equal coordinates.
 */
#include "KyrTestWires.h"

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

KyrVqVertex* KyrTestWires::Vertex(const KyrMathPoint& position) {
  // A reference into the map: a new key starts out null, and the assignment below fills the entry
  // itself. Keys compare exactly, so 0.1 + 0.2 and 0.3 give two vertices.
  KyrVqVertex*& vertex = vertices_[{position.GetX(), position.GetY(), position.GetZ()}];
  if (!vertex) {
    vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(position));
    vertex->SetPoint(point, 1);
  }
  return vertex;
}

KyrVqEdge* KyrTestWires::NewEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge());
  KyrLine* line = factory_.CreateLine(from, to);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  edge->SetCurve(curve, 1);
  KyrVqVertex* start = Vertex(from);
  KyrVqVertex* end = Vertex(to);
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  // The cast holds because Vertex sets a macro point. A vertex shared by two edges gathers three
  // points: its cartesian point, then one per edge.
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  return edge;
}

KyrVqWire* KyrTestWires::Chain(const std::vector<KyrVqEdge*>& edges,
                               const std::vector<short>& orientations) {
  KyrVqWire* wire = body_->CreateWireInContainer();
  for (std::size_t i = 0; i < edges.size(); ++i)
    wire->AddCellImpl(edges[i], i < orientations.size() ? orientations[i] : 1);
  body_->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

KyrVqWire* KyrTestWires::Polyline(const std::vector<KyrMathPoint>& points, bool closed) {
  std::vector<KyrVqEdge*> edges;
  // Written i + 1 < size() because size() - 1 would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    edges.push_back(NewEdge(points[i], points[i + 1]));
  // Closing needs at least one point, since back() and front() require a non-empty vector.
  if (closed) edges.push_back(NewEdge(points.back(), points.front()));
  return Chain(edges);
}
