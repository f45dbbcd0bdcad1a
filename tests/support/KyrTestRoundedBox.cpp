/*
 * Builds a closed body from the bottom up: six planes and a fillet, ten vertices, two arc edges,
 * seven faces, then the lump. The arcs come before the faces because they need explicit curves,
 * one on the fillet and one on a cap; the straight edges appear only as neighbouring vertices in
 * the loops. The result's pointers are filled after the lump closes, so an earlier return leaves
 * them null.
 */
#include "KyrTestRoundedBox.h"

#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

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
#include "KyrRollingBallFillet.h"
#include "KyrSurParam.h"
#include "KyrTestCellBuilder.h"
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

constexpr double kQuarter = std::numbers::pi / 2;

}  // namespace

KyrTestRoundedBox KyrMakeTestRoundedBox(KyrGeoFactory& factory, double a, double b, double c,
                                        double r) {
  KyrTestRoundedBox box;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return box;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  KyrPlane* x0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  KyrPlane* xa = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  KyrPlane* y0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  KyrPlane* yb = factory.CreatePlane(KyrMathPoint(0, b, 0), z, x);
  if (!bottom || !top || !x0 || !xa || !y0 || !yb) return box;
  // The order of the supports matters: with x = a first, the angle is 0 at C and pi / 2 at D, as
  // the arcs' p-lines below assume. The ball's centre lies inside the box, on the negative side of
  // both outward normals.
  KyrRollingBallFillet* fillet =
      KyrRollingBallFillet::MakeBetweenPlanes(factory, xa, yb, r, -1, -1);
  if (!fillet) return box;

  KyrTestCellBuilder build(factory, impl);
  // The corners A (0, 0), B (a, 0), C (a, b - r), D (a - r, b), E (0, b), below and above.
  int low[5];
  int high[5];
  const double corners[5][2] = {{0, 0}, {a, 0}, {a, b - r}, {a - r, b}, {0, b}};
  for (int i = 0; i < 5; ++i) {
    low[i] = build.Vertex(KyrMathPoint(corners[i][0], corners[i][1], 0));
    high[i] = build.Vertex(KyrMathPoint(corners[i][0], corners[i][1], c));
  }
  enum { A, B, C, D, E };
  // The two quarter circles from C to D: a p-line of the round's angle, and on the cap's plane
  // the p-circle of the angle read through t -> (pi / 2) t.
  for (auto [plane, ends, height] : {std::tuple{bottom, low, 0.0}, std::tuple{top, high, c}}) {
    if (!build.Edge(
            ends[C], ends[D],
            factory.CreatePLine(fillet, KyrSurParam(0, height), KyrSurParam(kQuarter, height)),
            fillet))
      return box;
    const KyrMathPoint centre3d(a - r, b - r, height);
    KyrSurParam centre;
    plane->InvertPoint(centre3d, centre);
    const KyrMathVector& u = plane->GetFirstDirection();
    const KyrMathVector& v = plane->GetSecondDirection();
    // The radii towards C and D in the plane's own axes. The bottom has u = y and v = x, so they
    // come out as (0, r) and (r, 0); on the top they are (r, 0) and (0, r). Angle 0 is therefore
    // at C on both caps, although the arc turns the opposite way in the bottom's (u, v).
    const KyrMathVector2D first((x * r).Dot(u), (x * r).Dot(v));
    const KyrMathVector2D second((y * r).Dot(u), (y * r).Dot(v));
    if (!build.AddPCurve(ends[C], ends[D], factory.CreatePCircle(plane, centre, first, second),
                         plane, KyrMapX(kQuarter, 0.0)))
      return box;
  }
  // Loops run counter-clockwise in their surface's (u, v), so the bottom's goes A, E, D, C, B,
  // against the top's order. The positions in this array are read again below to fill the result.
  KyrVqFace* faces[7] = {
      build.Face(bottom, {low[A], low[E], low[D], low[C], low[B]}),
      build.Face(top, {high[A], high[B], high[C], high[D], high[E]}),
      build.Face(x0, {low[A], high[A], high[E], low[E]}),
      build.Face(y0, {low[A], low[B], high[B], high[A]}),
      build.Face(xa, {low[B], low[C], high[C], high[B]}),
      build.Face(yb, {low[E], high[E], high[D], low[D]}),
      build.Face(fillet, {low[C], low[D], high[D], high[C]}),
  };
  if (!KyrTestCloseIntoLump(impl, {faces, faces + 7})) return box;
  box.body = body;
  box.round = faces[6];
  box.sideX = faces[4];
  box.sideY = faces[5];
  box.fillet = fillet;
  return box;
}
