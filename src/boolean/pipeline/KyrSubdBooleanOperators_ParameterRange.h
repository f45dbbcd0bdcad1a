#pragma once

#include "KyrCrvParam.h"

class KyrOrxHashTable;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSubdArrayVqEdgeP;
class KyrVqVertex;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanOperators_ParameterRange.cpp: model edges along a stretch of a p-curve.

/// Appends to `out` each Vq edge of `edges` whose edge curve holds `pcurve`, that has an end
/// among `validVertices` (every end counts without a table), and whose two ends lie between
/// `start` and `end` or are one place with them (points within `tolerance`, parameters within
/// half the range). `lowest` and `highest` receive the lowest and highest valid extremity of
/// the edges taken (vertex, parameter, point), untouched when none is taken.
void CollectEdgesInParameterRange(double tolerance, KyrOrxHashTable& edges, KyrPCurve* pcurve,
                                  const KyrCrvParam& start, const KyrCrvParam& end,
                                  KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint,
                                  KyrSubdArrayVqEdgeP& out, KyrOrxHashTable* validVertices,
                                  KyrVqVertex*& lowestVertex, KyrCrvParam& lowest,
                                  KyrPointOnEdgeCurve*& lowestPoint, KyrVqVertex*& highestVertex,
                                  KyrCrvParam& highest, KyrPointOnEdgeCurve*& highestPoint);

/// Whether `edges` cover the stretch of `pcurve` from `low` to `high` without a gap (ends one
/// place within `resolution`).
bool EdgesCoverParameterRange(double resolution, KyrPCurve* pcurve, const KyrCrvParam& low,
                              const KyrCrvParam& high, KyrPointOnEdgeCurve* lowPoint,
                              KyrPointOnEdgeCurve* highPoint, KyrSubdArrayVqEdgeP& edges);

}  // namespace KyrSubdBooleanOperators
