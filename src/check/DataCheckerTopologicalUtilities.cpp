/*
 * Measures an edge by successive estimates and stops at the first one that settles the comparison
 * with the threshold. The chord and the two-segment path cannot be longer than the curve between
 * the same ends, so either one above the threshold proves that the edge is too.
 */
#include "DataCheckerTopologicalUtilities.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrVertex.h"

double DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(KyrEdge* edge,
                                                                       double threshold) {
  if (!edge) return -1.0;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  if (!start || !end) return -1.0;
  KyrPoint* startPoint = start->GetPoint();
  KyrPoint* endPoint = end->GetPoint();
  if (!startPoint || !endPoint) return -1.0;
  const KyrMathPoint p1 = startPoint->GetMathPoint();
  const KyrMathPoint p2 = endPoint->GetMathPoint();

  // Squares are compared so that the root is taken only for a value that is returned: with
  // threshold 0.1, a square of 0.04 exceeds 0.01 and answers 0.2.
  const double square = p1.SquareDistanceTo(p2);
  if (square > threshold * threshold) return std::sqrt(square);

  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) return -1.0;
  KyrCrvParam a, b;
  edge->GetVerticesParamsOnEdgeCurve(&a, &b);
  if (a == b) return std::sqrt(square);

  KyrCrvParam middle;
  middle.SetParam(0.5, a, b);
  const KyrMathPoint m = curve->EvalPoint(middle);
  // On a half circle of radius 1 the chord is 2 and the two segments add up to about 2.83, against
  // a true length of about 3.14. With threshold 2.5 the chord does not settle it, but this sum
  // does.
  const double twoSegments = std::fabs(p1.DistanceTo(m)) + std::fabs(m.DistanceTo(p2));
  if (twoSegments > threshold) return twoSegments;

  KyrMassProperties1D properties(nullptr, curve);
  const double rough = properties.GetRoughLengthFromParams(a, b);
  // The rough length is trusted only beyond a 5 percent margin: with threshold 0.1, a rough 0.103
  // is not above 0.105 and the precise length is computed.
  if (rough > 1.05 * threshold) return rough;
  return properties.GetLengthFromParams(a, b);
}
