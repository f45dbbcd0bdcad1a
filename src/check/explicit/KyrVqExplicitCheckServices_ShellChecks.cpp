// The explicit checks of the joints between faces: the gap, the turn of the normal and the
// change of curvature across the edges of a shell, and the edges of a body whose convexity
// changes along them. Each edge is read through the p-curves of its uses on its faces and the
// faces' surfaces, whatever their kind.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrGeoCurveSurfaceRoots.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrHostedSurface.h"
#include "KyrLump.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSolidMeasures.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

using namespace KyrVqExplicitCheckGeometry;

namespace {

// Points taken along an edge when no sample size is given.
constexpr int kDefaultSamples = 8;

// One use of an edge by a face: the face and the edge's p-curve on it.
struct FaceUse {
  KyrVqFace* face;
  KyrPCurve* pcurve;
};

// The edges met under `top` (each once, in the order met) with their uses by faces.
struct EdgeUses {
  KyrVqEdge* edge;
  std::vector<FaceUse> uses;
};

void GatherUses(KyrVqTopology* top, KyrVqFace* face, std::vector<EdgeUses>& edges,
                std::vector<KyrVqTopology*>& visited) {
  if (!top || std::find(visited.begin(), visited.end(), top) != visited.end()) return;
  visited.push_back(top);
  if (auto* f = dynamic_cast<KyrVqFace*>(top)) face = f;
  // The edges of a loop are used by its face; those of a wire by no face.
  if (auto* loop = dynamic_cast<KyrVqEdgeDomain*>(top)) {
    for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
      short orientation = 1;
      KyrGeometry* geometry = nullptr;
      KyrVqEdge* edge = loop->GetCellImplGeom(k, &orientation, &geometry);
      if (!edge) continue;
      auto found = std::find_if(edges.begin(), edges.end(),
                                [&](const EdgeUses& e) { return e.edge == edge; });
      if (found == edges.end()) {
        edges.push_back({edge, {}});
        found = edges.end() - 1;
      }
      if (face) found->uses.push_back({face, dynamic_cast<KyrPCurve*>(geometry)});
    }
    return;
  }
  for (int l = 0; l < top->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    top->GetDownwardLink(l, below, link);
    // Edges are reached through the loops that use them.
    if (below && !dynamic_cast<KyrVqEdge*>(below)) GatherUses(below, face, edges, visited);
  }
}

std::vector<EdgeUses> EdgesUnder(KyrVqTopology* top) {
  std::vector<EdgeUses> edges;
  std::vector<KyrVqTopology*> visited;
  GatherUses(top, nullptr, edges, visited);
  return edges;
}

// What a face gives at the edge's parameter `at`: its parameter there, its point and its
// normal; `ok` false when the p-curve cannot tell.
struct FaceAt {
  bool ok = false;
  KyrSurParam uv;
  KyrMathPoint point;
  KyrMathVector normal;
};

FaceAt EvalFaceAt(const EdgeStretch& stretch, const FaceUse& use, const KyrCrvParam& at) {
  FaceAt result;
  KyrSurface* surface = use.face->GetSurface();
  KyrCrvParam on;
  if (!use.pcurve || !surface || !stretch.curve->ConvertParam(stretch.curve, at, use.pcurve, on))
    return result;
  result.uv = use.pcurve->EvalParam(on);
  result.point = surface->EvalPoint(result.uv);
  use.face->EvalNormal(result.uv, result.normal);
  result.ok = true;
  return result;
}

// The normal curvature of a face's surface at `uv` in the direction `d` of its tangent plane,
// signed by the face's normal, in `curvature`. False where the surface gives no metric there: at
// a pole of a sphere or the apex of a cone one derivative vanishes, and what rounding leaves of it
// gives no curvature to compare (the metric's determinant is then nothing beside its size).
bool NormalCurvature(const FaceUse& use, const KyrSurParam& uv, const KyrMathVector& d,
                     const KyrMathVector& normal, double& curvature) {
  KyrSurface* surface = use.face->GetSurface();
  KyrMathVector su, sv, suu, suv, svv;
  surface->EvalFirstDerivatives(uv, su, sv);
  surface->EvalSecondDerivatives(uv, suu, suv, svv);
  const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv);
  const double det = e * g - f * f;
  constexpr double kSingular = 1e-12;
  if (!(det > kSingular * (e + g) * (e + g))) return false;
  // The parameters of the direction: the metric solves (e f; f g)(du dv) = (d.su d.sv).
  const double a = d.Dot(su), b = d.Dot(sv);
  const double du = (g * a - f * b) / det, dv = (e * b - f * a) / det;
  const double first = e * du * du + 2 * f * du * dv + g * dv * dv;
  if (first <= 0.0) return false;
  const double second =
      suu.Dot(normal) * du * du + 2 * suv.Dot(normal) * du * dv + svv.Dot(normal) * dv * dv;
  curvature = second / first;
  return true;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckShell_DiscontinuityGx(Object object, CheckUp checkup,
                                                            int mask, double g0Gap, int g0Samples,
                                                            double g1Max, double g1Min,
                                                            int g1Samples, int g1Mode, double g2Max,
                                                            double g2Min, double g2Infinite,
                                                            int g2Samples) {
  if (!object || !object->IsATypeOf(kShell) || mask == 0) return;
  KyrVqTopology* shell = object->CastToKyrVqTopology();
  if (!shell) return;
  std::vector<double> gaps = {g0Gap, static_cast<double>(g0Samples)};
  std::vector<double> angles = {g1Min, g1Max, static_cast<double>(g1Mode),
                                static_cast<double>(g1Samples)};
  std::vector<double> ratios = {g2Min, g2Max, g2Infinite, static_cast<double>(g2Samples)};
  std::vector<KyrOrxObject*> gapEdges = {object}, angleEdges = {object}, ratioEdges = {object};
  // Across each edge that joins two faces of the shell: the largest gap between the faces, the
  // largest turn of the normal and the largest change of curvature across it.
  for (const EdgeUses& edge : EdgesUnder(shell)) {
    if (edge.uses.size() != 2) continue;
    const EdgeStretch stretch = StretchOf(edge.edge);
    if (!stretch.curve) continue;
    double gap = 0.0;
    double turn = 0.0;
    double ratio = 0.0;
    bool curvatureMeasured = false;
    const int samples = std::max({g0Samples, g1Samples, g2Samples, 2});
    const int count = std::max({g0Samples, g1Samples, g2Samples}) > 0 ? samples : kDefaultSamples;
    for (int k = 0; k <= count; ++k) {
      const KyrCrvParam at = stretch.At(static_cast<double>(k) / count);
      const FaceAt a = EvalFaceAt(stretch, edge.uses[0], at);
      const FaceAt b = EvalFaceAt(stretch, edge.uses[1], at);
      if (!a.ok || !b.ok) continue;
      gap = std::max(gap, a.point.DistanceTo(b.point));
      // The two faces of a smooth joint have the same normal on either side of the edge.
      const double angle = AngleDeg(a.normal, b.normal);
      turn = std::max(turn, angle);
      if (!(mask & 4) || angle > g1Min) continue;
      KyrMathVector tangent = stretch.curve->EvalFirstDerivative(at);
      tangent.Normalize();
      double ca = 0.0, cb = 0.0;
      if (!NormalCurvature(edge.uses[0], a.uv, a.normal.Cross(tangent), a.normal, ca) ||
          !NormalCurvature(edge.uses[1], b.uv, b.normal.Cross(tangent), b.normal, cb))
        continue;
      if (g2Infinite > 0.0 && (std::fabs(ca) > g2Infinite || std::fabs(cb) > g2Infinite)) continue;
      const double larger = std::max(std::fabs(ca), std::fabs(cb));
      ratio = std::max(ratio, larger > 0.0 ? std::fabs(ca - cb) / larger : 0.0);
      curvatureMeasured = true;
    }
    if ((mask & 1) && gap > g0Gap) {
      gaps.push_back(gap);
      gapEdges.push_back(edge.edge);
    }
    if ((mask & 2) && turn > g1Min && (g1Max < 0.0 || turn <= g1Max)) {
      angles.push_back(turn);
      angleEdges.push_back(edge.edge);
    }
    if ((mask & 4) && curvatureMeasured && ratio > g2Min && (g2Max < 0.0 || ratio <= g2Max)) {
      ratios.push_back(ratio);
      ratioEdges.push_back(edge.edge);
    }
  }
  if (gaps.size() > 2) Record(checkup, "Shell.DiscontinuityG0", gapEdges, gaps);
  if (angles.size() > 4) Record(checkup, "Shell.DiscontinuityG1", angleEdges, angles);
  if (ratios.size() > 4) Record(checkup, "Shell.DiscontinuityG2", ratioEdges, ratios);
}

void KyrVqExplicitCheckServices::CheckBody_MixedConvexityEdges(Object object, CheckUp checkup) {
  if (!object || !object->IsATypeOf(kBody)) return;
  KyrVqTopology* body = object->CastToKyrVqTopology();
  if (!body) return;
  KyrGeoFactory* factory = object->GetFactory();
  const double angleTolerance = factory ? factory->GetTolerance().GetAngleTolerance() : 0.0;
  const double flat = std::sin(angleTolerance);
  // Along an edge between two faces, the side to which the faces fold, (n1 x n2) . t, keeps its
  // sign on a convex or a concave edge; an edge where it takes both signs has mixed convexity.
  // Where the faces are tangent the sign says nothing and is left out.
  std::vector<KyrOrxObject*> objects = {object};
  for (const EdgeUses& edge : EdgesUnder(body)) {
    if (edge.uses.size() != 2 || edge.uses[0].face == edge.uses[1].face) continue;
    const EdgeStretch stretch = StretchOf(edge.edge);
    if (!stretch.curve) continue;
    bool positive = false;
    bool negative = false;
    for (int k = 0; k <= kDefaultSamples; ++k) {
      const KyrCrvParam at = stretch.At(static_cast<double>(k) / kDefaultSamples);
      const FaceAt a = EvalFaceAt(stretch, edge.uses[0], at);
      const FaceAt b = EvalFaceAt(stretch, edge.uses[1], at);
      if (!a.ok || !b.ok) continue;
      KyrMathVector tangent = stretch.curve->EvalFirstDerivative(at);
      tangent.Normalize();
      const KyrMathVector fold = a.normal.Cross(b.normal);
      if (fold.Norm() <= flat) continue;
      (fold.Dot(tangent) > 0.0 ? positive : negative) = true;
    }
    if (positive && negative) objects.push_back(edge.edge);
  }
  if (objects.size() > 1)
    Record(checkup, "Body.MixedConvexityEdges", objects, {static_cast<double>(objects.size() - 1)});
}

namespace {

// The number of times the half-line from `from` along `direction` crosses `face` on `cylinder`
// (the roots of |w + t d| = r across the axis, t > 0, whose points lie in the face; a tangent
// half-line touches without crossing); `onShell` is set when `from` lies on the face within
// `tolerance`.
int CylinderCrossings(KyrVqFace* face, const KyrCylinder& cylinder, const KyrMathPoint& from,
                      const KyrMathVector& direction, double tolerance, bool& onShell) {
  const KyrMathVector& axis = cylinder.GetThirdDirection();
  const double radius = cylinder.GetRadius();
  const KyrMathVector w0 = from - cylinder.GetOrigin();
  const KyrMathVector w = w0 - axis * w0.Dot(axis);
  const KyrMathVector d = direction - axis * direction.Dot(axis);
  KyrSurParam uv;
  if (std::fabs(w.Norm() - radius) <= tolerance && cylinder.InvertPoint(from, uv) &&
      InFace(face, uv)) {
    onShell = true;
    return 0;
  }
  const double a = d.SquareNorm();
  if (a <= 0.0) return 0;
  const double b = 2.0 * w.Dot(d);
  const double c = w.SquareNorm() - radius * radius;
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant <= 0.0) return 0;
  const double root = std::sqrt(discriminant);
  int crossings = 0;
  for (const double t : {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)}) {
    if (t <= 0.0) continue;
    KyrSurParam hit;
    if (cylinder.InvertPoint(from + direction * t, hit) && InFace(face, hit)) ++crossings;
  }
  return crossings;
}

// The number of times the half-line from `from` along `direction` crosses `face` on `surface`,
// a surface whose signed gap the platform writes (the elementary surfaces, and the surfaces on
// them read as their host): the gap sampled at 1024 parameters up to the farthest point of the
// face's limits seen from `from`, each change of sign bisected; a crossing counts when its point
// lies in the face (a tangent half-line touches without crossing). `onShell` is set when `from`
// lies on the face within `tolerance`.
int SampledCrossings(KyrVqFace* face, KyrSurface* surface, const KyrMathPoint& from,
                     const KyrMathVector& direction, double tolerance, bool& onShell) {
  const KyrSurface& shape = *KyrSurfaceOnHost::ShapeOf(surface);
  KyrSurParam uv;
  if (std::fabs(KyrGeoCurveSurfaceRoots::Gap(shape, from)) <= tolerance &&
      surface->InvertPoint(from, uv) && InFace(face, uv)) {
    onShell = true;
    return 0;
  }
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  if (!limits || limits->IsEmpty()) return 0;
  double reach = 0.0;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j)
      reach = std::max(reach, from.DistanceTo(surface->EvalPoint(limits->GetParamAt(i / 8.0, j / 8.0))));
  reach = 1.5 * reach + tolerance;
  constexpr int kSamples = 1024;
  auto gap = [&](double t) { return KyrGeoCurveSurfaceRoots::Gap(shape, from + direction * t); };
  int crossings = 0;
  double t0 = 0.0;
  double g0 = gap(t0);
  for (int k = 1; k <= kSamples; ++k) {
    const double t1 = reach * k / kSamples;
    const double g1 = gap(t1);
    if ((g0 < 0.0) != (g1 < 0.0) && g0 != 0.0) {
      double a = t0;
      double b = t1;
      double ga = g0;
      for (int step = 0; step < 60; ++step) {
        const double m = 0.5 * (a + b);
        const double gm = gap(m);
        if ((gm < 0.0) == (ga < 0.0)) {
          a = m;
          ga = gm;
        } else {
          b = m;
        }
      }
      KyrSurParam hit;
      if (surface->InvertPoint(from + direction * (0.5 * (a + b)), hit) && InFace(face, hit))
        ++crossings;
    }
    t0 = t1;
    g0 = g1;
  }
  return crossings;
}

// The number of times the half-line from `from` along `direction` crosses `face` on a surface
// of any other kind, drawn as triangles over the face's region in its parameters
// (FaceParamRegion): those whose middle lies in the face count. `onShell` is set
// when `from` lies on such a triangle within `tolerance`; `drawn` is false when the face has no
// such region.
int DrawnCrossings(KyrVqFace* face, KyrSurface* surface, const KyrMathPoint& from,
                   const KyrMathVector& direction, double tolerance, bool& onShell, bool& drawn) {
  KyrSurLimits region;
  if (!FaceParamRegion(face, region)) {
    drawn = false;
    return 0;
  }
  constexpr int kGrid = 32;
  const SurfaceDrawing drawing =
      DrawSurface(surface, region, kGrid, tolerance > 0.0 ? tolerance : 1e-9);
  const FaceRegion inside(face);
  int crossings = 0;
  for (const std::array<int, 3>& three : drawing.triangles) {
    const KyrSurParam middle((drawing.params[three[0]].GetU() + drawing.params[three[1]].GetU() +
                              drawing.params[three[2]].GetU()) / 3.0,
                             (drawing.params[three[0]].GetV() + drawing.params[three[1]].GetV() +
                              drawing.params[three[2]].GetV()) / 3.0);
    if (!inside.Contains(middle)) continue;
    const KyrMathPoint& p = drawing.points[three[0]];
    const KyrMathPoint& q = drawing.points[three[1]];
    const KyrMathPoint& r = drawing.points[three[2]];
    KyrMathVector normal = (q - p).Cross(r - p);
    if (normal.Normalize() <= 0.0) continue;
    // On the triangle: within the tolerance of its plane, its foot inside it.
    const double height = (from - p).Dot(normal);
    if (std::fabs(height) <= tolerance &&
        RayThroughTriangle(from + normal * (-height - tolerance), normal, p, q, r, 1e-9) >= 0.0) {
      onShell = true;
      continue;
    }
    if (RayThroughTriangle(from, direction, p, q, r, 1e-12) > 0.0) ++crossings;
  }
  return crossings;
}

// The number of times the half-line from `from` along `direction` crosses the faces of `shell`
// (faces on planes, cylinders and the surfaces whose gap the root finder knows, in closed form or
// by sampling; faces on any other surface drawn as triangles; `member` names the check that meets
// a face it cannot draw); `onShell` is set when `from` lies on one of them within `tolerance`.
int Crossings(KyrVqTopology* shell, const KyrMathPoint& from, const KyrMathVector& direction,
              double tolerance, bool& onShell, const char* member) {
  int crossings = 0;
  for (int f = 0; f < shell->GetNumberOfDownwardLinks(0); ++f) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    shell->GetDownwardLink(f, below, link);
    auto* face = dynamic_cast<KyrVqFace*>(below);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) continue;
    auto* plane = dynamic_cast<KyrPlane*>(surface);
    if (auto* cylinder = plane ? nullptr : dynamic_cast<KyrCylinder*>(surface)) {
      crossings += CylinderCrossings(face, *cylinder, from, direction, tolerance, onShell);
      continue;
    }
    if (!plane && KyrGeoCurveSurfaceRoots::Takes(*KyrSurfaceOnHost::ShapeOf(surface))) {
      crossings += SampledCrossings(face, surface, from, direction, tolerance, onShell);
      continue;
    }
    if (!plane) {
      bool drawn = true;
      crossings += DrawnCrossings(face, surface, from, direction, tolerance, onShell, drawn);
      if (!drawn) KYR_NOT_YET_BUILT(member);
      continue;
    }
    KyrSurParam uv;
    KyrMathVector normal;
    if (!plane->InvertPoint(from, uv) || !plane->EvalNormal(uv, normal)) continue;
    const double height = (from - plane->EvalPoint(uv)).Dot(normal);
    if (std::fabs(height) <= tolerance && InFace(face, uv)) {
      onShell = true;
      continue;
    }
    const double rate = direction.Dot(normal);
    if (rate == 0.0) continue;
    const double t = -height / rate;
    if (t <= 0.0) continue;
    KyrSurParam hit;
    if (plane->InvertPoint(from + direction * t, hit) && InFace(face, hit)) ++crossings;
  }
  return crossings;
}

// The points of the vertices of the faces of `shell`, each vertex once.
std::vector<KyrMathPoint> VertexPoints(KyrVqTopology* shell) {
  std::vector<KyrMathPoint> points;
  std::vector<KyrVqVertex*> seen;
  for (const EdgeUses& edge : EdgesUnder(shell)) {
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge.edge->GetVerticesImpl(&ends[0], &ends[1]);
    for (int e = 0; e < 2; ++e) {
      if (!ends[e] || std::find(seen.begin(), seen.end(), ends[e]) != seen.end()) continue;
      seen.push_back(ends[e]);
      points.push_back(EdgePoint(edge.edge, 1, e == 1));
    }
  }
  return points;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckVolume_InnerShellOutsideOuterShell(Object object,
                                                                         CheckUp checkup) {
  if (!object || !object->IsATypeOf(kVolume)) return;
  KyrVqTopology* volume = object->CastToKyrVqTopology();
  if (!volume) return;
  std::vector<KyrVqDomain*> outer;
  std::vector<KyrVqDomain*> inner;
  for (int l = 0; l < volume->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    volume->GetDownwardLink(l, below, link);
    auto* shell = dynamic_cast<KyrVqDomain*>(below);
    if (!shell || !shell->IsATypeOf(kShell)) continue;
    (shell->GetLocation() == -1 ? inner : outer).push_back(shell);
  }
  if (outer.empty() || inner.empty()) return;
  const double tolerance = ResolutionOf(object);
  // A direction that no face of a model built along the axes holds.
  KyrMathVector direction(0.5773, 0.5779, 0.5767);
  direction.Normalize();
  const char* member =
      "KyrVqExplicitCheckServices::CheckVolume_InnerShellOutsideOuterShell (faces without a box "
      "in their parameters on surfaces of another kind without bounded limits)";
  // Every vertex of an inner shell lies inside the outer shell or on it.
  for (KyrVqDomain* shell : inner) {
    for (const KyrMathPoint& point : VertexPoints(shell)) {
      bool outside = true;
      for (KyrVqDomain* around : outer) {
        bool onShell = false;
        const int crossings = Crossings(around, point, direction, tolerance, onShell, member);
        if (onShell || crossings % 2 == 1) outside = false;
      }
      if (outside) {
        Record(checkup, "Volume.InnerShellOutsideOuterShell", {object, shell}, {});
        break;
      }
    }
  }
}

namespace {

// A free edge drawn at `count` + 1 even steps of its stretch: the points and, where its face
// tells, the face's normal there (a null vector where it does not).
struct FreeEdge {
  KyrVqEdge* edge = nullptr;
  std::vector<KyrMathPoint> points;
  std::vector<KyrMathVector> normals;
};

// The points of `edge` at `count` + 1 even steps of its stretch.
std::vector<KyrMathPoint> EdgeSamples(KyrVqEdge* edge, int count) {
  std::vector<KyrMathPoint> points;
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return points;
  for (int k = 0; k <= count; ++k)
    points.push_back(stretch.curve->EvalPoint(stretch.At(static_cast<double>(k) / count)));
  return points;
}

FreeEdge DrawFreeEdge(const EdgeUses& uses, int count) {
  FreeEdge drawn;
  drawn.edge = uses.edge;
  const EdgeStretch stretch = StretchOf(uses.edge);
  if (!stretch.curve) return drawn;
  for (int k = 0; k <= count; ++k) {
    const KyrCrvParam at = stretch.At(static_cast<double>(k) / count);
    drawn.points.push_back(stretch.curve->EvalPoint(at));
    const FaceAt face = uses.uses.empty() ? FaceAt{} : EvalFaceAt(stretch, uses.uses[0], at);
    drawn.normals.push_back(face.ok ? face.normal : KyrMathVector(0, 0, 0));
  }
  return drawn;
}

// The distance from `p` to the polyline `line`.
double DistanceToPolyline(const KyrMathPoint& p, const std::vector<KyrMathPoint>& line) {
  double best = line.empty() ? 0.0 : p.DistanceTo(line.front());
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const KyrMathVector side = line[i + 1] - line[i];
    const double length2 = side.SquareNorm();
    const double t = length2 > 0.0 ? std::clamp((p - line[i]).Dot(side) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, p.DistanceTo(line[i] + side * t));
  }
  return best;
}

// Whether every point of `a` lies within `tolerance` of the polyline `b`.
bool WithinPolyline(const std::vector<KyrMathPoint>& a, const std::vector<KyrMathPoint>& b,
                    double tolerance) {
  if (a.empty() || b.empty()) return false;
  for (const KyrMathPoint& p : a)
    if (DistanceToPolyline(p, b) > tolerance) return false;
  return true;
}

// The largest angle, in degrees, between the normal of `a`'s face at its points and the normal
// of `b`'s face at the point of `b` nearest to each: how far the two faces are from meeting
// tangentially across the gap. Points whose faces give no normal are left out.
double TurnAcross(const FreeEdge& a, const FreeEdge& b) {
  double turn = 0.0;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (a.normals[i].SquareNorm() == 0.0 || b.points.empty()) continue;
    std::size_t nearest = 0;
    for (std::size_t j = 1; j < b.points.size(); ++j)
      if (a.points[i].DistanceTo(b.points[j]) < a.points[i].DistanceTo(b.points[nearest]))
        nearest = j;
    if (b.normals[nearest].SquareNorm() == 0.0) continue;
    turn = std::max(turn, AngleDeg(a.normals[i], b.normals[nearest]));
  }
  return turn;
}

// A closed boundary of a shell: free edges that follow one another from vertex to vertex back
// to the first, drawn as one closed polyline (its last point is its first); `corners` are the
// places in `points` of the vertices between the edges.
struct ClosedBoundary {
  std::vector<KyrVqEdge*> edges;
  std::vector<KyrMathPoint> points;
  std::vector<std::size_t> corners;
};

std::vector<ClosedBoundary> ClosedBoundaries(const std::vector<FreeEdge>& free) {
  std::vector<ClosedBoundary> boundaries;
  std::vector<std::array<KyrVqVertex*, 2>> ends(free.size());
  for (std::size_t i = 0; i < free.size(); ++i)
    free[i].edge->GetVerticesImpl(&ends[i][0], &ends[i][1]);
  std::vector<bool> used(free.size(), false);
  for (std::size_t first = 0; first < free.size(); ++first) {
    if (used[first] || free[first].points.empty() || !ends[first][0]) continue;
    ClosedBoundary boundary;
    KyrVqVertex* const start = ends[first][0];
    KyrVqVertex* at = start;
    std::size_t next = first;
    std::vector<std::size_t> walked;
    // Walk from edge to edge through their vertices until back at the start or stuck.
    while (next < free.size()) {
      used[next] = true;
      walked.push_back(next);
      const bool forwards = ends[next][0] == at;
      std::vector<KyrMathPoint> points = free[next].points;
      if (!forwards) std::reverse(points.begin(), points.end());
      boundary.corners.push_back(boundary.points.empty() ? 0 : boundary.points.size() - 1);
      boundary.points.insert(boundary.points.end(),
                             points.begin() + (boundary.points.empty() ? 0 : 1), points.end());
      boundary.edges.push_back(free[next].edge);
      at = forwards ? ends[next][1] : ends[next][0];
      if (at == start) break;
      next = free.size();
      for (std::size_t j = 0; j < free.size(); ++j)
        if (!used[j] && !free[j].points.empty() && (ends[j][0] == at || ends[j][1] == at)) {
          next = j;
          break;
        }
    }
    if (at == start && boundary.points.size() > 2) {
      boundaries.push_back(std::move(boundary));
    } else {
      // An open chain: its edges may still close another boundary met later.
      for (std::size_t w : walked) used[w] = false;
      used[first] = true;
    }
  }
  return boundaries;
}

// The points of `line` from place `from` to place `to` (going round past its end when `to` is
// before `from`; the last point of a closed polyline is its first).
std::vector<KyrMathPoint> Stretch(const std::vector<KyrMathPoint>& line, std::size_t from,
                                  std::size_t to) {
  std::vector<KyrMathPoint> part;
  const std::size_t n = line.size() - 1;
  for (std::size_t i = from;; i = (i + 1) % n) {
    part.push_back(line[i]);
    if (i == to % n && part.size() > 1) break;
  }
  return part;
}

// Whether the closed boundary is narrow as a whole: it splits, at two of its vertices (at two
// of its points when it has a single edge), into two sides each within `tolerance` of the other.
bool NarrowBoundary(const ClosedBoundary& boundary, double tolerance) {
  std::vector<std::size_t> splits = boundary.corners;
  if (splits.size() < 2) {
    splits.clear();
    for (std::size_t i = 0; i + 1 < boundary.points.size(); ++i) splits.push_back(i);
  }
  for (std::size_t a = 0; a < splits.size(); ++a)
    for (std::size_t b = a + 1; b < splits.size(); ++b) {
      const std::vector<KyrMathPoint> one = Stretch(boundary.points, splits[a], splits[b]);
      const std::vector<KyrMathPoint> other = Stretch(boundary.points, splits[b], splits[a]);
      if (WithinPolyline(one, other, tolerance) && WithinPolyline(other, one, tolerance))
        return true;
    }
  return false;
}

// Whether some point of the closed boundary lies within `tolerance` of a part of the boundary
// that is not its own neighbourhood (further than three tolerances from it along the boundary):
// the boundary is pinched there.
bool PinchedBoundary(const ClosedBoundary& boundary, double tolerance) {
  const std::vector<KyrMathPoint>& line = boundary.points;
  std::vector<double> along(line.size(), 0.0);
  for (std::size_t i = 1; i < line.size(); ++i)
    along[i] = along[i - 1] + line[i].DistanceTo(line[i - 1]);
  const double length = along.back();
  const double window = 3.0 * tolerance;
  auto apart = [&](double s, double t) {
    const double d = std::fabs(s - t);
    return std::min(d, length - d) > window;
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    for (std::size_t j = 0; j + 1 < line.size(); ++j) {
      if (!apart(along[i], along[j]) || !apart(along[i], along[j + 1])) continue;
      if (DistanceToPolyline(line[i], {line[j], line[j + 1]}) <= tolerance) return true;
    }
  return false;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckShell_ConfusedFreeEdges(Object object, CheckUp checkup,
                                                              double tolerance, int n, bool g1,
                                                              double angle, bool narrow,
                                                              bool partlyNarrow) {
  if (!object || !object->IsATypeOf(kShell)) return;
  KyrVqTopology* shell = object->CastToKyrVqTopology();
  if (!shell) return;
  // The free edges of the shell (used by one face of it), drawn with `n` points each.
  const int count = n > 1 ? n - 1 : kDefaultSamples;
  std::vector<FreeEdge> free;
  for (const EdgeUses& edge : EdgesUnder(shell))
    if (edge.uses.size() == 1) free.push_back(DrawFreeEdge(edge, count));
  // Two free edges lie on one another when every point of one of them is within the tolerance
  // of the other: a gap or an overlap between faces that were not sewn together. Under `g1`
  // only the pairs whose faces also turn by more than `angle` across the gap are kept: the
  // faces there do not continue one another tangentially.
  auto within = [&](std::size_t i, std::size_t j) {
    return WithinPolyline(free[i].points, free[j].points, tolerance);
  };
  std::vector<KyrOrxObject*> objects = {object};
  std::vector<bool> confused(free.size(), false);
  for (std::size_t i = 0; i < free.size(); ++i)
    for (std::size_t j = i + 1; j < free.size(); ++j)
      if ((within(i, j) || within(j, i)) &&
          (!g1 || std::max(TurnAcross(free[i], free[j]), TurnAcross(free[j], free[i])) > angle))
        confused[i] = confused[j] = true;
  for (std::size_t i = 0; i < free.size(); ++i)
    if (confused[i]) objects.push_back(free[i].edge);
  if (objects.size() > 1)
    Record(checkup, "Shell.GapOrOverlapingBetweenFaces", objects,
           {tolerance, static_cast<double>(objects.size() - 1)});
  if (!narrow && !partlyNarrow) return;
  // A closed boundary of the shell (a hole in it, or a slit between faces left unsewn) is
  // narrow when its two sides lie within the tolerance of one another all along, partly narrow
  // when it is pinched somewhere; each such boundary has a report of its own naming its edges.
  for (const ClosedBoundary& boundary : ClosedBoundaries(free)) {
    const bool whole = NarrowBoundary(boundary, tolerance);
    if (!(narrow && whole) && !(partlyNarrow && (whole || PinchedBoundary(boundary, tolerance))))
      continue;
    std::vector<KyrOrxObject*> named = {object};
    named.insert(named.end(), boundary.edges.begin(), boundary.edges.end());
    Record(checkup, "Shell.GapOrOverlapingBetweenFaces", named,
           {tolerance, static_cast<double>(boundary.edges.size())});
  }
}

namespace {

// The faces met under `top`, each once, in the order met.
void GatherFaces(KyrVqTopology* top, std::vector<KyrVqFace*>& faces,
                 std::vector<KyrVqTopology*>& visited) {
  if (!top || std::find(visited.begin(), visited.end(), top) != visited.end()) return;
  visited.push_back(top);
  if (auto* face = dynamic_cast<KyrVqFace*>(top)) {
    faces.push_back(face);
    return;
  }
  for (int l = 0; l < top->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    top->GetDownwardLink(l, below, link);
    if (below && below->GetDimension() >= 2) GatherFaces(below, faces, visited);
  }
}

// A point of a face's inside and its place on another face.
struct Sample {
  KyrMathPoint point;
  bool onOther = false;    // within the tolerance of the other face, inside it
  bool overOther = false;  // its projection on the other face's surface falls inside that face
  double height = 0.0;     // signed distance from the other face's surface, along its normal
};

// The points of a grid of `count` steps on the limits of `face` that lie inside it, each read
// against `other`.
std::vector<std::vector<Sample>> SamplesAgainst(KyrVqFace* face, KyrVqFace* other, int count,
                                                double tolerance) {
  std::vector<std::vector<Sample>> grid;
  KyrSurface* surface = face->GetSurface();
  KyrSurface* otherSurface = other->GetSurface();
  const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
  if (!limits || limits->IsEmpty() || !otherSurface) return grid;
  grid.assign(count + 1, std::vector<Sample>(count + 1));
  const FaceRegion inFace(face);
  const FaceRegion inOther(other);
  for (int i = 0; i <= count; ++i) {
    for (int j = 0; j <= count; ++j) {
      // Just inside the limits, so that the grid's points do not sit on the face's boundary.
      const double ru = (i + 0.5) / (count + 1), rv = (j + 0.5) / (count + 1);
      const KyrSurParam uv = limits->GetParamAt(ru, rv);
      Sample& s = grid[i][j];
      if (!inFace.Contains(uv)) {
        s.height = std::numeric_limits<double>::quiet_NaN();
        continue;
      }
      s.point = surface->EvalPoint(uv);
      KyrSurParam on;
      KyrMathVector normal;
      if (!otherSurface->InvertPoint(s.point, on) || !otherSurface->EvalNormal(on, normal))
        continue;
      const KyrMathPoint foot = otherSurface->EvalPoint(on);
      s.height = (s.point - foot).Dot(normal);
      s.overOther = inOther.Contains(on);
      s.onOther = s.overOther && s.point.DistanceTo(foot) <= tolerance;
    }
  }
  return grid;
}

// How the inside of `a` meets `b`: 0 not at all, 1 partly on it, 2 wholly on it, 3 through it
// (along a line of the grid, points over `b` on both sides of its surface with only points over
// `b` between them).
int ContactOf(const std::vector<std::vector<Sample>>& grid, double tolerance) {
  int inside = 0;
  int on = 0;
  for (const auto& line : grid)
    for (const Sample& s : line)
      if (!std::isnan(s.height)) {
        ++inside;
        if (s.onOther) ++on;
      }
  bool crosses = false;
  auto walk = [&](auto at, std::size_t count, std::size_t length) {
    for (std::size_t l = 0; l < count && !crosses; ++l) {
      int side = 0;  // the side of the last point met off the surface, 0 for none
      for (std::size_t k = 0; k < length && !crosses; ++k) {
        const Sample& s = at(l, k);
        if (std::isnan(s.height) || !s.overOther) {
          side = 0;
          continue;
        }
        if (std::fabs(s.height) <= tolerance) continue;
        const int here = s.height > 0 ? 1 : -1;
        if (side != 0 && here != side) crosses = true;
        side = here;
      }
    }
  };
  if (!grid.empty()) {
    walk([&](std::size_t l, std::size_t k) -> const Sample& { return grid[l][k]; }, grid.size(),
         grid[0].size());
    walk([&](std::size_t l, std::size_t k) -> const Sample& { return grid[k][l]; }, grid[0].size(),
         grid.size());
  }
  if (crosses) return 3;
  if (inside == 0 || on == 0) return 0;
  return on == inside ? 2 : 1;
}

// The faces of the body `object` whose insides meet, each pair once with its contact (1 partly
// overlapping, 2 exactly overlapping, 3 crossing); faces that share a vertex are left to the
// checks of their common boundary.
struct Contact {
  KyrVqFace* a;
  KyrVqFace* b;
  int type;
};

std::vector<Contact> FaceContacts(KyrOrxObject* object, double tolerance, int count) {
  std::vector<Contact> contacts;
  KyrVqTopology* body = object->CastToKyrVqTopology();
  if (!body) return contacts;
  std::vector<KyrVqFace*> faces;
  std::vector<KyrVqTopology*> visited;
  GatherFaces(body, faces, visited);
  auto vertices = [](KyrVqFace* face) {
    std::vector<KyrVqVertex*> found;
    for (const EdgeUses& edge : EdgesUnder(face)) {
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge.edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* v : ends)
        if (v) found.push_back(v);
    }
    return found;
  };
  std::vector<bool> bounded;
  for (KyrVqFace* face : faces) {
    const std::vector<KyrVqEdgeDomain*> loops = LoopsOf(face);
    bounded.push_back(std::any_of(loops.begin(), loops.end(),
                                  [](KyrVqEdgeDomain* loop) { return loop->GetLocation() == 1; }));
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const std::vector<KyrVqVertex*> around = vertices(faces[i]);
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const std::vector<KyrVqVertex*> other = vertices(faces[j]);
      if (std::any_of(around.begin(), around.end(), [&](KyrVqVertex* v) {
            return std::find(other.begin(), other.end(), v) != other.end();
          }))
        continue;
      // Faces whose boxes lie apart cannot meet (a face without outer loop has no box).
      if (bounded[i] && bounded[j]) {
        const KyrMathBox* boxA = faces[i]->Get3DBoundingBox();
        const KyrMathBox* boxB = faces[j]->Get3DBoundingBox();
        if (boxA && boxB && !boxA->Intersects(*boxB, tolerance)) continue;
      }
      const int ab = ContactOf(SamplesAgainst(faces[i], faces[j], count, tolerance), tolerance);
      const int ba = ContactOf(SamplesAgainst(faces[j], faces[i], count, tolerance), tolerance);
      int type = 0;
      if (ab == 3 || ba == 3)
        type = 3;
      else if (ab == 2 && ba == 2)
        type = 2;
      else if (ab != 0 || ba != 0)
        type = (ab == 2 || ba == 2) ? 1 : -1;  // -1: partly on one another, neither inside
      if (type != 0) contacts.push_back({faces[i], faces[j], type});
    }
  }
  return contacts;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckBody_EmbeddedFaces(Object object, CheckUp checkup,
                                                         double tolerance, int n, bool partial) {
  if (!object || !object->IsATypeOf(kBody)) return;
  // Faces lying on one another: exactly, one within the other, or (when asked) partly.
  for (const Contact& contact : FaceContacts(object, tolerance, n > 1 ? n : kDefaultSamples)) {
    if (contact.type == 3 || (contact.type == -1 && !partial)) continue;
    Record(checkup, "Body.EmbeddedFaces", {object, contact.a, contact.b},
           {tolerance, contact.type == 2 ? 2.0 : 1.0});
  }
}

void KyrVqExplicitCheckServices::CheckBody_InnerIntersectionBetweenFaces(Object object,
                                                                         CheckUp checkup,
                                                                         double tolerance) {
  if (!object || !object->IsATypeOf(kBody)) return;
  // Faces that go through one another inside their boundaries.
  for (const Contact& contact : FaceContacts(object, tolerance, kDefaultSamples))
    if (contact.type == 3)
      Record(checkup, "Body.InnerIntersectionBetweenFaces", {object, contact.a, contact.b},
             {tolerance, 3.0});
}

namespace {

// The faces under `top` with their orientations in the shells that hold them (each face once
// per shell).
void GatherOrientedFaces(KyrVqTopology* top, std::vector<std::pair<KyrVqFace*, short>>& faces,
                         std::vector<KyrVqTopology*>& visited) {
  if (!top || std::find(visited.begin(), visited.end(), top) != visited.end()) return;
  visited.push_back(top);
  const bool shell = top->IsATypeOf(kShell);
  for (int l = 0; l < top->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    top->GetDownwardLink(l, below, link);
    if (!below || below->GetDimension() < 2) continue;
    auto* face = dynamic_cast<KyrVqFace*>(below);
    if (!face) {
      GatherOrientedFaces(below, faces, visited);
    } else if (shell) {
      const short orientation =
          link.GetKind() == KyrVqLinkType::kOriented && link.GetOrientation() == -1 ? -1 : 1;
      faces.push_back({face, orientation});
    }
  }
}

// The integral of `g` over the triangle (a, b, c) of the parameter plane, signed by the way the
// triangle turns (positive counterclockwise): the seven-point rule of degree 5.
template <typename G>
double TriangleIntegral(const G& g, const KyrSurParam& a, const KyrSurParam& b,
                        const KyrSurParam& c) {
  static constexpr double kRule[3][2] = {
      {1.0 / 3.0, 0.225},
      {0.059715871789770, 0.132394152788506},  // the other two barycentric weights: (1 - w) / 2
      {0.797426985353087, 0.125939180544827},
  };
  const double bu = b.GetU() - a.GetU(), bv = b.GetV() - a.GetV();
  const double cu = c.GetU() - a.GetU(), cv = c.GetV() - a.GetV();
  const double area = 0.5 * (bu * cv - bv * cu);
  auto at = [&](double wa, double wb, double wc) {
    return g(wa * a.GetU() + wb * b.GetU() + wc * c.GetU(),
             wa * a.GetV() + wb * b.GetV() + wc * c.GetV());
  };
  double sum = kRule[0][1] * at(kRule[0][0], kRule[0][0], kRule[0][0]);
  for (int k = 1; k < 3; ++k) {
    const double w = kRule[k][0], o = (1.0 - w) / 2.0;
    sum += kRule[k][1] * (at(w, o, o) + at(o, w, o) + at(o, o, w));
  }
  return area * sum;
}

// The same over a triangle of any size: split by its midpoints into four until its longest side
// is at most kLongestSide in the parameters (at most kDepth times), so that the rule follows an
// integrand that turns (the angle of a surface of revolution) across a long triangle.
template <typename G>
double FineTriangleIntegral(const G& g, const KyrSurParam& a, const KyrSurParam& b,
                            const KyrSurParam& c, int depth = 0) {
  constexpr double kLongestSide = 0.5;
  constexpr int kDepth = 8;
  auto length = [](const KyrSurParam& p, const KyrSurParam& q) {
    return std::hypot(q.GetU() - p.GetU(), q.GetV() - p.GetV());
  };
  const double longest = std::max({length(a, b), length(b, c), length(c, a)});
  if (longest <= kLongestSide || depth >= kDepth) return TriangleIntegral(g, a, b, c);
  auto middle = [](const KyrSurParam& p, const KyrSurParam& q) {
    return KyrSurParam(0.5 * (p.GetU() + q.GetU()), 0.5 * (p.GetV() + q.GetV()));
  };
  const KyrSurParam ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
  return FineTriangleIntegral(g, a, ab, ca, depth + 1) +
         FineTriangleIntegral(g, ab, b, bc, depth + 1) +
         FineTriangleIntegral(g, ca, bc, c, depth + 1) +
         FineTriangleIntegral(g, ab, bc, ca, depth + 1);
}

// The flux of the position vector from `about` through `face`, along the face's normal: on a
// plane, a cylinder, a cone, a sphere or a torus the solid measure's own (KyrMeasureFaceFlux,
// exact to the rounding), turned by the face's orientation on its surface; on another surface
// the integral of (r - about) . (Su x Sv) over the face's region in the parameter plane (its
// loops drawn there, a hole counting against the outer loop), turned over when the face's
// normal is opposite to Su x Sv. A face whose loops carry no p-curve on its surface, on a plane
// as elsewhere, has its loops projected into the parameters. `measured` is false when a loop of
// the face can be neither drawn nor projected.
double FaceFlux(KyrVqFace* face, const KyrMathPoint& about, bool& measured) {
  KyrSurface* surface = face->GetSurface();
  if (!surface) return 0.0;
  auto g = [&](double u, double v) {
    const KyrSurParam at(u, v);
    KyrMathVector su, sv;
    surface->EvalFirstDerivatives(at, su, sv);
    return (surface->EvalPoint(at) - about).Dot(su.Cross(sv));
  };
  std::vector<std::vector<KyrSurParam>> polygons;
  for (KyrVqEdgeDomain* loop : LoopsOf(face)) polygons.push_back(LoopParamPolygon(loop));
  const bool drawn = std::all_of(polygons.begin(), polygons.end(),
                                 [](const auto& polygon) { return polygon.size() >= 3; });
  KyrMathVector normal;
  double integral = 0.0;
  double area = 0.0;
  KyrSurParam somewhere;
  if (!drawn) {
    if (!ProjectedRegionIntegral(face, g, integral, area, somewhere)) {
      measured = false;
      return 0.0;
    }
  } else if (const double flux = KyrMeasureFaceFlux(face, about); !std::isnan(flux)) {
    short onSurface = 1;
    face->GetSurface(&onSurface);
    return onSurface * flux;
  } else {
    for (const std::vector<KyrSurParam>& polygon : polygons) {
      somewhere = polygon.front();
      area += SignedArea(polygon);
      for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        integral += FineTriangleIntegral(g, polygon.front(), polygon[i], polygon[i + 1]);
    }
  }
  if (area < 0.0) integral = -integral;
  KyrMathVector su, sv;
  surface->EvalFirstDerivatives(somewhere, su, sv);
  face->EvalNormal(somewhere, normal);
  return normal.Dot(su.Cross(sv)) < 0.0 ? -integral : integral;
}

// The volume that the shells of `lump` enclose, by the divergence theorem: a third of the flux
// of the position vector through its faces, each signed by its orientation in its shell. The
// faces of a sound lump are oriented alike, so that the voids count against the outer shell
// whatever the side the orientations point to; the size of the sum is the volume. `measured`
// is false when a face cannot be measured.
double LumpVolume(KyrVqTopology* lump, bool& measured) {
  std::vector<std::pair<KyrVqFace*, short>> faces;
  std::vector<KyrVqTopology*> visited;
  GatherOrientedFaces(lump, faces, visited);
  measured = true;
  // The flux is taken about the centre of the box of the lump's vertices and of its edges'
  // middles (the origin for a lump without edges): the volume of a closed lump does not depend on
  // the point, but what the quadrature along the faces' p-curves misses, and the rounding, weigh
  // by the faces' distance from it. The lump's own box is not asked: it needs p-curves on every
  // loop.
  KyrMathBox around;
  for (const auto& entry : faces)
    for (const EdgeUses& edge : EdgesUnder(entry.first)) {
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge.edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* v : ends)
        if (KyrPoint* point = v ? v->GetPoint() : nullptr) around.AddInside(point->GetMathPoint());
      if (KyrEdgeCurve* curve = edge.edge->GetCurve()) {
        KyrCrvParam start, end;
        edge.edge->GetVerticesParamsOnEdgeCurve(&start, &end);
        around.AddInside(curve->EvalPoint(KyrCrvParam(0.5 * (start.GetParam() + end.GetParam()))));
      }
    }
  const KyrMathPoint about = around.IsEmpty()
                                 ? KyrMathPoint(0, 0, 0)
                                 : around.GetLow() + (around.GetHigh() - around.GetLow()) * 0.5;
  double flux = 0.0;
  for (const auto& [face, orientation] : faces) {
    flux += orientation * FaceFlux(face, about, measured);
    if (!measured) return 0.0;
  }
  return std::fabs(flux) / 3.0;
}

}  // namespace

namespace {

// The sides of the box of `top`, smallest first; zeros for an empty box.
std::array<double, 3> BoxSides(KyrVqTopology* top) {
  KyrMathBox box;
  top->GetBoundingBox(box);
  std::array<double, 3> sides = {0.0, 0.0, 0.0};
  if (box.IsEmpty()) return sides;
  const KyrMathVector diagonal = box.GetHigh() - box.GetLow();
  sides = {diagonal.GetX(), diagonal.GetY(), diagonal.GetZ()};
  std::sort(sides.begin(), sides.end());
  return sides;
}

// Whether the box of `top` is smaller than `dimension` in one of the measures asked: its
// shortest side, its smallest face, its volume.
bool BoxBelow(KyrVqTopology* top, bool length, bool area, bool volume, double dimension) {
  if (!length && !area && !volume) return false;
  const std::array<double, 3> sides = BoxSides(top);
  return (length && sides[0] < dimension) || (area && sides[0] * sides[1] < dimension) ||
         (volume && sides[0] * sides[1] * sides[2] < dimension);
}

// The volumes of `lump`, in its order.
std::vector<KyrVqTopology*> VolumesOf(KyrVqTopology* lump) {
  std::vector<KyrVqTopology*> volumes;
  for (int l = 0; l < lump->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    lump->GetDownwardLink(l, below, link);
    if (below && below->IsATypeOf(kVolume)) volumes.push_back(below);
  }
  return volumes;
}

constexpr const char* kUnmeasured =
    "KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated (the lump volume of faces whose "
    "loops can be neither drawn nor projected into their parameters, when the measure bridge "
    "answers none)";

}  // namespace

// A lump, or with `perVolume` each of its volumes, is degenerate when its volume lies outside
// [min, max] (no upper bound unless max > min) or when its box is smaller than `dimBB` in one
// of the measures the three box flags ask for. One report per lump: the lump, then under
// `perVolume` the degenerate volumes; its values are the bounds and the volume of each
// degenerate part.
void KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated(Object object, CheckUp checkup,
                                                             double min, double max, bool lengthBB,
                                                             bool areaBB, bool volumeBB,
                                                             double dimBB, bool perVolume) {
  if (!object || !object->IsATypeOf(kLump)) return;
  KyrVqTopology* lump = object->CastToKyrVqTopology();
  auto* itf = lump ? dynamic_cast<KyrLump*>(lump->GetInterface()) : nullptr;
  if (!itf) return;
  auto degenerate = [&](KyrVqTopology* part, double volume) {
    return volume < min || (max > min && volume > max) ||
           BoxBelow(part, lengthBB, areaBB, volumeBB, dimBB);
  };
  std::vector<KyrOrxObject*> objects = {object};
  std::vector<double> values = {max, min, dimBB};
  if (perVolume) {
    // Each volume by its own measure: the measure bridge measures whole lumps only.
    for (KyrVqTopology* volume : VolumesOf(lump)) {
      bool measured = false;
      const double own = LumpVolume(volume, measured);
      if (!measured) KYR_NOT_YET_BUILT(kUnmeasured);
      if (!degenerate(volume, own)) continue;
      objects.push_back(volume);
      values.push_back(own);
    }
    if (objects.size() > 1) Record(checkup, "Lump.VolumeDegenerated", objects, values);
    return;
  }
  // The volume is the topological operators' measure; it starts as the lump's own measure,
  // which stands when the measure bridge answers none.
  bool measured = false;
  double volume = LumpVolume(lump, measured);
  if (KyrExplicitCheckOperatorTopOpBridge::ComputeLumpVolume(nullptr, itf, volume) != 0 &&
      !measured)
    KYR_NOT_YET_BUILT(kUnmeasured);
  if (!degenerate(lump, volume)) return;
  values.push_back(volume);
  Record(checkup, "Lump.VolumeDegenerated", objects, values);
}

namespace {

// What a body of a set offers to the others: the sample points of its edges (and of its faces'
// insides when asked), its edges drawn as polylines and its faces.
struct BodyShape {
  KyrOrxObject* object = nullptr;
  std::vector<KyrMathPoint> points;
  std::vector<std::vector<KyrMathPoint>> edges;
  std::vector<KyrVqFace*> faces;
  std::vector<FaceRegion> regions;  // of the faces, in the same order
};

BodyShape ShapeOf(KyrBody* body, int edgeSamples, int faceSamples) {
  BodyShape shape;
  KyrVqTopology* top = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!top) return shape;
  shape.object = top;
  for (const EdgeUses& edge : EdgesUnder(top)) {
    shape.edges.push_back(EdgeSamples(edge.edge, edgeSamples));
    shape.points.insert(shape.points.end(), shape.edges.back().begin(), shape.edges.back().end());
  }
  std::vector<KyrVqTopology*> visited;
  GatherFaces(top, shape.faces, visited);
  for (KyrVqFace* face : shape.faces) shape.regions.emplace_back(face);
  if (faceSamples <= 0) return shape;
  for (std::size_t f = 0; f < shape.faces.size(); ++f) {
    KyrVqFace* face = shape.faces[f];
    KyrSurface* surface = face->GetSurface();
    const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
    if (!limits || limits->IsEmpty()) continue;
    for (int i = 0; i < faceSamples; ++i)
      for (int j = 0; j < faceSamples; ++j) {
        const KyrSurParam uv = limits->GetParamAt((i + 0.5) / faceSamples, (j + 0.5) / faceSamples);
        if (shape.regions[f].Contains(uv)) shape.points.push_back(surface->EvalPoint(uv));
      }
  }
  return shape;
}

// Whether `p` lies on `shape` within `tolerance`: on one of its edges, or (with `onFaces`) on
// one of its faces.
bool LiesOn(const KyrMathPoint& p, const BodyShape& shape, double tolerance, bool onFaces) {
  for (const auto& edge : shape.edges)
    if (!edge.empty() && DistanceToPolyline(p, edge) <= tolerance) return true;
  if (!onFaces) return false;
  for (std::size_t f = 0; f < shape.faces.size(); ++f) {
    KyrSurface* surface = shape.faces[f]->GetSurface();
    KyrSurParam uv;
    if (surface && surface->InvertPoint(p, uv) &&
        surface->EvalPoint(uv).DistanceTo(p) <= tolerance && shape.regions[f].Contains(uv))
      return true;
  }
  return false;
}

// 0: no point of `a` on `b`; 1: some; 2: all.
int Covered(const BodyShape& a, const BodyShape& b, double tolerance, bool onFaces) {
  std::size_t on = 0;
  for (const KyrMathPoint& p : a.points)
    if (LiesOn(p, b, tolerance, onFaces)) ++on;
  if (a.points.empty() || on == 0) return 0;
  return on == a.points.size() ? 2 : 1;
}

// The bodies of `bodies` lying on one another, each pair once: both wholly on one another is
// an exact overlap (2), one wholly on the other a partial one (1), some of one on the other a
// partial one reported only with `partial`.
void RecordEmbeddedBodies(const KyrListPtrKyrBody& bodies, KyrVq_CHECKUP& checkup, const char* name,
                          double tolerance, bool partial, int edgeSamples, int faceSamples,
                          bool onFaces) {
  std::vector<BodyShape> shapes;
  for (int k = 1; k <= bodies.Size(); ++k) {
    BodyShape shape = ShapeOf(bodies[k], edgeSamples, faceSamples);
    if (shape.object && std::none_of(shapes.begin(), shapes.end(),
                                     [&](const BodyShape& s) { return s.object == shape.object; }))
      shapes.push_back(std::move(shape));
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      const int ab = Covered(shapes[i], shapes[j], tolerance, onFaces);
      const int ba = Covered(shapes[j], shapes[i], tolerance, onFaces);
      double contact = 0.0;
      if (ab == 2 && ba == 2)
        contact = 2.0;
      else if (ab == 2 || ba == 2 || (partial && (ab != 0 || ba != 0)))
        contact = 1.0;
      if (contact > 0.0)
        Record(checkup, name, {shapes[i].object, shapes[j].object}, {tolerance, contact});
    }
  }
}

}  // namespace

void KyrVqExplicitCheckServices::CheckSetOfBody_EmbeddedWireBodies(const KyrListPtrKyrBody& bodies,
                                                                   CheckUp checkup,
                                                                   double tolerance, int n,
                                                                   bool partial) {
  RecordEmbeddedBodies(bodies, checkup, "Body.EmbeddedWireBodies", tolerance, partial,
                       n > 1 ? n - 1 : kDefaultSamples, 0, false);
}

void KyrVqExplicitCheckServices::CheckSetOfBody_EmbeddedSkinBodies(const KyrListPtrKyrBody& bodies,
                                                                   CheckUp checkup,
                                                                   double tolerance, bool partial,
                                                                   bool inner, int n) {
  RecordEmbeddedBodies(bodies, checkup, "Body.EmbeddedSkinBodies", tolerance, partial,
                       kDefaultSamples,
                       inner ? std::max(2, static_cast<int>(std::sqrt(std::max(n, 4)))) : 0, true);
}

void KyrVqExplicitCheckServices::CheckSetOfBody_EmbeddedSolidBodies(const KyrListPtrKyrBody& bodies,
                                                                    CheckUp checkup,
                                                                    double tolerance, bool partial,
                                                                    bool inner, int n) {
  RecordEmbeddedBodies(bodies, checkup, "Body.EmbeddedSolidBodies", tolerance, partial,
                       kDefaultSamples,
                       inner ? std::max(2, static_cast<int>(std::sqrt(std::max(n, 4)))) : 0, true);
}
