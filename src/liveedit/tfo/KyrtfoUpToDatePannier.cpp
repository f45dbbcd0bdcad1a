#include "KyrtfoUpToDatePannier.h"

KYR_DEFINE_POOL(KyrtfoUpToDatePannier, kyrorxPoolTEMP, 8)

namespace {
void AppendOnce(KyrListPtrKyrCellManifold& list, KyrCellManifold* manifold) {
  if (manifold && list.Locate(manifold) == 0) list.Append(manifold);
}
void AppendEachOnce(KyrListPtrKyrCellManifold& list, const KyrListPtrKyrCellManifold& from) {
  for (int i = 1; i <= from.Size(); ++i) AppendOnce(list, from[i]);
}
}  // namespace

KyrtfoUpToDatePannier::~KyrtfoUpToDatePannier() {
  upToDate_.RemoveAll();
  notUpToDate_.RemoveAll();
  inCollision_.RemoveAll();
  alreadyTreated_.RemoveAll();
}

void KyrtfoUpToDatePannier::AppendUpToDateCellManifold(KyrCellManifold* m) {
  AppendOnce(upToDate_, m);
}
void KyrtfoUpToDatePannier::AppendNotUpToDateCellManifold(KyrCellManifold* m) {
  AppendOnce(notUpToDate_, m);
}
void KyrtfoUpToDatePannier::AppendInCollisionCellManifold(KyrCellManifold* m) {
  AppendOnce(inCollision_, m);
}
void KyrtfoUpToDatePannier::AppendUpToDateCellManifoldList(const KyrListPtrKyrCellManifold& l) {
  AppendEachOnce(upToDate_, l);
}
void KyrtfoUpToDatePannier::AppendNotUpToDateCellManifoldList(
    const KyrListPtrKyrCellManifold& l) {
  AppendEachOnce(notUpToDate_, l);
}
void KyrtfoUpToDatePannier::AppendInCollisionCellManifoldList(
    const KyrListPtrKyrCellManifold& l) {
  AppendEachOnce(inCollision_, l);
}
void KyrtfoUpToDatePannier::AppendAlreadyTreatedCMList(const KyrListPtrKyrCellManifold& l) {
  AppendEachOnce(alreadyTreated_, l);
}

void KyrtfoUpToDatePannier::GetImpactedCMList(KyrListPtrKyrCellManifold& out) const {
  out = notUpToDate_;
  out.Append(upToDate_);
}

unsigned char KyrtfoUpToDatePannier::IsInCollision(KyrCellManifold* m) const {
  return m && inCollision_.Locate(m) != 0 ? 1 : 0;
}

unsigned char KyrtfoUpToDatePannier::IsAlreadyTreatedCM(KyrCellManifold* m) const {
  return m && alreadyTreated_.Locate(m) != 0 ? 1 : 0;
}
