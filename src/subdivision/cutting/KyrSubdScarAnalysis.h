#pragma once

// The wire/shell intersection work that an intersection skin hands its scar to: the scar made
// into a graph as if it were a wire, the free edges of a shell gathered into sets of connected
// edges, and the dead ends of the scar's graph.
//
// The graph objects (bars on model edges, connectors on model vertices) are recorded by the
// model cells while the work lives; KyrSubdIntersectUnlinkGraphObjects (KyrSubdScarGraph.h)
// takes them off and deletes them. The sets of free edges are heap arrays that the caller
// deletes (KyrSubdDeleteEdgeSets).
//
// Errors: the engine internal error (KyrSubdInternalError) for a missing argument, an empty slot
// (0x2000d) or a dead edge; errors of what is called pass unchanged.

#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdTypes.h"

class KyrSoftwareConfiguration;
class KyrVqShell;

/// The work arrays of one wire/shell intersection: the graph of the wire (its connectors and
/// bars, and the count of bars taken into chains), its chains with their branch-end counts and
/// dead-end vertices, and the sets of free edges met with the count of the graph's connectors
/// at each set. Every array is the work's own; the edge arrays in `_Chains` and `_FreeSets` are
/// deleted with it (the graph objects are not: unlink them first).
struct KyrSubdScarWork {
  KyrSubdArrayConnectorP _Connectors{3};
  KyrSubdArrayBarP _Bars{3};
  int _BarCount = 0;
  KyrSubdArrayArrayEdgePP _Chains{3};
  KyrSubdArrayInt _BranchEnds{3};
  KyrSubdArrayVqVertexP _StartDeadEnds{5};
  KyrSubdArrayVqVertexP _EndDeadEnds{5};
  KyrSubdArrayArrayEdgePP _FreeSets{3};
  KyrSubdArrayInt _FreeSetConnectors{3};

  KyrSubdScarWork() = default;
  KyrSubdScarWork(const KyrSubdScarWork&) = delete;
  KyrSubdScarWork& operator=(const KyrSubdScarWork&) = delete;
  ~KyrSubdScarWork();
};

/// Deletes the edge arrays held by `sets` (null entries are skipped) and empties it.
void KyrSubdDeleteEdgeSets(KyrSubdArrayArrayEdgePP& sets);

/// Makes the graph of the scar `scar` in `work`: each edge curve gives the bar of its model edge
/// and the connectors of its model vertices (`AddConnectorsAndBars` with `flag`). A model edge
/// that has a graph object already gives nothing. Internal error for a null scar, 0x2000d for an
/// empty slot, a dead edge curve is the internal error.
void KyrSubdIntersectPrepareScar(KyrSubdBoolean flag, KyrSubdArrayEdgeCurveP* scar,
                                 KyrSubdScarWork& work);

/// The dead ends of the graph of `work`: its chains are computed (into the work's chain arrays)
/// and, for each chain that ends at a dead end, its two end vertices are appended to `pairs`
/// (the start dead end, then the end dead end; null for an end that is not a dead end). With
/// `side` TRUE (1) a dead end whose scar edge has more than two incident faces in the session's
/// support shell is no dead end: the scar stops there on a non-manifold edge, which separates
/// it. With FALSE (-1) no such test is made. Other sides are the internal error.
void KyrSubdIntersectDetectDeadEnds(int side, KyrSubdScarWork& work, KyrSubdArrayVqVertexP& pairs);

/// The free edges met by a graph, grouped into sets of connected edges. The free edges are those
/// of `shell` (KyrVqShell::RetrieveFreeEdges) when a shell is given, else the edges of `bars`
/// from index `first` on (a graph made of free edges). Two free edges are connected when they
/// share a model vertex; each set is a new edge array appended to `sets` (the caller deletes
/// it), the sets in the order of their first edge, the edges of a set in the order met.
/// `counts`, when given, receives one entry per set: the number of connectors of `connectors`
/// that stand at a vertex of the set; `met`, when given, receives those connectors once.
/// A closed shell has no free edge: nothing is appended. The configuration and `mode` are the
/// caller's context; the grouping does not depend on them.
void KyrSubdIntersectFreeEdgesWithShell(KyrSoftwareConfiguration* configuration,
                                        KyrSubdArrayBarP* bars, KyrSubdArrayConnectorP* connectors,
                                        int first, KyrSubdArrayArrayEdgePP* sets,
                                        KyrSubdArrayInt* counts, KyrVqShell* shell,
                                        KyrSubdArrayConnectorP* met, int mode);
