#include "KyrConfusionPtOnCrvPtOnCrv.h"

#include <algorithm>

#include "KyrCastCache.h"
#include "KyrCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrWithinResolution.h"

namespace {
// The parameter of `point` on `curve`, when the point knows one.
bool ParamOn(KyrPoint* point, const KyrCurve* curve, KyrCrvParam& param) {
  // Points of a few classes come here over and over: the casts of each class are kept.
  thread_local KyrCastCache<KyrPointOnEdgeCurve, KyrPoint, 4> onEdgeCurves;
  thread_local KyrCastCache<KyrPointOnCurve, KyrPoint, 4> onCurves;
  if (auto* onEdgeCurve = onEdgeCurves.Cast(point)) return onEdgeCurve->GetParam(curve, param);
  auto* onCurve = onCurves.Cast(point);
  if (!onCurve || onCurve->GetCurve() != curve) return false;
  param = onCurve->GetParam();
  return true;
}

// The length of the arc of `curve` between two parameters, summed over short chords. The sum only
// grows: once it is past `bound` the rest of the arc cannot bring it back, so the summing stops
// there (the answer compared with `bound` is the same).
double ArcLength(const KyrCurve* curve, const KyrCrvParam& from, const KyrCrvParam& to,
                 double bound) {
  constexpr int kChords = 64;
  double length = 0;
  KyrMathPoint last = curve->EvalPoint(from);
  for (int i = 1; i <= kChords && length <= bound; ++i) {
    KyrCrvParam at;
    at.SetParam(static_cast<double>(i) / kChords, from, to);
    const KyrMathPoint next = curve->EvalPoint(at);
    length += last.DistanceTo(next);
    last = next;
  }
  return length;
}
}  // namespace

KyrConfusionPtOnCrvPtOnCrv::KyrConfusionPtOnCrvPtOnCrv(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrPoint* point1, KyrPoint* point2,
                                                       KyrCurve* curve, double tolerance, int skill)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPtOnCrvPtOnCrv", skill),
      points_{point1, point2},
      curve_(curve),
      tolerance_(std::max(tolerance, 0.0)) {
  if (!factory || !point1 || !point2 || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateConfusion");
}

KyrConfusionPtOnCrvPtOnCrv::~KyrConfusionPtOnCrvPtOnCrv() = default;

KyrConfusionPtOnCrvPtOnCrv* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                                               double tolerance, int skill) {
  return new KyrConfusionPtOnCrvPtOnCrv(factory, configuration, point1, point2, curve, tolerance,
                                        skill);
}

bool KyrConfusionPtOnCrvPtOnCrv::Answer(KyrPoint* point1, KyrPoint* point2, const KyrCurve* curve,
                                        double tolerance) {
  if (point1 == point2) return true;
  const double within = std::max(tolerance, 0.0);
  // Two points placed on the curve are measured along it: the two ends of a closed curve lie
  // at one position but a whole turn apart.
  KyrCrvParam params[2];
  if (ParamOn(point1, curve, params[0]) && ParamOn(point2, curve, params[1])) {
    const double reach = KyrWithinResolution::Reach(within);
    return ArcLength(curve, params[0], params[1], reach) <= reach;
  }
  return KyrWithinResolution::IsWithin(point1->GetMathPoint().DistanceTo(point2->GetMathPoint()),
                                       within);
}

int KyrConfusionPtOnCrvPtOnCrv::RunOperator() {
  confused_ = Answer(points_[0], points_[1], curve_, tolerance_);
  return 0;
}

bool KyrConfusionPtOnCrvPtOnCrv::GetConfusion() {
  if (!HasRun()) Run();
  return confused_;
}
