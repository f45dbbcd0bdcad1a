/*
 * Finds the stretch that two limited straight curves share and gives its ends as parameters on
 * both curves. The constructor refuses operands that have no straight carrier, and the run
 * intersects the two carriers within their limits and stores an overlap in confusions_. A cursor
 * then walks that list: it stands before the first entry after a run, so NextConfusion must answer
 * true before the limits or the mapping can be read.
 */
#include "KyrTryConfusionCrvCrv.h"

#include <algorithm>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoSegmentIntersection.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathSetOfPointsND.h"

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
  // One carrier serves both tests because only the answers count here; RunOperator builds the
  // carriers again and relies on this check, ignoring what Of returns.
  KyrGeoStraightCurve carrier;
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
  confusions_.clear();
  cursor_ = -1;
  KyrGeoStraightCurve carriers[2];
  KyrGeoStraightCurve::Of(curves_[0], carriers[0]);
  KyrGeoStraightCurve::Of(curves_[1], carriers[1]);
  // The resolution is the floor of the tolerance: with a resolution of 0.001, a threshold of 0
  // gives 0.001 and one of 0.01 stays 0.01.
  const KyrGeoSegmentIntersection found(
      carriers[0], limits_[0].GetLow().GetParam(), limits_[0].GetHigh().GetParam(), carriers[1],
      limits_[1].GetLow().GetParam(), limits_[1].GetHigh().GetParam(),
      std::max(threshold_, GetFactory()->GetResolution()));
  // Any other kind of intersection leaves the list empty, and the run still answers 0. In each
  // pair, index 0 belongs to the first curve and index 1 to the second, the same indices IndexOf
  // gives.
  if (found.GetKind() == KyrGeoSegmentIntersection::Kind::kOverlap)
    confusions_.push_back(
        Confusion{{found.GetStart1(), found.GetStart2()}, {found.GetEnd1(), found.GetEnd2()}});
  return 0;
}

// Curves are matched by pointer, not by geometry; null or a curve that is not an operand raises
// kBadArgument. If both operands are the same curve, the answer is 0.
int KyrTryConfusionCrvCrv::IndexOf(const KyrCurve* curve, const char* member) const {
  if (curve && curve == curves_[0]) return 0;
  if (curve && curve == curves_[1]) return 1;
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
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

// With one confusion the cursor goes from -1 to 0 and the call answers true; the next call parks
// it at 1, the list size, and answers false. Further calls stay there until BeginningConfusion or
// a new run.
bool KyrTryConfusionCrvCrv::NextConfusion() {
  RequireRun("KyrTryConfusionCrvCrv::NextConfusion");
  if (cursor_ + 1 >= static_cast<int>(confusions_.size())) {
    cursor_ = static_cast<int>(confusions_.size());
    return false;
  }
  ++cursor_;
  return true;
}

const KyrTryConfusionCrvCrv::Confusion& KyrTryConfusionCrvCrv::Current(const char* member) const {
  RequireRun(member);
  // Both resting places of the cursor, -1 before the first entry and the list size past the last,
  // are refused, so the index below stays in range.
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

// Each call allocates a new set that the operator does not keep, so releasing it falls to the
// caller. Each point pairs the parameters of one end on the two curves: a start of 0 and 5 with an
// end of 10 and 15 gives (0, 5) and (10, 15). Without a current confusion, Current throws before
// `mapping` is changed.
void KyrTryConfusionCrvCrv::GetParamMapping(KyrMathSetOfPointsND*& mapping) const {
  const Confusion& confusion = Current("KyrTryConfusionCrvCrv::GetParamMapping");
  mapping = new KyrMathSetOfPointsND(2, 2);
  mapping->AddPoint(confusion.start[0], confusion.start[1]);
  mapping->AddPoint(confusion.end[0], confusion.end[1]);
}
