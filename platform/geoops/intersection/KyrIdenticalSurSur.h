#pragma once

#include "KyrGeoOperator.h"
#include "KyrMathTransformation2D.h"
#include "KyrSurLimits.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Whether two surfaces are the same surface within their parameter limits, and if so their
/// relative orientation and the maps between their parameter spaces. Handled pairs: planes and
/// the elementary surfaces (cylinder, cone, sphere, torus), in any pair. Two elementary surfaces
/// are identical when they are one surface of space (KyrGetElementaryParamMap: one kind, one
/// axis with the same sense, the same defining values), whatever their limits; a plane and an
/// elementary surface never are; two spheres of one centre and radius are identical whatever
/// their poles, with no transformation when their poles lie on different lines. Two planes are identical within the limits when they are tangent there and every
/// corner of each surface's limits lies within the factory's resolution of the other plane (the
/// rule of KyrGeoPlanePair, shared with the surface/surface intersection, the crossing and
/// signature and the filters: identical planes never cross them transversally). The orientation
/// is 1 when the normals agree and -1 when they are opposite.
///
/// Use: create with KyrCreateIdentical; SetLimits for each surface (not set or empty: the
/// surfaces' own limits); Run; IsIdentical, GetOrientation, GetTransformation; Remove. Reading
/// before a successful Run raises KyrGeoOperatorsError kNotRun; the orientation and the maps of
/// surfaces that are not identical raise kBadArgument.
class KyrIdenticalSurSur : public KyrGeoOperator {
 public:
  /// The test of `surface1` against `surface2` (planes and elementary surfaces; other kinds
  /// raise KyrGeoOperatorsError kUnsupportedOperands, null kBadArgument) with the factory, configuration and skill value.
  KyrIdenticalSurSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     KyrSurface* surface1, KyrSurface* surface2, int skill);
  ~KyrIdenticalSurSur() override;

  /// The pre-filter: true when the pair certainly needs no test. For two planes only the planes
  /// that are tangent and apart over their own limits are settled (KyrGeoPlanePair at the
  /// resolution of `surface1`); every other pair, unhandled kinds included, answers false
  /// (their test then decides, or refuses the kinds). Null surfaces answer false.
  static bool FilterSurfacesToTestTested(const KyrSurface* surface1, const KyrSurface* surface2);

  /// Sets the parameter limits of `surface` (one of the two operands, else kBadArgument).
  void SetLimits(const KyrSurface* surface, const KyrSurLimits& limits);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the two surfaces are identical within the limits.
  bool IsIdentical() const;
  /// The relative orientation of identical surfaces: 1 (same normals) or -1 (opposite).
  short GetOrientation() const;
  /// Whether the identical surfaces have affine maps between their parameters: false for two
  /// spheres whose poles lie on different lines (and for surfaces that are not identical).
  bool HasTransformation() const;
  /// The map of the parameters of `surface` (one of the operands) to the parameters of the
  /// other at the same point: the first surface's map is the inverse of the second's. Surfaces
  /// without such a map (HasTransformation false) raise kBadArgument.
  KyrMathTransformation2D GetTransformation(const KyrSurface* surface) const;

 private:
  int IndexOf(const KyrSurface* surface, const char* member) const;

  KyrSurface* surfaces_[2];
  KyrSurLimits limits_[2];
  bool limitsSet_[2] = {false, false};
  bool identical_ = false;
  short orientation_ = 0;
  bool mapped_ = false;
  KyrMathTransformation2D transformations_[2];
};

/// Makes the identical-surface test of `surface1` and `surface2` on `factory` with
/// `configuration` and the skill value `skill`; the caller releases it with Remove.
/// Unsupported kinds raise KyrGeoOperatorsError kUnsupportedOperands.
KyrIdenticalSurSur* KyrCreateIdentical(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface1, KyrSurface* surface2, int skill);
