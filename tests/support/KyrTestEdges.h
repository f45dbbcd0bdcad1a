#pragma once

// Edges made apart from a KyrTestBrep's own edge table, between its vertices: a second edge
// joining two vertices already joined, or an edge on a curve of the test's choosing.

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

/// Puts `edge` of `brep`'s body on a new edge curve over `reference` from its parameter `t0` to
/// `t1` (made in `factory`, the brep's own), between the brep's vertices at `from` and `to`, its
/// end points added to the vertices' macro points.
inline KyrVqEdge* KyrTestBoundEdge(KyrTestBrep& brep, KyrGeoFactory& factory, KyrVqEdge* edge,
                                   KyrCurve* reference, double t0, double t1,
                                   const KyrMathPoint& from, const KyrMathPoint& to) {
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
  edge->SetCurve(curve, 1);
  KyrVqVertex* start = brep.Vertex(from);
  KyrVqVertex* end = brep.Vertex(to);
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t1), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  return edge;
}

/// An edge of `brep`'s body on `reference` from its parameter `t0` to `t1`, between the brep's
/// vertices at the curve's points there (one vertex for a closed edge).
inline KyrVqEdge* KyrTestEdgeOn(KyrTestBrep& brep, KyrGeoFactory& factory, KyrCurve* reference,
                                double t0 = 0, double t1 = 1) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  return KyrTestBoundEdge(brep, factory, edge, reference, t0, t1,
                          reference->EvalPoint(KyrCrvParam(t0)),
                          reference->EvalPoint(KyrCrvParam(t1)));
}

/// A straight edge of `brep`'s body from the vertex at `from` to the vertex at `to`, made apart
/// from the brep's own edges (so that two edges can join the same two vertices).
inline KyrVqEdge* KyrTestLooseEdge(KyrTestBrep& brep, KyrGeoFactory& factory,
                                   const KyrMathPoint& from, const KyrMathPoint& to) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  return KyrTestBoundEdge(brep, factory, edge, factory.CreateLine(from, to), 0, 1, from, to);
}
