#pragma once

#include <vector>

#include "KyrFeatureNavigatorKind.h"
#include "KyrListTypes.h"
#include "KyrTopData.h"
#include "live/KyrCellManifoldGroupNavigator.h"

class KyrCellHashTable;
class KyrCellManifoldHashTableWithAttributeAssoc;
class KyrCell;
class KyrCellManifoldPatternAdvancedNavigator;
class KyrGMSpecInfra;
class KyrMathLine;
class KyrMathOBBCloud;
class KyrCellManifoldGroupLayer;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrDRepNavigator;
class KyrInstancesNavigator;
class KyrLiveBody;
class KyrManifoldAttribute;
class KyrManifoldParameter;
class KyrGeoFactory;
class KyrOrxStream;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;
class KyrOrxOutput;
class KyrRawCollint;
class KyrPatternManifoldSpecificationAttribute;
class KyrSoftwareConfiguration;
class KyrVariationalPatternParameters;
class KyrtfoDataCache;

/// The navigator of a pattern recorded on a live body: a pattern group (its attribute a pattern
/// specification) whose children are instance groups (a pattern attribute, with the instance's
/// number from 0) and reference groups (a pattern reference attribute), the instance groups
/// holding one reference group per reference cell manifold with its images on that instance.
///
/// Instance numbers: 0..n-1 the instances, -1 the reference, -2 none. Status answers: 0, or
/// 0x80004005 when the group or the specification is missing. Missing mandatory data (no group
/// at construction, no specification where one is required) raises the invalid-internal-data
/// error of the face-editing layer.
///
/// The navigator starts in edition mode (the default constructor, used to read one back,
/// leaves it off).
class KyrCellManifoldPatternNavigator : public KyrCellManifoldGroupNavigator {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// The kinds of group of a pattern (`IsType`).
  enum GroupType { kPatternGroup = 0, kInstanceGroup = 1, kReferenceGroup = 2 };
  /// The pattern types of the navigator's own enumeration.
  enum PatternType { kTranslation = 0, kRotation = 1, kGeneral = 2 };

  /// Empty (every pointer null, edition mode off, collision state -1), for reading.
  KyrCellManifoldPatternNavigator();
  /// A navigator of `group` on `liveBody` (may be null) with a copy of `data`.
  KyrCellManifoldPatternNavigator(const KyrTopData& data, KyrLiveBody* liveBody,
                                  KyrCellManifoldGroup* group);
  /// The same with the topological data and the live body of `navigator`, which it keeps.
  KyrCellManifoldPatternNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// A new navigator on what `other` navigates, with its collision state; a null `other` fails
  /// as a missing group does.
  explicit KyrCellManifoldPatternNavigator(KyrCellManifoldPatternNavigator* other);
  KyrCellManifoldPatternNavigator(const KyrCellManifoldPatternNavigator&) = delete;
  KyrCellManifoldPatternNavigator& operator=(const KyrCellManifoldPatternNavigator&) = delete;
  ~KyrCellManifoldPatternNavigator() override;

  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  long GetNetworkGroup(KyrCellManifoldGroup*& group) override;
  KyrtfoDataCache* GetDataCache() const { return dataCache_; }
  bool GetEditionMode() const { return editionMode_; }
  void SetEditionMode(bool on) { editionMode_ = on; }
  bool IsEditable() override { return true; }
  void EndInit() {}
  /// The software configuration of the DRep navigator's data, else the navigator's own.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const;
  KyrPatternManifoldSpecificationAttribute* GetSpecification() const { return specification_; }
  /// Appends the specification's reference cell manifolds; the invalid-internal-data error
  /// when there is no reference list.
  long GetReferenceCellManifolds(KyrListPtrKyrCellManifold& list);

  /// Pattern types: 1 translation, 2 rotation, 0 general (own enumeration: 0, 1, 2); without
  /// specification 0 (2) and the failure status.
  long GetPatternType(short& type);
  long GetPatternType(PatternType& type);
  /// True unless the building type is 3; raises the invalid-internal-data error without
  /// specification.
  bool GetExtendMode();
  /// The specification's explicit type; 3 without specification.
  int GetExplicitType();
  /// Frees the variational unitary and reference transformations.
  void CleanDataForMultiRun();
  /// A new live body of the reference as recorded; null without group or specification.
  KyrLiveBody* CreateOldReferenceLiveBody();
  /// A live body of the reference: in edition mode that of the first parameter of type 20 (not
  /// a new one; null when it has none), else a new one of the recorded reference; null without
  /// group.
  KyrLiveBody* CreateReferenceLiveBody();
  /// Whether `group` is the pattern group or one of its descendants; false for null; raises the
  /// invalid-internal-data error without pattern group.
  bool Locate(KyrCellManifoldGroup* group);

  /// The number of instances, in edition mode that of the first parameter of type 12, with the
  /// stored numbers of the sub-patterns multiplied in: 0 or failure.
  long GetNumberOfInstances(short& count);
  /// The active instances (edition mode as the navigator's): 0, or failure without group or
  /// specification.
  long GetActiveInstances(KyrListValShort& instances);
  /// The group paired with instance `instance` by the enumeration of instances (null when
  /// none): 0, or failure without pattern group.
  long GetInstanceGroup(int instance, KyrCellManifoldGroup*& group);
  // Transformations (edition mode: the variational data given to the navigator).
  /// The step from one instance to the next: the specification's; with `edition` in edition
  /// mode, the variational one of a pattern that is no rotation, else the step as the edition
  /// parameters change it (types 37, 13, and for a rotation 12, 18, 15, 16); 0.
  long GetUnitaryTransformation(KyrMathTransformation& transformation, bool edition);
  long GetUnitaryTransformation(KyrMathTransformation& transformation) {
    return GetUnitaryTransformation(transformation, true);
  }
  /// The move of the reference: the identity outside edition; in edition mode the variational
  /// one, else the move of the origin point parameter (type 14) and of an edited rotation's
  /// axis. Raises the invalid-internal-data error without pattern group.
  void GetReferenceTransformation(KyrMathTransformation& transformation, bool edition);
  /// The secondary transformation of `instance` (the identity when it has none): 0 or failure.
  long GetSecondaryTransformation(int instance, KyrMathTransformation& transformation) {
    return GetSecondaryTransformation(instance, transformation, true);
  }
  /// The transformation of `instance` (S P R: its secondary transformation after the unitary
  /// one repeated `instance` times after the reference move), with the navigator's edition
  /// mode: 0, or failure without group or specification or with no instance.
  long GetInstanceTransformation(int instance, KyrMathTransformation& transformation) {
    return GetInstanceTransformation(instance, transformation, editionMode_);
  }
  long GetInstanceTransformationWithoutEdition(int instance,
                                               KyrMathTransformation& transformation) {
    return GetInstanceTransformation(instance, transformation, false);
  }
  /// The instances with a secondary transformation and copies of those transformations (the
  /// caller deletes them): the specification's, then the variational ones of an edit; 0.
  /// Raises the invalid-internal-data error without group or specification.
  long GetSecondaryTransfoData(KyrListValShort& instances,
                               KyrListPtrOf<KyrMathTransformation>& transformations);
  /// The instances whose secondary transformation moved (beyond the factory's tolerance) and
  /// that move (the caller deletes the transformations); 0.
  long GetEditedSecondaryTransfoData(KyrListValShort& instances,
                                     KyrListPtrOf<KyrMathTransformation>& transformations);
  /// The transformation of `instance` were the step `unitary` (the secondary transformation
  /// after the step repeated): 0, or the identity and failure without group, specification or
  /// instance.
  long ComputeInstanceTransformationWithChangedUnitaryTransfo(int instance,
                                                              const KyrMathTransformation& unitary,
                                                              KyrMathTransformation& result);
  /// The specification's step vector (its failure for a step that is no translation); in
  /// edition mode, unless a variational edit gives the step, the vector of the first parameter
  /// of type 13 (`edited` then).
  long GetTranslationVector(KyrMathVector& vector, bool& edited);
  long GetTranslationVector(KyrMathVector& vector) {
    bool edited = false;
    return GetTranslationVector(vector, edited);
  }
  /// Whether the transformations are edited: always outside edition mode; in edition mode
  /// when an edition parameter (types 13 to 16, 18, 19) differs from its initial or former
  /// value, or, with `flag`, when a vector parameter is given at all.
  bool IsTransfoEdition(bool flag);
  /// The move of `instance` that the edit makes (with edition after without), or the null
  /// transformation (all zeros) when nothing is edited: 0, or the failure of either.
  long GetEditionTransformation(int instance, KyrMathTransformation& transformation, bool flag);
  /// Whether an edition parameter of a type 12 to 20 is attached to the pattern group; false
  /// without group.
  bool PatternEditorContext() const;
  bool PatternIsBeingModified() const {
    return PatternEditorContext() || PatternVariationalContext();
  }
  /// Whether a new reference is given; raises the invalid-internal-data error without group.
  bool ReferenceIsBeingEdited() const;
  /// Every instance number below the total that has no group of the pattern: 0, or failure.
  long ComputeInactivatedInstances(KyrListValShort& instances);
  /// The transformation that takes instance `from` onto instance `to`: 0 or failure.
  long GetTransformation(int from, int to, KyrMathTransformation& transformation);
  /// The mean of the points of the vertices of every instance brought back onto the reference
  /// by the inverse of its transformation (edition off); the zero point when none: 0.
  long GetOriginPoint(KyrMathPoint& point);

  // Reference, factory and boxes of the pattern.
  /// The navigator itself.
  KyrCellManifoldPatternNavigator* GetAsPatternNavigator() { return this; }
  /// Null: there is no second navigator interface.
  void* IsKyrCellManifoldPatternNavigator2() { return nullptr; }
  /// The specification's building type; raises the invalid-internal-data error without
  /// specification.
  int GetPatternBuildingType();
  /// The geometry factory of the pattern group; raises the invalid-internal-data error without
  /// group or when the group gives none.
  KyrGeoFactory* GetFactory();
  /// The number of reference cell manifolds (the list filled on demand): 0, or failure when it
  /// cannot be filled.
  long GetNumberOfReferenceCellManifolds(short& count);
  /// The specification's linked groups of `layer`, its reference cell manifolds of dimension 1
  /// (also the border cell manifolds): the specification's status; raise the
  /// invalid-internal-data error without specification.
  long GetReferenceCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups,
                                      KyrCellManifoldGroupLayer* layer);
  long GetReferenceEdgeManifolds(KyrListPtrKyrCellManifold& manifolds);
  long GetBorderCellManifolds(KyrListPtrKyrCellManifold& manifolds);
  /// The unitary transformation with edition (GetUnitaryTransformation).
  long GetUnitaryTransfo(KyrMathTransformation& transformation) {
    return GetUnitaryTransformation(transformation);
  }
  /// The oriented boxes of the cells of the reference cell manifolds moved by the instance
  /// transformation of `instance`: 0, or failure when that transformation fails; raises the
  /// invalid-internal-data error without reference list.
  long GetInstanceOBBCloud(int instance, KyrMathOBBCloud& cloud);

  // Current count, rotation data and stored manifold parameters of the pattern.
  /// The specification's number of instances, replaced in edition mode by the first parameter
  /// of type 12 (sub-levels not multiplied in): 0, or failure without specification or group.
  long GetCurrentNumberOfInstances(short& count);
  /// The specification's rotation axis and angle and its status; failure without
  /// specification.
  long GetRotationData(KyrMathLine& axis, double& angle);
  /// Applies the manifold parameters that `store` keeps for the pattern group under `key`;
  /// nothing for a null store or key 0.
  void SetManifoldParameters(KyrGMSpecInfra* store, int key);
  /// Takes the transformation values of `parameters` as variational data: key 37 the unitary
  /// transformation, key 13 the reference transformation; nothing when a variational reference
  /// transformation is already given or the list is empty.
  void SetManifoldParameters(const KyrListPtrKyrManifoldParameter& parameters);

  using KyrCellManifoldGroupNavigator::Stream;
  using KyrCellManifoldGroupNavigator::UnStream;
  /// Writes Short "Version" 1, the live body, the pattern group, Short "_RefCM" (1 and the
  /// reference list, or 0), the variational unitary and reference transformations, the
  /// variational secondary instances and transformations, the new reference live body, the
  /// edition mode and Short "_InstanceNumber".
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads the record of Stream, the objects found in `factory` (the stream's factories when
  /// null); the specification is that of the group read. Another version raises the
  /// invalid-internal-data error.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// Takes the variational data of an edit of the pattern group from `parameters` (nothing for
  /// null): the unitary transformation (a vector, a transformation of identifier 37, or an
  /// angle with an axis), the reference move (a moved point, then the group's move), the
  /// secondary transformations and the new reference live body.
  void SetVariationalPatternParameters(KyrVariationalPatternParameters* parameters);
  /// Whether a variational unitary transformation or secondary transformations are given.
  bool TransfoGivenByVariational() const;
  /// Whether variational data is given (transformations or a new reference).
  bool PatternVariationalContext() const;

  // Activation and images.
  /// Whether `instance` is not among the recorded switched-off instances.
  bool IsActive(int instance);
  /// The images of reference number `reference` (from 1) on `instance` (-1: the reference
  /// groups directly under the pattern group), and that reference: 0, or failure when out of
  /// range or without group or specification; an inactive instance has none (0).
  long GetReferenceCellManifoldImages(int reference, int instance, KyrCellManifold*& referenceOut,
                                      KyrListPtrKyrCellManifold& images);
  /// Every image of `reference` with its instance number (-1 for the reference itself): 0.
  long GetReferenceCellManifoldImages(KyrCellManifold* reference, KyrListPtrKyrCellManifold& images,
                                      KyrRawCollint& instances);
  /// The images of `reference` on `instance`: 0 or failure.
  long GetReferenceCellManifoldImages(KyrCellManifold* reference, int instance,
                                      KyrListPtrKyrCellManifold& images);
  /// The images of every reference on `instance`: the first failure, else 0.
  long GetInstanceCellManifolds(int instance, KyrListPtrKyrCellManifold& manifolds);
  /// The cells of dimension `dimension` of the cell manifolds of `instance` (their own cells,
  /// else the cells of that dimension bounding them): 0 or the failure of the cell manifolds.
  long GetInstanceCells(int instance, KyrListPtrKyrCell& cells, short dimension);
  long GetInstanceCells(int instance, KyrListPtrKyrCell& cells) {
    return GetInstanceCells(instance, cells, 2);
  }
  /// The faces of the cell manifolds of `instance`, as GetInstanceCells gives them.
  long GetAllInstanceCells(int instance, KyrListPtrKyrCell& cells);
  /// Whether every reference has an image on `instance` (a reference whose declarative
  /// manifold is contextual may have none), less the collision cell manifolds; edition off.
  bool IsComplete(int instance);
  /// Whether every instance is active and the instances of a rotation fill the full circle.
  bool IsPatternComplete();

  // Activation.
  /// The switched-off instances and their statuses, the activations of an edit applied (the
  /// form below with `withParameters`).
  long GetActivationStatus(KyrListValShort& instances, KyrListValShort& statuses);
  /// The recorded switched-off instances and their statuses: 0, or failure when the
  /// specification's lists differ; raises the invalid-internal-data error without group or
  /// specification. `withParameters` applies over them, in edition mode, the activations of the
  /// edit (parameters of type 17), and answers 0 even when the recorded lists fail.
  long GetActivationStatus(KyrListValShort& instances, KyrListValShort& statuses,
                           bool withParameters);
  /// The recorded statuses alone, whatever the edition mode.
  long GetActivationStatusWithoutParameters(KyrListValShort& instances, KyrListValShort& statuses) {
    return GetActivationStatus(instances, statuses, false);
  }
  /// The status of `instance` (1 when not listed), the edit's activations applied: 0 or the
  /// failure of the lists.
  long GetActivationStatus(int instance, short& status);
  /// The active instances, with the edited count and activation of an edit when `edition`: 0,
  /// or failure.
  long GetActiveInstances_EditionMode(KyrListValShort& instances, bool edition);
  /// Of the switched-off instances, those that have an instance group (`listed`, in list order)
  /// and the instance groups' numbers that are switched off (`numbered`, in child order): 0.
  long CheckActivationStatus(KyrListValShort& listed, KyrListValShort& numbered);
  /// The instances switched off automatically (status -1): 0.
  long GetAutomaticallyDesactivatedInstances(KyrListValShort& instances);
  /// The instances to rebuild: those not switched off on request (not listed, or status -1
  /// or 1): 0, or failure.
  long GetInstancesToReconstruct(KyrListValShort& instances);

  // Membership, references and sisters.
  /// The instances whose pattern edges bound the cells of `manifolds`, each once: 0.
  long TouchInstances(const KyrListPtrKyrCellManifold& manifolds, KyrListValShort& instances);
  /// The reference cell manifold of `manifold` (itself for a reference; else the one the
  /// reference group holding it stands for; null when none): 0.
  long GetReferenceCellManifold(KyrCellManifold* manifold, KyrCellManifold*& reference);
  /// The images of the reference of `manifold` on the reference and on every instance: 0, or
  /// failure for a null one or one without reference.
  long GetSisterCellManifolds(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& sisters);
  /// The declarative manifolds of the sisters of each cell manifold of `manifold`, each once:
  /// 0 or the first failure.
  long GetSisterDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                     KyrListPtrKyrDeclarativeManifold& sisters);
  /// The same with every image of each cell manifold of `manifold` taken as a reference.
  long GetReferenceDeclarativeManifoldImages(KyrDeclarativeManifold* manifold,
                                             KyrListPtrKyrDeclarativeManifold& images);
  /// For each instance, the one thread-layer group that holds the images of every cell manifold
  /// of `group` on it (nothing for the instance otherwise).
  long GetReferenceCellManifoldGroupImages(KyrCellManifoldGroup* group,
                                           KyrListPtrKyrCellManifoldGroup& images);
  /// The cell manifolds of the faces next to the pattern's faces.
  long GetSupportCellManifolds(KyrListPtrKyrCellManifold& supports);
  /// Deletes `neighbours` and makes it a new table of the cells next to the pattern's cells
  /// (the live body's quick neighbour search): its status; 0x80004005, the table null, without
  /// live body.
  long GetNeighbourFaces(KyrCellHashTable*& neighbours);
  /// Appends the cells of the border cell manifolds, each once (the list is not emptied): 0.
  long GetBorderEdges(KyrListPtrKyrCell& edges);
  /// Writes the pattern's group tree as DOT lines: a node per group (coloured by its kind) and
  /// per attribute, the specification's data and a cluster of its references, edges to the
  /// child groups and to the own cell manifolds; edition mode off while it writes.
  void DiGraphDump(KyrOrxOutput& out) override;
  /// Appends the pattern reference attributes of the children of every group of the pattern.
  void GetPatternReferenceManifoldAttributes(KyrListPtrKyrManifoldAttribute& attributes);
  /// The instance references of the instance group `group`: when `table` is given, the
  /// reference cell manifold of each child of `group` is inserted with the child's pattern
  /// reference attribute. 0; failure, the table untouched, when `group` carries no pattern
  /// attribute or a child carries no pattern reference attribute.
  static long GetInstanceReferenceAndAttributs(KyrCellManifoldGroup* group,
                                               KyrCellManifoldHashTableWithAttributeAssoc* table);
  /// Whether two instance groups share an edge, or reference groups lie directly under the
  /// pattern group (kept once computed).
  bool IsInCollision();
  /// The instances navigator's check of the pattern group and its children (inconsistencies
  /// into `diagnosis`, written to `trace` when given); the invalid-internal-data error without
  /// instances navigator.
  long CheckModel(int& diagnosis, KyrOrxOutput* trace);

  // Membership.
  /// Whether `manifold` lies in an instance group (its number into `instance`) or in a
  /// reference group (-1); -2 and false otherwise.
  bool BelongsToPattern(KyrCellManifold* manifold, short& instance);
  /// Whether the cell `cell` lies on the pattern; collision cells (those of the reference groups
  /// directly under the pattern group) count as -1 when `collisions`.
  bool BelongsToPattern(KyrCell* cell, short& instance, bool collisions);
  bool BelongsToPattern(KyrCell* cell, short& instance) {
    return BelongsToPattern(cell, instance, true);
  }
  /// Whether `manifolds` hold every cell manifold of one group of the pattern that one of them
  /// belongs to.
  bool IsFullyCoveredByCells(const KyrListPtrKyrCellManifold& manifolds) override;

  // Content.
  /// All cell manifolds of the pattern group: 0, or failure without group.
  long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds);
  /// The cells of every cell manifold of the pattern group, duplicates kept: 0.
  long GetAllCells(KyrListPtrKyrCell& cells);
  /// The own cell manifolds of the reference groups directly under the pattern group: 0;
  /// raises the invalid-internal-data error without pattern group.
  long GetCollisionCM(KyrListPtrKyrCellManifold& manifolds);
  /// The reference groups directly under the pattern group: 0.
  long GetCollisionCMGroups(KyrListPtrKyrCellManifoldGroup& groups);
  /// The first group, breadth first from the pattern group, whose own cell manifolds hold
  /// `manifold` (null when none): 0; raises the invalid-internal-data error for a null one.
  long GetRefGroup(KyrCellManifold* manifold, KyrCellManifoldGroup*& group);
  /// The father of `group` within the pattern: 0, or failure without `group` or pattern group.
  long GetFather(KyrCellManifoldGroup* group, KyrCellManifoldGroup*& father);

 protected:
  KyrCellManifoldPatternNavigator(const KyrTopData& data, KyrLiveBody* liveBody,
                                  KyrCellManifoldGroup* group, int instanceNumber);
  int GetInstanceNumber() const { return instanceNumber_; }

  // Enumeration of instances.
  /// Whether the attribute of `group` is of the kind `type` (with the attribute, null when not).
  static bool IsType(KyrCellManifoldGroup* group, GroupType type);
  static bool IsType(KyrCellManifoldGroup* group, GroupType type, KyrManifoldAttribute*& attribute);
  /// The instance number of an instance group; -1 for any other group.
  static short GetPatternNumber(KyrCellManifoldGroup* group);
  /// The instance groups of `group` when it is a pattern group, in child order.
  static void GetInstanceGroups(KyrCellManifoldGroup* group, KyrListPtrKyrCellManifoldGroup& list);
  /// The instance group after `current` among the pattern group's children (the first child
  /// for null); null at the end.
  KyrCellManifoldGroup* NextInstance(KyrCellManifoldGroup* current);
  long GetSecondaryTransformation(int instance, KyrMathTransformation& transformation,
                                  bool edition);
  long GetInstanceTransformation(int instance, KyrMathTransformation& transformation, bool edition);
  /// The groups of the pattern and their numbers, parallel: 0 or failure.
  long GetAllInstances(KyrListPtrKyrCellManifoldGroup& groups, KyrListValShort& numbers);

  // Levels of a pattern of patterns.
  /// The pattern specifications of the chain of pattern references below this pattern (each
  /// reference pattern group's, null for a group of another kind), in chain order, and their
  /// number; empty when the chain is empty or there is no specification (reported), or when a
  /// link of the chain is several groups or a null one (reported).
  std::vector<KyrPatternManifoldSpecificationAttribute*> GetPatternSpecReferences(int& count);
  /// The number of entries of that chain: 0 for a simple pattern.
  int GetLevel();
  /// New navigators (owned by the caller) of the sub-patterns of the instance groups, in child
  /// order, each with its instance group's number: 0, or failure (reported) for an instance group
  /// without child or a sub-pattern's instance group with several; raises the
  /// invalid-internal-data error without pattern group.
  long GetSubLevelNavigators(KyrListPtrOf<KyrCellManifoldPatternAdvancedNavigator>& navigators);
  /// Deletes `navigator`, then makes that of the sub-pattern of instance `instance`: 0, or
  /// failure (null) when there is none.
  long GetSubLevelNavigator(int instance, KyrCellManifoldPatternAdvancedNavigator*& navigator);
  /// The product of the stored numbers of instances of the chain: 1 without chain, 0 (reported)
  /// for a null entry.
  int GetSubLevelTotalNumberOfInstances();
  /// The number of instances, sub-patterns multiplied in (as GetNumberOfInstances).
  long GetTotalNumberOfInstances(short& count);
  void SetInstanceNumber(int instanceNumber) { instanceNumber_ = instanceNumber; }

 private:
  /// The transformation of `instance` within the sub-pattern of instance `outer` (both from
  /// `instance`): 0, or failure when there is no such sub-pattern.
  long SubLevelTransformation(int instance, int& outer, KyrMathTransformation& inner);

 private:
  /// The tolerance value of the comparisons: the pattern group's factory's resolution.
  double ToleranceValue() const;
  void Init(const KyrTopData* data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
            KyrDRepNavigator* navigator);
  void FreeVariational();
  /// Makes the reference list from the specification when it is absent: whether there is one.
  bool FillReferences();
  /// The target parameters of type `type` of the specification changes attached to the pattern
  /// group (the list emptied first; none without group).
  void GetEditionParameters(int type, KyrListPtrKyrManifoldParameter& parameters) const;
  /// The first of them, null when none.
  KyrManifoldParameter* GetFirstEditionParameter(int type) const;

  KyrTopData topData_;
  KyrLiveBody* liveBody_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrPatternManifoldSpecificationAttribute* specification_ = nullptr;
  KyrListPtrKyrCellManifold* references_ = nullptr;
  int collision_ = -1;
  KyrMathTransformation* variationalUnitary_ = nullptr;
  KyrMathTransformation* variationalReference_ = nullptr;
  KyrListValShort variationalInstances_;
  KyrListPtrOf<KyrMathTransformation> variationalTransformations_;
  KyrLiveBody* newReference_ = nullptr;
  bool editionMode_ = false;
  int instanceNumber_ = 0;
  KyrDRepNavigator* drepNavigator_ = nullptr;
  KyrInstancesNavigator* instances_ = nullptr;
  KyrtfoDataCache* dataCache_ = nullptr;
};

/// A new navigator of `group` on `liveBody`, owned by the caller.
KyrCellManifoldPatternNavigator* KyrCreateCellManifoldPatternNavigator(const KyrTopData& data,
                                                                       KyrLiveBody* liveBody,
                                                                       KyrCellManifoldGroup* group);
