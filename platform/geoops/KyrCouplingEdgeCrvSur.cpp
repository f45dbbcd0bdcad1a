/*
 * Tests whether the stretch of a straight edge curve between two input points lies on a plane and,
 * if so, builds the merged curve that represents it on both. The constructor validates the
 * operands, SetInputData must then be called exactly twice, and RunOperator compares the stretch
 * with the plane. A coupled stretch longer than the resolution also gets a p-line, a merged curve
 * and a point on it for each input. The setters reset the run, and the result getters require one.
 */
#include "KyrCouplingEdgeCrvSur.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoSegmentPlane.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateCouplingEdgeCrvSur";
constexpr const char* kRun = "KyrCouplingEdgeCrvSur::Run";
}  // namespace

KyrCouplingEdgeCrvSur::KyrCouplingEdgeCrvSur(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start,
                                             KyrPointOnEdgeCurve* end, KyrCurve* curveE,
                                             KyrCurve* curveF, KyrSurface* surface)
    : KyrGeoOperator(factory, configuration, "KyrCouplingEdgeCrvSur", kKyrGeoSkillStandard),
      edgeCurve_(edgeCurve),
      start_(start),
      end_(end),
      curveE_(curveE),
      curveF_(curveF),
      surface_(surface) {
  // RunOperator depends on this check: it ignores the answer of KyrGeoStraightCurve::Of and casts
  // the surface to a plane without testing it.
  KyrGeoEdgeCurvePoint::CheckStraightSpanAndPlane(factory, edgeCurve, start, end, surface,
                                                  kCreator);
}

KyrCouplingEdgeCrvSur::~KyrCouplingEdgeCrvSur() = default;

KyrCouplingEdgeCrvSur* KyrCreateCouplingEdgeCrvSur(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrEdgeCurve* edgeCurve,
                                                   KyrPointOnEdgeCurve* start,
                                                   KyrPointOnEdgeCurve* end, KyrCurve* curveE,
                                                   KyrCurve* curveF, KyrSurface* surface) {
  return new KyrCouplingEdgeCrvSur(factory, configuration, edgeCurve, start, end, curveE, curveF,
                                   surface);
}

void KyrCouplingEdgeCrvSur::SetInputData(KyrPointOnEdgeCurve* point, KyrCurve* curve,
                                         const KyrSurParam& param) {
  // Slots are filled in call order and the count never goes back, so one operator serves a single
  // pair of inputs, and a third is refused.
  if (!point || inputCount_ >= 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrCouplingEdgeCrvSur::SetInputData");
  inputs_[inputCount_++] = Input{point, curve, param};
  ResetRun();
}

void KyrCouplingEdgeCrvSur::SetConfusionPoint(KyrPointOnEdgeCurve* point) {
  confusionPoint_ = point;
  ResetRun();
}

void KyrCouplingEdgeCrvSur::SetTangentCase(int on) {
  tangent_ = on;
  ResetRun();
}

int KyrCouplingEdgeCrvSur::RunOperator() {
  // All answers are cleared before the first check that can raise or return, so nothing from an
  // earlier run survives a refusal or a failure.
  coupled_ = false;
  merged_ = nullptr;
  pcurve_ = nullptr;
  corresponding_[0] = corresponding_[1] = nullptr;
  if (inputCount_ != 2) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(edgeCurve_, carrier);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*surface_));
  const double a = KyrGeoEdgeCurvePoint::ParamOf(inputs_[0].point, edgeCurve_, kRun);
  const double b = KyrGeoEdgeCurvePoint::ParamOf(inputs_[1].point, edgeCurve_, kRun);
  // The span is passed in increasing order, while a and b keep the order of the inputs for the
  // corresponding points below.
  const KyrGeoSegmentPlane meeting(carrier, std::min(a, b), std::max(a, b), frame, resolution);
  // A stretch this short is coupled whatever the kind of meeting, as long as there is one.
  // Returning here leaves the merged curve null and keeps high - low from being zero in the
  // division further down.
  if (carrier.PointAt(a).DistanceTo(carrier.PointAt(b)) <= resolution) {
    // A point: coupled when it lies on the plane.
    coupled_ = meeting.GetKind() != KyrGeoSegmentPlane::Kind::kNone;
    return 0;
  }
  // A longer stretch must lie in the plane as a whole; merely crossing it at a point is not a
  // coupling.
  if (meeting.GetKind() != KyrGeoSegmentPlane::Kind::kInPlane) return 0;
  coupled_ = true;
  // The p-line runs in the edge curve's sense, so that the merged curve keeps its parameter.
  const double low = std::min(a, b), high = std::max(a, b);
  auto* pline = factory.CreatePLine(surface_, frame.ParamOf(carrier.PointAt(low)),
                                    frame.ParamOf(carrier.PointAt(high)));
  if (!pline) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  pcurve_ = pline;
  // Pairs [low, high] on the edge curve with [0, 1] on the p-line, whose ends were placed at those
  // same two positions.
  merged_ = KyrGeoFactoryProtected(&factory).CreateMergedCurve(
      edgeCurve_, KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high)), pline,
      KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  if (!merged_) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  const double onCurve[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    // Rescales the edge curve parameter to the p-line's [0, 1]. With inputs a = 6 and b = 2, low
    // is 2 and high is 6, so the first input lands at 1 and the second at 0; the results stay in
    // input order.
    const double onLine = (onCurve[k] - low) / (high - low);
    corresponding_[k] = factory.CreatePointOnEdgeCurve(edgeCurve_, KyrCrvParam(onCurve[k]), pline,
                                                       KyrCrvParam(onLine), merged_);
    if (!corresponding_[k]) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  }
  return 0;
}

bool KyrCouplingEdgeCrvSur::GetCoupling() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetCoupling");
  return coupled_;
}

// Null does not mean uncoupled: a stretch no longer than the resolution is coupled without a
// merged curve, so ask GetCoupling first.
KyrEdgeCurve* KyrCouplingEdgeCrvSur::GetMergedCurve() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetMergedCurve");
  return merged_;
}

KyrPCurve* KyrCouplingEdgeCrvSur::GetPCurve() const {
  RequireRun("KyrCouplingEdgeCrvSur::GetPCurve");
  return pcurve_;
}

KyrPointOnEdgeCurve* KyrCouplingEdgeCrvSur::GetCorrespondingPOEC(
    const KyrPointOnEdgeCurve* input) const {
  const char* member = "KyrCouplingEdgeCrvSur::GetCorrespondingPOEC";
  RequireRun(member);
  // Inputs are recognised by pointer, not by position, so another point object at the same place
  // raises the error.
  for (int k = 0; k < inputCount_; ++k) {
    if (inputs_[k].point == input) return corresponding_[k];
  }
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}
