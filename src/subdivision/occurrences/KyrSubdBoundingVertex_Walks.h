#pragma once

// Small services shared by the walks of the bounding vertex around its class (navigation,
// corners and the intersection vertices placed at it). Internal to the bounding vertex.

class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdParameters;
class KyrVqShell;

namespace KyrSubdBoundingVertexWalks {

/// The edge curve facing `edge` across `shell`, null when `edge` is no edge curve, when there is
/// no shell or when the edge curve has no record across it. Records are only read, never made.
KyrSubdEdge* EdgeAcross(KyrSubdEdge* edge, KyrVqShell* shell);
/// The current shell of the innermost session, null outside any session.
KyrVqShell* CurrentShell();
/// The innermost session's parameters, null outside any session (without report).
KyrSubdParameters* Parameters();
/// The session's operation code as an integer, -1 outside any session.
int OperationMode();
/// The level of `name` in the session's configuration; without one, the level of this build.
int Level(const char* name);
/// An intersection vertex belongs to a report ring.
bool IsReported(KyrSubdIntersectionVertex* vertex);
/// Free at a corner: no confusion limit, no twin, at least one cutting side (a bounding link)
/// and no report ring.
bool IsFreeAtCorner(KyrSubdIntersectionVertex* vertex);

}  // namespace KyrSubdBoundingVertexWalks
