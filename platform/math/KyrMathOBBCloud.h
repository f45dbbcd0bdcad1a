#pragma once

#include <utility>
#include <vector>

#include "KyrMathOBB.h"

class KyrMathTransformation;

/// A cloud of oriented boxes: a set of boxes that together hold an object more tightly than one
/// box. The cloud is defined when it holds at least one box and all its boxes are defined.
class KyrMathOBBCloud {
 public:
  /// An empty cloud (not defined).
  KyrMathOBBCloud() = default;
  /// The cloud of the single box `box`.
  explicit KyrMathOBBCloud(const KyrMathOBB& box) : children_{box} {}

  /// Replaces the boxes by the single box `box`.
  KyrMathOBBCloud& operator=(const KyrMathOBB& box);

  /// Whether the cloud is defined (see the class comment).
  bool IsDefined() const;
  /// The boxes, in the order they were given.
  const std::vector<KyrMathOBB>& GetChildren() const { return children_; }
  /// Number of boxes.
  int GetNbChildren() const { return static_cast<int>(children_.size()); }
  /// Appends `box`.
  void AddChild(const KyrMathOBB& box) { children_.push_back(box); }
  /// Replaces the boxes by `children`, taken over without copy.
  void SetChildrenNoAlloc(std::vector<KyrMathOBB>&& children) { children_ = std::move(children); }

  /// Whether a box of this cloud meets a box of `other` (KyrMathOBB::Intersects at `tolerance`).
  bool Intersects(const KyrMathOBBCloud& other, double tolerance = 0.0) const;
  /// The smallest axis-aligned box holding every defined box of the cloud.
  KyrMathBox GetAxisAlignedBox() const;
  /// A heap copy of the cloud, owned by the caller.
  KyrMathOBBCloud* Duplicate() const { return new KyrMathOBBCloud(*this); }

  /// Equality of the boxes, in order.
  bool operator==(const KyrMathOBBCloud& other) const = default;

 private:
  std::vector<KyrMathOBB> children_;
};

/// The image of every box of `cloud` by `transformation` (see operator* on KyrMathOBB): a
/// transformation that does not keep angles gives a cloud of undefined boxes, which is not
/// defined.
KyrMathOBBCloud operator*(const KyrMathTransformation& transformation,
                          const KyrMathOBBCloud& cloud);
