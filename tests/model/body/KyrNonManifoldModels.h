#pragma once

#include <vector>

#include "KyrTestBrep.h"

class KyrVqBody;
class KyrVqFace;
class KyrVqVertex;

/// Models of the non-manifold tests beyond the shared fixtures, made with a KyrTestBrep.
namespace KyrNonManifoldModels {
/// Two unit cubes [0, 1]^3 and [1, 2]^3 touching only at the vertex (1, 1, 1): one lump of two
/// volumes, each with its own closed shell of six faces (first cube's faces first).
KyrTestBrep::Solid MakeCubesTouchingAtVertex(KyrTestBrep& brep);
/// Gives every topology reached downwards from `body` a distinct persistent tag from 1, in the
/// order of the walk (the fan test of vertices sorts by tags).
void TagAll(KyrVqBody* body);
}  // namespace KyrNonManifoldModels
