/*
 * Compares two limited straight curves and reports the stretch where they run together, along with
 * one merged edge curve standing for both. The constructor admits straight curves only, which lets
 * RunOperator and MakeMergedCurve rebuild the carriers without testing again. A run records an
 * overlap as a pair of parameters on each curve, then tries the merged curve by a separate test.
 * Results are read through a cursor: BeginningConfusion puts it before the first one, and
 * NextConfusion must answer true before the limits or the mapping are read.
 */
#include "KyrTryConfusionCrvCrv.h"

#include <algorithm>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperandIndex.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoSegmentIntersection.h"
#include "KyrGeoStraightCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrWithinResolution.h"

namespace {
constexpr const char* kCreator = "KyrCreateTryConfusionCrvCrv";
}  // namespace

KyrTryConfusionCrvCrv::KyrTryConfusionCrvCrv(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve1, const KyrCrvLimits& limits1,
                                             KyrCurve* curve2, const KyrCrvLimits& limits2,
                                             double threshold)
    : KyrGeoOperator(factory, configuration, "KyrTryConfusionCrvCrv", kKyrGeoSkillStandard),
      curves_{curve1, curve2},
      limits_{limits1, limits2},
      threshold_(threshold) {
  if (!factory || !curve1 || !curve2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  KyrGeoStraightCurve carrier;
  // The carrier is filled only to learn whether each curve is straight; its content is not kept.
  if (!KyrGeoStraightCurve::Of(curve1, carrier) || !KyrGeoStraightCurve::Of(curve2, carrier))
    ThrowUnsupportedOperands(kCreator);
}

KyrTryConfusionCrvCrv::~KyrTryConfusionCrvCrv() = default;

KyrTryConfusionCrvCrv* KyrCreateTryConfusionCrvCrv(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrCurve* curve1, const KyrCrvLimits& limits1,
                                                   KyrCurve* curve2, const KyrCrvLimits& limits2,
                                                   double threshold) {
  return new KyrTryConfusionCrvCrv(factory, configuration, curve1, limits1, curve2, limits2,
                                   threshold);
}

int KyrTryConfusionCrvCrv::RunOperator() {
  // The cursor goes back with the list, so that it cannot point into results of an earlier run.
  confusions_.clear();
  cursor_ = -1;
  KyrGeoStraightCurve carriers[2];
  KyrGeoStraightCurve::Of(curves_[0], carriers[0]);
  KyrGeoStraightCurve::Of(curves_[1], carriers[1]);
  // The tolerance is never below the factory's resolution, even for a zero or negative threshold.
  const KyrGeoSegmentIntersection found(
      carriers[0], limits_[0].GetLow().GetParam(), limits_[0].GetHigh().GetParam(), carriers[1],
      limits_[1].GetLow().GetParam(), limits_[1].GetHigh().GetParam(),
      std::max(threshold_, GetFactory()->GetResolution()));
  // Only an overlap counts; any other kind leaves the list empty. Two straight stretches share at
  // most one, so the list holds zero or one entry. In it, index 0 belongs to curve 1 and index 1
  // to curve 2.
  if (found.GetKind() == KyrGeoSegmentIntersection::Kind::kOverlap)
    confusions_.push_back(
        Confusion{{found.GetStart1(), found.GetStart2()}, {found.GetEnd1(), found.GetEnd2()}});
  // Called whether or not an overlap was found, since it applies its own conditions.
  MakeMergedCurve();
  return 0;
}

void KyrTryConfusionCrvCrv::MakeMergedCurve() {
  // Each return below without a curve therefore means that GetEdgeCurve answers null.
  merged_ = nullptr;
  KyrGeoStraightCurve carriers[2];
  KyrGeoStraightCurve::Of(curves_[0], carriers[0]);
  KyrGeoStraightCurve::Of(curves_[1], carriers[1]);
  const double resolution = GetFactory()->GetResolution();
  const double tolerance = KyrWithinResolution::Reach(std::max(threshold_, resolution));
  // The ends of each stretch; curve 1's are matched to curve 2's by their feet on curve 2.
  const double low2 = limits_[1].GetLow().GetParam();
  const double high2 = limits_[1].GetHigh().GetParam();
  const KyrMathPoint a2 = carriers[1].PointAt(low2);
  const KyrMathPoint b2 = carriers[1].PointAt(high2);
  const KyrMathPoint e1 = carriers[0].PointAt(limits_[0].GetLow().GetParam());
  const KyrMathPoint f1 = carriers[0].PointAt(limits_[0].GetHigh().GetParam());
  // Collinear within the tolerance: every end of one stretch near the other's carrier.
  if (carriers[1].DistanceTo(e1) > tolerance || carriers[1].DistanceTo(f1) > tolerance ||
      carriers[0].DistanceTo(a2) > tolerance || carriers[0].DistanceTo(b2) > tolerance)
    return;
  // The sign of the dot product pairs the ends. If curve 1 runs from x = 10 to 0 and curve 2 from
  // 0 to 10, it is negative, so a1 is the end at 0 and b1 the one at 10, facing a2 and b2.
  const bool sameSense = carriers[0].GetVector().Dot(carriers[1].GetVector()) > 0.0;
  const KyrMathPoint a1 = sameSense ? e1 : f1;
  const KyrMathPoint b1 = sameSense ? f1 : e1;
  // With the flag off, lying on one line is enough, and a merged curve can exist although
  // GetConfusion is false.
  if (detectInvalidMerged_) {
    // Each stretch must cover the other's ends within the tolerance.
    const double length2 = (b2 - a2).Norm();
    for (const KyrMathPoint& end : {a1, b1}) {
      const double t = carriers[1].ParamOf(end);
      // The larger excess is negative inside the stretch. The vector's norm turns it into a
      // length: for limits 0 to 10, t = 10.5 and norm 2, the end lies 1 outside.
      const double outside = std::max(low2 - t, t - high2) * carriers[1].GetVector().Norm();
      if (outside > tolerance || KyrWithinResolution::IsWithin(length2, resolution)) return;
    }
    // The converse test is also measured in curve 2's parameter. Curve 1 may run the other way,
    // hence the sorting of its two feet.
    const double low1 = std::min(carriers[1].ParamOf(e1), carriers[1].ParamOf(f1));
    const double high1 = std::max(carriers[1].ParamOf(e1), carriers[1].ParamOf(f1));
    for (double t : {low2, high2}) {
      const double outside = std::max(low1 - t, t - high1) * carriers[1].GetVector().Norm();
      if (outside > tolerance) return;
    }
  }
  // The merged line through the middles of the matching ends, its parameter 0 at curve 2's low
  // limit and 1 at its high limit.
  const KyrMathPoint start = a2 + (a1 - a2) * 0.5;
  const KyrMathPoint end = b2 + (b1 - b2) * 0.5;
  // An empty or reversed range is refused before the division that gives the scale.
  if (high2 - low2 <= 0.0) return;
  KyrLine* line = GetFactory()->CreateLine(start, end);
  if (!line) return;
  const double scale = 1.0 / (high2 - low2);
  // The map carries curve 2's parameter to the line's. For limits 2 and 6 the scale is 0.25 and
  // the shift -0.5, so 2 goes to 0, 4 to 0.5 and 6 to 1.
  merged_ = GetFactory()->CreateEdgeCurve(line, KyrMapX(scale, -low2 * scale));
}

KyrEdgeCurve* KyrTryConfusionCrvCrv::GetEdgeCurve() const {
  RequireRun("KyrTryConfusionCrvCrv::GetEdgeCurve");
  return merged_;
}

int KyrTryConfusionCrvCrv::IndexOf(const KyrCurve* curve, const char* member) const {
  return KyrGeoOperandIndex(curve, curves_, member);
}

bool KyrTryConfusionCrvCrv::GetConfusion() const {
  RequireRun("KyrTryConfusionCrvCrv::GetConfusion");
  return !confusions_.empty();
}

int KyrTryConfusionCrvCrv::GetNumberOfConfusions() const {
  RequireRun("KyrTryConfusionCrvCrv::GetNumberOfConfusions");
  return static_cast<int>(confusions_.size());
}

void KyrTryConfusionCrvCrv::BeginningConfusion() { cursor_ = -1; }

bool KyrTryConfusionCrvCrv::NextConfusion() {
  RequireRun("KyrTryConfusionCrvCrv::NextConfusion");
  if (cursor_ + 1 >= static_cast<int>(confusions_.size())) {
    // The cursor is parked past the last entry, so reading after the end raises and further calls
    // keep answering false. With one entry it goes from -1 to 0 (true), then to 1 (false).
    cursor_ = static_cast<int>(confusions_.size());
    return false;
  }
  ++cursor_;
  return true;
}

const KyrTryConfusionCrvCrv::Confusion& KyrTryConfusionCrvCrv::Current(const char* member) const {
  RequireRun(member);
  // Both resting places of the cursor, before the first entry and past the last, are refused here,
  // which guards the index for all the readers below.
  if (cursor_ < 0 || cursor_ >= static_cast<int>(confusions_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return confusions_[cursor_];
}

KyrCrvLimits KyrTryConfusionCrvCrv::GetConfusionLimits(const KyrCurve* curve) const {
  const char* member = "KyrTryConfusionCrvCrv::GetConfusionLimits";
  const Confusion& confusion = Current(member);
  const int i = IndexOf(curve, member);
  return KyrCrvLimits(KyrCrvParam(confusion.start[i]), KyrCrvParam(confusion.end[i]));
}

void KyrTryConfusionCrvCrv::GetConfusionLimits(const KyrCurve* curve, KyrCrvParam& start,
                                               KyrCrvParam& end) const {
  const char* member = "KyrTryConfusionCrvCrv::GetConfusionLimits";
  const Confusion& confusion = Current(member);
  const int i = IndexOf(curve, member);
  start = KyrCrvParam(confusion.start[i]);
  end = KyrCrvParam(confusion.end[i]);
}

void KyrTryConfusionCrvCrv::GetParamMapping(KyrMathSetOfPointsND*& mapping) const {
  // Current comes before the allocation, so when it raises, nothing is allocated and the caller's
  // pointer is unchanged.
  const Confusion& confusion = Current("KyrTryConfusionCrvCrv::GetParamMapping");
  // The operator keeps no pointer to the new set, so releasing it falls to the caller. Two pairs
  // suffice because both curves are straight: from (0, 5) to (10, 25), parameter 4 on curve 1
  // matches 13 on curve 2.
  mapping = new KyrMathSetOfPointsND(2, 2);
  mapping->AddPoint(confusion.start[0], confusion.start[1]);
  mapping->AddPoint(confusion.end[0], confusion.end[1]);
}
