#pragma once

class KyrSubdBoundingVertex;
class KyrSubdFace;

// Where the cut limit of a relimited wire piece lies on the trimming solid. Both relimitations of
// wires by a solid ask it of a piece that starts at a cut.

/// The engine face of the solid on which the cut limit `v` lies: the face that holds its
/// intersection vertex, when that is a bounding face; null otherwise (and for a null `v`).
KyrSubdFace* KyrSubdFaceOfCut(KyrSubdBoundingVertex* v);

/// Whether the model vertex of the limit `v` lies in `face`.
bool KyrSubdVertexLiesIn(KyrSubdBoundingVertex* v, KyrSubdFace* face);
