#include "KyrPolyhedralSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"

namespace {
// The closest point to `p` on the triangle (a, b, c), with its barycentric weights of b and c.
KyrMathPoint ClosestOnTriangle(const KyrMathPoint& p, const KyrMathPoint& a, const KyrMathPoint& b,
                               const KyrMathPoint& c, double& wb, double& wc) {
  const KyrMathVector ab = b - a;
  const KyrMathVector ac = c - a;
  const KyrMathVector ap = p - a;
  const double d1 = ab.Dot(ap);
  const double d2 = ac.Dot(ap);
  if (d1 <= 0.0 && d2 <= 0.0) {
    wb = wc = 0.0;
    return a;
  }
  const KyrMathVector bp = p - b;
  const double d3 = ab.Dot(bp);
  const double d4 = ac.Dot(bp);
  if (d3 >= 0.0 && d4 <= d3) {
    wb = 1.0;
    wc = 0.0;
    return b;
  }
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
    wb = d1 / (d1 - d3);
    wc = 0.0;
    return a + ab * wb;
  }
  const KyrMathVector cp = p - c;
  const double d5 = ab.Dot(cp);
  const double d6 = ac.Dot(cp);
  if (d6 >= 0.0 && d5 <= d6) {
    wb = 0.0;
    wc = 1.0;
    return c;
  }
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
    wb = 0.0;
    wc = d2 / (d2 - d6);
    return a + ac * wc;
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
    wc = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    wb = 1.0 - wc;
    return b + (c - b) * wc;
  }
  const double denom = 1.0 / (va + vb + vc);
  wb = vb * denom;
  wc = vc * denom;
  return a + ab * wb + ac * wc;
}

// Twice the signed area of the parameter triangle (p, q, r).
double Cross2D(const KyrMathPoint2D& p, const KyrMathPoint2D& q, const KyrMathPoint2D& r) {
  return (q.GetU() - p.GetU()) * (r.GetV() - p.GetV()) -
         (q.GetV() - p.GetV()) * (r.GetU() - p.GetU());
}
}  // namespace

KyrPolyhedralSurface::KyrPolyhedralSurface(KyrOrxContainer* container) : KyrSurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrPolyhedralSurface, KyrSurface)

KyrPolyhedralSurface* KyrPolyhedralSurface::Create(
    KyrGeoFactory* factory, const std::vector<KyrMathPoint>& points,
    const std::vector<KyrMathPoint2D>& params, const std::vector<std::array<int, 3>>& triangles) {
  if (!factory || !IsValidMesh(points, params, triangles)) return nullptr;
  auto* mesh = new KyrPolyhedralSurface(factory);
  mesh->points_ = points;
  mesh->params_ = params;
  mesh->triangles_ = triangles;
  return mesh;
}

bool KyrPolyhedralSurface::IsValidMesh(const std::vector<KyrMathPoint>& points,
                                       const std::vector<KyrMathPoint2D>& params,
                                       const std::vector<std::array<int, 3>>& triangles) {
  if (triangles.empty() || points.size() != params.size()) return false;
  const int count = static_cast<int>(points.size());
  for (const std::array<int, 3>& t : triangles) {
    for (int index : t)
      if (index < 0 || index >= count) return false;
    if (Cross2D(params[t[0]], params[t[1]], params[t[2]]) == 0.0) return false;
    const KyrMathVector normal = (points[t[1]] - points[t[0]]).Cross(points[t[2]] - points[t[0]]);
    if (normal.SquareNorm() == 0.0) return false;
  }
  return true;
}

void KyrPolyhedralSurface::GetBox(KyrMathBox& box) const {
  box.SetToEmpty();
  for (const KyrMathPoint& p : points_) box.AddInside(p);
}

double KyrPolyhedralSurface::GetArea() const {
  double area = 0.0;
  for (const std::array<int, 3>& t : triangles_)
    area += 0.5 * (points_[t[1]] - points_[t[0]]).Cross(points_[t[2]] - points_[t[0]]).Norm();
  return area;
}

void KyrPolyhedralSurface::AddSurface(KyrSurface* surface, KyrSurface* reference) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  surfaces_.push_back({surface, reference});
}

KyrSurface* KyrPolyhedralSurface::GetFirstSurface() const { return GetSurface(1); }

KyrSurface* KyrPolyhedralSurface::GetSurface(int index) const {
  if (index < 1 || index > GetNbSurfaces()) return nullptr;
  return surfaces_[index - 1].surface;
}

KyrSurface* KyrPolyhedralSurface::GetReferenceSurface(int index) const {
  if (index < 1 || index > GetNbSurfaces()) return nullptr;
  return surfaces_[index - 1].reference;
}

int KyrPolyhedralSurface::TriangleOfParam(const KyrSurParam& param, double& a, double& b) const {
  const KyrMathPoint2D uv(param.GetU(), param.GetV());
  int best = -1;
  double bestLowest = -std::numeric_limits<double>::infinity();
  for (int i = 0; i < GetNbElements(); ++i) {
    const std::array<int, 3>& t = triangles_[i];
    const KyrMathPoint2D& p0 = params_[t[0]];
    const KyrMathPoint2D& p1 = params_[t[1]];
    const KyrMathPoint2D& p2 = params_[t[2]];
    const double whole = Cross2D(p0, p1, p2);
    const double wa = Cross2D(p0, uv, p2) / whole;
    const double wb = Cross2D(p0, p1, uv) / whole;
    const double lowest = std::min({1.0 - wa - wb, wa, wb});
    if (lowest > bestLowest) {
      bestLowest = lowest;
      best = i;
      a = wa;
      b = wb;
    }
    if (lowest >= 0.0) break;
  }
  return best;
}

KyrMathPoint KyrPolyhedralSurface::EvalPoint(const KyrSurParam& param) const {
  double a = 0.0;
  double b = 0.0;
  const int i = TriangleOfParam(param, a, b);
  if (i < 0) return KyrMathPoint();
  const std::array<int, 3>& t = triangles_[i];
  const KyrMathPoint& p0 = points_[t[0]];
  return p0 + (points_[t[1]] - p0) * a + (points_[t[2]] - p0) * b;
}

void KyrPolyhedralSurface::EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                                                KyrMathVector& dv) const {
  double a = 0.0;
  double b = 0.0;
  const int i = TriangleOfParam(param, a, b);
  du = KyrMathVector();
  dv = KyrMathVector();
  if (i < 0) return;
  const std::array<int, 3>& t = triangles_[i];
  const KyrMathVector e1 = points_[t[1]] - points_[t[0]];
  const KyrMathVector e2 = points_[t[2]] - points_[t[0]];
  // (u, v) - uv0 = M (a, b) with M's columns the parameter edges; (a, b) = M^-1 ((u, v) - uv0).
  const double m00 = params_[t[1]].GetU() - params_[t[0]].GetU();
  const double m10 = params_[t[1]].GetV() - params_[t[0]].GetV();
  const double m01 = params_[t[2]].GetU() - params_[t[0]].GetU();
  const double m11 = params_[t[2]].GetV() - params_[t[0]].GetV();
  const double det = m00 * m11 - m01 * m10;
  // da/du, db/du, da/dv, db/dv.
  const double aU = m11 / det;
  const double bU = -m10 / det;
  const double aV = -m01 / det;
  const double bV = m00 / det;
  du = e1 * aU + e2 * bU;
  dv = e1 * aV + e2 * bV;
}

void KyrPolyhedralSurface::EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu,
                                                 KyrMathVector& duv, KyrMathVector& dvv) const {
  duu = KyrMathVector();
  duv = KyrMathVector();
  dvv = KyrMathVector();
}

bool KyrPolyhedralSurface::InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const {
  double best = std::numeric_limits<double>::infinity();
  for (const std::array<int, 3>& t : triangles_) {
    double wb = 0.0;
    double wc = 0.0;
    const KyrMathPoint closest =
        ClosestOnTriangle(point, points_[t[0]], points_[t[1]], points_[t[2]], wb, wc);
    const double distance = closest.SquareDistanceTo(point);
    if (distance >= best) continue;
    best = distance;
    const double wa = 1.0 - wb - wc;
    param.SetParams(
        wa * params_[t[0]].GetU() + wb * params_[t[1]].GetU() + wc * params_[t[2]].GetU(),
        wa * params_[t[0]].GetV() + wb * params_[t[1]].GetV() + wc * params_[t[2]].GetV());
  }
  return true;
}

void KyrPolyhedralSurface::GetLimits(KyrSurLimits& limits) const {
  if (params_.empty()) {
    limits = KyrSurLimits();
    return;
  }
  double lowU = params_[0].GetU();
  double highU = lowU;
  double lowV = params_[0].GetV();
  double highV = lowV;
  for (const KyrMathPoint2D& uv : params_) {
    lowU = std::min(lowU, uv.GetU());
    highU = std::max(highU, uv.GetU());
    lowV = std::min(lowV, uv.GetV());
    highV = std::max(highV, uv.GetV());
  }
  limits = KyrSurLimits(lowU, lowV, highU, highV);
}

bool KyrPolyhedralSurface::IsClosedU() const { return false; }

bool KyrPolyhedralSurface::IsClosedV() const { return false; }

KyrSurface* KyrPolyhedralSurface::GetCanonicalSurface() { return this; }

KyrSurface* KyrPolyhedralSurface::GetUnderlyingSurface() { return nullptr; }

double KyrPolyhedralSurface::GetParamTransformationScale() const { return 1.0; }

void KyrPolyhedralSurface::GetNumberOfPatches(int& countU, int& countV) const {
  countU = 1;
  countV = 1;
}

bool KyrPolyhedralSurface::GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const {
  if (indexU != 1 || indexV != 1) return false;
  GetLimits(limits);
  return true;
}

bool KyrPolyhedralSurface::GetPatchBox(int indexU, int indexV, KyrMathBox& box) const {
  if (indexU != 1 || indexV != 1) return false;
  GetBox(box);
  return true;
}

void KyrPolyhedralSurface::GetPatchOfParam(const KyrSurParam&, int& indexU, int& indexV) const {
  indexU = 1;
  indexV = 1;
}

unsigned int KyrPolyhedralSurface::GetVolatileType() const { return kTypeCode; }

KyrOrxObject* KyrPolyhedralSurface::NewSameType(KyrOrxContainer* container) const {
  return new KyrPolyhedralSurface(container);
}

void KyrPolyhedralSurface::GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const {
  for (const Carried& carried : surfaces_) {
    linked.push_back(carried.surface);
    if (carried.reference) linked.push_back(carried.reference);
  }
}
