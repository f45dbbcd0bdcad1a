#pragma once

class KyrOrxHashTable;
class KyrSoftwareConfiguration;
class KyrSubdArrayArrayBndingEdgePP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayBoolean;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayPCurveP;
class KyrVqLoop;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanOperators_LoopRuns.cpp: a loop rebuilt run by run from new model edges.

/// A new array (the caller deletes it) of the live engine occurrences lying on the bounding
/// edges of `runs` and on their bounding vertices (their same-dimension contents), run by run,
/// each occurrence once. A null run or bounding edge is the engine's internal error.
KyrSubdArrayOccurenceP* CollectRunOccurrences(KyrSubdArrayArrayBndingEdgePP& runs);

/// Fills the empty `loop` with the edges of each run in turn: a run's edges go from the low end
/// of its p-curve to the high end, so a run of orientation TRUE (the loop runs along its p-curve)
/// adds them in array order and a run of orientation FALSE in reverse order; each edge is used
/// with orientation 1 when it runs the loop's way along the p-curve (its start vertex's point
/// before its end vertex's), -1 otherwise (KyrVqLoop::AddEdgeImpl makes its bounding edge and
/// vertices). The arrays must have one entry per run; a null edge, an edge with no point on the
/// run's p-curve or an unset orientation is the engine's internal error. `occurrences`, the
/// engine occurrences of a touched old loop (may be null), are then moved onto the new loop as
/// same-dimension contents: a vertex occurrence onto the first bounding vertex, in the loop's
/// order (the edges' starts before their ends), within `tolerance` of its point; an edge occurrence
/// onto the first bounding edge whose two ends are within `tolerance` of its two ends. An
/// occurrence that the new loop has no place for is the engine's internal error (the old loop,
/// about to go, would take it with it); dead occurrences are passed over. The valid vertices are
/// not read: the edges given were chosen with them already.
void FillLoopWithRuns(KyrSoftwareConfiguration* configuration, KyrVqLoop* loop,
                      KyrSubdArrayArrayVqEdgePP& runs, KyrSubdArrayPCurveP& pcurves,
                      KyrSubdArrayBoolean& orientations, double tolerance,
                      KyrSubdArrayOccurenceP* occurrences, KyrOrxHashTable* validVertices);

}  // namespace KyrSubdBooleanOperators
