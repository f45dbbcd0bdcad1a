// One model edge with its two vertices from an edge curve, a p-curve, two surface parameters or
// a curve between given vertices.

#include "KyrSubdCreateEdge.h"

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The body the edge is made in: `body`, or a new body of `factory` marked with `line`.
KyrBody* BodyToFill(KyrGeoFactory* factory, KyrBody* body, int line) {
  if (!body) body = factory->CreateBody(1, "", "KyrSubdCreateEdge", line);
  if (!body || !KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrSubdBlockThrowInternalError();
  return body;
}

// A new edge and two new vertices of `body`, each vertex on a new macro point of its point.
KyrVqEdge* EdgeAndVertices(KyrGeoFactory* factory, KyrBody* body, KyrPointOnEdgeCurve* start,
                           KyrPointOnEdgeCurve* end, KyrVqVertex* (&vertices)[2]) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
  vertices[0] = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  vertices[1] = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  if (!edge || !vertices[0] || !vertices[1]) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* points[2] = {start, end};
  for (int k = 0; k < 2; ++k) {
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    if (!macro || !points[k] || !macro->AddPoint(points[k])) KyrSubdBlockThrowInternalError();
    vertices[k]->SetPoint(macro, 1);
  }
  return edge;
}

// The start and end parameters of `pcurve`: 0 and 1 on a p-line, whose limits reach far beyond
// its two points; the curve's limits otherwise.
void EndParams(KyrPCurve* pcurve, KyrCrvParam& start, KyrCrvParam& end) {
  if (dynamic_cast<KyrPLine*>(pcurve)) {
    start = KyrCrvParam(0.0);
    end = KyrCrvParam(1.0);
    return;
  }
  KyrCrvLimits limits;
  pcurve->GetLimits(limits);
  start = limits.GetLow();
  end = limits.GetHigh();
}

}  // namespace

KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrEdgeCurve* curve, short orientation,
                    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrBody* body) {
  if (!factory) KyrSubdBlockThrowInternalError();
  body = BodyToFill(factory, body, 191);
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  KyrVqEdge* edge = EdgeAndVertices(factory, body, start, end, vertices);
  auto* itf = dynamic_cast<KyrEdge*>(edge->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError();
  edge->SetCurve(curve, orientation);
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[0]->GetInterface()), 1, nullptr, nullptr);
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[1]->GetInterface()), -1, nullptr, nullptr);
  short side = 1;
  vertices[0]->SetGeometryOnEdge(itf, side, start);
  side = -1;
  vertices[1]->SetGeometryOnEdge(itf, side, end);
  return itf;
}

KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrSurface* surface, const KyrSurParam& start,
                    const KyrSurParam& end, KyrBody* body) {
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = factory->CreatePLine(surface, start, end);
  if (!pcurve) KyrSubdBlockThrowInternalError();
  return CreateEdge(factory, surface, pcurve, body);
}

KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrSurface* surface, KyrPCurve* pcurve, KyrBody* body) {
  (void)surface;  // the p-curve carries its own surface
  if (!factory || !pcurve) KyrSubdBlockThrowInternalError();
  body = BodyToFill(factory, body, 61);
  KyrGeoFactoryProtected protectedFactory(factory);
  KyrSimCurve* edgeCurve = protectedFactory.CreateSimCurve(pcurve);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  KyrCrvParam low, high;
  EndParams(pcurve, low, high);
  KyrPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(pcurve, low, edgeCurve);
  KyrPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(pcurve, high, edgeCurve);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  KyrVqEdge* edge = EdgeAndVertices(factory, body, start, end, vertices);
  auto* itf = dynamic_cast<KyrEdge*>(edge->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError();
  edge->SetCurve(edgeCurve, 1);
  // The vertices bound the edge before the support is set, so that the support occurrence made
  // there starts and ends at them.
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[0]->GetInterface()), 1, nullptr, nullptr);
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[1]->GetInterface()), -1, nullptr, nullptr);
  edge->SetGeometryOnSupport(pcurve, 1, start, end);
  return itf;
}

KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body, KyrVertex* start,
                    KyrVertex* end) {
  if (!factory || !curve || !body) KyrSubdBlockThrowInternalError();
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
  if (!edge) KyrSubdBlockThrowInternalError();
  // Each end: the given vertex and its point, or a new vertex on a new macro point.
  KyrVertex* given[2] = {start, end};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  KyrMacroPoint* points[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    if (given[k]) {
      vertices[k] = KyrOrxTopologyImpl::GetImplementVqVertex(given[k]);
      if (!vertices[k]) KyrSubdBlockThrowInternalError();
      points[k] = dynamic_cast<KyrMacroPoint*>(vertices[k]->GetPoint());
    } else {
      vertices[k] = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
      points[k] = factory->CreateMacroPoint();
      if (!vertices[k] || !points[k]) KyrSubdBlockThrowInternalError();
      vertices[k]->SetPoint(points[k], 1);
    }
    if (!points[k]) KyrSubdBlockThrowInternalError();
  }
  KyrGeoFactoryProtected protectedFactory(factory);
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  KyrSimCurve* edgeCurve = protectedFactory.CreateSimCurve(curve);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* onCurve[2] = {
      factory->CreatePointOnEdgeCurve(curve, limits.GetLow(), edgeCurve),
      factory->CreatePointOnEdgeCurve(curve, limits.GetHigh(), edgeCurve)};
  for (int k = 0; k < 2; ++k)
    if (!onCurve[k] || !points[k]->AddPoint(onCurve[k])) KyrSubdBlockThrowInternalError();
  edge->SetCurve(edgeCurve, 1);
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[0]->GetInterface()), 1, nullptr, nullptr);
  edge->AddBoundingCell(dynamic_cast<KyrCell*>(vertices[1]->GetInterface()), -1, nullptr, nullptr);
  edge->SetVerticesPointsOnEdgeCurve(onCurve[0], onCurve[1]);
  auto* itf = dynamic_cast<KyrEdge*>(edge->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError();
  return itf;
}
