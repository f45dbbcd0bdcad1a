#include "KyrSubdBoundingBoxUV.h"

#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSurface.h"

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
