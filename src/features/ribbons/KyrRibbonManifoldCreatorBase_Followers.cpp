// The bone followers of a live operation that follow a bone being made: ranked by the edges they
// fillet and by the supports they lean on, in the follower's own body.

#include "KyrBody.h"
#include "KyrBoneManifold.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
constexpr int kNoRank = 9999999;

// The images of the two support lists of a bone in the follower's body (its initial body
// without the feature), and what the ranking needs of the follower.
struct FollowerView {
  KyrPersistentCellInfra* infra = nullptr;
  KyrPersistentBody* persistent = nullptr;
  KyrListPtrKyrCellManifold images[2];
};

// Fills the view of `follower` for `supports` of `body`; false when the follower has no body
// (or live body) or an image list cannot be computed. With `retryEmpty` an empty image list is
// computed again from all the parents.
bool ViewOf(KyrGMLiveBoneFollower& follower, KyrPersistentCellInfra* infra,
            KyrListPtrKyrCellManifold supports[2], KyrPersistentBody& body, bool retryEmpty,
            FollowerView& view) {
  view.infra = infra;
  view.persistent = follower.GetInitialPersistentBodyWithoutContextualFeature();
  KyrBody* own = follower.GetInitialBodyWithoutContextualFeature();
  if (!infra || !view.persistent || !own || !KyrLiveBody::GetLiveBody(own)) return false;
  for (int side = 0; side < 2; ++side) {
    if (KyrGMTessformUtilities::GetImageAndAncestorCellManifold(
            supports[side], *infra, &body, *view.persistent, view.images[side], false) != 0)
      return false;
    if (retryEmpty && view.images[side].Size() == 0)
      KyrGMTessformUtilities::GetImageAndAncestorCellManifold(
          supports[side], *infra, &body, *view.persistent, view.images[side], true);
  }
  return true;
}

// Rank 1: an edge the follower fillets lies between the two image lists.
bool FilletsBetweenTheImages(KyrGMLiveBoneFollower& follower, const FollowerView& view) {
  KyrListPtrKyrPersistentEdge persistentEdges;
  follower.GetEdgesToFillet(persistentEdges);
  KyrListPtrKyrEdge filleted;
  view.infra->GetListOfPersistentEdgesRepresentation(view.persistent, persistentEdges, filleted,
                                                     nullptr);
  KyrListPtrKyrCell common;
  KyrGMTessformUtilities::GetCommonCells(2, view.images, 1, common);
  KyrListPtrKyrEdge commonEdges;
  for (KyrCell* cell : common)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) commonEdges.Append(edge);
  return KyrGMTessformUtilities::HaveCommonElements(filleted, commonEdges);
}

// Rank 2 by lists: with one image list empty, the other support list's images in the body with
// the feature are the supports of the followed bone (which has one side only).
bool LeansOnTheSameSupports(KyrGMLiveBoneFollower& follower, const FollowerView& view,
                            KyrListPtrKyrCellManifold supports[2], KyrPersistentBody& body) {
  const bool firstEmpty = view.images[0].Size() == 0;
  if (firstEmpty == (view.images[1].Size() == 0)) return false;
  KyrPersistentBody* withFeature = follower.GetInitialPersistentBodyWithContextualFeature();
  if (!withFeature) return false;
  KyrListPtrKyrCellManifold images;
  if (KyrGMTessformUtilities::GetImageCellManifold(supports[firstEmpty ? 1 : 0], *view.infra, &body,
                                                   *withFeature, images) != 0)
    return false;
  KyrListPtrKyrCellManifold boneSupports;
  if (KyrBoneManifold* bone = follower.GetBoneManifold()) {
    KyrListPtrKyrCellManifold contexts[2];
    bone->GetContexts(contexts);
    if (contexts[0].Size() == 0 || contexts[1].Size() == 0) {
      boneSupports = contexts[0];
      boneSupports.Append(contexts[1]);
    }
  }
  return KyrGMTessformUtilities::AreSameLists(images, boneSupports);
}

// Rank 2 by bone fillets: one image on each side, exactly one of them on a bone fillet.
bool OneSideIsABoneFillet(const FollowerView& view) {
  if (view.images[0].Size() != 1 || view.images[1].Size() != 1) return false;
  auto isBone = [](KyrCellManifold* manifold) {
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    return owner != nullptr && owner->GetAsBoneFillet() != nullptr;
  };
  return isBone(view.images[0][1]) != isBone(view.images[1][1]);
}

}  // namespace

void KyrRibbonManifoldCreatorBase::FindMatchingFollowerOnBone(
    KyrListPtrKyrCellManifold bone, KyrListPtrKyrCellManifold supports[2],
    KyrListPtrKyrGMLiveContextualFeatureFollower& followers, KyrPersistentBody& body,
    KyrListPtrKyrGMLiveBoneFollower& found) {
  KyrPersistentCellInfra* infra = GetInfra();
  if (!infra) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (infra->UseRematchProcess()) {
    const int before = found.Size();
    FindMatchingFollowerOnBoneUsingRibbonTracker(bone, found);
    if (found.Size() > before) return;
  }
  int best = kNoRank;
  KyrListPtrKyrGMLiveBoneFollower candidates;
  for (int i = 1; i <= followers.Size(); ++i) {
    KyrGMLiveContextualFeatureFollower* follower = followers[i];
    if (!follower) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrGMLiveBoneFollower* boneFollower = follower->GetAsBoneFollower();
    if (!boneFollower) continue;
    FollowerView view;
    if (!ViewOf(*boneFollower, infra, supports, body, false, view)) continue;
    int rank = kNoRank;
    if (FilletsBetweenTheImages(*boneFollower, view))
      rank = 1;
    else if (best >= 2 && (LeansOnTheSameSupports(*boneFollower, view, supports, body) ||
                           OneSideIsABoneFillet(view)))
      rank = 2;
    if (rank == kNoRank) continue;
    if (rank < best) {
      candidates.RemoveAll();
      best = rank;
    }
    if (rank == best) candidates.Append(boneFollower);
  }
  if (candidates.Size() > 0) found.Append(candidates[1]);
}

long KyrRibbonManifoldCreatorBase::MatchFollowerOnBone(KyrListPtrKyrCellManifold supports[2],
                                                       KyrGMLiveBoneFollower& follower,
                                                       KyrPersistentBody& body) {
  try {
    FollowerView view;
    if (!ViewOf(follower, follower.GetPersistentInfra(), supports, body, true, view)) return 1;
    if (FilletsBetweenTheImages(follower, view)) return 0;
    const bool oneEmpty = (view.images[0].Size() == 0) != (view.images[1].Size() == 0);
    if (oneEmpty) return LeansOnTheSameSupports(follower, view, supports, body) ? 0 : 1;
    KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
    const int level = configuration ? configuration->GetOrxLevel("") : 0;
    if (level >= KyrOrxVersionLevel_GMTessform_BoneFilletMatch && OneSideIsABoneFillet(view))
      return 0;
    return 1;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
}
