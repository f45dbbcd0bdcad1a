#pragma once

class KyrMathBox;
class KyrMathPlane;
class KyrMathTransformation;
class KyrMathPoint;
class KyrMathTransformation;
class KyrMathVector;

/// Static mathematics of live editing.
class KyrGMTessformMathUtilities {
 public:
  KyrGMTessformMathUtilities() = delete;

  /// Whether the angle between `a` and `b`, or pi minus that angle, is below `tolerance`
  /// (radians): the directions are parallel or opposite. A null vector makes an angle of 0.
  static bool AreParallel(const KyrMathVector& a, const KyrMathVector& b, double tolerance);
  /// Whether `a` and `b` are within `tolerance` (length) of each other: with a null tolerance,
  /// within the resolution of the default tolerance object. The context is not read.
  static bool AreSamePoint(const KyrMathPoint& a, const KyrMathPoint& b, const void* context,
                           const double* tolerance);
  /// Whether the planes are confused: their normals parallel or opposite (the platform's
  /// parallel test) and the origin of each within `tolerance` of the other plane.
  /// Whether the translations agree coordinate by coordinate and the matrices coefficient by
  /// coefficient, each pair x, y within max(|x|, |y|) times the default tolerance's relative
  /// epsilon plus the tolerance: `*tolerance`, or with a context (not read otherwise) the default
  /// resolution times 10000. Neither a context nor a tolerance raises the invalid-internal-data
  /// error.
  static bool AreSameTransfo(const KyrMathTransformation& a, const KyrMathTransformation& b,
                             const void* context, const double* tolerance);
  static bool AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b, double tolerance);
  /// `out` receives the box whose corners are the low and high corners of `box` mapped by
  /// `transformation`, put back in order axis by axis (a mapped low not below the mapped high by
  /// more than `tolerance` changes places with it): exact for translations.
  static void TranslateMathBox(const KyrMathBox& box, const KyrMathTransformation& transformation,
                               KyrMathBox& out, double tolerance);
};
