#include "KyrIntCurveReducer.h"

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrPLine.h"

KyrIntCurveReducer::KyrIntCurveReducer(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrIntersectionCurve* curve, int count,
                                       const KyrMathInterval* intervals, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntCurveReducer", skill), curve_(curve) {
  if (!factory || !curve || count < 1 || !intervals)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntCurveReducer");
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    KyrCurve* member = curve->GetCurve(i);
    if (!dynamic_cast<KyrPLine*>(member) && !dynamic_cast<KyrLine*>(member))
      ThrowUnsupportedOperands("KyrCreateIntCurveReducer");
  }
  intervals_.assign(intervals, intervals + count);
}

KyrIntCurveReducer::~KyrIntCurveReducer() = default;

KyrIntCurveReducer* KyrCreateIntCurveReducer(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrIntersectionCurve* curve, int count,
                                             const KyrMathInterval* intervals, int skill) {
  return new KyrIntCurveReducer(factory, configuration, curve, count, intervals, skill);
}

// The sub-segment of the curve between the ends of `interval`: each member cut to its images of
// the ends, mapped so that the ends keep their parameters; the cut members stay in the factory
// beside the result, as those of any intersection curve. Every object made is appended to
// `made`. Null when a cut member would be shorter than the resolution.
KyrIntersectionCurve* KyrIntCurveReducer::Reduce(const KyrMathInterval& interval,
                                                 std::vector<KyrOrxObject*>& made) const {
  KyrGeoFactory* factory = GetFactory();
  const double a = interval.GetLow();
  const double b = interval.GetHigh();
  if (!(b > a)) return nullptr;
  const KyrCrvParam low(a), high(b);
  if (curve_->EvalPoint(low).DistanceTo(curve_->EvalPoint(high)) <= factory->GetResolution())
    return nullptr;
  // Parameter 0 of a cut member at a, 1 at b.
  const KyrMapX map(1.0 / (b - a), -a / (b - a));
  auto* result = new KyrIntersectionCurve(factory);
  made.push_back(result);
  for (int i = 1; i <= curve_->GetNumberOfCurves(); ++i) {
    KyrCurve* member = curve_->GetCurve(i);
    const KyrMapX toMember = curve_->GetMap(i);
    const KyrCrvParam start = toMember.Apply(low);
    const KyrCrvParam end = toMember.Apply(high);
    KyrCurve* cut = nullptr;
    if (auto* pline = dynamic_cast<KyrPLine*>(member)) {
      cut =
          factory->CreatePLine(pline->GetSurface(), pline->EvalParam(start), pline->EvalParam(end));
    } else {
      cut = factory->CreateLine(member->EvalPoint(start), member->EvalPoint(end));
    }
    if (cut) made.push_back(cut);
    if (!cut || !result->AddCurve(cut, map)) return nullptr;
  }
  return result;
}

int KyrIntCurveReducer::RunOperator() {
  results_.clear();
  std::vector<KyrIntersectionCurve*> reduced;
  std::vector<KyrOrxObject*> made;
  for (const KyrMathInterval& interval : intervals_) {
    KyrIntersectionCurve* result = Reduce(interval, made);
    if (!result) {
      // Newest first: the objects go in the reverse order of their making.
      for (auto it = made.rbegin(); it != made.rend(); ++it) GetFactory()->Remove(*it);
      return 1;
    }
    reduced.push_back(result);
  }
  results_ = reduced;
  return 0;
}

int KyrIntCurveReducer::GetNumberOfResults() const {
  RequireRun("KyrIntCurveReducer::GetNumberOfResults");
  return static_cast<int>(results_.size());
}

KyrIntersectionCurve* KyrIntCurveReducer::GetResult(int index) const {
  RequireRun("KyrIntCurveReducer::GetResult");
  if (index < 0 || index >= static_cast<int>(results_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntCurveReducer::GetResult");
  return results_[index];
}
