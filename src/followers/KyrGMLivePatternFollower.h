#pragma once

#include "KyrGMLiveHierarchicalGroupFollower.h"
#include "KyrListTypes.h"

class KyrCellManifoldPatternNavigator;

/// Lists of pointers to lists of persistent cells.
using KyrListPtrListPOfKyrPersistentCell = KyrListPtrOf<KyrListPtrKyrPersistentCell>;

/// The follower of one instance of a pattern through a live edit: a hierarchical follower whose
/// network group is the pattern group and whose instance number names the followed instance.
/// It keeps the pattern's explicit type, three flags of the pattern edition (intersection
/// solving, need to be redone, out of support), another reference body, and the
/// representations of persistent cells that the persistent-cell infrastructure stored before
/// deleting their views (the cells of a subdivided persistent cell, or the persistent cells that
/// represent it), rank by rank. Those representations, the other reference body and the first
/// two flags are not streamed.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for a null representation
/// list met while copying and for a null persistent cell asked about.
class KyrGMLivePatternFollower : public KyrGMLiveHierarchicalGroupFollower {
 public:
  /// The version of the pattern layer the follower writes.
  static constexpr short kPatternStreamVersion = 3;

  /// A follower of instance `instanceNumber` of `patternGroup`, whose main group is `mainGroup`,
  /// on `bodyWithFeature`.
  KyrGMLivePatternFollower(KyrCellManifoldGroup* const& patternGroup,
                           KyrCellManifoldGroup* const& mainGroup, const short& instanceNumber,
                           KyrPersistentBody* const& bodyWithFeature,
                           KyrPersistentCellInfra& infra, const int& explicitType);
  /// A follower to be read: instance 0, explicit type 0.
  explicit KyrGMLivePatternFollower(KyrPersistentCellInfra& infra);
  /// Copies the hierarchical part and the values; the copy gets its own cell and
  /// representation lists.
  KyrGMLivePatternFollower(const KyrGMLivePatternFollower& other);
  /// Not assignable: the hierarchical layer it is built on is not.
  KyrGMLivePatternFollower& operator=(const KyrGMLivePatternFollower& other) = delete;
  /// Deletes every stored cell list and representation list.
  ~KyrGMLivePatternFollower() override;

  KyrGMLivePatternFollower* GetAsPatternFollower() override { return this; }
  /// Version 3, the hierarchical layer (its navigator a pattern navigator), the instance number,
  /// the explicit type and the out-of-support flag.
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads versions 0 to 3 (the older layout below 3; a pattern navigator in version 2).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The cell manifolds of the followed instance in the initial body with the feature.
  void GetCellManifoldsInInputBody(KyrListPtrKyrCellManifold& out) const override;
  /// Writes `navigator` as a pattern navigator (none when it is not one).
  void StreamKyrCellManifoldNavigator(KyrCellManifoldGroupNavigator* navigator,
                                      KyrOrxStream& stream,
                                      KyrGeoFactory* factory) const override;
  /// Reads a pattern navigator (null when none was written).
  KyrCellManifoldGroupNavigator* UnStreamKyrCellManifoldNavigator(
      KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The pattern layer.
  KyrCellManifoldGroupLayer* GetLayer() const override;
  /// A new pattern reference attribute on `reference`.
  KyrManifoldAttribute* CreateManifoldAttribute(KyrCellManifold* reference) const override;

  /// The follower's navigator as a pattern navigator; null without one or for another kind.
  KyrCellManifoldPatternNavigator* GetPatternNavigator() const;
  /// The follower's navigator becomes a new copy of `navigator` (owned by the follower).
  void SetPatternNavigator(KyrCellManifoldPatternNavigator* navigator);
  /// The body of the persistent other reference body; null without one or without
  /// infrastructure.
  KyrBody* GetOtherReferenceBody() const;

  /// Appends `cell` and a copy of `cells` at a new rank of the subdivided persistent cells.
  void StoreRepBeforeDeletePCellView(KyrPersistentCell* cell, const KyrListPtrKyrCell& cells);
  /// Replaces the subdivided persistent cells by `cells` (the stored cell lists are deleted) and
  /// appends `representations` (taking the lists it holds) to the representation lists.
  void StoreRepBeforeDeletePCellView(const KyrListPtrKyrPersistentCell& cells,
                                     KyrListPtrListPOfKyrPersistentCell& representations);
  /// Appends the subdivided persistent cells and the stored cell lists (still the follower's)
  /// to `cells` and `lists`.
  void GetSubdividedPCellsDatas(KyrListPtrKyrPersistentCell& cells,
                                KyrListPtrListPOfKyrCell& lists) const;
  /// The persistent cells that represent those of `cells` among the subdivided ones, without
  /// repeats; empty while the stored lists are out of step.
  void GetAssociatedRepPCells(const KyrListPtrKyrPersistentCell& cells,
                              KyrListPtrKyrPersistentCell& out) const;
  /// Drops every stored representation.
  void CleanSubdividedDatas();

  KyrPersistentBody* GetPersistentOtherReferenceBody() const { return otherReferenceBody_; }
  /// A null body is ignored.
  void SetPersistentOtherReferenceBody(KyrPersistentBody* body) {
    if (body) otherReferenceBody_ = body;
  }
  short GetInstanceNumber() const { return instanceNumber_; }
  int GetExplicitType() const { return explicitType_; }
  void SetExplicitType(int type) { explicitType_ = type; }
  bool GetIntersectionSolving() const { return intersectionSolving_; }
  void SetIntersectionSolving(bool on) { intersectionSolving_ = on; }
  bool GetNeedToBeRedone() const { return needToBeRedone_; }
  void SetNeedToBeRedone(bool on) { needToBeRedone_ = on; }
  bool GetIsOutOfSupport() const { return isOutOfSupport_; }
  void SetIsOutOfSupport(bool on) { isOutOfSupport_ = on; }

  KYR_DECLARE_POOL();

 private:
  // Deletes the stored cell lists and representation lists and empties the three lists.
  void DeleteStoredLists();

  KyrPersistentBody* otherReferenceBody_ = nullptr;
  short instanceNumber_ = 0;
  int explicitType_ = 0;
  bool intersectionSolving_ = true;
  bool needToBeRedone_ = true;
  bool isOutOfSupport_ = false;
  KyrListPtrKyrPersistentCell subdividedCells_;
  KyrListPtrListPOfKyrCell subdividedCellLists_;             // owned, parallel to the cells
  KyrListPtrListPOfKyrPersistentCell representationLists_;  // owned
};
