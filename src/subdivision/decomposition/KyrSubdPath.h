#pragma once

#include <cstdint>

#include "KyrSubdArrayBarP.h"
#include "KyrSubdTypes.h"

class KyrCrvParam;
class KyrOrxOutput;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayCrvParam;
class KyrSubdEdge;
class KyrSubdArrayConnectorP;
class KyrSubdArrayPathP;
class KyrSubdBar;
class KyrSubdConnectedBarSet;
class KyrSubdConnector;
class KyrSubdFace;
class KyrSubdGraph;
class KyrSubdWrappedLoop;
class KyrSurLimits;
class KyrSurParam;
class KyrVqLoop;

/// An ordered chain of bars of the face decomposition graph, each starting where the previous
/// one ends. The path counts its exterior bars (NbExt), interior bars (NbInt) and interior bars
/// on a boundary (NbIntBndy), knows whether it closes, keeps the previous and next links of its
/// bars, and stamps its number on its bars and their start connectors.
///
/// Paths are numbered from a process-wide counter (ResetNumbering sets it back to 0): one face
/// decomposition runs at a time. A path of a graph (its owner) is listed in the graph's paths and
/// leaves that list when deleted; bars are never owned by a path.
///
/// Errors: KyrSubdPathIntError 0x20001 for a broken chain (AddBar; the bar stays appended) or a
/// cycle that does not close (RelinkAsCycle), 0x2000d for an empty path where bars are needed;
/// the engine internal error 0x20006 for a bar flag that cannot be counted, 0x2000d for a null
/// entry, a null argument or a bar not in the path.
class KyrSubdPath {
 public:
  /// An empty open path of `owner` (the caller lists it in the owner's paths).
  explicit KyrSubdPath(KyrSubdGraph* owner = nullptr);
  KyrSubdPath(const KyrSubdPath&) = delete;
  KyrSubdPath& operator=(const KyrSubdPath&) = delete;
  /// Leaves the owner's path list; the bars are not touched.
  virtual ~KyrSubdPath();

  /// Sets the path counter back to 0.
  static void ResetNumbering();
  /// Number of paths alive in the process.
  static long LiveCount();

  // ---- Editing the chain -------------------------------------------------------------------
  void AddBar(KyrSubdBar* bar);
  void Append(KyrSubdPath* other);
  void InsertBar(KyrSubdBar* bar, int index);
  void InsertClosedPath(KyrSubdConnector* connector, int index, KyrSubdPath* other);
  void RemoveBar(KyrSubdBar* bar);
  void RemoveBarsOf(KyrSubdPath* other, int raw);
  void Recompute();
  KyrSubdBoolean UpdateClosure();
  void RelinkAsCycle();
  void StampNumber();
  void ReleaseBars();
  void Clear();
  void ResetFromBarSet(KyrSubdConnectedBarSet* barSet);
  void DeleteBars();
  void MarkBarsUsed();

  // ---- Queries -----------------------------------------------------------------------------
  KyrSubdBoolean HasExteriorBars() const;
  KyrSubdBoolean HasInteriorBars() const;
  KyrSubdConnector* GetStartConnector() const;
  KyrSubdConnector* GetEndConnector() const;
  KyrSubdBar* GetLastBar() const;
  KyrSubdBar* GetNextBar(KyrSubdBar* bar) const;
  KyrSubdBar* GetPreviousBar(KyrSubdBar* bar) const;
  int LocateConnector(KyrSubdConnector* connector) const;
  KyrSubdBar* FirstAfter(KyrSubdBar* bar, KyrSubdBar* x, KyrSubdBar* y) const;
  int FindCycleStart(int& allExterior) const;
  KyrSubdBoolean LocateSingleBarOfConnector(KyrSubdConnector* connector, int& index) const;
  void CollectCommonConnectors(KyrSubdPath* other, KyrSubdArrayConnectorP& connectors) const;
  KyrSubdBoolean IsChained() const;
  int SharesBarWith(KyrSubdPath* other) const;
  KyrSubdBoolean IsDoubleBarCycle() const;
  int AreOppositesOwnedTwins() const;
  KyrSubdBoolean AreAllOppositesFree() const;
  /// The path's loop, made on first use from its bars' edges.
  KyrVqLoop* GetLoop();
  /// The box of the path's loop on its support.
  void GetLoopBox(KyrSurLimits& limits);
  /// Writes the path to the trace output (" Path{n} Closed[c] NbBars[..] ..." and the bar
  /// numbers).
  void Dump(KyrOrxOutput& out) const;
  int GetBarCount() const { return _Bars.GetCount(); }
  /// Bar `i`; a null entry raises 0x2000d.
  KyrSubdBar* GetBar(int i) const;

  // ---- Derived paths, joins and splits (KyrSubdPath_Derived.cpp) ---------------------------
  KyrSubdPath* CreateOppositePath();
  KyrSubdPath* CreateReversedPath();
  KyrSubdPath* CreateRotatedCopy(KyrSubdArrayBarP& bars);
  KyrSubdPath* CreateTwiceMetOppositePath();
  KyrSubdPath* SplitAt(int index, int copy);
  KyrSubdPath* SplitOffCycle();
  KyrSubdPath* SplitOffInteriorTail();
  void BuildFromCycle(KyrSubdBar* bar);
  void BuildFromOppositeCycle(KyrSubdBar* bar);
  static void CloseOpenPaths(KyrSubdArrayPathP& input, KyrSubdArrayPathP& output);
  void TraceOppositeCycle(KyrSubdArrayPathP& output);
  void MakeExterior();
  void CreateMissingOpposites();
  void DeleteOwnedTwins();

  // ---- Hanging cycles and sub-loops (KyrSubdPath_SubLoops.cpp) -------------------------------
  /// Sorts the sub-loops of this closed path against `cuttingPaths` (used up); the separate loops
  /// go to the front of `separate`. Answers 1 when a sub-path was kept, -1 when none.
  int SplitSubLoops(KyrSubdArrayPathP& cuttingPaths, KyrSubdArrayPathP& separate);
  /// Inserts into this path the cycles that `ownPath` makes at the branching connectors; each
  /// inserted cycle is appended to `cycles` as a new path, the bars of `walk` met in them leave
  /// `walk`, and `branching` is emptied.
  void MergeHangingCycles(KyrSubdPath* ownPath, KyrSubdPath* walk, KyrSubdArrayPathP& cycles,
                          KyrSubdArrayConnectorP& branching);
  /// Keeps in `subPaths` only the paths made of this path's bars and puts this path's other
  /// bars into `rest`.
  void FilterSubPaths(KyrSubdArrayPathP& subPaths, KyrSubdPath* rest);

  // ---- Export as loops (KyrSubdPath_Export.cpp) -------------------------------------------
  /// Gives `face` the loop or loops of the path at `location` (1 outer, -1 inner): the completed
  /// loop the whole path runs along when it has that location, else loops made from the bars.
  void ExportLoop(KyrSubdFace* face, int location);
  /// The completed model loop along which the whole closed path runs, or null.
  KyrVqLoop* GetCommonLoop() const;
  /// One new loop of all the path's bars, added to `face` at `location` (1 or -1).
  void ExportAsLoop(KyrSubdFace* face, int location);
  /// One or several loops made from the path, split at the connectors it leaves more than once,
  /// with a two-edge loop of location 2 for each edge run both ways in a compatible operation.
  void ExportSplitLoops(KyrSubdFace* face, int location);

  // ---- Position and orientation (KyrSubdPath_Position.cpp) ---------------------------------
  /// The working arrays of the loop's point query, reused between the tests of one pass; the
  /// p-curve and parameter caches are freed with the object.
  struct PositionCaches {
    explicit PositionCaches(int room);
    ~PositionCaches();
    PositionCaches(const PositionCaches&) = delete;
    PositionCaches& operator=(const PositionCaches&) = delete;
    KyrSubdArrayBoundingEdgeP* edges;
    KyrSubdArrayCrvParam* params;
    KyrPCurve** pcurvesCache = nullptr;
    KyrCrvParam* paramsCache = nullptr;
    // The reading of the loop once round a closed surface, made at the first point asked.
    KyrVqLoop* wrappedOf = nullptr;
    KyrSubdWrappedLoop* wrapped = nullptr;  // owned; null when the loop runs round no surface
  };
  /// While one lives, the positions paths are asked reuse what cannot change meanwhile: the end
  /// points of each bar, found once, and each path's working arrays and loop readings. A graph's
  /// contours are placed against one another pair by pair, the same bar's end for every contour
  /// that may hold it, and placing them makes, moves and removes no bar or vertex (a path's loop,
  /// made at its first query, stays the path's). An inner scope keeps its own, and the outer
  /// one's comes back when it ends.
  class PlacingScope {
   public:
    PlacingScope();
    ~PlacingScope();
    PlacingScope(const PlacingScope&) = delete;
    PlacingScope& operator=(const PlacingScope&) = delete;

   private:
    void* outer_;  // the scope this one hides
  };
  /// The position of `other` against this closed path (open: KyrSubdPathIntError 0x20001): the
  /// first conclusive bar, UNKNOWN for an empty `other`. Mode 1 skips the bars' end points.
  KyrSubdPosition ComputePathPosition(KyrSubdPath* other, int mode);
  /// While a placing scope lives: true when the position of `other` in mode 0 would come out
  /// OUT at the first point asked, the start of `other`'s first bar lying outside the box of
  /// this path's loop, as found by an earlier position asked of this path; false when the
  /// position has to be worked out (no scope, an open path, no earlier answer). The bars of
  /// `other` are not reset: a caller taking true for the position resets them (ResetPositions)
  /// as the position would have.
  bool IsOutsideAtFirstPoint(KyrSubdPath* other);
  /// While contours are placed, once an earlier query has made this closed path's loop on a
  /// plane and found it running round no closed surface: the box and tolerance that
  /// IsOutsideAtFirstPoint compares the other path's first point with (OUT when the point lies
  /// outside `box` widened by `tolerance`). False while the position has to be worked out; asks
  /// nothing new of the loop.
  bool GetPlacingOutsideBox(KyrSurLimits& box, double& tolerance);
  /// While contours are placed: the point that IsOutsideAtFirstPoint reads of this path as the
  /// other path (the start of its first bar); false when it reads none.
  bool GetPlacingFirstPoint(KyrSurParam& point);
  /// The number of the placing scope that lives, 0 when none does.
  static uint64_t GetPlacingScopeNumber();
  /// The position of `bar` against this closed path: its end points (mode 0, when their
  /// connectors are not positioned), its middle, then ten samples along each edge. The loop
  /// used is kept in `loopSlot` when given and empty.
  KyrSubdPosition ComputeBarPosition(KyrSubdBar* bar, PositionCaches& caches, int mode,
                                     KyrVqLoop** loopSlot);
  /// The position of `edge` from ten samples (0.05 to 0.95) against the path's loop.
  KyrSubdPosition ComputeEdgePosition(KyrSubdEdge* edge, PositionCaches& caches,
                                      KyrVqLoop** loopSlot);
  /// 1 when `other` lies inside or on this closed path, 0 outside; undecided raises 0x20003.
  int IsInside(KyrSubdPath* other);
  /// TRUE when a twice-met bar leaving `connector` lies inside this closed path.
  KyrSubdBoolean HasTwiceMetBarInside(KyrSubdConnector* connector);
  /// The turning sense: mode 0 answers TRUE for exterior bars only and FALSE for owned-twin
  /// opposites only without geometry; otherwise the loop's orientation, read for a loop once
  /// round a closed surface as KyrSubdWrappedLoop says (the loop's own query would close its
  /// polygon across the period).
  KyrSubdBoolean ComputeOrientation(const KyrSoftwareConfiguration* configuration, int mode);
  /// Every bar and its start connector go back to UNSET.
  void ResetPositions();

  KyrSubdBoolean _Closed = KyrSubdBooleanFalse;
  int32_t _NbExt = 0;
  int32_t _NbInt = 0;
  int32_t _NbIntBndy = 0;
  KyrSubdArrayBarP _Bars;
  int32_t _Number = 0;
  KyrVqLoop* _Loop = nullptr;
  KyrSubdGraph* _Owner = nullptr;

 private:
  /// The record the living placing scope keeps of this path, found through the path itself
  /// rather than searched for at every query (KyrSubdPath_Position.cpp).
  void* PlacingRecord();

  // The record of this path in the placing scope numbered `placingScope_`, read only while
  // that scope lives (an inner scope and the outer one after it find the path's record anew).
  uint64_t placingScope_ = 0;
  void* placing_ = nullptr;

  /// Adds (`sign` 1) or takes off (-1) the bar in the counts.
  void Count(const KyrSubdBar* bar, int sign);
  /// The index of `bar`, raising the internal error when absent.
  int IndexOf(KyrSubdBar* bar) const;
};
