// Pattern followers sorted by the pattern they follow, and the clash tests of an instance with
// the zone a live operation modified.

#include <memory>
#include <vector>

#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrNotYetBuilt.h"

long KyrGMLivePatternUtilities::FollowersSorting(
    const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
    KyrListPtrOf<KyrListPtrOf<KyrGMLiveContextualFeatureFollower>>& groups) {
  using Followers = KyrListPtrOf<KyrGMLiveContextualFeatureFollower>;
  Followers work = followers;
  if (work.Size() == 1) {
    auto* one = new Followers;
    one->Append(work[1]);
    groups.Append(one);
    return 0;
  }
  // A round takes the followers of the first one's network group out of the work list.
  for (int round = 0; work.Size() > 0 && round < 1000; ++round) {
    KyrGMLiveContextualFeatureFollower* first = work[1];
    KyrGMLivePatternFollower* view = first ? first->GetAsPatternFollower() : nullptr;
    if (!view) return 0;
    KyrCellManifoldGroup* key = view->GetNetworkCMGroup();
    auto group = std::make_unique<Followers>();
    group->Append(first);
    if (work.Size() == 1) {
      groups.Append(group.release());
      return 0;
    }
    std::vector<int> taken{1};
    for (int i = 2; i <= work.Size(); ++i) {
      KyrGMLiveContextualFeatureFollower* other = work[i];
      KyrGMLivePatternFollower* pattern = other ? other->GetAsPatternFollower() : nullptr;
      if (!pattern) return 0;
      if (pattern->GetNetworkCMGroup() != key) continue;
      group->Append(other);
      taken.push_back(i);
    }
    group->RemoveDuplicates();
    groups.Append(group.release());
    for (auto at = taken.rbegin(); at != taken.rend(); ++at) work.RemovePosition(*at);
  }
  return 0;
}

bool KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
    int, KyrCellManifoldPatternNavigator*, KyrBody*&, KyrCellManifoldsManager*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells");
}

bool KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
    int, KyrCellManifoldPatternNavigator*, KyrCellManifoldsManager*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2");
}
