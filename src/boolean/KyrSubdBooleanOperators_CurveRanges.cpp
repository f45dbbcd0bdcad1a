// Parameter ranges on a curve for the substitution of face borders: whether an engine edge lies
// inside a range, the ends of a model edge ordered along a curve. The loop construction from
// curves, the occurrence walks and the container changes that the same substitution uses are
// owed.

#include "KyrSubdBooleanOperators_CurveRanges.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The point on an edge curve that the live engine vertex `vertex` rests on, with its parameter
// on `curve` in `param`; any missing link is an internal error.
KyrPointOnEdgeCurve* PointOf(KyrSubdBoundingVertex* vertex, KyrCurve* curve, KyrCrvParam& param) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return point;
}

}  // namespace

bool KyrSubdBooleanOperators::IsEdgeInCurveRange(double tolerance, KyrSubdEdge* edge,
                                                 KyrCurve* curve, const KyrCrvParam& low,
                                                 const KyrCrvParam& high,
                                                 const KyrMathPoint* lowPoint,
                                                 const KyrMathPoint* highPoint) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  const KyrMathPoint atA = PointOf(edge->GetStart(), curve, a)->GetMathPoint();
  const KyrMathPoint atB = PointOf(edge->GetEnd(), curve, b)->GetMathPoint();
  // A parameter is confused with a bound within half the range's length.
  const double half = std::fabs(high.GetParam() - low.GetParam()) / 2;
  return KyrSubdCrvParamLessOrEqual(tolerance, a, high, &atA, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, b, high, &atB, highPoint, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, a, lowPoint, &atA, half) &&
         KyrSubdCrvParamLessOrEqual(tolerance, low, b, lowPoint, &atB, half);
}

void KyrSubdBooleanOperators::GetOrderedEdgeEnds(KyrVqEdge* edge, KyrCurve* curve,
                                                 double tolerance, KyrVqVertex** lowVertex,
                                                 KyrVqVertex** highVertex,
                                                 KyrPointOnEdgeCurve** lowPoint,
                                                 KyrPointOnEdgeCurve** highPoint,
                                                 KyrCrvParam* lowParam, KyrCrvParam* highParam,
                                                 double maxGap, bool strict) {
  if (!edge || !curve) KyrSubdBlockThrowInternalError();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* endPoint = edge->GetEndPointOnEdgeCurve();
  if (!start || !end || !startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrCrvParam a, b;
  if (!startPoint->GetParam(curve, a) || !endPoint->GetParam(curve, b))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint atA = startPoint->GetMathPoint();
  const KyrMathPoint atB = endPoint->GetMathPoint();
  bool startIsLow = false;
  if (KyrSubdCrvParamStrictlyLess(tolerance, a, b, &atA, &atB, maxGap)) {
    startIsLow = true;
  } else if (!KyrSubdCrvParamStrictlyLess(tolerance, b, a, &atB, &atA, maxGap) && strict) {
    // Two ends at one place have no order.
    KyrSubdBlockThrowInternalError();
  }
  if (lowVertex) *lowVertex = startIsLow ? start : end;
  if (highVertex) *highVertex = startIsLow ? end : start;
  if (lowPoint) *lowPoint = startIsLow ? startPoint : endPoint;
  if (highPoint) *highPoint = startIsLow ? endPoint : startPoint;
  if (lowParam) *lowParam = startIsLow ? a : b;
  if (highParam) *highParam = startIsLow ? b : a;
}

void KyrSubdBooleanOperators::FindEdgesInCurveRange(
    double, KyrAdaptiveHashTable*, KyrCurve*, const KyrCrvParam&, const KyrCrvParam&,
    const KyrMathPoint*, const KyrMathPoint*, KyrListPtrKyrEdge&, KyrAdaptiveHashTable*,
    KyrVqVertex**, KyrVqVertex**, KyrPointOnEdgeCurve**, KyrPointOnEdgeCurve**, KyrCrvParam*,
    KyrCrvParam*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FindEdgesInCurveRange");
}

void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(
    KyrSoftwareConfiguration*, KyrVqLoop*, const KyrSubdArrayCurveP* const*, int,
    KyrSubdArrayPCurveP&, KyrSubdArrayBoolean&, double, KyrSubdArrayArrayOccurencePP*,
    KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists");
}

void KyrSubdBooleanOperators::FillLoopWithEdgesFromCurves(KyrVqLoop*, KyrSubdArrayCurveP&,
                                                          KyrSubdArrayPCurveP&,
                                                          KyrSubdArrayBoolean&, double,
                                                          HashTableAssocList*,
                                                          KyrSubdArrayArrayOccurencePP*,
                                                          KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillLoopWithEdgesFromCurves");
}

void KyrSubdBooleanOperators::FillEdgeWithVertices(double, KyrSubdArrayOccurenceP*, KyrSubdEdge*,
                                                   KyrCurve*, KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FillEdgeWithVertices");
}

void KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell(KyrVqCell*, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell");
}

void KyrSubdBooleanOperators::GetAllLinkedOccurrences(KyrSubdOccurence*,
                                                      KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::GetAllLinkedOccurrences");
}

void KyrSubdBooleanOperators::_CollectOccurenceContainers(KyrVqCell*, int,
                                                          KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::_CollectOccurenceContainers");
}

KyrSubdEdge* KyrSubdBooleanOperators::FollowEdgeChain(KyrSubdEdge*, KyrVqCell*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*,
                                                      KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FollowEdgeChain");
}

KyrSubdArrayArrayOccurencePP* KyrSubdBooleanOperators::RetrieveBorderSubstitutionOccurences(
    KyrSubdArrayArrayOccurencePP*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RetrieveBorderSubstitutionOccurences");
}

void KyrSubdBooleanOperators::ChangeContainerOfAllContents(KyrSoftwareConfiguration*, double,
                                                           KyrSubdArrayArrayOccurencePP*,
                                                           HashTableAssocList*,
                                                           KyrSubdArrayPCurveP&,
                                                           KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::ChangeContainerOfAllContents");
}

void KyrSubdBooleanOperators::ChangeContainerOfContent(KyrSoftwareConfiguration*, double,
                                                       KyrSubdOccurence*, HashTableAssocList*,
                                                       KyrPCurve*, KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::ChangeContainerOfContent");
}

KyrShell* KyrSubdBooleanOperators::CreateOneFaceShellCutByEdges(KyrGeoFactory*,
                                                                KyrSoftwareConfiguration*,
                                                                KyrSurface*, KyrListPtrKyrEdge&,
                                                                KyrBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateOneFaceShellCutByEdges");
}

KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateOrderedIntersectionEdge(KyrVqEdge*,
                                                                                KyrSubdFace*,
                                                                                KyrPCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateOrderedIntersectionEdge");
}

int KyrSubdBooleanOperators::EdgesCoverCurveSegment(double, KyrCurve*, const KyrCrvParam&,
                                                    const KyrCrvParam&, KyrPointOnEdgeCurve*,
                                                    KyrPointOnEdgeCurve*, KyrSubdArrayVqEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::EdgesCoverCurveSegment");
}
