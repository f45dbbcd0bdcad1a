#pragma once

class KyrSubdBoundingVertex;

/// The refresh of a bounding vertex whose edge stays after the confusion that made it bound a
/// confused face is dissolved (the face's confused loop destroyed): the position against the 2D
/// disconnector that the confusion gave the vertex goes back to unset (4) in its twin data, so
/// that the next positioning places it again; nothing without twin data. A null or collected
/// vertex raises the engine internal error.
void KyrSubdRefreshBoundingVertex(KyrSubdBoundingVertex* vertex);
