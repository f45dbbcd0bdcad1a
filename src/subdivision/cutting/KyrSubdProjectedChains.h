#pragma once

// Orientation of the chains that the scar completion of a projection, a lay-down or an
// intersection of wires made, before the chains become wires (KyrSubdBuildProjectedWires).
//
// A chain is an array of engine edges in walk order. Its orientation array O holds, per edge,
// whether the edge runs with (1) or against (-1) the chain, 2 when undetermined; its status S
// tells whether the wire follows the chain (1) or its reverse (-1), 0 while undecided. A product
// of orientations is 2 as soon as one factor is 2.
//
// Errors: null chains or edges, missing model edges or projection sources are the engine
// internal error 0x2000d (KyrSubdInternalError, source "KyrSubdIntersect" where a line is
// recorded). Errors of what they call pass unchanged.

#include "KyrSubdTypes.h"

class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayBoolean;
class KyrSubdArrayEdgeP;
class KyrSubdEdge;
class KyrSubdEdgesGroup;
class KyrSubdEdgesGroupRun;
class KyrSubdTestedEdges;
class KyrSurface;
class KyrVqBody;

// KyrSubdProjectedChains.cpp

/// Fills `orientations` with one orientation per edge of `chain` and sets `status` from the
/// first edge that decides it (0 when none does). `kind` is 1 for intersection edges, -1 for
/// edge curves; `sources` is 1 when the chain's first edge has projection sources, else -1;
/// `orientationFlag` is 1 or -1.
void KyrSubdComputeChainOrientations(KyrSubdArrayEdgeP* chain, int kind, int sources,
                                     KyrSubdBoolean orientationFlag,
                                     KyrSubdArrayBoolean* orientations, int& status);
/// The status of a chain of edge curves lying on one wire, from its first edge that is not
/// multi-confused; a one-edge chain gets status 1 and its orientation rewritten.
void KyrSubdStabilizeWireChainOrientation(KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int& status);
/// The status of a chain projected from one or several wires, from the votes of its edges'
/// projection sources; `mode` 1 stops at the first vote, -1 falls back on 1 when undecided.
void KyrSubdStabilizeMultiWireOrientation(KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int* status,
                                          int mode);
/// Whether the running session asks for stabilisation warnings: its recorded operator runs in
/// warning mode 701.
bool KyrSubdStabilizationWarningsWanted();

// KyrSubdProjectionJoin.cpp

/// Joins the confused edges that carry the projection of `chain` and decides the direction in
/// which the wire walks the chain (`status` 1 or -1; 0 until decided); for a one-edge chain the
/// orientation of that edge is rewritten.
void KyrSubdJoinConfusedEdgesOfProjection(KyrVqBody* body, KyrSubdArrayEdgeP* chain,
                                          KyrSubdArrayBoolean* orientations, int& status);

// The projection join's preparation and the warning it leaves.

/// Fills `confused` with the confused edges that carry the projection of `chain` and gives the
/// reference surface (may stay null) and its sign.
void KyrSubdPrepareProjectionJoin(KyrSubdArrayEdgeP* chain, KyrSubdArrayBoolean* orientations,
                                  KyrSubdArrayEdgeP* confused, KyrSurface*& reference,
                                  int& sign);
/// The first edge of the joined projection, among the edges of `chosen`: that of the run of
/// edges groups where the projected wire starts; K's first edge (with a projection result edge
/// from level Project_PointReference on) when no run decides or an engine error occurs, which
/// is absorbed, and then a stabilisation warning when warnings are asked for.
void KyrSubdChooseProjectionStartEdge(KyrSubdArrayEdgeP* chain,
                                      KyrSubdArrayBoolean* orientations,
                                      KyrSubdArrayEdgeP* chosen, KyrSubdEdge*& first);

// The start edge of a joined projection (KyrSubdProjectionStartEdge.cpp).

/// Splits the confused edges of `chosen` into edges groups along `tested`: `count` groups in the
/// new table `groups` (the caller deletes the groups and the table). An empty single group is
/// deleted (count 0); a last group that closes up on the first is merged into it.
void KyrSubdGroupConfusedEdges(KyrSubdTestedEdges* tested, KyrSubdArrayEdgeP* chosen,
                               int* count, KyrSubdEdgesGroup*** groups);
/// Strings the `count` groups of `groups` into runs: `runCount` runs in the new table `runs`
/// (the caller deletes the runs and the table). A run that extends past its range makes the
/// others go. No group is the internal error.
void KyrSubdChainEdgeGroups(int count, KyrSubdEdgesGroup** groups, int* runCount,
                            KyrSubdEdgesGroupRun*** runs);
/// The first edge of `run`'s first group that is not degenerated (nor, from level
/// Projection_ProjEdgeEdge on, projected onto a degenerated edge or an edge on a coupling merged
/// curve); else that group's edge 0, null without a group.
void KyrSubdFirstUsableEdgeOfChain(KyrSubdEdgesGroupRun* run, KyrSubdEdge** edge);

/// Appends the stabilisation warning showing `edges` and `chains` to the session's operator.
void KyrSubdAppendStabilizationWarning(KyrSubdArrayEdgeP* edges, KyrSubdArrayArrayEdgePP* chains);
