#include "KyrTestRoundedChain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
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
#include "KyrVqFace.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kQuarter = kPi / 2;

// Moves the angles that lie more than half a turn below the largest up by a whole turn, so that
// angles of one small patch read as one unbroken range.
void OneRange(double* angles, int count) {
  double top = angles[0];
  for (int i = 1; i < count; ++i) top = std::max(top, angles[i]);
  for (int i = 0; i < count; ++i)
    if (top - angles[i] > kPi) angles[i] += 2 * kPi;
}

}  // namespace

double KyrTestRoundedChainVolume(double a, double b, double c, double R, double r) {
  const double footprint = a * b - R * R * (1 - kPi / 4);
  const double notch = r * r * (1 - kPi / 4);
  // About the corner's axis the notch is the square [R - r, R] x [c - r, c] of the (radius,
  // height) half plane less the quarter disc about (R - r, c - r); its first moment in the
  // radius, turned through a quarter turn, is the material the torus round takes.
  const double moment = r * r * (R - r / 2) - (kPi * r * r / 4) * (R - r) - r * r * r / 3;
  return footprint * c - notch * ((a - R) + (b - R)) - kQuarter * moment;
}

KyrTestRoundedChain KyrMakeTestRoundedChain(KyrGeoFactory& factory, double a, double b, double c,
                                            double R, double r) {
  KyrTestRoundedChain chain;
  if (!(r > 0) || !(r < c) || !(2 * r < R) || !(R < a) || !(R < b)) return chain;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return chain;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  KyrPlane* x0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  KyrPlane* y0 = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  KyrPlane* xa = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  KyrPlane* yb = factory.CreatePlane(KyrMathPoint(0, b, 0), z, x);
  // The corner's cylinder with the axes x, y, z: its angle 0 towards x = a, a quarter turn
  // towards y = b, its height the z coordinate.
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(a - R, b - R, 0), x, y, z);
  KyrCylinder* cylinder = factory.CreateCylinder(axis, R);
  if (!bottom || !top || !x0 || !y0 || !xa || !yb || !cylinder) return chain;
  KyrRollingBallFillet* along = KyrRollingBallFillet::MakeBetweenPlanes(factory, top, xa, r, -1, -1);
  KyrRollingBallFillet* around =
      KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(factory, top, cylinder, r, -1, -1);
  KyrRollingBallFillet* back = KyrRollingBallFillet::MakeBetweenPlanes(factory, yb, top, r, -1, -1);
  if (!along || !around || !back) return chain;

  KyrTestCellBuilder build(factory, impl);
  // The bottom's corners A, B, C, D, E (C and D at the ends of the corner's arc); the top's F,
  // I, K, L, G (K and L at the ends of its arc); H and J where the straight rounds end on x = 0
  // and y = 0; P and Q where the torus round meets the corner's cylinder.
  enum { A, B, C, D, E, F, I, K, L, G, H, J, P, Q, kCount };
  const KyrMathPoint points[kCount] = {
      KyrMathPoint(0, 0, 0),         KyrMathPoint(a, 0, 0),         KyrMathPoint(a, b - R, 0),
      KyrMathPoint(a - R, b, 0),     KyrMathPoint(0, b, 0),         KyrMathPoint(0, 0, c),
      KyrMathPoint(a - r, 0, c),     KyrMathPoint(a - r, b - R, c), KyrMathPoint(a - R, b - r, c),
      KyrMathPoint(0, b - r, c),     KyrMathPoint(0, b, c - r),     KyrMathPoint(a, 0, c - r),
      KyrMathPoint(a, b - R, c - r), KyrMathPoint(a - R, b, c - r)};
  int v[kCount];
  for (int i = 0; i < kCount; ++i) v[i] = build.Vertex(points[i]);

  // A straight round's p-line from angle `u0` to `u1` at the heights of `from` and `to`.
  auto onFillet = [&](KyrRollingBallFillet* fillet, double u0, double u1, int from, int to) {
    KyrSurParam s, e;
    if (!fillet->InvertPoint(points[from], s) || !fillet->InvertPoint(points[to], e))
      return static_cast<KyrPLine*>(nullptr);
    return factory.CreatePLine(fillet, KyrSurParam(u0, s.GetV()), KyrSurParam(u1, e.GetV()));
  };
  // The parameters of the corners of the torus round and of the corner's cylinder, each read
  // as one unbroken patch (the torus's seam may pass through the round's corners).
  const int torusCorners[4] = {K, P, Q, L};
  const int cylinderCorners[4] = {C, D, P, Q};
  KyrSurParam onTorus[kCount], onCylinder[kCount];
  for (auto [surface, corners, params] :
       {std::tuple<KyrSurface*, const int*, KyrSurParam*>{around, torusCorners, onTorus},
        std::tuple<KyrSurface*, const int*, KyrSurParam*>{cylinder, cylinderCorners,
                                                          onCylinder}}) {
    double u[4], w[4];
    for (int i = 0; i < 4; ++i) {
      KyrSurParam q;
      if (!surface->InvertPoint(points[corners[i]], q)) return chain;
      u[i] = q.GetU();
      w[i] = q.GetV();
    }
    OneRange(u, 4);
    if (surface == around) OneRange(w, 4);
    for (int i = 0; i < 4; ++i) params[corners[i]] = KyrSurParam(u[i], w[i]);
  }
  // The p-line from corner `from` to corner `to` of the patch on the torus or the cylinder.
  auto onRound = [&](KyrSurface* surface, int from, int to) {
    const KyrSurParam* params = surface == around ? onTorus : onCylinder;
    return factory.CreatePLine(surface, params[from], params[to]);
  };
  // The quarter circle on `plane` about `at` from `from` to `to`, read through s -> (pi / 2) s.
  auto addArc = [&](KyrPlane* plane, int from, int to, const KyrMathPoint& at) {
    KyrSurParam centre;
    if (!plane->InvertPoint(at, centre)) return false;
    const KyrMathVector& pu = plane->GetFirstDirection();
    const KyrMathVector& pv = plane->GetSecondDirection();
    const KyrMathVector first = points[from] - at, second = points[to] - at;
    return build.AddPCurve(
        v[from], v[to],
        factory.CreatePCircle(plane, centre, KyrMathVector2D(first.Dot(pu), first.Dot(pv)),
                              KyrMathVector2D(second.Dot(pu), second.Dot(pv))),
        plane, KyrMapX(kQuarter, 0.0));
  };

  // The tangent lines of the straight rounds, each at its contact's angle.
  const struct {
    KyrRollingBallFillet* fillet;
    double u;
    int from, to;
  } tangents[] = {{along, 0, I, K}, {along, kQuarter, J, P}, {back, 0, H, Q},
                  {back, kQuarter, G, L}};
  for (const auto& t : tangents)
    if (!build.Edge(v[t.from], v[t.to], onFillet(t.fillet, t.u, t.u, t.from, t.to), t.fillet))
      return chain;
  // Where the straight rounds end on y = 0 and x = 0.
  if (!build.Edge(v[I], v[J], onFillet(along, 0, kQuarter, I, J), along) ||
      !addArc(y0, I, J, KyrMathPoint(a - r, 0, c - r)) ||
      !build.Edge(v[H], v[G], onFillet(back, 0, kQuarter, H, G), back) ||
      !addArc(x0, H, G, KyrMathPoint(0, b - r, c - r)))
    return chain;
  // Where the straight rounds meet the torus round: a quarter of a tube circle on both, the
  // angle about its centre running alike on each.
  if (!build.Edge(v[K], v[P], onFillet(along, 0, kQuarter, K, P), along) ||
      !build.AddPCurve(v[K], v[P], onRound(around, K, P), around, KyrMapX()) ||
      !build.Edge(v[Q], v[L], onFillet(back, 0, kQuarter, Q, L), back) ||
      !build.AddPCurve(v[Q], v[L], onRound(around, Q, L), around, KyrMapX()))
    return chain;
  // The arcs about the corner's axis: at the bottom and where the torus round meets the
  // cylinder on the cylinder, on the top on the torus; each also on its other surface.
  if (!build.Edge(v[C], v[D], onRound(cylinder, C, D), cylinder) ||
      !addArc(bottom, C, D, KyrMathPoint(a - R, b - R, 0)) ||
      !build.Edge(v[P], v[Q], onRound(cylinder, P, Q), cylinder) ||
      !build.AddPCurve(v[P], v[Q], onRound(around, P, Q), around, KyrMapX()) ||
      !build.Edge(v[K], v[L], onRound(around, K, L), around) ||
      !addArc(top, K, L, KyrMathPoint(a - R, b - R, c)))
    return chain;

  // The torus round's loop counter-clockwise in the torus's (u, v), whichever way its axes
  // turn.
  std::vector<int> torusLoop = {v[K], v[P], v[Q], v[L]};
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const KyrSurParam& p0 = onTorus[torusCorners[i]];
    const KyrSurParam& p1 = onTorus[torusCorners[(i + 1) % 4]];
    area += p0.GetU() * p1.GetV() - p1.GetU() * p0.GetV();
  }
  if (area < 0) torusLoop = {v[L], v[Q], v[P], v[K]};
  // Every other loop counter-clockwise in its surface's (u, v).
  KyrVqFace* faces[10] = {
      build.Face(bottom, {v[A], v[E], v[D], v[C], v[B]}),
      build.Face(top, {v[F], v[I], v[K], v[L], v[G]}),
      build.Face(x0, {v[A], v[F], v[G], v[H], v[E]}),
      build.Face(y0, {v[A], v[B], v[J], v[I], v[F]}),
      build.Face(xa, {v[B], v[C], v[P], v[J]}),
      build.Face(yb, {v[E], v[H], v[Q], v[D]}),
      build.Face(cylinder, {v[C], v[D], v[Q], v[P]}),
      build.Face(along, {v[I], v[J], v[P], v[K]}),
      build.Face(around, torusLoop),
      build.Face(back, {v[H], v[G], v[L], v[Q]}),
  };
  if (!KyrTestCloseIntoLump(impl, {faces, faces + 10})) return chain;
  chain.body = body;
  for (int i = 0; i < 6; ++i) chain.sides[i] = faces[i];
  chain.corner = faces[6];
  chain.cylinder = cylinder;
  chain.rounds[0] = faces[7];
  chain.rounds[1] = faces[8];
  chain.rounds[2] = faces[9];
  chain.fillets[0] = along;
  chain.fillets[1] = around;
  chain.fillets[2] = back;
  // The supports in each fillet's order: the top and x = a; the top and the corner; y = b and
  // the top.
  chain.supports[0][0] = faces[1];
  chain.supports[0][1] = faces[4];
  chain.supports[1][0] = faces[1];
  chain.supports[1][1] = faces[6];
  chain.supports[2][0] = faces[5];
  chain.supports[2][1] = faces[1];
  return chain;
}
