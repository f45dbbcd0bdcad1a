#include "KyrAnalyticOffset.h"

#include <cmath>

#include "KyrCylinder.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathAxis.h"
#include "KyrPlane.h"
#include "KyrSphere.h"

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

}  // namespace

KYR_GEOMETRY_DEFINE_META(KyrAnalyticOffset, KyrSurface)

KyrAnalyticOffset* KyrAnalyticOffset::Make(KyrGeoFactory& factory, KyrSurface* reference,
                                           double value) {
  if (!reference || !std::isfinite(value)) RefuseOffset();
  // A surface on a host is refused though its host may be one of these: its record ranks with
  // the offset's, which must be read after its reference's.
  KyrSurface* shape = reference;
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
  }
  // The factory refuses a radius not above its resolution.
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
  // The host's point at (0, 0) lies at the offset value along the reference's normal at the
  // same parameters.
  const KyrSurParam at(0.0, 0.0);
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
