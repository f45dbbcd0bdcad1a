#pragma once

#include <memory>
#include <vector>

#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation.h"

class KyrBody;
class KyrCellManifoldGroupLayer;
class KyrDRepReferenceManager;
class KyrDeclarativeOperatorsBridge;
class KyrDeclarativeManifold;
class KyrDomain;
class KyrGMLivePatternFollower;
class KyrGeoFactory;
class KyrMathLine;
class KyrMathPoint;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrSoftwareConfiguration;
class KyrIOrxObject;

/// The attribute of a pattern group: the number of instances (of the instances base), the
/// unitary transformation that maps instance k onto instance k+1, the activation of the
/// instances whose activation differs from the default (indices from 0, statuses above 0 active,
/// default 1), the secondary transformations of some instances (numbers from 1), the reference
/// manager, the explicit and building types, and the links that designate the reference.
class KyrPatternManifoldSpecificationAttribute : public KyrInstancesManifoldSpecificationAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();
  /// The attribute identifier of the kind (the one GetId answers; static initialisers ask GetId).
  static const KyrOrxAttrId& _UAID;

  /// The current version of the record.
  static constexpr short kRecordVersion = 6;

  KyrPatternManifoldSpecificationAttribute();
  KyrPatternManifoldSpecificationAttribute(short numberOfInstances,
                                           const KyrMathTransformation& unitary, int buildingType);
  /// The pattern of `numberOfInstances` instances stepped by `unitary`: each activation index is
  /// given the status at its position (-1 when the status list is absent or shorter), the
  /// secondary transformations are copied (a null one raises the invalid-internal-data error),
  /// and every non-null object of `links` is linked.
  KyrPatternManifoldSpecificationAttribute(short numberOfInstances,
                                           const KyrMathTransformation& unitary,
                                           const KyrListValShort* activationIndices,
                                           const KyrListValShort* activationStatuses,
                                           const KyrListValShort* secondaryIndices,
                                           const KyrListPtrOf<KyrMathTransformation>* secondary,
                                           const KyrListPtrKyrIOrxObject& links, int buildingType);
  /// Copies the number, the transformations, the building type, the legacy data, the lists and
  /// the pattern-of-pattern flag, and links the same objects; the reference manager is a new
  /// empty one, the explicit type 3.
  KyrPatternManifoldSpecificationAttribute(const KyrPatternManifoldSpecificationAttribute& other);
  KyrPatternManifoldSpecificationAttribute& operator=(
      const KyrPatternManifoldSpecificationAttribute&) = delete;
  ~KyrPatternManifoldSpecificationAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads records of versions 1 to 6; another version raises the invalid-internal-data error.
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new attribute on the manager's clones of the links.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// As Clone, on the same linked objects.
  KyrManifoldAttribute* CloneWithSameLinks(KyrCloneManager& manager);
  void GetColor(int& red, int& green, int& blue) override;
  void Dump(KyrOrxOutput& out) const override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A pattern navigator on `group` when it lies in the pattern layer of `liveBody`.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  /// Every link, named "AttributeLink <position>", of kind 2.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const override;
  KyrPatternManifoldSpecificationAttribute* GetAsPatternManifoldSpecificationAttribute() override {
    return this;
  }

  // ---- Carrying the pattern group (each asks the carrier's pattern group carrier manager;
  // nothing without carrier).
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrCellManifoldGroupCarrier* carrier,
                               KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) override;
  /// The manager's status; 0x80004005 without carrier.
  long ComputeNotUpToDateCMs(KyrCellManifoldGroup* group, KyrCellManifoldGroup* image,
                             KyrCellManifoldGroupCarrier* carrier) override;
  /// The manager's specific attribute, with DRep navigators over the live bodies of the
  /// cell-manifolds manager's input bodies.
  void ComputeSpecificTreatment(KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
                                KyrListPtrKyrCellManifoldGroup& sonImages) override;
  void AfterGroupCreationActions(KyrOrxJournalList* journal,
                                 KyrCellManifoldGroupCarrier* carrier) override;
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

  // ---- Activation.
  void SetInstanceActivationStatus(short index, short status);
  void AddInactivatedInstance(short index) { SetInstanceActivationStatus(index, -1); }
  short GetActivationStatus(short index) const;
  bool IsInstanceActive(short index) const { return GetActivationStatus(index) > 0; }
  /// Copies of both lists (empty when absent): 0, or 0x80004005 when their lengths differ.
  long GetActivationStatus(KyrListValShort& indices, KyrListValShort& statuses) const;
  void SetActivationStatus(const KyrListValShort& indices, const KyrListValShort& statuses);

  // ---- Transformations.
  long GetUnitaryTransformation(KyrMathTransformation& out) const;
  /// 1 translation, 2 rotation about an axis, 3 anything else (the identity included).
  short GetPatternType() const;
  /// The vector of a transformation whose linear part is the identity: 0; otherwise the null
  /// vector and 0x80004005.
  long GetTranslationVector(KyrMathVector& out) const;
  void SetSecondaryTransfo(short instanceNumber, const KyrMathTransformation& transformation);
  long GetSecondaryTransfo(short instanceNumber, KyrMathTransformation& out) const;
  /// The legacy data of records older than version 6 (null when absent).
  const KyrMathVector* GetLegacyTranslationVector() const { return legacyVector_.get(); }
  double GetLegacyRotationAngle() const { return legacyAngle_; }
  bool HasLegacyRotationAxis() const { return legacyAxisOrigin_ != nullptr; }

  /// The axis and angle of a unitary rotation: 0; 0x80004005 for another transformation.
  long GetRotationData(KyrMathVector& axisOrigin, KyrMathVector& axisDirection,
                       double& angle) const;
  /// Empties both outputs, then gives the numbers and the stored transformations (not copies):
  /// 0, or 0x80004005 when either list is absent.
  long GetSecondaryTransfoData(KyrListValShort& numbers,
                               KyrListPtrOf<KyrMathTransformation>& transformations) const;
  /// The types of the secondary transformations, null when absent.
  const KyrListValShort* GetSecondaryTransformationsTypes() const { return secondaryTypes_.get(); }
  /// Moves the unitary, legacy and secondary transformations with the group.
  void Move3D(KyrTransfoManager& manager) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  long GenerateParameters(KyrTopData* topData, KyrCellManifoldGroup* group,
                          KyrListPtrKyrManifoldParameter& parameters) override;

  // ---- Types, flags and reference.
  long GetExplicitType(int& type) const {
    type = explicitType_;
    return 0;
  }
  void SetExplicitType(int type) { explicitType_ = type; }
  int GetBuildingType() const { return buildingType_; }
  bool PatternOfPatternIsBeingCreated() const { return patternOfPattern_; }
  void SetPatternOfPatternIsBeingCreated(bool on) { patternOfPattern_ = on; }
  int GetDebugTag() const { return debugTag_; }
  KyrDRepReferenceManager* GetReferenceManager() const { return referenceManager_.get(); }
  /// Takes `manager` over, deleting the present one when it is another.
  void SetReferenceManager(KyrDRepReferenceManager* manager);
  /// Links every domain, cell manifold, declarative manifold and pattern or thread group of
  /// `liveBody`.
  void SetReferencePattern(KyrLiveBody* liveBody);
  /// Links every non-null group of `groups`.
  void SetReferencePatternOfPattern(const KyrListPtrKyrCellManifoldGroup& groups);
  /// Takes both lists over (attributes of switched-off instances and their numbers).
  void SetDesactivatedInstancesData(
      std::vector<KyrPatternManifoldSpecificationAttribute*> attributes,
      std::unique_ptr<KyrListValShort> numbers);
  const std::vector<KyrPatternManifoldSpecificationAttribute*>& GetDesactivatedInstancesData()
      const {
    return deactivatedAttributes_;
  }
  const KyrListValShort* GetDesactivatedInstanceNumbers() const {
    return deactivatedNumbers_.get();
  }
  /// Links `objects` (the non-null ones), after the present links.
  void AddLinks(const KyrListPtrKyrIOrxObject& objects);
  /// The reference cell manifolds: the linked cell manifolds, and those of the patterns that
  /// linked pattern groups specify; 0.
  long GetReferenceCellManifolds(KyrListPtrKyrCellManifold& out) const;
  /// The linked cell manifolds of dimension above 1 and the linked groups that carry a pattern
  /// specification (the references of a pattern of patterns); 0.
  long GetPatternOfPatternReferences(KyrListPtrKyrCellManifold& manifolds,
                                     KyrListPtrKyrCellManifoldGroup& groups) const;
  /// The elements of every level (RecursiveGetLiveBodyElements) made into a new live body, with
  /// 0; 0x80004005 and null when a domain, a cell manifold or a declarative manifold is missing.
  long GetPatternOfPatternReferences(KyrLiveBody*& liveBody) const;
  /// A new live body holding the reference (domains of dimension 2 at location 3 when
  /// `asSolid`); null when the reference lacks a part.
  KyrLiveBody* CreateReferenceLiveBody(bool asSolid);
  /// A new live body holding the reference of `instance` (from the reference manager).
  KyrLiveBody* CreateReferenceLiveBody(short instance);
  /// Every reference cell manifold, of every dimension; 0.
  long GetAllReferenceCellManifolds(KyrListPtrKyrCellManifold& out) const;
  /// The reference cell manifolds of dimension 1; 0.
  long GetReferenceEdgeManifolds(KyrListPtrKyrCellManifold& out) const;
  /// Rebuilds the links from the linked cell manifolds followed through `journal` (each with
  /// its declarative manifold), the first shell of `body` and the thread groups of its live
  /// body: 0 when `body` has exactly one shell, 0x80004005 otherwise (the links are replaced
  /// in both cases). A null journal or body raises the invalid-internal-data error.
  long UpdateReference(KyrOrxJournalList* journal, KyrBody* body);
  /// Moves the reference by `transformation`: the reference live body is duplicated moved into
  /// the attribute's factory, its cell manifolds reported deleted, and the reference attributes
  /// and links follow (the form below, without followers). A null configuration or a missing
  /// reference raises the invalid-internal-data error. The status of the links' update.
  long UpdateReference(const KyrMathTransformation& transformation,
                       KyrCellManifoldGroup* patternGroup, KyrCellManifoldGroup* otherPatternGroup,
                       KyrSoftwareConfiguration* configuration, KyrPersistentBody* persistentBody);
  /// Makes the reference attributes of the reference groups of `patternGroup` follow the
  /// operation of `journal` (the image of each reference cell manifold of its dimension; the
  /// pattern followers choose among several), then the links (UpdateReference (journal,
  /// body)), whose status it answers. A null configuration or journal, or a body that is not
  /// live, raises the invalid-internal-data error.
  long UpdateReference(KyrCellManifoldGroup* patternGroup, KyrOrxJournalList* journal,
                       KyrBody* body, KyrCellManifoldGroup* otherPatternGroup,
                       KyrSoftwareConfiguration* configuration,
                       const KyrListPtrOf<KyrGMLivePatternFollower>& followers,
                       KyrPersistentBody* persistentBody);
  /// Removes the reference faces of `manifolds` from the reference through the bridge (its
  /// alternate operator when the first answers 0x80004005), then the links follow the result:
  /// the links' status, 0 without bridge. `journal` receives a new journal (the caller's) of
  /// what changed. A null configuration, no factory or no reference raises the
  /// invalid-internal-data error.
  long DeleteRefCM(const KyrListPtrKyrCellManifold& manifolds,
                   KyrDeclarativeOperatorsBridge* bridge, KyrSoftwareConfiguration* configuration,
                   KyrOrxJournalList*& journal);
  /// Removes `groups` from the reference's thread groups (a group operator on the reference
  /// body), then the links follow: their status, 0x80004005 when the removal failed.
  /// `journal` receives a new journal (the caller's). A null configuration is replaced by a
  /// default one for the call.
  long DeleteRefCMG(const KyrListPtrKyrCellManifoldGroup& groups,
                    KyrSoftwareConfiguration* configuration, KyrOrxJournalList*& journal);
  /// The linked groups that lie in `layer`; 0.
  long GetReferenceCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups,
                                      KyrCellManifoldGroupLayer* layer) const;
  /// Appends the sorted links to the four lists, recursing into the specifications of linked
  /// pattern groups (a pattern of patterns gives the elements of every level).
  void RecursiveGetLiveBodyElements(KyrListPtrKyrDomain& domains,
                                    KyrListPtrKyrCellManifold& cellManifolds,
                                    KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                                    KyrListPtrKyrCellManifoldGroup& groups) const;
  /// The factory of the first linked domain, else of the last non-null link; the
  /// invalid-internal-data error when neither gives one.
  KyrGeoFactory* GetFactory() const;
  /// The origin point of the pattern of `group` (from a pattern navigator): its status;
  /// 0x80004005 without group.
  long GetOriginPoint(KyrCellManifoldGroup* group, KyrMathPoint& point) const;

 protected:
  /// Replaces the translation part of the unitary transformation.
  void SetSpecTransfo(const KyrMathVector& vector) { unitary_.SetTranslation(vector); }
  /// Replaces the unitary transformation by the rotation of `angle` about `axis`.
  void SetSpecTransfo(double angle, const KyrMathLine& axis);

 private:
  void Init();
  /// The activation indices whose status is `status`, in list order; empty without index list.
  /// A missing status list or lists of different lengths raise the invalid-internal-data error.
  KyrListValShort GetDesactivatedInstances(short status) const;
  /// The factory of the first linked domain, null when no link is a domain.
  KyrGeoFactory* GetLinkedFactory() const;
  /// The single linked domain, null when none; a second one raises the invalid-internal-data
  /// error.
  KyrDomain* GetReferenceDomain() const;
  void CopyLists(const KyrPatternManifoldSpecificationAttribute& other);

  KyrMathTransformation unitary_;
  std::unique_ptr<KyrMathVector> legacyVector_;
  std::unique_ptr<KyrMathVector> legacyAxisOrigin_;
  std::unique_ptr<KyrMathVector> legacyAxisDirection_;
  double legacyAngle_ = 0.0;
  std::unique_ptr<KyrListValShort> activationIndices_;
  std::unique_ptr<KyrListValShort> activationStatuses_;
  std::unique_ptr<KyrListValShort> secondaryIndices_;
  std::vector<std::unique_ptr<KyrMathTransformation>> secondaryTransformations_;
  bool hasSecondaryTransformations_ = false;
  std::unique_ptr<KyrListValShort> secondaryTypes_;
  std::unique_ptr<KyrDRepReferenceManager> referenceManager_;
  std::unique_ptr<KyrListValShort> deactivatedNumbers_;
  std::vector<KyrPatternManifoldSpecificationAttribute*> deactivatedAttributes_;
  bool hasDeactivatedAttributes_ = false;
  int explicitType_ = 3;
  int buildingType_ = 0;
  bool patternOfPattern_ = false;
  int debugTag_ = 0;
  std::vector<KyrIOrxObject*> links_;
};
