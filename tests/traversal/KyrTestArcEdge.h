#pragma once

#include <cmath>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

/// An arc of `radius` about the origin in the plane z = 0, from (radius, 0, 0) over `angle`
/// (pi by default: a half circle; 2 pi: a closed edge on one vertex), as the only edge of a wire
/// of the fixture's body (located 3).
inline KyrVqEdge* MakeArcWire(KyrTestBrep& brep, KyrGeoFactory& factory, double radius,
                              double angle = M_PI) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  KyrCircle* circle =
      factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), radius);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(circle);
  edge->SetCurve(curve, 1);
  KyrVqVertex* start = brep.Vertex(KyrMathPoint(radius, 0, 0));
  KyrVqVertex* end =
      brep.Vertex(KyrMathPoint(radius * std::cos(angle), radius * std::sin(angle), 0));
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(angle), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(edge, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return edge;
}
