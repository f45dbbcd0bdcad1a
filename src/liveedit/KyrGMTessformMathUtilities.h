#pragma once

class KyrMathVector;

/// Static mathematics of live editing.
class KyrGMTessformMathUtilities {
 public:
  KyrGMTessformMathUtilities() = delete;

  /// Whether the angle between `a` and `b`, or pi minus that angle, is below `tolerance`
  /// (radians): the directions are parallel or opposite. A null vector makes an angle of 0.
  static bool AreParallel(const KyrMathVector& a, const KyrMathVector& b, double tolerance);
};
