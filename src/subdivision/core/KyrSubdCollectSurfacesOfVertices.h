#pragma once

class KyrAdaptiveHashTable;

/// Adds to `surfaces` the surfaces that carry the geometry of the vertices of `vertices` (public
/// vertices, `KyrVertex*`): the surface of each point on a surface among the vertex's points
/// (the points of its macro point, or its point itself), and the surface of each p-curve of the
/// edge curve of each of its points on an edge curve. Each surface is added once; entries that
/// are no vertex, or vertices without geometry, add nothing.
void KyrSubdCollectSurfacesOfVertices(const KyrAdaptiveHashTable& vertices,
                                      KyrAdaptiveHashTable& surfaces);
