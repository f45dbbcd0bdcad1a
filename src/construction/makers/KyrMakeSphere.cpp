#include "KyrMakeSphere.h"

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
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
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

constexpr double kPi = std::numbers::pi;

}  // namespace

// The sphere is closed in its longitude: as the multi-face skins split a surface closed in one
// direction, it takes two faces, the longitudes [0, pi] and [pi, 2 pi], so that each face is
// bounded by two edges (the engine removes a skin whose faces are each bounded by one edge
// only). Each face's loop walks its parameter rectangle counter-clockwise, up its meridian of
// the larger longitude and down the other; its sides at the poles collapse and have no edge.
KyrBody* KyrMakeSphere(KyrGeoFactory& factory, const KyrMathPoint& centre, double radius) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  for (double c : {centre.GetX(), centre.GetY(), centre.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  if (!(radius > factory.GetResolution()) || !(radius < largest)) return nullptr;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  KyrSphere* sphere = factory.CreateSphere(centre, radius);
  if (!sphere) return nullptr;
  // The meridian at longitude u from the south pole to the north pole.
  auto meridian = [&](double u) {
    return factory.CreatePLine(sphere, KyrSurParam(u, -kPi / 2), KyrSurParam(u, kPi / 2));
  };
  KyrPLine* seamAt0 = meridian(0);
  KyrPLine* seamAt2Pi = meridian(2 * kPi);
  KyrPLine* middle = meridian(kPi);
  if (!seamAt0 || !seamAt2Pi || !middle) return nullptr;

  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* south = vertex();
  KyrVqVertex* north = vertex();
  // An edge from the south pole to the north pole on the edge curve of `reference`.
  auto edge = [&](KyrPLine* reference, KyrEdgeCurve*& curve) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(south, 1);
    e->SetEndVertex(north, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(south->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(north->GetPoint())->AddPoint(p1);
    return e;
  };
  KyrEdgeCurve* seamCurve = nullptr;
  KyrEdgeCurve* middleCurve = nullptr;
  KyrVqEdge* seam = edge(seamAt0, seamCurve);
  KyrVqEdge* half = edge(middle, middleCurve);
  if (!seamCurve->AddCurve(seamAt2Pi)) return nullptr;

  KyrVqShell* shell = impl->CreateShellInContainer(1);
  // A face of the sphere up `upEdge` along `up` and down `downEdge` along `down`.
  auto face = [&](KyrVqEdge* upEdge, KyrPLine* up, KyrVqEdge* downEdge, KyrPLine* down) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(impl->CreateFace());
    f->SetSurface(sphere, 1);
    KyrLoop* loop = impl->CreateLoop(1);
    f->AddDomain(loop, 1);
    f->AddBoundingCell(static_cast<KyrCell*>(upEdge->GetInterface()), 1, loop, up);
    f->AddBoundingCell(static_cast<KyrCell*>(downEdge->GetInterface()), -1, loop, down);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    shell->AddCellImpl(f, 1);
  };
  face(half, middle, seam, seamAt0);
  face(seam, seamAt2Pi, half, middle);

  KyrVqLump* lump = impl->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(impl->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  impl->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return body;
}
