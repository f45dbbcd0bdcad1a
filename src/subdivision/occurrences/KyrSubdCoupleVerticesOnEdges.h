#pragma once

class KyrSubdArrayEdgeP;
class KyrSubdVertex;

/// Couples the vertex `a` with the vertex `b` on the pairs of edges of `first` and `second`
/// (arrays of equal length; both vertices live, with a model vertex and a point): for each index
/// in order, `a` couples on first[i] when the point of first[i] nearest to it lies within the
/// tolerance (the largest of the factory resolution and the gaps of both model vertices): an
/// intersection vertex of a's model vertex is deposited there (a deposit beyond it is handed to
/// the garbage and the next pair is tried). Then `b` is coupled on second[i] the same way: when
/// it is, the two deposits are coupled (report rings joined, model vertices merged, one point)
/// and the answer is 1; when it is not (-1), a's deposit is isolated and handed to the garbage
/// and the walk goes on; any other answer is the engine internal error 0x2000d. -1 when no pair
/// couples.
int KyrSubdCoupleVerticesOnEdges(KyrSubdVertex* a, KyrSubdVertex* b, KyrSubdArrayEdgeP& first,
                                 KyrSubdArrayEdgeP& second);
