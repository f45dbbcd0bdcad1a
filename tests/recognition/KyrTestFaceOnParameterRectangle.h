#pragma once

// A face on a test surface over a rectangle (or a polygon) of its parameters, for the recognition
// tests whose surfaces are their own (rounds, tubes, cones).

#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace kyr_test {

/// Adds to `face` (on `surface`) a loop of `location` through the points `uv` of its parameters,
/// in that order and back to the first: each side a p-line on the surface, held by the edge curve
/// of the straight edge between its ends (the edge of another face with the same ends is shared).
inline void AddParameterPolygonLoop(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                                    KyrSurface* surface, short location,
                                    const std::vector<KyrSurParam>& uv) {
  KyrLoop* loop = brep.Body()->CreateLoop(location);
  face->AddDomain(loop, location);
  const size_t n = uv.size();
  for (size_t i = 0; i < n; ++i) {
    const KyrSurParam& from = uv[i];
    const KyrSurParam& to = uv[(i + 1) % n];
    const KyrMathPoint a = surface->EvalPoint(from);
    const KyrMathPoint b = surface->EvalPoint(to);
    KyrVqEdge* edge = brep.Edge(a, b);
    const bool forwards = brep.RunsFrom(a, b);
    KyrPLine* pline = factory.CreatePLine(surface, forwards ? from : to, forwards ? to : from);
    edge->GetCurve()->AddCurve(pline);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), forwards ? 1 : -1, loop,
                          pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
}

/// Adds to `face` (on `surface`) a loop of `location` along the rectangle [lo.u, hi.u] x
/// [lo.v, hi.v] of its parameters, from `lo`: u first for an outer loop, v first for an inner one
/// (a hole, run the other way round), as AddParameterPolygonLoop.
inline void AddParameterRectangleLoop(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                                      KyrSurface* surface, short location, const KyrSurParam& lo,
                                      const KyrSurParam& hi) {
  std::vector<KyrSurParam> uv = {{lo.GetU(), lo.GetV()},
                                 {hi.GetU(), lo.GetV()},
                                 {hi.GetU(), hi.GetV()},
                                 {lo.GetU(), hi.GetV()}};
  if (location == -1) std::swap(uv[1], uv[3]);
  AddParameterPolygonLoop(factory, brep, face, surface, location, uv);
}

/// A face of `brep`'s body on `surface` with `orientation`, bounded by one loop along the
/// rectangle [lo.u, hi.u] x [lo.v, hi.v] of its parameters (from `lo`, u first): each side a
/// p-line on the surface, held by the edge curve of the straight edge between its ends.
inline KyrVqFace* FaceOnParameterRectangle(KyrGeoFactory& factory, KyrTestBrep& brep,
                                           KyrSurface* surface, short orientation,
                                           const KyrSurParam& lo, const KyrSurParam& hi) {
  KyrVqBody* body = brep.Body();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(surface, orientation);
  AddParameterRectangleLoop(factory, brep, face, surface, 1, lo, hi);
  return face;
}

/// A face of `brep`'s body on `surface` with `orientation`, bounded by one loop through the
/// points `uv` of its parameters (AddParameterPolygonLoop).
inline KyrVqFace* FaceOnParameterPolygon(KyrGeoFactory& factory, KyrTestBrep& brep,
                                         KyrSurface* surface, short orientation,
                                         const std::vector<KyrSurParam>& uv) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  face->SetSurface(surface, orientation);
  AddParameterPolygonLoop(factory, brep, face, surface, 1, uv);
  return face;
}

}  // namespace kyr_test
