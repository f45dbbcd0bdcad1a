#include "KyrSubdBoundingBoxUV.h"

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

KYR_DEFINE_POOL(KyrSubdBoundingBoxUV, kyrorxPoolTOPO, 300)

KyrSubdBoundingBoxUV::KyrSubdBoundingBoxUV(const KyrSurLimits& limits, KyrSurface* surface)
    : limits_(limits), surface_(surface), surfaceTag_(surface ? surface->GetTag() : 0) {}

KyrSubdBoundingBoxUV::~KyrSubdBoundingBoxUV() { delete boxXYZ_; }

void KyrSubdBoundingBoxUV::SetBoxXYZ(KyrSubdBoundingBoxXYZ* box) {
  if (box == boxXYZ_) return;
  delete boxXYZ_;
  boxXYZ_ = box;
}

bool KyrSubdBoundingBoxUV::IsMadeFor(const KyrSurface* surface) const {
  return surface && surface == surface_ && surface->GetTag() == surfaceTag_;
}

int KyrSubdBoundingBoxUV::GetDynamicMemoryBytes() const {
  return boxXYZ_ ? static_cast<int>(sizeof(KyrSubdBoundingBoxXYZ)) : 0;
}

KyrSubdBoundingBoxXYZ* KyrSubdBoundingBoxUV::ComputeBoxXYZ() {
  if (boxXYZ_) return boxXYZ_;
  KyrMathBox box;
  if (surface_ && !limits_.IsEmpty()) {
    const auto* plane = dynamic_cast<const KyrPlane*>(surface_);
    if (!plane)
      KYR_NOT_YET_BUILT("KyrSubdBoundingBoxUV::ComputeBoxXYZ (a surface other than a plane)");
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits_.GetExtremities(lowU, lowV, highU, highV);
    for (double u : {lowU, highU})
      for (double v : {lowV, highV}) box.AddInside(plane->EvalPoint(KyrSurParam(u, v)));
    if (inflation_) box.Enlarge(0.1 * plane->GetTolerance().GetResolution());
  }
  boxXYZ_ = new KyrSubdBoundingBoxXYZ(box);
  return boxXYZ_;
}

KyrSubdBoundingBoxUV::KyrSubdBoundingBoxUV() { limits_.SetToEmpty(); }

KyrSubdBoolean KyrSubdBoundingBoxUV::IsEmpty() const {
  return limits_.IsEmpty() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdBoundingBoxUV::Inflate(double margin) {
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_.GetExtremities(lowU, lowV, highU, highV);
  limits_.AddInside(KyrSurParam(lowU - margin, lowV - margin));
  limits_.AddInside(KyrSurParam(highU + margin, highV + margin));
  SetBoxXYZ(nullptr);
}

KyrSubdBoolean KyrSubdBoundingBoxUV::IsContaining(const KyrSurParam& param,
                                                  double tolerance) const {
  return limits_.IsContaining(param, tolerance) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The platform's surfaces are exact and analytic: limits that do not meet in the parameter
// plane do not meet on the surface, so the test at the 3D resolution is the limits' test at the
// surface's parameter resolution, which the factory resolution bounds.
KyrSubdBoolean KyrSubdBoundingBoxUV::IsIntersecting(const KyrSubdBoundingBoxUV* other) const {
  if (!other) {
    KyrOrxnull();
    return KyrSubdBooleanUnset;
  }
  const double resolution = GetFactoryResolution();
  if (limits_.IsIntersecting(other->limits_, 10.0 * resolution)) return KyrSubdBooleanTrue;
  KyrSubdBoolean owned = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = KyrSubdGetBoxConfiguration(owned);
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool meet = limits_.IsIntersecting(other->limits_, resolution);
  if (owned == KyrSubdBooleanTrue) configuration->Release();
  return meet ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdBoundingBoxUV::IsIntersectingWithTolerance(const KyrSubdBoundingBoxUV* other,
                                                                 double tolerance) const {
  if (!other) {
    KyrOrxnull();
    return KyrSubdBooleanUnset;
  }
  if (!limits_.IsIntersecting(other->limits_, tolerance)) return KyrSubdBooleanFalse;
  KyrSubdBoolean owned = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = KyrSubdGetBoxConfiguration(owned);
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool meet = limits_.IsIntersecting(other->limits_, GetFactoryResolution());
  if (owned == KyrSubdBooleanTrue) configuration->Release();
  return meet ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdBoundingBoxUV::GetCornerTolerances(double[4], int[4], int[4]) const {
  KYR_NOT_YET_BUILT("KyrSubdBoundingBoxUV::GetCornerTolerances");
}

// The display is made while the platform sends the events of implicitly made objects; the
// former state of that switch comes back on every exit.
void KyrSubdBoundingBoxUV::Visu(int slot, int mode, int) const {
  if (limits_.IsEmpty()) return;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(static_cast<short>(slot));
  if (!factory || !garbage || !surface_) {
    KyrOrxnull();
    return;
  }
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_.GetExtremities(lowU, lowV, highU, highV);
  const double resolution = GetFactoryResolution();
  const bool events = KyrOrxDebug::EventsOnImplicit();
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    if (mode == 1) {
      // A plane through each of two opposite corners, across the surface's normal there.
      for (const KyrSurParam& corner : {KyrSurParam(lowU, lowV), KyrSurParam(highU, highV)}) {
        KyrMathVector normal;
        if (!surface_->EvalNormal(corner, normal)) KyrSubdBlockThrowInternalError();
        garbage->Append(
            factory->CreatePlane(surface_->EvalPoint(corner), KyrMathDirection(normal)));
      }
    }
    const KyrSurParam corners[4] = {KyrSurParam(lowU, lowV), KyrSurParam(highU, lowV),
                                    KyrSurParam(highU, highV), KyrSurParam(lowU, highV)};
    const double lengths[4] = {highU - lowU, highV - lowV, highU - lowU, highV - lowV};
    for (int side = 0; side < 4; ++side)
      if (lengths[side] > resolution)
        garbage->Append(factory->CreatePLine(surface_, corners[side], corners[(side + 1) % 4]));
  } catch (...) {
    KyrOrxDebug::SetEventsOnImplicit(events);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(events);
}
