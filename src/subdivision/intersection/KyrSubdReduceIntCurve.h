#pragma once

#include "KyrListPtrOf.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrIntersectionCurve;
class KyrMathInterval;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSubdEdge;
class KyrVqEdge;

/// A list of reduced intersection curves, one per interval, owned by the caller.
using KyrSubdReducedCurveList = KyrListPtrOf<KyrIntersectionCurve>;

/// Reduces the intersection curve `curve` to one piece per interval of `intervals` (`count` of
/// them) through the platform's intersection-curve reducer (skill 1). Answers a new list holding
/// exactly one reduced curve per interval, in interval order, or null when there is no curve, the
/// reducer fails or gives no result. A missing reducer or result is a null report. The intervals
/// stay the caller's; the reduced curves live in the factory.
KyrSubdReducedCurveList* KyrSubdReduceIntCurve(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrIntersectionCurve* curve, int count,
                                               KyrMathInterval* intervals);

/// The point of `curve` at the parameter that `point` has on its own edge curve: a reduced curve
/// keeps the parametrisation of the curve it reduces, so the point keeps its number.
KyrPointOnEdgeCurve* KyrSubdTransferPOECToCurve(KyrGeoFactory* factory, KyrPointOnEdgeCurve* point,
                                                KyrEdgeCurve* curve);

/// Moves the engine edge `edge` onto the p-curve of `pcurves` (`count` of them) that lies on the
/// surface of its own p-curve, its ends taking `start` and `end` in the order of their parameters
/// on it (a reversed edge keeps its orientation). Nothing for a null edge; an edge without ends
/// or p-curve, or a surface none of `pcurves` lies on, raises the engine internal error.
void KyrSubdMoveSubdEdgeToReducedCurve(KyrSubdEdge* edge, KyrPCurve* const* pcurves, int count,
                                       KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);

/// Moves each model edge of `edges` onto the reduced curve of the same index of `reduced` (both
/// `count` long), with its end points, its vertices' macro points and its engine edges (an
/// intersection edge with its four confusion limits).
void KyrSubdMoveEdgesToReducedCurves(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                     KyrVqEdge* const* edges, KyrIntersectionCurve* const* reduced,
                                     int count);
