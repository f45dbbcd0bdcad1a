#pragma once

#include <cstdint>

#include "KyrSubdArrayBarP.h"
#include "KyrSubdGraphObject.h"

class KyrSoftwareConfiguration;
class KyrSubdArrayConnectorP;
class KyrSubdBar;
class KyrVqFace;
class KyrVqLoop;
class KyrVqVertex;

/// A connector of the face decomposition graph: it stands for one model vertex, which records it
/// as its graph object, and lists the bars that meet there (in the face graph the bars that
/// leave it; wire bars are listed at both ends). Its kind follows its number of bars: 2 for one,
/// 3 for two, 4 for three or more, 1 once its last bar was detached.
///
/// The connectors share one process-wide marking phase, separate from the bars' one: one face
/// decomposition runs at a time.
///
/// Errors: the engine internal error (KyrSubdInternalError) on every inconsistency: 0x2000d for a
/// null list entry or a missing bar, vertex or face; 0x20006 for a flag outside TRUE and FALSE;
/// 0x20003 when the position propagation would give IN and OUT to two opposite bars.
class KyrSubdConnector : public KyrSubdGraphObject {
 public:
  /// An empty connector of kind 0.
  KyrSubdConnector();
  /// Clears the vertex and face links and deletes the per-face connector array (not the
  /// connectors in it).
  ~KyrSubdConnector() override;

  /// A null cell clears `_Vertex`; a model vertex becomes it; any other cell clears it and raises
  /// the internal error.
  void SetCell(KyrVqCell* cell) override;
  /// Unused bars lose their links to this connector, the list is emptied and the model vertex
  /// drops its record.
  void Isolate() override;
  /// Gives the connector's position on through `barSet`, depth first, with an explicit stack.
  void PropagatePosition(KyrSubdConnectedBarSet* barSet) override;

  /// Removes `bar` from the list; absent raises the internal error.
  void RemoveBar(KyrSubdBar* bar);
  /// Removes `bar` from the list (absent raises), sets and answers the kind after detachment,
  /// and clears the bar's start connector when it is this one.
  int DetachBar(KyrSubdBar* bar);
  /// The first listed bar that is not used; null when none.
  KyrSubdBar* GetFirstFreeBar() const;
  /// Appends each listed bar to `exterior` (exterior TRUE), else `onBoundary` (on-boundary TRUE),
  /// else `other`.
  void SortBars(KyrSubdArrayBarP& exterior, KyrSubdArrayBarP& onBoundary,
                KyrSubdArrayBarP& other) const;
  /// FALSE as soon as a listed bar other than `bar` and its opposite is exterior or on a
  /// boundary, else TRUE; `noOther` TRUE when there is no such other bar.
  KyrSubdBoolean CheckOtherBars(KyrSubdBar* bar, KyrSubdBoolean& noOther) const;
  KyrSubdBoolean GetEdgeCurveFlag() const { return _IsOnEdgeCurve; }
  void SetEdgeCurveFlag(KyrSubdBoolean flag) { _IsOnEdgeCurve = flag; }
  void SetFace(KyrVqFace* face) { _Face = face; }
  /// The per-face connector that stands for `face`.
  KyrSubdConnector* FindFaceConnector(KyrVqFace* face) const;
  /// Records the loop that the connector stands in (not owned).
  void SetLoop(KyrVqLoop* loop) { _Loop = loop; }
  KyrVqLoop* GetLoop() const { return _Loop; }
  /// The connector of `loop` in the list of connectors that stand for the same model vertex in
  /// its several loops (`_FaceConnectors`); null when none is listed for it. A null loop, a
  /// missing list (0x2000d for a null entry) raise the internal error.
  KyrSubdConnector* RetrieveForLoop(KyrVqLoop* loop) const;
  /// Absorbs `other`, whose model vertex merges into this one (the absorbed connector is left
  /// empty, not deleted).
  void ConnectWithCandidateClass(KyrSubdConnector* other, KyrSoftwareConfiguration* configuration);
  /// At a connector where two bars leave: 1 when they are the two sides of one edge (nothing
  /// done), else the opposites absorb them (Concat) and 2.
  int MergeBarsThrough();
  /// Gathers the free bars reachable from the connector into its connected bar set, depth
  /// first, with an explicit stack.
  void SpreadBarSet();
  /// Sets the kind from the bar count (1 gives 2, 2 gives 3, more give 4; 0 raises).
  void SetKindFromCount();
  /// Opens the connectors' marking phase; raises the internal error when open already.
  static void BeginMarking();
  /// Closes it; raises the internal error when it is not open.
  static void EndMarking();
  /// Whether the marking phase is open.
  static bool IsMarking();
  /// Number of connectors alive in the process.
  static long LiveCount();

  KyrSubdArrayBarP _Bars;
  KyrVqVertex* _Vertex = nullptr;
  int32_t _Kind = 0;
  KyrSubdArrayConnectorP* _FaceConnectors = nullptr;
  KyrVqFace* _Face = nullptr;
  KyrSubdBoolean _IsOnIntersectionEdge = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsOnEdgeCurve = KyrSubdBooleanFalse;
  int32_t _SplitCount = 0;
  /// The loop the connector stands in when the vertex keeps one connector per loop; null
  /// otherwise.
  KyrVqLoop* _Loop = nullptr;
};
