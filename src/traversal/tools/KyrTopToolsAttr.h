#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"
#include "KyrRawColl.h"

class KyrCell;
class KyrOrxAttrId;
class KyrOrxObject;
class KyrTopToolsAttrGroup;
struct KyrOrxAttributeDef;

/// The temporary working attribute of the building of domains from oriented cells (class
/// "KyrTopToolsAttr" of the domain "NoAppDef", over KyrOrxAttribute). One is put on every cell
/// concerned, input cells and the cells of their boundaries, and taken off before the building
/// returns. It records the group the cell has joined, the orientation the cell will have in its
/// domain, its links to the cells it bounds and to the cells that bound it (each with the
/// orientation the boundary iterators answered), its non-manifold mark and its region label.
///
/// The attribute does not hold its cell: the cell holds the attribute (the chain's reference)
/// and outlives it.
class KyrTopToolsAttr : public KyrOrxAttribute {
 public:
  /// The status of a cell whose orientation is not set yet.
  static constexpr short kStatusUnset = 2;

  /// An attribute for `cell` (may be null) with the status taken from `wantedOrientation`: 1 or
  /// -1 as given, anything else unset (2). Not put on the cell (see PutOn).
  explicit KyrTopToolsAttr(KyrCell* cell = nullptr, int wantedOrientation = 0);
  ~KyrTopToolsAttr() override;

  // KyrTopToolsAttr.cpp
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the secured marker, the same on every call; a
  /// later call registers nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function registered with the identifier: a new attribute with default values
  /// (no cell, status unset), owned by the caller.
  static KyrOrxAttribute* CreateAttribute();
  /// The class's identifier (the attribute-identifier query).
  virtual const KyrOrxAttrId& GetOrxAttrId() const;
  /// The class's definition (the attribute-definition query), null before securing.
  virtual const KyrOrxAttributeDef* GetAttributeDefinition() const;

  /// The attribute of this class carried by `cell`, null when none or for a null cell.
  static KyrTopToolsAttr* GetOn(const KyrCell* cell);
  /// Makes an attribute for `cell` with `wantedOrientation` (as the constructor) and puts it on
  /// the cell, which then holds its only reference. Answers it; null for a null cell or a cell
  /// without implementation (a null report).
  static KyrTopToolsAttr* PutOn(KyrCell* cell, int wantedOrientation);
  /// Takes the attribute of this class off `cell` (destroying it), when there is one. Answers
  /// whether one was taken off.
  static bool TakeOff(const KyrCell* cell);

  /// The cell the attribute was made for.
  KyrCell* GetCell() const { return cell_; }
  /// The group the attribute has joined, null at first.
  KyrTopToolsAttrGroup* GetGroup() const { return group_; }
  /// Records the group joined (KyrTopToolsAttrGroup::Join does it).
  void SetGroup(KyrTopToolsAttrGroup* group) { group_ = group; }
  /// The orientation the cell will have in its domain: 1, -1, or 2 (not set).
  short GetStatus() const { return status_; }
  /// Sets the orientation the cell will have in its domain.
  void SetStatus(short status) { status_ = status; }
  /// The cells that this cell bounds, and this cell's orientation in each (parallel lists).
  KyrListPtrKyrCell& BoundedCells() { return boundedCells_; }
  /// This cell's orientation in each of BoundedCells(), in the same order.
  KyrRawCollint& BoundedOrientations() { return boundedOrientations_; }
  /// The cells that bound this cell, and their orientations in it (parallel lists).
  KyrListPtrKyrCell& BoundaryCells() { return boundaryCells_; }
  /// The orientation of each of BoundaryCells() in this cell, in the same order.
  KyrRawCollint& BoundaryOrientations() { return boundaryOrientations_; }
  /// 1 when the cell bounds more than two cells of the dimension being built.
  int GetNonManifold() const { return nonManifold_; }
  /// Sets the non-manifold mark (1 marked, 0 not).
  void SetNonManifold(int mark) { nonManifold_ = mark; }
  /// The number of the region the cell falls in, 0 before labelling.
  int GetLabel() const { return label_; }
  /// Sets the region label.
  void SetLabel(int label) { label_ = label; }
  /// Whether the cell belongs to a component already built and stays only as a boundary cell
  /// of later components (see KyrTopToolsAttrGroup::Settle).
  bool IsSettled() const { return settled_; }
  /// Sets or clears the settled mark.
  void SetSettled(bool settled) { settled_ = settled; }

 private:
  KyrCell* cell_;
  KyrTopToolsAttrGroup* group_ = nullptr;
  short status_;
  KyrListPtrKyrCell boundedCells_;
  KyrRawCollint boundedOrientations_;
  KyrListPtrKyrCell boundaryCells_;
  KyrRawCollint boundaryOrientations_;
  int nonManifold_ = 0;
  int label_ = 0;
  bool settled_ = false;
};
