#include "KyrAnalyticOffset.h"

#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrGeometryStream.h"
#include "KyrMathAxis.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTorus.h"

namespace {

[[noreturn]] void RefuseOffset() {
  KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kOffsetRefused,
                                          "AnalyticOffset::Make"));
}

// The axis system of `surface`.
KyrMathAxis FrameOf(const KyrElementarySurface& surface) {
  KyrMathAxis axis;
  axis.Set(surface.GetOrigin(), surface.GetFirstDirection(), surface.GetSecondDirection(),
           surface.GetThirdDirection());
  return axis;
}

// +1 when the normal of `surface` at (0, 0) points away from `centre`, else -1.
double Outward(const KyrSurface& surface, const KyrMathPoint& centre) {
  const KyrSurParam at(0.0, 0.0);
  KyrMathVector normal;
  surface.EvalNormal(at, normal);
  return normal.Dot(surface.EvalPoint(at) - centre) > 0.0 ? 1.0 : -1.0;
}

// A parameter where `surface` has a normal: (0, 0), or (0, 1) when (0, 0) is a cone's apex.
KyrSurParam RegularParam(const KyrSurface& surface) {
  KyrMathVector normal;
  return surface.EvalNormal(KyrSurParam(0.0, 0.0), normal) ? KyrSurParam(0.0, 0.0)
                                                           : KyrSurParam(0.0, 1.0);
}

// The offset of `cone` by `value` over the heights from `lowV` on: the coaxial cone of the same
// half angle whose point (u, v) is the cone's point (u, v) moved by `value` along its normal.
// The normal is one vector turned about the axis, n = c X + z Z along the generating line of
// angle 0, so the offset's origin moves by value z along the axis and its radius there grows by
// value c (its apex moves by value / sin a). Null when that radius is negative (no cone of this
// form) or when an offset towards the axis reaches it at `lowV` or below (it would pass its
// apex there and fold onto the other nappe).
KyrSurface* OffsetCone(KyrGeoFactory& factory, const KyrCone& cone, double value, double lowV) {
  const KyrSurParam at(0.0, cone.GetApexHeight() + 1.0);
  KyrMathVector normal;
  if (!cone.EvalNormal(at, normal)) return nullptr;
  const KyrMathVector& z = cone.GetThirdDirection();
  const double radial = value * normal.Dot(cone.GetFirstDirection());
  const double radius = cone.GetRadius() + radial;
  if (!(radius >= 0.0)) return nullptr;
  if (radial < 0.0 && !(radius + lowV * std::tan(cone.GetHalfAngle()) > factory.GetResolution()))
    return nullptr;
  KyrMathAxis axis;
  axis.Set(cone.GetOrigin() + z * (value * normal.Dot(z)), cone.GetFirstDirection(),
           cone.GetSecondDirection(), z);
  return factory.CreateCone(axis, radius, cone.GetHalfAngle());
}

}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrAnalyticOffset, KyrSurface)

KyrAnalyticOffset* KyrAnalyticOffset::Make(KyrGeoFactory& factory, KyrSurface* reference,
                                           double value, const KyrSurLimits* limits) {
  if (!reference || !std::isfinite(value)) RefuseOffset();
  // A surface on a host (a fillet, a draft, a chamfer, an offset) has its host's parameters,
  // points and normals: its offset lies on the offset of its host. Its record must be read
  // after the reference's, one rank above it; no rank is left above that of the offset of such
  // a surface.
  KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(reference);
  if (shape != reference &&
      reference->GetStreamPreferedRank() >= KyrGeometryStream::kOffsetOfHostedRank)
    RefuseOffset();
  KyrSurface* host = nullptr;
  if (auto* plane = dynamic_cast<KyrPlane*>(shape)) {
    host = factory.CreatePlane(plane->GetOrigin() + plane->GetNormal() * value,
                               plane->GetFirstDirection(), plane->GetSecondDirection());
  } else if (auto* cylinder = dynamic_cast<KyrCylinder*>(shape)) {
    const KyrMathVector& z = cylinder->GetThirdDirection();
    const KyrMathPoint onAxis =
        cylinder->GetOrigin() +
        z * (cylinder->EvalPoint(KyrSurParam(0, 0)) - cylinder->GetOrigin()).Dot(z);
    const double radius = cylinder->GetRadius() + Outward(*cylinder, onAxis) * value;
    host = factory.CreateCylinder(FrameOf(*cylinder), radius);
  } else if (auto* sphere = dynamic_cast<KyrSphere*>(shape)) {
    const double radius = sphere->GetRadius() + Outward(*sphere, sphere->GetOrigin()) * value;
    host = factory.CreateSphere(FrameOf(*sphere), radius);
  } else if (auto* cone = dynamic_cast<KyrCone*>(shape)) {
    KyrSurLimits over;
    if (limits && !limits->IsEmpty())
      over = *limits;
    else
      cone->GetLimits(over);
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    over.GetExtremities(lowU, lowV, highU, highV);
    host = OffsetCone(factory, *cone, value, lowV);
  } else if (auto* torus = dynamic_cast<KyrTorus*>(shape)) {
    const KyrMathPoint tubeCentre =
        torus->GetOrigin() + torus->GetFirstDirection() * torus->GetMajorRadius();
    const double radius = torus->GetMinorRadius() + Outward(*torus, tubeCentre) * value;
    host =
        factory.CreateTorus(FrameOf(*torus), torus->GetMajorRadius(), radius, torus->GetVStart());
  }
  // The factory refuses a radius not above its resolution, and a torus whose tube would reach
  // its axis.
  if (!host) RefuseOffset();
  return new KyrAnalyticOffset(&factory, host, reference);
}

KyrAnalyticOffset::KyrAnalyticOffset(KyrOrxContainer* container, KyrSurface* host,
                                     KyrSurface* reference)
    : KyrHostedSurface<KyrOffsetSurface>(container) {
  SetParts(host, reference);
}

KyrAnalyticOffset::KyrAnalyticOffset(KyrOrxContainer* container)
    : KyrHostedSurface<KyrOffsetSurface>(container) {
  auto* plane = new KyrPlane(nullptr);
  SetParts(plane, plane);
  plane->Release();
}

KyrAnalyticOffset::~KyrAnalyticOffset() {
  Hold<KyrSurface>(reference_, nullptr);
  Hold<KyrSurface>(host_, nullptr);
}

void KyrAnalyticOffset::SetParts(KyrSurface* host, KyrSurface* reference) {
  Hold(host_, host);
  Hold(reference_, reference);
  // The host's point at a regular parameter lies at the offset value along the reference's
  // normal at the same parameter.
  const KyrSurParam at = RegularParam(*reference_);
  KyrMathVector normal;
  value_ = reference_->EvalNormal(at, normal)
               ? (host_->EvalPoint(at) - reference_->EvalPoint(at)).Dot(normal)
               : 0.0;
}

KyrOrxObject* KyrAnalyticOffset::NewSameType(KyrOrxContainer* container) const {
  return new KyrAnalyticOffset(container);
}

void KyrAnalyticOffset::GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const {
  for (KyrSurface* part : {host_, reference_})
    if (part) linked.push_back(part);
}
