/*
 * Runs a curve/curve confusion propagation between an edge and a gap, then answers its ends in
 * terms of the caller's own gap points. The constructor does the work: it obtains the gap's curve,
 * picks the two points that bound the propagation on it, and runs the operator. The queries then
 * read that operator. A null operator_ means that no curve could be made between the gap's ends,
 * and each query then falls back on the gap's ends or, for the projection on the edge, on a
 * point/curve inclusion.
 */
#include "KyrSubdGapEdgeConfusion.h"

#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrInclusionPtCrv.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdGapCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// Raises when the point has no parameter on the curve, so that a default parameter is not used as
// a position.
KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, KyrCurve* curve) {
  KyrCrvParam param;
  if (!point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

}  // namespace

KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::FirstPointOnGap(KyrSubdGapCurve* gapCurve,
                                                              KyrPointOnEdgeCurve* point,
                                                              int orientation) {
  if (!gapCurve || !point || !gapCurve->GetCurve()) KyrSubdBlockThrowInternalError();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  // Tested before the orientation is used, so a point already inside the gap wins over either end
  // of the curve.
  if (point->IsOnCurve(gapCurve->GetCurve())) return point;
  KyrPointOnEdgeCurve* first =
      orientation == 1 ? gapCurve->GetStartPoint() : gapCurve->GetEndPoint();
  if (!first) KyrSubdBlockThrowInternalError();
  return first;
}

// With orientation -1 the gap start sits at the curve's end, so the far point is the curve's start
// point.
KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::SecondPointOnGap(KyrSubdGapCurve* gapCurve,
                                                               int orientation) {
  if (!gapCurve) KyrSubdBlockThrowInternalError();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* second =
      orientation == 1 ? gapCurve->GetEndPoint() : gapCurve->GetStartPoint();
  if (!second) KyrSubdBlockThrowInternalError();
  return second;
}

// The session test comes first, so the parameters are not asked for outside a session; both cases
// end in the same error.
KyrSoftwareConfiguration* KyrSubdGapEdgeConfusion::SessionConfiguration() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration;
}

// The gap's curve is made on the first confusion along the gap and handed back at once, so that
// the caller owns it whatever happens next. A propagation along a curve given by the caller
// starts from the gap start itself when that point lies inside the gap already (it ended an
// earlier confusion there), else from the curve's own point at that end, as for a curve just
// made: the gap's ends lie on their neighbours' curves, where no propagation along the gap can
// place them.
KyrSubdGapEdgeConfusion::KyrSubdGapEdgeConfusion(
    KyrGeoFactory* factory, KyrPointOnEdgeCurve* edgeStart, KyrPointOnEdgeCurve* edgeEnd,
    KyrCurve* edgeCurve, KyrPointOnEdgeCurve* gapStart, KyrPointOnEdgeCurve* gapEnd,
    int orientation, KyrCurve* startCurve, KyrCurve* endCurve, const double& tolerance,
    KyrSubdGapCurve*& gapCurve)
    : factory_(factory),
      edgeStart_(edgeStart),
      edgeEnd_(edgeEnd),
      gapStart_(gapStart),
      gapEnd_(gapEnd),
      edgeCurve_(edgeCurve),
      startCurve_(startCurve),
      endCurve_(endCurve),
      gapCurve_(gapCurve),
      tolerance_(tolerance),
      orientation_(orientation) {
  // The start and end curves are not tested here: they serve to make a gap curve, and
  // KyrSubdCreateGapCurve raises when one is null.
  if (!factory || !edgeStart || !edgeEnd || !edgeCurve || !gapStart || !gapEnd)
    KyrSubdBlockThrowInternalError();
  if (!gapCurve_) {
    gapCurve_ = KyrSubdCreateGapCurve(factory, orientation, gapStart, startCurve, gapEnd, endCurve);
    gapCurve = gapCurve_;
  }
  // Leaves operator_ null, the state in which the queries answer without propagation.
  if (!gapCurve_) return;
  gapFirst_ = FirstPointOnGap(gapCurve_, gapStart, orientation);
  gapSecond_ = SecondPointOnGap(gapCurve_, orientation);
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  operator_ =
      KyrCreateConfusionPropagation(factory, configuration, edgeStart, edgeEnd, edgeCurve,
                                    gapFirst_, gapSecond_, gapCurve_->GetCurve(), tolerance_);
  // A constructor that throws does not get its destructor run, so the operator has to be released
  // here before the error goes on.
  try {
    operator_->Run();
  } catch (...) {
    RemoveConfusionPropagation(operator_);
    operator_ = nullptr;
    throw;
  }
}

// The points and curves are only forgotten, not released, because this class took no reference on
// them.
KyrSubdGapEdgeConfusion::~KyrSubdGapEdgeConfusion() {
  RemoveConfusionPropagation(operator_);
  operator_ = nullptr;
  gapCurve_ = nullptr;
  projectedEnd_ = gapFirst_ = gapSecond_ = nullptr;
  edgeStart_ = edgeEnd_ = gapStart_ = gapEnd_ = nullptr;
  edgeCurve_ = startCurve_ = endCurve_ = nullptr;
  factory_ = nullptr;
}

// Translates the propagation's bounds back to the gap's ends. With orientation -1, for example,
// gapFirst_ can be the curve's end point (parameter 1) and comes back as gapStart_. Points
// strictly between the bounds, and null, pass through unchanged.
KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::Mapped(KyrPointOnEdgeCurve* point) const {
  if (point && point == gapFirst_) return gapStart_;
  if (point && point == gapSecond_) return gapEnd_;
  return point;
}

// The start point is enough to find the edge curve, since KyrSubdCreateGapCurve puts both end
// points on the same one.
const KyrEdgeCurve* KyrSubdGapEdgeConfusion::GapEdgeCurve() const {
  KyrPointOnEdgeCurve* start = gapCurve_ ? gapCurve_->GetStartPoint() : nullptr;
  if (!start) KyrSubdBlockThrowInternalError();
  return start->GetEdgeCurve();
}

KyrSubdBoolean KyrSubdGapEdgeConfusion::IsConfused() const {
  if (!operator_) return KyrSubdBooleanTrue;
  return operator_->GetConfusion() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::GetConfusionEndOnCurve(
    const KyrEdgeCurve* edgeCurve) const {
  if (!operator_) return gapStart_;
  return operator_->GetConfusionEndOnCurve(edgeCurve);
}

KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::GetConfusionEndOnGap() const {
  if (!operator_) return gapEnd_;
  // The operator knows only the bounds it was given, so its answer goes through Mapped.
  return Mapped(operator_->GetConfusionEndOnCurve(GapEdgeCurve()));
}

// Without propagation the projection of the confusion on the edge is where the gap's far end
// falls on the tested stretch of the edge's curve, if it falls on it.
KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::GetProjectedEndOnCurve(KyrEdgeCurve* edgeCurve) {
  if (operator_) return operator_->GetConfusionProjectionEndOnCurve(edgeCurve);
  if (projectedEnd_) return projectedEnd_;
  if (!gapEnd_ || !endCurve_ || !edgeStart_ || !edgeEnd_ || !edgeCurve)
    KyrSubdBlockThrowInternalError();
  // The gap end is evaluated on endCurve_, the neighbour's curve that carries it, as there is no
  // gap curve in this case.
  const KyrMathPoint point = endCurve_->EvalPoint(ParamOn(gapEnd_, endCurve_));
  // Restricts the search to the tested stretch, so a foot elsewhere on the edge's curve does not
  // count.
  const KyrCrvLimits limits(ParamOn(edgeStart_, edgeCurve_), ParamOn(edgeEnd_, edgeCurve_));
  KyrInclusionPtCrv* inclusion = KyrCreateInclusion(factory_, SessionConfiguration(), point,
                                                    edgeCurve, edgeCurve_, tolerance_, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  try {
    // The limits have to be set before the run. Only the first solution is read; when there is
    // none, projectedEnd_ stays null and a later call searches again.
    inclusion->SetLimits(limits);
    inclusion->Run();
    inclusion->Beginning();
    if (inclusion->Next()) projectedEnd_ = inclusion->GetPointOnEdgeCurve();
  } catch (...) {
    // The inclusion is removed on both the failing and the normal path, as nothing else here would
    // free it.
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return projectedEnd_;
}

KyrPointOnEdgeCurve* KyrSubdGapEdgeConfusion::GetProjectedEndOnGap() const {
  if (!operator_) return gapEnd_;
  return Mapped(operator_->GetConfusionProjectionEndOnCurve(GapEdgeCurve()));
}
