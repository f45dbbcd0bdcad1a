#pragma once

#include <memory>

#include "KyrOrxPool.h"
#include "live/KyrDRepLabelAssoc.h"

class KyrMathStream;
class KyrOrxOutput;

/// The library's label association. It owns its two lists, not the labels in them, except for
/// an association read from a record, which owns the labels it read.
///
/// Record (no version): Long the number of parents and each parent label's record, Short the
/// type, Long the number of children and each child label's record.
///
/// Errors: IsEqual on an association without parents or children, or with a null label in a
/// list, raises the invalid-internal-data error.
class KyrGMDRepLabelAssoc : public KyrDRepLabelAssoc {
 public:
  KyrGMDRepLabelAssoc(const KyrListPtrKyrDRepLabel& parents, const KyrListPtrKyrDRepLabel& children,
                      KyrDRepLabelAssocType type);
  /// Copies of the lists (the labels are shared, never owned by the copy).
  KyrGMDRepLabelAssoc(const KyrGMDRepLabelAssoc& other);
  KyrGMDRepLabelAssoc& operator=(const KyrGMDRepLabelAssoc& other);
  ~KyrGMDRepLabelAssoc() override;
  KYR_DECLARE_POOL();

  /// Whether `label`, or a label of the same name, is among the parents.
  bool LocateParent(const KyrDRepLabel* label) const;
  /// Inclusion: every parent of this association has an equal label among the other's parents,
  /// the types are equal, and every child has an equal label among the other's children.
  bool IsEqual(const KyrDRepLabelAssoc* other) const override;
  /// "#  DRep Label Assoc  ", the parents, the type's name and the children.
  void Dump(KyrOrxOutput& out) const override;
  KyrDRepLabelAssocType GetType() const override { return type_; }
  void GetParentDRepLabelList(KyrListPtrKyrDRepLabel& labels) const override;
  void GetChildrenDRepLabelList(KyrListPtrKyrDRepLabel& labels) const override;

  void Stream(KyrMathStream& stream) const;
  /// A new association read from `stream`, owning the labels it read.
  static KyrGMDRepLabelAssoc* UnStream(KyrMathStream& stream);

 private:
  std::unique_ptr<KyrListPtrKyrDRepLabel> parents_;
  std::unique_ptr<KyrListPtrKyrDRepLabel> children_;
  KyrDRepLabelAssocType type_;
  bool ownsLabels_ = false;
};
