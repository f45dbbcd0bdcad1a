#include "KyrMathAdvancedBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"

// The platform's advanced box holds the plain box (type 0) only: the oriented box (type 1) and
// the cloud of oriented boxes (type 2) of a loop are answered as kinds the loop keeps, but no
// caller can hand the loop a box of those types yet.

namespace {
constexpr int kPlainBox = 0;
constexpr int kOrientedBox = 1;
constexpr int kOrientedBoxCloud = 2;
}  // namespace

bool KyrVqLoop::IsAdvancedBoundingBoxTypeAvailable(int type) const {
  if (type == kOrientedBox || type == kOrientedBoxCloud) return true;
  return KyrVqEdgeDomain::IsAdvancedBoundingBoxTypeAvailable(type);
}

bool KyrVqLoop::IsAdvancedBoundingBoxCache(int boxType, int request) const {
  if (request == 0) return boxType >= kPlainBox && boxType <= kOrientedBoxCloud;
  if (request != 1) return false;
  switch (boxType) {
    case kPlainBox:
      return GetCachedBox() != nullptr;
    case kOrientedBox:
      return GetOrientedBoxCache() != nullptr;
    case kOrientedBoxCloud:
      return GetOrientedBoxCloudCache() != nullptr;
    default:
      return false;
  }
}

int KyrVqLoop::GetAdvancedBoundingBox(KyrMathAdvancedBox& box) {
  const int type = box.GetType();
  if (type != kOrientedBox && type != kOrientedBoxCloud)
    return KyrVqEdgeDomain::GetAdvancedBoundingBox(box);
  KYR_NOT_YET_BUILT("KyrVqLoop::GetAdvancedBoundingBox (oriented boxes and clouds)");
}

int KyrVqLoop::GetAdvancedBoundingBoxPatches(KyrMathAdvancedBox& box, KyrSurface* surface,
                                             const KyrSurLimits* limits) {
  if (!surface || !limits || limits->IsEmpty() || box.GetType() != kOrientedBoxCloud) return -1;
  const KyrSurParam low = limits->GetLow();
  const KyrSurParam high = limits->GetHigh();
  int lowU = 0, lowV = 0, highU = 0, highV = 0;
  surface->GetPatchOfParam(low, lowU, lowV);
  surface->GetPatchOfParam(high, highU, highV);
  if (lowU == highU && lowV == highV) return -1;
  KYR_NOT_YET_BUILT("KyrVqLoop::GetAdvancedBoundingBoxPatches");
}
