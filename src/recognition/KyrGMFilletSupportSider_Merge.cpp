// The merges of sided groups: through the support faces they share or that smooth edges join
// (the skins), and through the relative orientation of fillet faces of one smooth strip.

#include "KyrGMFilletSupportSider.h"
#include "KyrNotYetBuilt.h"

// Folds group h into group g and then drops h. `swap` says that side 0 of h corresponds to side 1
// of g, so h's edges and supports change sides and its orientations change sign with them. g and h
// must be two different groups, since h is given up at the end.
void KyrGMFilletSupportSider::MergeGroup(SidedGroups& groups, int g, int h, bool swap) {
  groups.faces[g]->Append(*groups.faces[h]);
  // Faces and orientations are both appended at the end and in order, so entries that matched by
  // position in h still match in g, provided g's two lists had equal lengths before.
  AppendAndRevertIfNecessary(*groups.orientations[g], *groups.orientations[h], swap);
  for (int side = 0; side < 2; ++side) {
    // The side of h to read: with swap, side 0 of g takes side 1 of h, and side 1 takes side 0.
    const int from = swap ? 1 - side : side;
    groups.edges[side][g]->Append(*groups.edges[from][h]);
    groups.supports[side][g]->Append(*groups.supports[from][h]);
  }
  // Must come last, because the appends above still read h's lists.
  groups.Drop(h);
}

// `in` must not be the same collection as `out`: the loop reads Size again on each pass, so it
// would never reach the end.
void KyrGMFilletSupportSider::AppendAndRevertIfNecessary(KyrRawCollint& out,
                                                         const KyrRawCollint& in, bool revert) {
  // Positions count from 1. With revert, {1, -1} is appended as {-1, 1}, and a 0 stays 0.
  for (int i = 1; i <= in.Size(); ++i) out.Append(revert ? -in[i] : in[i]);
}

long KyrGMFilletSupportSider::MergeSidedGroupsBasedOnSupportFacesSmoothSkins(SidedGroups&) {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::MergeSidedGroupsBasedOnSupportFacesSmoothSkins");
}

long KyrGMFilletSupportSider::MergeSidedGroupsBasedOnIsoparOrientations(SidedGroups&) {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::MergeSidedGroupsBasedOnIsoparOrientations");
}

int KyrGMFilletSupportSider::DiscardSupportFaces(const KyrListPtrKyrFace&, SidedGroups&) {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::DiscardSupportFaces");
}

void KyrGMFilletSupportSider::GetGroupsWithSynchronizedOrientations(
    const KyrListPtrKyrFace&, const KyrRawCollint&, KyrListPtrListPOfKyrFace&,
    KyrListPtrOf<KyrRawCollint>&, KyrListPtrOf<KyrRawCollint>&) {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::GetGroupsWithSynchronizedOrientations");
}

int KyrGMFilletSupportSider::GetOrientationRelatedToAdjacentFace(KyrFace*, KyrFace*, int, int,
                                                                 KyrEdge*) {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::GetOrientationRelatedToAdjacentFace");
}

int KyrGMFilletSupportSider::GetOrientationRelatedToAdjacentFace(const KyrFace* const faces[2],
                                                                 const int isoparameters[2],
                                                                 KyrEdge* edge) {
  // Index 0 of both arrays describes the first face and index 1 the second. The const is cast away
  // only because the other overload takes non-const pointers.
  return GetOrientationRelatedToAdjacentFace(const_cast<KyrFace*>(faces[0]),
                                             const_cast<KyrFace*>(faces[1]), isoparameters[0],
                                             isoparameters[1], edge);
}

void KyrGMFilletSupportSider::GetSmoothlyConnectedFacesThroughEdges(KyrFace*,
                                                                    const KyrListPtrKyrEdge&,
                                                                    KyrListPtrKyrFace&,
                                                                    KyrListPtrKyrEdge*) const {
  KYR_NOT_YET_BUILT("KyrGMFilletSupportSider::GetSmoothlyConnectedFacesThroughEdges");
}
