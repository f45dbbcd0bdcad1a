#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrLiveBody;
class KyrCellManifoldPatternNavigator;
class KyrPatternReferenceManifoldAttribute;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldHashTableWithAttributeAssoc;
class KyrDeclarativeOperatorsBridge;
class KyrGMLiveContextualFeatureFollower;
class KyrGeoFactory;
class KyrManifoldAttribute;
class KyrPatternManifoldSpecificationAttribute;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentCellInfra;
class KyrRibbonsReorderTracker;
class KyrSoftwareConfiguration;
class KyrVariationalPatternParameters;

/// What a live edit carries from one run of its operators to the next about the contextual
/// features it follows: the followers (owned), per operator number the initial persistent
/// bodies with and without all the features, the persistent faces it recorded, the edited and
/// colliding cell manifolds, the declarative manifolds sensitive to the edit, limiting bodies,
/// flags, joint-shape constraints, and an optional ribbons reorder tracker and reference
/// association table (both owned).
///
/// A copy shares the followers, the tracker and the table of its source; only the source
/// deletes them. The per-operator lists must keep one length: a query that finds them of
/// different lengths raises the invalid-internal-data error.
class KyrBoneFollowerPersistentFaceStructure {
 public:
  KYR_DECLARE_POOL();
  KyrBoneFollowerPersistentFaceStructure();
  KyrBoneFollowerPersistentFaceStructure(const KyrBoneFollowerPersistentFaceStructure& other);
  KyrBoneFollowerPersistentFaceStructure& operator=(
      const KyrBoneFollowerPersistentFaceStructure& other);
  virtual ~KyrBoneFollowerPersistentFaceStructure();
  /// Nulls the pointers and bytes and draws a new debug tag (the lists stay).
  void Init();

  // Persistent cells.
  void AddPersistentCell(KyrPersistentCell* cell) { persistentCells_.Append(cell); }
  void AddListOfPersistentCell(const KyrListPtrKyrPersistentCell& cells) {
    persistentCells_.Append(cells);
  }
  void RemovePersistentCell(KyrPersistentCell* cell) { persistentCells_.RemoveValue(cell); }
  KyrListPtrKyrPersistentCell GetListOfPersistentCells() const { return persistentCells_; }

  // Followers.
  /// Appends `follower` (null ignored); the first follower of an operator number records that
  /// operator's initial persistent bodies with and without its contextual feature.
  void AddContextualFeatureFollower(KyrGMLiveContextualFeatureFollower* follower);
  const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& GetListOfBoneFollowers() const {
    return followers_;
  }
  /// Appends the followers of `operatorNumber` to `followers`.
  void GetListOfContextualFollower(
      int operatorNumber, KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) const;
  /// Removes and deletes each non-null follower of `followers`, from the last to the first.
  void CleanFollowerList(KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers);
  /// Removes and deletes the followers of `operatorNumber`.
  void CleanFollowersForOperator(int operatorNumber);
  void DeleteBoneFollowers();
  /// Empties the persistent cells; every follower cleans what must not outlive a run.
  void CleanNoMultiRunDatas();
  void GetPatternFollowers(KyrCellManifoldGroup* group,
                           KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) const;
  /// The specification of the new pattern group `group` edited from `input` (`attribute`, the
  /// input's specification, is not read): the pattern utilities' construction with the
  /// structure's pattern followers of `group`; the caller owns the answer.
  KyrPatternManifoldSpecificationAttribute* CreatePatternSpecAttr(
      KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute, KyrCellManifoldGroup* input,
      KyrVariationalPatternParameters* parameters, KyrDeclarativeOperatorsBridge* bridge,
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPersistentBody* body);

  // Per operator.
  KyrPersistentBody* GetInitialBodyWithAllFeaturesForOperator(int operatorNumber) const;
  KyrPersistentBody* GetInitialBodyWithoutAllFeaturesForOperator(int operatorNumber) const;
  /// Replaces the first `oldBody` of the bodies with all features by `newBody`.
  void ReplacePersistentBodyWithAllFeature(KyrPersistentBody* oldBody, KyrPersistentBody* newBody);

  // Other fields.
  void AppendCMRepresentationInInitialBody(const KyrListPtrKyrCellManifold& manifolds) {
    initialRepresentation_.Append(manifolds);
  }
  KyrListPtrKyrCellManifold GetCMRepresentationInInitialBody() const {
    return initialRepresentation_;
  }
  /// Appends `manifold` to the collisions (a null one is reported and appended all the same).
  void SetCMInCollision(KyrCellManifold* manifold, KyrCellManifold* origin);
  void SetCMInCollisionOrigin(KyrCellManifold* origin) { collisionOrigins_.Append(origin); }
  KyrListPtrKyrCellManifold GetCMInCollision() const { return collisions_; }
  KyrListPtrKyrCellManifold GetCMInCollisionOrigins() const { return collisionOrigins_; }
  void ClearCollisionTables();
  void SetSensitiveDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                        KyrPersistentBody* body);
  /// The sensitive declarative manifolds, as they are or through their persistent cells in
  /// each of `bodies`.
  void GetSensitiveDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds,
                                        KyrListPtrKyrPersistentBody* bodies,
                                        KyrPersistentCellInfra* infra) const;
  void SetRemoveFeaturePersistentLimitingBodies(const KyrListPtrKyrPersistentBody& bodies) {
    limitingBodies_ = bodies;
  }
  KyrListPtrKyrPersistentBody GetRemoveFeaturePersistentLimitingBodies() const {
    return limitingBodies_;
  }
  void SetRemoveFilletStoppedOnJoint(unsigned char on) { removeFilletStoppedOnJoint_ = on; }
  unsigned char GetRemoveFilletStoppedOnJoint() const { return removeFilletStoppedOnJoint_; }
  void SetSimplifState(unsigned char on) { simplifState_ = on; }
  unsigned char GetSimplifState() const { return simplifState_; }
  void SetConstraintsForJointsShapeRecovery(const KyrListPtrKyrCell constraints[2]);
  void GetConstraintsForJointsShapeRecovery(KyrListPtrKyrCell constraints[2]) const;
  void SetPersistentBodyForTypeReport(KyrPersistentBody* body) { typeReportBody_ = body; }
  KyrPersistentBody* GetPersistentBodyForTypeReport() const { return typeReportBody_; }
  void CreateRibbonsReorderTracker(KyrSoftwareConfiguration* configuration);
  void DeleteRibbonsReorderTracker();
  KyrRibbonsReorderTracker* GetRibbonsReorderTracker() const { return tracker_; }
  /// The reference association table, made on first use.
  KyrCellManifoldHashTableWithAttributeAssoc* GetRefCMWithAssocAttr();
  /// Records `attribute` for the reference `manifold` (the table is made when needed); a null
  /// argument makes a null report and records nothing.
  void SetAssocAttr(KyrCellManifold* manifold, KyrPatternReferenceManifoldAttribute* attribute);
  /// The attribute recorded for `manifold`, or null.
  KyrPatternReferenceManifoldAttribute* GetAssocAttr(KyrCellManifold* manifold);
  /// Appends the new reference groups that the pattern and offset followers make for `group`.
  void CreateNewCMRefGroups(KyrCellManifoldGroup* group, KyrLiveBody* liveBody,
                            KyrListPtrKyrCellManifoldGroup& groups);
  /// Makes the new instance groups of the pattern followers of `operatorNumber`.
  void CreateNewInstanceGroups(KyrCellManifoldGroup* group, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifoldGroup& groups, int operatorNumber);
  /// Completes the reference groups of the pattern of `attribute`.
  void CompleteReferenceGroups(KyrManifoldAttribute* attribute,
                               KyrCellManifoldPatternNavigator* navigator, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifoldGroup& groups);
  int GetDebugTag() const { return debugTag_; }

  void Stream(KyrOrxStream& stream, KyrPersistentCellInfra& infra);
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory, KyrPersistentCellInfra& infra);

 private:
  void CleanListOfPersistentCells() { persistentCells_.RemoveAll(); }
  void CheckOperatorLists() const;
  void Release();

  KyrListPtrKyrPersistentCell persistentCells_;
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers_;
  KyrListPtrKyrCellManifold initialRepresentation_;
  KyrListPtrKyrCellManifold collisions_;
  KyrListPtrKyrCellManifold collisionOrigins_;
  KyrListPtrKyrDeclarativeManifold sensitive_;
  KyrPersistentBody* sensitiveBody_ = nullptr;
  KyrListPtrKyrPersistentBody limitingBodies_;
  KyrRibbonsReorderTracker* tracker_ = nullptr;
  unsigned char removeFilletStoppedOnJoint_ = 0;
  unsigned char simplifState_ = 0;
  KyrListPtrKyrCell jointConstraints_[2];
  KyrPersistentBody* typeReportBody_ = nullptr;
  KyrCellManifoldHashTableWithAttributeAssoc* references_ = nullptr;
  int debugTag_ = 0;
  KyrListPtrKyrPersistentBody withAllFeatures_;
  KyrListPtrKyrPersistentBody withoutAllFeatures_;
  KyrRawCollint operatorNumbers_;
  // Whether this structure deletes the followers, tracker and table (a copy does not).
  bool owner_ = true;
};
