#pragma once

#include "KyrListTypes.h"
#include "KyrLiveClassMacros.h"
#include "KyrManifoldOrx.h"

class KyrCellHashTable;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupLayer;
class KyrCloneManager;
class KyrIOrxObject;
class KyrManifoldAttribute;
class KyrOrxAttrId;
class KyrRawCollint;
class KyrTransfoManager;

/// The implementation of the live-body interface KyrCellManifoldGroup: a feature of a live
/// body that spans several cell manifolds (a hole, a pad, a pattern and its instances, an
/// offset, a logo). It lists its leaves (cell manifolds, no null entry), possibly son groups
/// (no null entry) and context cell manifolds, each list with an optional 16-bit type per
/// member; it carries a layer, which says what kind of group it is, and a feature attribute
/// hung on the group. It holds a reference on each leaf, son and non-null context.
///
/// Made empty by the body (KyrVqBody::CreateCellManifoldGroup) for the live body, which fills
/// it through one of the Init forms and records it (back pointers from its cells and sons).
///
/// Errors: the Init forms and SetContent answer 0x80004005 without raising; the box of a group
/// with a null son and the carrying of a group without carrier or layer raise the
/// invalid-internal-data error.
class KyrCellManifoldGroupOrx : public KyrManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty group (no leaf, no layer) in `container`, presented by its tie.
  explicit KyrCellManifoldGroupOrx(KyrOrxContainer* container);
  ~KyrCellManifoldGroupOrx() override;

  /// The group implementation behind `group` (its cast to the type 0x1620004), or null.
  static KyrCellManifoldGroupOrx* Implementation(KyrIOrxObject* group);
  /// The object's interface, null when it has none.
  KyrCellManifoldGroup* GetCellManifoldGroupInterface() const;

  // Manifold operations.
  /// The cell manifolds of the whole group tree (GetAllLeaves).
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  /// The feature attribute's parameters on this group; 0x80004005 without attribute.
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// The group's interface.
  KyrCellManifoldGroup* GetAsCellManifoldGroup() override;

  // Group operations, in the order of the interface.
  /// The leaves themselves.
  virtual const KyrListPtrKyrCellManifold* GetLeafList() const;
  /// `leaves` becomes a copy of the leaves.
  virtual void GetLeaves(KyrListPtrKyrCellManifold& leaves) const;
  /// The son list, null for a group that never had sons (empty once its sons were removed).
  virtual const KyrListPtrKyrCellManifoldGroup* GetSonList() const;
  /// `sons` becomes a copy of the sons, emptied when none.
  virtual void GetSons(KyrListPtrKyrCellManifoldGroup& sons) const;
  /// `manifolds` becomes the leaves of the group, then those of its sons level by level; at
  /// most 10001 levels, past which the result is emptied (a group tree with a cycle).
  virtual void CollectAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  /// False without `attribute` or without the group's own; else the attribute's comparison
  /// with the group's.
  virtual bool MatchesManifoldAttribute(KyrManifoldAttribute* attribute);
  /// False when either is missing; true when `attribute` is the group's or has its identifier.
  virtual bool HasSameManifoldAttribute(KyrManifoldAttribute* attribute);
  /// CollectAllCellManifolds.
  virtual void GetAllLeaves(KyrListPtrKyrCellManifold& manifolds);
  /// Appends the leaves whose type is `type` (none without leaf types).
  virtual void GetLeavesOfType(short type, KyrListPtrKyrCellManifold& leaves) const;
  /// The leaves and their types (types emptied when the group has none).
  virtual void GetLeaves(KyrListPtrKyrCellManifold& leaves, KyrListValShort& types) const;
  /// Replaces the feature attribute: the current one leaves the group, the new one is hung on
  /// it and its identifier kept; null only removes.
  virtual void SetManifoldAttribute(KyrManifoldAttribute* attribute);
  /// The feature attribute, looked up once from its identifier; null when none.
  virtual KyrManifoldAttribute* GetManifoldAttribute();
  /// Appends the contexts whose type is `type`, only when the layer accepts contexts and the
  /// group has contexts and context types.
  virtual void GetContextsOfType(short type, KyrListPtrKyrCellManifold& contexts) const;
  /// Appends the contexts and their types (nothing without contexts).
  virtual void GetContexts(KyrListPtrKyrCellManifold& contexts, KyrListValShort& types) const;
  /// `contexts` becomes a copy of the contexts, emptied when none.
  virtual void GetContexts(KyrListPtrKyrCellManifold& contexts) const;
  /// The union, from last to first, of the leaves' boxes and then of the sons' boxes, into
  /// `box` (emptied first).
  void GetBoundingBox(KyrMathBox& box) override;

  // Non-virtual members.
  /// Replaces the whole content: the leaves (nulls dropped), leaf types (null or empty: none),
  /// sons (nulls dropped), contexts, context types and layer: 0, or 0x80004005 when the
  /// contexts cannot be stored.
  long SetContent(const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* leafTypes,
                  const KyrListPtrKyrCellManifoldGroup* sons,
                  const KyrListPtrKyrCellManifold* contexts, const KyrListValShort* contextTypes,
                  KyrCellManifoldGroupLayer* layer);
  /// Leaves and layer: leaves not empty and a layer; else 0x80004005 and nothing changes.
  long Init(const KyrListPtrKyrCellManifold& leaves, KyrCellManifoldGroupLayer* layer);
  /// Leaves, their types (null: none) and layer: also types of the leaves' length.
  long Init(const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* leafTypes,
            KyrCellManifoldGroupLayer* layer);
  /// Leaves, sons and layer: leaves or sons not empty, a layer, and sons only in a layer that
  /// accepts them.
  long Init(const KyrListPtrKyrCellManifold& leaves, const KyrListPtrKyrCellManifoldGroup& sons,
            KyrCellManifoldGroupLayer* layer);
  /// Leaves, leaf types, contexts, context types and layer: leaves not empty, types of their
  /// lists' lengths, a layer, and contexts only in a layer that accepts them.
  long Init(const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* leafTypes,
            const KyrListPtrKyrCellManifold& contexts, const KyrListValShort* contextTypes,
            KyrCellManifoldGroupLayer* layer);
  /// Contexts only: contexts not empty, a layer that accepts contexts, types of the contexts'
  /// length.
  long InitContexts(const KyrListPtrKyrCellManifold& contexts, const KyrListValShort* contextTypes,
                    KyrCellManifoldGroupLayer* layer);
  /// The layer, looked up once from its identifier in the layer catalogue.
  KyrCellManifoldGroupLayer* GetGroupLayer();
  /// The layer test: whether the group's layer is `layer` or has its identifier.
  bool IsInLayer(const KyrCellManifoldGroupLayer* layer);
  /// A new table (the caller deletes it) of the cells of `dimension` of the group tree's cell
  /// manifolds: those cells themselves, and the bounding cells of that dimension of the others.
  KyrCellHashTable* CreateCellHashTableOfDimension(short dimension) const;
  /// Carries the group through an operation, appending the image groups to `result`.
  void CreateImageGroups(KyrCellManifoldGroupCarrier* carrier,
                         KyrListPtrKyrCellManifoldGroup& result);
  /// Gives `target` the manager's images of the leaves, sons and contexts, the same types and
  /// the same layer; nothing without target.
  void CopyContentTo(KyrCloneManager& manager, KyrCellManifoldGroupOrx* target);
  /// SetManifoldAttribute with a new attribute whose maker's reference passes to the group.
  void TakeManifoldAttribute(KyrManifoldAttribute* attribute);
  /// Sets the identifier of the feature attribute (the reader's entry).
  void SetManifoldAttributeKey(const KyrOrxAttrId* id);

  // Copies and moves.
  /// This group's interface when every cell manifold of the tree and every context is its own
  /// image; else a new group of the target factory with the images and the attribute's clone.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// A new group with the images and the attribute's moved clone.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// The content replaced in place by its images, then the attribute moved.
  void Move3D(KyrTransfoManager& manager) override;

  /// The leaves ("Leaves <i>"), sons ("Sons <i>") and contexts ("LeavesContext <i>"), each
  /// with the integer 2, then the attribute's links; appended.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;
  /// " KyrCellManifoldGroup#<tag>: Leaves={...}", the types, contexts, sons, layer and
  /// attribute present, and a new line.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the content, lets the attribute and the layer go, then the platform clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void DropContent();

  KyrListPtrKyrCellManifold leaves_;
  KyrListValShort* leafTypes_ = nullptr;
  KyrListPtrKyrCellManifoldGroup* sons_ = nullptr;
  KyrListPtrKyrCellManifold* contexts_ = nullptr;
  KyrListValShort* contextTypes_ = nullptr;
  KyrCellManifoldGroupLayer* layer_ = nullptr;
  const KyrOrxAttrId* layerId_ = nullptr;
  KyrManifoldAttribute* attribute_ = nullptr;
  const KyrOrxAttrId* attributeId_ = nullptr;
};
