// The checks of the explicit-check services that the explicit phase of the linked-objects check
// calls. Each records what it finds in the check-up service given; the checks whose geometry
// or measures are not available yet are owed.

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrElementarySurface.h"
#include "KyrHostedSurface.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPolyhedralSurface.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

constexpr unsigned kBody = 0x8000004;
constexpr unsigned kVertex = 0x8010005;
constexpr unsigned kEdge = 0x8011005;
constexpr unsigned kVolume = 0x8013005;
constexpr unsigned kEdgeDomain = 0x8110004;
constexpr unsigned kShell = 0x8123005;
constexpr unsigned kFace = 0x8012005;

std::string Text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%le", value);
  return buffer;
}

// The length of `edge` between its points on edge curve, by chords over 64 steps (exact on
// lines).
double EdgeLength(KyrVqEdge* edge) {
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) return 0.0;
  KyrCrvParam start;
  KyrCrvParam end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  constexpr int kSteps = 64;
  double length = 0.0;
  KyrMathPoint previous = curve->EvalPoint(start);
  for (int k = 1; k <= kSteps; ++k) {
    KyrCrvParam at;
    at.SetParam(static_cast<double>(k) / kSteps, start, end);
    const KyrMathPoint point = curve->EvalPoint(at);
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

KyrVqEdge* EdgeOf(KyrOrxObject* object) {
  return object && object->IsATypeOf(kEdge)
             ? dynamic_cast<KyrVqEdge*>(object->CastToKyrVqTopology())
             : nullptr;
}

// A warning record of `name` on `object` with `values`.
void Warn(KyrVq_CHECKUP& checkup, const char* name, KyrOrxObject* object,
          std::initializer_list<double> values) {
  std::vector<std::string> texts;
  for (double v : values) texts.push_back(Text(v));
  checkup.AddReport(new KyrVqReport(name, {object}, std::move(texts), 0));
}

}  // namespace

void KyrVqExplicitCheckServices::CheckVertex_GapXYZ(Object object, CheckUp checkup,
                                                    KyrOrxHashTable*, double tolerance) {
  if (!object || !object->IsATypeOf(kVertex)) return;
  auto* vertex = dynamic_cast<KyrVqVertex*>(object->CastToKyrVqTopology());
  auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
  if (!macro) return;
  std::vector<KyrMathPoint> points;
  for (int k = 1; k <= macro->GetNumberOfPoints(); ++k)
    if (KyrPoint* point = macro->GetPoint(k)) points.push_back(point->GetMathPoint());
  double gap = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j)
      gap = std::max(gap, points[i].DistanceTo(points[j]));
  if (gap > tolerance) Warn(checkup, "Vertex.GapXYZ", object, {gap, tolerance});
}

void KyrVqExplicitCheckServices::CheckEdge_ConfusedExtremities(Object object, double tolerance,
                                                               CheckUp checkup) {
  KyrVqEdge* edge = EdgeOf(object);
  if (!edge) return;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!start || !end) return;
  const double gap = start->GetMathPoint().DistanceTo(end->GetMathPoint());
  if (gap <= tolerance) Warn(checkup, "Edge.ConfusedExtremities", object, {tolerance, gap});
}

void KyrVqExplicitCheckServices::CheckEdgeDomain_LengthDegenerated(Object object, CheckUp checkup,
                                                                   double min, double max) {
  if (!object || !object->IsATypeOf(kEdgeDomain)) return;
  auto* domain = dynamic_cast<KyrVqDomain*>(object->CastToKyrVqTopology());
  if (!domain) return;
  double length = 0.0;
  for (int k = 1; k <= domain->GetNbCellUses(); ++k)
    if (auto* edge = dynamic_cast<KyrVqEdge*>(domain->GetCellImpl(k))) length += EdgeLength(edge);
  if (length < min || (max > min && length > max))
    Warn(checkup, "EdgeDomain.LengthDegenerated", object, {min, max, length});
}

void KyrVqExplicitCheckServices::CheckBody_MultiDomains(Object object, CheckUp checkup, bool wire,
                                                        bool skin, bool solid) {
  if (!object || !object->IsATypeOf(kBody)) return;
  KyrVqTopology* body = object->CastToKyrVqTopology();
  if (!body) return;
  int counts[4] = {0, 0, 0, 0};
  const int nb = body->GetNumberOfDownwardLinks(0);
  for (int i = 0; i < nb; ++i) {
    KyrVqTopology* domain = nullptr;
    KyrVqLinkType link{};
    body->GetDownwardLink(i, domain, link);
    const int d = domain ? domain->GetDimension() : -1;
    if (d >= 1 && d <= 3) ++counts[d];
  }
  const bool wires = wire && counts[1] > 1;
  const bool skins = skin && counts[2] > 1;
  const bool solids = solid && counts[3] > 1;
  if (wires || skins || solids)
    Warn(checkup, "Body.MultiDomains", object,
         {wires ? 1.0 : 0.0, skins ? 1.0 : 0.0, solids ? 1.0 : 0.0});
}

namespace {

// The model objects of `linked` (interfaces) of the type `code`, in table order.
std::vector<KyrVqTopology*> LinkedOfType(KyrOrxHashTableWithAssoc* linked, unsigned code) {
  std::vector<KyrVqTopology*> found;
  for (int k = 0; linked && k < linked->Size(); ++k) {
    auto* itf = static_cast<KyrIOrxObject*>(linked->GetKey(k));
    KyrOrxObject* object = itf ? itf->GetImplementationForType(1) : nullptr;
    if (object && object->IsATypeOf(code))
      if (KyrVqTopology* top = object->CastToKyrVqTopology()) found.push_back(top);
  }
  return found;
}

// The topologies above `top` through its upward links (each once).
std::vector<KyrVqTopology*> Above(KyrVqTopology* top, short dimension) {
  std::vector<KyrVqTopology*> above;
  const int count = top->GetNumberOfUpwardLinks(dimension);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link{};
    top->GetUpwardLink(i, owner, link);
    if (owner && std::find(above.begin(), above.end(), owner) == above.end())
      above.push_back(owner);
  }
  return above;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckBody_NonManifoldEdges(Object object, CheckUp checkup,
                                                            KyrOrxHashTableWithAssoc* linked) {
  if (!object || !object->IsATypeOf(kBody)) return;
  for (KyrVqTopology* edge : LinkedOfType(linked, kEdge)) {
    const int uses = edge->GetNumberOfUpwardLinks(0);
    if (uses > 2)
      checkup.AddReport(new KyrVqReport("Body.NonManifoldEdges", {object, edge},
                                        {Text(static_cast<double>(uses))}, 0));
  }
}

void KyrVqExplicitCheckServices::CheckBody_VertexOverBounded(Object object, CheckUp checkup, int n,
                                                             KyrOrxHashTableWithAssoc* linked) {
  if (!object || !object->IsATypeOf(kBody)) return;
  for (KyrVqTopology* vertex : LinkedOfType(linked, kVertex)) {
    const int edges = static_cast<int>(Above(vertex, 1).size());
    if (edges > n)
      checkup.AddReport(new KyrVqReport("Body.VertexOverBounded", {object, vertex},
                                        {Text(static_cast<double>(edges))}, 0));
  }
}

void KyrVqExplicitCheckServices::CheckShell_AdjacentFacesInconsistentOrientation(Object object,
                                                                                 CheckUp checkup) {
  if (!object || !object->IsATypeOf(kShell)) return;
  auto* shell = dynamic_cast<KyrVqDomain*>(object->CastToKyrVqTopology());
  if (!shell) return;
  // Each use of an edge by a face of the shell, with the direction the face runs it in the
  // shell: the face's orientation in the shell times the edge's orientation in its loop.
  struct Use {
    KyrVqTopology* edge;
    KyrVqTopology* face;
    int direction;
  };
  std::vector<Use> uses;
  for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
    short faceOrientation = 1;
    KyrVqTopology* face = shell->GetCellImpl(f, &faceOrientation);
    if (!face) continue;
    for (int l = 0; l < face->GetNumberOfDownwardLinks(0); ++l) {
      KyrVqTopology* below = nullptr;
      KyrVqLinkType link{};
      face->GetDownwardLink(l, below, link);
      auto* loop = dynamic_cast<KyrVqDomain*>(below);
      if (!loop || !loop->IsATypeOf(kEdgeDomain)) continue;
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
        short edgeOrientation = 1;
        if (KyrVqTopology* edge = loop->GetCellImpl(e, &edgeOrientation))
          uses.push_back({edge, face, faceOrientation * (edgeOrientation >= 0 ? 1 : -1)});
      }
    }
  }
  // Two faces that run a shared edge the same way are inconsistently oriented; each pair once.
  std::vector<std::pair<KyrVqTopology*, KyrVqTopology*>> reported;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    for (std::size_t j = i + 1; j < uses.size(); ++j) {
      const Use& a = uses[i];
      const Use& b = uses[j];
      if (a.edge != b.edge || a.face == b.face || a.direction != b.direction) continue;
      const auto pair = std::make_pair(std::min(a.face, b.face), std::max(a.face, b.face));
      if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
      reported.push_back(pair);
      checkup.AddReport(
          new KyrVqReport("EulerOnAdjacentLoop.Disoriented", {object, a.face, b.face}, {}, 0));
    }
  }
}

void KyrVqExplicitCheckServices::CheckEdgeDomain_InconsistentEdgeOrientation(Object object,
                                                                             CheckUp checkup) {
  if (!object || !object->IsATypeOf(kEdgeDomain)) return;
  auto* domain = dynamic_cast<KyrVqDomain*>(object->CastToKyrVqTopology());
  if (!domain) return;
  // An edge whose use does not start where the use before it ends, but would if it ran the
  // other way, is oriented against the domain.
  KyrVqVertex* previousEnd = nullptr;
  for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
    short orientation = 1;
    auto* edge = dynamic_cast<KyrVqEdge*>(domain->GetCellImpl(k, &orientation));
    if (!edge) return;
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (orientation < 0) std::swap(start, end);
    if (previousEnd && previousEnd != start && previousEnd == end) {
      checkup.AddReport(
          new KyrVqReport("EdgeDomain.InconsistentEdgeOrientation", {object, edge}, {}, 0));
      std::swap(start, end);
    }
    previousEnd = end;
  }
}

namespace {

struct UV {
  double u, v;
};

// The loop as a polygon in the face's parameters: each use's p-curve sampled over the edge in
// the loop's direction (8 steps; exact corners for p-lines). Empty when a use has no p-curve.
std::vector<UV> LoopPolygon(KyrVqEdgeDomain* loop) {
  std::vector<UV> polygon;
  for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
    short orientation = 1;
    KyrGeometry* geometry = nullptr;
    KyrVqEdge* edge = loop->GetCellImplGeom(k, &orientation, &geometry);
    auto* pcurve = dynamic_cast<KyrPCurve*>(geometry);
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!pcurve || !curve) return {};
    KyrCrvParam start;
    KyrCrvParam end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
      const double ratio = static_cast<double>(orientation >= 0 ? i : kSteps - i) / kSteps;
      KyrCrvParam at;
      at.SetParam(ratio, start, end);
      KyrCrvParam on;
      if (!curve->ConvertParam(curve, at, pcurve, on)) return {};
      const KyrSurParam uv = pcurve->EvalParam(on);
      polygon.push_back({uv.GetU(), uv.GetV()});
    }
  }
  return polygon;
}

// Whether `p` lies inside `polygon` (even-odd rule).
bool Inside(const std::vector<UV>& polygon, const UV& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const UV& a = polygon[i];
    const UV& b = polygon[j];
    if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u)
      inside = !inside;
  }
  return inside;
}

double Cross(const UV& o, const UV& a, const UV& b) {
  return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

// Whether two closed polygons cross: two sides meet with one of them strictly on both sides of
// the other (sides that only share an end point do not cross).
bool Cross(const std::vector<UV>& a, const std::vector<UV>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const UV& p = a[i];
    const UV& q = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j) {
      const UV& r = b[j];
      const UV& s = b[(j + 1) % b.size()];
      const double d1 = Cross(p, q, r), d2 = Cross(p, q, s), d3 = Cross(r, s, p),
                   d4 = Cross(r, s, q);
      if ((d1 * d2 < 0 && d3 * d4 <= 0) || (d1 * d2 <= 0 && d3 * d4 < 0)) return true;
    }
  }
  return false;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckFace_PositionOfLoops(Object object, CheckUp checkup,
                                                           short mode) {
  if (!object || !object->IsATypeOf(kFace)) return;
  KyrVqTopology* face = object->CastToKyrVqTopology();
  if (!face) return;
  KyrVqEdgeDomain* outer = nullptr;
  std::vector<KyrVqEdgeDomain*> loops;
  for (int l = 0; l < face->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    face->GetDownwardLink(l, below, link);
    auto* loop = dynamic_cast<KyrVqEdgeDomain*>(below);
    if (!loop) continue;
    loops.push_back(loop);
    if (!outer && loop->GetLocation() == 1) outer = loop;
  }
  std::vector<std::vector<UV>> polygons;
  for (KyrVqEdgeDomain* loop : loops) polygons.push_back(LoopPolygon(loop));
  if (mode == 0 || mode == 2) {
    const std::size_t o = std::find(loops.begin(), loops.end(), outer) - loops.begin();
    for (std::size_t i = 0; outer && i < loops.size(); ++i) {
      if (i == o || polygons[i].empty() || polygons[o].empty()) continue;
      bool outside = false;
      for (const UV& p : polygons[i]) outside = outside || !Inside(polygons[o], p);
      if (outside)
        checkup.AddReport(
            new KyrVqReport("Face.InnerLoopOutsideOuterLoop", {object, loops[i]}, {}, 0));
    }
  }
  if (mode == 1 || mode == 2) {
    for (std::size_t i = 0; i < loops.size(); ++i)
      for (std::size_t j = i + 1; j < loops.size(); ++j)
        if (!polygons[i].empty() && !polygons[j].empty() && Cross(polygons[i], polygons[j]))
          checkup.AddReport(new KyrVqReport("Face.IntersectionBetweenLoops",
                                            {object, loops[i], loops[j]}, {}, 0));
  }
}

void KyrVqExplicitCheckServices::CheckEdge_LengthDegenerated(Object object, CheckUp checkup,
                                                             KyrOrxHashTable*, double minLength,
                                                             double maxLength) {
  if (!object || !object->IsATypeOf(kEdge)) return;
  auto* edge = dynamic_cast<KyrVqEdge*>(object->CastToKyrVqTopology());
  if (!edge) return;
  const double length = EdgeLength(edge);
  const bool tooShort = length < minLength;
  const bool tooLong = maxLength > minLength && length > maxLength;
  if (!tooShort && !tooLong) return;
  checkup.AddReport(new KyrVqReport("Edge.LengthDegenerated", {object},
                                    {Text(minLength), Text(maxLength), Text(length)}, 0));
}

void KyrVqExplicitCheckServices::CheckVolume_WithInnerShell(Object object, CheckUp checkup) {
  if (!object || !object->IsATypeOf(kVolume)) return;
  KyrVqTopology* volume = object->CastToKyrVqTopology();
  if (volume && volume->GetNumberOfDownwardLinks(0) > 1)
    checkup.AddReport(new KyrVqReport("Volume.WithInnerShell", {object}, {}, 0));
}

namespace {

// The polynomial form of the curves of an edge: the most arcs that the edge meets on one of its
// leaf curves and the highest degree among them (each leaf stands for the same stretch). Lines
// and p-lines are one arc of degree 1, conics one arc of degree 2 (rational), B-splines,
// p-splines and polylines one arc per span of their degree, helices and procedural curves one
// arc without a polynomial degree (0).
bool EdgePolynomialForm(KyrOrxObject* object, int& arcs, int& degree) {
  KyrVqEdge* edge = KyrVqExplicitCheckGeometry::AsEdge(object);
  const KyrVqExplicitCheckGeometry::EdgeStretch stretch = KyrVqExplicitCheckGeometry::StretchOf(edge);
  if (!stretch.curve) return false;
  arcs = 0;
  degree = 0;
  for (KyrCurve* leaf : KyrVqExplicitCheckGeometry::StretchCurves(stretch)) {
    const KyrVqExplicitCheckGeometry::CurveForm form = KyrVqExplicitCheckGeometry::FormOf(leaf);
    double low = 0.0;
    double high = 0.0;
    if (!KyrVqExplicitCheckGeometry::LeafRange(stretch, leaf, low, high)) continue;
    arcs = std::max(arcs, static_cast<int>(KyrVqExplicitCheckGeometry::ArcsIn(form, low, high).size()));
    degree = std::max(degree, form.degree);
  }
  return arcs > 0;
}

// The patches and the degree of the surface of a face: a plane is one patch of degree 1, an
// elementary surface (cylinder, cone, sphere, torus) one patch of degree 2 (its circles,
// rational, along u; its lines or circles along v), both canonical; a triangulated surface is
// the one patch it answers, of degree 1 (flat triangles); the other surfaces (fillets, drafts, offsets, chamfers,
// surfaces on a host) are procedural: the patches they answer, no polynomial degree (0), not
// canonical. A surface on a host is read as its host when the host is canonical.
bool FaceSurfaceForm(KyrOrxObject* object, int& patchesU, int& patchesV, int& degree,
                     bool& canonical) {
  KyrVqFace* face = KyrVqExplicitCheckGeometry::AsFace(object);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return false;
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  const bool plane = dynamic_cast<const KyrPlane*>(shape) != nullptr;
  const bool elementary = dynamic_cast<const KyrElementarySurface*>(shape) != nullptr;
  surface->GetNumberOfPatches(patchesU, patchesV);
  patchesU = std::max(patchesU, 1);
  patchesV = std::max(patchesV, 1);
  canonical = plane || elementary;
  degree = plane ? 1 : elementary ? 2 : dynamic_cast<const KyrPolyhedralSurface*>(shape) ? 1 : 0;
  return true;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckEdge_HighNbArcs(Object object, CheckUp checkup, int limit) {
  int arcs = 0;
  int degree = 0;
  if (!EdgePolynomialForm(object, arcs, degree))
    return;
  if (arcs > limit)
    checkup.AddReport(new KyrVqReport("Edge.HighNbArcs", {object}, {Text(arcs), Text(limit)}, 0));
}

void KyrVqExplicitCheckServices::CheckEdge_HighPolynomialDegree(Object object, CheckUp checkup,
                                                                int limit) {
  int arcs = 0;
  int degree = 0;
  if (!EdgePolynomialForm(object, arcs, degree))
    return;
  if (degree > limit)
    checkup.AddReport(
        new KyrVqReport("Edge.HighPolynomialDegree", {object}, {Text(degree), Text(limit)}, 0));
}

void KyrVqExplicitCheckServices::CheckFace_HighNbPatches(Object object, CheckUp checkup, int n,
                                                         int nDir) {
  int u = 0;
  int v = 0;
  int degree = 0;
  bool canonical = false;
  if (!FaceSurfaceForm(object, u, v, degree, canonical))
    return;
  const int patches = u * v;
  if ((n > 0 && patches > n) || (nDir > 0 && (u > nDir || v > nDir)))
    checkup.AddReport(new KyrVqReport("Face.HighNbPatches", {object},
                                      {Text(patches), Text(n), Text(u), Text(v), Text(nDir)}, 0));
}

void KyrVqExplicitCheckServices::CheckFace_HighPolynomialDegree(Object object, CheckUp checkup,
                                                                int maxDegree, bool canonical) {
  int u = 0;
  int v = 0;
  int degree = 0;
  bool isCanonical = false;
  if (!FaceSurfaceForm(object, u, v, degree, isCanonical))
    return;
  // A canonical surface is checked only when asked.
  if (isCanonical && !canonical) return;
  if (degree > maxDegree)
    checkup.AddReport(new KyrVqReport("Face.HighPolynomialDegree", {object},
                                      {Text(degree), Text(maxDegree), Text(canonical ? 1 : 0)}, 0));
}
