#pragma once

// The cells around a vertex that the edge propagations turn through, and the sameness of two
// faces' surfaces.

#include <vector>

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrVertex;

/// A cell met around a vertex and the domain through which it is reached (null when not told).
struct KyrSharpnessRadialCell {
  KyrCell* cell = nullptr;
  KyrDomain* domain = nullptr;
};

/// The cells of `body` around `vertex` that the propagations turn through, with the domain
/// through which each is reached: the radial iterator of the vertex (KyrVertexIterator, started
/// at `start` on `face`) when the traversal utilities hold it; otherwise the edges at the
/// vertex, each once, `start` first, without domain. The propagations count candidates and stop
/// on the first curvature jump, which the order does not change on planar bodies.
std::vector<KyrSharpnessRadialCell> KyrSharpnessCellsAroundVertex(KyrVertex* vertex, KyrBody* body,
                                                                  KyrEdge* start, KyrFace* face);

/// Whether the surfaces of `a` and `b` are the same geometry under the identity: the same
/// object, or two planes that coincide within the factory's resolution. Other kinds of surface
/// are the same only as one object.
bool KyrSharpnessSameSurfaces(KyrFace* a, KyrFace* b);
