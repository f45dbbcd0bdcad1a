#pragma once

#include "KyrError.h"

/// Input error of the geometric objects, with a number that tells the case (message identifier
/// "GeometricObjectsInputError_<number>", catalogue "KyrGeometricObjects"). The numbers are this
/// platform's:
/// - 1 (kTransformationRefused): a transformation that the copy and move services do not handle
///   (anything but rigid motions, mirrors and uniform scalings, see KyrTransfoManager);
/// - 4 (kPCurveOutsideSupport): the image of a p-curve or of a point on a surface leaves the
///   limits of its image surface (KyrPLine and KyrPointOnSurface copies and moves);
/// - 5 (kPointNotOnCurve): a point on an edge curve asked for its position on a curve that it
///   does not lie on;
/// - 6 (kOffsetRefused): an offset the platform cannot make exactly (KyrAnalyticOffset: a
///   reference of another shape than a plane, a cylinder, a sphere, a cone or a torus, or a
///   value that takes a radius to the resolution or below or a cone's offset past its apex).
/// A thrower may add the name of the refusing member as the error's parameter.
class KyrGeometricObjectsInputError : public KyrInputError {
 public:
  static constexpr int kTransformationRefused = 1;
  static constexpr int kPCurveOutsideSupport = 4;
  static constexpr int kPointNotOnCurve = 5;
  static constexpr int kOffsetRefused = 6;

  /// The error of the case `number`, naming the refusing member `member` (may be null).
  explicit KyrGeometricObjectsInputError(int number, const char* member = nullptr);
  KYR_DECLARE_ERROR_CLASS();

  /// The number of the case.
  int GetNumber() const { return number_; }

 private:
  int number_;
};
