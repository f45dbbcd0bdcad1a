/*
 * Implements what stands behind a persistent-cell handle as a small composite: an abstract base,
 * leaves that hold a list of views, and a union that refers to other persistent cells. Callers
 * work through the base's virtual functions; a leaf answers from its view for a body and a thread
 * context, a union from its members. No field here points back to the handle, so functions that
 * need it take it as an argument. Parent links on the base point upwards and a union's member list
 * points downwards, so the two directions have to agree. A leaf's views have to go through the
 * representation functions, since its destructor does not delete them.
 */
#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

// Forward declarations are enough because this header names these types just as pointers,
// references and list element types; including their headers here would tie every user of the
// header to them.
class KyrAutoBaseThreadContext;
class KyrCell;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentCellView;
class KyrPersistentImplLeafCell;
class KyrPersistentImplUnionCell;
class KyrRawCollint;
class KyrSerialMerger;
struct KyrAutoBaseColor;

/// The implementation behind a persistent-cell handle, owned by it: a leaf, which owns its
/// views, or a union of member persistent cells. Operations that act on the handle's identity
/// (attaching cells, registering in bodies) receive the handle as `self`.
class KyrPersistentImplCell : public KyrTopRibTraceObject {
 public:
  KyrPersistentImplCell() = default;
  // Copying is deleted because the destructor frees the parent list: a member-wise copy would
  // share the pointer `parents_`, and the second destructor would free the same list again.
  KyrPersistentImplCell(const KyrPersistentImplCell&) = delete;
  KyrPersistentImplCell& operator=(const KyrPersistentImplCell&) = delete;
  /// Frees the parent list (not the parents).
  ~KyrPersistentImplCell() override;
  const char* GetClassNameW() const override;

  // `cells` is the required result list, while `orientations` and `types` are pointers, so a
  // caller that wants the cells alone can be served by the same function. An override has to test
  // both pointers before it fills them.
  virtual void GetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                            const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                            KyrRawCollint* orientations,
                                            unsigned char keepDestroyed,
                                            KyrRawCollint* types) const = 0;
  // Returns one pointer instead of filling a list. The output body maker skips a null answer, so
  // null has to stay the way to say that there is no such single cell in the body.
  virtual KyrCell* GetOnlyRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                                    const KyrPersistentBody* body) const = 0;
  virtual void InvertRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                               const KyrPersistentBody* body) = 0;
  // The body comes before the context here, the reverse of the functions above, and an override
  // has to keep that order.
  virtual void SetOrientationFromGeometryInContainer(const KyrPersistentBody* body,
                                                     const KyrAutoBaseThreadContext& context,
                                                     KyrCell* cell, int value) = 0;
  // `cells` and `orientations` run in parallel, one orientation for each cell, whereas `types` may
  // be null. For a modified cell the output body maker passes, through the handle, a list of one
  // cell, a list of one orientation, null types and `noCheck` set to 1.
  virtual void SetRepresentationInContainerFromList(
      KyrPersistentCell& self, const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
      const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations, const KyrRawCollint* types,
      unsigned char noCheck) = 0;
  // Works on what the persistent cell has in `body`; the function after it narrows the removal to
  // a single `cell` of that body.
  virtual void RemoveRepresentation(KyrPersistentCell& self, KyrPersistentBody* body) = 0;
  virtual void RemoveRepInCellAttributeInContainer(KyrPersistentCell& self, KyrCell* cell,
                                                   KyrPersistentBody* body) = 0;
  virtual int GetCommonType(const KyrCell* cell) const = 0;
  // Tells a persistent cell that lives in one body alone from one that other bodies share. The
  // output body maker relies on this answer, asked through the handle, to separate cells held by
  // the output alone from those carried on from an input.
  virtual unsigned char HasOnlyRepresentationInTheBody(const KyrPersistentBody* body) const = 0;
  // `type` is a reference to a pointer, so an override can make the caller's pointer point to
  // another integer. Callers should not count on it keeping its former target.
  virtual unsigned char HasRepresentationInTheBody(const KyrPersistentBody* body,
                                                   const KyrCell* cell, int*& type) const = 0;
  virtual KyrPersistentBody* GetDefaultContainer() const = 0;
  // Gives back two results: the body as the return value and its thread context through `context`,
  // a reference to the caller's pointer. Both are needed, since a view is identified by the pair.
  virtual KyrPersistentBody* FindContainer(const KyrCell* cell,
                                           const KyrAutoBaseThreadContext*& context) const = 0;
  // The result is read as a boolean. The merger is passed by reference to collect the proposal,
  // and both bodies are seen under the same thread context.
  virtual unsigned char PrepareMerge(KyrPersistentCell& self,
                                     const KyrAutoBaseThreadContext& context,
                                     KyrPersistentBody* bodyA, KyrPersistentBody* bodyB,
                                     KyrSerialMerger& merger) = 0;
  // Takes the same two bodies and context as the merge preparation but no merger, so no pair of
  // cells can be proposed from here.
  virtual void UpdateViewWithNoMerge(KyrPersistentCell& self,
                                     const KyrAutoBaseThreadContext& context,
                                     KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) = 0;
  virtual void Highlight(const KyrPersistentCell& self, const KyrAutoBaseColor& color) = 0;
  // Copies a view from one body to another for the same persistent cell, so its identity carries
  // on in `to`. The bodies are references, so neither can be missing. Not every kind of
  // implementation accepts this call.
  virtual void CloneView(KyrPersistentCell& self, KyrPersistentBody& from, KyrPersistentBody& to,
                         const KyrAutoBaseThreadContext& context) = 0;
  virtual void CopyRepresentation(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                                  KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) = 0;
  // This default and the next two describe an implementation without members: no child, containing
  // nothing, and a child list left exactly as the caller passed it. A leaf inherits the three of
  // them; a union overrides them together, and a new kind with members has to do the same.
  virtual bool HasChildren() const { return false; }
  virtual bool IsContaining(const KyrListPtrKyrPersistentCell&) const { return false; }
  virtual void GetAllChildren(KyrListPtrKyrPersistentCell&) const {}
  virtual void Dump(KyrOrxOutput& out) const = 0;
  // With the next function, gives a checked way down to the concrete kind without a cast: the base
  // answers null to both, and a leaf or a union overrides just its own. Callers have to test the
  // result. Neither is const, so a const implementation cannot be narrowed this way.
  virtual KyrPersistentImplUnionCell* GetAsUnionCell() { return nullptr; }
  virtual KyrPersistentImplLeafCell* GetAsLeafCell() { return nullptr; }
  virtual bool IsEmpty() const = 0;
  // Journal items are passed as plain pointers that the implementation does not own: removing one
  // from a list must not delete it, and the item has to be taken out of the lists before it is
  // destroyed.
  virtual void AppendStartingItem(KyrPersistentCellsJournalItem* item) = 0;
  virtual void RemoveStartingItem(KyrPersistentCellsJournalItem* item) = 0;
  // Returns a list by value, so a caller may walk it while items are being appended or removed on
  // the implementation.
  virtual KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalStartingItems() const = 0;
  virtual void AppendEndingItem(KyrPersistentCellsJournalItem* item) = 0;
  virtual void RemoveEndingItem(KyrPersistentCellsJournalItem* item) = 0;
  virtual KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalEndingItems() const = 0;

  /// Appends `parent` (a null parent is ignored; no duplicate test).
  void AddParentPersistentCell(KyrPersistentCell* parent);
  /// `parents` (emptied first) receives the direct parents.
  void GetParentPersistentCells(KyrListPtrKyrPersistentCell& parents) const;
  /// Appends every ancestor once, depth first (not emptied first).
  void AddAllParentPersistentCells(KyrListPtrKyrPersistentCell& ancestors) const;

  KYR_DECLARE_POOL();

 protected:
  /// Asks the factory of `self` to attach `self` to every cell of `cells`.
  static void AttachToKyrCells(KyrPersistentCell& self, const KyrListPtrKyrCell& cells);

 private:
  // Starts null, so an implementation that has no parent carries no list; code that reads it has
  // to take null as no parent. The list belongs to this object, the persistent cells in it do not.
  KyrListPtrKyrPersistentCell* parents_ = nullptr;
};

/// A leaf implementation: owns the views of its persistent cell, at most one per (persistent
/// body, thread context), searched from the last to the first, and the journal items that
/// start and end at it (not owned).
class KyrPersistentImplLeafCell : public KyrPersistentImplCell {
 public:
  // Builds a leaf with no view and no journal item, which `IsEmpty` reports as true until a view
  // is added.
  KyrPersistentImplLeafCell() = default;
  /// Frees the lists only: views are deleted when their representation is removed.
  ~KyrPersistentImplLeafCell() override;
  const char* GetClassNameW() const override;

  void GetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                    const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                    KyrRawCollint* orientations, unsigned char keepDestroyed,
                                    KyrRawCollint* types) const override;
  KyrCell* GetOnlyRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                            const KyrPersistentBody* body) const override;
  void InvertRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                       const KyrPersistentBody* body) override;
  void SetOrientationFromGeometryInContainer(const KyrPersistentBody* body,
                                             const KyrAutoBaseThreadContext& context, KyrCell* cell,
                                             int value) override;
  void SetRepresentationInContainerFromList(KyrPersistentCell& self,
                                            const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* body, const KyrListPtrKyrCell& cells,
                                            const KyrRawCollint& orientations,
                                            const KyrRawCollint* types,
                                            unsigned char noCheck) override;
  void RemoveRepresentation(KyrPersistentCell& self, KyrPersistentBody* body) override;
  void RemoveRepInCellAttributeInContainer(KyrPersistentCell& self, KyrCell* cell,
                                           KyrPersistentBody* body) override;
  int GetCommonType(const KyrCell* cell) const override;
  unsigned char HasOnlyRepresentationInTheBody(const KyrPersistentBody* body) const override;
  unsigned char HasRepresentationInTheBody(const KyrPersistentBody* body, const KyrCell* cell,
                                           int*& type) const override;
  KyrPersistentBody* GetDefaultContainer() const override;
  KyrPersistentBody* FindContainer(const KyrCell* cell,
                                   const KyrAutoBaseThreadContext*& context) const override;
  // The comparison of two views depends on the kind of cell, so it is left to `PrepareMergeView`,
  // which the face, edge and vertex leaves each define.
  unsigned char PrepareMerge(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                             KyrPersistentBody* bodyA, KyrPersistentBody* bodyB,
                             KyrSerialMerger& merger) override;
  void UpdateViewWithNoMerge(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                             KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) override;
  void Highlight(const KyrPersistentCell& self, const KyrAutoBaseColor& color) override;
  void CloneView(KyrPersistentCell& self, KyrPersistentBody& from, KyrPersistentBody& to,
                 const KyrAutoBaseThreadContext& context) override;
  void CopyRepresentation(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                          KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) override;
  void Dump(KyrOrxOutput& out) const override;
  // Together with the null answer inherited for the union, this identifies the object as a leaf
  // whatever its face, edge or vertex kind.
  KyrPersistentImplLeafCell* GetAsLeafCell() override { return this; }
  // Emptiness is judged by the views alone: a leaf that still has starting or ending journal items
  // but no view counts as empty.
  bool IsEmpty() const override { return views_.Size() == 0; }
  void AppendStartingItem(KyrPersistentCellsJournalItem* item) override;
  void RemoveStartingItem(KyrPersistentCellsJournalItem* item) override;
  // Hands out a copy of the list, so a change made to the result does not reach the leaf;
  // `AppendStartingItem` and `RemoveStartingItem` are the way to change it.
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalStartingItems() const override {
    return startingItems_;
  }
  void AppendEndingItem(KyrPersistentCellsJournalItem* item) override;
  void RemoveEndingItem(KyrPersistentCellsJournalItem* item) override;
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalEndingItems() const override {
    return endingItems_;
  }

  /// Compares the view of (B, context) with `viewA` and proposes the pair of cells to merge.
  virtual unsigned char PrepareMergeView(KyrPersistentCellView& viewA, KyrPersistentBody* bodyA,
                                         KyrPersistentBody* bodyB, KyrSerialMerger& merger,
                                         const KyrAutoBaseThreadContext& context) = 0;

  /// The view of (body, context), searched from the last view; null when none.
  KyrPersistentCellView* FindView(const KyrPersistentBody* body,
                                  const KyrAutoBaseThreadContext* context) const;
  /// The number of views (tests and dumps).
  int GetNbViews() const { return views_.Size(); }

 private:
  /// Deletes every view in `body`, from the last to the first.
  void DeleteViewsIn(const KyrPersistentBody* body);

  // Holds pointers that the leaf owns although the list's own destruction does not delete their
  // targets. Adding a view has to keep the rule of one view for a body and context: with two for
  // the same pair, the search from the end would hide the earlier one.
  KyrListPtrOf<KyrPersistentCellView> views_;
  // Kept apart from `endingItems_` because an item links persistent cells in one direction: the
  // same leaf can end one item and start the next.
  KyrListPtrKyrPersistentCellsJournalItem startingItems_;
  KyrListPtrKyrPersistentCellsJournalItem endingItems_;
};

/// The leaf of a persistent face.
class KyrPersistentImplFace : public KyrPersistentImplLeafCell {
 public:
  const char* GetClassNameW() const override;
  /// Merging faces is not supported: a null report and false.
  unsigned char PrepareMergeView(KyrPersistentCellView& viewA, KyrPersistentBody* bodyA,
                                 KyrPersistentBody* bodyB, KyrSerialMerger& merger,
                                 const KyrAutoBaseThreadContext& context) override;
  KYR_DECLARE_POOL();
};

/// The leaf of a persistent edge.
class KyrPersistentImplEdge : public KyrPersistentImplLeafCell {
 public:
  const char* GetClassNameW() const override;
  // Defines the one function the leaf base leaves pure besides the class name, which is what makes
  // this class usable as an object. `viewA` is already found by the caller; the view in `bodyB`
  // still has to be looked up.
  unsigned char PrepareMergeView(KyrPersistentCellView& viewA, KyrPersistentBody* bodyA,
                                 KyrPersistentBody* bodyB, KyrSerialMerger& merger,
                                 const KyrAutoBaseThreadContext& context) override;
  KYR_DECLARE_POOL();
};

/// The leaf of a persistent vertex.
class KyrPersistentImplVertex : public KyrPersistentImplLeafCell {
 public:
  const char* GetClassNameW() const override;
  // Separate from the edge version because what makes two vertex views a pair to merge is decided
  // for vertices here; the arguments keep the same meaning and order.
  unsigned char PrepareMergeView(KyrPersistentCellView& viewA, KyrPersistentBody* bodyA,
                                 KyrPersistentBody* bodyB, KyrSerialMerger& merger,
                                 const KyrAutoBaseThreadContext& context) override;
  KYR_DECLARE_POOL();
};

/// A union of member persistent cells (not owned): it has no view of its own and answers from
/// its members. The factory makes it the parent of each member.
class KyrPersistentImplUnionCell : public KyrPersistentImplCell {
 public:
  /// A union of a copy of `members`.
  explicit KyrPersistentImplUnionCell(const KyrListPtrKyrPersistentCell& members)
      : members_(members) {}
  const char* GetClassNameW() const override;
  // Gives a reference into the union, valid as long as the union lives. A caller that may cause
  // the union to be destroyed has to copy the list first.
  const KyrListPtrKyrPersistentCell& GetMembers() const { return members_; }

  void GetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                    const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                    KyrRawCollint* orientations, unsigned char keepDestroyed,
                                    KyrRawCollint* types) const override;
  KyrCell* GetOnlyRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                            const KyrPersistentBody* body) const override;
  void InvertRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                       const KyrPersistentBody* body) override;
  void SetOrientationFromGeometryInContainer(const KyrPersistentBody* body,
                                             const KyrAutoBaseThreadContext& context, KyrCell* cell,
                                             int value) override;
  void SetRepresentationInContainerFromList(KyrPersistentCell& self,
                                            const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* body, const KyrListPtrKyrCell& cells,
                                            const KyrRawCollint& orientations,
                                            const KyrRawCollint* types,
                                            unsigned char noCheck) override;
  void RemoveRepresentation(KyrPersistentCell& self, KyrPersistentBody* body) override;
  void RemoveRepInCellAttributeInContainer(KyrPersistentCell& self, KyrCell* cell,
                                           KyrPersistentBody* body) override;
  int GetCommonType(const KyrCell* cell) const override;
  unsigned char HasOnlyRepresentationInTheBody(const KyrPersistentBody* body) const override;
  unsigned char HasRepresentationInTheBody(const KyrPersistentBody* body, const KyrCell* cell,
                                           int*& type) const override;
  KyrPersistentBody* GetDefaultContainer() const override;
  KyrPersistentBody* FindContainer(const KyrCell* cell,
                                   const KyrAutoBaseThreadContext*& context) const override;
  unsigned char PrepareMerge(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                             KyrPersistentBody* bodyA, KyrPersistentBody* bodyB,
                             KyrSerialMerger& merger) override;
  // Deliberately does nothing: there is no view here to update, and the members are persistent
  // cells with implementations of their own.
  void UpdateViewWithNoMerge(KyrPersistentCell&, const KyrAutoBaseThreadContext&,
                             KyrPersistentBody*, KyrPersistentBody*) override {}
  void Highlight(const KyrPersistentCell& self, const KyrAutoBaseColor& color) override;
  /// Refused: raises the invalid-internal-data error.
  void CloneView(KyrPersistentCell& self, KyrPersistentBody& from, KyrPersistentBody& to,
                 const KyrAutoBaseThreadContext& context) override;
  void CopyRepresentation(KyrPersistentCell& self, const KyrAutoBaseThreadContext& context,
                          KyrPersistentBody* bodyA, KyrPersistentBody* bodyB) override;
  // Answers by kind and not by count: a union built from an empty list still returns true, so a
  // caller cannot conclude that there is at least one child.
  bool HasChildren() const override { return true; }
  bool IsContaining(const KyrListPtrKyrPersistentCell& cells) const override;
  void GetAllChildren(KyrListPtrKyrPersistentCell& children) const override;
  // Writes nothing, so a dump that should show the views has to visit the members themselves.
  void Dump(KyrOrxOutput&) const override {}
  KyrPersistentImplUnionCell* GetAsUnionCell() override { return this; }
  // Cannot use a view count as the leaf does, since a union has none; the answer has to come from
  // the members.
  bool IsEmpty() const override;
  void AppendStartingItem(KyrPersistentCellsJournalItem* item) override;
  void RemoveStartingItem(KyrPersistentCellsJournalItem* item) override;
  // Returned by value because the union has no item list to refer to: the result has to be put
  // together for the call.
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalStartingItems() const override;
  void AppendEndingItem(KyrPersistentCellsJournalItem* item) override;
  void RemoveEndingItem(KyrPersistentCellsJournalItem* item) override;
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalEndingItems() const override;

  KYR_DECLARE_POOL();

 private:
  // The constructor is the one declared way to hand members in. The pointers are not owned, so the
  // members have to outlive the union or the union has to go first.
  KyrListPtrKyrPersistentCell members_;
};
