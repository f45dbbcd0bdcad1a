#pragma once

#include <cstdint>

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"

class KyrCurve;
class KyrGeoFactory;
class KyrGeometry;
class KyrMathSetOfPointsND;
class KyrSoftwareConfiguration;

/// What the caller gives the inflection search: the limits of the curve to search, and the
/// tolerance of the search.
struct KyrInflectionPointsLimits {
  KyrCrvLimits limits;
  double tolerance = 0.0;
};

/// The operator that finds the inflection points of a curve: the parameters where its signed
/// curvature (KyrMathCurvFunc1D) changes sign.
class KyrInflectionPointsCurve : public KyrGeoOperator {
 public:
  /// The number of inflection points found (0 when none).
  virtual int GetNumberOfInflectionPoints() const = 0;
  /// Gives in `point` the inflection parameter `index` (from 1) and answers 0; 0x80004005 when
  /// the run found none.
  virtual int32_t GetInflectionPoint(int index, double& point) const = 0;

 protected:
  KyrInflectionPointsCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration)
      : KyrGeoOperator(factory, configuration, "KyrInflectionPointsCurve") {}
};

class KyrInflectionPointsCurveImp : public KyrInflectionPointsCurve {
 public:
  /// Holds `configuration` (referenced) and a use of `curve`; the results start empty.
  KyrInflectionPointsCurveImp(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              KyrCurve* curve, const KyrInflectionPointsLimits& limits);
  ~KyrInflectionPointsCurveImp() override;

  int GetNumberOfInflectionPoints() const override;
  int32_t GetInflectionPoint(int index, double& point) const override;
  /// The search (src/analysis/KyrInflectionPointsCurve_Run.cpp): the minima of the curve's
  /// curvature found by Brent's method, kept for a curve on a surface only where the curvature
  /// seen from the surface normal changes sign. Answers 0, or 1 without curve or result set,
  /// without derivative of the curvature, or when the minimiser reports more than a minimum at
  /// a limit.
  int RunOperator() override;

  KyrCurve* GetCurve() const { return curve_; }
  const KyrCrvLimits& GetLimits() const { return limits_; }
  double GetTolerance() const { return tolerance_; }
  /// The results, for the run to fill: one-dimensional points.
  KyrMathSetOfPointsND* GetResults() const { return results_; }
  /// The second geometry the run may make; the operator gives its use back when it goes.
  void SetSecondGeometry(KyrGeometry* geometry) { secondGeometry_ = geometry; }

 private:
  KyrSoftwareConfiguration* configuration_;
  KyrCurve* curve_;
  KyrGeometry* secondGeometry_ = nullptr;
  KyrCrvLimits limits_;
  double tolerance_;
  KyrMathSetOfPointsND* results_;
};

/// A new inflection-points operator on `curve` between the limits of `limits`.
KyrInflectionPointsCurve* KyrCreateInflectionPointsCurve(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrCurve* curve,
                                                         const KyrInflectionPointsLimits& limits);
