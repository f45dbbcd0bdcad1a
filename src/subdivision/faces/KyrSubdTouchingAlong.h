#pragma once

// Whether the other operand of a union or a difference touches a face along a chain of engine
// edges that parts nothing, so that the chain stays an edge of both operands' faces. Shared by
// the decomposition graph (a dead-end bar) and the homogenisation of cuttings on the boundary (a
// cutting in a dead end there), which must read one contact alike.

#include <vector>

class KyrSubdEdge;
class KyrSubdFace;

/// Whether the other operand touches `face` along the chain of `edges` (the first one gives the
/// chain's middle) as the operation keeps both faces: from outside in a union (`difference`
/// false), one body inside the other in a difference. Whatever cannot be told answers true in a
/// union and false in a difference.
bool KyrSubdTouchesAlongEdges(KyrSubdFace* face, const std::vector<KyrSubdEdge*>& edges,
                              bool difference);
