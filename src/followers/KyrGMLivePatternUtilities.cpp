/*
 * Finds the pattern groups that hold given cell manifolds or faces, follows a group through a
 * journal into another live body, and matches groups with the followers of a live edit. Membership
 * questions go through the pattern navigators that a DRep navigator gives for the live body, and
 * the answer is then the navigator's network group. Image searches ask the journal first and look
 * for the group in the target body afterwards. Some methods empty their output list and others
 * append to it, so check which before reusing a list. Only the debug-tag counter outlives a call.
 */
#include "KyrGMLivePatternUtilities.h"

#include <utility>
#include <vector>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrTopData.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
int32_t sDebugTagCounter = 0;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Gives null for a null navigator, and also when the navigator leaves `group` unset.
KyrCellManifoldGroup* NetworkOf(KyrCellManifoldPatternNavigator* navigator) {
  KyrCellManifoldGroup* group = nullptr;
  if (navigator) navigator->GetNetworkGroup(group);
  return group;
}

// A null group gives an empty list, so callers that must tell the two apart have to test the group
// first.
KyrListPtrKyrCellManifold AllOf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifold all;
  if (group) group->CollectAllCellManifolds(all);
  return all;
}
}  // namespace

int32_t KyrGMLivePatternUtilities::GenerateDebugTag() { return sDebugTagCounter++; }

void KyrGMLivePatternUtilities::InitDebugTagCounter() { sDebugTagCounter = 0; }

long KyrGMLivePatternUtilities::GetReferenceGroupes(const KyrCellManifoldGroup* group,
                                                    KyrListPtrKyrCellManifoldGroup& groups) {
  if (!group) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  groups.RemoveAll();
  KyrListPtrKyrCellManifoldGroup walk;
  const_cast<KyrCellManifoldGroup*>(group)->GetSons(walk);
  // `walk` grows while it is being read, so the loop uses an index and asks for the size again on
  // each pass. With sons A and B, where A has the son C, the list goes from [A, B] to [A, B, C],
  // and C is visited after B.
  for (int i = 1; i <= walk.Size(); ++i) {
    KyrCellManifoldGroup* each = walk[i];
    if (!each) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCellManifoldGroup sons;
    each->GetSons(sons);
    // A group with sub-groups is replaced by them and is never tested itself, even if it carries a
    // reference attribute.
    if (sons.Size() > 0) {
      walk.Append(sons);
      continue;
    }
    if (dynamic_cast<KyrPatternReferenceManifoldAttribute*>(each->GetManifoldAttribute()))
      groups.Append(each);
  }
  return 0;
}

// ---- Pattern groups.

void KyrGMLivePatternUtilities::GetPatternGroup(KyrCellManifold* manifold, KyrLiveBody* liveBody,
                                                KyrCellManifoldGroup*& group) {
  if (!manifold) Invalid(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator navigators;
  drep.GetCellManifoldPatternNavigators(navigators);
  for (KyrCellManifoldPatternNavigator* navigator : navigators) {
    if (!navigator) Invalid(__LINE__);
    short instance = -2;
    // Only the yes or no counts here; the instance number is not used. The first navigator that
    // holds the cell manifold wins, and `group` is written only then, so the caller must give it a
    // value beforehand.
    if (navigator->BelongsToPattern(manifold, instance)) {
      group = NetworkOf(navigator);
      return;
    }
  }
}

void KyrGMLivePatternUtilities::GetPatternGroupList(const KyrListPtrKyrCellManifold& manifolds,
                                                    KyrLiveBody* liveBody,
                                                    KyrListPtrKyrCellManifoldGroup& groups) {
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator navigators;
  drep.GetCellManifoldPatternNavigators(navigators);
  // Navigators form the outer loop, so the groups are appended in navigator order and not in the
  // order of `manifolds`.
  for (KyrCellManifoldPatternNavigator* navigator : navigators) {
    if (!navigator) Invalid(__LINE__);
    for (KyrCellManifold* manifold : manifolds) {
      if (!manifold) Invalid(__LINE__);
      short instance = -2;
      if (!navigator->BelongsToPattern(manifold, instance)) continue;
      KyrCellManifoldGroup* network = NetworkOf(navigator);
      // The test covers groups that the caller had already put in the list as well as those added
      // here.
      if (groups.Locate(network) == 0) groups.Append(network);
      // One cell manifold is enough to select the pattern, so the remaining ones need not be
      // tested against this navigator.
      break;
    }
  }
}

bool KyrGMLivePatternUtilities::AtLeastOneFaceBelongToPattern(KyrLiveBody* liveBody,
                                                              const KyrListPtrKyrFace& faces) {
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator navigators;
  drep.GetCellManifoldPatternNavigators(navigators);
  for (KyrFace* face : faces) {
    // A null face also gives a null cast and is skipped. Unlike the group lookups above, this
    // method passes over a null navigator instead of raising an error.
    auto* cell = dynamic_cast<KyrCell*>(face);
    if (!cell) continue;
    for (KyrCellManifoldPatternNavigator* navigator : navigators) {
      short instance = -2;
      if (navigator && navigator->BelongsToPattern(cell, instance)) return true;
    }
  }
  return false;
}

int KyrGMLivePatternUtilities::GetNumberOfPattern(KyrDRepNavigator* navigator) {
  if (!navigator) return 0;
  KyrListPtrKyrCellManifoldPatternNavigator navigators;
  navigator->GetCellManifoldPatternNavigators(navigators);
  return navigators.Size();
}

long KyrGMLivePatternUtilities::GetNetworkGroups(const KyrListPtrKyrCellManifoldGroup& groups,
                                                 KyrListPtrKyrCellManifoldGroup& networks) {
  // `networks` must not be the same list as `groups`, or the input would be emptied before it is
  // read.
  networks.RemoveAll();
  // Each group met keeps its first mark: 0 a pattern group listed before being met as a
  // sub-group, 1 a sub-group.
  std::vector<std::pair<KyrCellManifoldGroup*, int>> marks;
  // The linear search keeps the entries in the order they were first met, which becomes the order
  // of `networks`. A later mark for a known group is ignored.
  auto insert = [&marks](KyrCellManifoldGroup* group, int mark) {
    for (const auto& entry : marks)
      if (entry.first == group) return;
    marks.emplace_back(group, mark);
  };
  // The order of the input matters. For [P, S] with S a son of P, P gets 0 and S gets 1 through P,
  // so only P is returned. For [S, P], if both are pattern groups, S has already got 0 when P is
  // visited, and both are returned.
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) continue;
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (attribute && attribute->GetAsPatternManifoldSpecificationAttribute()) insert(group, 0);
    KyrListPtrKyrCellManifoldGroup sons;
    group->GetSons(sons);
    for (KyrCellManifoldGroup* son : sons) insert(son, 1);
  }
  for (const auto& entry : marks)
    if (entry.second == 0) networks.Append(entry.first);
  return 0;
}

void KyrGMLivePatternUtilities::GetPatternCMGListType(const KyrListPtrKyrCellManifoldGroup& groups,
                                                      bool& hasPattern, bool& hasReference,
                                                      bool& mixed) {
  hasPattern = hasReference = mixed = false;
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) Invalid(__LINE__);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    // Stopping here keeps the flags found so far, so they describe only the groups before this
    // one.
    if (!attribute) return;
    if (dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute)) {
      // `mixed` is raised by whichever kind comes second: for [instance, reference] the first
      // group sets `hasPattern`, and the second sets `mixed` and `hasReference`.
      if (hasPattern) mixed = true;
      hasReference = true;
    } else if (dynamic_cast<KyrPatternManifoldAttribute*>(attribute)) {
      if (hasReference) mixed = true;
      hasPattern = true;
    } else {
      return;
    }
  }
}

long KyrGMLivePatternUtilities::FindImagePatternGroup(KyrCellManifoldGroup* group,
                                                      KyrOrxJournalList* journal,
                                                      KyrLiveBody* liveBody,
                                                      KyrListPtrKyrCellManifoldGroup& images) {
  images.RemoveAll();
  if (!group || !journal || !liveBody) {
    // On success or failure the list holds at least one entry, so callers must test the entry for
    // null and not the size for 0.
    images.Append(nullptr);
    return static_cast<long>(0x80004005);
  }
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  for (KyrCellManifold* manifold : AllOf(group)) {
    if (!manifold) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(manifold, lasts, 0);
    for (KyrIOrxObject* last : lasts) {
      auto* image = dynamic_cast<KyrCellManifold*>(last);
      if (!image) continue;
      KyrCellManifoldGroup* top = liveBody->GetCellManifoldGroupFromCellManifold(image, layer);
      // Climbs from the group that holds the image to the topmost one: with G1 under G2 under G3,
      // `top` ends at G3. The loop stops when there is no parent, and the `parent != top` test
      // ends it for a group that is given as its own parent.
      for (KyrCellManifoldGroup* parent = top ? liveBody->GetCellManifoldGroupParent(top, layer)
                                              : nullptr;
           parent && parent != top; parent = liveBody->GetCellManifoldGroupParent(top, layer))
        top = parent;
      // Images spread over several instances of one pattern climb to the same top group, which is
      // listed once.
      if (top && images.Locate(top) == 0) images.Append(top);
    }
  }
  if (images.Size() == 0) images.Append(nullptr);
  return 0;
}

long KyrGMLivePatternUtilities::GetImagePattern(KyrCellManifoldGroup* group,
                                                KyrOrxJournalList* journal, KyrLiveBody* liveBody,
                                                KyrCellManifoldGroup*& image) {
  // Set first so that each early return leaves a null image.
  image = nullptr;
  if (!group || !journal || !liveBody) return 0;
  const KyrListPtrKyrCellManifold manifolds = AllOf(group);
  // Only the first cell manifold stands for the whole group. A group without any is an error,
  // whereas a cell manifold without images in the journal is a normal answer of 0 with a null
  // image.
  if (manifolds.Size() == 0 || !manifolds[1]) Invalid(__LINE__);
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(manifolds[1], lasts, 1);
  if (lasts.Size() == 0) return 0;
  auto* first = dynamic_cast<KyrCellManifold*>(lasts[1]);
  if (!first) Invalid(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  drep.SetCellManifold(first, nullptr);
  KyrCellManifoldPatternNavigator* navigator = nullptr;
  short instance = -2;
  drep.BelongsToCellManifoldPattern(navigator, instance);
  if (navigator) {
    // The group is read before the navigator is deleted. This navigator belongs to the caller of
    // BelongsToCellManifoldPattern, so it must be released here.
    image = NetworkOf(navigator);
    delete navigator;
  }
  return 0;
}

void KyrGMLivePatternUtilities::GetPatternFollowers(
    KyrCellManifoldGroup* group, const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
    KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& patternFollowers) {
  // `patternFollowers` must be a different list from `followers`, which is read after this line.
  patternFollowers.RemoveAll();
  if (!group) Invalid(__LINE__);
  KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
  KyrPatternManifoldSpecificationAttribute* spec =
      attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
  for (KyrGMLiveContextualFeatureFollower* follower : followers) {
    KyrGMLivePatternFollower* pattern = follower ? follower->GetAsPatternFollower() : nullptr;
    KyrCellManifoldGroup* network = pattern ? pattern->GetNetworkCMGroup() : nullptr;
    if (!network) continue;
    KyrManifoldAttribute* own = network->GetManifoldAttribute();
    // The match is on the specification attribute object and not on the group, so a follower whose
    // network group is another group with the same attribute is also kept.
    if ((own ? own->GetAsPatternManifoldSpecificationAttribute() : nullptr) == spec)
      patternFollowers.Append(follower);
  }
}


// The first cell of the first cell manifold of the first sub-group of the first sub-group of the
// new group tells which follower made it: the one whose created cells hold it.
KyrGMLivePatternFollower* KyrGMLivePatternUtilities::GetPatternFollowerFromNewPatternGroup(
    KyrCellManifoldGroup* newGroup, const KyrListPtrOf<KyrGMLivePatternFollower>& followers) {
  if (!newGroup) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup sons;
  newGroup->GetSons(sons);
  // Each level of the descent must have a non-null first entry; a new group with fewer levels
  // raises the error instead of giving null.
  if (sons.Size() == 0 || !sons[1]) Invalid(__LINE__);
  KyrListPtrKyrCellManifoldGroup grandSons;
  sons[1]->GetSons(grandSons);
  if (grandSons.Size() == 0 || !grandSons[1]) Invalid(__LINE__);
  KyrListPtrKyrCellManifold own;
  grandSons[1]->GetLeaves(own);
  if (own.Size() == 0 || !own[1]) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  own[1]->GetCells(cells);
  if (cells.Size() == 0 || !cells[1]) Invalid(__LINE__);
  KyrCell* first = cells[1];
  // The followers are tried in order and the search ends at the first match, so a null follower
  // raises the error only if it is reached before that.
  for (KyrGMLivePatternFollower* follower : followers) {
    if (!follower) Invalid(__LINE__);
    KyrListPtrListPOfKyrCell lists;
    follower->GetListOfCreatedCells(lists);
    KyrListPtrKyrCell created;
    KyrGMTessformUtilities::GetCellList(lists, created);
    // Positions start at 1 and 0 means absent. The cell is compared by pointer, so the created
    // cells must be the very cells of the new group.
    if (created.Locate(first) != 0) return follower;
  }
  return nullptr;
}
