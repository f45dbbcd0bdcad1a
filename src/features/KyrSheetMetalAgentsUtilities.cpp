/*
 * Groups leaves by the way their surrounding images connect them. The neighbouring images of each
 * leaf are worked out once; then the first waiting leaf opens a group, propagations start from the
 * images around it, and the waiting leaves reached at least twice join it.
 */
#include "KyrSheetMetalAgentsUtilities.h"

#include <vector>

#include "KyrBody.h"
#include "KyrGMTessformUtilities.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFailure = 0x80004005L;

// True as soon as one element is in both lists; an empty list shares nothing.
bool Shares(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) > 0) return true;
  return false;
}
}  // namespace

// Two leaves fall into one group when the images around the first one, propagated through the
// images that belong to neither side, come back to the neighbourhood of the other one from at
// least two sides: one propagation alone may only pass along the part's border.
long KyrSheetMetalAgentsUtilities::SortParentLeavesImagesByGroupAndByType(
    KyrListPtrKyrCellManifold& leaves, KyrListPtrKyrCellManifold& images,
    KyrListPtrListPOfKyrCellManifold& groups) {
  if (!body_ || !configuration_) return kFailure;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body_);
  KyrGeoFactory* factory = body_->GetFactory();
  if (!liveBody || !factory) return kFailure;
  for (int i = 1; i <= leaves.Size(); ++i)
    if (!leaves[i]) return kFailure;

  // The images neighbouring each leaf, through edges.
  std::vector<KyrListPtrKyrCellManifold> neighbours(leaves.Size());
  for (int i = 1; i <= leaves.Size(); ++i) {
    KyrListPtrKyrCellManifold leaf;
    leaf.Append(leaves[i]);
    KyrListPtrKyrCellManifold around;
    KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(leaf, liveBody, 0, around);
    for (int j = 1; j <= around.Size(); ++j)
      if (images.Locate(around[j]) > 0) neighbours[i - 1].Append(around[j]);
  }
  // Locate counts from 1 and the vector from 0. The leaf must come from `leaves`, for an unknown
  // one would give index -1.
  auto neighboursOf = [&](KyrCellManifold* leaf) -> const KyrListPtrKyrCellManifold& {
    return neighbours[leaves.Locate(leaf) - 1];
  };

  // A copy is used up, so `leaves` stays whole for neighboursOf and for the region test. Each pass
  // removes at least the first leaf, which ends the loop.
  KyrListPtrKyrCellManifold waiting = leaves;
  while (waiting.Size() > 0) {
    KyrCellManifold* first = waiting[1];
    const KyrListPtrKyrCellManifold& around = neighboursOf(first);
    auto* group = new KyrListPtrKyrCellManifold();
    group->Append(first);
    if (around.Size() < 2) {
      waiting.RemovePosition(1);
      groups.Append(group);
      continue;
    }
    KyrListPtrKyrCellManifold reached;
    KyrListPtrKyrCellManifold hits;
    for (int m = 1; m <= around.Size(); ++m) {
      KyrCellManifold* image = around[m];
      KyrListPtrKyrCellManifold region;
      for (int j = 1; j <= images.Size(); ++j) {
        KyrCellManifold* candidate = images[j];
        // The starting image is kept in its region even if it neighbours the leaf or was reached
        // before. The other exclusions stop a propagation from crossing a leaf or repeating the
        // path of an earlier one.
        if (candidate != image && (leaves.Locate(candidate) > 0 || around.Locate(candidate) > 0 ||
                                   reached.Locate(candidate) > 0))
          continue;
        region.Append(candidate);
      }
      KyrListPtrKyrCellManifold propagated;
      if (image)
        KyrGMTessformUtilities::PropagateCellManifold(configuration_, *factory, *image, *body_,
                                                      region, propagated);
      reached.Append(propagated);
      // Starts at 2 because position 1 is the leaf that opened the group. A leaf is added once per
      // propagation that reaches it, so repeats in `hits` are the count.
      for (int k = 2; k <= waiting.Size(); ++k)
        if (Shares(neighboursOf(waiting[k]), propagated)) hits.Append(waiting[k]);
    }
    KyrListPtrKyrCellManifold joined;
    for (int k = 2; k <= waiting.Size(); ++k) {
      int count = 0;
      for (int h = 1; h <= hits.Size(); ++h)
        if (hits[h] == waiting[k]) ++count;
      // If the propagations from two images reach leaf B and only one reaches leaf C, B joins and
      // C waits for a later group.
      if (count >= 2) joined.Append(waiting[k]);
    }
    group->Append(joined);
    waiting.RemovePosition(1);
    for (int k = 1; k <= joined.Size(); ++k) waiting.RemoveValue(joined[k]);
    groups.Append(group);
  }
  return 0;
}
