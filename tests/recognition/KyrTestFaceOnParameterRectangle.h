#pragma once

// A face on a test surface over a rectangle of its parameters, for the recognition tests whose
// surfaces are their own (rounds, tubes, cones).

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

/// A face of `brep`'s body on `surface` with `orientation`, bounded by one loop along the
/// rectangle [lo.u, hi.u] x [lo.v, hi.v] of its parameters (from `lo`, u first): each side a
/// p-line on the surface, held by the edge curve of the straight edge between its ends.
inline KyrVqFace* FaceOnParameterRectangle(KyrGeoFactory& factory, KyrTestBrep& brep,
                                           KyrSurface* surface, short orientation,
                                           const KyrSurParam& lo, const KyrSurParam& hi) {
  KyrVqBody* body = brep.Body();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(surface, orientation);
  KyrLoop* loop = body->CreateLoop(1);
  face->AddDomain(loop, 1);
  const KyrSurParam uv[4] = {{lo.GetU(), lo.GetV()},
                             {hi.GetU(), lo.GetV()},
                             {hi.GetU(), hi.GetV()},
                             {lo.GetU(), hi.GetV()}};
  for (int i = 0; i < 4; ++i) {
    const KyrMathPoint a = surface->EvalPoint(uv[i]);
    const KyrMathPoint b = surface->EvalPoint(uv[(i + 1) % 4]);
    KyrVqEdge* edge = brep.Edge(a, b);
    const bool forwards = brep.RunsFrom(a, b);
    KyrPLine* pline = factory.CreatePLine(surface, forwards ? uv[i] : uv[(i + 1) % 4],
                                          forwards ? uv[(i + 1) % 4] : uv[i]);
    edge->GetCurve()->AddCurve(pline);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), forwards ? 1 : -1, loop,
                          pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

}  // namespace kyr_test
