#pragma once

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrMathTransformation;

/// An oriented box: a centre, three orthonormal axes and a half-size along each axis. The box is
/// undefined while its first half-size is negative (the default box is undefined, half-sizes
/// -1); a defined box has no negative half-size (a flat box has a half-size 0).
class KyrMathOBB {
 public:
  /// An undefined box.
  KyrMathOBB() = default;
  /// The box around `centre` along the axes `axis1`, `axis2`, `axis3` (orthonormal, not checked)
  /// with the half-sizes `half1`, `half2`, `half3`. A negative half-size makes the box undefined.
  KyrMathOBB(const KyrMathPoint& centre, const KyrMathVector& axis1, const KyrMathVector& axis2,
             const KyrMathVector& axis3, double half1, double half2, double half3);
  /// The oriented box holding `box` along the coordinate axes; undefined for an empty box.
  explicit KyrMathOBB(const KyrMathBox& box);

  /// Whether the box is defined (see the class comment).
  bool IsDefined() const;
  /// Makes the box undefined (half-sizes -1).
  void SetToUndefined();

  /// The centre.
  const KyrMathPoint& GetCentre() const { return centre_; }
  /// The axis `index` (0..2); the first axis and a null report outside.
  const KyrMathVector& GetAxis(int index) const;
  /// The half-size along the axis `index` (0..2); -1 and a null report outside.
  double GetHalfSize(int index) const;

  /// The smallest axis-aligned box holding the oriented box; empty when it is undefined.
  KyrMathBox GetAxisAlignedBox() const;
  /// A heap copy of the box, owned by the caller.
  KyrMathOBB* Duplicate() const { return new KyrMathOBB(*this); }
  /// Whether the two boxes, each grown by `tolerance` along its axes, meet (touching counts):
  /// no axis among the six box axes and their nine cross products separates them. False when
  /// either box is undefined.
  bool Intersects(const KyrMathOBB& other, double tolerance = 0.0) const;

  /// Exact equality of every field.
  bool operator==(const KyrMathOBB& other) const;

 private:
  KyrMathPoint centre_;
  KyrMathVector axes_[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  double halfSizes_[3] = {-1.0, -1.0, -1.0};
};

/// The image of `box` by `transformation`. A transformation that keeps angles (a rigid motion, a
/// mirror, a uniform scaling: KyrMathTransformation::IsKeepingAngles) moves the centre, turns the
/// axes (made unit again) and multiplies the half-sizes by its ratio; any other transformation,
/// or an undefined box, gives an undefined box.
KyrMathOBB operator*(const KyrMathTransformation& transformation, const KyrMathOBB& box);
