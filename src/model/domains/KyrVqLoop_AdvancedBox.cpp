#include "KyrMathAdvancedBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceAdvancedBox.h"
#include "KyrVqLoop.h"

// The oriented box (type 1) and the cloud of oriented boxes (type 2) of a loop: the boxes of its
// support surface over the loop's limits on it, each kept on the loop once computed. The plain
// box (type 0) is the one every topology gives.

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
  if (type == kOrientedBox && GetOrientedBoxCache()) {
    box.SetOrientedBox(*GetOrientedBoxCache());
    return 0;
  }
  if (type == kOrientedBoxCloud && GetOrientedBoxCloudCache()) {
    box.SetCloud(*GetOrientedBoxCloudCache());
    return 0;
  }
  KyrSurface* surface = RetrieveSurface();
  KyrSubdBoundingBox* cached = GetCachedBox() ? GetCachedBox() : CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* onSupport = cached ? cached->GetBoxUV() : nullptr;
  const KyrSurLimits* limits = onSupport ? &onSupport->GetLimits() : nullptr;
  if (!surface || !limits) return -1;
  if (type == kOrientedBoxCloud && GetOrientedBoxCache())
    box.SetCloud(KyrMathOBBCloud(*GetOrientedBoxCache()));
  int result = GetAdvancedBoundingBoxPatches(box, surface, limits);
  if (result != 0) result = KyrSurfaceAdvancedBox(*surface, *limits, box);
  // Only a box computed is kept: a failure kept would answer the next query as a success.
  if (result != 0) return result;
  if (type == kOrientedBox)
    SetOrientedBoxCache(box.GetOrientedBox().Duplicate());
  else
    SetOrientedBoxCloudCache(box.GetCloud().Duplicate());
  return 0;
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
