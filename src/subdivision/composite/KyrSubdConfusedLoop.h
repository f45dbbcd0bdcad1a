#pragma once

#include <cstdint>
#include <functional>

#include "KyrSubdPoolTable.h"
#include "KyrVqLoop.h"

class KyrSubdArrayBarP;
class KyrSubdArrayConnectorP;
class KyrSubdArrayOccurenceP;
class KyrSubdConfusedFace;
class KyrSubdFace;
class KyrVq_CHECKUP;

/// The corner index of a pair of orientations (each 1 or -1): (1, 1) 0, (1, -1) 1, (-1, 1) 2,
/// (-1, -1) 3. Any other pair raises the engine internal error 0x2000d (the answer would be 4).
int KyrSubdOrientationPairToCorner(KyrSubdBoolean first, KyrSubdBoolean second);
/// The pair of orientations of corner `index` (0 to 3, the converse of the map above). Any
/// other index raises the engine internal error 0x2000d and leaves the outputs unchanged.
void KyrSubdCornerToOrientationPair(int index, KyrSubdBoolean& first, KyrSubdBoolean& second);

/// A confused loop: a loop of a confused face, whose bounding edges are confusion limit edges.
/// Each limit edge is held at one corner by an intersection edge of the two confused faces (its
/// container edge), so the loop runs along the border of the zone where the faces coincide.
///
/// Walks visit the bounding edges from the first edge to each next edge of the domain (gap
/// edges of a hermetised loop skipped) until the walk comes back to the first edge or meets
/// none. A confused loop never stays hermetised outside the short operations that hermetise it.
///
/// Allocation: the pool "KyrSubdConfusedLoop" (TEMP family, 30 a block). Errors: the engine
/// internal error 0x2000d by default, 0x2000c for a missing container edge or vertex, 0x2000e
/// for a loop without first edge in Close, 0x20006 for an undetermined orientation, 0x20003 for
/// an impossible position.
class KyrSubdConfusedLoop : public KyrVqLoop {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// An empty confused loop in `container` (the geometry factory).
  explicit KyrSubdConfusedLoop(KyrOrxContainer* container);
  /// Clears the own field and destroys the loop part.
  ~KyrSubdConfusedLoop() override;

  // ---- Overrides of the model loop, in table order ---------------------------------------

  /// The model check-up of a confused loop (KyrSubdConfusedLoop_CheckUp.cpp): walks the chain
  /// without raising and records in `checkup` one error record (a KyrVqReport on this loop,
  /// whose value is the 1-based place of the limit edge in the walk, when one is concerned) per
  /// fault found, each counted as a repressive error:
  /// - "ConfusedLoop.Hermetised": the loop is left hermetised;
  /// - "ConfusedLoop.Empty": the loop has no first edge;
  /// - "ConfusedLoop.NotALimit": a bounding edge that is dead or no confusion limit edge (the
  ///   walk stops there);
  /// - "ConfusedLoop.ForeignEdge": a limit edge whose edge domain is not this loop;
  /// - "ConfusedLoop.NoContainer": a limit edge without a live container edge;
  /// - "ConfusedLoop.NotHeldByContainer": a container edge that holds the limit at no corner;
  /// - "ConfusedLoop.OffItsContainer": a limit edge that does not stand between the model
  ///   vertices of its container edge's ends, in the order their orientations give;
  /// - "ConfusedLoop.BadOrientation": an orientation against the loop, or against the model
  ///   edge of the limit or of its container edge, that is neither 1 nor -1;
  /// - "ConfusedLoop.DisjointVertices": a limit edge that does not end on the model vertex where
  ///   the next one starts (or a limit vertex without model vertex);
  /// - "ConfusedLoop.Open": the walk meets no next edge, or an edge met before, before it comes
  ///   back to the first edge.
  /// Answers the number of records made; 0 for a sound loop.
  int CheckUp(KyrVq_CHECKUP& checkup) override;
  /// The engine's self-check of the loop with its printed report.
  void SubdCheck() override;
  /// Destroys the container edges of the loop's limit edges, or unlinks the limits shared with
  /// others.
  void Destroy(KyrSubdArrayOccurenceP& occurrences) override;
  /// The edge domain check with the session's check mode forced to 1; a hermetised loop
  /// records the diagnosis "Confused Loop hermetised".
  void _SubdCheck(KyrSubdCheckParameters* parameters) override;
  /// TRUE.
  KyrSubdBoolean IsConfusedLoop() override;
  /// Makes the vertices of consecutive limit edges, and those of their container edges,
  /// mutually adjacent.
  void Close() override;
  /// Shows each container edge with the colours (default colours when all three are 0).
  void VisuLoop(int red, int green, int blue);
  /// The loop itself.
  KyrVqLoop* GetConfusedLoop() override;

  // ---- Services of the confused face -----------------------------------------------------

  /// The connectors and bars of every container edge.
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars);
  /// The isolation of the loop with its limit edges and the container edges they free.
  void IsolateConfused();
  /// The cleaning for isolation: TRUE when every limit edge was cleaned.
  KyrSubdBoolean IsolateCleaner();
  /// The position of the loop against the separating face.
  KyrSubdPosition PositionVsSeparatingFace();
  /// 1 when the loop turns on its support the way its location asks (outer loops positively,
  /// inner loops negatively, against the reversed bit), -1 when it turns the other way; 1 for a
  /// full loop and when the turning cannot be told.
  int TurningVsMaterial();
  /// Links the container edges without confused edge to `face`.
  void LinkContainerEdgesToFace(KyrSubdFace* face);
  /// Every limit edge propagates its position against the 2D disconnection.
  void PropagateLimitPositions();
  /// Fills `target` (new, empty, in a confused face) from `source` onto the target face.
  static void DuplicateOnFace(KyrSubdConfusedLoop* target, KyrSubdConfusedLoop* source,
                              KyrSubdBoundingBox* box, KyrSubdFace* lookupFace);

 private:
  // Walking the chain of limit edges: their container edges, each live.
  /// Hands the container edge of every limit edge, from the first, to `work`; a missing or
  /// collected container edge raises 0x2000c.
  void ForEachContainerEdge(const std::function<void(KyrSubdEdge*)>& work);
  /// The same, with each limit edge beside its container edge.
  void ForEachLimitEdge(const std::function<void(KyrSubdBoundingEdge*, KyrSubdEdge*)>& work);
  /// A field that nothing reads; zero after construction.
  int64_t reserved_ = 0;
};
