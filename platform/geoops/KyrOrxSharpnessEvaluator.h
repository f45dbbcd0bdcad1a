#pragma once

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrTopSharpness.h"

class KyrEdgeCurve;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The kinds of evaluation of the sharpness evaluator: 1 looks at the middle of the edge only,
/// 2 (the newer) at its start, middle and end and combines them.
enum KyrOrxSharpnessEvaluation : int {
  KyrOrxSharpnessEvaluation_Undefined = 0,
  KyrOrxSharpnessEvaluation_Middle = 1,
  KyrOrxSharpnessEvaluation_Sampled = 2,
};

/// The sharpness of the junction of two faces along an edge: whether they meet tangentially
/// (smooth) or at an angle (sharp), and whether the edge is convex or concave, within an angular
/// tolerance.
///
/// At a parameter t of the edge curve, for each side i: the parameter goes to p-curve i, which
/// gives a (u, v) of surface i, whose unit normal there is n(i), reversed when exactly one of the
/// shell orientation S[i] and the surface orientation O[i] is -1 (2, unknown, reverses nothing).
/// (A, B) = (n(0), n(1)) when the order flag is 1, else (n(1), n(0)); T is the unit tangent of
/// the edge curve, reversed when the edge orientation is -1. The signed angle is
/// atan2((A x B).T, |A.B|). The point is smooth when the tolerance is at least |angle| and
/// A.B >= 0; otherwise sharp, convex when the angle is negative, concave when positive (below
/// the relative resolution of the edge curve's tolerances, neither). This is the rule of the
/// model's sharpness at a point, so that the two always agree.
///
/// Combination (kind 2): smooth when every sample is smooth; otherwise sharp, with the convexity
/// the sharp samples share (0 when they differ). The angle kept is the largest magnitude met.
///
/// Handled surfaces: planes (their normal is the same all over, so the evaluation is exact);
/// other surfaces raise KyrGeoOperatorsError kUnsupportedOperands when the evaluator is made.
/// The configuration selects no tuning for planes; the option and force flags are kept for the
/// callers and change nothing for planes.
///
/// After Run: IsComputed is true; IsValid is true when every sample could be evaluated (the
/// edge curve carries the parameter to both p-curves and its tangent is not null); GetSharpness
/// is the result when valid, undetermined (0, 0) otherwise.
class KyrOrxSharpnessEvaluator : public KyrGeoOperator {
 public:
  /// Makes the evaluator (see the constructor); the caller releases it with Remove.
  static KyrOrxSharpnessEvaluator* CreateSharpnessEvaluator(
      KyrOrxSharpnessEvaluation kind, KyrSoftwareConfiguration* configuration, double tolerance,
      KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint, const KyrCrvParam& startParam,
      const KyrCrvParam& endParam, short edgeOrientation, KyrEdgeCurve* edgeCurve,
      KyrPCurve* const pcurves[2], unsigned char order, const short shellOrientations[2],
      const short surfaceOrientations[2], KyrSurface* const surfaces[2], unsigned char option,
      unsigned char force);

  /// The evaluator of the junction along `edgeCurve` between `startParam` and `endParam` (the
  /// points, when given, replace them by their parameters on the edge curve), with the angular
  /// tolerance `tolerance` (radians), the p-curves, surfaces and orientations of the two sides,
  /// the order flag and the edge's orientation against its curve. A kind other than 1 or 2 is 2.
  /// Null edge curve, p-curve, surface or orientation array raise kBadArgument; a surface that is
  /// not a plane raises kUnsupportedOperands.
  KyrOrxSharpnessEvaluator(KyrOrxSharpnessEvaluation kind, KyrSoftwareConfiguration* configuration,
                           double tolerance, KyrPointOnEdgeCurve* startPoint,
                           KyrPointOnEdgeCurve* endPoint, const KyrCrvParam& startParam,
                           const KyrCrvParam& endParam, short edgeOrientation,
                           KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
                           unsigned char order, const short shellOrientations[2],
                           const short surfaceOrientations[2], KyrSurface* const surfaces[2],
                           unsigned char option, unsigned char force);
  ~KyrOrxSharpnessEvaluator() override;

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether a run has computed the result.
  bool IsComputed() const { return computed_; }
  /// Whether the result of the run is valid (see the class comment).
  bool IsValid() const { return valid_; }
  /// The sharpness found.
  const KyrTopSharpness& GetSharpness() const { return sharpness_; }
  /// The angle of the junction (radians, the largest magnitude among the samples; made positive
  /// for a convex edge).
  double GetAngle() const { return angle_; }

 private:
  bool EvaluateAt(double t, KyrTopSharpness& sharpness, double& angle) const;

  KyrOrxSharpnessEvaluation kind_;
  double tolerance_;
  double startParam_;
  double endParam_;
  short edgeOrientation_;
  KyrEdgeCurve* edgeCurve_;
  KyrPCurve* pcurves_[2];
  unsigned char order_;
  short shellOrientations_[2];
  short surfaceOrientations_[2];
  KyrSurface* surfaces_[2];
  unsigned char option_;
  unsigned char force_;
  bool computed_ = false;
  bool valid_ = false;
  KyrTopSharpness sharpness_;
  double angle_ = 0.0;
};
