/*
 * Compares two ends of edge curves by passing both parameters and both space points to the boolean
 * operators' tolerance tests. Ends read from an edge carry only value-initialized parameters, so
 * these must be set before comparing.
 */
#include "KyrSubdCurveEnd.h"

#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqEdge.h"

// Both ends must hold a point, which is dereferenced here; the vertices play no part, so ends at
// different vertices can still be confused.
bool KyrSubdCurveEndsConfused(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                              double gap) {
  const KyrMathPoint pa = a.point->GetMathPoint();
  const KyrMathPoint pb = b.point->GetMathPoint();
  return KyrSubdCrvParamsAreConfused(tolerance, a.param, b.param, &pa, &pb, gap);
}

bool KyrSubdCurveEndAtMost(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                           double gap) {
  const KyrMathPoint pa = a.point->GetMathPoint();
  const KyrMathPoint pb = b.point->GetMathPoint();
  return KyrSubdCrvParamLessOrEqual(tolerance, a.param, b.param, &pa, &pb, gap);
}

bool KyrSubdCurveEndBefore(double tolerance, const KyrSubdCurveEnd& a, const KyrSubdCurveEnd& b,
                           double gap) {
  const KyrMathPoint pa = a.point->GetMathPoint();
  const KyrMathPoint pb = b.point->GetMathPoint();
  return KyrSubdCrvParamStrictlyLess(tolerance, a.param, b.param, &pa, &pb, gap);
}

bool KyrSubdEdgeEnds(KyrVqEdge* edge, KyrSubdCurveEnd& first, KyrSubdCurveEnd& second) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  // Tested before either output is written, so on false both keep their former values.
  if (!start || !end || !startPoint || !endPoint) return false;
  // The empty braces reset param, dropping a parameter stored there earlier.
  first = KyrSubdCurveEnd{start, startPoint, {}};
  second = KyrSubdCurveEnd{end, endPoint, {}};
  return true;
}
