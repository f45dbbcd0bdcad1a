#include "KyrMathPlane.h"
#include "KyrPlane.h"

void KyrPlane::GetMathPlane(KyrMathPlane& plane) const {
  plane.Set(origin_, KyrMathDirection(normal_));
}

bool KyrPlane::IsClosedU() const { return false; }

bool KyrPlane::IsClosedV() const { return false; }

KyrSurface* KyrPlane::GetCanonicalSurface() { return this; }

KyrSurface* KyrPlane::GetUnderlyingSurface() { return this; }

double KyrPlane::GetParamTransformationScale() const { return 1.0; }

void KyrPlane::GetNumberOfPatches(int& countU, int& countV) const {
  countU = 1;
  countV = 1;
}

bool KyrPlane::GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const {
  if (indexU != 1 || indexV != 1) return false;
  GetLimits(limits);
  return true;
}

// The box of the single patch: the plane's maximal limits are a rectangle, and the plane maps it
// onto a parallelogram whose box is that of its four corners.
bool KyrPlane::GetPatchBox(int indexU, int indexV, KyrMathBox& box) const {
  if (indexU != 1 || indexV != 1) return false;
  KyrSurLimits limits;
  GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  KyrMathBox result(EvalPoint(KyrSurParam(lowU, lowV)), EvalPoint(KyrSurParam(highU, highV)));
  result.AddInside(EvalPoint(KyrSurParam(lowU, highV)));
  result.AddInside(EvalPoint(KyrSurParam(highU, lowV)));
  box = result;
  return true;
}

void KyrPlane::GetPatchOfParam(const KyrSurParam&, int& indexU, int& indexV) const {
  indexU = 1;
  indexV = 1;
}
