/*
 * Gives access to one cell manifold group and, on request, the cells of its leaf manifolds, one
 * list per manifold. The live body and group are borrowed pointers that copies share and the
 * destructor only clears. The cell query needs both to be set, while the group query hands back
 * whatever is stored, null included.
 */
#include "KyrCellManifoldBRepCopyNavigator.h"

#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldBRepCopyNavigator)

namespace {
constexpr const char* kName = "KyrCellManifoldBRepCopyNavigator";
}  // namespace

KyrCellManifoldBRepCopyNavigator::KyrCellManifoldBRepCopyNavigator()
    : KyrCellManifoldBRepCopyNavigatorInterface(kName) {}

KyrCellManifoldBRepCopyNavigator::KyrCellManifoldBRepCopyNavigator(KyrLiveBody* liveBody,
                                                                   KyrCellManifoldGroup* group)
    : KyrCellManifoldBRepCopyNavigatorInterface(kName), liveBody_(liveBody), group_(group) {}

KyrCellManifoldBRepCopyNavigator::KyrCellManifoldBRepCopyNavigator(
    const KyrCellManifoldBRepCopyNavigator& other)
    : KyrCellManifoldBRepCopyNavigatorInterface(kName),
      liveBody_(other.liveBody_),
      group_(other.group_) {}

KyrCellManifoldBRepCopyNavigator& KyrCellManifoldBRepCopyNavigator::operator=(
    const KyrCellManifoldBRepCopyNavigator& other) {
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  return *this;
}

KyrCellManifoldBRepCopyNavigator::~KyrCellManifoldBRepCopyNavigator() {
  liveBody_ = nullptr;
  group_ = nullptr;
}

long KyrCellManifoldBRepCopyNavigator::GetNetworkGroup(KyrCellManifoldGroup*& group) {
  group = group_;
  return 0;
}

long KyrCellManifoldBRepCopyNavigator::GetCellsOfCellManifolds(
    KyrListPtrOf<KyrListPtrKyrCell>& lists) {
  // Emptied before the check, so a failed call leaves no lists from an earlier one.
  lists.RemoveAll();
  if (!liveBody_ || !group_) return 0x80004005L;
  KyrListPtrKyrCellManifold members;
  group_->GetLeaves(members);
  for (KyrCellManifold* member : members) {
    // Null leaves get no list, so positions can shift: leaves {A, null, B} give two lists, the
    // second for B. A manifold without cells still gets its own, empty list.
    if (!member) continue;
    auto* cells = new KyrListPtrKyrCell;
    lists.Append(cells);
    member->GetCells(*cells);
  }
  return 0;
}

KyrCellManifoldBRepCopyNavigator* KyrCreateCellManifoldBRepCopyNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldBRepCopyNavigator(liveBody, group);
}
