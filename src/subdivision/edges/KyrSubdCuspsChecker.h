#pragma once

#include "KyrSubdTypes.h"

class KyrMathSetOfPointsND;
class KyrPointOnEdgeCurve;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrVqVertex;

/// The walker of one edge's curve while a confusion grows along it: from a temporary
/// intersection vertex (on the point where the confusion starts) towards a far point of the
/// edge, in the sense `orientation` of the edge against its class. A checker records whether
/// the curve showed a cusp on that stretch; the straight curves handled here show none, so a
/// new checker has found none and keeps it so.
///
/// Errors: the engine internal error 0x2000d for a missing or collected argument or an
/// orientation other than 1 or -1. The checker owns nothing; its maker deletes it.
class KyrSubdCuspsChecker {
 public:
  KyrSubdCuspsChecker(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge,
                      KyrSubdBoolean orientation, KyrPointOnEdgeCurve* farPoint);

  KyrSubdIntersectionVertex* GetVertex() const { return vertex_; }
  KyrSubdEdge* GetEdge() const { return edge_; }
  KyrSubdBoolean GetOrientation() const { return orientation_; }
  KyrPointOnEdgeCurve* GetFarPoint() const { return farPoint_; }
  /// The point where the walk starts: the point on edge curve of the vertex.
  KyrPointOnEdgeCurve* GetStartPoint() const { return start_; }
  /// Whether a cusp was met on the stretch (never on the curves handled here).
  bool HasCusp() const { return cusp_; }

  /// Grows the confusion of the curves of `first` and `second` from their start points towards
  /// their far points within the engine factory's resolution (the platform's confusion
  /// propagation). TRUE when the curves run together over a length: `a` (on the first edge's
  /// curve) and `b` (on the second's) are the far ends, new points of the engine factory that
  /// the caller owns, `vertex` the new intersection vertex on `a` whose twin (its InterLink)
  /// rests on `b`, both located on their edges, and `mapping` (when given, of dimension 2)
  /// holds the parameter correspondence of the two curves. FALSE when the start points stand
  /// apart, or the curves part at once (or leave in opposite senses): the outputs stay null.
  /// `limitClass` is the model vertex where the confusion starts: a far end back on it is no
  /// growth (FALSE). Missing checkers or class raise 0x2000d; platform errors pass through.
  static KyrSubdBoolean PropagateConfusion(KyrSubdCuspsChecker* first,
                                           KyrSubdCuspsChecker* second, KyrVqVertex* limitClass,
                                           KyrSubdIntersectionVertex*& vertex,
                                           KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
                                           KyrMathSetOfPointsND* mapping);

 private:
  KyrSubdIntersectionVertex* vertex_;
  KyrSubdEdge* edge_;
  KyrSubdBoolean orientation_;
  KyrPointOnEdgeCurve* farPoint_;
  KyrPointOnEdgeCurve* start_;
  bool cusp_ = false;
};
