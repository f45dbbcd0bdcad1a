/*
 * Treats the edge between two planar faces as a single sharpness zone. Construction checks the
 * operands and reduces the two end points to parameters on the edge curve's first curve; the run
 * stores that pair as the one zone. BeginningZone and NextZone move a shared cursor, and
 * GetExtremities turns the pair under it back into points.
 */
#include "KyrEdgeCurveSharpnessCut.h"

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
// The parameter of `point` on the reference curve of `curve`.
KyrCrvParam ParamOf(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* point) {
  KyrCrvParam param;
  if (point && curve) point->GetParam(curve->GetCurve(1), param);
  return param;
}
}  // namespace

KyrEdgeCurveSharpnessCut::KyrEdgeCurveSharpnessCut(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, short, KyrPCurve*, KyrSurface* surface1,
    short, KyrPCurve*, KyrSurface* surface2, short)
    : KyrGeoOperator(factory, configuration, "KyrEdgeCurveSharpnessCut", 0), curve_(curve) {
  // Nulls are tested before the casts below, because dynamic_cast of a null surface also gives
  // null and would be reported as an unsupported operand.
  if (!factory || !curve || !start || !end || !surface1 || !surface2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateEdgeCurveSharpnessCut");
  if (!dynamic_cast<KyrPlane*>(surface1) || !dynamic_cast<KyrPlane*>(surface2))
    ThrowUnsupportedOperands("KyrCreateEdgeCurveSharpnessCut");
  // These values have a meaning only on GetCurve(1), so GetExtremities has to rebuild its points
  // on that same curve.
  start_ = ParamOf(curve, start);
  end_ = ParamOf(curve, end);
}

KyrEdgeCurveSharpnessCut::~KyrEdgeCurveSharpnessCut() = default;

KyrEdgeCurveSharpnessCut* KyrCreateEdgeCurveSharpnessCut(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, short side, KyrPCurve* pcurve1,
    KyrSurface* surface1, short orientation1, KyrPCurve* pcurve2, KyrSurface* surface2,
    short orientation2) {
  return new KyrEdgeCurveSharpnessCut(factory, configuration, curve, start, end, side, pcurve1,
                                      surface1, orientation1, pcurve2, surface2, orientation2);
}

int KyrEdgeCurveSharpnessCut::RunOperator() {
  // Two planes meet at one angle all along: one zone.
  zones_.assign(1, {start_, end_});
  // No zone is current after a run: GetExtremities raises kBadArgument until the cursor is moved.
  current_ = -1;
  return 0;
}

int KyrEdgeCurveSharpnessCut::BeginningZone() {
  RequireRun("KyrEdgeCurveSharpnessCut::BeginningZone");
  current_ = 0;
  return zones_.empty() ? 0 : 1;
}

int KyrEdgeCurveSharpnessCut::NextZone() {
  RequireRun("KyrEdgeCurveSharpnessCut::NextZone");
  // The cursor stays on the last zone when there is no next one. With one zone, 0 + 1 >= 1 answers
  // 0 and GetExtremities still reads zone 0.
  if (current_ + 1 >= static_cast<int>(zones_.size())) return 0;
  ++current_;
  return 1;
}

void KyrEdgeCurveSharpnessCut::GetExtremities(KyrPointOnEdgeCurve** start,
                                              KyrPointOnEdgeCurve** end) {
  RequireRun("KyrEdgeCurveSharpnessCut::GetExtremities");
  if (current_ < 0 || current_ >= static_cast<int>(zones_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrEdgeCurveSharpnessCut::GetExtremities");
  KyrGeoFactory* factory = GetFactory();
  KyrCurve* reference = curve_->GetCurve(1);
  if (start)
    *start = factory->CreatePointOnEdgeCurve(reference, zones_[current_].first, curve_);
  if (end) *end = factory->CreatePointOnEdgeCurve(reference, zones_[current_].second, curve_);
}
