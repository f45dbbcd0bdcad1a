// Pattern followers: those of a pattern, of an instance, of a reference group, the cell
// manifolds they created and the patterns a list covers; followers sorted by the pattern they
// follow; and the clash tests of an instance with the zone a live operation modified.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxHashTable.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Finds pattern followers and the pattern data tied to them. Contextual followers are first
// narrowed to pattern followers, which are then picked by instance number or by a reference group
// among the sons of their main group. The other methods go from a follower to the cell manifolds
// holding the cells it created, bundle followers that share a network group, and collect the
// network groups of patterns whose cell manifolds a list contains in full. Unusable input ends
// either in a quiet return or, through the helper here, in an internal data error.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

// A pattern counts as covered only when each of its cell manifolds is in `manifolds`. With a
// pattern of p, q and r, the list {p, q, r} inserts its network group once, while {p, q} inserts
// nothing.
void KyrGMLivePatternUtilities::AppendCoveredNetworkGroupHT(
    KyrDRepNavigator* navigator, const KyrListPtrKyrCellManifold& manifolds,
    KyrOrxHashTable& networks) {
  if (!navigator) Invalid(__LINE__);
  KyrListPtrKyrCellManifold done;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    if (done.Locate(manifold) != 0) continue;
    navigator->SetCellManifold(manifold, nullptr);
    KyrCellManifoldPatternNavigator* pattern = nullptr;
    short instance = -1;
    const bool belongs = navigator->BelongsToCellManifoldPattern(pattern, instance);
    // The navigator handed out is owned here, so it is released on each path, including the early
    // continues and the throw.
    std::unique_ptr<KyrCellManifoldPatternNavigator> owned(pattern);
    if (!belongs || !pattern) {
      done.Append(manifold);
      continue;
    }
    KyrListPtrKyrCellManifold all;
    pattern->GetAllCellManifolds(all);
    if (!KyrGMTessformUtilities::AreAllCellManifoldsContainedInList(all, manifolds)) {
      done.Append(manifold);
      continue;
    }
    KyrCellManifoldGroup* network = nullptr;
    pattern->GetNetworkGroup(network);
    if (!network) Invalid(__LINE__);
    networks.Insert(network);
    // Marking the whole pattern as done keeps its other cell manifolds from building a navigator
    // and inserting the same group again.
    done.Append(all);
  }
}

void KyrGMLivePatternUtilities::GetPatternFollowerList(
    const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
    KyrListPtrOf<KyrGMLivePatternFollower>& patternFollowers) {
  for (KyrGMLiveContextualFeatureFollower* follower : followers)
    if (KyrGMLivePatternFollower* pattern = follower ? follower->GetAsPatternFollower() : nullptr)
      patternFollowers.Append(pattern);
}

KyrGMLivePatternFollower* KyrGMLivePatternUtilities::GetInstancePatternFollower(
    const KyrListPtrOf<KyrGMLivePatternFollower>& followers, int instance) {
  for (KyrGMLivePatternFollower* follower : followers)
    if (follower && follower->GetInstanceNumber() == instance) return follower;
  return nullptr;
}

KyrGMLivePatternFollower* KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(
    KyrCellManifoldGroup* newGroup,
    const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) {
  KyrListPtrOf<KyrGMLivePatternFollower> patternFollowers;
  GetPatternFollowerList(followers, patternFollowers);
  return GetPatternFollowerFromNewPatternGroup(newGroup, patternFollowers);
}

void KyrGMLivePatternUtilities::GetFollowerListFromRefGroup(
    KyrBoneFollowerPersistentFaceStructure* structure, int operatorNumber,
    KyrCellManifoldGroup* reference, KyrListPtrOf<KyrGMLivePatternFollower>& followers) {
  // A null structure or reference simply adds nothing, whereas a listed follower that is null or
  // not a pattern follower raises an error.
  if (!structure || !reference) return;
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> contextual;
  structure->GetListOfContextualFollower(operatorNumber, contextual);
  for (KyrGMLiveContextualFeatureFollower* follower : contextual) {
    if (!follower) Invalid(__LINE__);
    KyrGMLivePatternFollower* pattern = follower->GetAsPatternFollower();
    if (!pattern) Invalid(__LINE__);
    KyrCellManifoldGroup* main = pattern->GetMainCMGroup();
    if (!main) continue;
    KyrListPtrKyrCellManifoldGroup sons;
    main->GetSons(sons);
    if (sons.Locate(reference) != 0) followers.Append(pattern);
  }
}

void KyrGMLivePatternUtilities::GetCreatedCellManifoldList(KyrGMLivePatternFollower* follower,
                                                           KyrBody* body,
                                                           KyrListPtrKyrCellManifold& manifolds) {
  // Without a follower or a live body of the expected kind, `manifolds` keeps what it held;
  // otherwise its old content is replaced.
  auto* live = body ? dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(body)) : nullptr;
  if (!follower || !live) return;
  KyrListPtrListPOfKyrCell lists;
  follower->GetListOfCreatedCells(lists);
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCellList(lists, cells);
  manifolds.RemoveAll();
  live->GetCellManifoldFromCells(cells, manifolds);
}

// Followers with network groups A, B, A, C, B give the groups {1, 3}, {2, 5} and {4}, written as
// input positions. The lists put into `groups` are allocated here and not deleted here, so whoever
// holds `groups` has to free them.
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
      // Followers whose network group is null compare equal too and so end up together.
      if (pattern->GetNetworkCMGroup() != key) continue;
      group->Append(other);
      taken.push_back(i);
    }
    group->RemoveDuplicates();
    groups.Append(group.release());
    // Positions go from the highest down, since removing one shifts those after it: with 1 and 3
    // taken, removing 1 first would move the third entry to 2.
    for (auto at = taken.rbegin(); at != taken.rend(); ++at) work.RemovePosition(*at);
  }
  return 0;
}
