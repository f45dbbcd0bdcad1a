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

/// The edges of `body` at `vertex`, each once, starting with `start` when it is one of them;
/// `face` is the face the walk starts on. The propagation turns around the vertex with these;
/// the radial iterator of the traversal utilities orders them around the vertex, which the
/// propagations do not need: they count candidates and stop on the first curvature jump.
std::vector<KyrSharpnessRadialCell> KyrSharpnessCellsAroundVertex(KyrVertex* vertex, KyrBody* body,
                                                                  KyrEdge* start, KyrFace* face);

/// Whether the surfaces of `a` and `b` are the same geometry under the identity: the same
/// object, or two planes that coincide within the factory's resolution. Other kinds of surface
/// are the same only as one object.
bool KyrSharpnessSameSurfaces(KyrFace* a, KyrFace* b);
