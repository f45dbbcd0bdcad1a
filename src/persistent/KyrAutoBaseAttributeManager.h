#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrCell;
class KyrOrxAttrId;
class KyrOrxAttribute;

/// Puts attributes of one attribute class on cells (in the chain of the cell's implementation
/// object), remembers every cell it recorded (one reference held on each; a cell may be recorded
/// twice) and takes the attributes off again in ReleaseAttributes, at the latest when it is
/// destroyed. Subclasses decide in ReleaseOneAttribute what leaving a cell means for their
/// attributes.
class KyrAutoBaseAttributeManager : public KyrTopRibTraceObject {
 public:
  /// A manager of the attribute class `id` (not owned), with no cell recorded.
  explicit KyrAutoBaseAttributeManager(const KyrOrxAttrId* id);
  /// Copies the identifier and the recorded cells, taking its own reference on each.
  KyrAutoBaseAttributeManager(const KyrAutoBaseAttributeManager& other);
  KyrAutoBaseAttributeManager& operator=(const KyrAutoBaseAttributeManager&) = delete;
  /// ReleaseAttributes, then forgets the identifier.
  ~KyrAutoBaseAttributeManager() override;

  /// "KyrAutoBaseAttributeManager".
  const char* GetClassNameW() const override;

  /// Puts `attribute` on `cell` and records the cell. Answers 0 without recording anything for a
  /// null cell or attribute, or an attribute of another class; otherwise 1 when the attribute
  /// was put, 0 when the cell has no implementation to carry it (the cell is recorded then too).
  int PutAttributeOnCell(KyrCell* cell, KyrOrxAttribute* attribute);
  /// For every recorded cell from the first: when it still carries an attribute of the class,
  /// ReleaseOneAttribute; then the manager's reference is released. The record is emptied.
  void ReleaseAttributes();
  /// The number of cell records (tests).
  int GetNbRecordedCells() const { return cells_.Size(); }
  /// The attribute of the manager's class carried by `cell`, null when none.
  KyrOrxAttribute* FindAttribute(const KyrCell* cell) const;

  KYR_DECLARE_POOL();

 protected:
  /// Records `cell` without putting anything on it (a null cell records nothing).
  void AddKyrCell(KyrCell* cell);
  /// The cells recorded, in order of recording.
  const KyrListPtrKyrCell& GetRecordedCells() const { return cells_; }
  /// Takes `attribute` off `cell` (nothing unless both are given).
  virtual void ReleaseOneAttribute(KyrCell* cell, KyrOrxAttribute* attribute);
  /// Whether `attribute` is of the manager's class (by the class name of the identifier).
  bool IsOfManagedClass(const KyrOrxAttribute* attribute) const;

 private:
  const KyrOrxAttrId* id_;
  KyrListPtrKyrCell cells_;
};
