/*
 * Works out how bounded curves follow one another, using only their end points. The constructor
 * checks the input and keeps each curve and its limits twice, and Run then takes one of two paths
 * according to the mode. The orientation path walks neighbouring curves through FindTouchingEnds.
 * The chain path grows a sequence by measuring with Gap, moves its starting point and may turn it
 * over. Results stay in the members until the getter that fits the mode copies them, so Run has to
 * come before any reading.
 */
#include "KyrCurvesArrange.h"

#include <algorithm>
#include <cstdio>

#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTopData.h"
#include "KyrTopOpIntError.h"

namespace {
// Lies outside the two real orientations, so in the checking mode it can never equal a given
// value, which the constructor limits to +1 and -1.
constexpr short kUndetermined = 2;

[[noreturn]] void ThrowBadGeometry() {
  KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", "KyrTopologicalOperators"));
}

struct Ends {
  KyrMathPoint start;
  KyrMathPoint end;
};

Ends EndsOf(const KyrCurve& curve, const KyrCrvLimits& limits) {
  return {curve.EvalPoint(limits.GetLow()), curve.EvalPoint(limits.GetHigh())};
}

// Left squared because the results are only compared with one another.
double SquareParamDistance(const KyrSurParam& a, const KyrSurParam& b) {
  const double du = a.GetU() - b.GetU();
  const double dv = a.GetV() - b.GetV();
  return du * du + dv * dv;
}
}  // namespace

KyrCurvesArrange::KyrCurvesArrange(const KyrTopData* data, int count, KyrCurve* const* curves,
                                   const KyrCrvLimits* limits, double tolerance,
                                   const short* orientations, KyrArrangeMode mode)
    : count_(count), tolerance_(tolerance), mode_(mode) {
  // This test has to precede the sizing of the arrays, since a negative count would turn into a
  // huge vector length.
  if (count < 2 || curves == nullptr) ThrowBadGeometry();
  if (data && data->GetSoftwareConfiguration()) {
    level_ = static_cast<short>(data->GetSoftwareConfiguration()->GetOrxLevel(" "));
  }
  // Positions i and count + i start out equal: with 3 curves, curve 1 sits at 1 and 4. The upper
  // half is not written after construction, so a run can reorder the lower half and still read the
  // input as it was given.
  curves_.assign(2 * count, nullptr);
  limits_.assign(2 * count, KyrCrvLimits());
  for (int i = 0; i < count; ++i) {
    KyrCurve* curve = curves[i];
    if (curve == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      ThrowBadGeometry();
    }
    curves_[i] = curves_[count + i] = curve;
    KyrCrvLimits own;
    if (limits) {
      own = limits[i];
    } else {
      curve->GetLimits(own);
    }
    // Equal limits pass, so a range of zero length is accepted.
    if (own.GetLow() > own.GetHigh()) ThrowBadGeometry();
    limits_[i] = limits_[count + i] = own;
  }
  // These values stay 2 until the checking mode or a run replaces them.
  orientations_.assign(count, kUndetermined);
  if (mode == KyrArrangeCheckOrientations) {
    if (orientations == nullptr) ThrowBadGeometry();
    for (int i = 0; i < count; ++i) {
      if (orientations[i] != 1 && orientations[i] != -1) ThrowBadGeometry();
      orientations_[i] = orientations[i];
    }
  }
}

KyrCurvesArrange::~KyrCurvesArrange() = default;

void KyrCurvesArrange::Run() {
  if (count_ < 2) return;
  if (mode_ == KyrArrangeChain) {
    RunArrangement();
  } else {
    RunOrientations();
  }
}

// The ends at which the curves of working positions `first` and `second` touch.
KyrCurvesArrange::Touch KyrCurvesArrange::FindTouchingEnds(int first, int second) const {
  const Ends a = EndsOf(*curves_[first], limits_[first]);
  const Ends b = EndsOf(*curves_[second], limits_[second]);
  const KyrMathPoint* p[4] = {&a.start, &a.end, &b.start, &b.end};
  Touch touch;
  // This branch has no threshold, so it always finds a touch. Ties go to the end of the first
  // curve, then to the end of the second. With d02 = 5, d03 = 3, d12 = 4 and d13 = 1, the minimum
  // 1 beats 3 and the answer is i = 1, j = 3.
  if (mode_ == KyrArrangeComputeOrientationsByNearestEnds) {
    const double d02 = p[0]->DistanceTo(*p[2]);
    const double d03 = p[0]->DistanceTo(*p[3]);
    const double d12 = p[1]->DistanceTo(*p[2]);
    const double d13 = p[1]->DistanceTo(*p[3]);
    if (std::min(d12, d13) > std::min(d02, d03)) {
      touch.i = 0;
      touch.j = d03 <= d02 ? 3 : 2;
    } else {
      touch.i = 1;
      touch.j = d13 <= d12 ? 3 : 2;
    }
    return touch;
  }
  // The numbers index p and are also the codes stored in Touch. The row order decides when several
  // pairs lie within the tolerance and the parameters are not consulted.
  static const int kPairs[4][2] = {{0, 2}, {0, 3}, {1, 2}, {1, 3}};
  // Squaring the tolerance spares the square roots. The tests against it are strict, so a
  // tolerance of 0 matches nothing, not even ends that coincide.
  const double squareTolerance = tolerance_ * tolerance_;
  auto* pcurveA =
      curves_[first]->IsATypeOf(0x3700003) ? static_cast<KyrPCurve*>(curves_[first]) : nullptr;
  auto* pcurveB =
      curves_[second]->IsATypeOf(0x3700003) ? static_cast<KyrPCurve*>(curves_[second]) : nullptr;
  // Surface parameters can be compared only on a common surface, hence the test of both pointers.
  // It matters when ends coincide in space but lie apart in parameters, as they can along the seam
  // of a closed surface.
  if (pcurveA && pcurveB && pcurveA->GetSurface() == pcurveB->GetSurface() &&
      level_ >= KyrOrxVersionLevel_Corner_MultipleConfusion) {
    const KyrCrvParam endsA[2] = {limits_[first].GetLow(), limits_[first].GetHigh()};
    const KyrCrvParam endsB[2] = {limits_[second].GetLow(), limits_[second].GetHigh()};
    // A squared distance is not negative, so -1 marks that no pair has qualified yet. If none
    // does, touch keeps its -1 codes.
    double best = -1.0;
    for (const auto& pair : kPairs) {
      if (!(p[pair[0]]->SquareDistanceTo(*p[pair[1]]) < squareTolerance)) continue;
      // Codes of the second curve start at 2, so code 3 becomes index 1, its high limit.
      const double d = SquareParamDistance(pcurveA->EvalParam(endsA[pair[0]]),
                                           pcurveB->EvalParam(endsB[pair[1] - 2]));
      if (best < 0.0 || d < best) {
        best = d;
        touch.i = pair[0];
        touch.j = pair[1];
      }
    }
    return touch;
  }
  for (const auto& pair : kPairs) {
    if (p[pair[0]]->SquareDistanceTo(*p[pair[1]]) < squareTolerance) {
      touch.i = pair[0];
      touch.j = pair[1];
      break;
    }
  }
  return touch;
}

void KyrCurvesArrange::RunOrientations() {
  // Kept apart from orientations_, which in the checking mode still holds the given values for the
  // comparison below.
  std::vector<short> computed(count_, kUndetermined);
  const Touch head = FindTouchingEnds(0, 1);
  if (head.i >= 0) {
    // Leaving curve 0 by its end, or entering curve 1 by its start, means running forward. A touch
    // of (0, 3) therefore gives -1 for both.
    computed[0] = head.i == 1 ? 1 : -1;
    computed[1] = head.j == 2 ? 1 : -1;
  }
  for (int k = 2; k < count_; ++k) {
    // Each pair is measured afresh, so a curve left at 2 does not stop the walk.
    const Touch touch = FindTouchingEnds(k - 1, k);
    if (touch.i >= 0) computed[k] = touch.j == 2 ? 1 : -1;
  }
  if (mode_ != KyrArrangeCheckOrientations) {
    orientations_ = computed;
    return;
  }
  // All given orientations agreeing, or all exactly opposite (the whole chain given the other
  // way round), is a valid answer. Otherwise every curve whose given orientation does not agree
  // is wrongly oriented and reported, a single opposite one among agreeing ones included.
  int agreeing = 0;
  int opposite = 0;
  for (int k = 0; k < count_; ++k) {
    if (orientations_[k] == computed[k])
      ++agreeing;
    else if (computed[k] != kUndetermined && orientations_[k] == -computed[k])
      ++opposite;
  }
  // A curve computed as 2 adds to neither count, so a single one forces 0. With 1, 1, -1 computed,
  // the given -1, -1, 1 yields -1, while 1, -1, -1 yields 0 and reports only the second curve.
  validity_ = agreeing == count_ ? 1 : (opposite == count_ ? -1 : 0);
  if (validity_ != 0) return;
  for (int k = 0; k < count_; ++k) {
    if (orientations_[k] == computed[k]) continue;
    KyrOrxOutput& err = KyrOrxOutput::GetErr();
    err << "******************************************\n";
    err << "****** ERROR : KyrCurvesArrangement ******\n";
    err << "****** La courbe " << (k + 1) << " est mal orientee\n";
    err << "******************************************\n";
  }
}

// The gap between the curves of input positions `a` and `b`; `selectorA` tells which end of A
// connects (+1 its end, -1 its start, 0 to be chosen), `selectorB` which end of B (+1 its start,
// -1 its end, 0 to be chosen); both come back chosen. -1 for a selector of A out of range.
double KyrCurvesArrange::Gap(int a, short& selectorA, int b, short& selectorB) const {
  // Reads the upper half, so the answer does not depend on any reordering of the lower one.
  KyrCurve* curveA = curves_[count_ + a];
  KyrCurve* curveB = curves_[count_ + b];
  if (!curveA || !curveB) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  const Ends ea = EndsOf(*curveA, limits_[count_ + a]);
  const Ends eb = EndsOf(*curveB, limits_[count_ + b]);
  const double d00 = ea.start.DistanceTo(eb.start);
  const double d01 = ea.start.DistanceTo(eb.end);
  const double d10 = ea.end.DistanceTo(eb.start);
  const double d11 = ea.end.DistanceTo(eb.end);
  if (selectorA == 0) selectorA = std::min(d00, d01) > std::min(d10, d11) ? 1 : -1;
  if (selectorA == 1) {
    if (selectorB == 1) return d10;
    if (selectorB == -1) return d11;
    // On a tie the end of B wins, here and in the branch for -1.
    if (d11 <= d10) {
      selectorB = -1;
      return d11;
    }
    selectorB = 1;
    return d10;
  }
  if (selectorA == -1) {
    if (d01 > d00) {
      selectorB = 1;
      return d00;
    }
    selectorB = -1;
    return d01;
  }
  return -1.0;
}

// Growing the chain calls Gap twice per candidate in each pass, which makes n(n - 1) calls for n
// curves, 90 for 10, before ties and closing.
void KyrCurvesArrange::RunArrangement() {
  // Chain entries and candidates are input positions.
  std::vector<int> chain{0};
  std::vector<short> chainOrientations{1};
  // gaps[k] is the distance between chain entries k and k + 1, so an insertion at the front must
  // shift all three vectors together.
  std::vector<double> gaps;
  std::vector<int> candidates;
  for (int i = 1; i < count_; ++i) candidates.push_back(i);

  while (!candidates.empty()) {
    int best = -1;
    bool bestPrepends = false;
    short bestOrientation = 0;
    double bestGap = -1.0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      // A first curve running forward (1) is free at its start, which Gap selects with -1, hence
      // the sign change. At the back the orientation already names the free end.
      short startSelector = static_cast<short>(-chainOrientations.front());
      short startSelectorB = 0;
      const double gapStart = Gap(chain.front(), startSelector, candidates[c], startSelectorB);
      short endSelector = chainOrientations.back();
      short endSelectorB = 0;
      const double gapEnd = Gap(chain.back(), endSelector, candidates[c], endSelectorB);
      // With equal gaps nothing tells which side the candidate belongs to. It waits, as a longer
      // chain may break the tie in a later pass.
      if (gapStart < 0.0 || gapEnd < 0.0 || gapStart == gapEnd) continue;
      const bool prepends = gapEnd > gapStart;
      // Gap answers 1 when the candidate touches with its start. Appended, that curve runs
      // forward; prepended, it must run backwards to arrive at the chain by its start.
      const short orientation = prepends ? static_cast<short>(-startSelectorB) : endSelectorB;
      const double gap = prepends ? gapStart : gapEnd;
      const short side = prepends ? chainOrientations.front() : chainOrientations.back();
      if (orientation * side != 1 && orientation * side != -1) continue;
      // The strict comparison keeps the earlier candidate when gaps are equal, and erasing leaves
      // the rest in input order.
      if (best < 0 || gap < bestGap) {
        best = static_cast<int>(c);
        bestPrepends = prepends;
        bestOrientation = orientation;
        bestGap = gap;
      }
    }
    if (best < 0) {
      // Every remaining candidate lies as far from both free ends of the chain: the first one
      // still enters, appended after the last curve by its nearest end.
      best = 0;
      short endSelector = chainOrientations.back();
      short endSelectorB = 0;
      bestGap = Gap(chain.back(), endSelector, candidates[0], endSelectorB);
      bestPrepends = false;
      bestOrientation = endSelectorB == -1 ? -1 : 1;
      if (bestGap < 0.0) bestGap = 0.0;
    }
    const int entry = candidates[best];
    if (bestPrepends) {
      gaps.insert(gaps.begin(), bestGap);
      chain.insert(chain.begin(), entry);
      chainOrientations.insert(chainOrientations.begin(), bestOrientation);
    } else {
      gaps.push_back(bestGap);
      chain.push_back(entry);
      chainOrientations.push_back(bestOrientation);
    }
    candidates.erase(candidates.begin() + best);
  }

  // The upper half is the source because filling the lower half from itself would overwrite
  // entries still to be read.
  for (int k = 0; k < count_; ++k) {
    curves_[k] = curves_[count_ + chain[k]];
    limits_[k] = limits_[count_ + chain[k]];
    orientations_[k] = chainOrientations[k];
  }
  short closingSelector = chainOrientations.back();
  short closingSelectorB = chainOrientations.front();
  gaps.push_back(Gap(chain.back(), closingSelector, chain.front(), closingSelectorB));

  // The closing gap sits at this last index. Starting from it with a strict comparison leaves the
  // chain unrotated when another gap is merely equal.
  int largest = count_ - 1;
  for (int k = 0; k < count_ - 1; ++k) {
    if (gaps[k] > gaps[largest]) largest = k;
  }
  if (largest != count_ - 1) {
    std::vector<KyrCurve*> curves(curves_.begin(), curves_.begin() + count_);
    std::vector<KyrCrvLimits> limits(limits_.begin(), limits_.begin() + count_);
    std::vector<short> orientations = orientations_;
    for (int j = 0; j < count_; ++j) {
      // With 4 curves and the largest gap at index 1, the old positions read are 2, 3, 0, 1, so
      // that gap ends up between the last curve and the first.
      const int old = (largest + 1 + j) % count_;
      curves_[j] = curves[old];
      limits_[j] = limits[old];
      orientations_[j] = orientations[old];
    }
  }
  // Turning over mirrors the order and flips each sign: A -1, B 1, C -1 becomes C 1, B -1, A 1.
  // With an odd count the middle curve keeps its place, but its sign still has to change.
  if (orientations_[0] == -1 && orientations_[count_ - 1] == -1) {
    for (int i = 0; i < count_ / 2; ++i) {
      std::swap(curves_[i], curves_[count_ - 1 - i]);
      std::swap(limits_[i], limits_[count_ - 1 - i]);
      std::swap(orientations_[i], orientations_[count_ - 1 - i]);
    }
    for (short& orientation : orientations_) orientation = static_cast<short>(-orientation);
  }
}

void KyrCurvesArrange::GetArrangedCurves(KyrCurve** curves, short* orientations) const {
  if (mode_ != KyrArrangeChain || curves == nullptr || orientations == nullptr) return;
  for (int k = 0; k < count_; ++k) {
    curves[k] = curves_[k];
    orientations[k] = orientations_[k];
  }
}

// After a run, 2 can appear among the values in the tolerance mode but not in the nearest-ends
// mode.
void KyrCurvesArrange::GetComputedOrientations(short* orientations) const {
  if ((mode_ != KyrArrangeComputeOrientations &&
       mode_ != KyrArrangeComputeOrientationsByNearestEnds) ||
      orientations == nullptr) {
    return;
  }
  for (int k = 0; k < count_; ++k) orientations[k] = orientations_[k];
}
