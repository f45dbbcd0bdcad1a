// The cached 3D box of a body and its check after completion.

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {
// While a box check runs, the boxes that it computes again are not checked once more.
bool sBoxCheckRunning = false;
}  // namespace

// A vertex whose point lies outside the cached box by more than the factory's resolution (any
// vertex with a point, when the box is empty) is one repressive error of the report.
void KyrVqBody::Box3DCheck(KyrListPtrKyrCell& vertices, KyrVq_CHECKUP& report, int* count) {
  int outside = 0;
  KyrGeoFactory* factory = GetFactory();
  const double tolerance = factory ? factory->GetResolution() : 0.0;
  const KyrMathBox& box = GetBox3D();
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(vertices[i]);
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) continue;
    if (box.IsEmpty() || !box.IsContaining(point->GetMathPoint(), tolerance)) {
      report.AddRepressiveError();
      ++outside;
    }
  }
  if (count) *count = outside;
}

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
// checked against its vertices; a box that leaves a vertex out makes the body lose its
// completed mark and be completed again.
void KyrVqBody::DetectNewBox3D() {
  if (!KyrVq_CHECKUP::IsActive(this) || !HasBeenCompletedAsNoMoreModifiable()) return;
  const KyrVq_SetOfAnomalyManager* manager = KyrVq_CHECKUP::GetSetOfAnomalyManager();
  if (manager && manager->IsActive() && manager->IsCheckResultBody()) return;
  if (sBoxCheckRunning) return;
  struct Guard {
    Guard() { sBoxCheckRunning = true; }
    ~Guard() { sBoxCheckRunning = false; }
  } guard;

  if (!GetInterface()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell vertices;
  GetAllCells(vertices, 0);
  KyrVq_CHECKUP report("ComputeBox3D", 1);
  report.SetFilter(0);
  if (vertices.Size() > 0) Box3DCheck(vertices, report);
  const int repressive = report.GetNbRepressiveErrors();
  if (repressive > 0) {
    ClearKindBits(kCompletedNoMoreModifiable);
    Completed(1, "ComputeBox3D", nullptr);
  }
}

