#pragma once

class KyrVqBody;

/// Takes out of the faces of `result` (and out of its factory when nothing else uses it) each
/// vertex in face whose vertex is used by other cells, none of which is a cell of `result`: it
/// bounds edges, or other faces hold it as a vertex in face (a curved face touching inside
/// both). Such a point is where a face of the other operand touched the face, and that operand's
/// cells there did not go into the result, so the point bounds nothing in it. A vertex in face
/// whose vertex nothing else uses is left alone.
void KyrSubdDropTouchingPointsOfRemovedCells(KyrVqBody* result);
