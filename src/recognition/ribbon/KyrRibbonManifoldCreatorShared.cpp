/*
 * Stateless helpers that collect the inputs of the ribbon manifold creators and start the
 * creation. List positions run from 1 and Locate answers 0 for an absent entry, which is what the
 * membership tests compare with. The filters gather the kept entries in a second list and assign
 * it back at the end, so no list changes while it is walked. The last two functions both end in
 * the creator's CreateRibbonManifolds: one sorts the faces of cell manifolds into seeds first, the
 * other receives seeds and registers their cell manifolds first.
 */
#include "KyrRibbonManifoldCreatorShared.h"

#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

void KyrRibbonManifoldCreatorShared::GetSharedDeclarativeManifoldsOfKind(
    KyrDeclarativeManifoldAgent& creator, bool (*keep)(KyrDeclarativeManifold& manifold),
    KyrListPtrKyrDeclarativeManifold& manifolds, const char* file, int line) {
  KyrCellManifoldsManager* manager = creator.GetCellManifoldsManager();
  if (manager == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
  manager->GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(manifolds);
  KyrListPtrKyrDeclarativeManifold own;
  creator.GetShareDeclarativeManifolds(own);
  manifolds.Append(own);
  // The manager and the creator can list the same manifold, so duplicates go before the filter and
  // `keep` runs once per distinct manifold.
  manifolds.RemoveDuplicates();
  KyrListPtrKyrDeclarativeManifold kept;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (manifold != nullptr && keep(*manifold)) kept.Append(manifold);
  manifolds = kept;
}

void KyrRibbonManifoldCreatorShared::AppendBoneFollowersOfRibbons(
    const std::vector<KyrDynFilletRibbon*>& ribbons, const KyrRawCollPV& followerRibbons,
    const KyrListPtrKyrGMLiveContextualFeatureFollower& boneFollowers,
    KyrListPtrKyrGMLiveBoneFollower& found) {
  for (KyrDynFilletRibbon* ribbon : ribbons) {
    for (int i = 1; i <= followerRibbons.Size(); ++i) {
      // The loop stops at the first match, whether or not it gives a view. With follower ribbons
      // A, B, A, ribbon A reads follower 1 and does not fall back to follower 3, even when
      // follower 1 is null.
      if (followerRibbons[i] != ribbon) continue;
      KyrGMLiveContextualFeatureFollower* follower =
          i <= boneFollowers.Size() ? boneFollowers[i] : nullptr;
      KyrGMLiveBoneFollower* view = follower ? follower->GetAsBoneFollower() : nullptr;
      if (view != nullptr) found.Append(view);
      break;
    }
  }
  found.RemoveDuplicates();
}

void KyrRibbonManifoldCreatorShared::KeepUnrecognisedFaces(const KyrDRepSeedsContainer& container,
                                                           const KyrListPtrKyrFace& rejected,
                                                           KyrListPtrKyrFace& faces) {
  KyrListPtrKyrDRepSeed primitives;
  container.GetRecogPrimitives(primitives);
  KyrListPtrKyrFace recognised;
  for (KyrDRepSeed* seed : primitives) {
    KyrListPtrKyrFace rep;
    // `rep` is new for each seed, so a null seed appends an empty list instead of the faces of the
    // seed before it.
    if (seed != nullptr) seed->GetRep(rep);
    recognised.Append(rep);
  }
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (recognised.Locate(face) == 0 && rejected.Locate(face) == 0) kept.Append(face);
  faces = kept;
}

bool KyrRibbonManifoldCreatorShared::ContextMakesNoImages(
    const KyrDeclarativeManifoldAgent& creator) {
  KyrDMAgentContext* context = creator.GetAgentContext();
  return context && (context->AllInputDomainsInOutput() || context->DuplicationMode());
}

long KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfOwnCells(
    KyrRibbonManifoldCreatorBase& creator) {
  KyrListPtrKyrCellManifold own;
  creator.GetCreatedCellManifold(own);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(own, faces);
  KyrListPtrKyrDRepSeed seeds;
  const long sorted = creator.SortFacesInterface(faces, seeds);
  // Seeds reach CreateRibbonManifolds only when the sorting answered 0.
  if (sorted != 0) return sorted;
  KyrListPtrKyrDeclarativeManifold created;
  return creator.CreateRibbonManifolds(created, seeds);
}

long KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfSeeds(
    KyrRibbonManifoldCreatorBase& creator, KyrLiveBody& live, KyrListPtrKyrDRepSeed& seeds) {
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(seeds, seedFaces);
  KyrListPtrKyrCellManifold seedManifolds;
  for (KyrFace* face : seedFaces) {
    KyrCellManifold* manifold = face ? live.GetCellManifoldFromCell(face) : nullptr;
    // Several faces can share a cell manifold: faces on manifolds P, P, Q register P, Q. A face
    // without one registers nothing, but its seed is still passed to the creation below.
    if (manifold != nullptr && seedManifolds.Locate(manifold) == 0) seedManifolds.Append(manifold);
  }
  creator.AddCreatedCellManifold(seedManifolds);
  KyrListPtrKyrDeclarativeManifold created;
  return creator.CreateRibbonManifolds(created, seeds);
}
