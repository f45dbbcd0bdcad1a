#pragma once

#include "KyrAgentIdentity.h"
#include "KyrChamferManifoldCreatorBase.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"

class KyrPersistentBody;
class KyrRibbonManifoldCreatorInfraContextUtilities;
class KyrRibbonsReorderTracker;

/// The chamfer creator that runs inside the persistent-cell infrastructure (agent 19, priority
/// 5), when a live operator has edited or rebuilt chamfers and the result is made live again.
/// It hands the creation of the image manifolds to the ribbon creator's infrastructure
/// utilities, reads the chamfer values from the geometry of the faces and gives each new bone
/// chamfer to the bone followers that follow it.
class KyrChamferManifoldCreatorInfraContext : public KyrChamferManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrChamferManifoldCreatorInfraContext();
  /// Deletes the utilities and forgets the tracker.
  ~KyrChamferManifoldCreatorInfraContext() override;

  /// 0 at once when the agent context has all input domains in the output or duplicates its
  /// input; otherwise the utilities' creation of image manifolds (0x80004005 without them).
  long CreateImageManifolds() override;
  /// Reports `images` of `parents` (journal item 21 with `number`) in the creation journal
  /// below the level KyrOrxVersionLevel_GMTessform_Late_03 of "LessModificationInJournal", in
  /// the agent's cell-manifold journal from it on.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int number, bool flag) override;
  int GetPriority() override { return 5; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  /// A new default context: no followers, tracker or utilities.
  KyrDeclarativeManifoldAgent* Clone() override {
    return new KyrChamferManifoldCreatorInfraContext;
  }
  KyrChamferManifoldCreatorInfraContext* GetAsChamferManifoldCreatorInfraContext() override {
    return this;
  }
  /// The bone views of the followers whose ribbons the reorder tracker gives for the faces of
  /// `bone`.
  void FindMatchingFollowerOnBoneUsingRibbonTracker(
      KyrListPtrKyrCellManifold bone, KyrListPtrKyrGMLiveBoneFollower& found) override;
  /// The kind and values that the face analysis of the first chamfer face of `manifolds` gives;
  /// false, with kind 0 and values 0.0, when no face is a chamfer or a value is not positive.
  bool GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type, double& left,
                        double& right) override;
  /// The base's creation, given to the bone followers that follow the bone.
  long CreateBoneChamfer(BoneChamferCMData& data,
                         KyrListPtrKyrDeclarativeManifold& created) override;

  void SetReorderTracker(KyrRibbonsReorderTracker* tracker) { reorderTracker_ = tracker; }
  /// Appends `followers` and, at the same indexes, the ribbons they stand for.
  void SetChamferBoneFollowers(const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                               const KyrRawCollPV& ribbons);
  /// The utilities, made at first call on this context, its creation journal and its bone
  /// followers.
  KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities();
  /// The declarative manifold of the bone follower whose chamfer `manifolds` continue, null
  /// when none or when the match is not unique.
  KyrDeclarativeManifold* GetOriginalChamfer(const KyrListPtrKyrCellManifold& manifolds,
                                             const KyrListPtrKyrCellManifold& others,
                                             KyrPersistentBody* body);

 private:
  KyrOrxJournalList creationJournal_;
  KyrRibbonsReorderTracker* reorderTracker_ = nullptr;
  KyrListPtrKyrGMLiveContextualFeatureFollower boneFollowers_;
  KyrRawCollPV followerRibbons_;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities_ = nullptr;
};
