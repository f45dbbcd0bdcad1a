#pragma once

#include "KyrGMLiveGroupFollower.h"

class KyrCellManifold;
class KyrCellManifoldHashTableWithAttributeAssoc;
class KyrLiveBody;
class KyrManifoldAttribute;
class KyrOrxJournalList;

/// The follower of a hierarchical (main) cell-manifold group, base of the offset and pattern
/// followers. Besides the group layer it keeps the reference cell manifolds of the feature with
/// the cells created for each (owned lists, rank by rank), the bodies of the new reference and of
/// the created cells, and its own copy of the journal from the old reference to the new one.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for a null cell manifold
/// among those of the input body, a reference that cannot be found again or has no cell list,
/// and under the integrity check "GroupFollowerCreatedCellsAndBody" for a missing infrastructure
/// or a created persistent body without body. The integrity check reports "CreatedCells do not
/// belong to _CreatedBody" and "CreatedCells set without _CreatedBody" and changes nothing.
class KyrGMLiveHierarchicalGroupFollower : public KyrGMLiveGroupFollower {
 public:
  /// The version of the hierarchical layer the follower writes.
  static constexpr short kStreamVersion = 2;

  /// A follower on `infra` with no groups and no body, made to be read.
  explicit KyrGMLiveHierarchicalGroupFollower(KyrPersistentCellInfra& infra);
  /// Deletes the journal and every created-cell list.
  ~KyrGMLiveHierarchicalGroupFollower() override;
  KyrGMLiveHierarchicalGroupFollower& operator=(const KyrGMLiveHierarchicalGroupFollower&) =
      delete;

  KyrGMLiveHierarchicalGroupFollower* GetAsHierarchicalGroupFollower() override { return this; }
  /// Writes version 2, the common head, then the bodies, groups, references, created cells,
  /// journal and navigator.
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads versions 0 to 2 (the created body from 2).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The declarative manifolds of the cell manifolds in the input body, appended without
  /// repeats over the whole list.
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold& out) const override;
  /// Gives `attribute` the value that belongs to the reference of rank `rank`: nothing here.
  virtual void SetSpecificValue(KyrManifoldAttribute* attribute, int32_t rank);
  /// A new attribute describing the feature of `reference`.
  virtual KyrManifoldAttribute* CreateManifoldAttribute(KyrCellManifold* reference) const = 0;

  /// When `group` is the main group: one new group on `liveBody` per reference with created
  /// cells, in the follower's layer, with the reference's attribute; appended to `out`.
  void CreateNewCMRefGroup(KyrCellManifoldGroup* group, KyrLiveBody* liveBody,
                           KyrListPtrKyrCellManifoldGroup& out);
  /// The same, reusing the attribute found for the reference in `attributes` (a new one is
  /// inserted there); no specific value is set.
  void CreateNewCMRefGroupWithCreatedAttr(KyrCellManifoldGroup* group, KyrLiveBody* liveBody,
                                          KyrListPtrKyrCellManifoldGroup& out,
                                          KyrCellManifoldHashTableWithAttributeAssoc*& attributes);
  /// Records `cells` as created for `reference` (appended without repeats).
  void SetCMReferenceLinkedWithCreatedCells(KyrCellManifold* reference,
                                            const KyrListPtrKyrCell& cells);
  /// Keeps a private copy of `journal` (null: nothing changes); the caller keeps its journal.
  void SetOldRefNewRefJournal(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetOldRefNewRefJournal() const { return journal_; }
  /// The body of the persistent new reference body, null without one or without infrastructure.
  KyrBody* GetNewReferenceBody() const;
  /// Deletes every created-cell list and empties both reference lists.
  void RemoveCellsToHappenToGroup();
  /// Forgets the new reference body and deletes the journal.
  void CleanNewReferenceBody();

  KyrCellManifoldGroup* GetMainCMGroup() const { return mainGroup_; }
  /// Sets the group only while none is set.
  void SetMainCMGroup(KyrCellManifoldGroup* group) {
    if (!mainGroup_) mainGroup_ = group;
  }
  KyrPersistentBody* GetPersistentNewReferenceBody() const { return newReferenceBody_; }
  /// A null body is ignored.
  void SetPersistentNewReferenceBody(KyrPersistentBody* body) {
    if (body) newReferenceBody_ = body;
  }
  KyrPersistentBody* GetCreatedPersistentBody() const { return createdBody_; }
  void SetCreatedPersistentBody(KyrPersistentBody* body) { createdBody_ = body; }
  void GetCMReference(KyrListPtrKyrCellManifold& references) const { references = references_; }
  void GetListOfCreatedCells(KyrListPtrListPOfKyrCell& lists) const { lists = createdCells_; }

  KYR_DECLARE_POOL();

 protected:
  KyrGMLiveHierarchicalGroupFollower(KyrCellManifoldGroup* networkGroup,
                                     KyrCellManifoldGroup* mainGroup,
                                     KyrPersistentBody* bodyWithFeature,
                                     KyrPersistentCellInfra& infra);
  /// Copies the groups, bodies and references, new copies of the created-cell lists, and a
  /// private copy of the journal (an empty journal when the source has none; no journal without
  /// infrastructure).
  KyrGMLiveHierarchicalGroupFollower(const KyrGMLiveHierarchicalGroupFollower& other);
  /// Reads the layout the offset and pattern followers wrote before their hierarchical layer:
  /// the common head, the new reference body, the network and main groups (each kept only when
  /// none is set), the references with their created cells (counts that differ go to the null
  /// report) and the journal from the old reference to the new one.
  void UnStreamOlderLayout(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// The live body of the input body with the contextual feature, as `infra` gives it; null
  /// when that body or its live body is missing.
  KyrLiveBody* GetInputLiveBody(const KyrPersistentCellInfra& infra) const;

 private:
  // The new groups, with the attribute of each reference made (or found) by `attributeOf`.
  template <class AttributeOf>
  void CreateGroups(KyrCellManifoldGroup* group, KyrLiveBody* liveBody,
                    KyrListPtrKyrCellManifoldGroup& out, AttributeOf attributeOf);
  // Replaces the journal held by a copy of `journal` in the infrastructure's configuration (an
  // empty journal for null); none without infrastructure.
  void CopyJournal(const KyrOrxJournalList* journal);

  KyrCellManifoldGroup* mainGroup_ = nullptr;
  KyrPersistentBody* newReferenceBody_ = nullptr;
  KyrPersistentBody* createdBody_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrCellManifold references_;
  KyrListPtrListPOfKyrCell createdCells_;
};
