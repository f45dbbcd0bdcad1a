#pragma once

class KyrSubdArrayEdgeP;
class KyrSubdVertex;

/// Couples the vertex `a` with the vertex `b` on the pairs of edges of `first` and `second`
/// (arrays of equal length): for each index in order, when `a` couples on first[i], `b` is
/// coupled on second[i]; answers 1 when one pair couples, -1 when none does. When the coupling
/// of `b` answers -1, the vertex made for `a` is isolated and collected and the walk goes on;
/// any other answer is the engine internal error 0x2000d.
///
/// Not built yet: the coupling of a vertex on an engine edge that each step asks for has no
/// description of its own, so the walk stops at the not-yet-built marker.
int KyrSubdCoupleVerticesOnEdges(KyrSubdVertex* a, KyrSubdVertex* b, KyrSubdArrayEdgeP& first,
                                 KyrSubdArrayEdgeP& second);
