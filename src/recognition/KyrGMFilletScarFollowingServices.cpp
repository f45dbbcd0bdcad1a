// The fillet scar's edges followed through thickening, pattern, trim and relimitation. Most
// steps need the persistent-face representation queries and the rematch of the persistent-cell
// infrastructure, which are not in this layer yet: each step is owed by name.

#include "KyrGMFilletScarFollowingServices.h"

#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"

KyrGMFilletScarFollowingServices::KyrGMFilletScarFollowingServices(
    KyrPersistentCellInfra* infrastructure, bool parentMode)
    : infrastructure_(infrastructure), parentMode_(parentMode) {}

KyrGMFilletScarFollowingServices::~KyrGMFilletScarFollowingServices() {
  infrastructure_ = nullptr;
  parentMode_ = false;
}

void KyrGMFilletScarFollowingServices::RematchAfterThick(KyrPersistentBody*, KyrPersistentBody*,
                                                         const KyrListPtrKyrFace&,
                                                         const KyrListPtrKyrMathTransformation&,
                                                         KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::RematchAfterThick");
}

void KyrGMFilletScarFollowingServices::RematchAfterTopPattern(
    KyrPersistentBody*, KyrPersistentBody*, const KyrListPtrKyrFace&,
    const KyrListPtrKyrMathTransformation&, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::RematchAfterTopPattern");
}

void KyrGMFilletScarFollowingServices::RematchPersistentEdgesAfterXTrim(KyrPersistentBody*,
                                                                        KyrPersistentBody*,
                                                                        KyrOrxJournalList*,
                                                                        KyrPersistentBody*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::RematchPersistentEdgesAfterXTrim");
}

void KyrGMFilletScarFollowingServices::RematchRelimitedPersistentBody(
    KyrPersistentBody*, KyrPersistentBody*, KyrPersistentBody*, KyrPersistentBody*,
    KyrPersistentBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::RematchRelimitedPersistentBody");
}

void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical(
    KyrPersistentBody*, KyrPersistentBody*, const KyrListPtrKyrEdge&, KyrPersistentBody*,
    const KyrListPtrKyrEdge&, KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical");
}

void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical_ForRelim(
    KyrPersistentBody*, KyrPersistentBody*, KyrPersistentBody*, const KyrListPtrKyrEdge&,
    KyrPersistentBody*, KyrPersistentBody*, const KyrListPtrKyrEdge&, KyrOrxJournalList*,
    KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Logical_ForRelim");
}

void KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Numerical(
    KyrPersistentBody*, const KyrListPtrKyrEdge&, const KyrListPtrKyrFace&, KyrPersistentBody*,
    const KyrListPtrKyrEdge&, const KyrListPtrKyrFace&, KyrRawCollint&,
    const KyrListPtrKyrMathTransformation*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::ComputeLinksBetweenEdges_Numerical");
}

KyrOrxJournalList* KyrGMFilletScarFollowingServices::ComputeJournalFromLinkList(
    const KyrListPtrKyrEdge&, KyrPersistentBody*, const KyrListPtrKyrEdge&, KyrPersistentBody*,
    const KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::ComputeJournalFromLinkList");
}

KyrOrxJournalList* KyrGMFilletScarFollowingServices::ComputeFreeBorderEdgesJournalForRematch(
    KyrPersistentBody*, KyrPersistentBody*, KyrPersistentBody*, KyrPersistentBody*,
    KyrPersistentBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::ComputeFreeBorderEdgesJournalForRematch");
}

void KyrGMFilletScarFollowingServices::GetModifiedEdgeListAfterXTrim(KyrPersistentBody*,
                                                                     KyrPersistentBody*,
                                                                     KyrListPtrKyrEdge&,
                                                                     KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GetModifiedEdgeListAfterXTrim");
}

void KyrGMFilletScarFollowingServices::GetLocalEdgeToFaces(const KyrListPtrKyrEdge&,
                                                           KyrOrxJournalList*,
                                                           KyrListPtrListPOfKyrFace&,
                                                           KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GetLocalEdgeToFaces");
}

KyrOrxJournalList* KyrGMFilletScarFollowingServices::GenerateEdgeJournal(
    const KyrListPtrKyrEdge&, const KyrListPtrListPOfKyrFace&, KyrOrxJournalList*,
    const KyrRawCollint&, const KyrListPtrKyrFace&, const KyrListPtrKyrMathTransformation&,
    KyrPersistentBody*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GenerateEdgeJournal");
}

namespace {
// The entries of `list` that `others` holds, in the order of `list`.
KyrListPtrKyrEdge CommonPart(const KyrListPtrKyrEdge& list, const KyrListPtrKyrEdge& others) {
  KyrListPtrKyrEdge common;
  for (int i = 1; i <= list.Size(); ++i)
    if (others.Locate(list[i]) > 0) common.Append(list[i]);
  return common;
}
}  // namespace

void KyrGMFilletScarFollowingServices::UpdateInfoToEdge(KyrListPtrListPOfKyrEdge& candidates,
                                                        const KyrListPtrKyrFace& faces,
                                                        int number) {
  KyrListPtrKyrEdge borders;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(faces[i], edges);
    for (int k = 1; k <= edges.Size(); ++k)
      if (edges[k] && borders.Locate(edges[k]) == 0) borders.Append(edges[k]);
  }
  if (number == 0) {
    // Every existing list narrows to the borders, unless that would leave it empty.
    for (int k = 1; k <= candidates.Size(); ++k) {
      KyrListPtrKyrEdge* list = candidates[k];
      if (!list) continue;
      if (list->Size() == 0) {
        *list = borders;
        continue;
      }
      KyrListPtrKyrEdge common = CommonPart(*list, borders);
      if (common.Size() > 0) *list = common;
    }
    return;
  }
  // The list of the instance narrows to the borders, or takes them when nothing is common.
  if (number < 1 || number > candidates.Size() || !candidates[number]) return;
  KyrListPtrKyrEdge& list = *candidates[number];
  KyrListPtrKyrEdge common = list.Size() == 0 ? KyrListPtrKyrEdge() : CommonPart(list, borders);
  list = common.Size() > 0 ? common : borders;
}

void KyrGMFilletScarFollowingServices::GenerateJournalFromInfoToEdgeList(
    KyrEdge*, KyrListPtrListPOfKyrEdge&, KyrOrxJournalList*, const KyrListPtrKyrMathTransformation&,
    KyrPersistentBody*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GenerateJournalFromInfoToEdgeList");
}

KyrEdge* KyrGMFilletScarFollowingServices::GetChildrenEdgeThroughTransfo(
    KyrEdge*, const KyrListPtrKyrEdge&, const KyrMathTransformation&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GetChildrenEdgeThroughTransfo");
}

double KyrGMFilletScarFollowingServices::GetDistanceBetweenTwoEdges(KyrEdge*, KyrEdge*,
                                                                    const KyrMathTransformation*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::GetDistanceBetweenTwoEdges");
}

bool KyrGMFilletScarFollowingServices::HasAlreadyAPersistentEdge(KyrEdge*, KyrPersistentBody*) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::HasAlreadyAPersistentEdge");
}

void KyrGMFilletScarFollowingServices::DrawTrace(const KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::DrawTrace");
}

void KyrGMFilletScarFollowingServices::EstimateRatioPoint(double, KyrEdge*, KyrMathPoint&) {
  KYR_NOT_YET_BUILT("KyrGMFilletScarFollowingServices::EstimateRatioPoint");
}
