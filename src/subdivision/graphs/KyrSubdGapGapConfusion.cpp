/*
 * Works out how far two gaps run together, settling at construction which of three ways will
 * answer. With a curve for both gaps a propagation is run between them, with one curve an edge-gap
 * confusion takes over, and with none the gaps' own end points are the answer. The query methods
 * start no new computation of their own: they ask whichever object was built and pass its point
 * through one translation. That translation swaps the ends of a gap curve for the caller's points,
 * so a caller can compare the result with the pointers it gave.
 */
#include "KyrSubdGapGapConfusion.h"

#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdGapCurve.h"
#include "KyrSubdGapEdgeConfusion.h"
#include "KyrSubdInternalError.h"

namespace {

// The edge curve of the points of `gapCurve` (required).
KyrEdgeCurve* EdgeCurveOf(KyrSubdGapCurve* gapCurve) {
  KyrPointOnEdgeCurve* start = gapCurve ? gapCurve->GetStartPoint() : nullptr;
  // The edge curve is reached through a point, so without a start point there is nothing to tell
  // the propagation which curve is meant.
  if (!start) KyrSubdBlockThrowInternalError();
  return start->GetEdgeCurve();
}

}  // namespace

// Each gap without a curve gets one, handed back at once. With both curves the two are
// propagated against each other; with one, that curve stands for the edge of an edge-gap
// confusion against the other gap (whose curve place it tries again).
KyrSubdGapGapConfusion::KyrSubdGapGapConfusion(
    KyrGeoFactory* factory, KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1,
    int orientation1, KyrCurve* startCurve1, KyrCurve* endCurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, int orientation2, KyrCurve* startCurve2, KyrCurve* endCurve2,
    const double& tolerance, KyrSubdGapCurve*& gapCurve1, KyrSubdGapCurve*& gapCurve2)
    : factory_(factory),
      start1_(start1),
      end1_(end1),
      startCurve1_(startCurve1),
      endCurve1_(endCurve1),
      orientation1_(orientation1),
      start2_(start2),
      end2_(end2),
      startCurve2_(startCurve2),
      endCurve2_(endCurve2),
      orientation2_(orientation2),
      tolerance_(tolerance) {
  if (!factory || !start1 || !end1 || !start2 || !end2) KyrSubdBlockThrowInternalError();
  // A curve made here goes straight into the caller's reference, so the caller still holds it if a
  // later step throws. When both references name one variable, the second test below finds this
  // curve and no other is built.
  if (!gapCurve1)
    gapCurve1 = KyrSubdCreateGapCurve(factory, orientation1, start1, startCurve1, end1, endCurve1);
  gapCurve1_ = gapCurve1;
  if (gapCurve1_)
    first1_ = KyrSubdGapEdgeConfusion::FirstPointOnGap(gapCurve1_, start1, orientation1);
  if (!gapCurve2)
    gapCurve2 = KyrSubdCreateGapCurve(factory, orientation2, start2, startCurve2, end2, endCurve2);
  gapCurve2_ = gapCurve2;
  if (gapCurve2_)
    first2_ = KyrSubdGapEdgeConfusion::FirstPointOnGap(gapCurve2_, start2, orientation2);
  KyrSoftwareConfiguration* configuration = KyrSubdGapEdgeConfusion::SessionConfiguration();
  // The orientation is passed so that first stands for the gap's start and second for its end,
  // whichever way the curve runs; Mapped relies on that pairing.
  if (gapCurve1_) second1_ = KyrSubdGapEdgeConfusion::SecondPointOnGap(gapCurve1_, orientation1);
  if (gapCurve2_) second2_ = KyrSubdGapEdgeConfusion::SecondPointOnGap(gapCurve2_, orientation2);
  if (gapCurve1_ && gapCurve2_) {
    operator_ = KyrCreateConfusionPropagation(factory, configuration, first1_, second1_,
                                              gapCurve1_->GetCurve(), first2_, second2_,
                                              gapCurve2_->GetCurve(), tolerance_);
    try {
      operator_->Run();
    } catch (...) {
      // A constructor that throws does not get its destructor run, so the propagation has to be
      // released here before the error goes on.
      RemoveConfusionPropagation(operator_);
      operator_ = nullptr;
      throw;
    }
  } else if (gapCurve1_) {
    fallback1_ = new KyrSubdGapEdgeConfusion(factory, first1_, second1_, gapCurve1_->GetCurve(),
                                             start2, end2, orientation2, startCurve2, endCurve2,
                                             tolerance_, gapCurve2);
  } else if (gapCurve2_) {
    // gapCurve1_ was copied earlier and stays null even if this call fills gapCurve1, so EndOn(1,
    // ...) still answers end1_.
    fallback2_ = new KyrSubdGapEdgeConfusion(factory, first2_, second2_, gapCurve2_->GetCurve(),
                                             start1, end1, orientation1, startCurve1, endCurve1,
                                             tolerance_, gapCurve1);
  }
}

KyrSubdGapGapConfusion::~KyrSubdGapGapConfusion() {
  RemoveConfusionPropagation(operator_);
  operator_ = nullptr;
  delete fallback2_;
  delete fallback1_;
  fallback2_ = fallback1_ = nullptr;
  gapCurve1_ = gapCurve2_ = nullptr;
  first1_ = second1_ = first2_ = second2_ = nullptr;
  start1_ = end1_ = start2_ = end2_ = nullptr;
  startCurve1_ = endCurve1_ = startCurve2_ = endCurve2_ = nullptr;
  factory_ = nullptr;
}

// A point of gap `gap`: the ends of its curve stand for the gap's own ends.
KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::Mapped(KyrPointOnEdgeCurve* point, int gap) const {
  if (!point) return nullptr;
  // Pointers are compared, not places: a new point that happens to lie where first1_ lies comes
  // back unchanged. For gap 2, first2_ gives start2_ and second2_ gives end2_.
  if (point == (gap == 1 ? first1_ : first2_)) return gap == 1 ? start1_ : start2_;
  if (point == (gap == 1 ? second1_ : second2_)) return gap == 1 ? end1_ : end2_;
  return point;
}

KyrSubdBoolean KyrSubdGapGapConfusion::IsConfused() const {
  // The constructor sets at most one of these three, so the order of the tests does not affect the
  // answer. None set means that neither gap got a curve.
  if (operator_) return operator_->GetConfusion() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (fallback2_) return fallback2_->IsConfused();
  if (fallback1_) return fallback1_->IsConfused();
  return KyrSubdBooleanTrue;
}

// The end on gap `gap` (1 or 2): the propagation's on that gap's curve, else the fallback's
// that stands on it, else the gap's own end.
KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::EndOn(int gap, bool projected) const {
  KyrSubdGapCurve* gapCurve = gap == 1 ? gapCurve1_ : gapCurve2_;
  KyrSubdGapEdgeConfusion* fallback = gap == 1 ? fallback1_ : fallback2_;
  // This stays the answer when nothing stands on this gap's curve. With a curve on gap 1 alone,
  // gap 1 asks fallback1_, while gap 2 finds fallback2_ null and answers end2_.
  KyrPointOnEdgeCurve* end = gap == 1 ? end1_ : end2_;
  if (operator_) {
    const KyrEdgeCurve* edgeCurve = EdgeCurveOf(gapCurve);
    end = projected ? operator_->GetConfusionProjectionEndOnCurve(edgeCurve)
                    : operator_->GetConfusionEndOnCurve(edgeCurve);
  } else if (fallback) {
    KyrEdgeCurve* edgeCurve = EdgeCurveOf(gapCurve);
    end = projected ? fallback->GetProjectedEndOnCurve(edgeCurve)
                    : fallback->GetConfusionEndOnCurve(edgeCurve);
  }
  return Mapped(end, gap);
}

KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::GetConfusionEndOnGap1() const {
  return EndOn(1, false);
}

KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::GetConfusionEndOnGap2() const {
  return EndOn(2, false);
}

KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::GetProjectedEndOnGap1() const {
  return EndOn(1, true);
}

KyrPointOnEdgeCurve* KyrSubdGapGapConfusion::GetProjectedEndOnGap2() const {
  return EndOn(2, true);
}
