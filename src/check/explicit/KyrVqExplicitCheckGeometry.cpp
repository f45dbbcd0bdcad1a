/*
 * Turns the edges, loops and faces of the topology into curve stretches, arcs, parameter polygons,
 * triangle drawings and integrals. An edge is first reduced by StretchOf to its curve and its
 * vertices' parameters; tangents, points, loop polygons and the region integral build on that.
 * Loop polygons serve the signed area and the point-in-face tests. InvertOnSurface finds surface
 * parameters for a point and feeds the integral, which projects the boundary in running order. The
 * free functions keep no state between calls, and missing geometry comes back as a null, empty,
 * zero or false result that callers must test.
 */
#include "KyrVqExplicitCheckGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <numbers>

#include "KyrBSplineCurve.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrEllipse.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrHelix.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrOrxObject.h"
#include "KyrPCircle.h"
#include "KyrPConic.h"
#include "KyrPCurve.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrMathPoint2D.h"
#include "KyrPolyhedralSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVqTopology.h"
#include "KyrVq_CHECKUP.h"

namespace KyrVqExplicitCheckGeometry {

// Writes exponent form with six decimals, so 0.0025 becomes 2.500000e-03. The longest double in
// this form fits easily in 64 characters.
std::string Text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%le", value);
  return buffer;
}

// The values are stored as text, in the order given. The report is created with new and handed to
// the checkup; nothing here deletes it.
void Record(KyrVq_CHECKUP& checkup, const char* name, std::vector<KyrOrxObject*> objects,
            const std::vector<double>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (double v : values) texts.push_back(Text(v));
  checkup.AddReport(new KyrVqReport(name, std::move(objects), std::move(texts), 0));
}

// The type test comes before the cast, so a null object or one of another kind gives null and
// callers need only test the result. AsFace and AsEdgeDomain work the same way.
KyrVqEdge* AsEdge(KyrOrxObject* object) {
  return object && object->IsATypeOf(kEdge)
             ? dynamic_cast<KyrVqEdge*>(object->CastToKyrVqTopology())
             : nullptr;
}

KyrVqFace* AsFace(KyrOrxObject* object) {
  return object && object->IsATypeOf(kFace)
             ? dynamic_cast<KyrVqFace*>(object->CastToKyrVqTopology())
             : nullptr;
}

KyrVqEdgeDomain* AsEdgeDomain(KyrOrxObject* object) {
  return object && object->IsATypeOf(kEdgeDomain)
             ? dynamic_cast<KyrVqEdgeDomain*>(object->CastToKyrVqTopology())
             : nullptr;
}

// Without an object or a factory the resolution reads as 0, so a comparison against it then allows
// no deviation at all.
double ResolutionOf(KyrOrxObject* object) {
  KyrGeoFactory* factory = object ? object->GetFactory() : nullptr;
  return factory ? factory->GetTolerance().GetResolution() : 0.0;
}

KyrCrvParam EdgeStretch::At(double ratio) const {
  KyrCrvParam at;
  at.SetParam(ratio, start, end);
  return at;
}

// Callers test the curve before they use start and end, which are read only when there is one. The
// parameters follow the vertices, so start can be greater than end.
EdgeStretch StretchOf(KyrVqEdge* edge) {
  EdgeStretch stretch;
  if (!edge) return stretch;
  stretch.curve = edge->GetCurve();
  if (stretch.curve) edge->GetVerticesParamsOnEdgeCurve(&stretch.start, &stretch.end);
  return stretch;
}

std::vector<KyrCurve*> LeafCurves(KyrEdgeCurve* curve) {
  std::vector<KyrCurve*> leaves;
  if (!curve) return leaves;
  KyrEdgeCurveIterator walk(curve, 1);
  while (KyrCurve* leaf = walk.Next()) leaves.push_back(leaf);
  return leaves;
}

bool IsStraightCurve(const KyrCurve* curve) {
  return dynamic_cast<const KyrLine*>(curve) || dynamic_cast<const KyrPLine*>(curve);
}

bool IsAnalyticalCurve(const KyrCurve* curve) {
  return IsStraightCurve(curve) || dynamic_cast<const KyrCircle*>(curve);
}

// Describes a curve by kind, degree and the increasing parameters that separate its arcs: n arcs
// have n + 1 breaks. ArcsIn reads the breaks in that form.
CurveForm FormOf(const KyrCurve* curve) {
  CurveForm form;
  if (!curve) return form;
  // A limited curve takes the whole form of its basis, including breaks outside the limited part;
  // ArcsIn cuts them to the range it is given. Without a basis it goes on through the tests below.
  if (const auto* limited = dynamic_cast<const KyrLimitedCurve*>(curve))
    if (limited->GetBasis()) return FormOf(limited->GetBasis());
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  // The starting point is one arc over the whole domain. Splines and polylines clear it, since
  // their arcs come from knots or points.
  form.breaks = {limits.GetLow().GetParam(), limits.GetHigh().GetParam()};
  const KyrSplineData* spline = nullptr;
  if (const auto* bspline = dynamic_cast<const KyrBSplineCurve*>(curve)) spline = &bspline->GetData();
  if (const auto* pspline = dynamic_cast<const KyrPSpline*>(curve)) spline = &pspline->GetData();
  if (spline) {
    // Each span between two distinct knots of the domain is an arc.
    form.kind = CurveKind::kFreeForm;
    form.degree = spline->GetDegree();
    form.breaks.clear();
    // Repeated knots bound no arc and are dropped: knots 0 0 0 1 1 2 2 2 on the domain 0 to 2 give
    // breaks 0, 1, 2, hence two arcs. Comparing with the last break relies on knots in increasing
    // order.
    for (double knot : spline->GetKnots())
      if (knot >= spline->GetLow() && knot <= spline->GetHigh() &&
          (form.breaks.empty() || knot > form.breaks.back()))
        form.breaks.push_back(knot);
  } else if (const auto* polyline = dynamic_cast<const KyrPolyhedralEdgeCurve*>(curve)) {
    // Each segment is an arc of degree 1.
    form.kind = CurveKind::kFreeForm;
    form.degree = 1;
    form.breaks.clear();
    // Point k sits at parameter k, so four points give breaks 0 to 3 and three arcs.
    for (int k = 0; k < polyline->GetNbPoints(); ++k) form.breaks.push_back(k);
  } else if (IsStraightCurve(curve)) {
    form.degree = 1;
  } else if (dynamic_cast<const KyrCircle*>(curve) || dynamic_cast<const KyrEllipse*>(curve) ||
             dynamic_cast<const KyrPCircle*>(curve) || dynamic_cast<const KyrPEllipse*>(curve) ||
             dynamic_cast<const KyrPConic*>(curve)) {
    // Conics are one rational arc of degree 2.
    form.degree = 2;
  } else if (!dynamic_cast<const KyrHelix*>(curve)) {
    // A helix matches none of the branches above either, but it keeps the default kind and degree.
    form.kind = CurveKind::kProcedural;
  }
  return form;
}

// Empty only when the stretch has no curve, so callers can loop over the result without treating
// undivided curves apart.
std::vector<KyrCurve*> StretchCurves(const EdgeStretch& stretch) {
  std::vector<KyrCurve*> curves = LeafCurves(stretch.curve);
  if (curves.empty() && stretch.curve) curves.push_back(stretch.curve);
  return curves;
}

// Expresses the stretch in the leaf's own parameters. When a conversion fails, low and high stay
// as they were.
bool LeafRange(const EdgeStretch& stretch, KyrCurve* leaf, double& low, double& high) {
  if (!stretch.curve || !leaf) return false;
  KyrCrvParam a;
  KyrCrvParam b;
  if (leaf == stretch.curve) {
    a = stretch.start;
    b = stretch.end;
  } else if (!stretch.curve->ConvertParam(stretch.curve, stretch.start, leaf, a) ||
             !stretch.curve->ConvertParam(stretch.curve, stretch.end, leaf, b)) {
    return false;
  }
  // The edge or the leaf may run backwards, so the ends are sorted: 5 and 2 give 2 to 5. The
  // direction of the edge is lost here.
  low = std::min(a.GetParam(), b.GetParam());
  high = std::max(a.GetParam(), b.GetParam());
  return true;
}

// Cuts the range at the form's breaks and numbers the arcs from 1. Breaks 0, 1, 2 with the range
// 0.5 to 1.5 give arc 1 from 0.5 to 1 and arc 2 from 1 to 1.5.
std::vector<ArcSpan> ArcsIn(const CurveForm& form, double low, double high) {
  std::vector<ArcSpan> arcs;
  // Parameters closer than this to an arc's limit lie on it.
  const double slack = 1e-9 * std::max(1.0, std::fabs(high - low));
  for (std::size_t k = 0; k + 1 < form.breaks.size(); ++k) {
    const double from = std::max(low, form.breaks[k]);
    const double to = std::min(high, form.breaks[k + 1]);
    // A range ending at 1 + 1e-12 reaches the arc beyond 1 only by rounding; the slack keeps such
    // slivers out.
    if (to - from > slack) arcs.push_back({static_cast<int>(k + 1), from, to});
  }
  // A stretch beyond the curve's limits (the end arcs go on) is read on the nearest arc.
  if (arcs.empty() && form.breaks.size() >= 2 && high > low)
    arcs.push_back({low < form.breaks.front() ? 1 : static_cast<int>(form.breaks.size() - 1), low,
                    high});
  return arcs;
}

// Adds up chords at equal parameter steps, so a curved arc comes out slightly short, and less so
// with more chords. Fewer than one chord gives 0.
double LengthBetween(const KyrCurve& curve, double low, double high, int chords) {
  double length = 0.0;
  KyrMathPoint previous = curve.EvalPoint(KyrCrvParam(low));
  for (int k = 1; k <= chords; ++k) {
    const KyrMathPoint point =
        curve.EvalPoint(KyrCrvParam(low + (high - low) * static_cast<double>(k) / chords));
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

// Computes |C' x C''| / |C'|^3, which doesn't depend on how fast the parameter runs. A circle of
// radius 2 traced by its angle has both derivatives of length 2, so the result is 4 / 8 = 0.5, one
// over the radius.
double CurvatureAt(const KyrCurve& curve, const KyrCrvParam& param) {
  const KyrMathVector first = curve.EvalFirstDerivative(param);
  const double speed = first.Norm();
  if (speed <= 0.0) return 0.0;
  const KyrMathVector second = curve.EvalSecondDerivative(param);
  return first.Cross(second).Norm() / (speed * speed * speed);
}

// Gives the unit tangent in the direction in which the loop runs the edge, at the far end of that
// run when atEnd is set.
KyrMathVector EdgeTangent(KyrVqEdge* edge, short orientation, bool atEnd) {
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return KyrMathVector();
  // The end met last when the edge is run in its domain's direction.
  const bool curveEnd = orientation >= 0 ? atEnd : !atEnd;
  KyrMathVector tangent =
      stretch.curve->EvalFirstDerivative(curveEnd ? stretch.end : stretch.start);
  // The edge curve may run from the end vertex to the start vertex.
  if (stretch.end < stretch.start) tangent = -tangent;
  // Both flips can apply and cancel out: an edge whose parameters fall from 1 to 0, run with a
  // negative orientation, keeps the curve's own tangent.
  if (orientation < 0) tangent = -tangent;
  tangent.Normalize();
  return tangent;
}

// Here atEnd means the edge's own end vertex. There is no orientation as in EdgeTangent, so a
// caller that runs the edge backwards must ask for the opposite end.
double EdgeCurvature(KyrVqEdge* edge, bool atEnd) {
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return 0.0;
  return CurvatureAt(*stretch.curve, atEnd ? stretch.end : stretch.start);
}

// Picks the end by the same rule as EdgeTangent, so equal arguments give a point and a tangent at
// the same vertex.
KyrMathPoint EdgePoint(KyrVqEdge* edge, short orientation, bool atEnd) {
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return KyrMathPoint();
  const bool curveEnd = orientation >= 0 ? atEnd : !atEnd;
  return stretch.curve->EvalPoint(curveEnd ? stretch.end : stretch.start);
}

// The difference relative to the larger size: 2 and 1 give 0.5, two straight ends give 0. Values
// from EdgeCurvature are not negative, which keeps the ratio between 0 and 1; opposite signs can
// reach 2.
double CurvatureRatio(double a, double b) {
  const double larger = std::max(std::fabs(a), std::fabs(b));
  return larger > 0.0 ? std::fabs(a - b) / larger : 0.0;
}

// A zero vector has no direction and gives 0, the same answer as parallel vectors.
double AngleDeg(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm();
  const double nb = b.Norm();
  if (na <= 0.0 || nb <= 0.0) return 0.0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  const double cosine = std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0);
  return std::acos(cosine) * 180.0 / std::numbers::pi;
}

// Draws the loop in the face's parameter plane through the parameter curves of its edges. One edge
// without such a curve, or one failed conversion, empties the whole result, because a polygon with
// a gap would falsify areas and inside tests.
std::vector<KyrSurParam> LoopParamPolygon(KyrVqEdgeDomain* loop) {
  std::vector<KyrSurParam> polygon;
  if (!loop) return polygon;
  for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
    short orientation = 1;
    KyrGeometry* geometry = nullptr;
    KyrVqEdge* edge = loop->GetCellImplGeom(k, &orientation, &geometry);
    auto* pcurve = dynamic_cast<KyrPCurve*>(geometry);
    const EdgeStretch stretch = StretchOf(edge);
    if (!pcurve || !stretch.curve) return {};
    constexpr int kSteps = 16;
    // The far end of an edge is left out, since the next edge starts there: four edges give 64
    // points. With a negative orientation the ratios go from 1 down to 1/16, which keeps the
    // points in the loop's order.
    for (int i = 0; i < kSteps; ++i) {
      const double ratio = static_cast<double>(orientation >= 0 ? i : kSteps - i) / kSteps;
      KyrCrvParam on;
      if (!stretch.curve->ConvertParam(stretch.curve, stretch.At(ratio), pcurve, on)) return {};
      polygon.push_back(pcurve->EvalParam(on));
    }
  }
  return polygon;
}

// Shoelace sum, closed by the modulo from the last point back to the first. Counterclockwise in
// (u, v) counts as positive: the unit square gives 0.5 * 2 = 1, and -1 in reverse order.
double SignedArea(const std::vector<KyrSurParam>& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KyrSurParam& a = polygon[i];
    const KyrSurParam& b = polygon[(i + 1) % polygon.size()];
    twice += a.GetU() * b.GetV() - b.GetU() * a.GetV();
  }
  return 0.5 * twice;
}

// Counts how often a ray from p towards greater u crosses the polygon; an odd number means inside.
// A point exactly on the boundary can fall either way.
bool Inside(const std::vector<KyrSurParam>& polygon, const KyrSurParam& p) {
  bool inside = false;
  // For an empty polygon j wraps round to a huge index, but the loop never runs and the answer is
  // false.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const KyrSurParam& a = polygon[i];
    const KyrSurParam& b = polygon[j];
    // Only sides whose ends lie on different sides of p in v count. This skips horizontal sides,
    // so the division never meets a zero height, and a vertex the ray passes through counts once.
    if ((a.GetV() > p.GetV()) != (b.GetV() > p.GetV()) &&
        p.GetU() < (b.GetU() - a.GetU()) * (p.GetV() - a.GetV()) / (b.GetV() - a.GetV()) + a.GetU())
      inside = !inside;
  }
  return inside;
}

// Returns the first face among the owners. Links are counted from 0, whereas the cell uses of a
// loop are counted from 1.
KyrVqFace* FaceOfLoop(KyrVqEdgeDomain* loop) {
  if (!loop) return nullptr;
  const int count = loop->GetNumberOfUpwardLinks(2);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link{};
    loop->GetUpwardLink(i, owner, link);
    if (auto* face = dynamic_cast<KyrVqFace*>(owner)) return face;
  }
  return nullptr;
}

std::vector<KyrVqEdgeDomain*> LoopsOf(KyrVqFace* face) {
  std::vector<KyrVqEdgeDomain*> loops;
  if (!face) return loops;
  for (int l = 0; l < face->GetNumberOfDownwardLinks(0); ++l) {
    KyrVqTopology* below = nullptr;
    KyrVqLinkType link{};
    face->GetDownwardLink(l, below, link);
    if (auto* loop = dynamic_cast<KyrVqEdgeDomain*>(below)) loops.push_back(loop);
  }
  return loops;
}

// Draws the polygons once, so that Contains can be asked about many points. A loop that can't be
// drawn is dropped and then sets no bound.
FaceRegion::FaceRegion(KyrVqFace* face) {
  for (KyrVqEdgeDomain* loop : LoopsOf(face)) {
    std::vector<KyrSurParam> polygon = LoopParamPolygon(loop);
    if (!polygon.empty()) loops_.emplace_back(loop->GetLocation(), std::move(polygon));
  }
}

// The parameter must lie inside each loop of location 1 and outside the others. With no loop
// drawn, any parameter is accepted.
bool FaceRegion::Contains(const KyrSurParam& param) const {
  for (const auto& [location, polygon] : loops_) {
    const bool in = Inside(polygon, param);
    if (location == 1 ? !in : in) return false;
  }
  return true;
}

// Redraws the loops at each call; for many points on one face, build a FaceRegion once instead.
bool InFace(KyrVqFace* face, const KyrSurParam& param) { return FaceRegion(face).Contains(param); }

namespace {

// The five-point Gauss-Legendre rule on [0, 1]: nodes in increasing order, weights.
constexpr double kGauss[5][2] = {
    {0.046910077030668, 0.118463442528095},
    {0.230765344947158, 0.239314335249683},
    {0.5, 0.284444444444444},
    {0.769234655052842, 0.239314335249683},
    {0.953089922969332, 0.118463442528095},
};

}  // namespace

// Green's theorem: the region's integral of g is the loop integral of F dv, F(u, v) the
// integral of g along u from a fixed u0; the loops are projected point by point, each point
// taken on the period nearest the one before so that a loop crossing the seam of a closed
// surface stays whole, and dv is read from the edge's tangent through the surface's
// derivatives, so that curved edges are followed exactly rather than by chords.
bool BoundedLimits(KyrSurface* surface, KyrSurLimits& limits) {
  // Succeeds only for limits that can be sampled by a grid. The limits may already be written when
  // the result is false, so they count only on true.
  if (!surface) return false;
  surface->GetLimits(limits);
  if (limits.IsEmpty()) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  constexpr double kUnbounded = 1e10;
  // NaN fails every comparison, so the size test alone would let it through.
  for (double bound : {lowU, lowV, highU, highV})
    if (!std::isfinite(bound) || std::fabs(bound) >= kUnbounded) return false;
  return true;
}

bool FaceParamRegion(KyrVqFace* face, KyrSurLimits& region) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return false;
  const std::vector<KyrVqEdgeDomain*> loops = LoopsOf(face);
  // The face's own box is used only when each loop can be drawn with three points or more.
  // Otherwise, or when the box is absent or empty, the limits of the whole surface take its place.
  const bool drawn = !loops.empty() && std::all_of(loops.begin(), loops.end(), [](auto* loop) {
    return LoopParamPolygon(loop).size() >= 3;
  });
  if (drawn) {
    if (const KyrSurLimits* box = face->Get2DBoundingBox(); box && !box->IsEmpty()) {
      region = *box;
      return true;
    }
  }
  return BoundedLimits(surface, region);
}

// Approximates the region by triangles whose corners are indices into points and params. A
// polyhedral surface supplies its own mesh, and n and merge then have no effect.
SurfaceDrawing DrawSurface(KyrSurface* surface, const KyrSurLimits& region, int n, double merge) {
  SurfaceDrawing drawing;
  if (!surface || region.IsEmpty() || n < 1) return drawing;
  if (auto* mesh = dynamic_cast<KyrPolyhedralSurface*>(surface)) {
    for (int k = 0; k < mesh->GetNbVertices(); ++k) {
      drawing.points.push_back(mesh->GetVertex(k));
      const KyrMathPoint2D& uv = mesh->GetVertexParam(k);
      drawing.params.push_back(KyrSurParam(uv.GetU(), uv.GetV()));
    }
    // All vertices were kept above, so the mesh's indices stay valid; only triangles are filtered,
    // by the box of their corners' parameters.
    for (int t = 0; t < mesh->GetNbElements(); ++t) {
      const std::array<int, 3>& three = mesh->GetTriangle(t);
      KyrSurLimits box;
      box.SetToEmpty();
      for (int c : three) box.AddInside(drawing.params[c]);
      if (box.IsIntersecting(region)) drawing.triangles.push_back(three);
    }
    return drawing;
  }
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      drawing.params.push_back(
          region.GetParamAt(static_cast<double>(i) / n, static_cast<double>(j) / n));
      drawing.points.push_back(surface->EvalPoint(drawing.params.back()));
    }
  // Maps each grid point to the first one within `merge` of it, so that the two sides of a seam or
  // a row collapsed at a pole share an index. Comparing only with points that map to themselves
  // keeps the map one step deep. The search is quadratic in the points: n = 16 has 289 of them and
  // up to 41616 pairs.
  std::vector<int> corner(drawing.points.size());
  for (std::size_t a = 0; a < drawing.points.size(); ++a) {
    corner[a] = static_cast<int>(a);
    for (std::size_t b = 0; b < a; ++b)
      if (corner[b] == static_cast<int>(b) &&
          drawing.points[a].DistanceTo(drawing.points[b]) <= merge) {
        corner[a] = static_cast<int>(b);
        break;
      }
  }
  // The grid is stored with j running fastest: for n = 2, point (1, 1) has index 1 * 3 + 1 = 4.
  auto at = [&](int i, int j) { return corner[i * (n + 1) + j]; };
  // Each cell is split along one diagonal. Triangles with two merged corners have no area and are
  // left out.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (const std::array<int, 3>& three :
           {std::array<int, 3>{at(i, j), at(i + 1, j), at(i + 1, j + 1)},
            std::array<int, 3>{at(i, j), at(i + 1, j + 1), at(i, j + 1)}})
        if (three[0] != three[1] && three[1] != three[2] && three[0] != three[2])
          drawing.triangles.push_back(three);
  return drawing;
}

// The Moller-Trumbore test. The result t places the hit at from + t * direction, so it counts in
// lengths of `direction`. A miss gives -1, and a triangle behind `from` also gives a negative
// value, so callers must look at the sign.
double RayThroughTriangle(const KyrMathPoint& from, const KyrMathVector& direction,
                          const KyrMathPoint& p, const KyrMathPoint& q, const KyrMathPoint& r,
                          double eps) {
  const KyrMathVector e1 = q - p, e2 = r - p;
  const KyrMathVector h = direction.Cross(e2);
  const double det = e1.Dot(h);
  // The determinant vanishes when the ray is parallel to the triangle or the triangle has no area.
  // Scaling by the lengths makes the tolerance independent of the model's size.
  if (std::fabs(det) <= eps * e1.Norm() * e2.Norm() * direction.Norm()) return -1.0;
  const KyrMathVector s = from - p;
  const double x = s.Dot(h) / det;
  // x and y are the weights of q and r at the hit. The margin keeps rounding from letting a ray
  // slip between two triangles that share a side, though it may then hit both.
  if (x < -eps || x > 1.0 + eps) return -1.0;
  const KyrMathVector k = s.Cross(e1);
  const double y = direction.Dot(k) / det;
  if (y < -eps || x + y > 1.0 + eps) return -1.0;
  return e2.Dot(k) / det;
}

// Finds parameters of the surface point closest to `point` and, among equally close ones, those
// nearest to `near`. True doesn't mean that the point lies on the surface: the remaining distance
// isn't reported, so a caller that needs it must measure it.
bool InvertOnSurface(KyrSurface* surface, const KyrMathPoint& point, const KyrSurParam* near,
                     KyrSurParam& param) {
  if (!surface) return false;
  // When the surface's own inversion succeeds, `near` plays no part; ProjectedRegionIntegral
  // shifts the result by whole periods after the call.
  if (surface->InvertPoint(point, param)) return true;
  KyrSurLimits limits;
  if (!BoundedLimits(surface, limits)) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // Gauss-Newton steps on |S(u, v) - point|^2 from `start`, kept within the limits.
  auto refine = [&](KyrSurParam at) {
    for (int step = 0; step < 30; ++step) {
      KyrMathVector su, sv;
      surface->EvalFirstDerivatives(at, su, sv);
      const KyrMathVector r = point - surface->EvalPoint(at);
      const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
      const double det = a * c - b * b;
      // Written as a negation so that NaN stops the loop too. Where su and sv are parallel or zero
      // the step has no unique solution, and the position reached so far is returned.
      if (!(det > 0.0)) break;
      const double ru = su.Dot(r), rv = sv.Dot(r);
      const double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
      // Clamping makes a step past the border slide along it. The stop test looks at the unclamped
      // step, so a solution pressed against the border can use all 30 steps.
      at.SetParams(std::clamp(at.GetU() + du, lowU, highU), std::clamp(at.GetV() + dv, lowV, highV));
      if (std::fabs(du) + std::fabs(dv) <= 1e-14 * (1.0 + std::fabs(at.GetU()) + std::fabs(at.GetV())))
        break;
    }
    return at;
  };
  // The refinement only finds a minimum near its start, so 17 by 17 samples first look for a good
  // one.
  constexpr int kGrid = 16;
  std::vector<KyrSurParam> starts;
  double best = std::numeric_limits<double>::infinity();
  KyrSurParam bestAt;
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 0; j <= kGrid; ++j) {
      const KyrSurParam at = limits.GetParamAt(static_cast<double>(i) / kGrid,
                                               static_cast<double>(j) / kGrid);
      const double d = surface->EvalPoint(at).DistanceTo(point);
      if (d < best) {
        best = d;
        bestAt = at;
      }
    }
  starts.push_back(bestAt);
  if (near) starts.push_back(*near);
  // Every grid point about as close as the best one is a start too: the sides of a seam.
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 0; j <= kGrid; ++j) {
      const KyrSurParam at = limits.GetParamAt(static_cast<double>(i) / kGrid,
                                               static_cast<double>(j) / kGrid);
      // On a cylinder closed at u = 0 and 2 pi, both borders evaluate to the same point. Starting
      // from both gives both solutions, between which `near` can choose.
      if (surface->EvalPoint(at).DistanceTo(point) <= best * (1.0 + 1e-9) + 1e-12)
        starts.push_back(at);
    }
  double closest = std::numeric_limits<double>::infinity();
  std::vector<std::pair<double, KyrSurParam>> solutions;
  for (const KyrSurParam& start : starts) {
    const KyrSurParam at = refine(start);
    const double d = surface->EvalPoint(at).DistanceTo(point);
    closest = std::min(closest, d);
    solutions.push_back({d, at});
  }
  const double slack = 1e-9 + closest * 1e-6;
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& [d, at] : solutions) {
    if (d > closest + slack) continue;
    // Without `near` this is 0 for all, and the strict comparison below keeps the first solution
    // close enough, in the order of the starts.
    const double apart = near ? std::hypot(at.GetU() - near->GetU(), at.GetV() - near->GetV()) : 0.0;
    if (apart < nearest) {
      nearest = apart;
      param = at;
    }
  }
  return true;
}

// Integrates g over the face's region in du dv, so g must include the surface's area factor if an
// integral over the real area is wanted. `area` is the region's size in parameters and `somewhere`
// its first boundary point. On false, integral and area may hold partial sums.
bool ProjectedRegionIntegral(KyrVqFace* face, const std::function<double(double, double)>& g,
                             double& integral, double& area, KyrSurParam& somewhere) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return false;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // A period of 0 marks a direction that isn't closed, in which values are left unshifted.
  const double periodU = surface->IsClosedU() ? highU - lowU : 0.0;
  const double periodV = surface->IsClosedV() ? highV - lowV : 0.0;
  // With period 10, the value 0.5 after 9.8 gives round(-0.93) = -1 and becomes 10.5, so the
  // boundary goes on across the seam instead of jumping back.
  auto nearest = [](double value, double previous, double period) {
    return period > 0.0 ? value - period * std::round((value - previous) / period) : value;
  };
  bool started = false;
  KyrSurParam previous;
  // Each call builds on the one before through `previous`, so points must be projected in running
  // order. It carries over between loops, which puts a hole on the period nearest to the loop
  // before it.
  auto project = [&](const KyrMathPoint& point, KyrSurParam& param) {
    if (!InvertOnSurface(surface, point, started ? &previous : nullptr, param)) return false;
    if (started)
      param.SetParams(nearest(param.GetU(), previous.GetU(), periodU),
                      nearest(param.GetV(), previous.GetV(), periodV));
    previous = param;
    started = true;
    return true;
  };
  double u0 = 0.0;  // set by the face's first point
  bool u0Set = false;
  auto along = [&](double u, double v) {  // F(u, v)
    constexpr double kPiece = 0.25;
    // Pieces no longer than 0.25 help the five-point rule stay accurate. The step keeps the sign:
    // u - u0 = -0.6 gives 3 pieces of -0.2.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(u - u0) / kPiece)));
    const double step = (u - u0) / pieces;
    double sum = 0.0;
    for (int p = 0; p < pieces; ++p)
      for (const auto& [x, w] : kGauss) sum += w * g(u0 + (p + x) * step, v);
    return sum * step;
  };
  integral = 0.0;
  area = 0.0;
  constexpr int kPieces = 16;  // per edge
  for (KyrVqEdgeDomain* loop : LoopsOf(face)) {
    KyrSurParam first;
    bool firstMet = false;
    for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
      short orientation = 1;
      KyrGeometry* geometry = nullptr;
      const EdgeStretch stretch = StretchOf(loop->GetCellImplGeom(k, &orientation, &geometry));
      if (!stretch.curve) return false;
      // s goes from 0 to 1 in the loop's direction, so an edge run backwards is read from its end.
      auto ratioAt = [&](double s) { return orientation >= 0 ? s : 1.0 - s; };
      if (!firstMet) {
        // The Gauss nodes never touch the ends of an edge, so the loop's start is projected on its
        // own. It serves the closing test below, and the first loop's start fixes u0 for the whole
        // face.
        if (!project(stretch.curve->EvalPoint(stretch.At(ratioAt(0.0))), first)) return false;
        if (!u0Set) {
          u0 = first.GetU();
          somewhere = first;
          u0Set = true;
        }
        firstMet = true;
      }
      // d(curve parameter) / ds along the loop's run.
      const double speed =
          (stretch.end.GetParam() - stretch.start.GetParam()) * (orientation >= 0 ? 1.0 : -1.0);
      // Sixteen pieces of five nodes make 80 projections per edge, taken with s increasing so that
      // `previous` is a close neighbour.
      for (int p = 0; p < kPieces; ++p) {
        for (const auto& [x, w] : kGauss) {
          const KyrCrvParam at = stretch.At(ratioAt((p + x) / kPieces));
          KyrSurParam q;
          if (!project(stretch.curve->EvalPoint(at), q)) return false;
          const KyrMathVector tangent = stretch.curve->EvalFirstDerivative(at) * speed;
          KyrMathVector su, sv;
          surface->EvalFirstDerivatives(q, su, sv);
          const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
          const double det = a * c - b * b;
          if (!(det > 0.0)) continue;  // a degenerate point of the surface: no measure
          // The tangent is su * du + sv * dv. Its dot products with su and sv give two equations,
          // solved here for dv, which also holds when su and sv aren't perpendicular.
          const double dv = (a * sv.Dot(tangent) - b * su.Dot(tangent)) / det;
          integral += w / kPieces * along(q.GetU(), q.GetV()) * dv;
          // The same sum for g = 1, whose integral along u is u - u0. The sign follows the loop's
          // direction, so a hole run the opposite way is subtracted.
          area += w / kPieces * (q.GetU() - u0) * dv;
        }
      }
      // A loop that ends more than half a period from its start, such as a circle once round a
      // cylinder, doesn't close in the parameter plane. Its integral would not stand for a bounded
      // region, so the result is refused.
      if (k == loop->GetNbCellUses()) {
        KyrSurParam last;
        if (!project(stretch.curve->EvalPoint(stretch.At(ratioAt(1.0))), last)) return false;
        if ((periodU > 0.0 && std::fabs(last.GetU() - first.GetU()) > 0.5 * periodU) ||
            (periodV > 0.0 && std::fabs(last.GetV() - first.GetV()) > 0.5 * periodV))
          return false;
      }
    }
  }
  return true;
}

}  // namespace KyrVqExplicitCheckGeometry
