#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The recognition of a surface, within limits, as an elementary surface: the kinds asked
/// (SetSearchedKinds) are tried in their order, and the first found is made in the factory.
/// What this platform recognises, by the canonical detection of the surface recognizer (the
/// surface sampled on its limits within the tolerance): a cylinder (its axis system and radius)
/// and a sphere (the iso-sphere, its centre and radius). Cones and tori are not asked of it, so
/// asking for them finds nothing.
/// The result is made in the factory and handed to the caller by GetResult; a result not taken
/// is removed from the factory by the next run or with the operator. No result is not a
/// failure: Run answers 0 and GetResult null.
///
/// Use: create with KyrCreateSurfaceToCanonic (skill 0 runs it at once); SetLimits and
/// SetSearchedKinds; Run; GetResult; Remove.
class KyrSurfaceToCanonic : public KyrGeoOperator {
 public:
  /// The kinds searched.
  enum Kind { kCylinder = 1, kIsoCone = 2, kTorus = 3, kIsoSphere = 4 };

  /// The recognition of `surface` (not null, else kBadArgument) within `tolerance` (a length; 0
  /// or less: the factory's resolution), over the surface's own limits until SetLimits.
  KyrSurfaceToCanonic(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      KyrSurface* surface, double tolerance, int skill);
  ~KyrSurfaceToCanonic() override;

  /// The limits of the surface to recognise.
  void SetLimits(const KyrSurLimits& limits);
  /// The kinds to search, in order (empty: every kind, in the order of Kind).
  void SetSearchedKinds(const std::vector<Kind>& kinds);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// The elementary surface found, null when none; a surface of the factory that the caller
  /// then owns (a second call answers null). Raises kNotRun before a successful run.
  KyrSurface* GetResult();

 private:
  KyrSurface* Recognize(Kind kind) const;

  KyrSurface* surface_;
  KyrSurLimits limits_;
  bool limitsSet_ = false;
  double tolerance_;
  std::vector<Kind> kinds_;
  KyrSurface* result_ = nullptr;
};

/// Makes the recognition of `surface` within `tolerance`. With `skill` 0 the operator is run at
/// once. The caller releases it with Remove.
KyrSurfaceToCanonic* KyrCreateSurfaceToCanonic(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrSurface* surface, double tolerance, int skill);
