#include "KyrAnalyticChamfer.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"
#include "KyrPlane.h"

namespace {

// Directions closer than this (the sine of their angle) are taken as parallel.
constexpr double kParallelSine = 1e-9;

KyrMathVector Unit(KyrMathVector v) {
  v.Normalize();
  return v;
}

// The angle between `a` and `b`, in [0, pi].
double AngleOf(const KyrMathVector& a, const KyrMathVector& b) {
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// The point of the line where the planes `a` and `b` meet that lies nearest `near`; false for
// planes parallel within kParallelSine.
bool PointOnBoth(const KyrPlane& a, const KyrPlane& b, const KyrMathPoint& near,
                 KyrMathPoint& point) {
  const KyrMathVector& na = a.GetNormal();
  const KyrMathVector& nb = b.GetNormal();
  if (!(na.Cross(nb).Norm() > kParallelSine)) return false;
  const double c = na.Dot(nb);
  const double ra = (a.GetOrigin() - near).Dot(na);
  const double rb = (b.GetOrigin() - near).Dot(nb);
  const double det = 1.0 - c * c;
  point = near + na * ((ra - c * rb) / det) + nb * ((rb - c * ra) / det);
  return true;
}

bool IsSectionCode(int code) { return code == 3 || code == 4 || code == 7; }

}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrAnalyticChamfer, KyrSurface)

KyrAnalyticChamfer* KyrAnalyticChamfer::MakeBetweenPlanes(KyrGeoFactory& factory,
                                                          KyrPlane* support0, KyrPlane* support1,
                                                          int side0, int side1, int code,
                                                          double first, double second) {
  if (!support0 || !support1 || !IsSectionCode(code) || !std::isfinite(first) ||
      !std::isfinite(second))
    return nullptr;
  const KyrMathVector& n0 = support0->GetNormal();
  const KyrMathVector& n1 = support1->GetNormal();
  KyrMathPoint edge;
  if (!PointOnBoth(*support0, *support1, support0->GetOrigin(), edge)) return nullptr;
  const KyrMathVector along = Unit(n0.Cross(n1));
  // Each support's face runs from the edge line into the other support's material.
  KyrMathVector t0 = Unit(n0.Cross(along));
  if (t0.Dot(n1) * (side1 < 0 ? -1.0 : 1.0) < 0.0) t0 = t0 * -1.0;
  KyrMathVector t1 = Unit(n1.Cross(along));
  if (t1.Dot(n0) * (side0 < 0 ? -1.0 : 1.0) < 0.0) t1 = t1 * -1.0;
  const double opening = AngleOf(t0, t1);
  // The triangle of the edge line and the band's two lines: its angle at the edge is the
  // opening, its sides along the supports the two distances.
  double d0 = first;
  double d1 = second;
  if (code != 3) {
    if (!(second > 0.0 && second + opening < KyrPI)) return nullptr;
    if (code == 4) {
      d1 = d0 * std::sin(second) / std::sin(opening + second);
    } else {
      d0 = first * std::sin(opening + second) / std::sin(opening);
      d1 = first * std::sin(second) / std::sin(opening);
    }
  }
  const double resolution = factory.GetResolution();
  if (!(d0 > resolution) || !(d1 > resolution)) return nullptr;
  const KyrMathPoint a = edge + t0 * d0;
  const KyrMathPoint b = edge + t1 * d1;
  const KyrMathVector across = Unit(b - a);
  // u along the edge, turned so that the normal u x v points towards the edge line.
  const KyrMathVector u = along.Cross(across).Dot(edge - a) > 0.0 ? along : along * -1.0;
  KyrPlane* host = factory.CreatePlane(a, u, across);
  if (!host) return nullptr;
  return new KyrAnalyticChamfer(&factory, host, support0, support1, code);
}

KyrAnalyticChamfer::KyrAnalyticChamfer(KyrOrxContainer* container, KyrSurface* host,
                                       KyrSurface* support0, KyrSurface* support1, int code)
    : KyrHostedSurface<KyrProceduralFilletSurface>(container) {
  SetParts(host, support0, support1, code);
}

KyrAnalyticChamfer::KyrAnalyticChamfer(KyrOrxContainer* container)
    : KyrHostedSurface<KyrProceduralFilletSurface>(container) {
  auto* plane = new KyrPlane(nullptr);
  SetParts(plane, nullptr, nullptr, 3);
  plane->Release();
}

KyrAnalyticChamfer::~KyrAnalyticChamfer() {
  Hold<KyrSurface>(supports_[1], nullptr);
  Hold<KyrSurface>(supports_[0], nullptr);
  Hold<KyrSurface>(host_, nullptr);
}

void KyrAnalyticChamfer::SetParts(KyrSurface* host, KyrSurface* support0, KyrSurface* support1,
                                  int code) {
  Hold(host_, host);
  Hold(supports_[0], support0);
  Hold(supports_[1], support1);
  code_ = code;
  values_[0] = values_[1] = 0.0;
  auto* plane = dynamic_cast<KyrPlane*>(host_);
  auto* s0 = dynamic_cast<KyrPlane*>(supports_[0]);
  auto* s1 = dynamic_cast<KyrPlane*>(supports_[1]);
  KyrMathPoint edge, a, b;
  if (!plane || !s0 || !s1 || !PointOnBoth(*s0, *s1, plane->GetOrigin(), edge) ||
      !PointOnBoth(*plane, *s0, edge, a) || !PointOnBoth(*plane, *s1, edge, b))
    return;
  values_[0] = code_ == 7 ? (b - a).Norm() : (a - edge).Norm();
  values_[1] = code_ == 3 ? (b - edge).Norm() : AngleOf(edge - a, b - a);
}

KyrSurface* KyrAnalyticChamfer::GetSupportSurface(int side) const {
  return side == 0 || side == 1 ? supports_[side] : nullptr;
}

bool KyrAnalyticChamfer::GetSection(int& code, double& first, double& second) const {
  code = code_;
  first = values_[0];
  second = values_[1];
  return true;
}

KyrOrxObject* KyrAnalyticChamfer::NewSameType(KyrOrxContainer* container) const {
  return new KyrAnalyticChamfer(container);
}

void KyrAnalyticChamfer::GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const {
  for (KyrSurface* part : {host_, supports_[0], supports_[1]})
    if (part) linked.push_back(part);
}
