#pragma once

// The making of one model edge with its two vertices from an edge curve, a p-curve on a surface,
// two surface parameters or a curve between given vertices (KyrSubdCreateEdge.cpp).

class KyrBody;
class KyrCurve;
class KyrEdge;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSurParam;
class KyrSurface;
class KyrVertex;

/// A new edge on `curve` with `orientation` from a vertex at `start` to a vertex at `end`, made
/// in `body` (a new body of `factory` when null): each vertex's point is a new macro point of
/// its point on the edge curve, and each records that point on the edge (start side +1, end
/// side -1). A missing factory, a body that cannot be made or resolved, or cells that cannot be
/// made: the engine internal error 0x2000d.
KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrEdgeCurve* curve, short orientation,
                    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrBody* body);
/// A new edge on the p-line of `surface` from `start` to `end` (made by `factory`), as the
/// p-curve form builds it. A missing factory or a p-line the factory refuses: 0x2000d.
KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrSurface* surface, const KyrSurParam& start,
                    const KyrSurParam& end, KyrBody* body);
/// A new edge on a new simple edge curve of `pcurve` alone (orientation +1), with `pcurve` as
/// its geometry on `surface`'s support between two new vertices at the p-curve's start and end
/// (t = 0 and 1 on a p-line, the curve's limits otherwise), made in `body` (a new body of
/// `factory` when null). The vertices do not record their points on the edge. A missing
/// factory or p-curve, or anything that cannot be made: the engine internal error 0x2000d.
KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrSurface* surface, KyrPCurve* pcurve, KyrBody* body);
/// A new edge of `body` on a new simple edge curve of `curve` (orientation +1), from `start` to
/// `end`: a missing vertex is made in `body` on a new macro point; each vertex's point receives
/// the new point on the edge curve at the curve's start (end) limit, which the edge records as
/// its vertex's point (start side +1, end side -1). A missing factory, curve or body, a given
/// vertex whose point is no macro point, or anything that cannot be made: the engine internal
/// error 0x2000d.
KyrEdge* CreateEdge(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body, KyrVertex* start,
                    KyrVertex* end);
