// The splitting algorithm of cell-manifold groups: whether to split, the gathered images per
// carried group and per type, the connected sub-lists of each type, the pairing of sub-lists,
// the null-type sub-lists and the context images with clashing types.

#include "KyrCellManifoldGroupSplitterSCrtUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrProjectionPtSur.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMSplitterSwitches.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

// Turns a flat list of typed images into several image groups, each joining one connected sub-list
// of the first type with one of a later type. Organize drives the steps in a fixed order: test for
// a repeated type, gather images from the journal, cut each type into connected sub-lists, then
// pair them. Sorting and pairing read the members typeTable_, perType_ and perGroup_, so
// ComputeInitialDatas has to run before them. perType_ and typeTable_ stay parallel: list k + 1
// holds the images of type entry k. ManageContextImages is a separate entry that uses the matching
// step but none of the gathered lists.
KYR_DEFINE_POOL(KyrCellManifoldGroupSplitterSCrtUtilities, kyrorxPoolTEMP, 2)

namespace {
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Deletes the inner lists but leaves their slots in place as nulls, so the outer list keeps its
// size. Slots already nulled because their list was handed to another owner are passed over
// harmlessly.
template <class T>
void FreeAll(KyrListPtrOf<T>& lists) {
  for (int i = 1; i <= lists.Size(); ++i) {
    delete lists[i];
    lists[i] = nullptr;
  }
}

// The vertices of `manifolds`: cells of dimension 0, without duplicates.
KyrListPtrKyrCell VerticesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCell vertices;
  KyrGMTessformUtilities::GetAllCells(manifolds, vertices, 0);
  return vertices;
}
}  // namespace

KyrCellManifoldGroupSplitterSCrtUtilities::KyrCellManifoldGroupSplitterSCrtUtilities(
    KyrCellManifoldGroupCarrier* carrier, bool asSplitter)
    : carrier_(carrier), asSplitter_(asSplitter) {}

KyrCellManifoldGroupSplitterSCrtUtilities::~KyrCellManifoldGroupSplitterSCrtUtilities() {
  FreeGathered();
  carrier_ = nullptr;
}

KyrCellManifoldGroupCarrier* KyrCellManifoldGroupSplitterSCrtUtilities::Carrier() const {
  if (!carrier_) InvalidData(__LINE__);
  return carrier_;
}

// The slots are removed as well as freed, because ComputeInitialDatas appends to both lists
// afterwards and leftover nulls would shift its positions.
void KyrCellManifoldGroupSplitterSCrtUtilities::FreeGathered() {
  FreeAll(perGroup_);
  FreeAll(perType_);
  perGroup_.RemoveAll();
  perType_.RemoveAll();
}

// Lengths compare with the tolerance of the manager's factory: equal within
// max(|a|, |b|) × the relative epsilon + the length epsilon; smaller by more than that.
bool KyrCellManifoldGroupSplitterSCrtUtilities::Equal(double a, double b) const {
  // Without a manager no factory is asked for and the default length tolerance is used. The
  // relative epsilon comes from the default tolerance in both cases.
  KyrGeoFactory* factory = Carrier()->HaveCellManifoldManager() ? Carrier()->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  return std::fabs(a - b) <=
         std::max(std::fabs(a), std::fabs(b)) * KyrGetDefaultTolerance().GetEpsgForRelativeTest() +
             tolerance.GetEpsgForLengthTest();
}

// Two values within tolerance are neither smaller nor larger, so a search for a minimum keeps the
// earlier of two nearly equal entries.
bool KyrCellManifoldGroupSplitterSCrtUtilities::Smaller(double a, double b) const {
  return a < b && !Equal(a, b);
}

// ---- Whether to split.

bool KyrCellManifoldGroupSplitterSCrtUtilities::ReallyNeedSplitter(
    const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
    KyrCellManifoldGroupLayer* layer, std::vector<int>& typeSet) {
  // Cleared before the early returns, so a caller never sees types from a previous call.
  typeSet.clear();
  if (GetSplitterEnhancementForCarton() && layer && !layer->IsSplittable()) return false;
  if (!types) return false;
  // Order of first appearance matters: entry 0 becomes the type whose sub-lists lead the pairing
  // in Organize. Types 2, 1, 2, 1 give the set 2, 1.
  for (int i = 1; i <= types->Size(); ++i)
    if (std::find(typeSet.begin(), typeSet.end(), (*types)[i]) == typeSet.end())
      typeSet.push_back((*types)[i]);
  const int count = types->Size();
  // Fewer distinct types than images means that a type repeats. Types 1, 2, 1, 2 give 4 against 2
  // and call for a split; types 1, 2 give 2 against 2 and do not. An empty list gives 0 against 0,
  // so no split.
  return count == images.Size() && count != static_cast<int>(typeSet.size());
}

// Two outcomes differ for the caller: a failure status, or 0 with handedOver set, which means that
// nothing was organised. A failure to gather or sort counts as the second; a missing output body
// counts as the first.
long KyrCellManifoldGroupSplitterSCrtUtilities::Organize(
    const KyrListPtrKyrCellManifoldGroup& parents, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup* sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages,
    KyrListPtrOf<KyrListValShort>& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup* organisedSons, KyrCellManifoldGroupLayer* layer,
    bool& handedOver) {
  handedOver = false;
  KyrCellManifoldGroupCarrier* carrier = Carrier();
  KyrLiveBody* output = carrier->GetOutputLiveBody();
  if (!carrier->GetOutputBody() || !output) return KYR_E_FAIL;
  std::vector<int> typeSet;
  if (!ReallyNeedSplitter(images, types, layer, typeSet)) {
    handedOver = true;
    return 0;
  }
  if (ComputeInitialDatas(layer, typeSet, parents) != 0 || !valid_) {
    handedOver = true;
    return 0;
  }
  // Read only after the gathering, which may have added types that the images themselves do not
  // carry.
  const int typeCount = static_cast<int>(typeTable_.size());
  KyrListPtrListPOfKyrCellManifold subLists;
  int groupCount = 0;
  // The sub-lists come back type after type, groupCount for each, so sub-list g of type k (both
  // from 1) sits at (k - 1) × groupCount + g. With 2 groups and 3 types, positions 1 and 2 hold
  // the first type, 3 and 4 the second, 5 and 6 the third.
  const long sorted = SortParentLeavesImagesByGroupAndByType(images, subLists, groupCount);
  // Fewer than two sub-lists per type means that the images do not fall apart, so there is nothing
  // to split.
  if (sorted != 0 || groupCount < 2) {
    FreeAll(subLists);
    handedOver = true;
    return 0;
  }
  if (subLists.Size() != groupCount * typeCount) {
    FreeAll(subLists);
    return KYR_E_FAIL;
  }
  long status = 0;
  if (typeCount >= 2) {
    // The pairing is greedy, in the order of the first type's sub-lists: a sub-list taken for one
    // group is no longer offered to the next. With 2 groups and 2 types, if group 1 takes position
    // 4, group 2 can only take position 3.
    for (int g = 1; g <= groupCount && status == 0; ++g) {
      KyrListPtrKyrCellManifold* first = subLists[g];
      if (!first) continue;
      KyrListPtrListPOfKyrCellManifold candidates;
      std::vector<int> positions;
      for (int p = groupCount + 1; p <= groupCount * typeCount; ++p)
        if (subLists[p]) {
          candidates.Append(subLists[p]);
          // Candidates skip consumed slots, so their index is not a position in subLists; this
          // table leads back to it.
          positions.push_back(p);
        }
      const int chosen = FindBestCellManifoldMatch(*first, candidates, 0);
      if (chosen == 0) {
        status = KYR_E_FAIL;
        break;
      }
      const int at = positions[static_cast<size_t>(chosen - 1)];
      KyrListPtrKyrCellManifold* second = subLists[at];
      auto* made = new KyrListPtrKyrCellManifold(*first);
      made->Append(*second);
      // The type list runs parallel to the joined image list, one entry per image: two images from
      // the first sub-list and one from the second give three entries, the first type twice and
      // then the second.
      auto* madeTypes = new KyrListValShort;
      for (int k = 1; k <= first->Size(); ++k) madeTypes->Append(static_cast<short>(typeTable_[0]));
      for (int k = 1; k <= second->Size(); ++k)
        madeTypes->Append(static_cast<short>(typeTable_[1]));
      organisedImages.Append(made);
      organisedTypes.Append(madeTypes);
      // Each new image group gets its own copy of the sons, which keeps organisedSons parallel to
      // organisedImages.
      if (sons && organisedSons) organisedSons->Append(new KyrListPtrKyrCellManifoldGroup(*sons));
      delete first;
      delete second;
      // Nulling both slots marks the sub-lists as consumed, both for the later rounds and for the
      // final FreeAll, which would otherwise delete them a second time.
      subLists[g] = nullptr;
      subLists[at] = nullptr;
    }
    if (status == 0 && typeCount > 2)
      MatchRemainingCellManifolds(subLists, groupCount, sons, organisedImages, organisedTypes,
                                  organisedSons);
  } else {
    // One type: nothing to pair, each connected sub-list is one image group on its own (left
    // unconsumed, the group that fell apart would get no image at all).
    for (int g = 1; g <= groupCount; ++g) {
      KyrListPtrKyrCellManifold* first = subLists[g];
      if (!first) continue;
      auto* madeTypes = new KyrListValShort;
      for (int k = 1; k <= first->Size(); ++k) madeTypes->Append(static_cast<short>(typeTable_[0]));
      organisedImages.Append(first);
      organisedTypes.Append(madeTypes);
      if (sons && organisedSons) organisedSons->Append(new KyrListPtrKyrCellManifoldGroup(*sons));
      // The list itself has moved into organisedImages, so its slot has to be nulled before
      // FreeAll runs below.
      subLists[g] = nullptr;
    }
  }
  FreeAll(subLists);
  if (status != 0) {
    FreeAll(organisedImages);
    FreeAll(organisedTypes);
  }
  return status;
}

long KyrCellManifoldGroupSplitterSCrtUtilities::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& parents, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, KyrListPtrListPOfKyrCellManifold& organisedImages,
    KyrListPtrOf<KyrListValShort>& organisedTypes, KyrCellManifoldGroupLayer* layer) {
  // The hand-over flag is dropped here, so a caller has to tell a missing split from a real one by
  // the empty output lists.
  bool handedOver = false;
  return Organize(parents, images, types, nullptr, organisedImages, organisedTypes, nullptr, layer,
                  handedOver);
}

// ---- Gathered data.

long KyrCellManifoldGroupSplitterSCrtUtilities::ComputeInitialDatas(
    KyrCellManifoldGroupLayer* layer, const std::vector<int>& typeSet,
    const KyrListPtrKyrCellManifoldGroup& parents) {
  FreeGathered();
  typeTable_.clear();
  valid_ = false;
  complete_ = false;
  layerGroups_.RemoveAll();
  KyrCellManifoldGroupCarrier* carrier = Carrier();
  KyrOrxJournalList* journal = carrier->GetCellManifoldJournal();
  if (!journal) return KYR_E_FAIL;
  typeTable_ = typeSet;
  journal->Tass();
  valid_ = true;
  const int inputs = carrier->GetNbOfInputBodies();
  for (int b = 1; b <= inputs; ++b)
    if (KyrLiveBody* live = carrier->GetInputLiveBody(b))
      live->GetCellManifoldGroups(layer, layerGroups_);
  // One list per type already known, so that perType_ starts out parallel to typeTable_.
  for (size_t t = 0; t < typeTable_.size(); ++t) perType_.Append(new KyrListPtrKyrCellManifold);
  KyrListPtrKyrCellManifold taken;
  for (int g = 1; g <= layerGroups_.Size(); ++g) {
    KyrCellManifoldGroup* group = layerGroups_[g];
    if (!group) return KYR_E_FAIL;
    // The layer's groups are collected from all input bodies, but only the carried parents count.
    if (parents.Locate(group) == 0) continue;
    KyrListPtrKyrCellManifold manifolds;
    KyrListValShort types;
    group->GetLeaves(manifolds, types);
    auto* own = new KyrListPtrKyrCellManifold;
    for (int i = 1; i <= manifolds.Size(); ++i) {
      if (!manifolds[i]) {
        // This list is not in perGroup_ yet, so FreeGathered could not free it.
        delete own;
        return KYR_E_FAIL;
      }
      // A leaf without a type entry counts as null type.
      const int type = i <= types.Size() ? types[i] : 0;
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(manifolds[i], lasts);
      for (int k = 1; k <= lasts.Size(); ++k) {
        auto* image = dynamic_cast<KyrCellManifold*>(lasts[k]);
        if (!image) continue;
        // Outside the splitter agent, an image reached a second time is dropped, even through
        // another parent, so it belongs to the first group that reached it.
        if (!asSplitter_) {
          if (taken.Locate(image) != 0) continue;
          taken.Append(image);
        }
        own->Append(image);
        // The image stays in its group's list, which sorting compares with the full image list,
        // but does not enter a per-type list.
        if (!asSplitter_ && type == 0) continue;
        auto at = std::find(typeTable_.begin(), typeTable_.end(), type);
        size_t index = static_cast<size_t>(at - typeTable_.begin());
        if (at == typeTable_.end()) {
          // A type seen only on a leaf gets its table entry and its list together, which keeps the
          // two parallel.
          typeTable_.push_back(type);
          perType_.Append(new KyrListPtrKyrCellManifold);
          index = typeTable_.size() - 1;
        }
        perType_[static_cast<int>(index) + 1]->Append(image);
      }
    }
    if (!asSplitter_ && own->Size() == 0) {
      delete own;
      continue;
    }
    perGroup_.Append(own);
  }
  complete_ = true;
  return 0;
}

// ---- Sorting.

long KyrCellManifoldGroupSplitterSCrtUtilities::SortParentLeavesImagesByGroupAndByType(
    const KyrListPtrKyrCellManifold& images, KyrListPtrListPOfKyrCellManifold& subLists,
    int& groupCount) {
  groupCount = 0;
  // Looks for the carried group that accounts for all the images. With 4 images, a group sharing
  // none is passed over, one sharing all 4 is taken, and one sharing 3 ends the sort with a
  // failure, which Organize turns into a hand-over.
  const KyrListPtrKyrCellManifold* holder = nullptr;
  for (int g = 1; g <= perGroup_.Size() && !holder; ++g) {
    if (!perGroup_[g]) return KYR_E_FAIL;
    KyrListPtrKyrCellManifold common;
    KyrGMTessformUtilities::Intersection(images, *perGroup_[g], common);
    if (common.Size() == 0) continue;
    if (common.Size() != images.Size()) return KYR_E_FAIL;
    holder = perGroup_[g];
  }
  if (!holder) return KYR_E_FAIL;
  std::vector<KyrListPtrKyrCellManifold> ofType;
  for (int k = 1; k <= perType_.Size(); ++k) {
    if (!perType_[k]) return KYR_E_FAIL;
    KyrListPtrKyrCellManifold current;
    KyrGMTessformUtilities::Intersection(*perType_[k], images, current);
    ofType.push_back(current);
  }
  if (ofType.size() != typeTable_.size()) return KYR_E_FAIL;
  // Pairing needs the same number of sub-lists for every type. The first pass uses connectivity
  // alone; if the counts differ, say 2 and 1, everything is sorted again with the stricter parent
  // test. If they still differ, the sort fails.
  for (int pass = 0; pass < 2; ++pass) {
    const bool smart = pass == 1;
    KyrListPtrListPOfKyrCellManifold made;
    int count = -1;
    bool consistent = true;
    for (size_t k = 0; k < ofType.size() && consistent; ++k) {
      KyrListPtrListPOfKyrCellManifold own;
      const long status = SortLocalParentLeavesImagesByGroupAndByType(
          ofType[k], *perType_[static_cast<int>(k) + 1], own, smart);
      if (status != 0) {
        FreeAll(own);
        FreeAll(made);
        return status;
      }
      // The first type sets the count that the others have to meet; -1 means not set yet. A type
      // without images yields 0 sub-lists and so breaks the match with a type that has some.
      if (count < 0) count = own.Size();
      consistent = own.Size() == count;
      // Appended even when the counts differ, so that FreeAll on made also frees the sub-lists of
      // the type that broke the match.
      made.Append(own);
    }
    if (consistent) {
      subLists.Append(made);
      groupCount = count < 0 ? 0 : count;
      return 0;
    }
    FreeAll(made);
  }
  return KYR_E_FAIL;
}

// Grows sub-lists from seeds: the first image left is the seed, and what is reached from its
// neighbours joins it. If A touches B and C stands apart, the first round gives A, B and the
// second C. Propagation may run through allOfType, which can hold images of other carried groups,
// but only members of images are collected.
long KyrCellManifoldGroupSplitterSCrtUtilities::SortLocalParentLeavesImagesByGroupAndByType(
    const KyrListPtrKyrCellManifold& images, const KyrListPtrKyrCellManifold& allOfType,
    KyrListPtrListPOfKyrCellManifold& subLists, bool smart) {
  KyrCellManifoldGroupCarrier* carrier = Carrier();
  KyrLiveBody* live = images.Size() > 0 ? carrier->GetOutputLiveBody() : nullptr;
  std::vector<KyrListPtrKyrCellManifold> neighbours;
  for (int i = 1; i <= images.Size(); ++i) {
    KyrListPtrKyrCellManifold one, around, common;
    one.Append(images[i]);
    KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(one, live, false, around);
    KyrGMTessformUtilities::Intersection(around, allOfType, common);
    neighbours.push_back(common);
  }
  KyrListPtrKyrCellManifold work(images);
  while (work.Size() > 0) {
    KyrCellManifold* e = work[1];
    // neighbours is indexed by position in images, while work shrinks from round to round, so the
    // seed has to be located again in the original list.
    const int at = images.Locate(e);
    const KyrListPtrKyrCellManifold& around = neighbours[static_cast<size_t>(at - 1)];
    auto* sub = new KyrListPtrKyrCellManifold;
    sub->Append(e);
    // Taken entries are nulled rather than removed, so positions in work hold during the round.
    // RemoveNulls at its end brings the next seed to position 1, and as each round takes at least
    // its seed, the loop ends.
    work[1] = nullptr;
    if (around.Size() > 0) {
      KyrListPtrKyrCellManifold reachedBefore;
      for (int n = 1; n <= around.Size(); ++n) {
        KyrListPtrKyrCellManifold allowed(allOfType);
        if (allowed.Locate(around[n]) == 0) allowed.Append(around[n]);
        // The seed and everything reached from earlier neighbours leave the allowed list, so a
        // later neighbour is not offered the same ground again.
        allowed.RemoveValue(e);
        for (int r = 1; r <= reachedBefore.Size(); ++r) allowed.RemoveValue(reachedBefore[r]);
        KyrListPtrKyrCellManifold reached;
        KyrGMTessformUtilities::PropagateCellManifold(carrier->GetConfig(), around[n],
                                                      carrier->GetOutputBody(), allowed, reached);
        reachedBefore.Append(reached);
        for (int r = 1; r <= reached.Size(); ++r) {
          KyrCellManifold* manifold = reached[r];
          if (!manifold) InvalidData(__LINE__);
          // The parent test compares with the seed alone, not with the other members of the
          // sub-list. A refused image stays in work for a later sub-list.
          if (smart && !SmartSortingForSameTypeCMs(manifold, e)) continue;
          const int in = work.Locate(manifold);
          // Absent from work means that it is already placed or is not one of the images being
          // sorted.
          if (in == 0) continue;
          work[in] = nullptr;
          sub->Append(manifold);
        }
      }
    }
    work.RemoveNulls();
    subLists.Append(sub);
  }
  return 0;
}

// Two images of the same parent are pieces of one cell manifold, so the strict pass keeps such a
// piece out of the sub-list seeded by the other.
bool KyrCellManifoldGroupSplitterSCrtUtilities::SmartSortingForSameTypeCMs(
    KyrCellManifold* first, KyrCellManifold* second) {
  if (!first || !second) return false;
  KyrListPtrKyrCellManifold firstParents, secondParents;
  Carrier()->ParentsOf(first, firstParents);
  Carrier()->ParentsOf(second, secondParents);
  return !KyrGMTessformUtilities::HaveCommonElements(firstParents, secondParents);
}

void KyrCellManifoldGroupSplitterSCrtUtilities::MatchRemainingCellManifolds(
    KyrListPtrListPOfKyrCellManifold& subLists, int groupCount,
    const KyrListPtrKyrCellManifoldGroup* sons, KyrListPtrListPOfKyrCellManifold& organisedImages,
    KyrListPtrOf<KyrListValShort>& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup* organisedSons) {
  // Runs only when the third type is the null type. Its sub-lists start at 2 × groupCount + 1,
  // which is position 5 for 2 groups.
  if (typeTable_.size() < 3 || typeTable_[2] != 0) return;
  for (int p = 2 * groupCount + 1; p <= subLists.Size(); ++p) {
    KyrListPtrKyrCellManifold* rest = subLists[p];
    if (!rest) continue;
    int target = 0;
    // The first group that touches the sub-list wins. Groups added further down take part too, so
    // a later sub-list can join one made from an earlier sub-list.
    for (int g = 1; g <= organisedImages.Size() && target == 0; ++g)
      if (organisedImages[g] &&
          KyrGMTessformUtilities::AreConnected(*organisedImages[g], *rest, false))
        target = g;
    if (target != 0) {
      organisedImages[target]->Append(*rest);
      if (target <= organisedTypes.Size() && organisedTypes[target])
        for (int k = 1; k <= rest->Size(); ++k) organisedTypes[target]->Append(0);
    } else {
      const bool withTypes = organisedTypes.Size() > 0;
      // The sub-list is copied, not moved: it stays in subLists and the caller frees it there.
      organisedImages.Append(new KyrListPtrKyrCellManifold(*rest));
      if (withTypes) {
        auto* zeros = new KyrListValShort;
        for (int k = 1; k <= rest->Size(); ++k) zeros->Append(0);
        organisedTypes.Append(zeros);
      }
      if (sons && organisedSons) organisedSons->Append(new KyrListPtrKyrCellManifoldGroup(*sons));
    }
  }
}

// ---- Best match.

int KyrCellManifoldGroupSplitterSCrtUtilities::FindBestCellManifoldMatch(
    const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrListPOfKyrCellManifold& candidates,
    int mode) {
  if (mode < 0) return 0;
  if (mode == 0 || mode == 1) {
    const int found = FindBestCellManifoldMatchWithVertexComparison(manifolds, candidates);
    if (found != 0) return found;
  }
  if (mode == 0 || mode == 2) {
    // The geometry of the normal comparison may fail: a platform error there is no answer.
    int found = 0;
    try {
      found = FindBestCellManifoldMatchWithNormalComparison(manifolds, candidates);
    } catch (const KyrError& error) {
      // The not-yet-built error is passed on; other platform errors are flushed and the distance
      // comparison gets its turn.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      KyrError flushed(error);
      flushed.Flush();
      found = 0;
    }
    if (found != 0) return found;
  }
  if (mode == 0 || mode == 3) {
    const int found = FindBestCellManifoldMatchWithDistanceComparison(manifolds, candidates);
    if (found != 0) return found;
  }
  return candidates.Size() > 0 ? 1 : 0;
}

// Answers only when exactly one candidate has the same number of vertices. For 4 vertices,
// candidates with 4 and 6 give 1, while candidates with 4 and 4 are a tie and give 0, leaving the
// choice to the next comparison.
int KyrCellManifoldGroupSplitterSCrtUtilities::FindBestCellManifoldMatchWithVertexComparison(
    const KyrListPtrKyrCellManifold& manifolds,
    const KyrListPtrListPOfKyrCellManifold& candidates) {
  const int count = VerticesOf(manifolds).Size();
  int found = 0;
  for (int i = 1; i <= candidates.Size(); ++i) {
    if (!candidates[i]) return 0;
    if (VerticesOf(*candidates[i]).Size() != count) continue;
    if (found != 0) return 0;
    found = i;
  }
  return found;
}

int KyrCellManifoldGroupSplitterSCrtUtilities::FindBestCellManifoldMatchWithNormalComparison(
    const KyrListPtrKyrCellManifold& manifolds,
    const KyrListPtrListPOfKyrCellManifold& candidates) {
  if (manifolds.Size() == 0 || candidates.Size() == 0) return 0;
  KyrCellManifoldGroupCarrier* carrier = Carrier();
  KyrSoftwareConfiguration* configuration = carrier->GetConfig();
  KyrGeoFactory* factory = carrier->GetFactory();
  KyrBody* body = carrier->GetOutputBody();
  // The target vertices: from each vertex of a given cell manifold, the far end of the first
  // edge of the output body that leaves it along the normal of one of its faces.
  KyrListPtrKyrCell targets;
  // Faces and vertices are taken one cell manifold at a time, so a vertex is tested only against
  // faces of its own cell manifold. One without faces adds no targets.
  for (int m = 1; m <= manifolds.Size(); ++m) {
    if (!manifolds[m]) InvalidData(__LINE__);
    KyrListPtrKyrCellManifold one;
    one.Append(manifolds[m]);
    KyrListPtrKyrCell faces;
    KyrGMTessformUtilities::GetAllCells(one, faces, 2);
    const KyrListPtrKyrCell vertices = VerticesOf(one);
    for (int f = 1; f <= faces.Size(); ++f) {
      auto* face = dynamic_cast<KyrFace*>(faces[f]);
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (!surface) InvalidData(__LINE__);
      for (int v = 1; v <= vertices.Size(); ++v) {
        auto* vertex = dynamic_cast<KyrVertex*>(vertices[v]);
        KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
        KyrProjectionPtSur* projection = nullptr;
        bool projected = false;
        KyrSurParam parameter;
        if (point) {
          // The normal is evaluated at surface parameters, so the vertex point is first projected
          // onto the surface. The projection operator is removed on both paths, normal and
          // exceptional.
          try {
            projection = KyrCreateProjection(factory, configuration, point, surface, nullptr, 1);
            projection->Run();
            projection->Beginning();
            if (projection->Next()) {
              parameter = projection->GetSurParam();
              projected = true;
            }
          } catch (...) {
            if (projection) projection->Remove();
            throw;
          }
          projection->Remove();
        }
        // One vertex that cannot be projected ends the whole comparison without an answer.
        if (!projected) {
          KyrOrxnull(__FILE__, __LINE__);
          return 0;
        }
        KyrMathVector normal;
        face->EvalNormal(parameter, normal, 1);
        KyrListPtrKyrEdge edges;
        KyrGMTessformUtilities::GetAdjacentEdges(configuration, vertex, body, edges);
        for (int e = 1; e <= edges.Size(); ++e) {
          KyrEdge* edge = edges[e];
          KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
          if (!curve) continue;
          KyrVertex* start = nullptr;
          KyrVertex* end = nullptr;
          edge->GetVertices(&start, &end);
          KyrCrvParam atStart, atEnd;
          edge->GetVerticesParamsOnEdgeCurve(&atStart, &atEnd);
          // The unit tangent, so that the test does not depend on how the curve is spread
          // over its parameters.
          KyrMathVector tangent = curve->EvalFirstDerivative(vertex == start ? atStart : atEnd);
          // A zero derivative has no direction and cannot be normalised.
          if (tangent.Norm() <= 0) continue;
          tangent.Normalize();
          // With a unit normal, an edge along it gives 1 against 1 and passes, while one at 45
          // degrees gives about 0.71 and is skipped. The absolute value accepts an edge running
          // either way.
          if (!Equal(std::fabs(tangent.Dot(normal)), normal.SquareNorm())) continue;
          // An edge that starts and ends at this vertex has no far end and adds no target.
          KyrVertex* other = start != vertex ? start : (end != vertex ? end : nullptr);
          if (other && targets.Locate(other) == 0) targets.Append(other);
          break;
        }
      }
    }
  }
  int best = 0;
  int bestCount = 0;
  for (int c = 1; c <= candidates.Size(); ++c) {
    if (!candidates[c]) return 0;
    const KyrListPtrKyrCell theirs = VerticesOf(*candidates[c]);
    int count = 0;
    for (int t = 1; t <= targets.Size(); ++t)
      if (theirs.Locate(targets[t]) != 0) ++count;
    // The candidate holding the most targets wins, and the strict comparison keeps the earlier one
    // on a tie: counts 1, 4, 4 give candidate 2. If no candidate holds a target, the answer stays
    // 0.
    if (count > bestCount) {
      best = c;
      bestCount = count;
    }
  }
  return best;
}

// Scores a candidate by the mean, over the given vertices, of the squared distance to its nearest
// vertex. Given vertices (0,0,0) and (1,0,0), a copy shifted by 2 in z scores (4 + 4) / 2 = 4 and
// one shifted by 1 scores 1, so the second wins. A vertex without a point ends the comparison with
// 0.
int KyrCellManifoldGroupSplitterSCrtUtilities::FindBestCellManifoldMatchWithDistanceComparison(
    const KyrListPtrKyrCellManifold& manifolds,
    const KyrListPtrListPOfKyrCellManifold& candidates) {
  auto pointsOf = [](const KyrListPtrKyrCell& vertices, std::vector<KyrMathPoint>& points) {
    for (int i = 1; i <= vertices.Size(); ++i) {
      auto* vertex = dynamic_cast<KyrVertex*>(vertices[i]);
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point) return false;
      points.push_back(point->GetMathPoint());
    }
    return true;
  };
  std::vector<KyrMathPoint> given;
  if (!pointsOf(VerticesOf(manifolds), given)) return 0;
  const double infinite = KyrGetDefaultTolerance().GetInfiniteLength();
  int best = 0;
  double bestScore = 0;
  for (int c = 1; c <= candidates.Size(); ++c) {
    if (!candidates[c]) return 0;
    std::vector<KyrMathPoint> theirs;
    if (!pointsOf(VerticesOf(*candidates[c]), theirs)) return 0;
    double sum = 0;
    for (const KyrMathPoint& p : given) {
      // The starting value is squared because it is compared with squared distances. A candidate
      // without vertices keeps it for each given vertex and so scores very badly.
      double minimum = infinite * infinite;
      for (const KyrMathPoint& q : theirs) {
        const double dx = p.GetX() - q.GetX(), dy = p.GetY() - q.GetY(), dz = p.GetZ() - q.GetZ();
        const double squared = dx * dx + dy * dy + dz * dz;
        if (Smaller(squared, minimum)) minimum = squared;
      }
      sum += minimum;
    }
    const double score = given.empty() ? 0 : sum / static_cast<double>(given.size());
    // The first candidate is taken whatever its score; a later one has to beat the best by more
    // than the tolerance.
    if (best == 0 || Smaller(score, bestScore)) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

// ---- Context images.

long KyrCellManifoldGroupSplitterSCrtUtilities::ManageContextImages(
    KyrListPtrKyrCellManifoldGroup groups, KyrListPtrKyrCellManifold& images,
    KyrListValShort& types, bool& typesUsable, bool& contextsUnchanged) {
  KyrCellManifoldGroupCarrier* carrier = Carrier();
  for (int g = 1; g <= groups.Size(); ++g) {
    KyrCellManifoldGroup* group = groups[g];
    if (!group) continue;
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
    KyrCellManifoldGroupLayer* layer = impl ? impl->GetGroupLayer() : nullptr;
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort contextTypes;
    group->GetContexts(contexts, contextTypes);
    // Once cleared, the flag stays false for the remaining groups too, since one group without
    // usable types leaves the common type list incomplete.
    if (contextTypes.Size() == 0 || contextTypes.Size() != contexts.Size()) typesUsable = false;
    // One partner per image added during this group (0: none), by position in `images`.
    std::vector<int> partners(static_cast<size_t>(images.Size()), 0);
    bool clash = false;
    for (int c = 1; c <= contexts.Size(); ++c) {
      const short type = typesUsable ? contextTypes[c] : 0;
      KyrListPtrKyrCellManifold found;
      carrier->GetCellManifoldImage(contexts[c], found, -2, layer ? layer->GetFollowFlag() : false);
      // Reset for each context, so only images of the same context become partners.
      int earlier = 0;
      for (int k = 1; k <= found.Size(); ++k) {
        const int at = images.Locate(found[k]);
        if (at == 0) {
          images.Append(found[k]);
          // Grows together with images, so that partners stays indexed by image position.
          partners.push_back(0);
          if (typesUsable) types.Append(type);
          continue;
        }
        // Only an image already listed under another type is a clash.
        if (!typesUsable || (at <= types.Size() && types[at] == type)) continue;
        clash = true;
        // The first clashing image of a context is just remembered; the next one takes the
        // context's type and the two become partners. If a context of type 2 gives positions 3 and
        // 5, both listed as type 1, position 5 becomes 2 while 3 stays 1, and each points to the
        // other.
        if (earlier != 0) {
          if (at <= types.Size()) types[at] = type;
          if (static_cast<size_t>(at) <= partners.size())
            partners[static_cast<size_t>(at - 1)] = earlier;
          if (static_cast<size_t>(earlier) <= partners.size())
            partners[static_cast<size_t>(earlier - 1)] = at;
        }
        earlier = at;
      }
    }
    if (clash) {
      // Each image not yet settled passes its type to the image that matches it best, and that
      // image's partner gets the negated type. If an image of type 1 picks position 4, whose
      // partner is 6, position 4 becomes 1 and position 6 becomes -1.
      std::vector<bool> settled(static_cast<size_t>(images.Size()), false);
      for (int e = 1; e <= images.Size(); ++e) {
        if (!images[e]) InvalidData(__LINE__);
        if (settled[static_cast<size_t>(e - 1)]) continue;
        const short current = e <= types.Size() ? types[e] : static_cast<short>(-1);
        KyrListPtrListPOfKyrCellManifold candidates;
        std::vector<int> positions;
        for (int o = 1; o <= images.Size(); ++o) {
          if (o == e) continue;
          auto* one = new KyrListPtrKyrCellManifold;
          one->Append(images[o]);
          candidates.Append(one);
          positions.push_back(o);
        }
        KyrListPtrKyrCellManifold self;
        self.Append(images[e]);
        const int chosen = FindBestCellManifoldMatch(self, candidates, 0);
        FreeAll(candidates);
        // No candidate is left when this is the only image, and its type then stays as it is.
        if (chosen == 0) continue;
        const int b = positions[static_cast<size_t>(chosen - 1)];
        settled[static_cast<size_t>(b - 1)] = true;
        if (b <= types.Size()) types[b] = current;
        const int partner =
            static_cast<size_t>(b) <= partners.size() ? partners[static_cast<size_t>(b - 1)] : 0;
        if (partner != 0 && partner <= types.Size()) types[partner] = static_cast<short>(-current);
      }
    }
    // The flag is only ever cleared here, so the caller has to set it beforehand. Images gathered
    // from earlier groups are also compared with this group's contexts.
    for (int i = 1; i <= images.Size(); ++i)
      if (contexts.Locate(images[i]) == 0) contextsUnchanged = false;
  }
  return 0;
}
