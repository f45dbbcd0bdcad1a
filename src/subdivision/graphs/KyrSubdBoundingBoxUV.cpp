#include "KyrSubdBoundingBoxUV.h"

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

KYR_DEFINE_POOL(KyrSubdBoundingBoxUV, kyrorxPoolTOPO, 100)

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
  if (!surface_) KyrSubdBlockThrowInternalError(0x2000d);
  const auto* plane = dynamic_cast<const KyrPlane*>(surface_);
  if (!plane) KYR_NOT_YET_BUILT("KyrSubdBoundingBoxUV::ComputeBoxXYZ");
  KyrMathBox box;
  if (!limits_.IsEmpty()) {
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits_.GetExtremities(lowU, lowV, highU, highV);
    for (double u : {lowU, highU})
      for (double v : {lowV, highV}) box.AddInside(plane->EvalPoint(KyrSurParam(u, v)));
    if (inflation_) box.Enlarge(0.1 * plane->GetTolerance().GetResolution());
  }
  boxXYZ_ = new KyrSubdBoundingBoxXYZ(box);
  return boxXYZ_;
}
