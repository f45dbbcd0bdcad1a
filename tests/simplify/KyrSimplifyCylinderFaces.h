#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace KyrSimplifyMergeTesting {

/// A face of `body` on `cylinder` (or any surface) over the parameter rectangle [u0, u1] x
/// [v0, v1], bounded by four edges each on an edge curve made of its p-line on the surface.
inline KyrVqFace* CylinderFace(KyrGeoFactory& factory, KyrVqBody* body, KyrSurface* cylinder,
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

// A strip of faces side by side, face k on `cylinders[k]` over [u[k].first, u[k].second] x
// [0, 1]; two neighbours share the edge between them (the end of one's range and the start of
// the next's must be one line of space: the edge curve of the first face's p-line also holds the
// second face's p-line on its own cylinder). The shared edges are given out, in order. With
// `shareCurves`, two neighbours on one cylinder whose ranges meet at one u use the same p-line of
// their shared edge, as the faces of a body on one surface do away from its seam.
inline std::vector<KyrVqFace*> CylinderStrip(KyrGeoFactory& factory, KyrVqBody* body,
                                             const std::vector<KyrCylinder*>& cylinders,
                                             const std::vector<std::pair<double, double>>& u,
                                             std::vector<KyrVqEdge*>& shared,
                                             bool shareCurves = false) {
  const std::size_t n = cylinders.size();
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  std::vector<KyrVqVertex*> bottom, top;
  for (std::size_t k = 0; k <= n; ++k) {
    bottom.push_back(vertex());
    top.push_back(vertex());
  }
  auto edge = [&](KyrCylinder* cylinder, KyrSurParam a, KyrSurParam b, KyrVqVertex* from,
                  KyrVqVertex* to, KyrPLine*& pline, KyrPLine* also = nullptr) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    pline = factory.CreatePLine(cylinder, a, b);
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
    if (also) {
      EXPECT_TRUE(curve->AddCurve(also));
    }
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  std::vector<KyrVqFace*> faces;
  KyrVqEdge* left = nullptr;
  KyrPLine* next = nullptr;
  for (std::size_t k = 0; k < n; ++k) {
    KyrCylinder* c = cylinders[k];
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    face->SetSurface(c, 1);
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    auto add = [&](KyrVqEdge* e, short orientation, KyrPLine* pline) {
      face->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pline);
    };
    KyrPLine* pline = nullptr;
    const double u0 = u[k].first, u1 = u[k].second;
    KyrVqEdge* e = edge(c, KyrSurParam(u0, 0), KyrSurParam(u1, 0), bottom[k], bottom[k + 1], pline);
    add(e, 1, pline);
    KyrPLine* own = next;
    const bool oneLine = shareCurves && k + 1 < n && cylinders[k + 1] == c && u[k + 1].first == u1;
    next = k + 1 < n && !oneLine
               ? factory.CreatePLine(cylinders[k + 1], KyrSurParam(u[k + 1].first, 0),
                                     KyrSurParam(u[k + 1].first, 1))
               : nullptr;
    KyrVqEdge* right =
        edge(c, KyrSurParam(u1, 0), KyrSurParam(u1, 1), bottom[k + 1], top[k + 1], pline, next);
    add(right, 1, pline);
    if (oneLine) next = pline;
    e = edge(c, KyrSurParam(u1, 1), KyrSurParam(u0, 1), top[k + 1], top[k], pline);
    add(e, 1, pline);
    if (left) {
      // The shared edge runs up; this face uses it down, on its own cylinder.
      add(left, -1, own);
      shared.push_back(left);
    } else {
      e = edge(c, KyrSurParam(u0, 1), KyrSurParam(u0, 0), top[k], bottom[k], pline);
      add(e, 1, pline);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    left = right;
    faces.push_back(face);
  }
  return faces;
}

}  // namespace KyrSimplifyMergeTesting
