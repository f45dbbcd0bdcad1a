#pragma once

#include "KyrMathPoint.h"

class KyrMathDirection;

/// An axis-aligned box of three-dimensional space, given by its low and high corners. A box
/// starts empty: an empty box contains no point, meets no box, has volume 0 and adds nothing to
/// a union. Its corners are meaningless and answered as the origin.
class KyrMathBox {
 public:
  /// The empty box.
  KyrMathBox() = default;
  /// The smallest box holding the two points `corner1` and `corner2` (any two opposite corners);
  /// a NaN coordinate is refused as AddInside refuses it.
  KyrMathBox(const KyrMathPoint& corner1, const KyrMathPoint& corner2);

  /// Whether the box holds no point.
  bool IsEmpty() const { return empty_; }
  /// Makes the box empty.
  void SetToEmpty();

  /// The corner of smallest coordinates (the origin when the box is empty).
  const KyrMathPoint& GetLow() const { return low_; }
  /// The corner of largest coordinates (the origin when the box is empty).
  const KyrMathPoint& GetHigh() const { return high_; }

  /// Grows the box to hold `point` (an empty box becomes that point). A point with a NaN
  /// coordinate is refused: KyrError "NaNCoordinate" ("KyrMathBox"), the box unchanged.
  void AddInside(const KyrMathPoint& point);
  /// Grows the box to hold `other` (nothing changes when `other` is empty).
  void AddInside(const KyrMathBox& other);
  /// Shrinks the box to its common part with `other`: empty when either is empty or they are
  /// apart (touching boxes keep the shared face, edge or corner).
  void SetToIntersection(const KyrMathBox& other);

  /// Whether the two boxes share a point once this box is enlarged by `tolerance` on every side
  /// (touching boxes intersect). False when either box is empty.
  bool Intersects(const KyrMathBox& other, double tolerance = 0.0) const;
  /// Whether some line along `direction` meets both this box and `other`, each enlarged by
  /// `tolerance` on every side: the boxes overlap once seen along the direction. False when
  /// either box is empty.
  bool IsIntersectingAlongDir(const KyrMathBox& other, const KyrMathDirection& direction,
                              double tolerance = 0.0) const;
  /// Whether `point` lies in the box enlarged by `tolerance` on every side (its boundary
  /// included). False when the box is empty.
  bool IsContaining(const KyrMathPoint& point, double tolerance) const;

  /// Moves every side out by `distance` (in by a negative distance). A box shrunk past its
  /// centre on some axis becomes empty; an empty box stays empty.
  void Enlarge(double distance);

  /// Product of the three extents; 0 for an empty box.
  double Volume() const;
  /// Whether a coordinate of a corner reaches `infiniteLength` in absolute value (the box
  /// stands for something unbounded, see KyrTolerance::GetInfiniteLength). False when empty.
  bool IsInfinite(double infiniteLength) const;

  /// Equal when both are empty, or when neither is and their corners are exactly equal.
  bool operator==(const KyrMathBox& other) const;

 private:
  KyrMathPoint low_;
  KyrMathPoint high_;
  bool empty_ = true;
};
