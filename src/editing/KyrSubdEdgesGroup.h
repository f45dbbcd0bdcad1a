#pragma once

#include "KyrSubdTypes.h"

class KyrMathPoint;
class KyrSubdConfusedEdge;
class KyrSubdTestedEdges;
class KyrSubdVertex;

/// A piece of the projection of a wire along a chain of tested edges: an ordered list of the
/// confused edges that carry the projection, one per consecutive tested edge that the piece
/// covers, with the range of tested-edge indices it covers (`first` to the exclusive `last`,
/// wrapping to 0 on a closed chain), its direction along the tested edges (1 or -1; readers also
/// accept 2 as undetermined), the orientation flag its builder gave with the first edge, and its
/// state (-1, or 1 once the range covers the whole closed chain).
///
/// The group is forward when neither its direction nor its orientation is 2 and their product
/// is 1: it grows at its end; otherwise backward, growing at its start. Group edge j covers
/// tested edge first + j (forward) or last - 1 - j (backward), modulo N on a closed chain.
///
/// Neither the tested edges nor the confused edges are owned.
///
/// Errors: every impossible state is the engine internal error 0x2000d: a missing or collected
/// edge, container, projection result or limit; a later edge with another orientation flag; a
/// range that would leave an open chain; a missing output; an index outside the group; an
/// undetermined orientation product in GetEnds; two candidate points within the resolution of
/// each other in GetExtremePoint. Errors that the vertex point query returns in GetExtremePoint
/// are thrown with the position "KyrSubdEdgesGroup", line 431 (two candidates) or 465 (one
/// candidate; also the missing-vertex error).
class KyrSubdEdgesGroup {
 public:
  /// An empty group along `tested` (count, direction and orientation 0).
  explicit KyrSubdEdgesGroup(KyrSubdTestedEdges* tested);
  /// Frees the edge array only.
  virtual ~KyrSubdEdgesGroup();
  KyrSubdEdgesGroup(const KyrSubdEdgesGroup&) = delete;
  KyrSubdEdgesGroup& operator=(const KyrSubdEdgesGroup&) = delete;

  /// Appends `edge` coming with the orientation flag `orientation`: 1 added, -1 refused (the
  /// edge projects onto the model edge of the group's last edge, or, from level
  /// SmartProject_AllerRetour on, the projection turns back over the last edge: then the flag
  /// is reversed), 0 not added (its projection is a vertex).
  int AddEdge(KyrSubdConfusedEdge* edge, int& orientation);
  /// The confused edge at `index` (0 to the number of edges - 1).
  KyrSubdConfusedEdge* GetEdge(int index) const;
  /// The range: first and one past the last tested-edge index.
  void GetLimits(int* first, int* last) const;
  /// The largest distance of the group's confused edges (0.0 for none).
  double GetMaxDistance() const;
  /// The projected point of the group at tested-edge vertex `i`, or with `ratio` at that
  /// fraction of tested edge `i`: 1 when `i` belongs to the group (`point` set unless the index
  /// lies beyond the group's edges), -1 otherwise (`point` unchanged).
  int GetExtremePoint(int i, KyrMathPoint& point, const double* ratio = nullptr);
  /// The number N of tested edges, 0 without tested edges.
  int GetCount() const;
  /// The group's first and last limit vertices along the projected wire, and which comes first
  /// (`order` 1 start first, -1 end first, 0 at one place).
  void GetEnds(KyrSubdVertex*& start, KyrSubdVertex*& end, int& order) const;
  /// Puts the edges of `other` in front of this group's (`other` is unchanged) and widens the
  /// range.
  void Prepend(KyrSubdEdgesGroup* other);
  /// The closure of the tested edges (1 closed, -1 open, 0 fewer than two edges); 2 without
  /// tested edges.
  int IsChainClosed() const;

  /// The number of confused edges.
  int GetNbEdges() const { return count_; }
  /// The direction along the tested edges (0 before the first edge).
  int GetDirection() const { return direction_; }
  /// The orientation flag of the first edge (0 before it).
  int GetOrientation() const { return orientation_; }
  /// -1, or 1 once the whole closed chain is covered.
  int GetState() const { return state_; }
  /// The tested edges the group lies along.
  KyrSubdTestedEdges* GetTestedEdges() const { return tested_; }
  /// Whether the group grows at its end (direction times orientation 1).
  bool IsForward() const;

 private:
  int first_ = 0;
  int last_ = 0;
  KyrSubdTestedEdges* tested_;
  int capacity_ = 0;
  int count_ = 0;
  KyrSubdConfusedEdge** edges_ = nullptr;
  int direction_ = 0;
  int orientation_ = 0;
  int state_ = -1;
};
