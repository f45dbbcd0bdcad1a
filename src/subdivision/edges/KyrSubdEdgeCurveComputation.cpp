/*
 * Keeps the data that describes an edge between two extremities, and computes the edge curve that
 * two curves share over given stretches. The record answers its per-extremity queries by turning
 * the extremity into a side, 0 or 1, and picking the field of that side. It owns one use count on
 * each of its two geometries, so copying, replacing and destroying must keep those counts
 * balanced. The free function does not use the record: it turns points into limits, orders them by
 * orientation, runs the platform operator once and gives back what it made on both the normal and
 * the error path.
 */
#include "KyrSubdEdgeCurveComputation.h"

#include <utility>

#include "KyrCrvParam.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrGeometricTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"

namespace {

void Hold(KyrPointOnEdgeCurve* point) {
  if (point) point->AddRef();
}

// The pointer is taken by reference so that the field itself becomes null: a second Drop on it
// does nothing, and a use count is given back only once.
void Drop(KyrPointOnEdgeCurve*& point) {
  if (point) point->Release();
  point = nullptr;
}

// The parameter of `point` on `curve`: a point on edge curve answers through its pairs, a point
// on a curve its own parameter (when it lies on that curve).
KyrCrvParam ParameterOf(KyrPoint* point, KyrCurve* curve) {
  KyrCrvParam param;
  // The edge-curve case comes first because such a point needs `curve` to select its parameter. A
  // null `point` fails both casts and ends in the internal error.
  if (auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point)) {
    if (!onEdgeCurve->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
    return param;
  }
  auto* onCurve = dynamic_cast<KyrPointOnCurve*>(point);
  if (!onCurve) KyrSubdBlockThrowInternalError();
  return onCurve->GetParam();
}

// An even number of reversals gives 1 and an odd one -1: (1, -1, -1) gives 1, (1, -1, 1) gives -1.
// One unset factor makes the whole answer unset, which the caller refuses when it sets the limits.
int OrientationProduct(int a, int b, int c) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset || c == KyrSubdBooleanUnset)
    return KyrSubdBooleanUnset;
  return a * b * c;
}

}  // namespace

KyrSubdEdgeCurveComputation::KyrSubdEdgeCurveComputation(KyrSubdOccurence* first,
                                                         KyrSubdOccurence* second)
    : first_(first), second_(second) {}

KyrSubdEdgeCurveComputation::KyrSubdEdgeCurveComputation(const KyrSubdEdgeCurveComputation& other)
    : first_(other.first_),
      second_(other.second_),
      edgeCurve_(other.edgeCurve_),
      computedEdgeCurve_(other.computedEdgeCurve_),
      auxiliaryCurve_(other.auxiliaryCurve_),
      firstGeometry_(other.firstGeometry_),
      secondGeometry_(other.secondGeometry_),
      referenceCurve_(other.referenceCurve_),
      firstHolder_(other.firstHolder_),
      secondHolder_(other.secondHolder_),
      firstResult_(other.firstResult_),
      secondResult_(other.secondResult_),
      receiving_(other.receiving_) {
  // The initialisers copied only the addresses; the copy needs use counts of its own because each
  // record's destructor releases one per geometry.
  Hold(firstGeometry_);
  Hold(secondGeometry_);
}

// A record whose two extremities are one object stood for a coincidence that made no edge: the
// vertices made for it that nothing took are collected here.
KyrSubdEdgeCurveComputation::~KyrSubdEdgeCurveComputation() {
  // Must be read before the extremities are cleared, since afterwards they would compare equal for
  // any record.
  const bool sameInputs = first_ == second_;
  first_ = second_ = nullptr;
  computedEdgeCurve_ = nullptr;
  auxiliaryCurve_ = nullptr;
  Drop(firstGeometry_);
  Drop(secondGeometry_);
  edgeCurve_ = nullptr;
  referenceCurve_ = nullptr;
  firstHolder_ = secondHolder_ = nullptr;
  if (sameInputs) {
    for (KyrSubdVertex* vertex : {firstResult_, secondResult_}) {
      if (!vertex) continue;
      KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
      // Only an intersection vertex whose free state is exactly TRUE goes on to be collected; any
      // other vertex is left in place.
      if (!iv || iv->IsFree() != KyrSubdBooleanTrue) continue;
      vertex->Isolate();
      KyrSubdOccurence* collected = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  firstResult_ = secondResult_ = nullptr;
}

// When both extremities are the same object the first test wins and the side is 0: the holder,
// result and geometry queries then answer from the first fields, and GetOtherInput answers that
// same object.
int KyrSubdEdgeCurveComputation::SideOf(KyrSubdOccurence* extremity) const {
  if (extremity == first_) return 0;
  if (extremity == second_) return 1;
  KyrSubdBlockThrowInternalError();
}

KyrSubdOccurence* KyrSubdEdgeCurveComputation::GetOtherInput(KyrSubdOccurence* extremity) const {
  return SideOf(extremity) == 0 ? second_ : first_;
}

KyrSubdEdge* KyrSubdEdgeCurveComputation::GetHolderFor(KyrSubdOccurence* extremity) const {
  return SideOf(extremity) == 0 ? firstHolder_ : secondHolder_;
}

KyrSubdVertex* KyrSubdEdgeCurveComputation::GetResultFor(KyrSubdOccurence* extremity) const {
  return SideOf(extremity) == 0 ? firstResult_ : secondResult_;
}

KyrPointOnEdgeCurve* KyrSubdEdgeCurveComputation::GetGeometryFor(
    KyrSubdOccurence* extremity) const {
  return SideOf(extremity) == 0 ? firstGeometry_ : secondGeometry_;
}

void KyrSubdEdgeCurveComputation::GetResults(KyrSubdVertex*& first,
                                             KyrSubdVertex*& second) const {
  first = firstResult_;
  second = secondResult_;
}

void KyrSubdEdgeCurveComputation::SetFirstGeometry(KyrPointOnEdgeCurve* point) {
  // Setting the point already held must do nothing: dropping it first could give up its last use
  // count and destroy it before Hold takes a new one.
  if (point == firstGeometry_) return;
  Drop(firstGeometry_);
  firstGeometry_ = point;
  Hold(point);
}

void KyrSubdEdgeCurveComputation::SetSecondGeometry(KyrPointOnEdgeCurve* point) {
  if (point == secondGeometry_) return;
  Drop(secondGeometry_);
  secondGeometry_ = point;
  Hold(point);
}

// The operator runs on the supports when both are p-curves (the edge curve then merges the two
// given curves over them), on the curves otherwise; the limits are ordered so that the start of
// one stretch stands where the start of the other does.
KyrEdgeCurve* KyrSubdComputeEdgeCurve(int mode, KyrCurve* curveA, KyrCurve* curveB,
                                      KyrCurve* supportA, KyrCurve* supportB, KyrPoint* startA,
                                      KyrPoint* endA, KyrPoint* startB, KyrPoint* endB,
                                      double tolerance, KyrSubdBoolean relativeOrientation,
                                      KyrSubdBoolean orientationA, KyrSubdBoolean orientationB,
                                      int wantResult, KyrSubdBoolean* found, void* testArgument,
                                      void** result, KyrSubdBoolean* diagnostic) {
  if (!curveA || !curveB || !supportA || !supportB || !startA || !endA || !startB || !endB)
    KyrSubdBlockThrowInternalError();
  const bool testMode = mode == KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = nullptr;
  // The session's configuration is borrowed and leaves `made` null. One created here is remembered
  // in `made`, so that only it is released at the end.
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (parameters) configuration = parameters->_SoftwareConfiguration;
  }
  KyrSoftwareConfiguration* made = nullptr;
  if (!configuration) configuration = made = new KyrSoftwareConfiguration(11);
  KyrEdgeCurveComputationCx2* computation = nullptr;
  KyrEdgeCurve* computed = nullptr;
  try {
    KyrGeoFactory* factory = GetFactory();
    int orientation = relativeOrientation;
    KyrCrvParam limits[4];
    // One p-curve support is not enough: a mixed pair takes the branch that works on the curves.
    const bool onPCurves = supportA->IsATypeOf(KyrGeometricTypes::kPCurve) &&
                           supportB->IsATypeOf(KyrGeometricTypes::kPCurve);
    if (onPCurves) {
      computation = KyrCreateEdgeCurveComputation(factory, configuration, supportA, supportB);
      if (!computation) KyrSubdBlockThrowInternalError();
      computation->SetEdgeCurves(curveA, curveB);
      // The limits are read on the supports with the points in the order given, so both curve
      // senses have to enter the orientation. With relative 1, A -1 and B 1 the product is -1, and
      // the limits of B are exchanged below.
      orientation = OrientationProduct(relativeOrientation, orientationA, orientationB);
      limits[0] = ParameterOf(startA, supportA);
      limits[1] = ParameterOf(endA, supportA);
      limits[2] = ParameterOf(startB, supportB);
      limits[3] = ParameterOf(endB, supportB);
    } else {
      computation = KyrCreateEdgeCurveComputation(factory, configuration, curveA, curveB);
      if (!computation) KyrSubdBlockThrowInternalError();
      if (orientationA != KyrSubdBooleanTrue && orientationA != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError();
      if (orientationB != KyrSubdBooleanTrue && orientationB != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError();
      // Here the curve senses are absorbed by swapping the points, which leaves only the relative
      // orientation. For A reversed with parameters 2 to 5, B direct with 10 to 20 and relative
      // orientation -1, the limits start as 5, 2, 10, 20 and are passed as 5, 2, 20, 10.
      if (orientationA == KyrSubdBooleanFalse) std::swap(startA, endA);
      if (orientationB == KyrSubdBooleanFalse) std::swap(startB, endB);
      limits[0] = ParameterOf(startA, curveA);
      limits[1] = ParameterOf(endA, curveA);
      limits[2] = ParameterOf(startB, curveB);
      limits[3] = ParameterOf(endB, curveB);
    }
    // Only the stretch of B is ever turned round; A keeps its order. An unset orientation matches
    // neither case and raises the error.
    if (orientation == KyrSubdBooleanTrue)
      computation->SetLimits(limits[0], limits[1], limits[2], limits[3]);
    else if (orientation == KyrSubdBooleanFalse)
      computation->SetLimits(limits[0], limits[1], limits[3], limits[2]);
    else
      KyrSubdBlockThrowInternalError();
    if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      if (parameters && parameters->_OperationType == KyrSubdOperationSewing)
        computation->SetLayDownMode(1);
    }
    // The modes and the tolerance must be set before Run, which takes no arguments.
    if (testMode) computation->SetTestMode(1);
    computation->SetTolerance(tolerance);
    computation->Run();
    const bool degenerate =
        computation->GetDiagnostic() == KyrEdgeCurveComputationCx2::kDiagnosticDegenerate;
    if (testMode) {
      // The test answers whether a shared curve exists; the curve itself is handed back only
      // through the result object, never as the answer.
      if (computation->Test(testArgument)) {
        if (found) *found = KyrSubdBooleanTrue;
        // The caller's `result` is written only on request here, but is cleared below whatever the
        // flag when no curve exists.
        if (result && wantResult == 1) *result = computation->GetResultObject();
        if (diagnostic) *diagnostic = KyrSubdBooleanFalse;
      } else {
        if (found) *found = KyrSubdBooleanFalse;
        if (result) *result = nullptr;
        if (diagnostic) *diagnostic = degenerate ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      }
    } else {
      computed = computation->GetEdgeCurve();
      // The degenerate diagnostic counts only when no curve came back; a curve that was found
      // gives FALSE.
      if (diagnostic)
        *diagnostic = !computed && degenerate ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    }
  } catch (...) {
    // The error may come before the operator exists, for instance from a parameter or factory
    // call, hence the null test.
    if (computation) computation->Remove();
    if (made) made->Release();
    throw;
  }
  computation->Remove();
  if (made) made->Release();
  // Still null in the test mode, where `computed` is never assigned.
  return computed;
}
