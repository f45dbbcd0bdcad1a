#pragma once

#include "KyrListTypes.h"
#include "KyrPoint.h"

class KyrCloneManager;
class KyrMathVector;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A set of points that stand for one model point (type 0x4200003): the point of a vertex,
/// gathering its cartesian point and the points that stand for it on the curves of its edges and
/// on surfaces. The macro point holds a reference on each of its points; the points keep the
/// order in which they were added. A macro point holds no macro point.
///
/// Best point: the point that gives the macro point its position, chosen among the cartesian
/// points of the set when it holds one (the coordinates the model was given win over computed
/// positions): the one at the smallest position in the order of x, then y, then z, the first
/// such point when several stand there (two vertices merged, each with its own); without one,
/// the positions are first narrowed to those where two or more lines meet (kept all when
/// none is), a line being the tangent of the curve a point is read on at it, taken from every
/// point of the set and counted once for parallel lines; when no two lines meet anywhere, then
/// to those that two or more of the points share (kept all when none is shared); the point at
/// the smallest of them in the order of x, then y, then z is the best, the first such point when
/// several stand there. A position on one line only (where that line was cut, within the
/// resolution of a corner) gives way to a corner where lines meet, however many points stand at
/// it, and between corners the number of points standing at each does not count; along one line,
/// a position only one point gives (a stretch read on one curve alone) gives way to one that
/// several share. The choice does not
/// depend on the order in which the points were added, so that a vertex gathering points that
/// lie apart within the resolution takes the same position whichever of its cells came first.
/// Blank state: no point.
class KyrMacroPoint : public KyrPoint {
 public:
  /// An empty macro point in `container`. The factory's CreateMacroPoint is the way to make one
  /// in a model.
  explicit KyrMacroPoint(KyrOrxContainer* container);
  ~KyrMacroPoint() override;

  /// Meta object of this class ("KyrMacroPoint"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// Adds `point` at the end of the set and takes a reference on it. Answers false and changes
  /// nothing when `point` is already in the set or is a macro point; a null `point` also makes a
  /// null report. Raises the freeze error "MacroPointAddPoint" on a frozen macro point.
  bool AddPoint(KyrPoint* point);
  /// Takes `point` out of the set and lets go of its reference (the point dies unless somebody
  /// else holds it). Answers false when it is not in the set. Raises the freeze error
  /// "MacroPointRemovePoint" on a frozen macro point.
  bool RemovePoint(KyrPoint* point);

  /// Number of points of the set.
  int GetNumberOfPoints() const { return points_.Size(); }
  /// The point at `position` (1..GetNumberOfPoints(); outside it the list's fatal error).
  KyrPoint* GetPoint(int position) const { return points_[position]; }
  /// The points in the order they were added.
  const KyrListPtrKyrPoint& GetPoints() const { return points_; }
  /// Position of `point` in the set (1-based), 0 when absent.
  int Locate(const KyrPoint* point) const { return points_.Locate(point); }
  /// The best point (see the class comment); null when the set is empty.
  KyrPoint* GetBestPoint() const;
  /// Whether `point` may be taken out of the set: 1 when the set holds it and the macro point
  /// may change (not frozen, or in a temporary change), 0 otherwise (a null `point` too).
  int IsRemovalAllowed(const KyrPoint* point) const;

  /// The position of the best point; the origin after a null report when the set is empty.
  /// Without a cartesian point, when some point stands beyond the resolution of the best one and
  /// every point lies within the resolution of the middle of their box, that middle.
  KyrMathPoint GetMathPoint() const override;

  /// 0x4200003.
  unsigned int GetVolatileType() const override;
  /// An empty macro point in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrMacroPoint); }

  // KyrMacroPoint_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 402.
  int GetType() const override;
  /// The rank of the record, 7: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its points as linked objects, in order; Long "NbPoints".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange when "NbPoints" differs from the number
  /// of linked objects, kBadReference for a link that is not a point, a macro point or a point
  /// given twice.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrMacroPoint_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// A macro point in the target factory holding the images of the points, in order; null after
  /// a null report without target factory or when a point has no image (the copy stays in the
  /// factory).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces each point whose image differs from it by the image, at its place (a point without
  /// image is kept after a null report). Raises the freeze error "MacroPointMove3D" on a frozen
  /// macro point when a point changes.
  void Move3D(KyrTransfoManager& manager) override;
  /// Lets go of every point of the set.
  void Clear() override;

 private:
  void ReleasePoints();
  /// Whether `a` comes before `b` in the order of x, then y, then z.
  static bool IsBefore(const KyrMathPoint& a, const KyrMathPoint& b);
  /// The unit tangent of the curve `point` is read on (the first pair's curve for a point on an
  /// edge curve), the null vector for a point on no curve or where the tangent vanishes.
  static KyrMathVector DirectionOf(const KyrPoint* point);
  KyrListPtrKyrPoint points_;
};
