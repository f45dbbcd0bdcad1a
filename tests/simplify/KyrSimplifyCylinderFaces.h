#pragma once

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace KyrSimplifyMergeTesting {

/// A face of `body` on `cylinder` over the parameter rectangle [u0, u1] x [v0, v1], bounded by
/// four edges each on an edge curve made of its p-line on the cylinder.
inline KyrVqFace* CylinderFace(KyrGeoFactory& factory, KyrVqBody* body, KyrCylinder* cylinder,
                               double u0, double u1, double v0, double v1) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(cylinder, 1);
  KyrLoop* loop = body->CreateLoop(1);
  face->AddDomain(loop, 1);
  const KyrSurParam corners[4] = {KyrSurParam(u0, v0), KyrSurParam(u1, v0), KyrSurParam(u1, v1),
                                  KyrSurParam(u0, v1)};
  KyrVqVertex* vertices[4];
  for (KyrVqVertex*& vertex : vertices) {
    vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    vertex->SetPoint(factory.CreateMacroPoint(), 1);
  }
  for (int i = 0; i < 4; ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrPLine* pline = factory.CreatePLine(cylinder, corners[i], corners[(i + 1) % 4]);
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(vertices[i], 1);
    edge->SetEndVertex(vertices[(i + 1) % 4], 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(vertices[i]->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(vertices[(i + 1) % 4]->GetPoint())->AddPoint(p1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

}  // namespace KyrSimplifyMergeTesting
