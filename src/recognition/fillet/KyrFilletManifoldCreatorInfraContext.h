#pragma once

#include "KyrAgentIdentity.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrRibbonsReorderTracker;

/// The fillet creator of the persistent-cell infrastructure (agent 14, priority 4): rebuilds the
/// fillet ribbons that a live operation made or carried, from what the operation hands it before
/// the run (the followers of the fillets it followed with their fillet ribbons, its creation
/// journal and ribbons reorder tracker, the declarative manifolds most sensitive to the edit and
/// the persistent bodies that limited it). After creation it marks not up to date the fillets
/// whose parents are among the parents of the most sensitive declarative manifolds.
///
/// The follower ribbons hold one entry per bone follower, in the same order.
class KyrFilletManifoldCreatorInfraContext : public KyrFilletManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrFilletManifoldCreatorInfraContext();
  /// Deletes the utilities; releases nothing the lists point to.
  ~KyrFilletManifoldCreatorInfraContext() override;

  /// Nothing (0) when the agent context has all input domains in the output or runs in
  /// duplication mode; otherwise the utilities' creation of image manifolds, then the marking of
  /// the fillets the edit may have invalidated. 0x80004005 without utilities.
  long CreateImageManifolds() override;
  /// Reports `images` of `parents` (journal item 21 with `number`) into the agent's own journal
  /// below the level KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers ("LessModificationIn
  /// Journal"), into the agent journal from it.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int number, bool flag) override;
  int GetPriority() override { return 4; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrFilletManifoldCreatorInfraContext; }
  KyrFilletManifoldCreatorInfraContext* GetAsFilletManifoldCreatorInfraContext() override {
    return this;
  }
  /// The sorting of faces driven by the creation journal.
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;
  /// The bone followers whose fillet ribbons the reorder tracker gives for the faces of `bone`
  /// (none when one face has no fillet ribbon; below the level
  /// KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers none for two ribbons or more). The
  /// invalid-internal-data error for a null face.
  void FindMatchingFollowerOnBoneUsingRibbonTracker(
      KyrListPtrKyrCellManifold bone, KyrListPtrKyrGMLiveBoneFollower& found) override;

  // What the live operation hands over before the run.
  /// Appends all `followers` and all `ribbons`.
  void AddFilletBoneFollowers(const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                              const KyrRawCollPV& ribbons);
  /// Appends each non-null follower of operator `operatorNumber` with the ribbon at its position.
  void AddFilletBoneFollowers(const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                              const KyrRawCollPV& ribbons, int operatorNumber);
  void SetCreationJournal(KyrOrxJournalList* journal, KyrRibbonsReorderTracker* tracker);
  void SetMostSensitiveDM(const KyrListPtrKyrDeclarativeManifold& manifolds) {
    mostSensitive_ = manifolds;
  }
  void GetMostSensitiveDM(KyrListPtrKyrDeclarativeManifold& manifolds) const {
    manifolds = mostSensitive_;
  }
  void SetPersistentLimitingBodies(const KyrListPtrKyrPersistentBody& bodies) {
    limitingBodies_ = bodies;
  }
  void GetPersistentLimitingBodies(KyrListPtrKyrPersistentBody& bodies) const {
    bodies = limitingBodies_;
  }
  /// The ribbon utilities, made on the first call with the bone followers of that moment.
  KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities() override;
  /// The declarative manifold of the followed fillet that a new ribbon on `manifolds` with
  /// supports `supports` stands for, or null.
  KyrDeclarativeManifold* GetOriginalFillet(const KyrListPtrKyrCellManifold& supports,
                                            const KyrListPtrKyrCellManifold& manifolds,
                                            KyrPersistentBody* body);

  int GetNbFilletBoneFollowers() const { return boneFollowers_.Size(); }
  KyrOrxJournalList& GetOwnJournal() { return ownJournal_; }
  KyrOrxJournalList* GetCreationJournal() const { return creationJournal_; }
  KyrRibbonsReorderTracker* GetRibbonsReorderTracker() const { return reorderTracker_; }

 protected:
  /// Not supported here: the invalid-internal-data error.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrLiveBody* liveBody,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The radius and type of the fillet the operation followed.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrPersistentBody* body,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The joint sides from the operation's own data.
  void RecognizeJointAndDefineType(KyrLiveBody* liveBody, KyrGMLiveRibbonSorter& sorter, int joint,
                                   KyrListPtrKyrCellManifold& manifolds,
                                   KyrListPtrKyrCellManifold& contexts,
                                   KyrRawCollint& sides) override;
  /// Gives a bone with exactly one non-empty side the adjacent bone fillets that lean on it as
  /// its other side.
  void RepairBoneContextsInStepFillet(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                      KyrListPtrKyrCellManifold& manifolds,
                                      KyrListPtrKyrCellManifold& side0,
                                      KyrListPtrKyrCellManifold& side1) override;

 private:
  // The sorting of faces by the creation journal.
  /// Makes one fillet piece per group of candidate faces that the journal of the operation
  /// created, with the supports the journal gives; the faces it places leave `faces`.
  // KyrFilletManifoldCreatorInfraContext_JournalSort.cpp. The groups are three arrays of one
  // entry per group: its fillet faces, its support lists (owned) and one side per support list
  // (0 undetermined, 1 or 2).
  long SortFacesAccordingToJournal(KyrOrxJournalList* journal, KyrBody* input, KyrBody* output,
                                   KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds);
  /// Keeps in `faces` only those that the creation journal reports as created.
  void SortFacesAccordingToJournalDiscardIrrelevantCandidates(KyrListPtrKyrFace& faces);
  /// One group per face of `faces`: the face, and as one support list the faces of the output
  /// body that the face's origins in `journal` became. The number of groups made.
  int SortFacesAccordingToJournalFIndOutSupports(
      KyrBody* input, KyrBody* output, KyrLiveBody* liveBody, const KyrListPtrKyrFace& faces,
      KyrOrxJournalList* journal, KyrListPtrKyrFace* reps, KyrListPtrListPOfKyrFace* supports,
      KyrRawCollint* sides);
  /// Regroups the supports of each group into sets connected in the output body (two faces
  /// connected to each other make two sets).
  void SortFacesAccordingToJournalSupportConnexity(KyrBody* output, int count,
                                                   KyrListPtrKyrFace* reps,
                                                   KyrListPtrListPOfKyrFace* supports,
                                                   KyrRawCollint* sides);
  /// Merges into a group the later connected groups that rest on the same two supports.
  void SortFacesAccordingToRepsConnexitySameSupports(KyrBody* output, int count,
                                                     KyrListPtrKyrFace* reps,
                                                     KyrListPtrListPOfKyrFace* supports,
                                                     KyrRawCollint* sides);
  /// Replaces the supports of a group that are the fillet faces of a neighbouring group by that
  /// group's supports' fillets, and drops the supports that do not touch the group.
  void SortFacesAccordingToJournalUnTass(int count, KyrListPtrKyrFace* reps,
                                         KyrListPtrListPOfKyrFace* supports, KyrRawCollint* sides);
  /// Gives every support a side and makes a fillet ribbon piece of each group whose sides are
  /// known (appended to `seeds`, its faces leaving `faces`). 0, or 0x80004005 for groups out of
  /// step.
  long SortFacesAccordingToJournalComputeSidesAndCreatePieces(
      KyrBody* output, KyrListPtrKyrFace& faces, int count, KyrListPtrKyrFace* reps,
      KyrListPtrListPOfKyrFace* supports, KyrRawCollint* sides, KyrListPtrKyrDRepSeed& seeds);
  /// Sets the track edges of every fillet ribbon piece of `seeds`: its free border edges, in
  /// one or two connected sets. 0, or 0x80004005 without live body.
  long EnrichRibbonPieces(KyrBody* output, KyrListPtrKyrDRepSeed& seeds);

  /// Marks not up to date the created fillets whose own (and, below the level
  /// KyrOrxVersionLevel_LiveFillet_VRO_VJ, whose contexts') parents are in `parents`.
  void MarkCreatedNotUpToDate(const KyrListPtrKyrDeclarativeManifold& created,
                              const KyrListPtrKyrDeclarativeManifold& parents, int level);
  /// Marks not up to date the contextual manifolds of the faces around the images of the faces
  /// of the limiting bodies whose parents are in `parents`. The invalid-internal-data error
  /// without output persistent body.
  void MarkNextToLimitingBodies(const KyrListPtrKyrDeclarativeManifold& parents);

  KyrListPtrKyrGMLiveContextualFeatureFollower boneFollowers_;
  KyrRawCollPV followerRibbons_;
  KyrOrxJournalList ownJournal_;
  KyrOrxJournalList* creationJournal_ = nullptr;
  KyrRibbonsReorderTracker* reorderTracker_ = nullptr;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities_ = nullptr;
  KyrListPtrKyrDeclarativeManifold mostSensitive_;
  KyrListPtrKyrPersistentBody limitingBodies_;
};
