#include "KyrSubdBoundingBoxUV.h"

#include "KyrComputeUVTolerance.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

KYR_DEFINE_POOL(KyrSubdBoundingBoxUV, kyrorxPoolTOPO, 300)

namespace {

// Fills `box` with the points of `surface` over `limits`. A plane is the box of its four
// corners and an elementary surface (or a fillet on one) knows its exact box; any other surface is
// enclosed by the boxes of its patches that meet the limits, a box that may be larger but never
// misses a point.
void FillSurfaceBox(const KyrSurface& surface, const KyrSurLimits& limits, KyrMathBox& box) {
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface)) {
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits.GetExtremities(lowU, lowV, highU, highV);
    for (double u : {lowU, highU})
      for (double v : {lowV, highV}) box.AddInside(plane->EvalPoint(KyrSurParam(u, v)));
    return;
  }
  // A rolling-ball fillet has the points and parameters of the cylinder or torus it lies on.
  const KyrSurface* shape = &surface;
  if (const auto* fillet = dynamic_cast<const KyrRollingBallFillet*>(&surface))
    shape = fillet->GetHost();
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(shape)) {
    KyrMathBox exact;
    if (elementary->GetBoundingBox(limits, exact)) box.AddInside(exact);
    return;
  }
  int countU = 0, countV = 0;
  surface.GetNumberOfPatches(countU, countV);
  for (int i = 1; i <= countU; ++i)
    for (int j = 1; j <= countV; ++j) {
      KyrSurLimits patch;
      KyrMathBox patchBox;
      if (surface.GetPatchLimits(i, j, patch) && patch.IsIntersecting(limits) &&
          surface.GetPatchBox(i, j, patchBox))
        box.AddInside(patchBox);
    }
}

}  // namespace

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
    FillSurfaceBox(*surface_, limits_, box);
    if (inflation_) box.Enlarge(0.1 * surface_->GetTolerance().GetResolution());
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
  if (limits_.IsIntersecting(other->limits_, KyrWithinResolution::Reach(10.0 * resolution)))
    return KyrSubdBooleanTrue;
  KyrSubdBoolean owned = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = KyrSubdGetBoxConfiguration(owned);
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool meet = limits_.IsIntersecting(other->limits_, KyrWithinResolution::Reach(resolution));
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
  const bool meet =
      limits_.IsIntersecting(other->limits_, KyrWithinResolution::Reach(GetFactoryResolution()));
  if (owned == KyrSubdBooleanTrue) configuration->Release();
  return meet ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Without a surface every corner keeps the 3D resolution as its tolerance, flagged unreliable.
void KyrSubdBoundingBoxUV::GetCornerTolerances(double tolerances[4], int flagsA[4],
                                               int flagsB[4]) const {
  KyrSubdBoolean owned = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = KyrSubdGetBoxConfiguration(owned);
  if (!configuration) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  for (int i = 0; i < 4; ++i) {
    tolerances[i] = resolution;
    flagsA[i] = 1;
    flagsB[i] = 1;
  }
  if (!surface_) {
    if (owned == KyrSubdBooleanTrue) configuration->Release();
    KyrOrxnull();
    return;
  }
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits_.GetExtremities(lowU, lowV, highU, highV);
  const KyrSurParam corners[4] = {KyrSurParam(lowU, lowV), KyrSurParam(highU, lowV),
                                  KyrSurParam(lowU, highV), KyrSurParam(highU, highV)};
  for (int i = 0; i < 4; ++i)
    KyrComputeUVTolerance::KyrGetUVTolerance(configuration, surface_, corners[i], resolution,
                                             tolerances[i], flagsA[i], flagsB[i]);
  if (owned == KyrSubdBooleanTrue) configuration->Release();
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
