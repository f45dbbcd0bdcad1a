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

// The cells of the box as they are made: vertices by index, edges by their pair of vertices, and
// each edge's p-curve on each surface it bounds.
class Builder {
 public:
  Builder(KyrGeoFactory& factory, KyrVqBody* body) : factory_(factory), body_(body) {}

  int Vertex(const KyrMathPoint& at) {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
    v->SetPoint(factory_.CreateMacroPoint(), 1);
    vertices_.push_back(v);
    points_.push_back(at);
    return static_cast<int>(vertices_.size()) - 1;
  }

  // The edge from vertex `from` to `to` on the edge curve of `reference` (parameter 0 at `from`,
  // 1 at `to`), which lies on `surface`.
  KyrVqEdge* Edge(int from, int to, KyrPCurve* reference, KyrSurface* surface) {
    if (!reference) return nullptr;
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge());
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(vertices_[from], 1);
    e->SetEndVertex(vertices_[to], 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(vertices_[from]->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(vertices_[to]->GetPoint())->AddPoint(p1);
    edges_[{from, to}] = {e, curve};
    pcurves_[{e, surface}] = reference;
    return e;
  }

  // Adds `pcurve` (on `surface`, read through `map` from the edge's parameter) to the edge from
  // `from` to `to`.
  bool AddPCurve(int from, int to, KyrPCurve* pcurve, KyrSurface* surface, const KyrMapX& map) {
    auto found = edges_.find({from, to});
    if (found == edges_.end() || !pcurve || !found->second.second->AddCurve(pcurve, map))
      return false;
    pcurves_[{found->second.first, surface}] = pcurve;
    return true;
  }

  // The face on `surface` bounded by the loop through `corners` (counter-clockwise in its
  // (u, v)): each side on the edge between its two corners, made on a p-line of this surface
  // when no face made it yet, else given this surface's p-line.
  KyrVqFace* Face(KyrSurface* surface, const std::vector<int>& corners) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
    f->SetSurface(surface, 1);
    KyrLoop* loop = body_->CreateLoop(1);
    f->AddDomain(loop, 1);
    for (size_t i = 0; i < corners.size(); ++i) {
      const int from = corners[i];
      const int to = corners[(i + 1) % corners.size()];
      short orientation = 1;
      auto found = edges_.find({from, to});
      if (found == edges_.end()) {
        found = edges_.find({to, from});
        orientation = -1;
      }
      KyrVqEdge* e = nullptr;
      if (found == edges_.end()) {
        e = Edge(from, to, Line(surface, from, to), surface);
        orientation = 1;
      } else {
        e = found->second.first;
      }
      if (!e) return nullptr;
      KyrPCurve* pcurve = pcurves_[{e, surface}];
      if (!pcurve) {
        const int start = orientation > 0 ? from : to;
        const int end = orientation > 0 ? to : from;
        if (!AddPCurve(start, end, Line(surface, start, end), surface, KyrMapX())) return nullptr;
        pcurve = pcurves_[{e, surface}];
      }
      f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return f;
  }

  // The p-line on `surface` from vertex `from` to `to`.
  KyrPLine* Line(KyrSurface* surface, int from, int to) {
    KyrSurParam s;
    KyrSurParam e;
    if (!surface->InvertPoint(points_[from], s) || !surface->InvertPoint(points_[to], e))
      return nullptr;
    return factory_.CreatePLine(surface, s, e);
  }

 private:
  KyrGeoFactory& factory_;
  KyrVqBody* body_;
  std::vector<KyrVqVertex*> vertices_;
  std::vector<KyrMathPoint> points_;
  std::map<std::pair<int, int>, std::pair<KyrVqEdge*, KyrEdgeCurve*>> edges_;
  std::map<std::pair<KyrVqEdge*, KyrSurface*>, KyrPCurve*> pcurves_;
};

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
  KyrRollingBallFillet* fillet =
      KyrRollingBallFillet::MakeBetweenPlanes(factory, xa, yb, r, -1, -1);
  if (!fillet) return box;

  Builder build(factory, impl);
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
    const KyrMathVector2D first((x * r).Dot(u), (x * r).Dot(v));
    const KyrMathVector2D second((y * r).Dot(u), (y * r).Dot(v));
    if (!build.AddPCurve(ends[C], ends[D], factory.CreatePCircle(plane, centre, first, second),
                         plane, KyrMapX(kQuarter, 0.0)))
      return box;
  }
  KyrVqFace* faces[7] = {
      build.Face(bottom, {low[A], low[E], low[D], low[C], low[B]}),
      build.Face(top, {high[A], high[B], high[C], high[D], high[E]}),
      build.Face(x0, {low[A], high[A], high[E], low[E]}),
      build.Face(y0, {low[A], low[B], high[B], high[A]}),
      build.Face(xa, {low[B], low[C], high[C], high[B]}),
      build.Face(yb, {low[E], high[E], high[D], low[D]}),
      build.Face(fillet, {low[C], low[D], high[D], high[C]}),
  };
  KyrVqShell* shell = impl->CreateShellInContainer(1);
  for (KyrVqFace* f : faces) {
    if (!f) return box;
    shell->AddCellImpl(f, 1);
  }
  KyrVqLump* lump = impl->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(impl->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  impl->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  box.body = body;
  box.round = faces[6];
  box.sideX = faces[4];
  box.sideY = faces[5];
  box.fillet = fillet;
  return box;
}
