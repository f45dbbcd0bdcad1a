#include "KyrTestRoundedWedge.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSurParam.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"

KyrTestRoundedWedge KyrMakeTestRoundedWedge(KyrGeoFactory& factory, double a, double b, double c,
                                            double angle, double r) {
  KyrTestRoundedWedge wedge;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return wedge;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // From P the slanted side runs back along w at the inner angle to the side x = a (which runs
  // down along -y); its outward normal is n.
  const KyrMathVector w(-std::sin(angle), -std::cos(angle), 0);
  const KyrMathVector n(-std::cos(angle), std::sin(angle), 0);
  const KyrMathPoint corner(a, b, 0);
  const KyrMathPoint end = corner + w * (a / std::sin(angle));
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  KyrPlane* x0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  KyrPlane* xa = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  KyrPlane* y0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  KyrPlane* slant = factory.CreatePlane(corner, z, n.Cross(z));
  if (!bottom || !top || !x0 || !xa || !y0 || !slant || !(end.GetY() > 0)) return wedge;
  KyrRollingBallFillet* fillet =
      KyrRollingBallFillet::MakeBetweenPlanes(factory, xa, slant, r, -1, -1);
  if (!fillet) return wedge;
  const double t = r / std::tan(angle / 2);
  const double turn = std::numbers::pi - angle;
  KyrTestCellBuilder build(factory, impl);
  // The corners A (0, 0), B (a, 0), C (a, b - t), D (P + t w), E (the slanted side on x = 0),
  // below and above; Q the round's centre line.
  const KyrMathPoint points[5] = {KyrMathPoint(0, 0, 0), KyrMathPoint(a, 0, 0),
                                  KyrMathPoint(a, b - t, 0), corner + w * t, end};
  const KyrMathPoint centre3d(a - r, b - t, 0);
  int low[5];
  int high[5];
  for (int i = 0; i < 5; ++i) {
    low[i] = build.Vertex(points[i]);
    high[i] = build.Vertex(points[i] + z * c);
  }
  enum { A, B, C, D, E };
  // The arcs from C to D: a p-line of the round's angle, and on the cap's plane the p-circle
  // from C's radius turning towards D, read through s -> turn s.
  for (auto [plane, ends, height] : {std::tuple{bottom, low, 0.0}, std::tuple{top, high, c}}) {
    KyrSurParam from, to;
    if (!fillet->InvertPoint(points[C] + z * height, from) ||
        !fillet->InvertPoint(points[D] + z * height, to))
      return wedge;
    if (to.GetU() < from.GetU()) to = KyrSurParam(to.GetU() + 2 * std::numbers::pi, to.GetV());
    if (!build.Edge(ends[C], ends[D], factory.CreatePLine(fillet, from, to), fillet)) return wedge;
    KyrSurParam centre;
    plane->InvertPoint(centre3d + z * height, centre);
    const KyrMathVector& u = plane->GetFirstDirection();
    const KyrMathVector& v = plane->GetSecondDirection();
    const KyrMathVector radial = x * r;
    const KyrMathVector onward = y * r;  // C's tangent, towards P and on to D
    const KyrMathVector2D first(radial.Dot(u), radial.Dot(v));
    const KyrMathVector2D second(onward.Dot(u), onward.Dot(v));
    if (!build.AddPCurve(ends[C], ends[D], factory.CreatePCircle(plane, centre, first, second),
                         plane, KyrMapX(turn, 0.0)))
      return wedge;
  }
  KyrVqFace* faces[7] = {
      build.Face(bottom, {low[A], low[E], low[D], low[C], low[B]}),
      build.Face(top, {high[A], high[B], high[C], high[D], high[E]}),
      build.Face(x0, {low[A], high[A], high[E], low[E]}),
      build.Face(y0, {low[A], low[B], high[B], high[A]}),
      build.Face(xa, {low[B], low[C], high[C], high[B]}),
      build.Face(slant, {low[E], high[E], high[D], low[D]}),
      build.Face(fillet, {low[C], low[D], high[D], high[C]}),
  };
  if (!KyrTestCloseIntoLump(impl, {faces, faces + 7})) return wedge;
  wedge.body = body;
  wedge.round = faces[6];
  wedge.sideX = faces[4];
  wedge.slanted = faces[5];
  wedge.fillet = fillet;
  wedge.section = a * (b + end.GetY()) / 2 - (t * r - r * r * turn / 2);
  return wedge;
}
