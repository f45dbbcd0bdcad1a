#pragma once

// A vertex held inside a face by a vertex-in-face domain, for the tests of faces with a vertex
// off their boundary.

class KyrGeoFactory;
class KyrSurParam;
class KyrSurface;
class KyrTestBrep;
class KyrVqFace;
class KyrVqVertex;
class KyrVqVertexInFace;

/// Adds to `face` of `brep`'s body (on `factory`) a vertex at the point of `surface` at `at`, held
/// by a new vertex-in-face domain of the face (located 2); the vertex's macro point holds the
/// domain's point on `surface`. The domain into `domain` when given.
KyrVqVertex* KyrTestAddVertexInFace(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                                    KyrSurface* surface, const KyrSurParam& at,
                                    KyrVqVertexInFace** domain = nullptr);
