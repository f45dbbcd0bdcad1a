#pragma once

#include <cstdint>

#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectedBarSetP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayGraphFaceP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdTypes.h"

class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayFaceP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqVertexP;
class KyrSubdBar;
class KyrSubdConnector;
class KyrSubdContourMin;
class KyrSubdFace;
class KyrSubdPath;
class KyrVqBody;
class KyrVqLoop;
class KyrVqVertexInFace;

/// The decomposition graph of one cut face. The face and its loops fill it with bars (one per
/// side of a chain of edge pieces), connectors (where bars meet) and the paths of the face's
/// loops; Compute groups the bars into connected bar sets, walks them into contours, nests the
/// contours under a root contour and collects one graph face per region; CreateFaces turns each
/// graph face into a new engine face. The graph lives for one call: make it, optionally set
/// `_FlattenedMode` and AddVertexConnectors, let the face fill it, Compute, then CreateFaces (a
/// boolean cutting), HealFaceBoundaries (the healing) or IsSingleFace (the check), and Clean
/// before deleting it, also on the error path.
///
/// The engine face's callers know these members as AddConnectorsOnVertices (AddVertexConnectors),
/// ComputeFaces (Compute), CreateResultFaces (CreateFaces), HealerBuild (HealFaceBoundaries) and
/// BuildFaces (Clean, the step every caller runs last, also on the error path).
///
/// The bars and paths are numbered from process-wide counters, and bars and connectors share
/// process-wide marking phases: one face decomposition runs at a time, on the caller's thread.
///
/// Errors: the engine internal error (KyrSubdInternalError) with code 0x2000d for a null array
/// entry and the generic code for a broken precondition; errors of the sets and contours pass
/// through unchanged.
class KyrSubdGraph {
 public:
  /// An empty graph, not in flattened mode.
  KyrSubdGraph();
  KyrSubdGraph(const KyrSubdGraph&) = delete;
  KyrSubdGraph& operator=(const KyrSubdGraph&) = delete;
  /// Deletes what remains in the two bar-set arrays; Clean must have run.
  virtual ~KyrSubdGraph();

  // ---- Filling (KyrSubdGraph.cpp) ----------------------------------------------------------

  /// Gives each vertex a new connector recorded as its graph object (orientation 0) and lists
  /// it in `_Connectors`; a vertex that records a graph object already raises the internal
  /// error.
  void AddVertexConnectors(KyrSubdArrayVqVertexP& vertices);
  /// Creates or reuses the bar of one chain of flattened edges from `connector` to `target`
  /// and appends it to `path` (exterior) or, without path, to `bars` (interior on boundary).
  void AddFlattenedBar(KyrSubdConnector* connector, KyrSubdConnector* target,
                       KyrSubdArrayBoundingEdgeP* edges, KyrSubdArrayVqEdgeP* secondBarEdges,
                       KyrSubdPath* path, KyrSubdArrayBarP* bars);
  /// The bars made second of twice-met pairs.
  KyrSubdArrayBarP& GetBars() { return _TwiceMetBars; }

  // ---- Decomposition (KyrSubdGraph_Compute.cpp) --------------------------------------------

  /// Removes orphan bars, builds the connected bar sets and their contours, positions the
  /// contours and collects the graph faces. A null face or a face handed to the garbage raises
  /// the internal error.
  void Compute(KyrSubdFace* face, KyrSubdArrayOccurenceP* released);
  void BuildConnectedBarSets();
  void BuildContours();
  void PositionContours();
  void DetectInternalSetsContainingExternalSets();
  void CollectGraphFaces();
  /// TRUE for fewer than two graph faces, else FALSE.
  KyrSubdBoolean IsSingleFace() const;
  /// Dismantles everything the graph built or received (any state).
  void Clean();

  // ---- Result faces (KyrSubdGraph_Faces.cpp) -----------------------------------------------

  /// One new face per graph face, cloned from `face`, with the graph face's loops; under the
  /// full-loop rule the dangling vertices and edges go to the new face around them.
  void CreateFaces(KyrSubdFace* face, KyrSubdArrayOccurenceP* newFaces);
  /// The new face that holds `loop`, or null.
  KyrSubdFace* FindFaceAroundLoop(KyrSubdArrayOccurenceP* newFaces, KyrVqLoop* loop);
  /// The new face that holds `vertexInFace`, or null; two raise the internal error.
  KyrSubdFace* FindFaceAroundVertex(KyrSubdArrayOccurenceP* newFaces,
                                    KyrVqVertexInFace* vertexInFace);
  /// Places the isolated vertex of `connector` (a connector without bar) into the new face
  /// around it: the vertex in face of `face` that holds its vertex, taken out of `face` when that
  /// is modifiable, or a copy made in `body` when it is touched. Nothing to place, or no face
  /// around it, raises the internal error.
  void PlaceDanglingVertex(KyrSubdFace* face, KyrSubdConnector* connector,
                           KyrSubdArrayOccurenceP* newFaces, KyrVqBody* body);
  /// Places the dangling chain that ends at `connector` (its one bar and that bar's opposite,
  /// edge by edge) into the new face around its first pair, one loop without interior a pair.
  void PlaceDanglingChain(KyrSubdFace* face, KyrSubdConnector* connector,
                          KyrSubdArrayOccurenceP* newFaces);
  /// The healing of `face`'s boundaries from the graph faces of the computed graph: 1 when the
  /// face stays (nothing output), 2 when it is replaced by the faces the arrays received: the
  /// healed face in `mainFaces`, holes lying in no region in `holeFaces`, regions nested in
  /// another in `nestedFaces`, the other top-level regions in `extraFaces`.
  /// `allowMultipleResult` is TRUE for a shell of one face, else 0 from the healer's level of
  /// multiple results on, FALSE below it (nested regions dropped, several top regions refused).
  int HealFaceBoundaries(KyrSubdFace* face, int allowMultipleResult, KyrSubdArrayFaceP* mainFaces,
                         KyrSubdArrayFaceP* holeFaces, KyrSubdArrayFaceP* nestedFaces,
                         KyrSubdArrayFaceP* extraFaces);

  // ---- Orphan bars (KyrSubdGraph_Orphans.cpp) ----------------------------------------------

  /// In flattened mode, takes out the twice-met bar pairs that no region needs.
  void RemoveOrphanBars(KyrSubdArrayOccurenceP* released);
  /// 2 when the pair of `bar` was taken out of the paths and must go, 1 when it stays.
  int RebuildPathsWithoutBar(KyrSubdBar* bar);
  /// The first path of `_Paths` numbered `number`, or null.
  KyrSubdPath* FindPath(int number) const;
  /// 1 when a detached bar starts at `connector`, else 0.
  int IsConnectorOfDetachedBar(KyrSubdConnector* connector) const;
  /// Appends the bars of `c0` that run only between `c0` and `c1`.
  void GetExclusiveBars(KyrSubdConnector* c0, KyrSubdConnector* c1, KyrSubdArrayBarP& bars);
  /// Destroys the bars that GetExclusiveBars gives.
  void DestroyExclusiveBars(KyrSubdConnector* c0, KyrSubdConnector* c1);

  KyrSubdArrayConnectedBarSetP _ExternalBarSets;
  KyrSubdArrayConnectedBarSetP _InternalBarSets;
  KyrSubdContourMin* _RootContour = nullptr;
  KyrSubdArrayGraphFaceP _GraphFaces;
  KyrSubdArrayConnectorP _Connectors;
  KyrSubdArrayPathP _Paths;
  KyrSubdArrayBarP _TwiceMetBars;
  KyrSubdBoolean _FlattenedMode = KyrSubdBooleanFalse;
  KyrSubdArrayConnectorP _DanglingConnectors;
  KyrSubdArrayBarP _DetachedBars;
  uint8_t _OrphanBarRemoved = 0;
};
