#pragma once

class KyrBody;
class KyrMathPoint;
class KyrVqEdge;
class KyrVqVertex;

/// The geometric helpers of the orientation rules of the compatible results.
namespace KyrCompatibleInvertRules {
/// The point order of the rules: by x, then y, then z, a coordinate being greater when it
/// exceeds the other by more than `tolerance`; 1 a after b, -1 before, 0 equal within tolerance.
int ComparePoints(const KyrMathPoint& a, const KyrMathPoint& b, double tolerance);
/// The point of a vertex: its point geometry, else its estimated centre (the origin for null).
KyrMathPoint VertexPoint(KyrVqVertex* vertex);
/// The point of the edge's curve halfway between the parameters of its vertices; false (nothing
/// written) for a null edge or one without curve or points on it.
bool EdgeMiddle(KyrVqEdge* edge, KyrMathPoint& middle);
/// The resolution of the factory of `body` (the default resolution without one).
double Resolution(KyrBody* body);
}  // namespace KyrCompatibleInvertRules
