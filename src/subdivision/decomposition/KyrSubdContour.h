#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrSubdArrayContourMaxP.h"
#include "KyrSubdArrayContourMinP.h"
#include "KyrSubdArrayGraphFaceP.h"

class KyrOrxOutput;
class KyrSubdContourEvent;
class KyrSubdContourIndex;
class KyrSubdConnectedBarSet;
class KyrSubdPath;
class KyrSurLimits;

/// A closed boundary of the face decomposition graph, a node of the containment tree of the
/// graph's regions. The tree alternates: the children of a contour min (a region) are contour
/// maxes (envelopes of connected bar sets inside it); the regions of a contour max are contour
/// mins. The root is a contour min without path that contains everything.
///
/// A contour owns its path (released by Reset, which deletes the path's bars) and its limits;
/// destructors free the limits and lists only, never the path or the children.
///
/// Errors: the engine internal error 0x2000d for missing arguments, paths or entries; 0x20006
/// for a constructor orientation other than 1 and -1 and for an undecided containment where a
/// decision is needed; KyrSubdContourIntError 0x20003 for a contour max without regions asked
/// to take a contour.
class KyrSubdContour {
 public:
  /// A contour on `path` (may be null). `orientation` must be 1 or -1 (else 0x20006); with -1
  /// the path's bars are marked used and leave their connected bar set.
  KyrSubdContour(KyrSubdPath* path, int orientation);
  KyrSubdContour(const KyrSubdContour&) = delete;
  KyrSubdContour& operator=(const KyrSubdContour&) = delete;
  /// Frees the limits.
  virtual ~KyrSubdContour();

  /// A new copy of the contour's limits for a contour that contains all (null when none).
  virtual KyrSurLimits* ComputeLimits() = 0;
  /// Places `contour` in the tree below this contour.
  virtual void Insert(KyrSubdContour* contour) = 0;
  /// Appends the graph faces of the subtree to `faces`.
  virtual void CreateGraphFaces(KyrSubdArrayGraphFaceP& faces) = 0;
  /// Deletes the path with its bars and frees the limits.
  virtual void Reset();
  /// 1 when `contour` lies inside, -1 when outside, 0 when undecided; always 1 for a contour
  /// that contains all.
  virtual int Contains(KyrSubdContour* contour);
  /// Writes the contour to `out`: "[No Closed]" without path, else the path's dump.
  virtual void Dump(KyrOrxOutput& out) const;
  /// The limits, computed once; null when there are none.
  virtual KyrSurLimits* GetLimits();
  /// Whether the contour is a contour max.
  virtual bool IsMax() const = 0;

  void SetContainsAll(int32_t value) { _ContainsAll = value; }

  KyrSubdPath* _Path = nullptr;
  KyrSurLimits* _Limits = nullptr;
  int32_t _FirstMark = -1;
  int32_t _SecondMark = -1;
  int32_t _ContainsAll = -1;
};

/// The envelope of a connected bar set, with the contour mins of its regions. Pooled
/// ("KyrSubdContourMax", TEMP family, 50 to a block).
class KyrSubdContourMax : public KyrSubdContour {
 public:
  KyrSubdContourMax(KyrSubdPath* path, int orientation);
  /// Without path, orientation -1.
  KyrSubdContourMax();
  ~KyrSubdContourMax() override;
  KYR_DECLARE_POOL();

  KyrSurLimits* ComputeLimits() override;
  void Insert(KyrSubdContour* contour) override;
  void CreateGraphFaces(KyrSubdArrayGraphFaceP& faces) override;
  void Dump(KyrOrxOutput& out) const override;
  bool IsMax() const override { return true; }
  /// Places `contour` as a direct child of the region that holds it.
  void PlaceInRegion(KyrSubdContour* contour);
  /// Merges the outer contours `a` and `b` of `set` that touch at one connector into a new
  /// contour max appended to the set: 1 when made, -1 when the paths share no connector.
  static int CreateMerged(KyrSubdContour* a, KyrSubdConnectedBarSet* set, KyrSubdContour* b);

  KyrSubdArrayContourMinP _Regions;
  KyrSubdArrayContourMinP _AdoptedRegions;

 private:
  /// The region of the candidates that holds `contour`.
  KyrSubdContourMin* ChooseRegion(KyrSubdContour* contour);
};

/// One region of the graph, with the contour maxes directly inside it.
class KyrSubdContourMin : public KyrSubdContour {
 public:
  /// Orientation -1; a null path makes the root contour.
  explicit KyrSubdContourMin(KyrSubdPath* path);
  ~KyrSubdContourMin() override;

  KyrSurLimits* ComputeLimits() override;
  void Insert(KyrSubdContour* contour) override;
  void CreateGraphFaces(KyrSubdArrayGraphFaceP& faces) override;
  void Dump(KyrOrxOutput& out) const override;
  bool IsMax() const override { return false; }
  /// Appends `child` (not null) and sets the second mark to -1.
  void AppendChild(KyrSubdContourMax* child);
  // Quick positioning (KyrSubdContour_Quick.cpp), on the root.
  /// Places all `contours` below the regions of the contours that hold them, at once.
  void QuickPosition(KyrSubdArrayContourMaxP& contours);
  /// Fills the candidates (the children, then `contours`) and, per candidate, the list of the
  /// new contours it holds (null when none; the caller deletes the lists).
  void DistributeContours(KyrSubdArrayContourMaxP& contours, KyrSubdArrayContourMaxP& candidates,
                          std::vector<KyrSubdArrayContourMaxP*>& distribution);
  /// The simple case (no new contour has a region): each goes to the first child that contains
  /// it, else to the last child; none without children.
  void AssignToChildren(KyrSubdArrayContourMaxP& contours,
                        std::vector<KyrSubdArrayContourMaxP*>& distribution);
  /// The events of the candidates' boxes, sorted on both axes, and the sweep axis; `events`
  /// receives the array of events (delete[]).
  void BuildSweepEvents(KyrSubdArrayContourMaxP& candidates, KyrSubdContourEvent** events,
                        std::vector<KyrSubdContourEvent*>& eventsU,
                        std::vector<KyrSubdContourEvent*>& eventsV, int& axis);
  /// Ranks the events of both axes; `primary` is the list of the sweep axis.
  static void RankSweepEvents(std::vector<KyrSubdContourEvent*>& eventsU,
                              std::vector<KyrSubdContourEvent*>& eventsV, int axis,
                              std::vector<KyrSubdContourEvent*>*& primary,
                              std::vector<KyrSubdContourEvent*>*& secondary);
  /// The sweep along `primary`: each new contour goes to the innermost candidate that holds it.
  static void Sweep(std::vector<KyrSubdContourEvent*>& primary,
                    KyrSubdArrayContourMaxP& candidates,
                    std::vector<KyrSubdArrayContourMaxP*>& distribution);

  KyrSubdArrayContourMaxP _Children;

 private:
  /// The index of the children for the placing scope that lives, made once the region has many
  /// children; null when there is none (or it belonged to an earlier scope).
  KyrSubdContourIndex* PlacingIndex();
  /// Insert through the index: the same tests in the same order, less those the boxes answer.
  void InsertIndexed(KyrSubdContourMax* added);

  std::unique_ptr<KyrSubdContourIndex> index_;
};
