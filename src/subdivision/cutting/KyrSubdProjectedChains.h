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

// Members of the projection join's preparation and of the warning they leave (not built here).

/// Fills `confused` with the confused edges that carry the projection of `chain` and gives the
/// reference surface (may stay null) and its sign.
void KyrSubdPrepareProjectionJoin(KyrSubdArrayEdgeP* chain, KyrSubdArrayBoolean* orientations,
                                  KyrSubdArrayEdgeP* confused, KyrSurface*& reference,
                                  int& sign);
/// The first edge of the joined projection, among the edges of `chosen`.
void KyrSubdChooseProjectionStartEdge(KyrSubdArrayEdgeP* chain,
                                      KyrSubdArrayBoolean* orientations,
                                      KyrSubdArrayEdgeP* chosen, KyrSubdEdge*& first);
/// Appends the stabilisation warning showing `edges` and `chains` to the session's operator.
void KyrSubdAppendStabilizationWarning(KyrSubdArrayEdgeP* edges, KyrSubdArrayArrayEdgePP* chains);
