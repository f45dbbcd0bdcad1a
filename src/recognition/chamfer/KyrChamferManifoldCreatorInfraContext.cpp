/*
 * Creates bone chamfers and ties them to the followers that were registered beforehand. The
 * follower list, the ribbon list that runs parallel to it and the reorder tracker are shared
 * state: the setters fill them, and the matching methods and the utilities work from them, so they
 * must be set before creation starts. A new chamfer is matched through its cell manifolds and
 * supports, made by the base class and then reported to the matching followers. Several steps
 * depend on version levels, which come from a default configuration when the manager offers none.
 */
#include "KyrChamferManifoldCreatorInfraContext.h"

#include <algorithm>
#include <vector>

#include "KyrBoneManifold.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrChamferManifoldCreatorInfraContext, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrChamferManifoldCreatorInfraContext, KyrDeclarativeManifoldAgent,
                          new KyrChamferManifoldCreatorInfraContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrChamferManifoldCreatorInfraContext)

namespace {
// The caller passes its own __LINE__, so the error names the failed check and not this helper.
// Since the function does not return, the code after a check may use the tested pointer.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrChamferManifoldCreatorInfraContext::KyrChamferManifoldCreatorInfraContext()
    : KyrChamferManifoldCreatorBase("KyrChamferManifoldCreatorInfraContext") {}

// The utilities are owned and deleted here, while the tracker belongs to someone else and is only
// forgotten. The utilities were built on the journal and the follower list, and both members still
// exist while this body runs.
KyrChamferManifoldCreatorInfraContext::~KyrChamferManifoldCreatorInfraContext() {
  delete utilities_;
  utilities_ = nullptr;
  reorderTracker_ = nullptr;
}

// The lists count from 1 and must stay parallel, because the tracker search passes both on
// together. A missing ribbon becomes null: three followers with two ribbons append a null third
// ribbon. Surplus ribbons are ignored, and a second call adds to the first.
void KyrChamferManifoldCreatorInfraContext::SetChamferBoneFollowers(
    const KyrListPtrKyrGMLiveContextualFeatureFollower& followers, const KyrRawCollPV& ribbons) {
  for (int i = 1; i <= followers.Size(); ++i) {
    boneFollowers_.Append(followers[i]);
    followerRibbons_.Append(i <= ribbons.Size() ? ribbons[i] : nullptr);
  }
}

KyrRibbonManifoldCreatorInfraContextUtilities*
KyrChamferManifoldCreatorInfraContext::GetUtilities() {
  if (utilities_ == nullptr)
    utilities_ =
        new KyrRibbonManifoldCreatorInfraContextUtilities(this, creationJournal_, boneFollowers_);
  return utilities_;
}

long KyrChamferManifoldCreatorInfraContext::CreateImageManifolds() {
  if (KyrRibbonManifoldCreatorShared::ContextMakesNoImages(*this)) return 0;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities = GetUtilities();
  if (utilities == nullptr) return 0x80004005L;
  // The list is needed for the call only; the caller of this method gets just the result code.
  KyrListPtrKyrDeclarativeManifold out;
  return utilities->CreateImageManifolds(out);
}

void KyrChamferManifoldCreatorInfraContext::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                                 KyrListPtrKyrCellManifold& images,
                                                                 int number, bool) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  // Stands in when there is no manager or no configuration, so that a level can be read in either
  // case.
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("LessModificationInJournal");
  KyrOrxJournalList* journal =
      level < KyrOrxVersionLevel_GMTessform_Late_03 ? &creationJournal_ : GetCellManifoldJournal();
  KyrGMTessformUtilities::AddCellManifoldImage(journal, parents, images, number, 21);
}

// The first face whose analysis answers something other than 1 decides, and later faces are not
// looked at. Answers of 1, 1 and 0 with the values 2.0 and 3.0 give true with left 2.0 and right
// 3.0. Any other deciding answer, or a value of 0.0, gives false.
bool KyrChamferManifoldCreatorInfraContext::GetChamferParams(KyrListPtrKyrCellManifold& manifolds,
                                                             short& type, double& left,
                                                             double& right) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  long answer = 0x80004005L;
  int kind = 0;
  double first = 0.0, second = 0.0;
  bool stopped = false;
  for (KyrCellManifold* manifold : manifolds) {
    if (manifold == nullptr) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells) {
      // Cells that are not faces are passed over and do not influence the answer.
      auto* face = dynamic_cast<KyrFace*>(cell);
      if (face == nullptr) continue;
      KyrFaceAnalyzerImpl analyzer(configuration, face, 1, nullptr);
      answer = analyzer.IsAChamfer(kind, first, second);
      if (answer != 1) {
        stopped = true;
        break;
      }
    }
    if (stopped) break;
  }
  if (stopped && answer == 0 && first > 0.0 && second > 0.0) {
    type = static_cast<short>(kind);
    left = first;
    right = second;
    return true;
  }
  // On failure the outputs are overwritten, so a caller cannot keep values from an earlier call.
  type = 0;
  left = 0.0;
  right = 0.0;
  return false;
}

// Looks for a follower that matches the supports and then lets the base class make the chamfer. If
// that creation fails, the next matching follower gives another try. Without any success in the
// loop, the base creation runs once more at the end and its result is returned, with no follower
// informed.
long KyrChamferManifoldCreatorInfraContext::CreateBoneChamfer(
    BoneChamferCMData& data, KyrListPtrKyrDeclarativeManifold& created) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
  if (infra == nullptr) Invalid(__LINE__);
  KyrPersistentBody* persistent = manager->GetOutputPersistentBody();
  KyrBody* body = persistent ? infra->GetBodyFromPersistentBody(persistent) : nullptr;
  // A null persistent body also leads to a null `body`, so this check covers the dereference of
  // `persistent` in the matching below.
  if (body == nullptr) Invalid(__LINE__);
  if (KyrLiveBody::GetLiveBody(body) == nullptr) Invalid(__LINE__);

  // Index 0 is the left side and index 1 the right side.
  KyrListPtrKyrCellManifold supports[2] = {data.leftSupports, data.rightSupports};
  KyrListPtrKyrGMLiveBoneFollower found;
  FindMatchingFollowerOnBone(data.cellManifolds, supports, boneFollowers_, *persistent, found);
  for (KyrGMLiveContextualFeatureFollower* follower : boneFollowers_) {
    KyrGMLiveBoneFollower* bone = follower ? follower->GetAsBoneFollower() : nullptr;
    if (bone == nullptr || MatchFollowerOnBone(supports, *bone, *persistent) != 0) continue;
    // The qualified name calls the base version; a plain call would be dispatched back to this
    // override and recurse. The size test is needed because the last element of `created` is
    // handed on below.
    if (KyrChamferManifoldCreatorBase::CreateBoneChamfer(data, created) == 0 &&
        created.Size() > 0) {
      // The followers found are those whose bone views the search gave.
      for (KyrGMLiveContextualFeatureFollower* owner : boneFollowers_)
        if (owner != nullptr && owner->GetAsBoneFollower() != nullptr &&
            found.Locate(owner->GetAsBoneFollower()) != 0)
          owner->AppendCreatedDeclarativeManifold(created[created.Size()], persistent);
      return 0;
    }
  }
  return KyrChamferManifoldCreatorBase::CreateBoneChamfer(data, created);
}

void KyrChamferManifoldCreatorInfraContext::FindMatchingFollowerOnBoneUsingRibbonTracker(
    KyrListPtrKyrCellManifold bone, KyrListPtrKyrGMLiveBoneFollower& found) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("AllowsSeveralFollowers");
  // Emptied before any test, so each early return leaves the caller with no follower and not with
  // old ones.
  found.RemoveAll();
  if (reorderTracker_ == nullptr) return;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(bone, faces);
  std::vector<KyrDynFilletRibbon*> ribbons;
  for (KyrFace* face : faces) {
    if (face == nullptr) Invalid(__LINE__);
    int type = 0;
    double first = 0.0, second = 0.0;
    KyrGeometry* support1 = nullptr;
    KyrGeometry* support2 = nullptr;
    KyrDynFilletRibbon* ribbon = nullptr;
    // Only the ribbon is used from this answer. One face without a ribbon ends the search for the
    // whole bone, even if other faces had one.
    if (KyrRibbonsReorderTracker::GetChamferSpec(*face, type, first, second, support1, support2,
                                                 ribbon) != 0 ||
        ribbon == nullptr) {
      return;
    }
    // Each ribbon is kept once, so the size counts different ribbons: faces on R1, R1 and R2 give
    // 2, which ends the search below the level tested next.
    if (std::find(ribbons.begin(), ribbons.end(), ribbon) == ribbons.end())
      ribbons.push_back(ribbon);
  }
  // Older models follow one ribbon only.
  if (level < KyrOrxVersionLevel_GMTessform_Late_03 && ribbons.size() >= 2) return;
  KyrRibbonManifoldCreatorShared::AppendBoneFollowersOfRibbons(ribbons, followerRibbons_,
                                                               boneFollowers_, found);
}

// Below the redo level a second match makes the answer null. From that level on, all matches are
// collected and a single one is returned directly; only several lead to the comparison of faces,
// where the first follower in list order that passes wins.
KyrDeclarativeManifold* KyrChamferManifoldCreatorInfraContext::GetOriginalChamfer(
    const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrKyrCellManifold& others,
    KyrPersistentBody* body) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("LiveChamfer_In_RedoFeature");
  const bool redo = level >= KyrOrxVersionLevel_GMTessform_Early_03;
  // The followers whose followed chamfer holds the cell manifolds (all of them, or some when
  // the chamfer leans on one side only).
  KyrDeclarativeManifold* result = nullptr;
  std::vector<std::pair<KyrGMLiveBoneFollower*, KyrDeclarativeManifold*>> candidates;
  for (KyrGMLiveContextualFeatureFollower* follower : boneFollowers_) {
    KyrGMLiveBoneFollower* view = follower ? follower->GetAsBoneFollower() : nullptr;
    if (!view) continue;
    KyrContextualManifold* followed = view->GetContextualManifold();
    if (!followed) continue;
    auto* declarative = static_cast<KyrDeclarativeManifold*>(followed);
    KyrListPtrKyrCellManifold own;
    declarative->GetCellManifolds(own);
    // Null entries in `manifolds` are not counted but still belong to its size, so with one of
    // them a full match is impossible.
    int common = 0;
    for (KyrCellManifold* manifold : manifolds)
      if (manifold && own.Locate(manifold) != 0) ++common;
    bool oneSided = false;
    if (KyrBoneManifold* bone = followed->GetAsBoneManifold()) {
      KyrListPtrKyrCellManifold sides[2];
      bone->GetContexts(sides);
      oneSided = sides[0].Size() == 0 || sides[1].Size() == 0;
    }
    // Example: with 2 of 3 cell manifolds in common, the follower matches only if one side of its
    // bone has no contexts.
    const bool matches = (common == manifolds.Size()) || (common > 0 && oneSided);
    if (!matches) continue;
    if (redo) {
      candidates.emplace_back(view, declarative);
      if (!result) result = declarative;
    } else {
      if (result) return nullptr;  // two followed chamfers stand for these cell manifolds
      result = declarative;
    }
  }
  if (!redo || candidates.size() <= 1) return result;
  // Several candidates in a redo: the one whose filleted faces lie among the other cells.
  result = nullptr;
  // The body is needed only to decide between several candidates, so a null one raises an error
  // here and not in the simpler cases above.
  if (!body) Invalid(__LINE__);
  KyrPersistentCellInfra* infra = GetInfra();
  if (!infra) Invalid(__LINE__);
  if (!infra->GetBodyFromPersistentBody(body)) Invalid(__LINE__);
  KyrListPtrKyrFace otherFaces;
  KyrGMTessformUtilities::GetFaces(others, otherFaces);
  for (const auto& [view, declarative] : candidates) {
    KyrListPtrKyrPersistentFace filleted;
    view->GetFilletedPFaces(filleted);
    // A follower without filleted faces cannot win this comparison, although it counted as a
    // candidate.
    if (filleted.Size() == 0) continue;
    KyrListPtrKyrFace represented;
    // The follower gives persistent faces, while `otherFaces` holds faces of the body, so they are
    // translated before they can be compared.
    infra->GetListOfPersistentFacesRepresentation(body, filleted, represented);
    for (KyrFace* face : represented)
      if (face && otherFaces.Locate(face) != 0) return declarative;
  }
  return result;
}
