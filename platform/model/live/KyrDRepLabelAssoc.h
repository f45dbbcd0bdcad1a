#pragma once

#include "KyrListPtrOf.h"

class KyrDRepLabel;
class KyrOrxOutput;

/// A list of labels (not owned).
using KyrListPtrKyrDRepLabel = KyrListPtrOf<KyrDRepLabel>;

/// What became of labelled manifolds in an operation: 0 modification, 1 absorption,
/// 2 subdivision, 3 deletion.
enum KyrDRepLabelAssocType : int {
  KyrDRepLabelAssoc_Modification = 0,
  KyrDRepLabelAssoc_Absorption = 1,
  KyrDRepLabelAssoc_Subdivision = 2,
  KyrDRepLabelAssoc_Deletion = 3,
};

/// The association of the labels of parent manifolds with the labels of the child manifolds
/// that an operation made of them.
class KyrDRepLabelAssoc {
 public:
  KyrDRepLabelAssoc() = default;
  KyrDRepLabelAssoc(const KyrDRepLabelAssoc&) = default;
  KyrDRepLabelAssoc& operator=(const KyrDRepLabelAssoc&) = default;
  virtual ~KyrDRepLabelAssoc() = default;

  virtual bool IsEqual(const KyrDRepLabelAssoc* other) const = 0;
  virtual void Dump(KyrOrxOutput& out) const = 0;
  virtual KyrDRepLabelAssocType GetType() const = 0;
  virtual void GetParentDRepLabelList(KyrListPtrKyrDRepLabel& labels) const = 0;
  virtual void GetChildrenDRepLabelList(KyrListPtrKyrDRepLabel& labels) const = 0;
};
