/*
 * Builds faces on arbitrary surfaces from numbered vertices and closes them into a solid. Vertices
 * come first, then edges with special p-curves where wanted, then the faces, which fill in each
 * missing edge or p-curve with a p-line. The edge and p-curve tables carry what one face made over
 * to its neighbours, and KyrTestCloseIntoLump finally stacks shell, volume and lump in the body.
 */
#include "KyrTestCellBuilder.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

int KyrTestCellBuilder::Vertex(const KyrMathPoint& at) {
  KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
  v->SetPoint(factory_.CreateMacroPoint(), 1);
  vertices_.push_back(v);
  // Kept in step with vertices_, so one index serves both; Line inverts these positions onto
  // surfaces. Positions are not compared, so two calls at one place give two vertices.
  points_.push_back(at);
  return static_cast<int>(vertices_.size()) - 1;
}

KyrVqEdge* KyrTestCellBuilder::Edge(int from, int to, KyrPCurve* reference, KyrSurface* surface) {
  // Tested before any cell is made, so a p-line that Line could not make leaves no stray edge.
  if (!reference) return nullptr;
  KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge());
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(reference);
  e->SetCurve(curve, 1);
  e->SetStartVertex(vertices_[from], 1);
  e->SetEndVertex(vertices_[to], 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
  e->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(vertices_[from]->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(vertices_[to]->GetPoint())->AddPoint(p1);
  // Stored under the direction it was made in; a lookup the other way round must swap the pair.
  edges_[{from, to}] = {e, curve};
  pcurves_[{e, surface}] = reference;
  return e;
}

bool KyrTestCellBuilder::AddPCurve(int from, int to, KyrPCurve* pcurve, KyrSurface* surface,
                                   const KyrMapX& map) {
  auto found = edges_.find({from, to});
  if (found == edges_.end() || !pcurve || !found->second.second->AddCurve(pcurve, map))
    return false;
  // Recorded once the edge curve has accepted the p-curve, so the table holds no refused one.
  pcurves_[{found->second.first, surface}] = pcurve;
  return true;
}

KyrVqFace* KyrTestCellBuilder::Face(KyrSurface* surface, const std::vector<int>& corners) {
  KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
  f->SetSurface(surface, 1);
  KyrLoop* loop = body_->CreateLoop(1);
  f->AddDomain(loop, 1);
  for (size_t i = 0; i < corners.size(); ++i) {
    const int from = corners[i];
    const int to = corners[(i + 1) % corners.size()];
    short orientation = 1;
    auto found = edges_.find({from, to});
    if (found == edges_.end()) {
      found = edges_.find({to, from});
      orientation = -1;
    }
    KyrVqEdge* e = nullptr;
    if (found == edges_.end()) {
      // A new edge follows the loop, hence orientation 1. Edge also records the p-line, so the
      // lookup below finds it.
      e = Edge(from, to, Line(surface, from, to), surface);
      orientation = 1;
    } else {
      e = found->second.first;
    }
    if (!e) return nullptr;
    // The lookup inserts a null entry when this surface has no p-curve for the edge yet; AddPCurve
    // then fills it.
    KyrPCurve* pcurve = pcurves_[{e, surface}];
    if (!pcurve) {
      // Turned back to the edge's own direction: for a side from 3 to 2 on an edge made from 2 to
      // 3, the p-line runs from 2 to 3.
      const int start = orientation > 0 ? from : to;
      const int end = orientation > 0 ? to : from;
      if (!AddPCurve(start, end, Line(surface, start, end), surface, KyrMapX())) return nullptr;
      pcurve = pcurves_[{e, surface}];
    }
    f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return f;
}

KyrPLine* KyrTestCellBuilder::Line(KyrSurface* surface, int from, int to) {
  KyrSurParam s;
  KyrSurParam e;
  if (!surface->InvertPoint(points_[from], s) || !surface->InvertPoint(points_[to], e))
    return nullptr;
  return factory_.CreatePLine(surface, s, e);
}

bool KyrTestCloseIntoLump(KyrVqBody* body, const std::vector<KyrVqFace*>& faces) {
  // All faces are checked before anything is created, so false leaves the body as it was and
  // results of Face can be passed in directly.
  for (KyrVqFace* f : faces)
    if (!f) return false;
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* f : faces) shell->AddCellImpl(f, 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return true;
}
