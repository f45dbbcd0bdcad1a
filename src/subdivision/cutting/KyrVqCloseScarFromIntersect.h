#pragma once

// A step of the closing of scars after a shell/shell intersection
// (KyrVqVertex::CloseScarFromIntersect).

class KyrSubdArrayIntersectionVertexP;

/// Removes from `vertices`, keeping the order of the others, every intersection vertex that
/// lies on an edge curve whose model edge has three or more edge-curve occurrences (a
/// non-manifold edge). A vertex without container, with a dead one or with one that is no edge
/// curve stays. A null occurrence of such a model edge raises 0x2000d.
void KyrSubdRemoveIVsOnNonManifoldEdges(KyrSubdArrayIntersectionVertexP& vertices);
