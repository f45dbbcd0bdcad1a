#include "KyrTestRoundedCorner.h"

#include <numbers>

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
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

}  // namespace

KyrTestRoundedCorner KyrMakeTestRoundedCorner(KyrGeoFactory& factory, double a, double b, double c,
                                              double r) {
  KyrTestRoundedCorner corner;
  if (!(r > 0) || !(r < a) || !(r < b) || !(r < c)) return corner;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return corner;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  KyrPlane* x0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  KyrPlane* y0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  KyrPlane* xa = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  KyrPlane* yb = factory.CreatePlane(KyrMathPoint(0, b, 0), z, x);
  if (!bottom || !top || !x0 || !y0 || !xa || !yb) return corner;
  // Each fillet's axis runs along +x, +y or +z: its angle is 0 on its first support and a
  // quarter turn on its second, its height the coordinate along the axis.
  KyrRollingBallFillet* fx = KyrRollingBallFillet::MakeBetweenPlanes(factory, yb, top, r, -1, -1);
  KyrRollingBallFillet* fy = KyrRollingBallFillet::MakeBetweenPlanes(factory, top, xa, r, -1, -1);
  KyrRollingBallFillet* fz = KyrRollingBallFillet::MakeBetweenPlanes(factory, xa, yb, r, -1, -1);
  const KyrMathPoint centre(a - r, b - r, c - r);
  KyrSphere* sphere = factory.CreateSphere(centre, r);
  if (!fx || !fy || !fz || !sphere) return corner;

  KyrTestCellBuilder build(factory, impl);
  // The bottom's corners A, B, C, D, E as on a box with its edge along z rounded; F the top's
  // corner over A; G, H where the round along x meets x = 0; I, J where the round along y meets
  // y = 0; K, P, Q the blend's corners (K its pole, on the top).
  enum { A, B, C, D, E, F, G, H, I, J, K, P, Q, kCount };
  const KyrMathPoint points[kCount] = {
      KyrMathPoint(0, 0, 0),        KyrMathPoint(a, 0, 0),         KyrMathPoint(a, b - r, 0),
      KyrMathPoint(a - r, b, 0),    KyrMathPoint(0, b, 0),         KyrMathPoint(0, 0, c),
      KyrMathPoint(0, b - r, c),    KyrMathPoint(0, b, c - r),     KyrMathPoint(a - r, 0, c),
      KyrMathPoint(a, 0, c - r),    KyrMathPoint(a - r, b - r, c), KyrMathPoint(a, b - r, c - r),
      KyrMathPoint(a - r, b, c - r)};
  int v[kCount];
  for (int i = 0; i < kCount; ++i) v[i] = build.Vertex(points[i]);

  // A round's p-line from angle `u0` to `u1` at the heights of `from` and `to`.
  auto onFillet = [&](KyrRollingBallFillet* fillet, double u0, double u1, int from, int to) {
    KyrSurParam s, e;
    if (!fillet->InvertPoint(points[from], s) || !fillet->InvertPoint(points[to], e))
      return static_cast<KyrPLine*>(nullptr);
    return factory.CreatePLine(fillet, KyrSurParam(u0, s.GetV()), KyrSurParam(u1, e.GetV()));
  };
  // The tangent lines, each at its contact's angle.
  const struct {
    KyrRollingBallFillet* fillet;
    double u;
    int from, to;
  } tangents[] = {{fz, 0, C, P},        {fz, kQuarter, D, Q}, {fy, 0, I, K},
                  {fy, kQuarter, J, P}, {fx, 0, H, Q},        {fx, kQuarter, G, K}};
  for (const auto& t : tangents)
    if (!build.Edge(v[t.from], v[t.to], onFillet(t.fillet, t.u, t.u, t.from, t.to), t.fillet))
      return corner;
  // The quarter circles where a round ends on a plane: the round's p-line from angle 0 to a
  // quarter turn, and on the plane the p-circle about `at` from the start's radius to the end's,
  // read through s -> (pi / 2) s.
  const struct {
    KyrRollingBallFillet* fillet;
    KyrPlane* plane;
    int from, to;
    KyrMathPoint at;
  } ends[] = {{fz, bottom, C, D, KyrMathPoint(a - r, b - r, 0)},
              {fy, y0, I, J, KyrMathPoint(a - r, 0, c - r)},
              {fx, x0, H, G, KyrMathPoint(0, b - r, c - r)}};
  for (const auto& e : ends) {
    if (!build.Edge(v[e.from], v[e.to], onFillet(e.fillet, 0, kQuarter, e.from, e.to), e.fillet))
      return corner;
    KyrSurParam at;
    if (!e.plane->InvertPoint(e.at, at)) return corner;
    const KyrMathVector& pu = e.plane->GetFirstDirection();
    const KyrMathVector& pv = e.plane->GetSecondDirection();
    const KyrMathVector first = points[e.from] - e.at, second = points[e.to] - e.at;
    if (!build.AddPCurve(
            v[e.from], v[e.to],
            factory.CreatePCircle(e.plane, at, KyrMathVector2D(first.Dot(pu), first.Dot(pv)),
                                  KyrMathVector2D(second.Dot(pu), second.Dot(pv))),
            e.plane, KyrMapX(kQuarter, 0.0)))
      return corner;
  }
  // The quarter circles where a round meets the blend: the round's p-line from angle 0 to a
  // quarter turn, and on the sphere the p-line of the same great circle (the angle about the
  // centre runs alike on both). P (longitude 0) and Q (pi / 2) lie on the equator, K on the
  // pole, reached along the meridian of the round it comes from.
  const struct {
    KyrRollingBallFillet* fillet;
    int from, to;
    KyrSurParam start, end;
  } seams[] = {{fz, P, Q, KyrSurParam(0, 0), KyrSurParam(kQuarter, 0)},
               {fy, K, P, KyrSurParam(0, kQuarter), KyrSurParam(0, 0)},
               {fx, Q, K, KyrSurParam(kQuarter, 0), KyrSurParam(kQuarter, kQuarter)}};
  for (const auto& s : seams)
    if (!build.Edge(v[s.from], v[s.to], onFillet(s.fillet, 0, kQuarter, s.from, s.to), s.fillet) ||
        !build.AddPCurve(v[s.from], v[s.to], factory.CreatePLine(sphere, s.start, s.end), sphere,
                         KyrMapX()))
      return corner;

  // Every loop counter-clockwise in its surface's (u, v).
  KyrVqFace* faces[10] = {
      build.Face(bottom, {v[A], v[E], v[D], v[C], v[B]}),
      build.Face(top, {v[F], v[I], v[K], v[G]}),
      build.Face(x0, {v[A], v[F], v[G], v[H], v[E]}),
      build.Face(y0, {v[A], v[B], v[J], v[I], v[F]}),
      build.Face(xa, {v[B], v[C], v[P], v[J]}),
      build.Face(yb, {v[E], v[H], v[Q], v[D]}),
      build.Face(fx, {v[H], v[G], v[K], v[Q]}),
      build.Face(fy, {v[I], v[J], v[P], v[K]}),
      build.Face(fz, {v[C], v[D], v[Q], v[P]}),
      build.Face(sphere, {v[P], v[Q], v[K]}),
  };
  if (!KyrTestCloseIntoLump(impl, {faces, faces + 10})) return corner;
  corner.body = body;
  for (int i = 0; i < 6; ++i) corner.sides[i] = faces[i];
  KyrRollingBallFillet* fillets[3] = {fx, fy, fz};
  for (int i = 0; i < 3; ++i) {
    corner.rounds[i] = faces[6 + i];
    corner.fillets[i] = fillets[i];
  }
  // The supports: of the round along x y = b and the top, along y the top and x = a, along z
  // x = a and y = b.
  corner.supports[0][0] = faces[5];
  corner.supports[0][1] = faces[1];
  corner.supports[1][0] = faces[1];
  corner.supports[1][1] = faces[4];
  corner.supports[2][0] = faces[4];
  corner.supports[2][1] = faces[5];
  corner.blend = faces[9];
  corner.sphere = sphere;
  return corner;
}
