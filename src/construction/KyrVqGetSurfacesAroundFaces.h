#pragma once

class KyrAdaptiveHashTable;

/// The surfaces around faces: the surfaces of the curves that meet the faces' surfaces at a
/// point. For every face of `faces` (public faces, KyrFace interfaces), the geometry built on
/// its surface is walked: a macro point built on it (one of its points lies on the surface, or on
/// an edge curve drawn on it) is walked in turn, and every point on an edge curve met gives its
/// edge curve. The surfaces of the p-curves of those edge curves (leaf curves of type 0x3700003)
/// are inserted into `surfaces` (KyrSurface objects, after what it holds, each once); the faces'
/// own surfaces are among them as soon as an edge of theirs is drawn on them.
///
/// The geometry built on a surface is found by walking the objects of the surface's container
/// once per call. Entries of `faces` that are not faces, and faces without surface, are skipped
/// and reported to the null report. Never throws.
void KyrVqGetSurfacesAroundFaces(const KyrAdaptiveHashTable& faces, KyrAdaptiveHashTable& surfaces);
