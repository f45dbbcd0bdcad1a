#pragma once

// A step of the closing of scars after a shell/shell intersection
// (KyrVqVertex::CloseScarFromIntersect).

class KyrSubdArrayIntersectionVertexP;

/// Removes from `vertices`, keeping the order of the others, every intersection vertex that
/// lies on an edge curve whose model edge has three or more edge-curve occurrences (a
/// non-manifold edge). A vertex without container, with a dead one or with one that is no edge
/// curve stays. A null occurrence of such a model edge raises 0x2000d.
void KyrSubdRemoveIVsOnNonManifoldEdges(KyrSubdArrayIntersectionVertexP& vertices);

class KyrSubdBoundingVertex;
class KyrSubdIntersectionVertex;
class KyrVqShell;
class KyrVqVertex;

/// The crossing search of the second pass at the intersection vertex `vertex` (null raises
/// 0x2000d) of the model vertex `model`, on the side of shell `shell` (`other` the other shell):
/// where a scar edge around the vertex passes, inside the gap to its adjacent edge on `shell`,
/// near an edge of a loop of the face that holds the partner of the vertex's intersection edge,
/// a pair of twin intersection vertices is made, one on each edge. The one on the scar edge is
/// appended to `created` unless it stands where `vertex` stands. `opposite`, when unset, becomes
/// the far extremity of the vertex's intersection edge.
void KyrSubdSearchScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                                KyrVqShell* shell, KyrVqShell* other,
                                KyrSubdArrayIntersectionVertexP& created,
                                KyrSubdBoundingVertex*& opposite);

/// The pruning of the crossing search: from the last vertex of `created` down to index `from`,
/// a vertex made where `vertex` stands leaves the array and is destroyed: on the same container
/// when both lie on vertices; otherwise near it (IsNearVertex) while its class brings `model` no
/// new cutting face outside `shell`.
void KyrSubdPruneScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                               KyrVqShell* shell, KyrSubdArrayIntersectionVertexP& created,
                               int from);

/// Destroys a vertex made by the crossing search, with its twin and the vertices their report
/// links name.
void KyrSubdDestroyCrossingVertex(KyrSubdIntersectionVertex* vertex);

/// The end of a side: from the last vertex of `created` to the first, a vertex whose class, or
/// whose twin's class, is `end` stays (its class's intersection vertices are appended to
/// `vertices` when given); every other one is destroyed and its slot cleared.
void KyrSubdEndScarSide(KyrSubdArrayIntersectionVertexP& created, KyrVqVertex* end,
                        KyrSubdArrayIntersectionVertexP* vertices);
