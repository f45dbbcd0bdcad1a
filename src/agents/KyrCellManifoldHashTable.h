#pragma once

#include "KyrGeomHashTableOf.h"
#include "KyrListTypes.h"

class KyrCellManifold;
class KyrManifoldAttribute;
class KyrOrxHashTableWithAssoc;

/// A set of cell manifolds keyed by persistent tag.
class KyrCellManifoldHashTable
    : public KyrGeomHashTableOf<KyrCellManifold, KyrListPtrKyrCellManifold> {
 public:
  using KyrGeomHashTableOf::KyrGeomHashTableOf;
  /// The type identifier of cell manifolds.
  unsigned GetType() const override;
  KyrCellManifoldHashTable* GetAsCellManifoldHT() override { return this; }
};

/// A map from cell manifold to one feature attribute; it holds one reference on each attribute
/// it stores and releases them when destroyed.
class KyrCellManifoldHashTableWithAttributeAssoc {
 public:
  explicit KyrCellManifoldHashTableWithAttributeAssoc(int initialSize = 0);
  /// A copy holds a table of its own with the same pairs and its own references.
  KyrCellManifoldHashTableWithAttributeAssoc(
      const KyrCellManifoldHashTableWithAttributeAssoc& other);
  KyrCellManifoldHashTableWithAttributeAssoc& operator=(
      const KyrCellManifoldHashTableWithAttributeAssoc&) = delete;
  virtual ~KyrCellManifoldHashTableWithAttributeAssoc();

  /// 0 and nothing changed when `manifold` has an attribute already; otherwise takes a reference
  /// on `attribute` and inserts the pair (the table's answer). A null attribute raises the
  /// invalid-internal-data error.
  int Insert(KyrCellManifold* manifold, KyrManifoldAttribute* attribute);
  /// The attribute of `manifold`, or null.
  KyrManifoldAttribute* LocateAssoc(KyrCellManifold* manifold) const;
  /// Whether `manifold` is stored (1 or 0), with its attribute in `attribute`.
  int LocateItem(KyrCellManifold* manifold, KyrManifoldAttribute*& attribute) const;
  /// The cell manifold at `position` (from 0); null out of range.
  KyrCellManifold* GetItem(int position) const;
  int Size() const;

 private:
  KyrOrxHashTableWithAssoc& Table() const;

  KyrOrxHashTableWithAssoc* table_;
};
