#pragma once

#include "KyrError.h"

/// An error that a geometry checker (KyrCheckCurve, KyrCheckSurface) finds on a curve or a
/// surface, with a number that tells the case (message identifier "GeometryCheckError_<number>",
/// catalogue "KyrGeoOperators"; the tag of the checked object is its parameter). The numbers are
/// this platform's:
/// - 1 (kNoGeometry): the object lacks what it is made of (an edge curve without member, a
///   p-curve without surface, a limited curve without basis);
/// - 2 (kNotFinite): a point or a derivative of the object is not a finite vector;
/// - 3 (kDegenerate): a curve whose stretch shrinks to a point or whose tangent vanishes inside
///   it; a surface whose normal vanishes inside its limits;
/// - 4 (kOutsideSupport): a p-curve that leaves the limits of its surface along a parameter in
///   which the surface does not close;
/// - 5 (kTurnsBack): a curve whose tangent turns back between neighbouring samples (a cusp), a
///   surface whose normal does (a fold); looked for in the advanced mode only.
/// The checker hands them to its caller, who owns them (new-allocated).
class KyrGeometryCheckError : public KyrError {
 public:
  static constexpr int kNoGeometry = 1;
  static constexpr int kNotFinite = 2;
  static constexpr int kDegenerate = 3;
  static constexpr int kOutsideSupport = 4;
  static constexpr int kTurnsBack = 5;

  /// The error of the case `number` found on the object of tag `tag`.
  KyrGeometryCheckError(int number, int tag);
  KYR_DECLARE_ERROR_CLASS();

  /// The number of the case.
  int GetNumber() const { return number_; }

 private:
  int number_;
};
