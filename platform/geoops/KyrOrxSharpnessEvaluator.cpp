/*
 * Classifies the junction of two planar faces along an edge as smooth, convex or concave from the
 * angle between their normals. Construction checks the operands and settles the parameter
 * interval; RunOperator then samples that interval through EvaluateAt and merges the samples into
 * one sharpness and one angle. Results are cleared at the start of a run and stored at its end, so
 * a sample that can't be evaluated leaves the evaluator computed but not valid.
 */
#include "KyrOrxSharpnessEvaluator.h"

#include <cmath>

#include "KyrEdgeCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"

namespace {
constexpr const char* kCreator = "KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator";
constexpr double kHalfPi = 1.57079632679489661923;
}  // namespace

KyrOrxSharpnessEvaluator* KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator(
    KyrOrxSharpnessEvaluation kind, KyrSoftwareConfiguration* configuration, double tolerance,
    KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint, const KyrCrvParam& startParam,
    const KyrCrvParam& endParam, short edgeOrientation, KyrEdgeCurve* edgeCurve,
    KyrPCurve* const pcurves[2], unsigned char order, const short shellOrientations[2],
    const short surfaceOrientations[2], KyrSurface* const surfaces[2], unsigned char option,
    unsigned char force) {
  return new KyrOrxSharpnessEvaluator(
      kind, configuration, tolerance, startPoint, endPoint, startParam, endParam, edgeOrientation,
      edgeCurve, pcurves, order, shellOrientations, surfaceOrientations, surfaces, option, force);
}

// The pointer members are filled in the body, after the null checks, which is why the initializers
// give them neutral values first. An undefined kind becomes the sampled one here, so RunOperator
// has two cases to tell apart.
KyrOrxSharpnessEvaluator::KyrOrxSharpnessEvaluator(
    KyrOrxSharpnessEvaluation kind, KyrSoftwareConfiguration* configuration, double tolerance,
    KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint, const KyrCrvParam& startParam,
    const KyrCrvParam& endParam, short edgeOrientation, KyrEdgeCurve* edgeCurve,
    KyrPCurve* const pcurves[2], unsigned char order, const short shellOrientations[2],
    const short surfaceOrientations[2], KyrSurface* const surfaces[2], unsigned char option,
    unsigned char force)
    : KyrGeoOperator(nullptr, configuration, "KyrOrxSharpnessEvaluator"),
      kind_(kind == KyrOrxSharpnessEvaluation_Middle ? kind : KyrOrxSharpnessEvaluation_Sampled),
      tolerance_(tolerance),
      startParam_(startParam.GetParam()),
      endParam_(endParam.GetParam()),
      edgeOrientation_(edgeOrientation),
      edgeCurve_(edgeCurve),
      pcurves_{nullptr, nullptr},
      order_(order),
      shellOrientations_{2, 2},
      surfaceOrientations_{1, 1},
      surfaces_{nullptr, nullptr},
      option_(option),
      force_(force) {
  if (!edgeCurve || !pcurves || !shellOrientations || !surfaceOrientations || !surfaces)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  for (int i = 0; i < 2; ++i) {
    if (!pcurves[i] || !surfaces[i])
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
    // The type is tested here once, per side, so a run can't meet a surface other than a plane.
    if (!dynamic_cast<KyrPlane*>(surfaces[i])) ThrowUnsupportedOperands(kCreator);
    pcurves_[i] = pcurves[i];
    surfaces_[i] = surfaces[i];
    shellOrientations_[i] = shellOrientations[i];
    surfaceOrientations_[i] = surfaceOrientations[i];
  }
  KyrCrvParam onCurve;
  // A point replaces the given parameter if it has one on this edge curve; when GetParam fails,
  // the parameter passed by the caller stays in force.
  if (startPoint && startPoint->GetParam(edgeCurve, onCurve)) startParam_ = onCurve.GetParam();
  if (endPoint && endPoint->GetParam(edgeCurve, onCurve)) endParam_ = onCurve.GetParam();
}

KyrOrxSharpnessEvaluator::~KyrOrxSharpnessEvaluator() = default;

bool KyrOrxSharpnessEvaluator::EvaluateAt(double t, KyrTopSharpness& sharpness,
                                          double& angle) const {
  const KyrCrvParam param(t);
  const KyrTolerance& tolerance = edgeCurve_->GetTolerance();
  // A length divided by a length gives a plain number that can be compared with sines and cosines:
  // a resolution of 0.001 in a model size of 1000000 gives 1e-9.
  const double epsilon = tolerance.GetResolution() / tolerance.GetModelSize();
  KyrMathVector normals[2];
  for (int i = 0; i < 2; ++i) {
    KyrCrvParam onPCurve;
    if (!edgeCurve_->ConvertParam(edgeCurve_, param, pcurves_[i], onPCurve)) return false;
    if (!surfaces_[i]->EvalNormal(pcurves_[i]->EvalParam(onPCurve), normals[i])) return false;
    if ((shellOrientations_[i] == -1) != (surfaceOrientations_[i] == -1)) normals[i] = -normals[i];
  }
  // Swapping A and B reverses their cross product, and with it the sign of the angle, so the order
  // flag decides between convex and concave.
  const KyrMathVector& a = order_ == 1 ? normals[0] : normals[1];
  const KyrMathVector& b = order_ == 1 ? normals[1] : normals[0];
  KyrMathVector tangent = edgeCurve_->EvalFirstDerivative(param);
  // A null tangent has no direction to normalize, and without it the sign of the angle would mean
  // nothing.
  if (tangent.Norm() <= tolerance.GetResolution()) return false;
  tangent.Normalize();
  if (edgeOrientation_ == -1) tangent = -tangent;
  const double cosine = a.Dot(b);
  const double mixed = a.Cross(b).Dot(tangent);
  // The absolute cosine folds the angle into -pi/2 to pi/2. Normals 170 degrees apart have a
  // cosine near -0.985 and a sine near 0.174, so theta is about 10 degrees in size. Perpendicular
  // normals take the quarter turn directly, signed by the mixed product.
  const double theta = std::fabs(cosine) > epsilon ? std::atan2(mixed, std::fabs(cosine))
                                                   : (mixed > epsilon ? kHalfPi : -kHalfPi);
  sharpness = KyrTopSharpness();
  angle = theta;
  // The cosine test is needed because of that folding: nearly opposed normals also give a small
  // theta, yet the faces turn back on each other there and are sharp.
  if (tolerance_ >= std::fabs(theta) && cosine >= 0.0) {
    sharpness.sharpness = KyrTopSharpness::kSmooth;
    return true;
  }
  sharpness.sharpness = KyrTopSharpness::kSharp;
  if (theta < -epsilon) {
    sharpness.convexity = KyrTopSharpness::kConvex;
    // A convex angle is stored positive, so the convexity, and not the sign, tells the two sharp
    // cases apart. A smooth point keeps its signed theta.
    angle = -theta;
  } else if (theta > epsilon) {
    sharpness.convexity = KyrTopSharpness::kConcave;
  }
  return true;
}

int KyrOrxSharpnessEvaluator::RunOperator() {
  computed_ = true;
  valid_ = false;
  sharpness_ = KyrTopSharpness();
  angle_ = 0.0;
  const double middle[] = {0.5};
  const double sampled[] = {0.0, 0.5, 1.0};
  const double* ratios = kind_ == KyrOrxSharpnessEvaluation_Middle ? middle : sampled;
  const int count = kind_ == KyrOrxSharpnessEvaluation_Middle ? 1 : 3;
  KyrTopSharpness combined;
  combined.sharpness = KyrTopSharpness::kSmooth;
  bool firstSharp = true;
  double angle = 0.0;
  for (int i = 0; i < count; ++i) {
    KyrTopSharpness at;
    double atAngle = 0.0;
    // The ratios run between the two parameters in their given order: from 2 to 10 the samples
    // fall at 2, 6 and 10. The return value is 0 on failure too; callers must look at IsValid.
    if (!EvaluateAt(startParam_ + (endParam_ - startParam_) * ratios[i], at, atAngle)) return 0;
    if (std::fabs(atAngle) > std::fabs(angle)) angle = atAngle;
    if (at.sharpness != KyrTopSharpness::kSharp) continue;
    if (firstSharp) {
      combined = at;
      firstSharp = false;
    } else if (at.convexity != combined.convexity) {
      // Once the convexity is 0 it stays 0: samples convex, concave, convex give convex, then 0,
      // then 0 again.
      combined.convexity = 0;
    }
  }
  valid_ = true;
  sharpness_ = combined;
  angle_ = angle;
  return 0;
}
