#pragma once

// The cutting relation between cells of two bodies, as the subdivision engine holds it.
//
// A cutting has no record of its own: it is an engine occurrence of a vertex or an edge of one
// body whose container belongs to a cell of the other body. The procedures below find such
// occurrences again for a given pair of cells, count and release them, and report an engine
// edge's contents onto the other occurrences of its model edge. They create, own and free
// nothing, except the release procedures, which isolate occurrences and hand them to the
// session's garbage collector.
//
// Errors: an empty slot in an occurrence array, a missing argument, two cutting occurrences
// where at most one may exist, or a cell of the wrong kind raise the engine internal error
// 0x2000d (KyrSubdInternalError); an orientation product outside +1/-1 raises 0x20006. Errors of
// what they call pass unchanged.

#include "KyrSubdTypes.h"

struct KyrSubdChainSet;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrSubdArrayEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqCellP;
class KyrSubdArrayVqShellP;
class KyrSubdEdge;
class KyrSubdEdgeCurve;
class KyrPCurve;
class KyrSurface;
class KyrSubdBoundingVertex;
class KyrPointOnEdgeCurve;
class KyrSubdFace;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;
class KyrSubdOccurence;
class KyrSubdVertex;
class KyrVertex;
class KyrVqCell;
class KyrVqEdge;
class KyrVqShell;
class KyrVqVertex;
class KyrVqWire;
class KyrVqBody;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayInt;
class KyrSubdArrayVqVertexP;

// KyrSubdCutting.cpp: finding cuttings again.

/// The cutting intersection edge of `edge` in `face`: among the edge's occurrences whose
/// container face is the face's engine face, the occurrence itself when it is an intersection
/// edge, else its confusion link (which must be one). Null when there is none; internal error
/// 0x2000d for two distinct ones, a missing argument or a link that is no intersection edge.
KyrSubdIntersectionEdge* KyrSubdCuttingFindCuttingEdge(KyrFace* face, KyrEdge* edge);
/// Appends to `found`, without repeats, every cutting intersection edge of `edge` in `face`
/// (the rule of KyrSubdCuttingFindCuttingEdge, no uniqueness test).
void KyrSubdCuttingCollectEdgeInFace(KyrFace* face, KyrEdge* edge, KyrSubdArrayEdgeP& found);
/// For each occurrence of `cutting` whose container's model cell is `cut` (and, with `shell`,
/// whose container has the shell on one of its sides): appends its confusion link, when it has
/// one (it must be an intersection edge), to `links`; the occurrence must be a confused edge and
/// is appended to `occurrences` when given. Internal error 0x2000d otherwise.
void KyrSubdCuttingCollectEdgeOnEdge(KyrVqEdge* cut, KyrVqEdge* cutting, KyrSubdArrayEdgeP& links,
                                     KyrSubdArrayEdgeP* occurrences, KyrVqShell* shell);
/// The occurrence of `vertex` whose container is `container`, or null. Among several matches
/// one without confusion limit wins, then the one with fewer edge links, then the earlier one;
/// `extraCount` (when given) receives the number of further matches, and without it a second
/// match is the internal error 0x2000d.
KyrSubdVertex* KyrSubdCuttingFindVertexInContainer(KyrSubdOccurence* container, KyrVqVertex* vertex,
                                                   int* extraCount);
/// 1 when one of `edge`'s occurrences has `shell` on one of its two sides, else 0.
int KyrSubdCuttingEdgeBordersShell(KyrVqEdge* edge, KyrVqShell* shell);
/// 1 when an occurrence of `edge` is an intersection edge or lies in a container; with `mode`
/// 1 an intersection edge whose confusion link is an edge curve is passed over. Else 0.
int KyrSubdCuttingEdgeHasCutting(KyrVqEdge* edge, int mode);
/// The number of distinct model edges that cut at `vertex` (within `shell` when given, by
/// KyrSubdBooleanOperators::IsCutting; without shell by KyrSubdCuttingEdgeHasCutting with
/// `mode`). The edges come from the bounding edges of the vertex's occurrences, or of their
/// corner confusion limits; with `mode` 1 an intersection edge tied to an edge curve is passed
/// over. Internal error 0x2000d for an engine edge whose model cell is no edge.
int KyrSubdCuttingCountCuttingEdges(KyrVqVertex* vertex, KyrVqShell* shell, int mode);
/// Touches `edge`, the loops of its occurrences and the shells on both sides of those loops'
/// faces.
void KyrSubdCuttingTouchEdge(KyrVqEdge* edge);
/// The cutting state of `cell` against `shell`: 1 when the cell is a cell of the shell (a face of
/// it, an edge with an occurrence bordering it, a vertex one of whose edges borders it) or cuts it
/// by the pair rules (a face whose confused face lies in the shell, a vertex with an occurrence
/// in the shell), else 0. Callers only tell 0 from non-zero. Internal error 0x2000d for a missing argument.
int KyrSubdCuttingShellStatus(KyrVqCell* cell, KyrVqShell* shell);
/// The number of edges incident to `vertex` (the model edges of the bounding edges of its
/// occurrences) that still carry cuttings (KyrSubdCuttingEdgeHasCutting, mode 0). Internal error
/// 0x2000d for a null vertex.
int KyrSubdCuttingUpdateCellCuttings(KyrVqVertex* vertex);

// KyrSubdCutting_Release.cpp: releasing occurrences and reporting edge contents.

/// Releases, from the last to the first, the occurrences of `edge` other than an intersection
/// edge holding a confusion limit, an occurrence in a container tied to such an edge, and an
/// edge curve of an edge domain. With `reset`, the loops of the container face of a released
/// occurrence in a container are untouched and reset first.
void KyrSubdCuttingReleaseEdgeOccurrences(KyrVqEdge* edge, int reset);
/// Releases, from the last to the first, the intersection-vertex occurrences of `vertex`; with
/// `twins` each first cleans its container's twin data. Other occurrences stay.
void KyrSubdCuttingReleaseVertexOccurrences(KyrVqVertex* vertex, int twins);
/// Reports `edge`'s boundary (with `boundary` 1) and all its contents onto every other engine
/// edge of `edges`, through the product of their orientations against their classes. Internal
/// error 0x2000d for a dead edge or an empty slot, 0x20006 for a product other than +1 or -1.
void KyrSubdCuttingReportOnEdges(KyrSubdArrayEdgeP& edges, KyrSubdEdge* edge, int reportMode,
                                 int boundary);
/// The one of `a` and `b` that the other's chain of containers in `cell` does not reach (a
/// vertex with occurrences in two containers); with both or neither reached, a trace line, one
/// more in `counter`, and `a`.
KyrSubdOccurence* KyrSubdCuttingHigherCutting(KyrSubdOccurence* a, KyrSubdOccurence* b,
                                              KyrVqCell* cell, int* counter,
                                              KyrSubdArrayVqCellP* cells);
/// The occurrence of `vertex` whose container is `bounding` or the next vertex around it;
/// internal error 0x2000d for a second match.
KyrSubdVertex* KyrSubdCuttingFindVertexAtBoundingVertex(KyrSubdBoundingVertex* bounding,
                                                        KyrVqVertex* vertex);
/// The intersection vertex standing for `vertex` at the extremity `bounding` (side +1 start,
/// -1 end) of the engine edge `edge` of the model edge `modelEdge`, reused when present with an
/// empty corner on that side, else made on `point` with `pcurve`.
KyrSubdIntersectionVertex* KyrSubdCuttingMakeCuttingVertex(
    KyrVqVertex* vertex, KyrVqCell* cell, KyrSubdBoundingVertex* bounding, int side,
    KyrSubdEdge* edge, KyrVqEdge* modelEdge, KyrVqVertex* start, KyrVqVertex* end,
    KyrPointOnEdgeCurve* point, KyrPCurve* pcurve);
/// KyrSubdCuttingReportOnEdges onto the edge-curve and intersection-edge occurrences of
/// `modelEdge`, in stored order.
void KyrSubdCuttingReportOnEdge(KyrVqEdge* modelEdge, KyrSubdEdge* edge, int reportMode,
                                int boundary);
/// The container face of `edge`; internal error 0x2000d for a null or collected edge.
KyrSubdFace* KyrSubdCuttingContainerFace(KyrSubdEdge* edge);

// KyrSubdScarComplete.cpp: steps of the topology intersection.

/// Walks the first n entries of `results` (n read before the walk; a null entry is the internal
/// error 0x2000d, a collected one is skipped): confused faces get the adjacent-position repair
/// (`confusedFaces` TRUE) and the removal of their loop dead ends (`deadEnds` TRUE); intersection
/// edges get the confusion position check (`intersectionEdges` TRUE). A null array is the
/// internal error; an empty one does nothing.
void KyrSubdCheckConfusionIEPosition(KyrSubdArrayOccurenceP* results, KyrSubdBoolean confusedFaces,
                                     KyrSubdBoolean intersectionEdges, KyrSubdBoolean deadEnds);
/// Completes the scars of the intersection `results` between the shells `first` and `second`
/// through the scar completion core, frees its work data and, from the level
/// ScarComplete_UpdateCuttingsWithMissingIEs on, adds the intersection edges the core created to
/// `results` once each. The two shell arrays are lent to the session parameters for the step
/// (both sides must be unset there before) and taken back on every exit, an error included.
/// Internal error 0x2000d outside a session.
void KyrSubdScarComplete(KyrSubdArrayVqShellP* first, KyrSubdArrayVqShellP* second,
                         KyrSubdArrayOccurenceP* results, int closeScars, int barFlag,
                         int deadEndMode, int secondPass);

// KyrSubdSplitEdge_Cut.cpp: the occurrences of a model edge, and cutting an edge at them.

/// Appends the edge-curve occurrences of `edge` to `modelisable` and its intersection-edge
/// occurrences to `cutting`, in stored order. Internal error 0x2000d for a null edge or slot.
void KyrSubdSplitEdgeSortModelisableAndCutting(KyrVqEdge* edge, KyrSubdArrayEdgeP& modelisable,
                                               KyrSubdArrayEdgeP& cutting);
/// Appends the edge-curve and intersection-edge occurrences of `edge` to `found`, in order.
void KyrSubdSplitEdgeCollectModelisableAndCutting(KyrVqEdge* edge, KyrSubdArrayEdgeP& found);
/// Appends every intersection-edge occurrence of `edge`; with `mode` -1 only those not lying on.
void KyrSubdSplitEdgeCollectCuttingEdges(KyrVqEdge* edge, KyrSubdArrayEdgeP& found, int mode);
/// Appends every occurrence of `vertex` that lies in a container.
void KyrSubdSplitEdgeCollectContainedVertices(KyrVqVertex* vertex, KyrSubdArrayOccurenceP& found);
/// The leader engine edge of `edge`: its first intersection-edge occurrence that is no edge
/// curve, else its last edge curve. Internal error 0x2000d when there is none or it is collected.
KyrSubdEdge* GetOneLeaderEdge(KyrVqEdge* edge);
/// The free edge curve of `edge`: its one edge-curve occurrence in a wire or in no loop, on
/// `pcurve` when given, with no p-curve or one on `surface` when given. Null when none; internal
/// error 0x2000d for a second one while the first is alive.
KyrSubdEdgeCurve* KyrSubdSplitEdgeFindFreeEdgeCurve(KyrVqEdge* edge, KyrPCurve* pcurve,
                                                    KyrSurface* surface);
/// Makes the occurrences of `edge` agree on their vertices, disconnects them into pieces and
/// lets corresponding pieces share one model edge; answers the disconnection status.
KyrSubdStatus CutModelisableAndCuttingEdges(KyrEdge* edge, int homogenise, int reportConfused,
                                            KyrSubdArrayOccurenceP* pieces, int& orientation,
                                            int& count, KyrSubdOccurence* callerOccurrence);
/// Cuts the model edge of the edge-curve occurrence `occurrence` at its occurrences (both
/// switches TRUE, orientation UNSET, count 0, the occurrence as the caller's); `pieces`
/// receives the occurrence's pieces. Internal error 0x2000d for a null occurrence.
void KyrSubdSplitEdgeCutOccurenceEdge(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* pieces);

/// The scar completion core: builds the scar graph of `results` (`barFlag` handed to each
/// occurrence), splits it into `chains` (internal error when null; `removeDangling` non-zero
/// removes the dangling chains), removes dead ends (`deadEndMode`; a positive `secondPass` runs
/// the second pass), closes open scars (`closeScars` 1, level permitting) and appends the
/// intersection edges it created to `missing`; `barCount` counts the bars its chains hold. The
/// graph is dismantled before any error goes on; the chains stay the caller's.
void KyrSubdCompleteScarCore(KyrSubdArrayOccurenceP* results, int closeScars, int barFlag,
                             int deadEndMode, int& barCount, KyrSubdChainSet* chains,
                             int secondPass, int removeDangling, KyrSubdArrayEdgeP& missing);

// KyrSubdCutting_Vertices.cpp: vertex cuttings and free borders.

/// The occurrence of `vertex` whose container is an occurrence of `cut` that, as a bounding
/// edge's vertex, lies in `face` (the edge's loop's face, or without loop its container face, is
/// the face's engine face); null when none. `extraCount` (when given) counts further matches;
/// without it a second match is the internal error 0x2000d.
KyrSubdVertex* KyrSubdCuttingFindVertexOnVertexInFace(KyrFace* face, KyrVqVertex* cut,
                                                      KyrVqVertex* vertex, int* extraCount);
/// The occurrence of `vertex` lying inside `face`: an occurrence with a container whose carrier
/// lies in the face's engine face (for a container face, the container itself). Null when none;
/// internal error 0x2000d for a second one.
KyrSubdVertex* KyrSubdCuttingFindVertexInFace(KyrFace* face, KyrVqVertex* vertex);
/// Appends every occurrence of `vertex` whose container's model cell is `cell`. Internal error
/// 0x2000d for a missing argument.
void KyrSubdCuttingCollectVertexInCell(KyrVqCell* cell, KyrVqVertex* vertex,
                                       KyrSubdArrayOccurenceP& found);
/// Appends every occurrence of `vertex` that lies in `shell`: its container read as an edge (a
/// container vertex as its bounding edge, a container edge as itself; face containers never
/// count), whose loop's face has the shell on one of its two sides.
void KyrSubdCuttingCollectVertexOccurrencesInShell(KyrVqShell* shell, KyrVqVertex* vertex,
                                                   KyrSubdArrayOccurenceP& found);
/// 1 when the vertex occurrence `occurrence` lies on `wire`: its container read as an edge C
/// whose wire is `wire`, or, when C has no wire, another occurrence of C's model edge has
/// `wire` as its wire; `container` (when given) receives C. Else 0.
int KyrSubdCuttingVertexOnWire(KyrVqWire* wire, KyrSubdVertex* occurrence, KyrSubdEdge** container);
/// The free-border test of shell coupling and disconnection: for an edge, 1 when it borders
/// `shell` and no occurrence bordering it has an adjacent edge in the shell; for a vertex, 1 when
/// one of its bounding edges (other than confusion limit edges) is such an edge; 0 for cells of
/// other dimensions. Internal error 0x2000d for a missing argument.
int KyrSubdCuttingIsFreeBorder(KyrVqCell* cell, KyrVqShell* shell);

// Names the callers use (see src/subdivision/NAMES.md).

/// KyrSubdSplitEdgeCutOccurenceEdge.
inline void KyrSubdSplitEdgeAtCuttings(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* pieces) {
  KyrSubdSplitEdgeCutOccurenceEdge(occurrence, pieces);
}
/// KyrSubdCuttingReleaseEdgeOccurrences.
inline void KyrSubdCuttingCleanEdge(KyrVqEdge* edge, int reset) {
  KyrSubdCuttingReleaseEdgeOccurrences(edge, reset);
}
/// KyrSubdCuttingReleaseVertexOccurrences.
inline void KyrSubdCuttingCleanVertex(KyrVqVertex* vertex, int twins) {
  KyrSubdCuttingReleaseVertexOccurrences(vertex, twins);
}
/// KyrSubdCheckConfusionIEPosition.
inline void KyrSubdIntersectCheckConfusionIEPosition(KyrSubdArrayOccurenceP* results,
                                                     KyrSubdBoolean confusedFaces,
                                                     KyrSubdBoolean intersectionEdges,
                                                     KyrSubdBoolean deadEnds) {
  KyrSubdCheckConfusionIEPosition(results, confusedFaces, intersectionEdges, deadEnds);
}

// KyrSubdIntersectWiresAndShells.cpp: the scars of an occurrence array made into wires.

/// Cleans `array` in place: removes its dead occurrences (the others keep their order), then,
/// of an intersection edge listed more than once whose two extremities stand for one model
/// vertex, every copy but one; other repeated entries stay. Internal error 0x2000d for a null
/// array; a platform error is raised again with this routine's source.
void KyrSubdCleanIntersectionArray(KyrSubdArrayOccurenceP* array);
/// With `occurrences` installed as the session parameters' work list for the call: cleans the
/// array, completes its scars into the chain set (`closeScars` the scar-closing switch,
/// `graphFlag` the bars' flag, `deadEndMode` the dead-end mode, `extraction` the dangling-chain
/// switch; `chainCount` counts the bars in chains), cleans it again and builds the chains into
/// wires of `body` (`closeScars` the building mode, `orientation` its orientation flag). The
/// previous work list is put back on every path; errors of the steps reach the caller. Internal
/// error 0x2000d without parameters or configuration, body or count.
void KyrSubdIntersectWiresAndShells(KyrVqBody* body, KyrSubdBoolean closeScars, int graphFlag,
                                    KyrSubdBoolean orientation, int deadEndMode,
                                    KyrSubdArrayOccurenceP* occurrences, int* chainCount,
                                    KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayInt* branchEnds,
                                    KyrSubdArrayVqVertexP* startDeadEnds,
                                    KyrSubdArrayVqVertexP* endDeadEnds, int extraction);
/// The topological result of an engine self-check: the `remaining` intersection made into wires
/// of `body` (scars closed, graph flag 1, orientation FALSE, dead-end mode -1, no extraction),
/// through a scratch chain set freed on every path.
void KyrSubdBuildCheckTopologicalResult(KyrVqBody* body, KyrSubdArrayOccurenceP& remaining);

// KyrSubdNewBuildWires.cpp: the wires of an intersection.

/// Chains the intersection edges of `intersection` (cleaned before and after the scar
/// completion) and builds them into wires of `body`, or hands the chains back. Each switch is
/// read as 1 when non-zero and -1 when zero: the build switch (1 builds the wires; -1 returns
/// the chains; also the scar-closing switch), the second (the scar graph's flag), the third (the
/// wires' orientation flag), the fourth (the dead-end mode). With the build switch on, `destroy`
/// -1 then destroys the intersection's vertices, confused faces and edges and empties the
/// array; any other value keeps them; with the switch off -1 is refused (0x2000d). When the
/// chains are returned the outputs, allocated with new[] and owned by the caller from then, are
/// the number of chains, the public edges of every chain one chain after another, the edge
/// count and the branch-end count of each chain, and (when asked) the public dead-end vertices
/// at the start and at the end of each chain (null where none). Internal error 0x2000d without
/// session parameters or configuration, body or array.
void KyrSubdNewBuildWires(KyrVqBody* body, int buildSwitch, int secondSwitch, int thirdSwitch,
                          int fourthSwitch, KyrSubdArrayOccurenceP* intersection, int destroy,
                          int* chainCount = nullptr, KyrEdge*** edges = nullptr,
                          int** edgeCounts = nullptr, int** chainIntegers = nullptr,
                          KyrVertex*** firstEnds = nullptr, KyrVertex*** secondEnds = nullptr);

// KyrSubdProjectedWires.cpp.

/// Builds one wire of `body` per chain of `chains` (mode TRUE), or only refreshes the model
/// edges of the chains' edges (mode FALSE, `orientation` FALSE); `results` are the
/// intersection results whose vertices journal their points.
void KyrSubdBuildProjectedWires(KyrVqBody* body, KyrSubdBoolean mode, KyrSubdBoolean orientation,
                                KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayOccurenceP* results);
