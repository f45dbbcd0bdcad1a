// The cached 3D box of a body and its check after completion.

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDynObject.h"
#include "KyrVqBody.h"
#include "KyrVq_CHECKUP.h"

void KyrVqBody::_GetBoundingBox(KyrMathBox& box) {
  if (!box3D_.IsEmpty()) {
    box = box3D_;
    return;
  }
  box.SetToEmpty();
  domains_.GetBoundingBox(box);
  box3D_ = box;
  DetectNewBox3D();
  if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
    SetDiff_Modified();
}

KyrVqTopology::KyrVqCachedBoundingBox KyrVqBody::GetCachedBoxStatus() const {
  return box3D_.IsEmpty() ? CachedBoxNone : CachedBoxToReset;
}

void KyrVqBody::ResetCachedBox() { box3D_.SetToEmpty(); }

void KyrVqBody::ResetBoundingBox() {
  box3D_.SetToEmpty();
  if (RetrieveFirstAttribute(0)) InvalidateExtendedCachesOnTopology();
}

bool KyrVqBody::IsAdvancedBoundingBoxCache(int boxType, int request) const {
  if (request == 0) return boxType == 0;
  if (request == 1 && boxType == 0) return !box3D_.IsEmpty();
  return false;
}

const KyrMathBox& KyrVqBody::GetBox3D() const { return box3D_; }

// A completed body whose box is recomputed while the check-up service watches it has its box
// checked against its vertices; the check itself (the anomaly manager, the check-up report and
// the box check of the self-check) comes with the self-check of bodies.
void KyrVqBody::DetectNewBox3D() {
  if (!KyrVq_CHECKUP::IsActive(this) || !HasBeenCompletedAsNoMoreModifiable()) return;
  KYR_NOT_YET_BUILT("KyrVqBody::DetectNewBox3D box check");
}
