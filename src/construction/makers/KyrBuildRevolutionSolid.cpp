/*
 * Builds a closed solid of revolution inside an existing body from a surface and two end
 * descriptions. The work runs from the bottom up: two vertices, the p-lines and the edges on them,
 * the lateral face with its loop, a cap for each end of positive radius, and last the shell,
 * volume and lump. The edge curves join the faces: each starts from one p-line of the lateral
 * surface and later receives the edge's second curve, either the seam's other p-line or a cap's
 * circle.
 */
#include "KyrBuildRevolutionSolid.h"

#include <numbers>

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
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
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

namespace {

// Both the end of the angle range of the p-lines and the factor of the caps' parameter map; the
// two must agree for a cap to meet the lateral face.
constexpr double kTurn = 2.0 * std::numbers::pi;

}  // namespace

// The lateral face's loop walks its parameter rectangle counter-clockwise: the circle at v0
// forwards, the seam at angle 2 pi upwards, the circle at v1 backwards, the seam at angle 0
// downwards; a collapsed end leaves its side out. The cap at v0 lies on a plane of axes (y, x),
// whose normal -z goes out of the solid, the cap at v1 on a plane of axes (x, y).
bool KyrBuildRevolutionSolid(KyrGeoFactory& factory, KyrVqBody* body, KyrSurface* surface,
                             const KyrMathPoint& foot, const KyrMathVector& x,
                             const KyrMathVector& y, const KyrMathVector& z,
                             const KyrRevolutionEnd& low, const KyrRevolutionEnd& high) {
  // Tested before the first cell is created, so a null surface leaves the body as it was.
  if (!surface) return false;
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    // The macro point is filled later, by each edge that ends here. With a circle at the low end,
    // its vertex receives three points: two from the closed circle and one from the seam.
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* lowVertex = vertex();
  KyrVqVertex* highVertex = vertex();
  // An edge on the edge curve of `reference` (a p-line on the surface, parameter 0 to 1).
  auto edge = [&](KyrPLine* reference, KyrVqVertex* from, KyrVqVertex* to, KyrEdgeCurve*& curve) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    // Handed back through `curve` because the edge's second curve has to be added to it later.
    curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  // A radius that is not above 0 means no p-line, no edge and no cap at that end; its vertex is
  // still made, since the seam needs it.
  const bool lowCircle = low.radius > 0, highCircle = high.radius > 0;
  KyrEdgeCurve* lowCurve = nullptr;
  KyrEdgeCurve* highCurve = nullptr;
  KyrEdgeCurve* seamCurve = nullptr;
  KyrPLine* lowLine =
      lowCircle ? factory.CreatePLine(surface, KyrSurParam(0, low.v), KyrSurParam(kTurn, low.v))
                : nullptr;
  KyrPLine* highLine =
      highCircle ? factory.CreatePLine(surface, KyrSurParam(0, high.v), KyrSurParam(kTurn, high.v))
                 : nullptr;
  // One meridian drawn twice in parameter space. Both p-lines run from low.v to high.v, so equal
  // parameters give the same point and the second needs no map when it joins the edge curve.
  KyrPLine* seamAt0 = factory.CreatePLine(surface, KyrSurParam(0, low.v), KyrSurParam(0, high.v));
  KyrPLine* seamAt2Pi =
      factory.CreatePLine(surface, KyrSurParam(kTurn, low.v), KyrSurParam(kTurn, high.v));
  // A null circle line is a failure only where the end has a circle; at a collapsed end it is null
  // by design.
  if ((lowCircle && !lowLine) || (highCircle && !highLine) || !seamAt0 || !seamAt2Pi) return false;
  KyrVqEdge* lowEdge = lowCircle ? edge(lowLine, lowVertex, lowVertex, lowCurve) : nullptr;
  KyrVqEdge* highEdge = highCircle ? edge(highLine, highVertex, highVertex, highCurve) : nullptr;
  KyrVqEdge* seam = edge(seamAt0, lowVertex, highVertex, seamCurve);
  if (!seamCurve->AddCurve(seamAt2Pi)) return false;

  KyrVqShell* shell = body->CreateShellInContainer(1);
  auto face = [&](KyrSurface* s) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    f->SetSurface(s, 1);
    return f;
  };
  auto use = [](KyrVqFace* f, KyrLoop* loop, KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  KyrVqFace* lateral = face(surface);
  KyrLoop* loop = body->CreateLoop(1);
  lateral->AddDomain(loop, 1);
  // With v from 0 to 10 the loop passes (0, 0), (2 pi, 0), (2 pi, 10), (0, 10) and back. With an
  // apex at v = 0 it has three uses: seam up, high circle backwards, seam down.
  if (lowEdge) use(lateral, loop, lowEdge, 1, lowLine);
  use(lateral, loop, seam, 1, seamAt2Pi);
  if (highEdge) use(lateral, loop, highEdge, -1, highLine);
  use(lateral, loop, seam, -1, seamAt0);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  // A cap: its circle a p-circle of the angle, read through the map t -> 2 pi t from its edge
  // curve.
  auto cap = [&](const KyrRevolutionEnd& end, const KyrMathVector& u, const KyrMathVector& v,
                 KyrVqEdge* e, KyrEdgeCurve* curve, short orientation) -> KyrVqFace* {
    const KyrMathPoint centre3d = foot + z * end.height;
    KyrPlane* plane = factory.CreatePlane(centre3d, u, v);
    if (!plane) return nullptr;
    KyrSurParam centre;
    plane->InvertPoint(centre3d, centre);
    // The circle's radius vectors in the plane's own axes. For radius 5 the high cap, with axes
    // (x, y), gets (5, 0) and (0, 5); the low cap, with axes (y, x), gets (0, 5) and (5, 0). Both
    // circles therefore start towards x and turn towards y, as the lateral circle does.
    const KyrMathVector2D first((x * end.radius).Dot(u), (x * end.radius).Dot(v));
    const KyrMathVector2D second((y * end.radius).Dot(u), (y * end.radius).Dot(v));
    KyrPCircle* circle = factory.CreatePCircle(plane, centre, first, second);
    // The edge curve runs from 0 to 1 and the circle from 0 to 2 pi: parameter 0.25 maps to pi /
    // 2, the point towards y on both curves.
    if (!circle || !curve->AddCurve(circle, KyrMapX(kTurn, 0.0))) return nullptr;
    KyrVqFace* f = face(plane);
    KyrLoop* l = body->CreateLoop(1);
    f->AddDomain(l, 1);
    use(f, l, e, orientation, circle);
    KyrOrxTopologyImpl::GetImplementVqLoop(l)->Done();
    return f;
  };
  // Seen in axes (y, x) the circle turns clockwise, so the low cap uses its edge reversed; either
  // way, each circle edge is used once in each direction by its two faces.
  KyrVqFace* lowCap = lowEdge ? cap(low, y, x, lowEdge, lowCurve, -1) : nullptr;
  // A null cap alone is ambiguous, so the edge tells a refused cap from an end that has none.
  if (lowEdge && !lowCap) return false;
  KyrVqFace* highCap = highEdge ? cap(high, x, y, highEdge, highCurve, 1) : nullptr;
  if (highEdge && !highCap) return false;
  for (KyrVqFace* f : {lateral, lowCap, highCap})
    if (f) shell->AddCellImpl(f, 1);

  // Each failing return lies above this line, so the body's AddDomain is reached only with all the
  // faces in the shell.
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return true;
}
