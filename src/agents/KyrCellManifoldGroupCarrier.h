#pragma once

#include <utility>
#include <vector>

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrBoneFollowerPersistentFaceStructure;
class KyrCellManifoldGroupLayer;
class KyrCellManifoldSpecificGroupCarrierManager;
class KyrOrxAttributeDef;
class KyrOrxJournalList;
class KyrtfoUpToDatePannier;

/// Organised images: one entry per output group in three parallel lists (each inner list is a
/// heap object owned by the caller of the organisation).
using KyrListPtrListPOfShort = KyrListPtrOf<KyrListValShort>;

/// The agent that carries the cell-manifold groups of the input live bodies to the output live
/// body of a make-live run. For every top group of every input live body it runs the group's
/// carry routine (KyrCellManifoldGroupOrx::CreateImageGroups), which calls back here for every
/// decision: the images of the group's cell manifolds and the other groups to carry with it, how
/// the images split into output groups, which context cell manifolds follow, which groups must
/// change whatever the journal says, and which declarative manifolds are no longer up to date.
/// It keeps the journal of groups (input group -> output groups) and the specific managers of
/// offset and pattern groups.
///
/// The carrier may not fail: its failure is the failure of the manager's run. Missing required
/// objects (manager, output live body, a null entry where none may be) raise the
/// invalid-internal-data error "TopOpInAllTopo_ERR_7505"; the image computation answers
/// 0x80004005 when a step fails. Agent id 41, priority 22.
class KyrCellManifoldGroupCarrier : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  KyrCellManifoldGroupCarrier();
  /// Deletes the group journal, the specific managers, the pannier and the group-to-body table.
  ~KyrCellManifoldGroupCarrier() override;

  // Identity.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The registered creation: a new, empty carrier.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  // The agent protocol.
  /// Carries every input group through its carry routine: 0.
  long CreateImageManifolds() override;
  int GetPriority() override { return 22; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCellManifoldGroupCarrier; }
  KyrCellManifoldGroupCarrier* GetAsCellManifoldGroupCarrier() override { return this; }
  bool IsAllowedToFail() override { return false; }
  bool GetThroughCreateAndModifyMode() override { return true; }

  // Operations that derived carriers replace.
  /// Replaces the groups to ignore: 0.
  virtual long SetCMGsToIgnore(const KyrListPtrKyrCellManifoldGroup& groups);
  /// The context images of `groups`: the feature attribute's choice first; its 0x80004005 (or no
  /// attribute) runs the common treatment. 0.
  virtual long ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                                   KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                                   bool& typesUsable, bool& contextsUnchanged, bool& contextLost);
  /// Splits `images` (with `types`, may be null) and the son images `sons` into output groups,
  /// by the numbers of images and sons: 0.
  virtual long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                    const KyrListPtrKyrCellManifold& images,
                                    const KyrListValShort* types,
                                    const KyrListPtrKyrCellManifoldGroup& sons,
                                    KyrListPtrListPOfKyrCellManifold& organisedImages,
                                    KyrListPtrListPOfShort& organisedTypes,
                                    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons,
                                    KyrCellManifoldGroupLayer* layer);
  /// OrganizeImageByGroup, then the output groups that hold fewer distinct types than
  /// `parentTypeCount` are emptied where the layer does not let types be lost (or the dimension
  /// changed). Answers the organisation's status.
  virtual long New_OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                        const KyrListPtrKyrCellManifold& images,
                                        const KyrListValShort* types,
                                        const KyrListPtrKyrCellManifoldGroup& sons,
                                        KyrListPtrListPOfKyrCellManifold& organisedImages,
                                        KyrListPtrListPOfShort& organisedTypes,
                                        KyrListPtrListPOfKyrCellManifoldGroup& organisedSons,
                                        int parentTypeCount, KyrCellManifoldGroupLayer* layer);

  // Inputs and journal of groups.
  /// The top groups of the input live bodies, each entered in the group-to-body table.
  void New_GetInputGroupToCarryList(KyrListPtrKyrCellManifoldGroup& groups);
  /// The journal of groups (made on first call with the manager's configuration).
  KyrOrxJournalList* GetCellManifoldGroupJournal();
  /// The output groups the journal of groups gives for `group`; empty when it reports nothing.
  void GetCellManifoldGroupImage(KyrCellManifoldGroup* group,
                                 KyrListPtrKyrCellManifoldGroup& images);
  /// The body the input top group `group` comes from (the group-to-body table), null when none.
  KyrBody* GetBodyOfGroup(KyrCellManifoldGroup* group) const;

  // Images of groups.
  /// The images of the leaves of `groups` (grown with the groups carried together with them),
  /// their types, and the number of distinct parent types (0 unless the types stay usable):
  /// 0, or 0x80004005 when a step failed. An empty list raises the invalid-internal-data error.
  long ComputeImagesAndOtherGroupsToCarry(KyrListPtrKyrCellManifoldGroup& groups,
                                          KyrListPtrKyrCellManifold& images, int& parentTypeCount,
                                          KyrListValShort& imageTypes, bool& typesUsable,
                                          bool& identical);
  /// The images of one group's leaves, and the groups to carry with it.
  long ComputeImagesOfOneGroupAndOtherGroupsToCarry(KyrCellManifoldGroup* group,
                                                    KyrListPtrKyrCellManifold& images,
                                                    KyrListValShort& parentTypes,
                                                    KyrListValShort& imageTypes,
                                                    bool& typesUsable, bool& identical,
                                                    KyrListPtrKyrCellManifoldGroup& others);
  /// Nothing: 0.
  long OrganizeImageSonsByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                const KyrListPtrKyrCellManifoldGroup& sons,
                                KyrListPtrListPOfKyrCellManifoldGroup& organisedSons);

  // Specific managers and structures.
  KyrCellManifoldSpecificGroupCarrierManager* CreateOffsetGroupCarrierManager();
  KyrCellManifoldSpecificGroupCarrierManager* CreatePatternGroupCarrierManager();
  /// Appends a new pattern manager, then a new offset manager.
  void InitSpecificManagers();
  /// UpdateAttributes of every specific manager, in list order.
  void UpdateSpecificGroupDatas();
  /// The specific managers (owned by the carrier).
  const KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager>& GetSpecificManagers() const;
  void SetPatternStructure(KyrBoneFollowerPersistentFaceStructure* s) { patternStructure_ = s; }
  KyrBoneFollowerPersistentFaceStructure* GetPatternStructure() const { return patternStructure_; }
  void SetOffsetStructure(KyrBoneFollowerPersistentFaceStructure* s) { offsetStructure_ = s; }
  KyrBoneFollowerPersistentFaceStructure* GetOffsetStructure() const { return offsetStructure_; }
  KyrtfoUpToDatePannier* GetUpToDatePannier() const { return pannier_; }
  const KyrListPtrKyrCellManifoldGroup& GetCMGsToIgnore() const { return toIgnore_; }

  // Checks, context images and update status (KyrCellManifoldGroupCarrier_Checks.cpp).
  /// The context images of `groups` from their contexts' images: 0, or 0x80004005 when a group
  /// has no implementation.
  long ManageContextImages_Common(KyrListPtrKyrCellManifoldGroup groups,
                                  KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                                  bool& typesUsable, bool& contextsUnchanged, bool& contextLost);
  /// Sets `contextLost` when the parent types have non-negative (or negative) values and the
  /// image types none of that sign; never clears it.
  static void ComputeContextLostOfType(const KyrListValShort& parentTypes,
                                       const KyrListValShort& imageTypes, bool& contextLost);
  /// The context cell manifolds of one output group among the candidate context images.
  void New_GetContextImageListAccordingToLeaveImageList(
      const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* leafTypes,
      const KyrListPtrKyrCellManifold& candidates, const KyrListValShort* candidateTypes,
      KyrCellManifoldGroupLayer* layer, KyrListPtrKyrCellManifold& contexts,
      KyrListValShort& contextTypes);
  /// The fallback through vertex connection.
  void FindImageContextThroughVertexConnection(
      KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& leaves,
      const KyrListPtrKyrCellManifold& candidates, const KyrListValShort* candidateTypes,
      KyrCellManifoldGroupLayer* layer, KyrListPtrKyrCellManifold& contexts,
      KyrListValShort& contextTypes, bool& typesUsable);
  /// Whether the merged `image` may leave the group: 0 when it passes, 0x80004005 otherwise.
  long GroupMergerCheckForParentInCMG(KyrCellManifold* image, KyrCellManifold* parent);
  long GroupMergerCheckForParentNotInCMG(KyrCellManifold* image, KyrCellManifold* parent);
  /// The feature attributes' not-up-to-date cell manifolds, then SetUpToDateStatus: 0.
  long ManageNotUpToDateCM(const KyrListPtrKyrCellManifoldGroup& groups,
                           const KyrListPtrKyrCellManifoldGroup& images);
  long New_ManageNotUpToDateCM(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& images);
  void SetUpToDateStatus(const KyrListPtrKyrCellManifoldGroup& groups);
  /// The trace lines of the not-up-to-date cell manifolds and their images.
  static void DumpNotUpToDateTraces(const KyrListPtrKyrCellManifold& manifolds,
                                    const KyrListPtrKyrCellManifold& images);
  /// The groups that must change whatever the journal says, computed once.
  void New_ComputeGroupsToInevitablyChange(KyrListPtrKyrCellManifoldGroup& groups);
  /// Whether `group` is among the groups to inevitably change; false for null.
  bool CMGNeedsToBeUpdated(KyrCellManifoldGroup* group);
  /// The older variant driven by one group's feature attribute.
  void ComputeGroupsToInevitablyChange(KyrCellManifoldGroup* group,
                                       KyrListPtrKyrCellManifoldGroup& groups);
  /// Whether the highest dimensions of the two bodies differ; false when either is null.
  static bool DimensionChange(KyrBody* first, KyrBody* second);
  /// The parent query of the agent (the cell manifolds `manifold` comes from in the journal).
  void ParentsOf(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& parents) const;

 protected:
  /// The carrier base of a derived carrier named `name`.
  explicit KyrCellManifoldGroupCarrier(const char* name);

  /// The image query of the carrier: mode -2 and the layer's follow flag.
  void ImagesOf(KyrCellManifold* manifold, KyrCellManifoldGroupLayer* layer,
                KyrListPtrKyrCellManifold& images) const;

 private:
  long OrganizeImage_SingleGroup(const KyrListPtrKyrCellManifold& images,
                                 const KyrListValShort* types,
                                 const KyrListPtrKyrCellManifoldGroup& sons,
                                 KyrListPtrListPOfKyrCellManifold& organisedImages,
                                 KyrListPtrListPOfShort& organisedTypes,
                                 KyrListPtrListPOfKyrCellManifoldGroup& organisedSons);
  long OrganizeImage_MultipleLeavesGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                         const KyrListPtrKyrCellManifold& images,
                                         const KyrListValShort* types,
                                         const KyrListPtrKyrCellManifoldGroup& sons,
                                         KyrListPtrListPOfKyrCellManifold& organisedImages,
                                         KyrListPtrListPOfShort& organisedTypes,
                                         KyrListPtrListPOfKyrCellManifoldGroup& organisedSons,
                                         KyrCellManifoldGroupLayer* layer);
  long OrganizeImage_MultipleSonsGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                       const KyrListPtrKyrCellManifold& images,
                                       const KyrListValShort* types,
                                       const KyrListPtrKyrCellManifoldGroup& sons,
                                       KyrListPtrListPOfKyrCellManifold& organisedImages,
                                       KyrListPtrListPOfShort& organisedTypes,
                                       KyrListPtrListPOfKyrCellManifoldGroup& organisedSons);
  void SortFirstParentLeavesImagesWithJournal(const KyrListPtrKyrCellManifold& images,
                                              const KyrListValShort* types,
                                              KyrCellManifoldGroupLayer* layer,
                                              KyrListPtrKyrCellManifold& remaining,
                                              KyrListPtrListPOfKyrCellManifold& organisedImages,
                                              KyrListPtrListPOfShort& organisedTypes);
  long MergerCheck(KyrCellManifold* image, KyrCellManifold* parent, bool parentInGroup);
  /// The manager's cell-manifold cutting mode.
  bool GetCellManifoldsCuttingMode() const;

  KyrOrxJournalList* groupJournal_ = nullptr;
  KyrBoneFollowerPersistentFaceStructure* patternStructure_ = nullptr;
  KyrBoneFollowerPersistentFaceStructure* offsetStructure_ = nullptr;
  KyrtfoUpToDatePannier* pannier_ = nullptr;
  // Each input top group with the body it comes from.
  std::vector<std::pair<KyrCellManifoldGroup*, KyrBody*>>* groupBodies_ = nullptr;
  KyrListPtrKyrCellManifoldGroup toIgnore_;
  KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager> managers_;
  bool inevitableComputed_ = false;
  KyrListPtrKyrCellManifoldGroup inevitable_;
};

/// Two comparisons of an image group with its parent group, for the pattern group carrier
/// manager.
class KyrCellManifoldGroupCarrierUtilities {
 public:
  KYR_DECLARE_POOL();
  /// False when either group is null; true for one group; true when the cell manifolds of both
  /// trees are the same lists, or all their cells are the same.
  static bool ImagesAreEqualToParents(KyrCellManifoldGroup* image, KyrCellManifoldGroup* parent);
  /// The same on the context cell manifolds.
  static bool ImageContextsAreEqualToParentContexts(KyrCellManifoldGroup* image,
                                                    KyrCellManifoldGroup* parent);
};
