#include "KyrRollingBallFillet.h"

#include <cmath>

#include "KyrCircle.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrPlane.h"
#include "KyrTorus.h"

namespace {

// Directions closer than this (the sine of their angle) are taken as parallel.
constexpr double kParallelSine = 1e-9;

// The angle of `direction` in the frame (`x`, `y`), in [0, 2 pi).
double AngleIn(const KyrMathVector& direction, const KyrMathVector& x, const KyrMathVector& y) {
  double angle = std::atan2(direction.Dot(y), direction.Dot(x));
  if (angle < 0.0) angle += 2.0 * KyrPI;
  return angle;
}

// The unit vector of `v`.
KyrMathVector Unit(KyrMathVector v) {
  v.Normalize();
  return v;
}

}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrRollingBallFillet, KyrSurface)

KyrRollingBallFillet* KyrRollingBallFillet::MakeBetweenPlanes(KyrGeoFactory& factory,
                                                              KyrPlane* first, KyrPlane* second,
                                                              double radius, int firstSide,
                                                              int secondSide) {
  if (!first || !second) return nullptr;
  const KyrMathVector& n1 = first->GetNormal();
  const KyrMathVector& n2 = second->GetNormal();
  const KyrMathVector cross = n1.Cross(n2);
  const double sine = cross.Norm();
  if (!(sine > kParallelSine)) return nullptr;
  const double s1 = firstSide < 0 ? -1.0 : 1.0;
  const double s2 = secondSide < 0 ? -1.0 : 1.0;
  // The centre line: the points at the signed distances s1 r and s2 r from the two planes, found
  // in the span of the normals; the offsets o . n of the planes move it along them.
  const double c = n1.Dot(n2);
  const double h1 = s1 * radius + (first->GetOrigin() - KyrMathPoint(0, 0, 0)).Dot(n1);
  const double h2 = s2 * radius + (second->GetOrigin() - KyrMathPoint(0, 0, 0)).Dot(n2);
  const double det = 1.0 - c * c;
  const double a = (h1 - c * h2) / det;
  const double b = (h2 - c * h1) / det;
  const KyrMathPoint centre = KyrMathPoint(0, 0, 0) + n1 * a + n2 * b;
  // Angle 0 at the contact with the first plane; the axis turned so that the contact with the
  // second lies a half turn or less further on.
  const KyrMathVector x = n1 * -s1;
  const KyrMathVector z = cross * (s1 * s2 / sine);
  const KyrMathVector y = z.Cross(x);
  KyrMathAxis axis;
  axis.Set(centre, x, y, z);
  KyrCylinder* host = factory.CreateCylinder(axis, radius);
  if (!host) return nullptr;
  return new KyrRollingBallFillet(&factory, host, first, second);
}

KyrRollingBallFillet* KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(
    KyrGeoFactory& factory, KyrPlane* plane, KyrCylinder* cylinder, double radius, int planeSide,
    int cylinderSide) {
  if (!plane || !cylinder) return nullptr;
  const KyrMathVector& n = plane->GetNormal();
  const KyrMathVector& a = cylinder->GetThirdDirection();
  if (!(n.Cross(a).Norm() <= kParallelSine)) return nullptr;
  const double sp = planeSide < 0 ? -1.0 : 1.0;
  // The cylinder's normal points away from its axis in a right-handed frame.
  const double handed =
      cylinder->GetFirstDirection().Cross(cylinder->GetSecondDirection()).Dot(a) > 0 ? 1.0 : -1.0;
  const double outside = (cylinderSide < 0 ? -1.0 : 1.0) * handed;
  const double major = cylinder->GetRadius() + outside * radius;
  if (!(major > radius)) return nullptr;
  // The tube's centres lie at the height s r over the plane, about the cylinder's axis. The
  // torus's axis is turned so that the tube angle grows from the plane's contact to the
  // cylinder's by a quarter turn: with the axis along sigma n the plane's contact lies at
  // -s sigma pi / 2 and the cylinder's at pi (ball outside) or 0 (inside).
  const KyrMathPoint& axisPoint = cylinder->GetOrigin();
  const KyrMathPoint foot = axisPoint + n * ((plane->GetOrigin() - axisPoint).Dot(n));
  const KyrMathPoint origin = foot + n * (sp * radius);
  const double sigma = -sp * outside;
  const KyrMathVector z = n * sigma;
  const KyrMathVector x =
      Unit(cylinder->GetFirstDirection() - z * cylinder->GetFirstDirection().Dot(z));
  const KyrMathVector y = z.Cross(x);
  const double planeContact = -sp * sigma * KyrPI / 2.0;
  KyrMathAxis axis;
  axis.Set(origin, x, y, z);
  KyrTorus* host = factory.CreateTorus(axis, major, radius, planeContact - 0.75 * KyrPI);
  if (!host) return nullptr;
  return new KyrRollingBallFillet(&factory, host, plane, cylinder);
}

KyrRollingBallFillet::KyrRollingBallFillet(KyrOrxContainer* container, KyrElementarySurface* host,
                                           KyrSurface* first, KyrSurface* second)
    : KyrFilletSurface(container) {
  SetParts(host, first, second);
}

KyrRollingBallFillet::KyrRollingBallFillet(KyrOrxContainer* container)
    : KyrFilletSurface(container) {
  auto* blank = new KyrCylinder(nullptr);
  SetParts(blank, nullptr, nullptr);
  blank->Release();
}

KyrRollingBallFillet::~KyrRollingBallFillet() {
  if (spine_) spine_->Release();
  Hold<KyrSurface>(second_, nullptr);
  Hold<KyrSurface>(first_, nullptr);
  Hold<KyrElementarySurface>(host_, nullptr);
}

void KyrRollingBallFillet::SetParts(KyrElementarySurface* host, KyrSurface* first,
                                    KyrSurface* second) {
  Hold(host_, host);
  Hold(first_, first);
  Hold(second_, second);
  KyrCurve* spine = nullptr;
  if (auto* torus = dynamic_cast<KyrTorusSurface*>(host_))
    spine = new KyrCircle(nullptr, torus->GetOrigin(), torus->GetFirstDirection(),
                          torus->GetSecondDirection(), torus->GetMajorRadius());
  else
    spine = new KyrLine(nullptr, host_->GetOrigin(), host_->GetThirdDirection());
  if (spine_) spine_->Release();
  spine_ = spine;
}

void KyrRollingBallFillet::GetContactParams(double& first, double& second) const {
  // The foot on each support of the ball's centre at the host's parameter origin, read as the
  // section parameter in the host's frame.
  const auto* torus = dynamic_cast<const KyrTorusSurface*>(host_);
  const KyrMathPoint centre =
      torus ? host_->GetOrigin() + host_->GetFirstDirection() * torus->GetMajorRadius()
            : host_->GetOrigin();
  const KyrMathVector& across = torus ? host_->GetThirdDirection() : host_->GetSecondDirection();
  double angles[2] = {0.0, 0.0};
  KyrSurface* supports[2] = {first_, second_};
  for (int i = 0; i < 2; ++i) {
    KyrSurParam foot;
    if (!supports[i] || !supports[i]->InvertPoint(centre, foot)) continue;
    angles[i] = AngleIn(supports[i]->EvalPoint(foot) - centre, host_->GetFirstDirection(), across);
  }
  if (const auto* t = dynamic_cast<const KyrTorus*>(host_)) {
    const double start = t->GetVStart();
    angles[0] =
        start + std::fmod(std::fmod(angles[0] - start, 2.0 * KyrPI) + 2.0 * KyrPI, 2.0 * KyrPI);
  }
  double sweep = std::fmod(angles[1] - angles[0], 2.0 * KyrPI);
  if (sweep < 0.0) sweep += 2.0 * KyrPI;
  first = angles[0];
  second = angles[0] + sweep;
}

double KyrRollingBallFillet::GetRadius() const {
  if (const auto* torus = dynamic_cast<const KyrTorusSurface*>(host_))
    return torus->GetMinorRadius();
  if (const auto* cylinder = dynamic_cast<const KyrCylinderSurface*>(host_))
    return cylinder->GetRadius();
  return 0.0;
}

int KyrRollingBallFillet::GetConvexity() const {
  const auto* torus = dynamic_cast<const KyrTorusSurface*>(host_);
  const auto* seamed = dynamic_cast<const KyrTorus*>(host_);
  const KyrSurParam param(0.0, seamed ? seamed->GetVStart() : 0.0);
  const KyrMathPoint point = host_->EvalPoint(param);
  const KyrMathPoint centre =
      torus ? host_->GetOrigin() + host_->GetFirstDirection() * torus->GetMajorRadius()
            : host_->GetOrigin();
  KyrMathVector normal;
  if (!host_->EvalNormal(param, normal)) return 0;
  return normal.Dot(point - centre) > 0.0 ? -1 : 1;
}

KyrSurface* KyrRollingBallFillet::GetSupport(int index) const {
  return index == 0 ? first_ : index == 1 ? second_ : nullptr;
}

KyrMathPoint KyrRollingBallFillet::EvalPoint(const KyrSurParam& param) const {
  return host_->EvalPoint(param);
}

void KyrRollingBallFillet::EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                                                KyrMathVector& dv) const {
  host_->EvalFirstDerivatives(param, du, dv);
}

void KyrRollingBallFillet::EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu,
                                                 KyrMathVector& duv, KyrMathVector& dvv) const {
  host_->EvalSecondDerivatives(param, duu, duv, dvv);
}

bool KyrRollingBallFillet::InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const {
  return host_->InvertPoint(point, param);
}

void KyrRollingBallFillet::GetLimits(KyrSurLimits& limits) const { host_->GetLimits(limits); }

bool KyrRollingBallFillet::IsClosedU() const { return host_->IsClosedU(); }

bool KyrRollingBallFillet::IsClosedV() const { return host_->IsClosedV(); }

KyrSurface* KyrRollingBallFillet::GetCanonicalSurface() { return host_; }

double KyrRollingBallFillet::GetParamTransformationScale() const {
  return host_->GetParamTransformationScale();
}

void KyrRollingBallFillet::GetNumberOfPatches(int& countU, int& countV) const {
  host_->GetNumberOfPatches(countU, countV);
}

bool KyrRollingBallFillet::GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const {
  return host_->GetPatchLimits(indexU, indexV, limits);
}

bool KyrRollingBallFillet::GetPatchBox(int indexU, int indexV, KyrMathBox& box) const {
  return host_->GetPatchBox(indexU, indexV, box);
}

void KyrRollingBallFillet::GetPatchOfParam(const KyrSurParam& param, int& indexU,
                                           int& indexV) const {
  host_->GetPatchOfParam(param, indexU, indexV);
}

KyrOrxObject* KyrRollingBallFillet::NewSameType(KyrOrxContainer* container) const {
  return new KyrRollingBallFillet(container);
}

void KyrRollingBallFillet::GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const {
  for (KyrSurface* part : {static_cast<KyrSurface*>(host_), first_, second_})
    if (part) linked.push_back(part);
}
