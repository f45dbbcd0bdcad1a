#pragma once

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrCurve;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The affine support of curves between limits: the smallest affine space (a point, a line, a
/// plane or the whole space) that holds them, within the factory's resolution.
///
/// Measure: each curve is sampled at 17 equally spaced parameters of its limits, both ends
/// included. The first sample is the origin; the sample farthest from it spans the first
/// direction (dimension 1 when it lies farther than the resolution); the sample farthest from
/// that line spans the plane (dimension 2 when it lies farther than the resolution); a sample
/// farther than the resolution from that plane makes the dimension 3. Curves that bend between
/// their samples are read by the samples only.
///
/// Use: create with KyrCreateCurveAffineSupport; Run; GetDimension, then GetOrigin, GetDirection
/// (dimension 1 or more) and GetNormal (dimension 2); Remove. Reading before a successful Run
/// raises KyrGeoOperatorsError kNotRun.
class KyrCurveAffineSupport : public KyrGeoOperator {
 public:
  /// The support of the `count` curves `curves` between the limits `limits` (one per curve).
  /// A null factory, a count below 1, or a null curve raise KyrGeoOperatorsError kBadArgument.
  KyrCurveAffineSupport(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrCurve* const* curves, const KyrCrvLimits* limits, int count, int skill);
  ~KyrCurveAffineSupport() override;

  /// The work of Run: answers 0 once the curves are sampled.
  int RunOperator() override;

  /// 0 a point, 1 a line, 2 a plane, 3 the whole space.
  int GetDimension() const;
  /// The first sample.
  KyrMathPoint GetOrigin() const;
  /// The unit direction of the line (dimension 1 or more; the null vector below).
  KyrMathVector GetDirection() const;
  /// The unit normal of the plane (dimension 2; the null vector otherwise).
  KyrMathVector GetNormal() const;

 private:
  std::vector<KyrCurve*> curves_;
  std::vector<KyrCrvLimits> limits_;
  int dimension_ = 0;
  KyrMathPoint origin_;
  KyrMathVector direction_;
  KyrMathVector normal_;
};

/// Makes the affine support of the constructor on `factory` with `configuration`; the caller
/// releases it with Remove. Raises as the constructor.
KyrCurveAffineSupport* KyrCreateCurveAffineSupport(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrCurve* const* curves,
                                                   const KyrCrvLimits* limits, int count,
                                                   int skill);
