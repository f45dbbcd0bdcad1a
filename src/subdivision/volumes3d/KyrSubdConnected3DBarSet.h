#pragma once

#include <cstdint>
#include <functional>

#include "KyrSubdArray3DContourMaxP.h"
#include "KyrSubdArray3DContourMinP.h"
#include "KyrSubdSet3DBarP.h"
#include "KyrSubdTypes.h"

class KyrSubd3DBar;
class KyrSubd3DConnector;
class KyrSubd3DContourMax;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;

/// One connected component of the volume decomposition graph: the 3D bars that 3D connectors
/// join, each naming this set as its owner. The set counts its free bars, builds its path from
/// the bars that are not free, turns itself into contours (one contour min per cell it closes,
/// at most one contour max for its outside) and hands them to the graph.
///
/// Kind: 1 every piece is a cell, -1 one piece is the component's outside, 2 unset.
class KyrSubdConnected3DBarSet {
 public:
  /// No bar, no contour, no path, kind 2, not to split.
  KyrSubdConnected3DBarSet();
  /// Deletes the path still held; contours and bars are not deleted.
  virtual ~KyrSubdConnected3DBarSet();
  KyrSubdConnected3DBarSet(const KyrSubdConnected3DBarSet&) = delete;
  KyrSubdConnected3DBarSet& operator=(const KyrSubdConnected3DBarSet&) = delete;

  // Bars and path (KyrSubdConnected3DBarSet.cpp).
  /// Inserts `bar` (required: 0x2000d), makes this set its owner and counts it when free.
  void AddBar(KyrSubd3DBar* bar);
  /// Removes `bar` (required and present: 0x2000d), clears its owner and uncounts it when free.
  void RemoveBar(KyrSubd3DBar* bar);
  /// 1 when a bar of the set is free, else -1.
  int HasFreeBars() const { return _NbFreeBars >= 1 ? 1 : -1; }
  int GetNbFreeBars() const { return _NbFreeBars; }
  KyrSubdSet3DBarP& GetBars() { return _Bars; }
  /// The set's path: on the first call, made of the bars that are not free, by position; null
  /// when every bar is free. A missing entry raises 0x2000d.
  KyrSubd3DPath* GetPath();
  /// Sets the path (not owned before); a given path has every bar's first side set to 1.
  void SetPath(KyrSubd3DPath* path);
  KyrSubdBoolean GetKind() const { return _Kind; }
  void SetKind(KyrSubdBoolean kind) { _Kind = kind; }
  KyrSubdBoolean GetToSplit() const { return _ToSplit; }
  void SetToSplit(int value) { _ToSplit = static_cast<KyrSubdBoolean>(value); }
  KyrSubdArray3DContourMinP& GetMinContours() { return _MinContours; }
  KyrSubdArray3DContourMaxP& GetMaxContours() { return _MaxContours; }

  // Contours (KyrSubdConnected3DBarSet.cpp).
  /// Hands the set's contours over: kind 1, a new pathless contour max (no max may be held:
  /// KyrSubdC3BSIntError 0x20003); kind -1, its one contour max (0x20003 otherwise); any other
  /// kind 0x20006. The contour mins become the max's children, in order.
  KyrSubd3DContourMax* GetContour();
  /// For a composite volume: a contour min and a contour max sharing the set's path; the set
  /// lets the path go. Free bars or no path raise 0x2000d.
  void MakeSingleShellContours();

  // Taking free bars (KyrSubdConnected3DBarSet.cpp).
  /// A new set with `bar` (required) and everything reachable from it that belonged to
  /// `previous` (required, kind 1 or -1: 0x20006) or to no set; kind 1 when `previous` is. The
  /// seed leaves the set that held it.
  static KyrSubdConnected3DBarSet* NewSetFromBar(KyrSubdConnected3DBarSet* previous,
                                                 KyrSubd3DBar* bar);
  /// The next bar to take: with `noQueue` 0 and from the new non-manifold propagation level on,
  /// the first pending bar; otherwise the first free bar with a twinned connector, else the first
  /// free bar; null without free bar.
  KyrSubd3DBar* PickSeedBar(int noQueue);
  /// Makes the opposite of `bar` (required, as `connectors`), settles its connectors into
  /// `split`, and replaces in `connectors` each split connector by its two side connectors (a
  /// connector missing from `connectors` must have delayed twins). Answers the opposite bar.
  KyrSubd3DBar* TakeFreeBar(KyrSubdArray3DConnectorP* connectors, KyrSubd3DBar* bar,
                            KyrSubdArray3DConnectorP& split);
  /// Appends to `fathers`, once each, the delayed fathers of the connectors of the set's bars.
  void CollectDelayedFathers(KyrSubdArray3DConnectorP& fathers);
  /// Detaches and deletes the connectors of `connectors` (required) without delayed twin, then
  /// empties it.
  void DisposeSplitConnectors(KyrSubdArray3DConnectorP* connectors);
  /// Rebuilds around its edge (KyrSubd3DConnector::ResolveDelayedTwinsAroundEdge with
  /// `graphConnectors`) each delayed father of the set's connectors that has no cutting bar. A
  /// platform error on the way is dropped and the fathers left are skipped; `bar` (required)
  /// and `connectors` take no part.
  void ResolveFathersAroundEdges(KyrSubd3DBar* bar, KyrSubdArray3DConnectorP* connectors,
                                 KyrSubdArray3DConnectorP* graphConnectors);
  /// The newer contour computation: each free bar (the pending queue first; a queued bar already
  /// taken or of another set is passed over) is taken (TakeFreeBar), its first side and its new
  /// opposite's set to 1, the opposite joins the set, the fathers are rebuilt around their edges
  /// and the split connectors disposed of; then the set is cut into its closed pieces (spreading from the bar at position
  /// 0), each a contour min (a cell) or, for a kind -1 set, the one contour max. The pending queue
  /// is cleared before the cut. The set ends without bars. A piece without path raises 0x2000d, a
  /// kind other than 1 or -1 (or a piece left undecided) 0x20006.
  void BuildContoursByPropagation(KyrSubdArray3DConnectorP* connectors);
  /// The older contour computation (KyrSubdConnected3DBarSet_Split.cpp): each taken bar
  /// re-seeds the set from the bar and from its opposite; the parts a skin separates become new
  /// sets, processed depth first on a stack of frames (room for 10, then twice plus 2) and merged
  /// back with their contours. The same result shape as BuildContoursByPropagation. On a platform
  /// error the child sets on the stack are emptied and deleted (their contours released with 1),
  /// the split connectors detached and deleted, and the error thrown again.
  void BuildContoursBySplitting(KyrSubdArray3DConnectorP* connectors);

  // Splitting of a set (KyrSubdConnected3DBarSet_Split.cpp).
  /// Re-seeds the set from `taken` (its opposite just made: 0x2000c without) into a new set `a`;
  /// when the opposite is out of reach, its part becomes `b` (this set itself when no delayed
  /// father is involved), the fathers settled between the two; for a kind -1 set the orientation
  /// of `a`'s path says which part is the outside (another orientation 0x20006).
  void SplitAtTakenBar(KyrSubd3DBar* taken, KyrSubdArray3DConnectorP& split,
                       KyrSubdConnected3DBarSet*& a, KyrSubdConnected3DBarSet*& b,
                       KyrSubdArray3DConnectorP* connectors);
  /// Deals the delayed twins of `fathers` between this set, a new set `a` (the first twin met in
  /// this set) and a new set `b` (the next ones); a bare father left without twin is removed from
  /// `connectors`, detached and deleted. A set left with bars that is not to split is the internal
  /// error (`a` is then deleted and null).
  void DistributeTwins(KyrSubdArray3DConnectorP& fathers, KyrSubdArray3DConnectorP* connectors,
                       KyrSubdConnected3DBarSet*& a, KyrSubdConnected3DBarSet*& b);
  /// Settles `fathers` between `a` and `b`; -1 when `b` (then deleted and null) or this set ended
  /// empty, 1 otherwise.
  int SolveFathers(KyrSubdArray3DConnectorP& fathers, KyrSubdConnected3DBarSet* a,
                   KyrSubdConnected3DBarSet*& b, KyrSubdArray3DConnectorP* connectors,
                   KyrSubdArray3DConnectorP& split);
  /// Settles one father between `a` and `b` by its number of delayed twins; 2 when the father may
  /// be deleted.
  int SolveFather(KyrSubd3DConnector* father, KyrSubdConnected3DBarSet* a,
                  KyrSubdConnected3DBarSet* b, KyrSubdArray3DConnectorP* connectors,
                  KyrSubdArray3DConnectorP& split);
  /// Moves the bars into at most two new sets seeded from the bars at position 0; `b`, when made,
  /// is to split; this set no longer is. An empty set raises 0x2000d.
  void SplitInTwo(KyrSubdConnected3DBarSet*& a, KyrSubdConnected3DBarSet*& b);
  /// Gives the delayed fathers of the set (at least one: 0x2000d) to `target`: all with `flag` -1,
  /// only those already there with 1, their twins following.
  void MoveFathersToSet(int flag, KyrSubdConnected3DBarSet* target);
  /// 1 when exactly two delayed twins of `father` belong to this set, -1 for none or one; more
  /// than two raise 0x2000d.
  int CountTwinsInSet(KyrSubd3DConnector* father);
  /// A new empty set, of kind 1 when this set's kind is 1 (2 otherwise); a kind other than 1 or
  /// -1 raises 0x20006.
  KyrSubdConnected3DBarSet* NewSetOfKind() const;

  // Pieces of a set (KyrSubdConnected3DBarSet.cpp).
  /// The kind of a piece cut from a set: a piece that already has a kind (1, from a kind 1 set)
  /// keeps it; otherwise, while no outer piece was chosen, the piece whose path has orientation
  /// -1, or the last piece, is the outside (-1) and `outerChosen` becomes true; any other piece is
  /// a cell (1) when its orientation is 1 or the outside was chosen, and stays 2 otherwise.
  /// `orientation` is asked at most once, and only when it decides.
  static KyrSubdBoolean KindOfPiece(KyrSubdBoolean kind, const std::function<int()>& orientation,
                                    bool lastPiece, bool& outerChosen);
  /// Before `set` is deleted: its bars and the connectors of its bars that it holds forget it.
  static void DisownMembers(KyrSubdConnected3DBarSet* set);

 private:
  KyrSubdSet3DBarP _Bars{30};
  KyrSubdArray3DContourMinP _MinContours;
  KyrSubdArray3DContourMaxP _MaxContours;
  int32_t _NbFreeBars = 0;
  KyrSubd3DPath* _Path = nullptr;
  KyrSubdBoolean _Kind = KyrSubdBooleanUnset;
  KyrSubdBoolean _ToSplit = KyrSubdBooleanFalse;
};
