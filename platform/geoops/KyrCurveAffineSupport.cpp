/*
 * Finds the smallest support, point, line, plane or space, that holds a set of limited curves
 * within the resolution. RunOperator samples every curve, then raises the dimension step by step,
 * each step using the origin or direction found by the one before. The getters read that result
 * and require a run.
 */
#include "KyrCurveAffineSupport.h"

#include <cmath>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrTolerance.h"

namespace {
// Gives 17 samples per curve, both limits included; the whole classification rests on these
// samples.
constexpr int kIntervals = 16;
}  // namespace

KyrCurveAffineSupport::KyrCurveAffineSupport(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* const* curves, const KyrCrvLimits* limits,
                                             int count, int skill)
    : KyrGeoOperator(factory, configuration, "KyrCurveAffineSupport", skill) {
  // At least one curve is required, which guarantees that the run has a first sample to take as
  // origin.
  if (!factory || count < 1 || !curves || !limits)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCurveAffineSupport");
  for (int i = 0; i < count; ++i) {
    if (!curves[i])
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCurveAffineSupport");
    // Curves are held by pointer and must still exist when the run evaluates them, while limits
    // are copied.
    curves_.push_back(curves[i]);
    limits_.push_back(limits[i]);
  }
}

KyrCurveAffineSupport::~KyrCurveAffineSupport() = default;

KyrCurveAffineSupport* KyrCreateCurveAffineSupport(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrCurve* const* curves,
                                                   const KyrCrvLimits* limits, int count,
                                                   int skill) {
  return new KyrCurveAffineSupport(factory, configuration, curves, limits, count, skill);
}

int KyrCurveAffineSupport::RunOperator() {
  std::vector<KyrMathPoint> samples;
  for (size_t c = 0; c < curves_.size(); ++c)
    for (int i = 0; i <= kIntervals; ++i)
      samples.push_back(
          curves_[c]->EvalPoint(limits_[c].GetParamAt(static_cast<double>(i) / kIntervals)));
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  origin_ = samples.front();
  dimension_ = 0;
  direction_ = normal_ = KyrMathVector();
  // The farthest sample from the origin spans the line.
  double farthest = 0.0;
  for (const KyrMathPoint& p : samples) {
    const KyrMathVector w = p - origin_;
    if (w.Norm() > farthest) {
      farthest = w.Norm();
      direction_ = w;
    }
  }
  // Every sample is within the resolution of the origin, so the support is a point. Normalizing
  // comes after this test so that a zero vector never reaches it.
  if (farthest <= resolution) return 0;
  direction_.Normalize();
  dimension_ = 1;
  // The farthest sample from the line spans the plane.
  farthest = 0.0;
  KyrMathVector across;
  for (const KyrMathPoint& p : samples) {
    const KyrMathVector w = p - origin_;
    // Removes the part of w along the line, leaving its offset from the line. With direction (1,
    // 0, 0) and w = (3, 4, 0), the offset is (0, 4, 0).
    const KyrMathVector off = w - direction_ * w.Dot(direction_);
    if (off.Norm() > farthest) {
      farthest = off.Norm();
      across = off;
    }
  }
  if (farthest <= resolution) return 0;
  // `across` is perpendicular to the direction and longer than the resolution, so the cross
  // product cannot vanish before it is normalized.
  normal_ = direction_ ^ across;
  normal_.Normalize();
  dimension_ = 2;
  // One sample farther than the resolution from the plane, on either side, is enough for dimension
  // 3. The normal is then cleared because no plane holds the curves, while the direction is kept.
  for (const KyrMathPoint& p : samples)
    if (std::abs((p - origin_).Dot(normal_)) > resolution) {
      dimension_ = 3;
      normal_ = KyrMathVector();
      break;
    }
  return 0;
}

int KyrCurveAffineSupport::GetDimension() const {
  RequireRun("KyrCurveAffineSupport::GetDimension");
  return dimension_;
}

KyrMathPoint KyrCurveAffineSupport::GetOrigin() const {
  RequireRun("KyrCurveAffineSupport::GetOrigin");
  return origin_;
}

// From dimension 1 up, this is the unit vector from the origin towards the farthest sample, so it
// depends on which curve comes first.
KyrMathVector KyrCurveAffineSupport::GetDirection() const {
  RequireRun("KyrCurveAffineSupport::GetDirection");
  return direction_;
}

// Meaningful for dimension 2 only; in the other cases it is the default vector.
KyrMathVector KyrCurveAffineSupport::GetNormal() const {
  RequireRun("KyrCurveAffineSupport::GetNormal");
  return normal_;
}
