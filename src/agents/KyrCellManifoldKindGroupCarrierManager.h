#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellHashTable;
class KyrMathOBBCloud;
class KyrOrxJournalItem;
class KyrtfoUpToDatePannier;

class KyrBoneFollowerPersistentFaceStructure;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldOffsetGroupCarrierManager;
class KyrCellManifoldPatternGroupCarrierManager;
class KyrCellManifold;
class KyrCellManifoldPatternNavigator;
class KyrCellManifoldsManager;
class KyrGMLivePatternFollower;
class KyrDMAgentContext;
class KyrDRepNavigator;
class KyrLiveBody;
class KyrManifoldAttribute;
class KyrOrxJournalList;
class KyrPatternManifoldSpecificationAttribute;

/// The common base of the group carrier managers: the knowledge that offset and pattern features
/// need while the group carrier carries their groups. The carrier makes at most one manager of
/// each kind, deletes them with itself, and calls UpdateAttributes on each at the end of the
/// carriage; the feature attributes call the other operations from their carrier hooks. Missing
/// required objects raise the invalid-internal-data error "TopOpInAllTopo_ERR_7505".
class KyrCellManifoldSpecificGroupCarrierManager {
 public:
  /// A manager of `carrier` (not owned) with the agent `context` and the persistent-face
  /// `structure` of its kind (neither owned, either may be null).
  KyrCellManifoldSpecificGroupCarrierManager(KyrCellManifoldGroupCarrier* carrier,
                                             KyrDMAgentContext* context,
                                             KyrBoneFollowerPersistentFaceStructure* structure);
  /// Deletes both navigators and empties the groups to change.
  virtual ~KyrCellManifoldSpecificGroupCarrierManager();
  KyrCellManifoldSpecificGroupCarrierManager(const KyrCellManifoldSpecificGroupCarrierManager&) =
      delete;
  KyrCellManifoldSpecificGroupCarrierManager& operator=(
      const KyrCellManifoldSpecificGroupCarrierManager&) = delete;

  /// The not-up-to-date cell manifolds of `input` carried into `output`.
  virtual long ComputeNotUpToDateCMs(KyrCellManifoldGroup* input, KyrCellManifoldGroup* output) = 0;
  /// The end of the carriage.
  virtual void UpdateAttributes() = 0;
  /// Nothing in the base.
  virtual void AfterGroupCreationActions(KyrOrxJournalList* journal);
  /// Null in the base; a kind may append the groups it makes to `images`.
  virtual KyrManifoldAttribute* ComputeSpecificAttribute(
      const KyrListPtrKyrCellManifoldGroup& parents, KyrListPtrKyrCellManifoldGroup& images,
      const KyrListPtrOf<KyrDRepNavigator>& navigators);
  /// Nothing in the base.
  virtual void OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& parents,
                                    const KyrListPtrKyrCellManifold& images,
                                    KyrListPtrListPOfKyrCellManifold& organised);
  /// Appends one new list holding all `sons` (the caller owns it).
  virtual void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& parents,
                                       const KyrListPtrKyrCellManifoldGroup& sons,
                                       KyrListPtrListPOfKyrCellManifoldGroup& organised);
  /// The navigators of the groups of this kind in `liveBody` (owned by the caller).
  virtual void GetCellManifoldSpecificNavigators(
      KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) = 0;
  virtual KyrCellManifoldPatternGroupCarrierManager* GetAsCellManifoldPatternGroupCarrierManager() {
    return nullptr;
  }
  virtual KyrCellManifoldOffsetGroupCarrierManager* GetAsCellManifoldOffsetGroupCarrierManager() {
    return nullptr;
  }

  /// Appends the input live bodies: the context's own list when all input domains are in the
  /// output or the run duplicates (non-null entries), otherwise the live body of each input body
  /// of the manager (null entries included); nothing without context or manager.
  void GetInputLiveBodyList(KyrListPtrKyrLiveBody& liveBodies);
  /// The groups that must change whatever the journal says (computed once).
  void ComputeGroupsToInevitablyChange(KyrListPtrKyrCellManifoldGroup& groups);
  /// Appends to `images` the new reference groups that the hierarchical group followers of the
  /// live operation make in the output live body for `parents`; nothing without specific
  /// structure or carrier.
  void CreateNewReferencesGroupsAccordingToFollowers(const KyrListPtrKyrCellManifoldGroup& parents,
                                                     KyrListPtrKyrCellManifoldGroup& images);
  /// What the reference cell manifold `reference` of `parents` became in the output group
  /// `output`, through the followers' old-to-new reference journals; null when no follower
  /// tells (and without specific structure). A null reference raises the invalid-internal-data
  /// error.
  KyrCellManifold* GetNewReferenceCellManifold(const KyrListPtrKyrCellManifoldGroup& parents,
                                               KyrCellManifold* reference,
                                               KyrCellManifoldGroup* output);
  /// The same walk without looking at the followers' created cells.
  KyrCellManifold* GetNewReferenceCellManifoldWithoutCreatedCellsCheck(
      const KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifold* reference,
      KyrCellManifoldGroup* output);
  /// The live body of the new reference body that a follower of `group` made; null for a null
  /// group or without specific structure.
  KyrLiveBody* GetNewRefLiveBody(KyrCellManifoldGroup* group);
  /// Lets go of the agent context when it is `context`: the run that made it has ended and
  /// deletes it. The manager then answers as one made without context.
  void ForgetAgentContext(const KyrDMAgentContext* context) {
    if (context_ == context) context_ = nullptr;
  }

 protected:
  KyrCellManifoldGroupCarrier* GetGroupCarrier() const { return carrier_; }
  KyrDMAgentContext* GetAgentContext() const { return context_; }
  KyrBoneFollowerPersistentFaceStructure* GetSpecificStructure() const { return structure_; }
  /// The carrier's manager; a missing one is reported to the null report and answers null.
  KyrCellManifoldsManager* GetCellManifoldsManager() const;
  KyrOrxJournalList* GetCellManifoldJournal() const;
  /// The navigators over the first input live body and over the output live body (made on
  /// first use); UpdateOutputBdDrepNav makes the output one again.
  KyrDRepNavigator* GetInputBdDrepNav();
  KyrDRepNavigator* GetOutputBdDrepNav();
  KyrDRepNavigator* UpdateOutputBdDrepNav();

 private:
  /// A navigator over the live body of the manager's output body, with a default topological
  /// data; a missing manager raises the invalid-internal-data error.
  KyrDRepNavigator* MakeOutputNavigator();

  KyrCellManifoldGroupCarrier* carrier_;
  KyrDRepNavigator* inputNavigator_ = nullptr;
  KyrDRepNavigator* outputNavigator_ = nullptr;
  KyrDMAgentContext* context_;
  KyrBoneFollowerPersistentFaceStructure* structure_;
  KyrListPtrKyrCellManifoldGroup toChange_;
  int computed_ = 0;
};

/// The group carrier manager of offset features (the offset, its skins and their references).
class KyrCellManifoldOffsetGroupCarrierManager : public KyrCellManifoldSpecificGroupCarrierManager {
 public:
  KYR_DECLARE_POOL();
  using KyrCellManifoldSpecificGroupCarrierManager::KyrCellManifoldSpecificGroupCarrierManager;

  /// 0: an offset has no not-up-to-date analysis.
  long ComputeNotUpToDateCMs(KyrCellManifoldGroup*, KyrCellManifoldGroup*) override { return 0; }
  void UpdateAttributes() override;
  void GetCellManifoldSpecificNavigators(
      KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;
  KyrCellManifoldOffsetGroupCarrierManager* GetAsCellManifoldOffsetGroupCarrierManager() override {
    return this;
  }
  /// The offset value of the image reference group `output` of `parents`: `value` in/out,
  /// `nullFlag` set when a created value is zero (never cleared).
  void GetNewOffsetValue(const KyrListPtrKyrCellManifoldGroup& parents,
                         KyrCellManifoldGroup* output, double& value, bool& nullFlag);
};

/// The group carrier manager of pattern features (a reference group and its instances).
class KyrCellManifoldPatternGroupCarrierManager
    : public KyrCellManifoldSpecificGroupCarrierManager {
 public:
  KYR_DECLARE_POOL();
  using KyrCellManifoldSpecificGroupCarrierManager::KyrCellManifoldSpecificGroupCarrierManager;
  /// Also removes its cached clash body from the factory.
  ~KyrCellManifoldPatternGroupCarrierManager() override;

  long ComputeNotUpToDateCMs(KyrCellManifoldGroup* input, KyrCellManifoldGroup* output) override;
  void UpdateAttributes() override;
  void GetCellManifoldSpecificNavigators(
      KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;
  KyrCellManifoldPatternGroupCarrierManager* GetAsCellManifoldPatternGroupCarrierManager()
      override {
    return this;
  }
  /// Adds the new declarative manifolds that lie within one instance of a pattern to that
  /// instance through the agent context's declarative-operators bridge; without a bridge it
  /// changes nothing.
  void AfterGroupCreationActions(KyrOrxJournalList* journal) override;
  /// Always null: the new instance groups that the pattern followers make for the first parent
  /// with an attribute join `images`, and the reference groups of its instance are completed.
  KyrManifoldAttribute* ComputeSpecificAttribute(
      const KyrListPtrKyrCellManifoldGroup& parents, KyrListPtrKyrCellManifoldGroup& images,
      const KyrListPtrOf<KyrDRepNavigator>& navigators) override;
  /// The image cell manifolds of the reference group `parents[1]`, one entry per new reference
  /// that the pattern followers of the group made (the entries are the caller's).
  void OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& parents,
                            const KyrListPtrKyrCellManifold& images,
                            KyrListPtrListPOfKyrCellManifold& organised) override;
  /// The son image groups, one entry per cell list that the pattern followers created for the
  /// output group `parents[1]`; all in one entry without followers or with fewer than two lists.
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& parents,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrListPtrListPOfKyrCellManifoldGroup& organised) override;
  /// A new specification attribute for the image `output` of the pattern group `input` (not
  /// set on it); null without agent context, cell-manifolds manager or either group.
  KyrPatternManifoldSpecificationAttribute* UpdateOneAttribute(KyrCellManifoldGroup* input,
                                                               KyrCellManifoldGroup* output);
  /// Gives `attribute` (the specification of `output`, image of `input`) the explicit type and
  /// the new reference of the pattern follower made for `output`; nothing without a live
  /// infrastructure of a live operation.
  void UpdateReference(KyrPatternManifoldSpecificationAttribute* attribute,
                       KyrCellManifoldGroup* input, KyrCellManifoldGroup* output);

  // Not-up-to-date analysis (KyrCarriedPatternNotUpToDate.cpp).
  /// Whether the image `output` of `input` must be updated: `input` must change whatever the
  /// journal says, or the images of `output` differ from their parents.
  bool ImageNeedsToBeUpdated(KyrCellManifoldGroup* input, KyrCellManifoldGroup* output);
  /// The oriented boxes of the cells that the operation modified (from the cell-manifold
  /// journal), the cells of a support that only changed shape left out.
  void ComputeModifiedZone(KyrCellManifoldPatternNavigator* navigator, KyrMathOBBCloud& zone);
  /// The carrier's up-to-date pannier; raises the invalid-internal-data error without carrier.
  KyrtfoUpToDatePannier* GetUpToDatePannier();
  /// The new specification attribute of the pattern made from `input` for `output`: always null
  /// once the follower checks pass.
  KyrManifoldAttribute* ComputeNewSpecificationAttribute(KyrCellManifoldGroup* input,
                                                         KyrCellManifoldGroup* output,
                                                         KyrCellManifoldsManager* manager);

 private:
  // Steps of the organisation of the images (KyrCarriedPatternOrganisation.cpp).
  void AppendNewCMListFromMultipleRef(const KyrListPtrKyrCellManifold& newReferences,
                                      KyrGMLivePatternFollower* follower,
                                      const KyrListPtrKyrCellManifold& images,
                                      KyrListPtrListPOfKyrCellManifold& out);
  void GetCreatedCellsByOutputGroup(KyrCellManifoldGroup* group,
                                    const KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                                    bool byNetworkGroup, bool byMainGroup,
                                    KyrListPtrListPOfKyrCell& cells);
  void GetSortedSonImageByGroup(const KyrListPtrListPOfKyrCell& cells,
                                const KyrListPtrKyrCellManifoldGroup& sonImages,
                                KyrListPtrListPOfKyrCellManifoldGroup& out);
  long ComputeNotUpToDateCM_SameRep(KyrCellManifoldPatternNavigator* navigator, short instance);
  long ComputeNotUpToDateCM_DifferentRep(KyrCellManifoldGroup* input, KyrCellManifold* manifold,
                                         bool inCollision, KyrCellManifoldGroup* output,
                                         KyrCellManifoldPatternNavigator* navigator);
  void ComputeNotUpToDateCMsForDeactivatedInstances(KyrCellManifoldGroup* input,
                                                    KyrCellManifoldGroup* output);
  /// Adds to `cells` the cells of one journal item whose support appeared or vanished.
  void ComputeModifiedCellsForOneItem(KyrOrxJournalItem* item,
                                      KyrCellManifoldPatternNavigator* navigator,
                                      KyrCellHashTable& cells);

  KyrBody* clashBody_ = nullptr;
};
