/*
 * Walks two straight curves from their first points towards their second points, by equal lengths,
 * and finds how far they stay within a tolerance of each other. The constructor refuses operands
 * the walk cannot handle, so RunOperator can read carriers and parameters directly. The run leaves
 * an end point and a projected end point for each side, plus an optional parameter mapping. The
 * getters demand a finished run, and the end getters choose the side by the edge curve of its
 * first point.
 */
#include "KyrConfusionPropagationCrvCrv.h"

#include <algorithm>
#include <cmath>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateConfusionPropagation";
constexpr const char* kRun = "KyrConfusionPropagationCrvCrv::Run";

// Raises kBadArgument under the name `member` when the point is null or has no parameter on the
// curve. The constructor calls it for this check alone and drops the value.
double ParamOn(const KyrPointOnEdgeCurve* point, const KyrCurve* curve, const char* member) {
  KyrCrvParam param;
  if (!point || !point->GetParam(curve, param))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return param.GetParam();
}

// The largest length s in [0, reach] at which |offset + s along| stays within `tolerance`,
// knowing that it is within it at s = 0 (the distance is convex in s).
double LastLengthWithin(const KyrMathVector& offset, const KyrMathVector& along, double reach,
                        double tolerance) {
  // Squaring |offset + s along| <= tolerance gives a s^2 + 2 b s + c <= 0, and the larger root is
  // the last length that fits. With a zero offset, |along| = 0.1 and tolerance 0.001, a = 0.01, b
  // = 0 and c = -0.000001, so the root is 0.0001 / 0.01 = 0.01.
  const double a = along.SquareNorm();
  const double b = offset.Dot(along);
  const double c = offset.SquareNorm() - tolerance * tolerance;
  // With no relative drift the gap stays constant, so the whole reach holds; this also keeps the
  // division below away from zero.
  if (a <= 0.0) return reach;
  const double root = (-b + std::sqrt(std::max(b * b - a * c, 0.0))) / a;
  return std::clamp(root, 0.0, reach);
}
}  // namespace

KyrConfusionPropagationCrvCrv::KyrConfusionPropagationCrvCrv(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* first1,
    KyrPointOnEdgeCurve* second1, KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
    KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPropagationCrvCrv", kKyrGeoSkillStandard),
      firsts_{first1, first2},
      seconds_{second1, second2},
      curves_{curve1, curve2},
      tolerance_(tolerance) {
  if (!factory || !curve1 || !curve2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  for (int k = 0; k < 2; ++k) {
    // The edge curve of a first point is needed twice later: as the support of points made in
    // PointAt and as the key that IndexOf compares.
    ParamOn(firsts_[k], curves_[k], kCreator);
    ParamOn(seconds_[k], curves_[k], kCreator);
    if (!firsts_[k]->GetEdgeCurve())
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  }
  // The carrier is only a receiver for the test here; RunOperator extracts the carriers again and
  // relies on this check instead of testing the answer.
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(curve1, carrier) || !KyrGeoStraightCurve::Of(curve2, carrier))
    ThrowUnsupportedOperands(kCreator);
}

KyrConfusionPropagationCrvCrv::~KyrConfusionPropagationCrvCrv() = default;

KyrConfusionPropagationCrvCrv* KyrCreateConfusionPropagation(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* first1,
    KyrPointOnEdgeCurve* second1, KyrCurve* curve1, KyrPointOnEdgeCurve* first2,
    KyrPointOnEdgeCurve* second2, KyrCurve* curve2, double tolerance) {
  return new KyrConfusionPropagationCrvCrv(factory, configuration, first1, second1, curve1, first2,
                                           second2, curve2, tolerance);
}

void RemoveConfusionPropagation(KyrConfusionPropagationCrvCrv* propagation) {
  if (propagation) propagation->Remove();
}

// The mapping is kept by pointer and written by the next run that finds a confusion, so it must
// still exist then. Null switches the filling off. The run is reset because earlier answers did
// not fill this mapping.
void KyrConfusionPropagationCrvCrv::FillParamMapping(KyrMathSetOfPointsND* mapping) {
  if (mapping && mapping->GetDimension() != 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrConfusionPropagationCrvCrv::FillParamMapping");
  mapping_ = mapping;
  ResetRun();
}

// Gives back the side's own first or second point when the position falls within the resolution of
// it, so no near-duplicate point is created at an end. The first point wins when both are that
// close.
KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::PointAt(int side, double param) const {
  const KyrMathPoint position = curves_[side]->EvalPoint(KyrCrvParam(param));
  const double resolution = GetFactory()->GetResolution();
  if (position.DistanceTo(firsts_[side]->GetMathPoint()) <= resolution) return firsts_[side];
  if (position.DistanceTo(seconds_[side]->GetMathPoint()) <= resolution) return seconds_[side];
  KyrPointOnEdgeCurve* point = GetFactory()->CreatePointOnEdgeCurve(
      curves_[side], KyrCrvParam(param), firsts_[side]->GetEdgeCurve());
  if (!point) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  return point;
}

int KyrConfusionPropagationCrvCrv::RunOperator() {
  confused_ = false;
  ends_[0] = ends_[1] = projectionEnds_[0] = projectionEnds_[1] = nullptr;
  // The factory's resolution is the floor, so a zero or negative tolerance still accepts points
  // the factory cannot tell apart.
  const double tolerance = std::max(tolerance_, GetFactory()->GetResolution());
  KyrGeoStraightCurve carriers[2];
  double from[2], to[2], length[2];
  KyrMathPoint starts[2];
  KyrMathVector directions[2];
  for (int k = 0; k < 2; ++k) {
    KyrGeoStraightCurve::Of(curves_[k], carriers[k]);
    from[k] = ParamOn(firsts_[k], curves_[k], kRun);
    to[k] = ParamOn(seconds_[k], curves_[k], kRun);
    starts[k] = carriers[k].PointAt(from[k]);
    directions[k] = carriers[k].PointAt(to[k]) - starts[k];
    length[k] = directions[k].Norm();
    // A side whose two points coincide keeps its zero vector rather than being divided by zero;
    // its zero length then brings the reach down to 0.
    if (length[k] > 0.0) directions[k] *= 1.0 / length[k];
  }
  const KyrMathVector offset = starts[1] - starts[0];
  // Starts that are too far apart end the run successfully with no confusion: the end points stay
  // null and the mapping is not touched. Passing this test also meets the precondition of
  // LastLengthWithin.
  if (offset.Norm() > tolerance) return 0;
  confused_ = true;

  // The points at the same length s from the first points stand apart by offset + s (d2 - d1).
  double reach = std::min(length[0], length[1]);
  // Curves leaving in opposite senses share no stretch to follow, so the confusion is held to the
  // starts.
  if (directions[0].Dot(directions[1]) < 0.0) reach = 0.0;
  const double s = LastLengthWithin(offset, directions[1] - directions[0], reach, tolerance);
  double ends[2];
  // Turns the common length back into each side's own parameter, also when parameters decrease
  // from first to second. With from 2, to 6, length 8 and s 2, the end is 2 + 4 * (2 / 8) = 3.
  for (int k = 0; k < 2; ++k)
    ends[k] = length[k] > 0.0 ? from[k] + (to[k] - from[k]) * (s / length[k]) : from[k];
  double projected[2];
  for (int k = 0; k < 2; ++k) {
    // Projects the end of the other side onto this carrier. The carrier is unbounded, so the foot
    // is clamped to this side's span, whose bounds are sorted because the second point may have
    // the lower parameter.
    const double foot = carriers[k].ParamOf(carriers[1 - k].PointAt(ends[1 - k]));
    projected[k] = std::clamp(foot, std::min(from[k], to[k]), std::max(from[k], to[k]));
  }
  for (int k = 0; k < 2; ++k) {
    ends_[k] = PointAt(k, ends[k]);
    // PointAt may have answered an existing point slightly away from the computed parameter;
    // rereading it keeps the mapping in step with the point handed out.
    ends[k] = ParamOn(ends_[k], curves_[k], kRun);
    projectionEnds_[k] = PointAt(k, projected[k]);
  }
  if (mapping_) {
    mapping_->Clear();
    mapping_->AddPoint(from[0], from[1]);
    mapping_->AddPoint(ends[0], ends[1]);
  }
  return 0;
}

bool KyrConfusionPropagationCrvCrv::GetConfusion() const {
  RequireRun("KyrConfusionPropagationCrvCrv::GetConfusion");
  return confused_;
}

int KyrConfusionPropagationCrvCrv::IndexOf(const KyrEdgeCurve* edgeCurve,
                                           const char* member) const {
  RequireRun(member);
  // A null edge curve never matches and raises the error. Side 0 is tried first, so it answers
  // when both first points share one edge curve.
  if (edgeCurve && edgeCurve == firsts_[0]->GetEdgeCurve()) return 0;
  if (edgeCurve && edgeCurve == firsts_[1]->GetEdgeCurve()) return 1;
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}

KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::GetConfusionEndOnCurve(
    const KyrEdgeCurve* edgeCurve) const {
  // Null after a run that found no confusion, so GetConfusion tells whether there is a point to
  // use.
  return ends_[IndexOf(edgeCurve, "KyrConfusionPropagationCrvCrv::GetConfusionEndOnCurve")];
}

KyrPointOnEdgeCurve* KyrConfusionPropagationCrvCrv::GetConfusionProjectionEndOnCurve(
    const KyrEdgeCurve* edgeCurve) const {
  return projectionEnds_[IndexOf(
      edgeCurve, "KyrConfusionPropagationCrvCrv::GetConfusionProjectionEndOnCurve")];
}
