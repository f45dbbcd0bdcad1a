#pragma once

class KyrVqBody;

/// Takes out of the faces of `result` (and out of its factory when nothing else uses it) each
/// vertex in face whose vertex bounds edges of which none is a cell of `result`: such a point is
/// where a face of the other operand touched the face, and that operand's faces there did not go
/// into the result, so the point bounds nothing in it. A vertex in face whose vertex bounds no
/// edge at all is left alone.
void KyrSubdDropTouchingPointsOfRemovedCells(KyrVqBody* result);
