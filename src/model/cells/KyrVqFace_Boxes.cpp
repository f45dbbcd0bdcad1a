// The face's boxes: its limits on its surface and its 3D box, both held by the box of its first
// outer loop, which the engine face computes on demand.

#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

const KyrSurLimits* KyrVqFace::Get2DBoundingBox() {
  if (!KyrSubdOccurence::IsLive(subdFace_)) {
    KyrOrxnull();
    return nullptr;
  }
  if (!subdFace_->GetSupportSurface() || !subdFace_->GetFirstOuterLoop()) return nullptr;
  KyrSubdBoundingBox* box = subdFace_->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  return boxUV ? &boxUV->GetLimits() : nullptr;
}

// Computing the 3D box of the outer loops' box changes what an incremental save holds: the
// loops that track differences are marked modified first.
const KyrMathBox* KyrVqFace::Get3DBoundingBox() {
  if (!KyrSubdOccurence::IsLive(subdFace_)) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdBoundingBox* box = subdFace_->CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError(0x2000d);
  subdFace_->MarkOuterLoopsOfUnfinishedBoxModified(box);
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  KyrSubdBoundingBoxXYZ* boxXYZ = boxUV ? boxUV->ComputeBoxXYZ() : box->GetBoxXYZ();
  if (!boxXYZ) KyrSubdBlockThrowInternalError(0x2000d);
  return &boxXYZ->GetBox();
}

// The platform's curves evaluate themselves on their surfaces directly, so no edge-curve
// evaluator has to be given the face's surface for the time of the computation.
void KyrVqFace::_GetBoundingBox(KyrMathBox& box) {
  const KyrMathBox* faceBox = Get3DBoundingBox();
  if (!faceBox) {
    KyrOrxnull();
    return;
  }
  box = *faceBox;
}

void KyrVqFace::ResetBoundingBox() {
  if (subdFace_) subdFace_->ResetBoundingBox();
  if (HasAttributes()) InvalidateExtendedCachesOnTopology();
}

int KyrVqFace::GetAdvancedBoundingBox(KyrMathAdvancedBox& box) {
  if (KyrVqLoop* loop = subdFace_ ? subdFace_->GetFirstOuterLoop() : nullptr)
    return loop->GetAdvancedBoundingBox(box);
  return KyrVqCell::GetAdvancedBoundingBox(box);
}

bool KyrVqFace::IsAdvancedBoundingBoxTypeAvailable(int type) const {
  if (const KyrVqLoop* loop = subdFace_ ? subdFace_->GetFirstOuterLoop() : nullptr)
    return loop->IsAdvancedBoundingBoxTypeAvailable(type);
  return KyrVqCell::IsAdvancedBoundingBoxTypeAvailable(type);
}

bool KyrVqFace::IsAdvancedBoundingBoxCache(int boxType, int request) const {
  if (const KyrVqLoop* loop = subdFace_ ? subdFace_->GetFirstOuterLoop() : nullptr)
    return loop->IsAdvancedBoundingBoxCache(boxType, request);
  return false;
}
