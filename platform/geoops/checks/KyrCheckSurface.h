#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrError;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The checker of a surface's geometry: it lists the errors that it finds on the surface, as
/// errors of the platform that the caller takes and flushes (KyrGeometryCheckError, one per case
/// found). A plane and the platform's elementary surfaces (cylinder, cone, sphere, torus) have
/// none. Other surfaces are read at a grid of 17 x 17 parameters evenly spread over their limits
/// (33 x 33 in the advanced mode):
/// - kNotFinite: a point or a first derivative that is not finite;
/// - kDegenerate: a normal Su x Sv that vanishes (below 1e-10 of the largest |Su| |Sv| of the
///   grid) at a parameter inside the limits; a pole on their border is no error;
/// - kTurnsBack (advanced mode): two neighbouring normals that point against each other (the
///   surface folds, as an offset beyond a radius of curvature does).
///
/// Use: create with KyrCreateCheckSurface; SetAdvancedMode (optional); Run; GetNumberOfErrors,
/// TakeErrors; Remove. Reading before a successful Run raises KyrGeoOperatorsError kNotRun.
class KyrCheckSurface : public KyrGeoOperator {
 public:
  /// The checker of `surface` (null raises KyrGeoOperatorsError kBadArgument, as a null factory
  /// does) with `configuration`.
  KyrCheckSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                  KyrSurface* surface);
  ~KyrCheckSurface() override;

  /// Runs the advanced checks as well as the basic ones.
  void SetAdvancedMode(bool on = true);

  /// The work of Run: answers 0 once the surface is checked.
  int RunOperator() override;

  /// The number of errors found (0 for a plane or an elementary surface).
  int GetNumberOfErrors() const;
  /// Hands the errors found to the caller, which owns them from then on.
  std::vector<KyrError*> TakeErrors();

 private:
  KyrSurface* surface_;
  bool advanced_ = false;
  std::vector<KyrError*> errors_;
};

/// Makes the checker of `surface` on `factory` with `configuration`; the caller releases it with
/// Remove. Raises as the constructor.
KyrCheckSurface* KyrCreateCheckSurface(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface);
