#pragma once

// The engine's joins of the compatible road of two bodies without volume domain: the
// intersection of the bodies held by the pieces of their simplified compatible, and the
// intersection kernel that makes the cells gathered in one body cut each other.

#include <vector>

class KyrGeoFactory;
class KyrSubdArrayOccurenceP;
class KyrSubdBoundingEdge;
class KyrVqBody;
class KyrVqEdge;
class KyrVqShell;

/// The shells of a list that border one edge: one entry per engine bounding edge of the edge and
/// side, with the bounding edge through which the shell was found.
struct KyrSubdEdgeShells {
  KyrVqEdge* edge;
  std::vector<KyrVqShell*> shells;
  std::vector<KyrSubdBoundingEdge*> uses;
};

/// For each edge of `edges` (each once, in order) the shells of `shells` that border it; an edge
/// bordered fewer than twice is left out. A null edge is the engine internal error (0x2000d).
std::vector<KyrSubdEdgeShells> KyrSubdMapEdgesToShells(const std::vector<KyrVqShell*>& shells,
                                                       const std::vector<KyrVqEdge*>& edges);

/// Merges the shells of `body` that meet along `edges`: a pair of shells that meets along edges
/// with one relative orientation of its faces (and that no third shell confuses) becomes one,
/// the faces of the second added to the first (inverted when the faces lie on the same side of
/// the edge); the emptied shells leave the body and the factory. A missing factory or body, or a
/// pair to merge whose orientation is undetermined, is the engine internal error (0x2000d).
void KyrSubdMergeShellsAlongEdges(KyrGeoFactory* factory, KyrVqBody* body,
                                  const std::vector<KyrVqEdge*>& edges);

/// The intersection body of the pieces of a simplified compatible: the first multi-volume of
/// each array (the first operand's pieces, the second's, the shared part) gives the result, in
/// the session parameters' body, its shells (the skins of the first two pieces that lie in or on
/// the other operand, merged along their scars), its wires (the edges common to both operands,
/// the free wire edges of one that lie in or on a volume of the other, and the result edges that
/// continue them) and its vertices in volume. All three arrays empty, or no body in the session
/// parameters, is the engine internal error (0x2000d); after a failure the last shell, the first
/// and last wires and the last vertex in volume made leave the factory.
void KyrSubdBuildBodyIntersection(KyrSubdArrayOccurenceP& first, KyrSubdArrayOccurenceP& second,
                                  KyrSubdArrayOccurenceP& third);

/// The clash form's join: the intersection of the bodies held by the multi-volumes of `a`, `b`
/// and `c` (the pieces of the simplified compatible), built into the session parameters' result
/// body (KyrSubdBuildBodyIntersection).
void KyrSubdIntersectBodies(KyrSubdArrayOccurenceP& a, KyrSubdArrayOccurenceP& b,
                            KyrSubdArrayOccurenceP& c);

/// The intersection kernel of the shell and wire intersections, run on `body` alone with
/// `work` as the session's work-occurrence array while it runs: the scars of the occurrences
/// are completed (closed on free edges, dangling chains dropped) and their chains built into
/// wires of `body` (KyrSubdIntersectWiresAndShells); `count` receives the number of bars in
/// chains. No body or no configuration in the session parameters is the engine internal error
/// (0x2000d); errors of the steps reach the caller, the previous work array put back.
void KyrSubdIntersectKernel(KyrVqBody* body, KyrSubdArrayOccurenceP* work, int& count);
