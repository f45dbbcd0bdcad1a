#include "KyrAnalyticDraft.h"

#include <cmath>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrPlane.h"

namespace {

// Directions closer than this (the sine of their angle) are taken as parallel, or orthogonal
// for the cosine.
constexpr double kAlignment = 1e-9;

KyrMathVector Unit(KyrMathVector v) {
  v.Normalize();
  return v;
}

// +1 when the cylinder's normal points away from its axis (a right-handed frame), else -1.
double Outward(const KyrElementarySurface& surface) {
  return surface.GetFirstDirection()
                     .Cross(surface.GetSecondDirection())
                     .Dot(surface.GetThirdDirection()) > 0.0
             ? 1.0
             : -1.0;
}

// The foot of `point` on the axis of `surface`.
KyrMathPoint FootOnAxis(const KyrElementarySurface& surface, const KyrMathPoint& point) {
  const KyrMathVector& z = surface.GetThirdDirection();
  return surface.GetOrigin() + z * (point - surface.GetOrigin()).Dot(z);
}

// The host of the draft of the plane `plane`: the plane through the neutral line at `foot`
// whose normal is cos a n + sin a D; u along the neutral line n x D, v along normal x u.
KyrSurface* PlaneHost(KyrGeoFactory& factory, const KyrPlane& plane, const KyrMathVector& pull,
                      const KyrMathPoint& foot, double radians) {
  const KyrMathVector& n = plane.GetNormal();
  const KyrMathVector along = n.Cross(pull);
  const KyrMathVector normal = n * std::cos(radians) + pull * std::sin(radians);
  return factory.CreatePlane(foot, along, Unit(normal.Cross(along)));
}

// The host of the draft of the cylinder `cylinder` about its circle through `centre`: the
// cylinder itself at angle 0, else the cone of half angle |a| through that circle, its frame of
// the cylinder's handedness, opening against the side its normal leans to.
KyrSurface* CylinderHost(KyrGeoFactory& factory, const KyrCylinder& cylinder,
                         const KyrMathVector& pull, const KyrMathPoint& centre, double radians) {
  const double s = Outward(cylinder);
  const KyrMathVector& x = cylinder.GetFirstDirection();
  KyrMathAxis axis;
  if (radians == 0.0) {
    axis.Set(centre, x, cylinder.GetSecondDirection(), cylinder.GetThirdDirection());
    return factory.CreateCylinder(axis, cylinder.GetRadius());
  }
  // The cone's normal is h (X - tan|a| Z) up to its length, h its frame's handedness; with
  // h = s it is s X + tan a D when Z = -s sign(a) D.
  const KyrMathVector z = pull * (-s * (radians > 0.0 ? 1.0 : -1.0));
  const KyrMathVector y = z.Cross(x) * s;
  axis.Set(centre, x, y, z);
  return factory.CreateCone(axis, cylinder.GetRadius(), std::fabs(radians));
}

}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrAnalyticDraft, KyrSurface)

KyrAnalyticDraft* KyrAnalyticDraft::Make(KyrGeoFactory& factory, KyrSurface* reference,
                                         const KyrMathVector& pull, const KyrMathPoint& neutral,
                                         double angle) {
  if (!reference || !(std::fabs(angle) < 90.0) || !(pull.Norm() > 0.0)) return nullptr;
  const KyrMathVector d = Unit(pull);
  const double radians = angle * KyrPI / 180.0;
  KyrSurface* host = nullptr;
  KyrMathPoint foot;
  if (auto* plane = dynamic_cast<KyrPlane*>(reference)) {
    const KyrMathVector& n = plane->GetNormal();
    if (!(std::fabs(n.Dot(d)) <= kAlignment)) return nullptr;
    foot = neutral - n * (neutral - plane->GetOrigin()).Dot(n);
    host = PlaneHost(factory, *plane, Unit(d - n * n.Dot(d)), foot, radians);
  } else if (auto* cylinder = dynamic_cast<KyrCylinder*>(reference)) {
    const KyrMathVector& z = cylinder->GetThirdDirection();
    if (!(z.Cross(d).Norm() <= kAlignment)) return nullptr;
    const KyrMathPoint centre = FootOnAxis(*cylinder, neutral);
    KyrMathVector radial = neutral - centre;
    if (!(radial.Norm() > 0.0)) radial = cylinder->GetFirstDirection();
    foot = centre + Unit(radial) * cylinder->GetRadius();
    host = CylinderHost(factory, *cylinder, z * (z.Dot(d) > 0.0 ? 1.0 : -1.0), centre, radians);
  }
  if (!host) return nullptr;
  return new KyrAnalyticDraft(&factory, host, reference, d, angle, foot);
}

KyrAnalyticDraft::KyrAnalyticDraft(KyrOrxContainer* container, KyrSurface* host,
                                   KyrSurface* reference, const KyrMathVector& pull, double angle,
                                   const KyrMathPoint& neutral)
    : KyrHostedSurface<KyrDraftSurface>(container) {
  SetParts(host, reference, pull, angle, neutral);
}

KyrAnalyticDraft::KyrAnalyticDraft(KyrOrxContainer* container)
    : KyrHostedSurface<KyrDraftSurface>(container) {
  auto* host = new KyrPlane(nullptr);
  auto* reference = new KyrPlane(nullptr);
  SetParts(host, reference, KyrMathVector(0, 1, 0), 0.0, KyrMathPoint(0, 0, 0));
  host->Release();
  reference->Release();
}

KyrAnalyticDraft::~KyrAnalyticDraft() {
  if (neutralCurve_) neutralCurve_->Release();
  Hold<KyrSurface>(reference_, nullptr);
  Hold<KyrSurface>(host_, nullptr);
}

void KyrAnalyticDraft::SetParts(KyrSurface* host, KyrSurface* reference, const KyrMathVector& pull,
                                double angle, const KyrMathPoint& neutral) {
  Hold(host_, host);
  Hold(reference_, reference);
  pull_ = Unit(pull);
  angle_ = angle;
  neutral_ = neutral;
  KyrCurve* curve = nullptr;
  if (auto* cylinder = dynamic_cast<KyrCylinder*>(reference_)) {
    const KyrMathPoint centre = FootOnAxis(*cylinder, neutral_);
    const KyrMathVector first = Unit(neutral_ - centre);
    curve = new KyrCircle(nullptr, centre, first, pull_.Cross(first), cylinder->GetRadius());
  } else if (auto* plane = dynamic_cast<KyrPlane*>(reference_)) {
    curve = new KyrLine(nullptr, neutral_, Unit(plane->GetNormal().Cross(pull_)));
  }
  if (neutralCurve_) neutralCurve_->Release();
  neutralCurve_ = curve;
}

KyrDraftDefinition* KyrAnalyticDraft::NewDraftDefinition() const {
  auto* definition = new KyrDraftDefinition;
  definition->pullingDirection = pull_;
  definition->angle = angle_;
  definition->neutralCurve = neutralCurve_;
  return definition;
}

KyrCurve* KyrAnalyticDraft::NewNeutralCurve(KyrGeoFactory& factory) const {
  if (auto* circle = dynamic_cast<KyrCircle*>(neutralCurve_)) {
    return factory.CreateCircle(circle->GetCentre(),
                                KyrMathDirection(pull_.GetX(), pull_.GetY(), pull_.GetZ()),
                                circle->GetRadius());
  }
  if (auto* line = dynamic_cast<KyrLine*>(neutralCurve_))
    return factory.CreateLine(line->GetOrigin(), line->GetOrigin() + line->GetVector());
  return nullptr;
}

KyrOrxObject* KyrAnalyticDraft::NewSameType(KyrOrxContainer* container) const {
  return new KyrAnalyticDraft(container);
}

void KyrAnalyticDraft::GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const {
  for (KyrSurface* part : {host_, reference_})
    if (part) linked.push_back(part);
}
