#pragma once

#include "KyrMathPoint2D.h"

/// An axis-aligned box of a parameter plane (u, v), given by its low and high corners. A box
/// starts empty: an empty box contains no point, meets no box and adds nothing to a union; its
/// corners are meaningless and answered as (0, 0).
class KyrMathBox2D {
 public:
  /// The empty box.
  KyrMathBox2D() = default;
  /// The smallest box holding `corner1` and `corner2` (any two opposite corners).
  KyrMathBox2D(const KyrMathPoint2D& corner1, const KyrMathPoint2D& corner2);
  /// The box [lowU, highU] x [lowV, highV]; each pair is ordered first.
  KyrMathBox2D(double lowU, double lowV, double highU, double highV);

  /// Whether the box holds no point.
  bool IsEmpty() const { return empty_; }
  /// Makes the box empty.
  void SetToEmpty();

  /// The corner of smallest coordinates ((0, 0) when empty).
  const KyrMathPoint2D& GetLow() const { return low_; }
  /// The corner of largest coordinates ((0, 0) when empty).
  const KyrMathPoint2D& GetHigh() const { return high_; }
  /// Gives the four extremities in the order low u, low v, high u, high v (0 each when empty).
  void GetExtremities(double& lowU, double& lowV, double& highU, double& highV) const;

  /// Grows the box to hold `point` (an empty box becomes that point).
  void AddInside(const KyrMathPoint2D& point);
  /// Grows the box to hold `other` (nothing changes when `other` is empty).
  void AddInside(const KyrMathBox2D& other);

  /// Whether the two boxes share a point once this box is enlarged by `tolerance` on every side
  /// (touching boxes intersect). False when either box is empty.
  bool Intersects(const KyrMathBox2D& other, double tolerance = 0.0) const;
  /// Whether `point` lies in the box enlarged by `tolerance` on every side (boundary included).
  /// False when the box is empty.
  bool IsContaining(const KyrMathPoint2D& point, double tolerance = 0.0) const;
  /// Whether `other` lies in the box enlarged by `tolerance` on every side. An empty `other` is
  /// contained in any box; nothing non-empty is contained in an empty box.
  bool IsContaining(const KyrMathBox2D& other, double tolerance = 0.0) const;

  /// Moves every side out by `distance` (in by a negative distance). A box shrunk past its
  /// centre on some axis becomes empty; an empty box stays empty.
  void Enlarge(double distance);

  /// Equal when both are empty, or when neither is and their corners are exactly equal.
  bool operator==(const KyrMathBox2D& other) const;

 private:
  KyrMathPoint2D low_;
  KyrMathPoint2D high_;
  bool empty_ = true;
};
