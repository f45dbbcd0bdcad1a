#pragma once

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdTypes.h"

class KyrSoftwareConfiguration;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayBarP;
class KyrSubdArrayConnectorP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayInt;
class KyrSubdArrayOccurenceP;
class KyrSubdBar;
class KyrSubdBoundingVertex;
class KyrSubdConnector;
class KyrSubdEdge;
class KyrSubdIntersectionEdge;
class KyrVqVertex;
class KyrHashTableWithIntListAssoc;

/// The chains of a scar graph: four parallel arrays owned by the caller, one entry per chain.
/// `_Chains` holds heap edge arrays (one chain's engine edges in walk order) that belong to the
/// chain set; `_BranchEnds` the number (0..2) of branch connectors at the chain's ends;
/// `_StartDeadEnds` and `_EndDeadEnds` the model vertices of the dead-end connectors where the
/// walk started and ended (null when that end is no dead end). The two dead-end arrays are
/// optional for some callers (null).
struct KyrSubdChainSet {
  KyrSubdArrayArrayEdgePP* _Chains = nullptr;
  KyrSubdArrayInt* _BranchEnds = nullptr;
  KyrSubdArrayVqVertexP* _StartDeadEnds = nullptr;
  KyrSubdArrayVqVertexP* _EndDeadEnds = nullptr;
};

// ---- The scar graph and its chains --------------------------------------------------------

/// Adds the connectors and bars of every live occurrence of `occurrences` (`flag` handed to
/// each AddConnectorsAndBars); null and collected entries leave the array. Internal error for a
/// null array.
void KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBoolean flag,
                                              KyrSubdArrayOccurenceP* occurrences,
                                              KyrSubdArrayConnectorP& connectors,
                                              KyrSubdArrayBarP& bars);
/// Splits the graph into chains: the open chains from the dead ends and branches first, then
/// the closed cycles of pass-through connectors. `barCount` is reset and counts the chained
/// bars. A non-zero `dangling` removes afterwards the chains that run from a branch to a dead
/// end lying neither on a boundary shell nor at the projection of a wire extremity.
void KyrSubdComputeChainsFromGraph(KyrSoftwareConfiguration* configuration,
                                   KyrSubdArrayConnectorP& connectors, KyrSubdArrayBarP& bars,
                                   int& barCount, KyrSubdChainSet& chains, int dangling);
/// Every bar of `bars` becomes unchained (mark -1). Internal error for a null array.
void KyrSubdResetBarMarks(KyrSubdArrayBarP* bars);
/// Compares the pointer values that `a` and `b` point to: 1, -1 or 0.
int KyrSubdComparePointers(const void* a, const void* b);
/// Walks one chain from each unchained bar of `start` (bars counted at the start), following
/// pass-through connectors; appends one entry to each chain-set array per chain. `dangling`
/// (optional) receives the numbers of the chains that run from a branch to a dead end lying
/// neither on a boundary shell nor at the projection of a wire extremity.
void KyrSubdWalkChainFromConnector(KyrSubdConnector* start, KyrSubdArrayConnectorP* connectors,
                                   KyrSubdArrayBarP* bars, int& barCount, KyrSubdChainSet& chains,
                                   KyrSubdArrayInt* dangling);
/// Dismantles the graph: every connector and bar is unlinked from its model cell and deleted
/// (under the healing operation with journal reporting on, unfrozen vertices are journalled:
/// dead ends as created, the others as deleted).
void KyrSubdIntersectUnlinkGraphObjects(KyrSubdArrayConnectorP* connectors, KyrSubdArrayBarP* bars);

// ---- Removal of bars and chains -------------------------------------------------------------

/// Removes `bar` from the graph and repairs the chains at its two connectors; answers 1 when a
/// merge at either connector removed a chain whose index lies below `reference`, else -1.
int KyrSubdRemoveBarFromChains(int reference, KyrSubdBar* bar, KyrSubdArrayConnectorP* connectors,
                               KyrSubdArrayBarP* bars, int* barCount, KyrSubdChainSet& chains);
/// Joins the chains of `edgeA` and `edgeB` at `connector` (now a pass-through); answers 1 when
/// the chain removed had an index below `reference`, else -1.
int KyrSubdMergeChainsAtConnector(int reference, KyrSubdEdge* edgeA, KyrSubdEdge* edgeB,
                                  KyrSubdConnector* connector, KyrSubdChainSet& chains);
/// Records `connector` (left with one bar) as a dead end of the chain that holds its bar; the
/// chain's branch-end count drops by one.
void KyrSubdSetChainDeadEnd(KyrSubdConnector* connector, KyrSubdArrayConnectorP* connectors,
                            KyrSubdChainSet& chains);
/// Removes every chain whose flag is non-zero with all its bars, repairs the touched
/// connectors, destroys the removed edges and cleans the garbage of `results` (may be null).
void KyrSubdRemoveFlaggedChains(KyrSubdArrayInt& flags, KyrSoftwareConfiguration* configuration,
                                KyrSubdArrayOccurenceP* results, KyrSubdArrayConnectorP* connectors,
                                KyrSubdArrayBarP* bars, int& barCount, KyrSubdChainSet& chains);

// ---- Dead-end chains ----------------------------------------------------------------------

/// Decides, pass after pass, which chains are dead ends and removes them (see the mode and
/// level rules in the definition); `decision` is handed to KyrSubdDecideChainDeadEnd.
void KyrSubdComputeDeadEnds(int mode, int decision, KyrSubdArrayConnectorP* connectors,
                            KyrSubdArrayBarP* bars, int& barCount, KyrSubdChainSet& chains);
/// With `mode` 1, removes the open chains without branch whose intersection edges all have an
/// UNKNOWN after-side position, keeping those whose two dead ends lie on the support shell.
void KyrSubdRemoveUnknownDeadEndChains(int mode, KyrSubdArrayConnectorP* connectors,
                                       KyrSubdArrayBarP* bars, int& barCount,
                                       KyrSubdChainSet& chains);
/// Removes chain `index` with its bars and destroys its edges; answers 1 when any bar removal
/// merged away a chain below `index` (the caller steps back one index), else -1 (also for a
/// chain without edges).
int KyrSubdRemoveChain(KyrSoftwareConfiguration* configuration, int index,
                       KyrSubdArrayConnectorP* connectors, KyrSubdArrayBarP* bars, int& barCount,
                       KyrSubdChainSet& chains);
/// Clears the removal flags of the chains that are all the chains at a branch connector (a
/// flagged single closed edge keeps its flag).
void KyrSubdReleaseBranchFlags(KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayInt& flags);
/// Indexes chain number `index` under each branch connector at the ends of its bars.
void KyrSubdIndexBranchEnds(KyrSubdArrayEdgeP* chain, short index,
                            KyrHashTableWithIntListAssoc& table);

// ---- Dead-end tests -------------------------------------------------------------------------

/// Whether `chain` is a dead end to remove (`result` TRUE) or stays (FALSE); `nonManifold` is
/// set by the vertex dead-end test.
void KyrSubdDecideChainDeadEnd(KyrSubdArrayEdgeP* chain, KyrSubdBoolean mode,
                               KyrSubdBoolean& result, KyrSubdBoolean& nonManifold);
/// 1 when the chain end `vertex` is a dead-end candidate, -1 when something holds it (see the
/// definition); `nonManifold` is set FALSE first, TRUE for an edge curve with more than two
/// incident faces in the support shell when `mode` is TRUE.
int KyrSubdVertexDeadEndTest(KyrSubdBoundingVertex* vertex, KyrSubdBoolean mode,
                             KyrSubdBoolean& nonManifold, KyrSubdBoolean option);
/// `closed` TRUE when an edge of the chain closes on one model vertex; `notExcluded` FALSE when
/// some edge is marked not multi-confused. Internal error for an empty chain.
void KyrSubdChainClosureAndConfusion(KyrSubdArrayEdgeP* chain, KyrSubdBoolean& closed,
                                     KyrSubdBoolean& notExcluded);
/// TRUE when every edge of the chain has the after-side position UNKNOWN.
void KyrSubdChainAllAfterUnknown(KyrSubdArrayEdgeP* chain, KyrSubdBoolean& result);

// ---- Scar closing on free edges -------------------------------------------------------------

/// Continues the scars that stop at a dead end towards the free edges of the other shell;
/// `result` comes back 1 when something was closed, else -1; `created` (optional) receives the
/// intersection edges made.
void KyrSubdCloseScarOnFreeEdges(KyrSubdChainSet& chains, KyrSubdArrayConnectorP* connectors,
                                 int& result, KyrSubdArrayEdgeP* created);
/// What one closing at a dead end gave (KyrVqVertex::CloseScarFromIntersect): the dead end it
/// started from, the model vertex where the new piece of scar ends, the closing intersection
/// edge when one was made, the intersection vertices and model vertices the closure used, and
/// 1 in `_Reached` when the scar reached an existing vertex without an edge.
struct KyrSubdScarClosure {
  KyrVqVertex* _Start = nullptr;
  KyrVqVertex* _End = nullptr;
  KyrSubdIntersectionEdge* _Edge = nullptr;
  KyrSubdArrayIntersectionVertexP _Used;
  KyrSubdArrayVqVertexP _Models;
  int _Reached = 0;
};
/// The work list of the scar closing between two shells: the dead ends to start from, walked by
/// index (`_At`), the inner dead ends taken from the chains (null below the level that starts
/// from them), and the starts appended again after their closure reached a vertex on a free
/// edge (each once).
struct KyrSubdScarWorkList {
  KyrSubdArrayVqVertexP* _Vertices = nullptr;
  KyrSubdArrayVqVertexP* _Inner = nullptr;
  KyrSubdArrayVqVertexP _Appended;
  int _At = 0;
};
/// Takes the closure of the work list's current vertex into the scar (the closure's connection
/// on the border, the cut of a closed scar, the join of a reached vertex): `result` becomes 1
/// when the closure counts, the start and the end stop being dead ends and the work list moves
/// on; the closing edge, when it is kept, is appended to `created` (optional). A closure that
/// counts for nothing only moves the walk on.
void KyrSubdTakeScarClosure(KyrSubdChainSet& chains, KyrSubdArrayConnectorP* connectors,
                            KyrSubdScarClosure& closure, KyrSubdScarWorkList& work, int& result,
                            KyrSubdArrayEdgeP* created);
/// The wire-projection variant: the shells compute their missing intersections at the dead
/// ends that are no legitimate open ends.
void KyrSubdConnectProjectionExtremities(KyrSubdChainSet& chains,
                                         KyrSubdArrayConnectorP* connectors, int& result);
