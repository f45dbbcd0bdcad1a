#pragma once

#include "KyrSubdGapData.h"

class KyrSubdArrayReal;
class KyrSubdArrayVqEdgeP;

/// The gap record of a model vertex, restricted to a shell when one is given: the vertex's gap,
/// and the model edges met at the vertex with the vertex's gap restricted to each (owned
/// arrays, in the same order).
class KyrSubdVertexGapData : public KyrSubdGapData {
 public:
  /// A record of `vertex` restricted to `shell` (may be null).
  KyrSubdVertexGapData(KyrVqVertex* vertex, KyrVqShell* shell);
  /// Frees the per-edge arrays.
  ~KyrSubdVertexGapData() override;

  /// The gap of the vertex, within the shell when one is set (a missing vertex raises
  /// 0x2000d); kept and answered. The record's virtual ComputeGap stays the gap record's, which
  /// refuses (0x20002): a vertex record is measured through its own type only.
  double ComputeGap();
  /// TRUE (1).
  int IsGapWithinTolerance() override;
  /// The measured vertex.
  KyrVqVertex* GetVertex() override;

  /// Fills the per-edge arrays from the bounding vertices among the vertex's occurrences (each
  /// live, with a live edge): the model edge of each edge (of the shell's edges when a shell is
  /// set), listed once, with the vertex's gap to it. A missing vertex or a null, dead or
  /// edgeless occurrence raises 0x2000d.
  void CollectEdgeGaps();
  /// The largest per-edge gap, 0.0 when none; appends every edge and its gap to `edges` and
  /// `gaps` when they are given. Both or neither must be given, and the vertex and the per-edge
  /// arrays must exist (else 0x2000d); a null listed edge raises 0x2000d.
  double GetMaxEdgeGap(KyrSubdArrayVqEdgeP* edges, KyrSubdArrayReal* gaps);

  /// The model edges listed, null before CollectEdgeGaps.
  KyrSubdArrayVqEdgeP* GetEdges() const { return edges_; }
  /// The per-edge gaps, null before CollectEdgeGaps.
  KyrSubdArrayReal* GetEdgeGaps() const { return edgeGaps_; }

 private:
  void FreeArrays();

  KyrSubdArrayVqEdgeP* edges_ = nullptr;
  KyrSubdArrayReal* edgeGaps_ = nullptr;
};
