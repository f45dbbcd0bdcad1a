#pragma once

#include <cstddef>

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrCrvParam;
class KyrCurve;
class KyrSubdBoundingEdge;
class KyrVqLoop;

/// The border iterator of a loop: its uses in the loop's direction on the surface, forwards
/// along the chain, or backwards when the loop runs backwards (reversed in its face, or on a
/// face turned against its surface). Each step answers the public interface of the use's edge
/// with the side of the use on its face; a full loop (the two uses of one seam edge) gives its
/// edge once, with orientation 0. After each step the geometry step gives the use's p-curve,
/// orientation and end parameters. Allocated in the TEMP pool under its class name; made by
/// KyrVqLoop::CreateBrdrIter, destroyed by the caller.
///
/// State: -1 before the first use of a forward walk (and after the end of a backward one), 2
/// walking, 3 after the end of a forward walk (and before the first use of a backward one).
///
/// Errors: the model internal error 0x20012 for a step without loop. A dead bounding edge met
/// on the way, or a full loop whose two uses are not of one edge, is a null report and ends the
/// answer with null.
class KyrVqLoopBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator without loop: Initialize it before use.
  KyrVqLoopBrdrIter() = default;
  /// Clears the fields.
  ~KyrVqLoopBrdrIter() override;

  /// Sets the iterator before the first use of `loop` (a null loop is a null report): the
  /// loop's definition is expanded; the walk runs backwards when the loop runs backwards.
  void Initialize(KyrVqLoop* loop);

  /// A new iterator with the same fields, null when none can be allocated.
  KyrVqDomainBrdrIter* Clone() const override;
  /// True: the loop's iterator gives the geometry of its uses.
  bool GivesGeometry() const override { return true; }
  /// Before the first use again.
  void Reset() override;
  /// The edge of the next use; `orientation` receives the use's side on its face (0 for a full
  /// loop; 2 at the end). Null at the end. Throws 0x20012 without loop.
  KyrCell* Next(short* orientation = nullptr) override;
  /// Turns the walk's direction over (used before the first Next).
  void Reverse();
  /// The geometry of the use last given: its p-curve in `curve`, in `orientation` the use's
  /// orientation against it (the edge curve's orientation against its edge times the edge's
  /// geometry orientation), and the parameters of its two end points on the p-curve, each when
  /// asked and the point exists. Nothing without a current use or without `curve`.
  void Geometry(KyrCurve** curve, short* orientation = nullptr, KyrCrvParam* start = nullptr,
                KyrCrvParam* end = nullptr) const;

  /// The use last given, null before the first and after the last.
  KyrSubdBoundingEdge* GetCurrent() const { return current_; }
  /// The state (see the class comment).
  int GetState() const { return state_; }
  /// Whether the walk runs backwards.
  bool IsBackward() const { return backward_ != 0; }

 protected:
  /// Geometry, for NextWithGeometry.
  void CurrentGeometry(KyrCurve** curve, short* orientation, KyrCrvParam* start,
                       KyrCrvParam* end) const override {
    Geometry(curve, orientation, start, end);
  }

 private:
  KyrVqLoopBrdrIter(const KyrVqLoopBrdrIter&) = default;

  KyrVqLoop* loop_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
  KyrSubdBoundingEdge* current_ = nullptr;
  KyrSubdBoundingEdge* last_ = nullptr;
  int state_ = -1;
  short backward_ = 0;
};
