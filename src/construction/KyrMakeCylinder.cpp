/*
 * Builds a solid cylinder as a closed body of two vertices, three edges and three faces.
 * KyrMakeCylinder checks the numbers, creates the body and hands it to KyrBuildClosedCylinder with
 * the world axes. The edges come first, each on an edge curve made from a p-line of the cylinder;
 * the faces then share these edges, and each cap adds its own circle to the edge curve it borders.
 * Last, the faces are gathered into a shell, the shell into a volume and the volume into a lump of
 * the body.
 */
#include "KyrMakeCylinder.h"

#include <cmath>
#include <numbers>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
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

constexpr double kTurn = 2.0 * std::numbers::pi;

}  // namespace

// The circles run with the angle and start at the seam, the seam runs up; the lateral face uses
// the bottom circle and the seam at angle 2 pi forwards, the top circle and the seam at angle 0
// backwards; each cap uses its circle once (the bottom backwards, the top forwards), on a plane
// whose normal goes out of the solid.
bool KyrBuildClosedCylinder(KyrGeoFactory& factory, KyrVqBody* body, const KyrMathPoint& foot,
                            const KyrMathVector& x, const KyrMathVector& y, const KyrMathVector& z,
                            double radius, double z0, double z1) {
  // The three vectors must be orthogonal unit vectors in right-handed order: the caps scale them
  // directly by the radius and the heights, and take their normals from the order of x and y.
  KyrMathAxis axis;
  axis.Set(foot, x, y, z);
  KyrCylinder* cylinder = factory.CreateCylinder(axis, radius);
  if (!cylinder) return false;
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    // Each vertex gets a macro point because the edges meeting there each add their own point to
    // it; the casts in the edge helper rely on this.
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* low = vertex();
  KyrVqVertex* high = vertex();
  // An edge on the edge curve of `reference` (a p-line on the cylinder, parameter 0 to 1).
  auto edge = [&](KyrPLine* reference, KyrVqVertex* from, KyrVqVertex* to, KyrEdgeCurve*& curve) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    // For a circle, from and to are the same vertex, so its macro point receives both ends of the
    // curve.
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  KyrEdgeCurve* bottomCurve = nullptr;
  KyrEdgeCurve* topCurve = nullptr;
  KyrEdgeCurve* seamCurve = nullptr;
  // On the cylinder the first parameter is the angle and the second the height, so the lateral
  // face is a rectangle there: for heights 0 and 5, from (0, 0) to (2 pi, 5).
  KyrPLine* bottomLine = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(kTurn, z0));
  KyrPLine* topLine = factory.CreatePLine(cylinder, KyrSurParam(0, z1), KyrSurParam(kTurn, z1));
  // The seam is one line in space but two sides of that rectangle, hence two p-lines for one edge.
  KyrPLine* seamAt0 = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(0, z1));
  KyrPLine* seamAt2Pi =
      factory.CreatePLine(cylinder, KyrSurParam(kTurn, z0), KyrSurParam(kTurn, z1));
  if (!bottomLine || !topLine || !seamAt0 || !seamAt2Pi) return false;
  KyrVqEdge* bottomEdge = edge(bottomLine, low, low, bottomCurve);
  KyrVqEdge* topEdge = edge(topLine, high, high, topCurve);
  KyrVqEdge* seam = edge(seamAt0, low, high, seamCurve);
  // No map is needed, since both p-lines climb from z0 to z1 over the same parameters 0 to 1.
  if (!seamCurve->AddCurve(seamAt2Pi)) return false;

  KyrVqShell* shell = body->CreateShellInContainer(1);
  auto face = [&](KyrSurface* surface) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    f->SetSurface(surface, 1);
    return f;
  };
  auto use = [](KyrVqFace* f, KyrLoop* loop, KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  KyrVqFace* lateral = face(cylinder);
  KyrLoop* loop = body->CreateLoop(1);
  lateral->AddDomain(loop, 1);
  // The four uses go round the rectangle without a gap: along the bottom to 2 pi, up the seam
  // there, back along the top to 0 and down the seam. Another order or sign would break the loop.
  use(lateral, loop, bottomEdge, 1, bottomLine);
  use(lateral, loop, seam, 1, seamAt2Pi);
  use(lateral, loop, topEdge, -1, topLine);
  use(lateral, loop, seam, -1, seamAt0);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  // A cap: each circle a p-circle of the angle, read through the map t -> 2 pi t from its edge
  // curve.
  auto cap = [&](double h, const KyrMathVector& u, const KyrMathVector& v, KyrVqEdge* e,
                 KyrEdgeCurve* curve, short orientation) -> KyrVqFace* {
    const KyrMathPoint centre3d = foot + z * h;
    KyrPlane* plane = factory.CreatePlane(centre3d, u, v);
    if (!plane) return nullptr;
    KyrSurParam centre;
    plane->InvertPoint(centre3d, centre);
    // The circle's x and y radii are written in the plane's own axes, so the angle runs the same
    // way in space on both caps. For radius 2 the bottom, whose axes are y and x, gets (0, 2) and
    // (2, 0); the top gets (2, 0) and (0, 2).
    const KyrMathVector2D first((x * radius).Dot(u), (x * radius).Dot(v));
    const KyrMathVector2D second((y * radius).Dot(u), (y * radius).Dot(v));
    KyrPCircle* circle = factory.CreatePCircle(plane, centre, first, second);
    // The edge curve runs from 0 to 1 but the circle from 0 to 2 pi: parameter 0.25 on the edge is
    // the angle pi/2 on the circle.
    if (!circle || !curve->AddCurve(circle, KyrMapX(kTurn, 0.0))) return nullptr;
    KyrVqFace* f = face(plane);
    KyrLoop* l = body->CreateLoop(1);
    f->AddDomain(l, 1);
    use(f, l, e, orientation, circle);
    KyrOrxTopologyImpl::GetImplementVqLoop(l)->Done();
    return f;
  };
  // Swapping the axes turns the normal round: y cross x points down and x cross y points up. The
  // orientations are opposite to those in the lateral face, so each circle is used once in each
  // direction.
  KyrVqFace* bottom = cap(z0, y, x, bottomEdge, bottomCurve, -1);
  // The top is not tried after a failed bottom, so the one test of top covers both caps.
  KyrVqFace* top = bottom ? cap(z1, x, y, topEdge, topCurve, 1) : nullptr;
  if (!top) return false;
  for (KyrVqFace* f : {lateral, bottom, top}) shell->AddCellImpl(f, 1);

  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return true;
}

KyrBody* KyrMakeCylinder(KyrGeoFactory& factory, const KyrMathPoint& base, double radius,
                         double height) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  const double resolution = factory.GetResolution();
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with values that are too large.
  for (double c : {base.GetX(), base.GetY(), base.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  // The top has its own test, because a base and a height that are each within range can add up to
  // a point beyond it.
  if (!(std::fabs(base.GetZ() + height) < largest)) return nullptr;
  // Zero, negative and NaN lengths fail the first comparison, as does any length not above the
  // resolution.
  for (double length : {radius, height})
    if (!(length > resolution) || !(length < largest)) return nullptr;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  if (!KyrBuildClosedCylinder(factory, impl, base, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                              KyrMathVector(0, 0, 1), radius, 0, height))
    return nullptr;
  return body;
}
