#pragma once

/// The thresholds of the version levels that the intersection edges and vertices compare with.
/// Each is read once per process: the level forced for its name (Get_BOO_Versionning_OrxLevel)
/// when one is forced, else the exported constant of that name.

/// "Laydown_VertexOnMissing": a limit set at corner 0 (or 3) moves its predecessor to corner 1
/// (or 2).
int KyrSubdLaydownVertexOnMissingThreshold();
/// "SubdIV_CheckInterLink": a vertex that takes a new partner makes its former partner forget it.
int KyrSubdCheckInterLinkThreshold();
/// "Compatible_FatEdge": the next edge of an outer loop is tried by the report lookups.
int KyrSubdFatEdgeThreshold();
/// "Projection_NoThrowAdequatReceiver": a vertex on neither edge of a pair answers nothing.
int KyrSubdNoThrowAdequatReceiverThreshold();
/// "Projection_ProjEdgeEdge": the point on an edge is found through the edge's own extremities.
int KyrSubdProjEdgeEdgeThreshold();

/// "IntersectionVertex_ScanCurvesProperly": a vertex whose support lies on a member of a multiple
/// edge curve is located on that edge curve. The generated level table names no constant for it,
/// so without a forced level every configuration reaches it (the newest behaviour).
int KyrSubdScanCurvesProperlyThreshold();

/// "Split_BoundaryOfShell": a point solution split onto the free boundary of its face's only
/// shell keeps its partner's signs. The forced level of the name, else 32000, which no
/// configuration reaches.
int KyrSubdBoundaryOfShellThreshold();

/// Test hook: every threshold is read again at its next use.
void KyrSubdIntersectionLevelsForget();
