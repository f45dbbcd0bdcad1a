#pragma once

#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

/// Small models of the merge tests.
namespace KyrSimplifyMergeTesting {

/// The public interface of a cell.
inline KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
/// The public interface of a domain.
inline KyrDomain* DomainItf(KyrVqDomain* domain) {
  return dynamic_cast<KyrDomain*>(domain->GetInterface());
}

/// A wire of `n` edges on one edge curve over the line from the origin along x, the edge i
/// running from x = i to x = i + 1; consecutive edges share their vertex and its point. Without
/// `inWire` the edges stay out of the wire, which is left empty outside the body.
struct OneCurveWire {
  OneCurveWire(KyrGeoFactory& factory, KyrTestBrep& brep, int n, bool inWire = true) {
    line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve = factory.CreateEdgeCurve(line);
    wire = brep.Body()->CreateWireInContainer();
    for (int i = 0; i <= n; ++i) {
      vertices.push_back(brep.Vertex(KyrMathPoint(i, 0, 0)));
      points.push_back(factory.CreatePointOnEdgeCurve(line, KyrCrvParam(i), curve));
      static_cast<KyrMacroPoint*>(vertices.back()->GetPoint())->AddPoint(points.back());
    }
    for (int i = 0; i < n; ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.BodyItf()->CreateEdge());
      edge->SetCurve(curve, 1);
      edge->SetStartVertex(vertices[i], 1);
      edge->SetEndVertex(vertices[i + 1], 1);
      edge->SetVerticesPointsOnEdgeCurve(points[i], points[i + 1]);
      if (inWire) wire->AddCellImpl(edge, 1);
      edges.push_back(edge);
    }
    if (inWire) brep.Body()->AddDomain(DomainItf(wire), 3);
  }
  KyrLine* line;
  KyrEdgeCurve* curve;
  KyrVqWire* wire;
  std::vector<KyrVqVertex*> vertices;
  std::vector<KyrPointOnEdgeCurve*> points;
  std::vector<KyrVqEdge*> edges;
};

/// Adds to `loop` of `face` (on the plane z = 0 with the (x, y) axes) the fixture's edge from
/// `from` to `to`, with a p-line on the face's plane added to its edge curve.
inline void AddSide(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face, KyrLoop* loop,
                    const KyrMathPoint& from, const KyrMathPoint& to) {
  KyrVqEdge* edge = brep.Edge(from, to);
  const bool forwards = brep.RunsFrom(from, to);
  const KyrMathPoint& start = forwards ? from : to;
  const KyrMathPoint& end = forwards ? to : from;
  KyrPLine* pline = factory.CreatePLine(face->GetSurface(), KyrSurParam(start.GetX(), start.GetY()),
                                        KyrSurParam(end.GetX(), end.GetY()));
  edge->GetCurve()->AddCurve(pline);
  face->AddBoundingCell(Itf(edge), forwards ? 1 : -1, loop, pline);
}

}  // namespace KyrSimplifyMergeTesting
