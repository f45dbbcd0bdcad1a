/*
 * Makes a torus as a new body with a single face, two seam edges and a single vertex. After the
 * checks it creates the surface and four p-lines, two for each seam, and pairs them on edge
 * curves. The face's loop then uses each seam twice, in opposite directions and with a different
 * p-line each time, before the shell, volume and lump are closed around it.
 */
#include "KyrMakeTorus.h"

#include <cmath>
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
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"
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

// The torus is closed in both parameters: its face's loop walks the parameter square
// [0, 2 pi]^2 counter-clockwise, the equator (v = 0) forwards, the meridian at angle 2 pi
// upwards, the equator again at v = 2 pi backwards and the meridian at angle 0 downwards, each
// seam an edge from the one vertex to itself on an edge curve of its two p-lines.
KyrBody* KyrMakeTorus(KyrGeoFactory& factory, const KyrMathPoint& centre, double majorRadius,
                      double minorRadius) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  const double resolution = factory.GetResolution();
  // Negated so that a NaN coordinate is refused as well as an infinite one.
  for (double c : {centre.GetX(), centre.GetY(), centre.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  // The tube must stay clear of the axis: radii 5 and 2 leave a hole of radius 3 and reach out to
  // 7, while 2 and 2 leave 0 and are refused. The sum also bounds each radius, since both are
  // positive by then.
  if (!(minorRadius > resolution) || !(majorRadius - minorRadius > resolution) ||
      !(majorRadius + minorRadius < largest))
    return nullptr;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  KyrMathAxis axis;
  axis.Set(centre, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
  KyrTorus* torus = factory.CreateTorus(axis, majorRadius, minorRadius);
  if (!torus) return nullptr;
  // The two p-lines of a seam run the same way, so equal parameters give the same point of the
  // torus and the twin joins the edge curve without a map.
  KyrPLine* equatorAt0 = factory.CreatePLine(torus, KyrSurParam(0, 0), KyrSurParam(kTurn, 0));
  KyrPLine* equatorAt2Pi =
      factory.CreatePLine(torus, KyrSurParam(0, kTurn), KyrSurParam(kTurn, kTurn));
  KyrPLine* meridianAt0 = factory.CreatePLine(torus, KyrSurParam(0, 0), KyrSurParam(0, kTurn));
  KyrPLine* meridianAt2Pi =
      factory.CreatePLine(torus, KyrSurParam(kTurn, 0), KyrSurParam(kTurn, kTurn));
  if (!equatorAt0 || !equatorAt2Pi || !meridianAt0 || !meridianAt2Pi) return nullptr;

  KyrVqVertex* corner = KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex());
  corner->SetPoint(factory.CreateMacroPoint(), 1);
  // Both seams start and end at this vertex, so its macro point gathers four points, two from
  // each.
  auto* cornerPoint = static_cast<KyrMacroPoint*>(corner->GetPoint());
  // A seam from the corner to itself on the edge curve of `reference` (parameter 0 to 1) and
  // `twin`.
  auto seam = [&](KyrPLine* reference, KyrPLine* twin) -> KyrVqEdge* {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(corner, 1);
    e->SetEndVertex(corner, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    cornerPoint->AddPoint(p0);
    cornerPoint->AddPoint(p1);
    // A refused twin turns into a null edge, because the loop needs both p-lines on the seam's
    // edge curve.
    return curve->AddCurve(twin) ? e : nullptr;
  };
  KyrVqEdge* equator = seam(equatorAt0, equatorAt2Pi);
  // Skipped when the equator failed, so the single test below covers both seams.
  KyrVqEdge* meridian = equator ? seam(meridianAt0, meridianAt2Pi) : nullptr;
  if (!meridian) return nullptr;

  KyrVqShell* shell = impl->CreateShellInContainer(1);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(impl->CreateFace());
  face->SetSurface(torus, 1);
  KyrLoop* loop = impl->CreateLoop(1);
  face->AddDomain(loop, 1);
  auto use = [&](KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    face->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  // The loop passes (0, 0), (2 pi, 0), (2 pi, 2 pi), (0, 2 pi) and back. Since an edge appears
  // twice, its p-line is what tells the two sides of the square apart; exchanging the twins would
  // break the chain of corners.
  use(equator, 1, equatorAt0);
  use(meridian, 1, meridianAt2Pi);
  use(equator, -1, equatorAt2Pi);
  use(meridian, -1, meridianAt0);
  // Called once all four uses are in the loop.
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  shell->AddCellImpl(face, 1);

  // The containers are joined from the inside out: shell into volume, volume into lump, lump into
  // body.
  KyrVqLump* lump = impl->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(impl->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  impl->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return body;
}
