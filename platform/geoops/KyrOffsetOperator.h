#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The offset of a surface by a signed value along its normal, made exact over the parameter
/// limits asked (KyrAnalyticOffset: planes, cylinders, spheres, cones and tori).
///
/// Use: create with KyrCreateOffsetOperator; Run; GetResult; Remove. Reading before a successful
/// Run raises KyrGeoOperatorsError kNotRun. A surface the platform cannot offset exactly there
/// raises KyrGeometricObjectsInputError kOffsetRefused from Run.
class KyrOffsetOperator : public KyrGeoOperator {
 public:
  /// The offset of `surface` (not null, else kBadArgument) by `value` over `limits` (empty:
  /// the surface's own limits) in `factory` (not null, else kBadArgument).
  KyrOffsetOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrSurface* surface, double value, const KyrSurLimits& limits);
  ~KyrOffsetOperator() override;

  /// The work of Run: makes the offset and answers 0.
  int RunOperator() override;

  /// The offset surface, in the operator's factory.
  KyrSurface* GetResult() const;

 private:
  KyrSurface* surface_;
  double value_;
  KyrSurLimits limits_;
  KyrSurface* result_ = nullptr;
};

/// Makes the offset operator of `surface` by `value` over `limits` on `factory` with
/// `configuration`; the caller releases it with Remove.
KyrOffsetOperator* KyrCreateOffsetOperator(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrSurface* surface, double value,
                                           const KyrSurLimits& limits);
