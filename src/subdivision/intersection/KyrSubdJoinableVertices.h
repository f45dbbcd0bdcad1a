#pragma once

class KyrVqCell;

/// Whether two model vertices may become one: each position the first stands at (every point of
/// its macro point, or its point) lies within the resolution (the shared test of
/// KyrWithinResolution) of each position of the second. Two intersection vertices whose points
/// meet on a common carrier stand for one cut only when their model vertices may join: a corner
/// of one operand within the resolution of an edge of the other and the point where a side from
/// that corner crosses the edge meet on the edge, yet stand beyond the resolution of each other,
/// and one vertex for both would leave a face through one of them beyond the resolution of it.
/// Answers true for one model vertex given twice, a null one, cells that are not vertices and
/// vertices without a point (nothing to tell them apart by).
bool KyrSubdModelVerticesMayJoin(KyrVqCell* first, KyrVqCell* second);
