#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrOrxPool.h"
#include "KyrSubdGraphObject.h"

class KyrSubdArrayBarP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdConnector;
class KyrSubdEdge;
class KyrSubdGraph;
class KyrSubdPath;
class KyrSubdVertex;
class KyrSurParam;
class KyrSurface;
class KyrVqVertex;

/// A bar of the face decomposition graph: one side of an engine edge, or of a chain of engine
/// edges, running from its start connector to its end connector. An edge inside the face has two
/// bars, one per side, which are each other's opposite; a bar without opposite may be given a
/// made twin (an owned twin) that runs the other way.
///
/// The orientation of an edge in its bar is kept in the model edge's graph-object record
/// (KyrVqEdge::LinkGraphObject): one bar of an opposite pair is recorded, the other reads the
/// record with the sign reversed.
///
/// Bars are numbered from a process-wide counter (ResetNumbering sets it back to 0) and share a
/// process-wide marking phase: one face decomposition runs at a time. They come from the pool
/// "KyrSubdBar" (TEMP family, 20 to a block).
///
/// Errors: the engine internal error (KyrSubdInternalError, 0x2000d unless stated) for every
/// inconsistency; 0x2000a for an edge whose class is no model edge; 0x20006 for an orientation
/// or flag outside the values required; 0x20003 when the position propagation would give IN and
/// OUT to two opposite bars of one set; KyrSubdBarIntError 0x20002 for an empty chain where an
/// end or middle point is asked.
class KyrSubdBar : public KyrSubdGraphObject {
 public:
  /// A bar without edges, connectors or opposite; its number comes from the bar counter.
  KyrSubdBar();
  /// Deletes the edge chain and clears the links (the model edges' records are not touched).
  ~KyrSubdBar() override;

  KYR_DECLARE_POOL();

  // ---- Construction and edges (KyrSubdBar.cpp) ------------------------------------------

  /// Makes `edge` the bar's single edge and records the bar in its model edge with the
  /// orientation 2 when `orientation` is 2, else GetOriVsClass x `orientation` (2 when that is
  /// 2). A dead edge or an edge whose class is no model edge raises 0x2000a.
  void SetEdge(KyrSubdEdge* edge, int orientation);
  /// The same record, then appends `edge` to the chain (which must exist).
  void AddEdge(KyrSubdEdge* edge, int orientation);
  /// The orientation of `edge` in the bar, from its model edge's record: the recorded
  /// orientation times the edge's orientation against its class, negated when the opposite holds
  /// the record; 2 when either is 2. A record held by another bar raises the internal error
  /// (and answers 2).
  int GetEdgeOrientation(KyrSubdEdge* edge) const;
  /// Replaces `oldEdge` by `newEdge` (the single edge, or the first place of the chain that holds
  /// it); the records are not touched.
  void ReplaceEdge(KyrSubdEdge* oldEdge, KyrSubdEdge* newEdge);
  /// 1 for a single edge, the chain's count for a chain; a bar with neither or both raises the
  /// internal error (and answers 0).
  int GetEdgeCount() const;
  /// Edge `i` (0 for the single edge); an index outside the edges raises the internal error.
  KyrSubdEdge* GetEdge(int i) const;
  /// Appends every edge, in bar order, to `edges`.
  void AppendEdges(KyrSubdArrayEdgeP& edges) const;

  // ---- Links -----------------------------------------------------------------------------

  /// Makes `connector` (not null) the start connector and lists the bar there.
  void SetConnector(KyrSubdConnector* connector);
  /// Links the bar and `other` as opposites; the bar's former opposite loses its link.
  void LinkOpposite(KyrSubdBar* other);
  /// The connector at the other end from `connector`; another connector raises the internal
  /// error (and answers null).
  KyrSubdConnector* GetOtherConnector(KyrSubdConnector* connector) const;
  /// The opposite.
  KyrSubdGraphObject* GetPairedObject() const override;

  // ---- Flags and numbers -----------------------------------------------------------------

  /// Sets `_IsExterior`, first updating the interior count of the owning bar set.
  void SetPosition(KyrSubdBoolean exterior);
  /// The negation of `_IsExterior`; UNSET stays UNSET.
  KyrSubdBoolean GetOppositeExterior() const;
  void SetTwiceMet(KyrSubdBoolean flag) { _IsTwiceMet = flag; }
  void SetMark(KyrSubdBoolean flag) { _Mark = flag; }
  void SetFormerPathNumber(int32_t n) { _FormerPathNumber = n; }
  int32_t GetFormerPathNumber() const { return _FormerPathNumber; }
  int32_t GetNumber() const { return _Number; }
  KyrSubdBar* GetNext() const { return _Next; }
  KyrSubdBoolean IsUsed() const { return _IsUsed; }
  /// TRUE when the bar is not used and no path holds it.
  KyrSubdBoolean IsFreeOutsidePaths() const;
  /// Sets the bar counter back to 0.
  static void ResetNumbering();
  /// Opens the bars' marking phase; raises the internal error when it is open already.
  static void BeginMarking();
  /// Closes it; raises the internal error when it is not open.
  static void EndMarking();
  /// Whether the marking phase is open.
  static bool IsMarking();
  /// Number of bars alive in the process.
  static long LiveCount();

  // ---- Points and vertices ---------------------------------------------------------------

  /// The surface parameter of the vertex where the bar starts (the first edge's start vertex
  /// for orientation 1, its end vertex for -1; another orientation raises 0x20006). An empty
  /// chain raises the bar error 0x20002.
  void GetStartParam(KyrSurParam& param) const;
  /// The same where the bar ends, on the last edge.
  void GetEndParam(KyrSurParam& param) const;
  /// The middle: a single edge's point at 0.5; for a chain of n edges, edge n/2 at 0.5 when n is
  /// odd, the vertex where that edge starts in bar direction when n is even.
  void GetMiddleParam(KyrSurParam& param) const;
  /// The surface the bar runs on, read from the p-curve of its last edge; null when it has none
  /// (KyrSubdBar_Edges.cpp).
  KyrSurface* GetSurface() const;
  /// Whether `next`, a bar leaving the connector where this one ends, starts on the other side
  /// of a seam of the bar's surface: more than half a period away, along a closed direction, from
  /// where this bar ends in the face's parameters (false off a closed surface or without one).
  bool StartsAcrossSeam(const KyrSubdBar* next) const;
  /// The engine vertex at the start (`atStart` TRUE) or end of the bar, in bar direction; null
  /// for an empty chain. Checked against the connector's model vertex when both exist.
  KyrSubdVertex* GetExtremityVertex(KyrSubdBoolean atStart) const;
  /// TRUE when `vertex` is the vertex reached at the end, in bar direction, of an edge of the
  /// bar.
  KyrSubdBoolean IsEndVertex(KyrVqVertex* vertex) const;

  // ---- Structure changes -----------------------------------------------------------------

  /// Absorbs `next`, the bar that starts where this one ends, and deletes it.
  void Concat(KyrSubdBar* next);
  /// Gives the opposite (which must hold no edge) this bar's edges, a chain in reverse order.
  void CopyEdgesToOpposite();
  /// A new bar over the same edges, run the other way; no connectors, no opposite.
  KyrSubdBar* CreateReversedCopy();
  /// Takes the bar out of the graph (mode 1 or -1): edge records, path neighbours (mode 1),
  /// opposite (an owned twin is removed and deleted), start connector; in mode -1 an owned twin's
  /// free edge curve is destroyed. The bar itself is not deleted.
  void Remove(int mode);
  /// Gives the bar's position to its opposite and connectors inside `barSet`; visits in the
  /// order of a depth-first flood, with an explicit stack.
  void PropagatePosition(KyrSubdConnectedBarSet* barSet) override;
  /// Bars keep no link to their model edges: nothing.
  void SetCell(KyrVqCell* cell) override;

  // ---- Operations on whole bars (KyrSubdBar_Edges.cpp) -----------------------------------

  /// Destroys the edges of a dead-end bar pair, handing `keep` to each edge.
  void DestroyImpasse(KyrSubdBoolean keep);
  /// 1 when the dangling bar may be destroyed: every edge of it is a dead end by its own
  /// criteria (KyrSubdEdge::DeadEndCriteria); -1 when one is not. A bar without edges, a dead
  /// edge or an undecided answer is a broken state.
  int IsDestroyableImpasse();
  /// The range of edges between vertices connected to scars.
  void FindScarRange(int& first, int& last) const;
  /// Detaches the intersection vertices that the surviving graph still needs.
  void KeepInterVertices(KyrSubdArrayOccurenceP* keepList);
  /// Removes the bar and its opposite and hands back their edges in pairs.
  void RemovePairKeepingEdges(KyrSubdArrayEdgeP& edges);
  /// Degenerates the face along each edge pair of the bar and its opposite.
  void DegenerateFace(KyrSubdArrayOccurenceP& results);
  /// Sets the position against the 3D disconnector of each edge curve and its twin to UNKNOWN.
  void SetUnknownVs3DDisconnector();
  /// 1 when each edge curve agrees with its twin against the 3D disconnector, 0 otherwise.
  int IsConsistentVs3DDisconnector() const;
  /// Cleans the boundary twin links of the bar's edges outside scars.
  void CleanEdgesOutOfScar();
  /// The return bar at the bar's start connector.
  KyrSubdBar* FindTurningBar(int pathNumber, int excludedPathNumber);
  /// Splits the bar at `connector` in `direction`.
  void SplitAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector, int direction,
                        KyrSubdBar*& first, KyrSubdBar*& second);
  /// Splits the bar and its opposite at `connector`.
  void SplitPairAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector, KyrSubdBar*& first,
                            KyrSubdBar*& second);
  /// The two paths on either side of a bar whose opposite lies in the same path.
  void SplitPathAtBridge(KyrSubdPath*& pathA, KyrSubdPath*& pathB);

  KyrSubdEdge* _Edge = nullptr;
  KyrSubdArrayEdgeP* _Edges = nullptr;
  KyrSubdConnector* _StartConnector = nullptr;
  KyrSubdConnector* _EndConnector = nullptr;
  KyrSubdBar* _Opposite = nullptr;
  KyrSubdBoolean _IsExterior = KyrSubdBooleanUnset;
  KyrSubdBoolean _IsOnBoundary = KyrSubdBooleanUnset;
  KyrSubdBoolean _IsUsed = KyrSubdBooleanUnset;
  KyrSubdBoolean _Mark = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsOwnedTwin = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsTwiceMet = KyrSubdBooleanFalse;
  KyrSubdBar* _Previous = nullptr;
  KyrSubdBar* _Next = nullptr;
  int32_t _Number = 0;
  int32_t _FormerPathNumber = -1;
  int32_t _SplitTag = 0;

 private:
  /// The record of `edge` in its model edge for this bar with `orientation`.
  void RecordEdge(KyrSubdEdge* edge, int orientation);
  /// The first (`atStart`) or last edge; an empty chain raises the bar error 0x20002.
  KyrSubdEdge* ExtremityEdge(bool atStart) const;
  /// The surface parameter of the vertex `edge` reaches first (`first`) or last in bar direction.
  void ParamAtVertex(KyrSubdEdge* edge, bool first, KyrSurParam& param) const;
};
