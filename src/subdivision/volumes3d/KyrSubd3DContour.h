#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrOrxPool.h"
#include "KyrSubdArray3DContourMaxP.h"
#include "KyrSubdArray3DContourMinP.h"

class KyrSubd3DGraphVolume;
class KyrSubd3DPath;
class KyrSubdArray3DGraphVolumeP;

/// A closed contour of the volume decomposition graph, standing on one 3D path (owned; null for
/// the root). A contour max bounds a connected component of skins from outside and has as
/// children the contour mins of the cells the component closes; a contour min has as children
/// the contour maxes of the components inside its cell. One tree, whose root is a contour min
/// that contains everything.
///
/// The destructors never delete children or the path: Release, then delete, disposes of what a
/// contour owns. A max and its mins may share one path until Simplify settles which keeps it.
class KyrSubd3DContour {
 public:
  /// On `path` (may be null), marks -1, not containing everything.
  explicit KyrSubd3DContour(KyrSubd3DPath* path = nullptr) : _Path(path) {}
  virtual ~KyrSubd3DContour();
  KyrSubd3DContour(const KyrSubd3DContour&) = delete;
  KyrSubd3DContour& operator=(const KyrSubd3DContour&) = delete;

  /// Places `contour` in the tree below this contour.
  virtual void Insert(KyrSubd3DContour* contour) = 0;
  /// Appends to `volumes` the graph volumes of the cells below this contour, depth first.
  virtual void BuildGraphVolumes(KyrSubdArray3DGraphVolumeP* volumes) = 0;
  /// Deletes the path's bars (DeleteBars with `status`) and the path.
  virtual void Release(int status);
  /// Whether `contour` lies inside this one: 1 inside, -1 outside, 0 undecided.
  virtual int Contains(KyrSubd3DContour* contour) = 0;
  /// Settles which contour keeps a shared path. The base contour raises 0x20002.
  virtual void Simplify();
  /// 1 when a bar of the path lies on a skin with at least one bounding face, else -1 (also
  /// without path or bars). A null bar raises 0x2000d.
  int HasFacedBar() const;

  KyrSubd3DPath* GetPath() const { return _Path; }
  void SetPath(KyrSubd3DPath* path) { _Path = path; }
  int32_t GetFirstMark() const { return _FirstMark; }
  void SetFirstMark(int32_t mark) { _FirstMark = mark; }
  int32_t GetSecondMark() const { return _SecondMark; }
  void SetSecondMark(int32_t mark) { _SecondMark = mark; }
  /// 1: Contains answers 1 for any contour.
  int32_t GetContainsAll() const { return _ContainsAll; }
  void SetContainsAll(int32_t value) { _ContainsAll = value; }

 protected:
  KyrSubd3DPath* _Path = nullptr;
  int32_t _FirstMark = -1;
  int32_t _SecondMark = -1;
  int32_t _ContainsAll = -1;
};

/// A contour bounding a connected component of skins from outside; its children are contour
/// mins. Allocation: the pool "KyrSubd3DContourMax" (TEMP family, 50 a block).
class KyrSubd3DContourMax : public KyrSubd3DContour {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  explicit KyrSubd3DContourMax(KyrSubd3DPath* path = nullptr) : KyrSubd3DContour(path) {}

  /// Passes `contour` to the first child min (all but the last asked) that contains it, else to
  /// the last child. An undecided child raises "TopObInBoolPositionComputation_ERR_4519"; a max
  /// without children raises KyrSubd3DContourIntError 0x20002.
  void Insert(KyrSubd3DContour* contour) override;
  /// The graph volumes of each child min in order.
  void BuildGraphVolumes(KyrSubdArray3DGraphVolumeP* volumes) override;
  /// Status 1 releases (with 1) and deletes each child first; then the base release.
  void Release(int status) override;
  /// 1 with ContainsAll; otherwise the position of `contour`'s path against this path: inside
  /// 1, outside or on the shell -1, else 0. A missing contour or path raises 0x2000d.
  int Contains(KyrSubd3DContour* contour) override;
  /// From the last child to the first: each must share this max's path; a child with children
  /// takes the path (this max's becomes null) and simplifies itself; a child without children is
  /// removed, loses the path, is released with -1 and deleted.
  void Simplify() override;

  KyrSubdArray3DContourMinP& GetChildren() { return _Children; }

 private:
  KyrSubdArray3DContourMinP _Children;
  static KyrOrxNewMetaBloc* poolHandle_;
};

/// A contour bounding one cell from inside; its children are the contour maxes of the
/// components inside the cell.
class KyrSubd3DContourMin : public KyrSubd3DContour {
 public:
  explicit KyrSubd3DContourMin(KyrSubd3DPath* path) : KyrSubd3DContour(path) {}

  /// Places the contour max `contour` (required): into the first child max with children that
  /// contains it; else, the child maxes that `contour` contains move below it, and it becomes a
  /// child here (second mark -1). An undecided child raises
  /// "TopObInBoolPositionComputation_ERR_4519", an undecided `contour` 0x20006.
  void Insert(KyrSubd3DContour* contour) override;
  /// A new graph volume on this min (required `volumes`), with each child max as a cavity,
  /// followed by the graph volumes below each child.
  void BuildGraphVolumes(KyrSubdArray3DGraphVolumeP* volumes) override;
  /// As a max's.
  void Release(int status) override;
  /// 1 with ContainsAll; otherwise the position of `contour`'s path against this path: inside
  /// 1, outside -1, else (on the shell too) 0. A missing contour or path raises 0x2000d.
  int Contains(KyrSubd3DContour* contour) override;
  /// Each child, from the last to the first, simplifies itself.
  void Simplify() override;
  /// The number of bounding faces of the skin of the first bar of the path without opposite
  /// bar; 0 when every bar has one. No path raises 0x2000d, a missing or collected skin 0x2000c.
  int GetSkinFaceCount() const;

  KyrSubdArray3DContourMaxP& GetChildren() { return _Children; }

 private:
  KyrSubdArray3DContourMaxP _Children;
};
