/*
 * Samples the junction of two faces at three points of an edge's arc and folds the point answers
 * into one sharpness. The factory checks its inputs once and copies the values and bare pointers
 * into a new evaluator, which nothing here keeps, so the caller must delete it. Run reads those
 * pointers without testing them again, so the curves and surfaces must still exist then. It resets
 * the flags and the result first, so it can be called again.
 */
#include "KyrVqSharpnessEvaluator.h"

#include "KyrVqEvaluateSharpnessAtPoint.h"

namespace {
// Ratios of the arc at which the junction is sampled: inside the arc, away from its ends where
// the neighbouring faces may bend.
constexpr double kSampleRatios[] = {0.25, 0.5, 0.75};
}  // namespace

KyrVqSharpnessEvaluator* KyrVqSharpnessEvaluator::CreateSharpnessEvaluator(
    KyrVqSharpnessEvaluation, KyrSoftwareConfiguration*, double tolerance, KyrPointOnEdgeCurve*,
    KyrPointOnEdgeCurve*, const KyrCrvParam& startParam, const KyrCrvParam& endParam,
    short edgeOrientation, KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
    unsigned char canonical, const short shellOrientations[2],
    const short surfaceOrientations[2], KyrSurface* const surfaces[2], unsigned char,
    unsigned char) {
  // Each array is tested before its entries, because the entries are read in the same condition.
  if (!edgeCurve || !pcurves || !pcurves[0] || !pcurves[1] || !surfaces || !surfaces[0] ||
      !surfaces[1] || !shellOrientations || !surfaceOrientations) {
    return nullptr;
  }
  auto* evaluator = new KyrVqSharpnessEvaluator();
  evaluator->tolerance_ = tolerance;
  evaluator->startParam_ = startParam;
  evaluator->endParam_ = endParam;
  evaluator->edgeOrientation_ = edgeOrientation;
  evaluator->edgeCurve_ = edgeCurve;
  evaluator->canonical_ = canonical;
  for (int i = 0; i < 2; ++i) {
    evaluator->pcurves_[i] = pcurves[i];
    evaluator->surfaces_[i] = surfaces[i];
    evaluator->shellOrientations_[i] = shellOrientations[i];
    evaluator->surfaceOrientations_[i] = surfaceOrientations[i];
  }
  return evaluator;
}

void KyrVqSharpnessEvaluator::Run() {
  computed_ = true;
  valid_ = false;
  result_ = KyrTopSharpness();
  // The point evaluation takes the faces against the canonical order: see the class comment.
  const unsigned char selector = canonical_ == 1 ? 0 : 1;
  bool anySharp = false;
  bool convexityAgreed = true;
  short convexity = 0;
  const double from = startParam_.GetParam();
  const double to = endParam_.GetParam();
  // With parameters 2 to 6 the samples fall at 3, 4 and 5; a reversed range works too.
  for (double ratio : kSampleRatios) {
    KyrTopSharpness point;
    double angle = 0.0;
    KyrVqEvaluateSharpnessAtPoint(tolerance_, KyrCrvParam(from + ratio * (to - from)),
                                  edgeOrientation_, edgeCurve_, pcurves_[0], pcurves_[1],
                                  selector, shellOrientations_, surfaceOrientations_,
                                  surfaces_[0], surfaces_[1], point, angle);
    // One undetermined point ends the run, even after sharp ones: computed_ stays true, valid_
    // false and the result as reset.
    if (point.sharpness == KyrTopSharpness::kUndetermined) return;
    if (point.sharpness != KyrTopSharpness::kSharp) continue;
    if (!anySharp) {
      convexity = point.convexity;
    } else if (point.convexity != convexity) {
      convexityAgreed = false;
    }
    anySharp = true;
  }
  valid_ = true;
  if (!anySharp) {
    result_.sharpness = KyrTopSharpness::kSmooth;
    return;
  }
  result_.sharpness = KyrTopSharpness::kSharp;
  // Convexity 1, a smooth point, then 1 gives 1; two sharp points that differ give 0, still sharp.
  result_.convexity = convexityAgreed ? convexity : 0;
}
